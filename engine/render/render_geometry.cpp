/*
 * Turns lines, billboards, blob shadows, transparent items and 2D quads into vertex data,
 * transforms and orderings. Nothing is kept between calls; results go to the caller's objects. The
 * line path drops unusable points, finds a side vector per segment, then blends neighbouring sides
 * at the points into vertex pairs that the quads connect. The ribbon and billboard builders finish
 * with MarkChanged, whereas clearing and appending leave that call to whoever assembles the batch.
 */
#include "engine/render/render_geometry.h"

#include <algorithm>

#include "engine/render/texture.h"
#include "engine/render/transform_util.h"

namespace engine {
namespace {

// Consecutive points closer than this count as one.
constexpr float kMinSegment = 1e-5f;
// A join may widen the ribbon by at most this factor.
constexpr float kMaxMiter = 2.0f;
// Turns sharper than about 100 degrees split the join instead of mitring it.
constexpr float kSharpTurn = -0.17f;

// Each point is compared with the last one kept, and non-finite ones are skipped. A loop ends on
// its first point again, unless it already does: A, B, C becomes A, B, C, A.
std::vector<Vec3> DistinctPoints(const LineItem& line) {
  std::vector<Vec3> points;
  for (Vec3 p : line.points) {
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) continue;
    if (points.empty() || (p - points.back()).LengthSq() > kMinSegment * kMinSegment) points.push_back(p);
  }
  if (line.loop && points.size() > 2 && (points.front() - points.back()).LengthSq() > kMinSegment * kMinSegment)
    points.push_back(points.front());
  return points;
}

// The "right" side of a segment seen from its front (the camera, or above for ground lines).
Vec3 SegmentSide(Vec3 a, Vec3 b, const LineItem& line, Vec3 cameraPosition) {
  Vec3 t = (b - a).Normalized();
  Vec3 side;
  if (line.facing == LineFacing::Ground) {
    side = Cross(Vec3::Up(), t);
  } else {
    Vec3 view = ((a + b) * 0.5f - cameraPosition).Normalized();
    side = Cross(t, view);
  }
  // A segment pointing straight at the camera gives a zero cross product; the side it would have
  // on the ground stands in for it.
  return side.LengthSq() > 1e-12f ? side.Normalized() : Cross(Vec3::Up(), t).Normalized();
}

void PushVertex(Mesh* m, Vec3 p, Vec3 n, Vec2 uv, Color c) {
  m->positions.push_back(p);
  m->normals.push_back(n);
  m->uvs.push_back(uv);
  m->colors.push_back(c);
}

void ResetMesh(Mesh* m) {
  m->positions.clear();
  m->normals.clear();
  m->uvs.clear();
  m->colors.clear();
  m->indices.clear();
}

}  // namespace

void ClearMesh(Mesh* out) { ResetMesh(out); }

void AppendToBatch(Mesh* out, const Mesh& part, const Mat4* transform, Color tint) {
  // Indices in part count from its own first vertex, so they are shifted: with 4 vertices already
  // in out, 0, 1, 2 become 4, 5, 6, or 4, 6, 5 when mirrored.
  uint32_t base = static_cast<uint32_t>(out->positions.size());
  for (size_t i = 0; i < part.positions.size(); ++i) {
    out->positions.push_back(transform ? transform->MultiplyPoint(part.positions[i]) : part.positions[i]);
    out->normals.push_back(i < part.normals.size() ? part.normals[i] : Vec3::Up());  // unlit batches only
    out->uvs.push_back(i < part.uvs.size() ? part.uvs[i] : Vec2{});
    Color c = i < part.colors.size() ? part.colors[i] : Color::White();
    out->colors.push_back({c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a});
  }
  bool mirrored = transform && Determinant3(*transform) < 0;
  for (size_t t = 0; t + 2 < part.indices.size(); t += 3) {
    uint32_t a = part.indices[t], b = part.indices[t + 1], c = part.indices[t + 2];
    if (mirrored) std::swap(b, c);
    out->indices.insert(out->indices.end(), {base + a, base + b, base + c});
  }
}

void BuildLineRibbon(const LineItem& line, Vec3 cameraPosition, Mesh* out) {
  ResetMesh(out);
  std::vector<Vec3> points = DistinctPoints(line);
  // The negated test also catches a NaN width; the emptied mesh still counts as a change.
  if (points.size() < 2 || !(line.width > 0)) {
    out->MarkChanged();
    return;
  }
  size_t segments = points.size() - 1;
  // The closing point repeats the first, so a triangle has 4 points here; a loop with fewer
  // corners is drawn as an open line.
  bool closed = line.loop && points.size() > 3;
  std::vector<Vec3> sides(segments);
  float total = 0;
  for (size_t j = 0; j < segments; ++j) {
    sides[j] = SegmentSide(points[j], points[j + 1], line, cameraPosition);
    total += Distance(points[j], points[j + 1]);
  }
  float half = line.width * 0.5f, along = 0;
  // Each point gets a left/right vertex pair; a sharp turn gets two (one per segment), since
  // no single mitre keeps both neighbouring quads from twisting.
  std::vector<uint32_t> endOf(points.size()), startOf(points.size());
  for (size_t i = 0; i < points.size(); ++i) {
    bool first = i == 0, last = i == segments;
    // On a closed line the first and last points blend the same two sides, so their vertices meet
    // at the seam. An open end uses its only segment twice, which cuts it square.
    Vec3 before = first ? (closed ? sides[segments - 1] : sides[0]) : sides[i - 1];
    Vec3 after = last ? (closed ? sides[0] : sides[segments - 1]) : sides[i];
    Vec3 normal = line.facing == LineFacing::Ground ? Vec3::Up() : (cameraPosition - points[i]).Normalized();
    if (i > 0) along += Distance(points[i - 1], points[i]);
    // Lengths 3 and 1 give u 0, 0.75 and 1. A closed line keeps separate seam vertices for 0 and
    // 1, so the texture does not run backwards over the last segment.
    float u = total > 0 ? along / total : 0;
    auto pair = [&](Vec3 offset) {
      uint32_t index = static_cast<uint32_t>(out->positions.size());
      PushVertex(out, points[i] - offset, normal, {u, 0}, line.color);
      PushVertex(out, points[i] + offset, normal, {u, 1}, line.color);
      return index;
    };
    if (Dot(before, after) < kSharpTurn) {
      endOf[i] = pair(before * half);
      startOf[i] = pair(after * half);
      continue;
    }
    Vec3 miter = (before + after).Normalized();
    // Lengthening the mitre by 1 / cos of half the turn keeps the ribbon's width: a 90 degree turn
    // gives 1 / 0.707, about 1.41. The 1e-3 floor avoids dividing by zero.
    float scale = std::min(1.0f / std::max(Dot(miter, after), 1e-3f), kMaxMiter);
    endOf[i] = startOf[i] = pair(miter * (half * scale));
  }
  for (size_t j = 0; j < segments; ++j) {
    // A quad leaves from startOf and arrives at endOf, which differ only at split joins. If the
    // first join is mitred, the first quad has a=0, b=2, c=3, d=1.
    uint32_t a = startOf[j], d = a + 1, b = endOf[j + 1], c = b + 1;  // left/right here and next
    out->indices.insert(out->indices.end(), {a, b, c, a, c, d});
  }
  out->MarkChanged();
}

void BuildBillboards(const BillboardBatch& batch, const Camera& camera, Mesh* out) {
  ResetMesh(out);
  Vec3 right = camera.rotation * Vec3::Right(), up = camera.rotation * Vec3::Up();
  Vec3 normal = -(camera.rotation * Vec3::Forward());
  for (const Billboard& b : batch.billboards) {
    float angle = b.rotation * kDegToRad, h = b.size * 0.5f;
    float c = std::cos(angle), s = std::sin(angle);
    // Turns both half axes within the view plane: at 90 degrees r points up and u points left.
    Vec3 r = (right * c + up * s) * h, u = (up * c - right * s) * h;
    uint32_t base = static_cast<uint32_t>(out->positions.size());
    PushVertex(out, b.position - r - u, normal, {0, 0}, b.color);
    PushVertex(out, b.position - r + u, normal, {0, 1}, b.color);
    PushVertex(out, b.position + r + u, normal, {1, 1}, b.color);
    PushVertex(out, b.position + r - u, normal, {1, 0}, b.color);
    out->indices.insert(out->indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  }
  out->MarkChanged();
}

bool PlaceBlobShadow(const DrawItem& item, const Lighting& lighting, BlobShadow* out) {
  if (!item.mesh || item.mesh->Bounds().IsEmpty()) return false;
  const MeshBounds& local = item.mesh->Bounds();
  Vec3 halfSize = local.Size() * 0.5f;
  MeshBounds world = local.Transformed(item.world);
  float height = world.min.y - lighting.shadowGroundY;
  if (world.max.y < lighting.shadowGroundY) return false;
  // With alpha 0.38 and fade height 4, a lowest point 1 above the plane gives 0.75 * 0.38 = 0.285.
  // An item dipping into the ground has a negative height, which clamps to full opacity.
  float fade = lighting.shadowFadeHeight > 0 ? 1 - Clamp01(height / lighting.shadowFadeHeight) : 1;
  float alpha = lighting.shadowColor.a * fade;
  if (alpha <= 0.003f) return false;
  // Footprint of the oriented box on the ground: extents along its longest projected axis
  // and across it, so a long van gets a long shadow whatever its heading.
  Vec3 axes[3];
  int longest = 0;
  for (int i = 0; i < 3; ++i) {
    Vec3 local{i == 0 ? halfSize.x : 0, i == 1 ? halfSize.y : 0, i == 2 ? halfSize.z : 0};
    Vec3 a = item.world.MultiplyVector(local);
    axes[i] = {a.x, 0, a.z};
    if (axes[i].LengthSq() > axes[longest].LengthSq()) longest = i;
  }
  Vec3 along = axes[longest].Normalized();
  if (along.LengthSq() == 0) return false;
  // Along, up and across in this order have a positive determinant; swapping the operands would
  // mirror the plane and reverse its winding.
  Vec3 across = Cross(along, Vec3::Up());
  float extentAlong = 0, extentAcross = 0;
  for (const Vec3& a : axes) {
    // Summing all three projected half axes also covers tilted boxes. An upright van 2 wide and 5
    // long gives 2.5 along and 1 across at any heading, so on the ground its disc is 6.25 x 2.5.
    extentAlong += std::fabs(Dot(a, along));
    extentAcross += std::fabs(Dot(a, across));
  }
  // The disc is a little larger than the footprint and grows softly as the item rises.
  float grow = 1.25f + 0.25f * Clamp01(height / std::max(lighting.shadowFadeHeight, 1e-3f));
  Vec3 center = item.world.MultiplyPoint(local.Center());
  Mat4 t;
  Vec3 x = along * (2 * extentAlong * grow), z = across * (2 * extentAcross * grow);
  t.At(0, 0) = x.x, t.At(1, 0) = x.y, t.At(2, 0) = x.z;
  t.At(0, 2) = z.x, t.At(1, 2) = z.y, t.At(2, 2) = z.z;
  // Centred on the bounds rather than the pivot, so the disc lies under the body even when the
  // pivot is off to one side.
  t.At(0, 3) = center.x, t.At(1, 3) = lighting.shadowGroundY, t.At(2, 3) = center.z;
  out->transform = t;
  out->alpha = alpha;
  return true;
}

std::vector<size_t> BackToFront(const std::vector<const DrawItem*>& items, const Camera& camera) {
  Vec3 forward = camera.rotation * Vec3::Forward();
  std::vector<float> depth(items.size());
  std::vector<size_t> order(items.size());
  for (size_t i = 0; i < items.size(); ++i) {
    order[i] = i;
    Vec3 c = items[i]->mesh ? items[i]->mesh->Bounds().Transformed(items[i]->world).Center()
                            : items[i]->world.MultiplyPoint({});
    // Depth runs along the view axis and is not the distance, so items side by side can tie.
    depth[i] = Dot(c - camera.position, forward);
  }
  // Stable, so equal depths keep submission order (no flicker between frames).
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return depth[a] > depth[b]; });
  return order;
}

void BuildBatches2D(const std::vector<Quad2D>& quads, std::vector<Vertex2D>* vertices,
                    std::vector<uint32_t>* indices, std::vector<Batch2D>* batches) {
  vertices->clear();
  indices->clear();
  batches->clear();
  for (const Quad2D& q : quads) {
    // Only neighbours merge, since regrouping would change what covers what: textures A, A, B, A
    // give three batches, starting at indices 0, 12 and 18.
    if (batches->empty() || batches->back().texture != q.texture)
      batches->push_back({q.texture, static_cast<uint32_t>(indices->size()), 0});
    uint32_t base = static_cast<uint32_t>(vertices->size());
    for (int k = 0; k < 4; ++k) {
      Vertex2D v{q.corners[k].x, q.corners[k].y, q.uvs[k].x, q.uvs[k].y, {}};
      PackColor(q.color, v.rgba);
      vertices->push_back(v);
    }
    indices->insert(indices->end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    batches->back().indexCount += 6;
  }
}

}  // namespace engine
