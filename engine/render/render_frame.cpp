/*
 * Turns camera settings into matrices, screen points and rays, and collects what a frame will
 * draw. Meshes, materials and quad textures are recorded as bare pointers, so they must outlive
 * the rendering of the frame. Point and billboard lists circulate: Clear moves them from the
 * finished frame into spare lists, and AddLine and NewBillboards hand them out again with their
 * memory.
 */
#include "engine/render/render_frame.h"

#include <cmath>

namespace engine {

Mat4 Camera::ProjectionMatrix(float aspect) const {
  // Written as a negation so that NaN fails too; zero, negative and infinite aspects also become
  // 1.
  if (!(aspect > 0) || !std::isfinite(aspect)) aspect = 1;
  // Keeps near above zero and far beyond it: 0 and 0 become 0.0001 and 0.0011.
  float n = std::max(nearClip, 1e-4f), f = std::max(farClip, n + 1e-3f);
  if (orthographic) {
    // Half the visible height: size 5 at aspect 2 shows 10 units up and 20 across.
    float h = std::max(orthographicSize, 1e-4f);
    return Mat4::Ortho(-h * aspect, h * aspect, -h, h, n, f);
  }
  float fov = Clamp(fieldOfView, 1, 179);
  // On screens narrower than fitAspect the vertical angle widens to keep the horizontal view. With
  // 60 degrees, fitAspect 1 and aspect 0.5, the half-angle tangent doubles to 1.155, giving about
  // 98 degrees.
  if (fitAspect > 0 && aspect < fitAspect)
    fov = Clamp(2 * std::atan(std::tan(fov * 0.5f * kDegToRad) * fitAspect / aspect) * kRadToDeg, 1, 179);
  return Mat4::Perspective(fov, aspect, n, f);
}

Mat4 Camera::ViewProjection(Vec2 screenSize) const {
  float aspect = screenSize.y > 0 ? screenSize.x / screenSize.y : 1;
  return ProjectionMatrix(aspect) * ViewMatrix();
}

Vec3 Camera::WorldToScreenPoint(Vec3 world, Vec2 screenSize) const {
  Vec4 clip = ViewProjection(screenSize) * Vec4{world.x, world.y, world.z, 1};
  // Distance along the view direction, negative behind the camera. In perspective x and y come out
  // mirrored there, so callers should check z first.
  float depth = Dot(world - position, rotation * Vec3::Forward());
  float w = std::fabs(clip.w) > 1e-8f ? clip.w : 1e-8f;
  return {(clip.x / w * 0.5f + 0.5f) * screenSize.x, (clip.y / w * 0.5f + 0.5f) * screenSize.y, depth};
}

void Camera::ScreenPointToRay(Vec2 pixel, Vec2 screenSize, Vec3* origin, Vec3* direction) const {
  Vec2 size{std::max(screenSize.x, 1.0f), std::max(screenSize.y, 1.0f)};
  Mat4 inverse = ViewProjection(size).Inverse();
  // Pixels to -1..1, with y growing upwards: (540, 480) on 1080 by 1920 gives (0, -0.5).
  float nx = pixel.x / size.x * 2 - 1, ny = pixel.y / size.y * 2 - 1;
  auto unproject = [&](float z) {
    Vec4 p = inverse * Vec4{nx, ny, z, 1};
    float w = std::fabs(p.w) > 1e-12f ? p.w : 1e-12f;
    return Vec3{p.x / w, p.y / w, p.z / w};
  };
  // Joining the near and far points serves both projections. The ray therefore starts on the near
  // plane, not at the camera's position.
  Vec3 nearPoint = unproject(-1), farPoint = unproject(1);
  Vec3 dir = (farPoint - nearPoint).Normalized();
  if (origin) *origin = nearPoint;
  if (direction) *direction = dir.LengthSq() > 0 ? dir : rotation * Vec3::Forward();
}

namespace {
template <class T>
std::vector<T> Reused(std::vector<std::vector<T>>& spare) {
  if (spare.empty()) return {};
  std::vector<T> v = std::move(spare.back());
  spare.pop_back();
  // Empties the list but keeps its capacity, which is the point of reusing it.
  v.clear();
  return v;
}

// Keeps at most as many as this frame used, so lists drawn from elsewhere never pile up.
template <class T, class Item>
void KeepSpare(std::vector<Item>& items, std::vector<T> Item::*member, std::vector<std::vector<T>>& spare) {
  // With 3 items and 1 spare list, two more are kept and the third is freed by the clear below.
  for (Item& item : items)
    if (spare.size() < items.size()) spare.push_back(std::move(item.*member));
  items.clear();
}
}  // namespace

void RenderFrame::Clear() {
  items_.clear();
  KeepSpare(lines_, &LineItem::points, sparePoints_);
  KeepSpare(billboards_, &BillboardBatch::billboards, spareBillboards_);
  quads_.clear();
}

// The line is already in the frame and skips DrawLine's Shows test. Fill it at once: the next
// added line may move the storage and leave the reference dangling.
LineItem& RenderFrame::AddLine() {
  LineItem& line = lines_.emplace_back();
  line.points = Reused(sparePoints_);
  return line;
}

BillboardBatch RenderFrame::NewBillboards() {
  BillboardBatch batch;
  batch.billboards = Reused(spareBillboards_);
  return batch;
}

void RenderFrame::Draw(const Mesh& mesh, const Material& material, const Mat4& world, bool castBlobShadow) {
  items_.push_back({&mesh, &material, world, castBlobShadow});
}

void RenderFrame::DrawLine(LineItem line) {
  if (!LineItem::Shows(line.points.size(), line.width)) return;
  lines_.push_back(std::move(line));
}

void RenderFrame::DrawBillboards(BillboardBatch batch) {
  if (!batch.billboards.empty()) billboards_.push_back(std::move(batch));
}

void RenderFrame::DrawQuad2D(Rect2D rect, Rect2D uv, const Texture* texture, Color color, const Rect2D* clip) {
  if (!(rect.width > 0) || !(rect.height > 0)) return;
  float x0 = rect.x, y0 = rect.y, x1 = rect.x + rect.width, y1 = rect.y + rect.height;
  float u0 = uv.x, v0 = uv.y, u1 = uv.x + uv.width, v1 = uv.y + uv.height;
  if (clip) {
    // Cut on the CPU and move the uvs by the same fraction: no scissor state to batch around.
    float cx0 = std::max(x0, clip->x), cy0 = std::max(y0, clip->y);
    float cx1 = std::min(x1, clip->x + clip->width), cy1 = std::min(y1, clip->y + clip->height);
    if (cx1 <= cx0 || cy1 <= cy0) return;
    // The share cut from the rectangle is cut from the uvs: x 0..100 with u 0..1, clipped to
    // 25..75, gives u 0.25..0.75. All four are worked out from the uncut edges before any is
    // overwritten.
    auto remap = [](float v, float a, float b, float ta, float tb) { return ta + (tb - ta) * (v - a) / (b - a); };
    float nu0 = remap(cx0, x0, x1, u0, u1), nu1 = remap(cx1, x0, x1, u0, u1);
    float nv0 = remap(cy0, y0, y1, v0, v1), nv1 = remap(cy1, y0, y1, v0, v1);
    x0 = cx0, y0 = cy0, x1 = cx1, y1 = cy1, u0 = nu0, u1 = nu1, v0 = nv0, v1 = nv1;
  }
  Quad2D q;
  // Corners run around the edge, and uvs must follow the same order.
  q.corners[0] = {x0, y0}, q.corners[1] = {x0, y1}, q.corners[2] = {x1, y1}, q.corners[3] = {x1, y0};
  q.uvs[0] = {u0, v0}, q.uvs[1] = {u0, v1}, q.uvs[2] = {u1, v1}, q.uvs[3] = {u1, v0};
  q.texture = texture;
  q.color = color;
  quads_.push_back(q);
}

// Stored as given, with no size test or clipping.
void RenderFrame::DrawQuad2D(const Quad2D& quad) { quads_.push_back(quad); }

}  // namespace engine
