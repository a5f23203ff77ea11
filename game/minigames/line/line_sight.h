// What the sight check looks at in a line level being played (the row's sightViews).
#pragma once

#include "game/core/sight_views.h"

namespace game {

PlayedViews LineViews(const engine::SceneManager& scenes);

}  // namespace game
