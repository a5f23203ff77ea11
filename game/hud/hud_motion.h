// Small movers of the HUD. UI rects are placed by their RectTransform, which animation clips do
// not move, so what travels across the screen (coins, the map pin, hint hands, the multiplier
// needle) is moved here, frame by frame, from the frame time.
#pragma once

#include <vector>

#include "engine/assets/event_channel.h"
#include "engine/assets/variables.h"
#include "engine/camera/camera_brain.h"
#include "engine/core/object.h"
#include "engine/ui/rect_transform.h"

namespace game {

// Flies its rect from the pivot of the first shown object of `from` (plus spread) to the pivot
// of `to` on an arc, after `delay` seconds, every time it is shown; on arrival it runs onArrive
// once and hides itself.
class UiFlight : public engine::Component {
 public:
  std::vector<engine::Ref<engine::Object>> from;
  engine::Ref<engine::Object> to;
  engine::Vec2 spread;       // canvas units from `from`'s pivot
  float delay = 0;
  float duration = 0.6f;
  float arc = 160;           // canvas units the path bows up by
  engine::Response onArrive;

  void OnEnable() override;
  void OnUpdate() override;

 private:
  float elapsed_ = 0;
  bool arrived_ = false;
  engine::Vec2 start_;
};

// Slides its rect between two anchored positions and back, forever: the hint hand of a prompt.
class LoopHint : public engine::Component {
 public:
  engine::Vec2 a, b;
  float period = 1.6f;  // seconds for there and back
  void OnEnable() override { time_ = 0; }
  void OnUpdate() override;

 private:
  float time_ = 0;
};

// Sweeps a needle across a bar of zones, back and forth, and runs the zone's call whenever the
// needle enters it. Stop() freezes it (the multiplier in force is the one it stopped on).
class MultiplierSweep : public engine::Component {
 public:
  engine::Ref<engine::RectTransform> needle;
  float halfWidth = 380;  // canvas units either side of the bar's centre
  float speed = 1.1f;     // bar widths per second
  std::vector<engine::Response> zones;  // left to right, equal widths

  void OnEnable() override;
  void OnUpdate() override;
  void Stop() { stopped_ = true; }
  int Zone() const { return zone_; }

 private:
  void Place();
  float t_ = 0;  // 0..2: there and back
  int zone_ = -1;
  bool stopped_ = false;
};

// Lays out the active children of its object in one centred row, a fixed distance apart, the way
// a layout group would; `track` (optional) is stretched from the first to the last of them.
class RowLayout : public engine::Component {
 public:
  float spacing = 110;  // between neighbours' edges
  float maxWidth = 0;   // above 0: the gaps shrink so the row fits
  engine::Ref<engine::RectTransform> track;
  void OnEnable() override { Layout(); }
  void OnLateUpdate() override { Layout(); }
  void Layout();
};

// The milestone pin's hops, started by its animation states: to the dot of the current level,
// or to the picture of the next world at the end of a world.
class PinHop : public engine::Component {
 public:
  engine::Ref<engine::Object> dotsParent;  // child i + 1 is the dot of level i
  engine::Ref<engine::Object> finalTarget;
  engine::IntVariableObject* intLevel = nullptr;
  engine::Vec2 lift{0, 60};  // above the target's pivot, canvas units

  void HopNext(float seconds);
  void HopFinal(float seconds);
  void OnUpdate() override;

 private:
  void HopTo(engine::Object* target, float seconds);
  engine::Ref<engine::Object> target_;
  engine::Vec2 start_;
  float elapsed_ = 0, duration_ = 0;
};

// The brain moves the main camera; this gives the camera the brain's field of view too.
class BrainLens : public engine::Component {
 public:
  engine::Ref<engine::CameraBrain> brain;
  void OnLateUpdate() override;
};

}  // namespace game
