// The straight-line spray level: the player switches a spray on and off with an on-screen switch
// while the tool travels along a marked path, and is scored on spraying exactly where the path
// is. The score starts at 100 and drains while spraying farther than minDistanceToProjection
// from the path the projector measures against, or not spraying closer than that (with no path
// yet, only spraying drains). At the finish the grade word shows, the score counts up as a
// percentage, and after two seconds every press raises the result channel.
// Grades: below 50 "NOT GOOD" (failed), from 50 "GOOD", from 70 "VERY GOOD!", from 90 "PERFECT!".
#pragma once

#include <string>

#include "engine/assets/event_channel.h"
#include "engine/core/object.h"
#include "engine/paint/paint_components.h"
#include "engine/physics/physics_components.h"
#include "engine/spline/spline_components.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace game::straight_line {

inline constexpr const char* kSprayTag = "spray";

struct Grade {
  const char* word;
  bool complete;
};
// The word and result for a final score; a score on a band's edge takes the higher band.
Grade GradeFor(float score);

class Controller : public engine::Component {
 public:
  float speed = 0;
  float minDistanceToProjection = 0.25f;
  float decreaseScoreSpeed = 20;
  float score = 100;
  engine::Ref<engine::PainterComponent> tool;
  engine::Ref<engine::SplineProjectorComponent> sprayProjector;
  engine::Ref<engine::Object> levelCompleteObj, levelCompleteFX, controlsUI, tapToStartUI, tapToContinueUI;
  engine::Ref<engine::Text> txtLevelComplete;
  engine::EventObject* OnLevelComplete = nullptr;
  engine::EventObject* OnLevelFailed = nullptr;
  engine::Ref<engine::Image> imgSwitch, imgLed, glow;
  const engine::Sprite* switchOn = nullptr;
  const engine::Sprite* switchOff = nullptr;
  const engine::Sprite* ledOn = nullptr;
  const engine::Sprite* ledOff = nullptr;
  engine::Ref<engine::Object> sprayParticles;
  engine::Ref<engine::Text> txtPercent;

  void OnCreate() override;
  void OnUpdate() override;

  void ToggleTool();
  void FinishLine();
  void EnableTapToContinue();

  bool Started() const { return startGame; }
  bool Ended() const { return endGame; }
  bool Result() const { return levelComplete; }
  bool ToolOn() const { return tool && tool->Enabled(); }

 private:
  void DrainScore(float dt);
  void ShowSwitch(bool on);
  engine::Routine CountPercent();

  bool startGame = false;
  bool endGame = false;
  bool levelComplete = false;
};

// The finish-line volume: a collider tagged "spray" entering it runs OnFinishLine.
class FinishTrigger : public engine::Component {
 public:
  engine::Response OnFinishLine;
  void OnTriggerEnter(engine::Collider* other) override;
};

// A volume that, when the spray enters it, makes the projector measure against splineComputer.
class SplineTrigger : public engine::Component {
 public:
  engine::Ref<engine::SplineProjectorComponent> splineProj;
  engine::Ref<engine::SplineComputer> splineComputer;
  void OnTriggerEnter(engine::Collider* other) override;
};

// Scene wiring: carries the tool along its course at speed once play has started.
class ToolCarrier : public engine::Component {
 public:
  engine::Ref<Controller> level;
  engine::Ref<engine::SplineFollowerComponent> follower;
  float speed = 2;
  void OnUpdate() override;
};

// Scene wiring: answers the result channels by logging the result and playing the level again.
class ReplayOnResult : public engine::Component {
 public:
  std::string sceneName;
  float delay = 0.4f;
  void Complete();
  void Failed();
  void Reload();

 private:
  void Schedule(const char* result);
  bool scheduled_ = false;
};

}  // namespace game::straight_line
