/*
 * Each late update copies visibility from the shop's panel and item pages to the 3D stand and its
 * model groups, then places the stand in front of the main camera and turns it to face the viewer.
 * It keeps no state between frames, so it follows the panel however that was opened or closed.
 * FitModel works apart from this and brings a model to a common size.
 */
#include "game/shop/preview_stage.h"

#include <algorithm>
#include <cmath>

#include "engine/render/scene_render.h"
#include "engine/ui/ui_system.h"

namespace game {
namespace {

// Called for the stand and every page each frame, so SetActive is reached only on a real change.
void Show(const engine::Ref<engine::Object>& o, bool shown) {
  if (engine::Object* obj = o.Get(); obj && obj->ActiveSelf() != shown) obj->SetActive(shown);
}

bool ShownInHierarchy(const engine::Ref<engine::Object>& o) {
  const engine::Object* obj = o.Get();
  return obj && obj->ActiveInHierarchy();
}

void Grow(engine::MeshBounds& into, const engine::MeshBounds& b) {
  if (b.IsEmpty()) return;
  // An empty box has no usable corners, so the first real one is copied instead of merged.
  if (into.IsEmpty()) {
    into = b;
    return;
  }
  into.min = {std::min(into.min.x, b.min.x), std::min(into.min.y, b.min.y), std::min(into.min.z, b.min.z)};
  into.max = {std::max(into.max.x, b.max.x), std::max(into.max.y, b.max.y), std::max(into.max.z, b.max.z)};
}

}  // namespace

void PreviewStage::OnLateUpdate() {
  Show(stand, ShownInHierarchy(panel));
  for (Page& page : pages) Show(page.group, ShownInHierarchy(page.area));
  // Reads the state set two lines up; a hidden stand is not moved.
  if (ShownInHierarchy(stand)) FaceCamera();
}

void PreviewStage::FaceCamera() {
  engine::SceneCamera* cam = engine::SceneCamera::Main();
  if (!cam) return;
  engine::Camera view = cam->View();
  engine::Vec2 screen = engine::UiScreenSize();
  engine::Vec3 origin, direction;
  // The point is a share of the screen: on 1080 x 1920 the default gives (540, 1401.6).
  view.ScreenPointToRay({screen.x * screenPoint.x, screen.y * screenPoint.y}, screen, &origin, &direction);
  transform().SetPosition(origin + direction * distance);
  engine::Vec3 toCamera = view.position - transform().Position();
  // Yaw only, in degrees, so the stand stays upright whatever the camera's height. A camera
  // straight along +z gives 0, along +x gives 90.
  float yaw = std::atan2(toCamera.x, toCamera.z) * 57.2957795f;
  transform().SetLocalEulerAngles({0, yaw, 0});
}

void FitModel(engine::Object* model, float size) {
  if (!model) return;
  std::vector<engine::MeshRenderer*> renderers;
  model->GetComponentsInChildren(renderers, true);
  engine::MeshBounds all = engine::MeshBounds::Empty();
  // Measuring in the model's own space cancels its present scale and position, so fitting it twice
  // gives the same result.
  engine::Mat4 toModel = model->transform.LocalToWorld().Inverse();
  for (engine::MeshRenderer* r : renderers)
    if (r->mesh) Grow(all, r->mesh->Bounds().Transformed(toModel * r->transform().LocalToWorld()));
  engine::Vec3 extent = all.Size();
  float largest = std::max(extent.x, std::max(extent.y, extent.z));
  // Nothing to measure: the model keeps its transform and the division below is avoided.
  if (all.IsEmpty() || largest <= 0) return;
  float s = size / largest;
  engine::Vec3 centre = all.Center();
  model->transform.localScale = {s, s, s};
  // The offset is scaled too. With size 2 and a largest side of 4, s is 0.5; a lowest point of -1
  // then lifts the model by 0.5, putting its base at 0.
  model->transform.localPosition = engine::Vec3{-centre.x, -all.min.y, -centre.z} * s;
}

}  // namespace game
