// LinePaintController: choosing and showing the level at creation, the per-frame speed, input,
// accuracy probe, score and sound, and the spray switch. Paths and grading: line_paint_paths.cpp.
#include "game/minigames/line/line_paint_controller.h"
#include "game/core/level_choice.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/physics/physics_components.h"
#include "game/core/level_touch.h"

namespace game {

using engine::Color;
using engine::Ref;

// Logs only the first problem of this controller; later calls stay silent.
void LinePaintController::Warn(const std::string& text) {
  if (!warned_) engine::Log::Warning("LinePaintController '" + object()->name + "': " + text);
  warned_ = true;
}

void LinePaintController::Show(const Ref<engine::Object>& o, bool on) {
  if (o) o->SetActive(on);
}

// The level has to be chosen first, since the overrides and colours below come from it. Without a
// level the component switches itself off and the rest is skipped.
void LinePaintController::OnCreate() {
  if (tool) tool->SetEnabled(false);
  score = 100;
  levelIndex = 0;
  ChooseLevel();
  LinePaintLevelSettings* level = Level();
  if (!level) {
    Warn("no line level to show; the level cannot be played");
    SetEnabled(false);
    return;
  }
  ShowChosenLevel();
  // An override of 0 means the level has none, and the tuning's own value stays.
  if (level->overrideBadScore > 0) tuning.badScore = level->overrideBadScore;
  if (level->overrideGoodScore > 0) tuning.goodScore = level->overrideGoodScore;
  if (level->overridePerfectScore > 0) tuning.perfectScore = level->overridePerfectScore;
  if (level->overrideDecreaseScoreSpeed > 0) tuning.decreaseScoreSpeed = level->overrideDecreaseScoreSpeed;
  // A speedLerp of 0 would make each speed step 0, and the machine would not start moving.
  if (tuning.speedLerp == 0) tuning.speedLerp = 1;
  breakLerp = 1;
  ApplyLevelColours(*level);
  wheelsRotation = skinController ? skinController->GetRotationList() : std::vector<Ref<Rotate>>{};
  if (intStars) intStars->value = 3;
}

void LinePaintController::ChooseLevel() {
  LevelChoiceInputs in{intLevel, intWorldLevelList, intWorldLevelListAlternative, intColoringActive};
  intCurrentLevelList = CurrentLevelList(in);
  std::vector<engine::Object*> roots;
  // Empty entries stay in as null, so an index into roots is also an index into levelList.
  for (auto& l : levelList) roots.push_back(l ? l->levelObj.Get() : nullptr);
  levelIndex = ChooseLevelIndex(in, kKind, roots, dontloadlevel, "LinePaintController '" + object()->name + "'");
}

// Hides all levels before showing the chosen one, so only one is visible whatever the scene had
// active. Level() must not be null here; OnCreate checks that first.
void LinePaintController::ShowChosenLevel() {
  for (auto& l : levelList)
    if (l) Show(l->levelObj, false);
  LinePaintLevelSettings& level = *Level();
  Show(level.levelObj, true);
  // The alternative becomes the whole list, so path index 0 means that path.
  if (level.splineAlternative) level.splineComputer = {level.splineAlternative};
  if (level.splineComputer.empty()) Warn("the level has no path");
  if (follower) follower->SetSpline(CurrentPath());
  Show(defaultCamera, false);
  Show(level.finalCam, false);
  Show(level.previewCam, false);
  // Switched off and on again so that it is freshly activated even if it was already active.
  Show(level.previewCam, true);
  Show(level.transitionCam, false);
}

void LinePaintController::ApplyLevelColours(const LinePaintLevelSettings& level) {
  Color mist = level.fxColor;
  // The mist is half transparent whatever alpha the level's colour has; the hit particles keep the
  // colour unchanged.
  mist.a = 0.5f;
  if (sprayParticle) sprayParticle->main.startColor = mist;
  if (hitparticle) hitparticle->main.startColor = level.fxColor;
  if (sprayMaterial) sprayMaterial->SetColor(engine::Material::kBaseColor, level.fxColor);
  if (toolPaint) toolPaint->color = level.paintColor;
  if (bucketMaterial) {
    bucketMaterial->SetColor(engine::Material::kSideColor, level.paintColor);
    bucketMaterial->SetColor(engine::Material::kTopColor, level.topLiquidColor);
  }
}

// Speed and input run even with a target speed of 0, so the machine can slow to a halt and a
// release still stops the spray. The probe must run before DrainScore, which compares its result
// with the tool.
void LinePaintController::OnUpdate() {
  if (!startGame || endGame) return;
  float dt = engine::Time::DeltaTime();
  StepSpeed(dt);
  ReadInput();
  if (targetSpeed == 0) return;  // stopping or stopped: nothing is scored
  if (paintToolStart) probeOverLine_ = ProbeAt(paintToolStart->transform.Position());
  DrainScore(dt);
  LoopSound();
}

void LinePaintController::StepSpeed(float dt) {
  if (!follower) return;
  float current = follower->followSpeed;
  float step = dt * tuning.speedLerp * breakLerp;
  if (std::fabs(targetSpeed - current) <= step)
    current = targetSpeed;
  else
    current += targetSpeed - current >= 0 ? step : -step;
  follower->followSpeed = current;
  for (auto& wheel : wheelsRotation)
    if (wheel) wheel->speed = tuning.wheelsRotMultiplier * current;
}

void LinePaintController::ReadInput() {
  const engine::Input& input = engine::GetInput();
  if (level_touch::Pressed()) EnableTool();
  // Release is checked after the press, so a tap that begins and ends within one frame leaves the
  // spray off.
  if (input.PointerReleased()) {
    speedLeverChanging = false;
    DisableTool();
  }
}

// Only the origin varies; the direction is that of the probe object. This lets the hand hint ask
// about a place the machine has not reached yet.
bool LinePaintController::ProbeAt(engine::Vec3 origin) const {
  if (!paintToolStart) return false;
  engine::RaycastHit hit;
  return engine::Physics::Raycast(origin, paintToolStart->transform.Forward(), kProbeLength, hit) && hit.tag == kTargetTag;
}

void LinePaintController::DrainScore(float dt) {
  // Equal means correct: on over a strip, or off away from one. Otherwise a rate of 30 takes 15
  // points in half a second, and the score stops at 0.
  if (ToolOn() == probeOverLine_) return;
  score = engine::Clamp(score - tuning.decreaseScoreSpeed * dt, 0.0f, 100.0f);
}

void LinePaintController::LoopSound() {
  // Jumps back before the clip's end and not quite to its beginning, so a long hold sounds
  // continuous.
  if (soundFX && soundFX->Time() > 2.9f) soundFX->SetTime(0.1f);
}

bool LinePaintController::ToolOn() const { return tool && tool->Enabled(); }

// Pitch and starting point vary from press to press, so repeated sprays do not sound alike.
// Without a sound source the tool and particles still switch on.
void LinePaintController::EnableTool() {
  if (tool) tool->SetEnabled(true);
  Show(sprayParticles, true);
  if (!soundFX) return;
  soundFX->pitch = engine::Random::Range(0.9f, 1.1f);
  soundFX->SetTime(engine::Random::Range(0.0f, 1.0f));
  soundFX->Play();
}

void LinePaintController::DisableTool() {
  if (tool) tool->SetEnabled(false);
  Show(sprayParticles, false);
  if (soundFX) soundFX->Stop();
}

// Play begins half a second later, in LateStartGame. The first stretch opens at once, and since
// OnUpdate scores nothing before then, the starting score recorded here still holds.
void LinePaintController::StartGame() {
  Show(defaultCamera, true);
  Invoke(&LinePaintController::LateStartGame, 0.5f);
  markStart = true;
  startLineScore = score;
}

void LinePaintController::LateStartGame() {
  startGame = true;
  if (OnLineStart) OnLineStart->Raise();
  targetSpeed = tuning.maxSpeed * tuning.speedMultiplier;
  // A level's own speed replaces the tuned product entirely and is not multiplied by
  // speedMultiplier.
  if (LinePaintLevelSettings* level = Level(); level && level->speed > 0) targetSpeed = level->speed;
}

void LinePaintController::OnSelectionChange() {
  // StepSpeed turns the wheels in this stored list, so it must be fetched again once another
  // machine is shown.
  wheelsRotation = skinController ? skinController->GetRotationList() : std::vector<Ref<Rotate>>{};
}

LinePaintLevelSettings* LinePaintController::Level() const {
  if (levelIndex < 0 || levelIndex >= static_cast<int>(levelList.size())) return nullptr;
  return levelList[levelIndex].Get();
}

// Null when the index is past the level's last path or there is no level, so callers must check.
engine::SplineComputer* LinePaintController::CurrentPath() const {
  LinePaintLevelSettings* level = Level();
  if (!level || splineIndex < 0 || splineIndex >= static_cast<int>(level->splineComputer.size())) return nullptr;
  return level->splineComputer[splineIndex].Get();
}

}  // namespace game
