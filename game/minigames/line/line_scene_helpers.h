// Scene helpers of the line-painting scenes: the character walks while the machine moves, and,
// when a level scene runs on its own for authoring, a press starts it and a press after the
// result plays it again.
#pragma once

#include <string>

#include "engine/assets/event_channel.h"
#include "engine/spline/spline_components.h"
#include "game/minigames/line/line_paint_controller.h"
#include "game/minigames/line/skin_controller.h"

namespace game {

class GaitSwitch : public engine::Component {
 public:
  engine::Ref<SkinController> skins;
  engine::Ref<engine::SplineFollowerComponent> follower;
  float walkAbove = 0.15f;    // machine speed at which the character walks
  float strideSpeed = 2.4f;   // machine speed the walk cycle was made for

  void OnUpdate() override;

 private:
  bool walking_ = false;
};

// Keeps a camera behind and above its target, looking ahead along the target's heading; the
// heading is followed smoothly so sharp corners do not whip the view round.
class ChaseCamera : public engine::Component {
 public:
  engine::Ref<engine::Object> target;
  engine::Vec3 offset{0.9f, 7.4f, -4.6f};  // in the target's heading frame: high and a little aside, so the character does not hide the nozzle
  float lookAhead = 1.8f;
  float turnRate = 3;  // share of the heading gap closed per second, roughly

  void OnEnable() override { Place(1); }
  void OnUpdate() override;

 private:
  void Place(float blend);
  float yaw_ = 0;
};

// Keeps only the target strips of the path being painted, so a path that crosses another's line
// (a U-turn over a finished line) asks for paint on its own line only. Answers OnLineStart.
class CurrentPathStrips : public engine::Component {
 public:
  static constexpr const char* kHolder = "Strips";  // a path's child holding its strips
  engine::Ref<LinePaintController> level;
  void Refresh();
};

class LineAuthoringStarter : public engine::Component {
 public:
  engine::Ref<LinePaintController> level;
  engine::EventObject* OnLevelStart = nullptr;  // raised by the first press
  std::string sceneName;                        // loaded again by a press after the result

  void MarkStarted() { started_ = true; }
  void OnUpdate() override;

 private:
  bool started_ = false, reloading_ = false;
};

}  // namespace game
