// LinePaintController: the end of each path, the change to the next one, the result, and the
// grading of marked stretches.
#include "game/minigames/line/line_paint_controller.h"

namespace game {

void LinePaintController::FinishLineTrigger() {
  LinePaintLevelSettings* level = Level();
  float levelBrake = level ? level->breakLerp : 0;
  breakLerp = levelBrake == 0 ? 3.0f : levelBrake;
  Show(sprayParticles, false);
  if (tool) tool->SetEnabled(false);  // the sound keeps playing until the next release
  lastTargetSpeed = targetSpeed;
  targetSpeed = 0;
  for (auto& wheel : wheelsRotation)
    if (wheel) wheel->speed = 0;
  ++splineIndex;
  if (OnLineTrigger) OnLineTrigger->Raise();
  int paths = level ? static_cast<int>(level->splineComputer.size()) : 0;
  if (splineIndex < paths) {
    Invoke(&LinePaintController::LateChangeSpline, 1.0f);
    Invoke(&LinePaintController::LateDefaultCamera, 2.0f);
    return;
  }
  levelComplete = score > kPassMark;
  if (OnScoreSet) OnScoreSet->Raise(engine::Payload{score});
  Invoke(&LinePaintController::LateLevelComplete, 1.0f);
}

void LinePaintController::LateChangeSpline() {
  breakLerp = 3;  // stays until the next path end: later paths speed up three times faster
  if (LinePaintLevelSettings* level = Level()) {
    if (!level->transitionCam) Warn("a level with more than one path needs a transition camera");
    Show(level->transitionCam, false);
    Show(level->transitionCam, true);
  }
  engine::SplineComputer* next = CurrentPath();
  if (follower && next) {
    follower->SetSpline(next);
    follower->followSpeed = 0;
    follower->RebuildImmediate();
    follower->SetPercent(0.05);
  }
  if (tool) tool->EndStroke();  // a spray held through the jump must not join the two lines
  if (OnLineStart) OnLineStart->Raise();
}

void LinePaintController::LateDefaultCamera() {
  Show(defaultCamera, false);
  Show(defaultCamera, true);
  targetSpeed = lastTargetSpeed;
}

void LinePaintController::LateLevelComplete() {
  endGame = true;
  targetSpeed = 0;
  if (follower) follower->follow = false;
  if (LinePaintLevelSettings* level = Level()) Show(level->finalCam, true);
  engine::EventObject* result = levelComplete ? OnLevelComplete : OnLevelFailed;
  if (result) result->Raise();
}

void LinePaintController::EnableAllTriggers() {
  engine::SplineComputer* path = CurrentPath();
  if (!path || path->TriggerGroups().empty() || path->TriggerGroups()[0].triggers.size() < 2)
    return Warn("EnableAllTriggers: the path has no second trigger in its first group");
  path->TriggerGroups()[0].triggers[1].enabled = true;
}

void LinePaintController::MarkStart() {
  markStart = true;
  startLineScore = score;
}

void LinePaintController::OnMark() {
  MarkEnd();
  Invoke(&LinePaintController::MarkStart, 0.5f);
}

void LinePaintController::MarkEnd() {
  if (!markStart) return;
  markStart = false;
  if (!OnScoreFeedback) return;
  float loss = startLineScore - score;
  int grade = 2, stars = 3;
  // A score drained to 0 has nothing left to lose: the stretch was not painted, not perfect.
  if (loss > tuning.badScore || score <= 0) {
    grade = 0;
    stars = 1;
  } else if (loss > tuning.goodScore) {
    grade = 1;
    stars = 2;
  }
  OnScoreFeedback->Raise(engine::Payload{grade});
  // The first stretch below perfect fixes the stars; later ones leave them.
  if (grade < 2 && !starsSet) {
    if (intStars) intStars->value = stars;
    starsSet = true;
  }
}

}  // namespace game
