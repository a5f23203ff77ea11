/*
 * Runs a level in which the player switches a spray tool on and off along a path and loses score
 * for having it in the wrong state. Controller drains the score each frame, FinishLine grades it,
 * and a later tap raises the won or lost channel. The trigger components report the finish and
 * hand over the spline to measure against, ToolCarrier holds still until the level has started,
 * and ReplayOnResult reloads a scene after a result.
 */
#include "game/minigames/straight_line/straight_line_controller.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace game::straight_line {

using engine::Ref;

// Each limit belongs to the better grade: 50 is already GOOD and passes, while 49.9 fails.
Grade GradeFor(float score) {
  if (score < 50) return {"NOT GOOD", false};
  if (score < 70) return {"GOOD", true};
  if (score < 90) return {"VERY GOOD!", true};
  return {"PERFECT!", true};
}

namespace {
void SetActive(const Ref<engine::Object>& o, bool on) {
  if (o) o->SetActive(on);
}
void SetSprite(const Ref<engine::Image>& image, const engine::Sprite* sprite) {
  if (image) image->sprite = sprite;
}
}  // namespace

void Controller::OnCreate() {
  if (tool) tool->SetEnabled(false);
  engine::Engine::Get().SetTargetFrameRate(80);
  score = 100;
}

void Controller::OnUpdate() {
  bool pressed = engine::GetInput().PointerPressed();
  if (pressed && !startGame) {
    startGame = true;
    SetActive(controlsUI, true);
    SetActive(tapToStartUI, false);
  }
  if (!startGame) return;
  // Set two seconds after the finish, so earlier taps raise nothing. Each later press raises the
  // channel again.
  if (endGame) {
    engine::EventObject* result = levelComplete ? OnLevelComplete : OnLevelFailed;
    if (pressed && result) result->Raise();
    return;
  }
  DrainScore(engine::Time::DeltaTime());
}

void Controller::DrainScore(float dt) {
  bool spraying = ToolOn();
  bool drains = spraying;  // no path to measure against yet
  if (sprayProjector && sprayProjector->HasSpline()) {
    auto nearest = sprayProjector->Result();
    float d = nearest ? nearest->distance : 0;
    // Both mistakes cost score: spraying away from the path, and not spraying while near it. At
    // exactly minDistanceToProjection neither does. A projector with no result counts as distance
    // 0, that is, on the path.
    drains = (d > minDistanceToProjection && spraying) || (d < minDistanceToProjection && !spraying);
  }
  if (drains) score = engine::Clamp(score - decreaseScoreSpeed * dt, 0.0f, 100.0f);
}

void Controller::ShowSwitch(bool on) {
  SetSprite(imgSwitch, on ? switchOn : switchOff);
  SetSprite(imgLed, on ? ledOn : ledOff);
  if (glow) glow->object()->SetActive(on);
}

void Controller::ToggleTool() {
  if (!tool) return;
  tool->SetEnabled(!tool->Enabled());
  bool on = tool->Enabled();
  ShowSwitch(on);
  SetActive(sprayParticles, on);
}

// The grade is fixed here, so the word and the pass or fail stand even if the score drains further
// while the percentage counts up.
void Controller::FinishLine() {
  ShowSwitch(false);
  SetActive(levelCompleteObj, true);
  Grade grade = GradeFor(score);
  if (txtLevelComplete) txtLevelComplete->text = grade.word;
  levelComplete = grade.complete;
  ShowSwitch(false);
  SetActive(sprayParticles, false);
  if (tool) tool->SetEnabled(false);
  StartRoutine(CountPercent());
  Invoke(&Controller::EnableTapToContinue, 2.0f);
  if (levelComplete) SetActive(levelCompleteFX, true);
}

// Counts up one a frame and follows the live score, which may still drain: it ends on the
// smallest whole number not below the score.
engine::Routine Controller::CountPercent() {
  int n = 0;
  if (txtPercent) txtPercent->text = "0%";
  co_await engine::WaitSeconds(1.0f);
  if (txtPercent) txtPercent->object()->SetActive(true);
  // A score of 87.3 stops at 88%, and a score of 0 stays at 0%.
  while (score > static_cast<float>(n)) {
    ++n;
    if (txtPercent) txtPercent->text = std::to_string(n) + "%";
    co_await engine::EndOfFrame();
  }
}

void Controller::EnableTapToContinue() {
  SetActive(tapToContinueUI, true);
  endGame = true;
}

void FinishTrigger::OnTriggerEnter(engine::Collider* other) {
  if (other && other->CompareTag(kSprayTag)) OnFinishLine.Invoke(nullptr);
}

void SplineTrigger::OnTriggerEnter(engine::Collider* other) {
  if (other && other->CompareTag(kSprayTag) && splineProj) splineProj->SetSpline(splineComputer.Get());
}

void ToolCarrier::OnUpdate() {
  // Written every frame, so the carrier also stands still when it has no level.
  if (follower) follower->followSpeed = level && level->Started() ? speed : 0;
}

void ReplayOnResult::Complete() { Schedule("complete"); }
void ReplayOnResult::Failed() { Schedule("failed"); }

void ReplayOnResult::Schedule(const char* result) {
  // The first result wins; repeated raises neither log again nor schedule a second reload.
  if (scheduled_) return;
  scheduled_ = true;
  engine::Log::Info(std::string("Straight line spray: level ") + result);
  Invoke(&ReplayOnResult::Reload, delay);
}

void ReplayOnResult::Reload() {
  if (!sceneName.empty()) engine::Engine::Get().Scenes().LoadScene(sceneName);
}

}  // namespace game::straight_line
