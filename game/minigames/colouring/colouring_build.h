// Pieces the colouring scene builder puts together: one level's objects from its data, and the
// level's UI (paint slider, continue button, colour panel). Not for other modules: they use
// colouring_scenes.h.
#pragma once

#include <vector>

#include "engine/core/scene.h"
#include "engine/ui/slider.h"
#include "game/minigames/colouring/color_panel_controller.h"
#include "game/minigames/colouring/coloring_objects_controller.h"
#include "game/minigames/colouring/colouring_data.h"

namespace game::colouring {

struct TypeCParts {  // the turning points of the sweeping sign
  engine::Object* left = nullptr;
  engine::Object* right = nullptr;
};

struct LevelParts {
  ColoringObjectsLevelSettings* settings = nullptr;
  Rotate* rotator = nullptr;             // TypeB
  std::vector<engine::Animator*> cones;          // TypeB
  TypeCParts sweep;                              // TypeC
  CameraAnimationEventRelayer* relayer = nullptr;  // TypeC
};

// The level under parent; its root is shown, the controller hides all but the one played.
LevelParts BuildLevel(engine::Scene& scene, engine::Object* parent, const ColouringLevel& level,
                      const ColouringContent& content, int index);

struct LevelUi {
  engine::Object* canvas = nullptr;
  engine::Slider* paintSlider = nullptr;
  engine::Object* continueBtn = nullptr;
  engine::Object* stickHint = nullptr;  // the sticker levels' instruction while the sign sweeps
  ColorPanelController* panel = nullptr;
};

LevelUi BuildUi(engine::Scene& scene, engine::Object* parent, const ColouringContent& content);

}  // namespace game::colouring
