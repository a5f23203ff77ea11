/*
 * Ties the character, camera, target strips and scene start to the state of a running line level.
 * The gait and camera helpers poll each frame, while the strips change only when Refresh is
 * called. The starter turns the first press into a start and a press after the result into one
 * reload, so it relies on the controller's Ended().
 */
#include "game/minigames/line/line_scene_helpers.h"

#include <cmath>

#include "engine/core/engine.h"

namespace game {

void GaitSwitch::OnUpdate() {
  if (!skins || !follower) return;
  float speed = follower->follow ? follower->followSpeed : 0;
  bool moving = speed > walkAbove;
  if (moving != walking_) {
    walking_ = moving;
    if (moving)
      skins->PlayWalk();
    else
      skins->SetIdle();
  }
  // Speed 3 with strideSpeed 2.4 plays the walk at 1.25. Idle plays at 1.
  float pace = moving && strideSpeed > 0 ? engine::Clamp(speed / strideSpeed, 0.5f, 1.8f) : 1.0f;
  for (auto& a : skins->animList)
    if (a) a->speed = pace;
}

void ChaseCamera::OnUpdate() {
  float dt = engine::Time::DeltaTime();
  // The exponential makes the turn independent of frame rate.
  Place(engine::Clamp01(1 - std::exp(-turnRate * (std::isfinite(dt) ? dt : 0))));
}

void ChaseCamera::Place(float blend) {
  if (!target) return;
  engine::Vec3 heading = target->transform.Forward();
  heading.y = 0;
  if (heading.LengthSq() > 1e-6f) {
    float wanted = std::atan2(heading.x, heading.z) * engine::kRadToDeg;
    // Takes the short way round: from 170 to -170 degrees the gap is 20, not -340.
    float gap = std::remainder(wanted - yaw_, 360.0f);
    yaw_ += gap * blend;
  }
  engine::Quat turn = engine::Quat::Euler(0, yaw_, 0);
  engine::Vec3 at = target->transform.Position();
  engine::Vec3 eye = at + turn * offset;
  transform().SetPosition(eye);
  transform().SetRotation(engine::LookRotation(at + turn * engine::Vec3{0, 0, lookAhead} - eye));
}

void CurrentPathStrips::Refresh() {
  LinePaintLevelSettings* settings = level ? level->Level() : nullptr;
  if (!settings || !settings->levelObj) return;
  engine::SplineComputer* current = level->CurrentPath();
  // With no current path every strip holder found is switched off.
  for (auto& child : settings->levelObj->Children())
    if (auto* path = child->GetComponent<engine::SplineComputer>())
      if (engine::Object* strips = child->FindChild(kHolder)) strips->SetActive(path == current);
}

void LineAuthoringStarter::OnUpdate() {
  if (!level || !engine::GetInput().PointerPressed()) return;
  if (!started_) {
    started_ = true;
    if (OnLevelStart)
      OnLevelStart->Raise();
    else
      level->StartGame();
    return;
  }
  if (level->Ended() && !reloading_ && !sceneName.empty()) {
    reloading_ = true;
    engine::Engine::Get().Scenes().LoadScene(sceneName);
  }
}

}  // namespace game
