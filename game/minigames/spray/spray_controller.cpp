#include "game/minigames/spray/spray_controller.h"

#include <algorithm>
#include <vector>

#include "engine/core/engine.h"
#include "engine/render/scene_render.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "game/core/level_touch.h"

namespace game {

using engine::Vec2;
using engine::Vec3;

namespace {
constexpr float kPastTheSurface = 0.05f;  // metres the stroke reaches beyond the surface it paints
}  // namespace

engine::Ref<SprayController> SprayController::instance_;

void SprayController::Show(const engine::Ref<engine::Object>& o, bool on) {
  if (o) o->SetActive(on);
}

void SprayController::AddRaycaster(engine::GraphicRaycaster* raycaster) {
  if (SprayController* live = Instance(); live && raycaster) live->m_GraphicRaycasters.push_back(raycaster);
}

void SprayController::OnCreate() {
  if (sprayTool) targetPos = sprayTool->transform.LocalPosition();
  if (tool) tool->SetEnabled(false);
  firstInput = true;
  Show(worldCanvas, false);
  Invoke(&SprayController::LateEnable, kLateEnableDelay);
  if (!Instance()) instance_ = this;
  m_GraphicRaycasters = m_Raycaster;
}

void SprayController::LateEnable() {
  if (anim) anim->SetEnabled(false);  // from now on only the code moves the tool
  Show(worldCanvas, true);
  startGame = true;
  // Copied once, so a LoadSpray that arrives after this moment changes neither the aim distance
  // nor the mist switched here.
  if (spraySettings) {
    if (spraySettings->particle) particles = spraySettings->particle->object();
    targetDistance = spraySettings->targetDistance;
  }
}

bool SprayController::CheckRaycastUI(Vec2 pos) const {
  return engine::AnyGraphicAt(m_EventSystem.Get(), m_GraphicRaycasters, pos);
}

void SprayController::OnUpdate() {
  if (levelComplete) {
    HideForCompletion();
    return;
  }
  if (!startGame) return;
  const engine::Input& input = engine::GetInput();
  Vec2 pointer = input.PointerPosition();
  // A press on the UI leaves the painter off, so holding and dragging that finger afterwards moves
  // nothing.
  if (input.PointerPressed() && !StartTouch(pointer)) return;
  if (input.PointerReleased()) EndTouch();
  float dt = engine::Time::DeltaTime();
  if (input.PointerHeld() && Painting()) {
    Drag(pointer);
    TurnTool(dt);
  }
  // Runs with the finger up too, so the can and marker finish their glide; Aim follows it to use
  // the marker's new place.
  Glide(dt);
  Aim();
}

void SprayController::HideForCompletion() {
  Show(sprayTool, false);
  if (imgTarget) imgTarget->object()->SetActive(false);
}

bool SprayController::StartTouch(Vec2 pos) {
  if (!level_touch::Pressed() || CheckRaycastUI(pos)) return false;
  if (firstInput) {
    firstInput = false;
    OnFirstInput.Invoke(nullptr);
  }
  lastFramePos = {pos.x, pos.y, 0};
  if (tool) tool->SetEnabled(true);
  Show(particles, true);
  Show(soundFx, true);
  return true;
}

void SprayController::EndTouch() {
  if (tool) tool->SetEnabled(false);
  Show(particles, false);
  Show(soundFx, false);
}

// The wanted position is clamped at every step, so dragging back from past a bound moves away
// from it at once.
void SprayController::Drag(Vec2 pos) {
  Vec2 d{pos.x - lastFramePos.x, pos.y - lastFramePos.y};
  targetPos.x = engine::Clamp(targetPos.x + d.x * tuning.moveDelta, tuning.xMin, tuning.xMax);
  targetPos.y = engine::Clamp(targetPos.y + d.y * tuning.moveDelta, tuning.yMin, tuning.yMax);
  targetTargetPos = KeepOnScreen(targetTargetPos + d * tuning.aimMoveDelta);
  lastFramePos = {pos.x, pos.y, 0};
}

// The marker has a bound too, unlike the plain rule: unbounded, it could be dragged off the screen
// and take many swipes to come back. Its ring stays wholly inside its canvas (the screen).
Vec2 SprayController::KeepOnScreen(Vec2 p) const {
  engine::Object* aim = imgTarget ? imgTarget->object() : nullptr;
  auto* rect = aim ? aim->GetComponent<engine::RectTransform>() : nullptr;
  if (!rect || !aim->Parent()) return p;
  engine::UiFrame area = engine::FrameOf(aim->Parent());
  if (!(area.unit.x > 0) || !(area.unit.y > 0)) return p;
  float halfX = std::max(0.0f, (area.rect.width / area.unit.x - rect->sizeDelta.x) / 2);
  float halfY = std::max(0.0f, (area.rect.height / area.unit.y - rect->sizeDelta.y) / 2);
  return {engine::Clamp(p.x, -halfX, halfX), engine::Clamp(p.y, -halfY, halfY)};
}

void SprayController::TurnTool(float dt) {
  if (!sprayTool || !targetCube) return;
  Vec3 to = targetCube->transform.Position() - sprayTool->transform.Position();
  if (to.Length() < 1e-6f) return;
  engine::Quat look = engine::LookRotation(to);
  // A frame of 1/60 s covers a sixth of the remaining turn; from 0.1 s upwards the clamp completes
  // it without overshooting.
  sprayTool->transform.SetRotation(engine::Nlerp(sprayTool->transform.Rotation(), look, engine::Clamp01(dt * kTurnRate)));
}

void SprayController::Glide(float dt) {
  if (sprayTool) {
    auto& t = sprayTool->transform;
    t.SetLocalPosition(engine::Lerp(t.LocalPosition(), targetPos, engine::Clamp01(dt * tuning.moveSpeed)));
  }
  if (imgTarget)
    if (auto* rect = imgTarget->object()->GetComponent<engine::RectTransform>())
      rect->anchoredPosition = engine::Lerp(rect->anchoredPosition, targetTargetPos, engine::Clamp01(dt * tuning.aimMoveSpeed));
}

Vec2 SprayController::MarkerScreenPoint() const {
  if (!imgTarget) return {};
  engine::Rect2D r = engine::FrameOf(imgTarget->object()).rect;
  return {r.x + r.width / 2, r.y + r.height / 2};
}

void SprayController::Aim() {
  engine::SceneCamera* camera = engine::SceneCamera::Main();
  if (!toolEnd || !camera || !imgTarget) return;
  engine::Camera view = camera->View();
  Vec3 origin, direction;
  view.ScreenPointToRay(MarkerScreenPoint(), engine::UiScreenSize(), &origin, &direction);
  Vec3 from = view.orthographic ? origin : view.position;
  Vec3 end = from + direction * targetDistance;
  // The stroke from the can ends just past the surface under the ring: ended 20 m down the ray, it
  // crossed the board where the can's offset from the camera put it, well below the ring.
  std::vector<engine::PaintSurface*> surfaces;
  if (strokeEndsAtSurface)
    for (engine::PaintableSurface* s : engine::PaintableSurface::Live()) surfaces.push_back(&s->Surface());
  if (strokeEndsAtSurface)
    if (auto hit = engine::IntersectSurfaces(from, end, surfaces)) end = hit->point + direction * kPastTheSurface;
  toolEnd->transform.SetPosition(end);
}

}  // namespace game
