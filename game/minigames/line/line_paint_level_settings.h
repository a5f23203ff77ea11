// The settings of one line level: its root, cameras, colours, speed and braking, the paths
// painted in order (or one alternative path) and grading overrides. The level's controller
// reads them; the component itself only raises OnRemoveBorder when it is created.
#pragma once

#include <vector>

#include "engine/assets/event_channel.h"
#include "engine/core/object.h"
#include "engine/spline/spline_components.h"

namespace game {

class LinePaintLevelSettings : public engine::Component {
 public:
  engine::Ref<engine::Object> levelObj;
  engine::Ref<engine::Object> transitionCam;  // required with more than one path
  engine::Ref<engine::Object> previewCam;
  engine::Ref<engine::Object> finalCam;
  engine::Color paintColor = engine::Color::White();
  engine::Color fxColor = engine::Color::White();
  engine::Color topLiquidColor = engine::Color::White();
  float toolRadius = 0;
  float breakLerp = 0;  // 0 brakes with 3
  float speed = 0;      // 0 keeps the controller's cruising speed
  std::vector<engine::Ref<engine::SplineComputer>> splineComputer;
  engine::Ref<engine::SplineComputer> splineAlternative;
  engine::EventObject* OnRemoveBorder = nullptr;
  float overrideBadScore = 0;
  float overrideGoodScore = 0;
  float overrideGreatScore = 0;
  float overridePerfectScore = 0;
  float overrideDecreaseScoreSpeed = 0;  // replaces the controller's drain when above 0 (teaching levels)
  bool handHint = false;                 // the level shows when to hold and when to lift

  void OnCreate() override {
    if (OnRemoveBorder) OnRemoveBorder->Raise();
  }
};

}  // namespace game
