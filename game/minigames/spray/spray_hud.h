// The spray levels' own UI over the HUD: a progress slider at the top (optional) and a button
// near the bottom that is hidden until the level's OnPaintDone shows it. The canvas goes away
// when the level completes. Its raycaster is registered with the spray tool, so pressing the
// button never sprays.
#pragma once

#include <functional>
#include <string>

#include "engine/assets/registry.h"
#include "engine/core/scene.h"
#include "engine/ui/slider.h"
#include "game/minigames/spray/spray_build.h"

namespace game::spray {

struct SprayHud {
  engine::Object* canvas = nullptr;
  engine::Slider* slider = nullptr;   // null when not asked for
  engine::Object* button = nullptr;   // hidden until OnPaintDone
};

SprayHud BuildSprayHud(engine::Scene& scene, engine::AssetRegistry& assets, SprayTool& tool, bool withSlider,
                       const std::string& buttonText, std::function<void()> onPress, const std::string& where);

}  // namespace game::spray
