// A level's own UI (its progress bar, its DONE and CONTINUE buttons, its colour panel) shows only
// while the level is played. The start screen and the rewards screen belong to the HUD: its
// world-progress panel sits where a level's bar would, and a palette or a button left over the
// rewards would draw over them and take their taps.
#pragma once

#include "engine/assets/registry.h"
#include "engine/core/scene.h"

namespace game {

// Marks the HUD that puts a start screen over the level (a level played on its own has none).
class StartScreen : public engine::Component {};

// Hides ui for good once the level completes or fails and, with untilStart, until it starts when
// a StartScreen is there. The level's controllers may still show and hide what lies inside ui.
void ShowDuringPlay(engine::Scene& scene, engine::Object* ui, engine::AssetRegistry& assets, bool untilStart);

}  // namespace game
