/*
 * Keeps the shop's turntable in step with the panel and in frame. Every late update copies the
 * visibility of the panel and item pages to the stand and model groups, then, while the stand
 * shows, measures what is on it and moves and turns it to suit the camera. FitModel is separate:
 * it brings a single model to a common size and footing.
 */
#include "game/shop/preview_stage.h"

#include <algorithm>
#include <cmath>

#include "engine/render/scene_render.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace game {
namespace {

// Called every frame, so SetActive runs only on a real change.
void Show(const engine::Ref<engine::Object>& o, bool shown) {
  if (engine::Object* obj = o.Get(); obj && obj->ActiveSelf() != shown) obj->SetActive(shown);
}

bool ShownInHierarchy(const engine::Ref<engine::Object>& o) {
  const engine::Object* obj = o.Get();
  return obj && obj->ActiveInHierarchy();
}

// Empty boxes are kept out of the min and max, since their corners describe no real extent.
void Grow(engine::MeshBounds& into, const engine::MeshBounds& b) {
  if (b.IsEmpty()) return;
  if (into.IsEmpty()) {
    into = b;
    return;
  }
  into.min = {std::min(into.min.x, b.min.x), std::min(into.min.y, b.min.y), std::min(into.min.z, b.min.z)};
  into.max = {std::max(into.max.x, b.max.x), std::max(into.max.y, b.max.y), std::max(into.max.z, b.max.z)};
}

}  // namespace

// Visibility is settled first because FaceCamera sizes the view by what is shown.
void PreviewStage::OnLateUpdate() {
  Show(stand, ShownInHierarchy(panel));
  for (Page& page : pages) Show(page.group, ShownInHierarchy(page.area));
  if (ShownInHierarchy(stand)) FaceCamera();
}

// The world bounds of the stand and what is shown on it.
engine::MeshBounds PreviewStage::ShownBounds() const {
  std::vector<engine::MeshRenderer*> renderers;
  object()->GetComponentsInChildren(renderers);
  engine::MeshBounds all = engine::MeshBounds::Empty();
  for (engine::MeshRenderer* r : renderers)
    if (r->mesh) Grow(all, r->mesh->Bounds().Transformed(r->transform().LocalToWorld()));
  return all;
}

// The stand on the ray through the band's foot, so far out that the model's top meets the ray
// through its share of the band: both rays lie in the camera's upright plane through the middle.
void PreviewStage::FaceCamera() {
  engine::SceneCamera* cam = engine::SceneCamera::Main();
  if (!cam) return;
  engine::Camera view = cam->View();
  engine::Vec2 screen = engine::UiScreenSize();
  float bottom = 0, top = screen.y;
  if (engine::Object* s = sheet.Get()) bottom = std::max(bottom, engine::FrameOf(s).rect.y + engine::FrameOf(s).rect.height);
  if (engine::Object* l = label.Get(); l && l->ActiveInHierarchy()) top = std::min(top, engine::FrameOf(l).rect.y);
  // At least a tenth of the screen height, so a sheet reaching the label cannot make the band zero
  // or negative.
  float band = std::max(top - bottom, screen.y * 0.1f);
  // Centres the filled share: with a band of 800 and fill 0.5, the foot is 200 above the bottom
  // and the top ray 600.
  float foot = bottom + band * (1 - fill) * 0.5f;
  engine::Vec3 origin, down, upper, left, right;
  view.ScreenPointToRay({screen.x * 0.5f, foot}, screen, &origin, &down);
  view.ScreenPointToRay({screen.x * 0.5f, foot + band * fill}, screen, &origin, &upper);
  view.ScreenPointToRay({screen.x * (1 - widthFill) * 0.5f, foot}, screen, &origin, &left);
  view.ScreenPointToRay({screen.x * (1 + widthFill) * 0.5f, foot}, screen, &origin, &right);
  engine::MeshBounds shown = ShownBounds();
  float height = shown.IsEmpty() ? 0 : shown.max.y - transform().Position().y;
  float spread = shown.IsEmpty() ? 0 : std::max(shown.Size().x, shown.Size().z);
  float distance = maxDistance;
  engine::Vec3 flat{down.x, 0, down.z};
  if (flat.LengthSq() > 1e-8f && height > 0) {
    flat = flat.Normalized();
    float ahead = engine::Dot(upper, flat);
    // Height gained between the two rays per metre along the lower one. With down (0, -0.6, 0.8)
    // and upper (0, 0, 1) it is 0.6, so a model 3 high stands 5 metres out.
    float rise = ahead > 1e-4f ? upper.y * engine::Dot(down, flat) / ahead - down.y : 0;  // per metre along `down`
    if (rise > 1e-4f) distance = height / rise;
    float across = (right - left).Length();  // per metre along the rays
    // The larger distance wins, so a wide model moves back until it fits the width too.
    if (across > 1e-4f) distance = std::max(distance, spread / across);
  }
  transform().SetPosition(origin + down * std::clamp(distance, minDistance, maxDistance));
  engine::Vec3 toCamera = view.position - transform().Position();
  // Yaw only, in degrees, so the stand stays upright; a camera towards +x gives 90.
  float yaw = std::atan2(toCamera.x, toCamera.z) * 57.2957795f;
  transform().SetLocalEulerAngles({0, yaw, 0});
}

void FitModel(engine::Object* model, float size) {
  if (!model) return;
  std::vector<engine::MeshRenderer*> renderers;
  model->GetComponentsInChildren(renderers, true);
  engine::MeshBounds all = engine::MeshBounds::Empty();
  // Measuring in the model's own space cancels its present scale and position, so fitting it again
  // gives the same result.
  engine::Mat4 toModel = model->transform.LocalToWorld().Inverse();
  for (engine::MeshRenderer* r : renderers)
    if (r->mesh) Grow(all, r->mesh->Bounds().Transformed(toModel * r->transform().LocalToWorld()));
  engine::Vec3 extent = all.Size();
  float largest = std::max(extent.x, std::max(extent.y, extent.z));
  if (all.IsEmpty() || largest <= 0) return;
  float s = size / largest;
  engine::Vec3 centre = all.Center();
  model->transform.SetLocalScale({s, s, s});
  // The offset is scaled as well: largest side 4 and size 2 give s = 0.5, so a lowest point at -1
  // lifts the model by 0.5.
  model->transform.SetLocalPosition(engine::Vec3{-centre.x, -all.min.y, -centre.z} * s);
}

}  // namespace game
