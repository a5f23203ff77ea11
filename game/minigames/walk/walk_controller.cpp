/*
 * Turns pointer movement into a marker offset and the marker offset into steps of the character. A
 * level calls BeginPress when the finger goes down and SteerHeld on each held frame; turning the
 * mesh and moving the camera pivot are separate calls. The drag is measured from lastFramePos, so
 * BeginPress has to come first or the marker would jump by the distance from an older press.
 */
#include "game/minigames/walk/walk_controller.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/ui/pointer_event.h"
#include "game/core/level_touch.h"

namespace game {

using engine::Vec2;
using engine::Vec3;

namespace {

Vec3 Flat(Vec2 p) { return {p.x, p.y, 0}; }

}  // namespace

bool WalkController::CheckRaycastUI(Vec2 pos) const {
  return engine::AnyGraphicAt(m_EventSystem.Get(), m_Raycaster, pos);
}

bool WalkController::FingerOnLevel() const {
  return level_touch::Held() && !CheckRaycastUI(engine::GetInput().PointerPosition());
}

void WalkController::BeginPress(Vec2 pos) {
  lastFramePos = Flat(pos);
  touchPos = Flat(pos);
}

// DragMarker needs the previous position, so lastFramePos is updated only after it. Over UI
// nothing is updated, and the first frame back off it drags by the whole distance covered
// meanwhile. The walk animation is only switched on here; switching it off is left to the caller.
bool WalkController::SteerHeld(Vec2 pos, float dt) {
  if (CheckRaycastUI(pos)) return false;
  if (!startGame) CountHold(dt);
  DragMarker(pos);
  lastFramePos = Flat(pos);
  if (Flat(pos) != touchPos) {
    WalkTowardsMarker(dt);
    SetWalk(true);
  }
  return true;
}

// The counter is not reset between presses, so holds of 0.6 s and 0.4 s add up to a start.
// startGame is set before the event is raised, so listeners already see Started() as true, and
// SteerHeld then stops calling this.
void WalkController::CountHold(float dt) {
  longPressCounter += dt;
  if (longPressCounter < kFirstInputSeconds) return;
  startGame = true;
  if (OnFirstInput) OnFirstInput->Raise();
}

void WalkController::DragMarker(Vec2 pos) {
  engine::Object* marker = tgtCube.Get();
  engine::Object* rig = charSet.Get();
  if (!marker || !rig || !mCamera) return;
  float dx = (pos.x - lastFramePos.x) * tuning.moveDelta;
  float dy = (pos.y - lastFramePos.y) * tuning.moveDelta;
  const engine::Transform& cam = mCamera->object()->transform;
  Vec3 offset = rig->transform.Rotation() * (cam.Right() * dx + cam.Forward() * dy);
  Vec3 local = marker->transform.LocalPosition();
  local.x = engine::Clamp(local.x + offset.x, -tuning.maxPos, tuning.maxPos);
  local.z = engine::Clamp(local.z + offset.z, -tuning.maxPos, tuning.maxPos);
  local.y = 0;
  marker->transform.SetLocalPosition(local);
}

// Only the marker's direction counts, not its distance, so the speed is constant. BuildRig makes
// the marker a child of the character, so it moves along and is not reached by walking.
void WalkController::WalkTowardsMarker(float dt) {
  engine::Object* marker = tgtCube.Get();
  engine::Object* rig = charSet.Get();
  if (!marker || !rig) return;
  Vec3 to = marker->transform.Position() - rig->transform.Position();
  Vec3 direction = to.Length() > 1e-5f ? to.Normalized() : Vec3{};
  Vec3 step = KeepOnGround(rig->transform.Position(), direction * (tuning.characterSpeed * dt));
  if (engine::CharacterController* c = charControl.Get())
    c->Move(step);
  else
    rig->transform.SetPosition(rig->transform.Position() + step);
}

// A step that would leave the ground keeps what it can along one axis (so the character slides
// along the edge), else it is not taken. One already off the ground (a start outside) may walk on.
Vec3 WalkController::KeepOnGround(Vec3 at, Vec3 step) const {
  if (!ground_) return step;
  auto on = [this](Vec3 p) { return ground_->Inside({p.x - ground_->center.x, p.z - ground_->center.z}); };
  if (!on(at) || on(at + step)) return step;
  if (on(at + Vec3{step.x, 0, 0})) return {step.x, 0, 0};
  if (on(at + Vec3{0, 0, step.z})) return {0, 0, step.z};
  return {};
}

void WalkController::SetWalk(bool on) {
  if (engine::Animator* a = charAnim.Get()) a->SetBool("walk", on);
}

void WalkController::TurnTowardsMarker(float dt) {
  engine::Object* mesh = charMesh.Get();
  engine::Object* marker = tgtCube.Get();
  if (!mesh || !marker) return;
  engine::Object* from = charAnim ? charAnim->object() : mesh;
  Vec3 to = marker->transform.Position() - from->transform.Position();
  if (to.x * to.x + to.z * to.z < 1e-10f) return;  // no heading to a point straight above or below
  float heading = engine::LookRotation(to).EulerAngles().y;
  if (heading < 0) heading += 360;
  engine::Quat target = engine::Quat::Euler(0, heading, 0);
  // At 60 frames a second this closes about a sixth of the gap per frame; the cap keeps frames
  // longer than 0.1 s from turning past the target.
  float t = std::min(dt * kTurnRate, 1.0f);
  mesh->transform.SetRotation(engine::Nlerp(mesh->transform.Rotation(), target, t));
}

void WalkController::FollowWithPivot(engine::Object* pivot) {
  if (pivot && charSet) pivot->transform.SetPosition(charSet->transform.Position());
}

void WalkController::PlaceCharacter(Vec3 position, const Vec3* eulerDegrees) {
  engine::Object* rig = charSet.Get();
  if (!rig) return;
  rig->transform.SetPosition(position);
  if (eulerDegrees) rig->transform.SetEulerAngles(*eulerDegrees);
  if (engine::PhysicsSystem* physics = engine::PhysicsSystem::Active()) physics->SyncTransforms();
}

int WalkController::PickLevel(const std::vector<engine::Object*>& roots, const LevelChoiceInputs& in, int kind) {
  if (roots.empty()) return -1;
  int index = ChooseLevelIndex(in, kind, roots, dontLoadLevel, object()->name);
  for (engine::Object* r : roots)
    if (r) r->SetActive(false);
  if (roots[index]) roots[index]->SetActive(true);
  // ground_ points into areaList, so the list must not be resized afterwards. With no area for the
  // index and none set earlier, KeepOnGround lets every step through.
  if (index < static_cast<int>(areaList.size())) ground_ = &areaList[index];
  return index;
}

// The drag is linear in pixels: solve the 2 x 2 system that maps a pixel step to a marker step.
bool WalkController::DragForOffset(Vec3 worldOffset, Vec2& pixels) const {
  if (!mCamera || !charSet || tuning.moveDelta == 0) return false;
  const engine::Transform& cam = mCamera->object()->transform;
  engine::Quat r = charSet->transform.Rotation();
  Vec3 a = r * cam.Right() * tuning.moveDelta, b = r * cam.Forward() * tuning.moveDelta;
  // a and b are the marker steps for one pixel across and one up. With a = (0.01, 0) and b = (0,
  // 0.006) in x and z, an offset of (1, 0.6) gives 100 pixels each way. A camera looking straight
  // down makes det zero, as b then has no part along the ground.
  float det = a.x * b.z - a.z * b.x;
  if (std::fabs(det) < 1e-9f) return false;
  pixels.x = (worldOffset.x * b.z - worldOffset.z * b.x) / det;
  pixels.y = (a.x * worldOffset.z - a.z * worldOffset.x) / det;
  return true;
}

}  // namespace game
