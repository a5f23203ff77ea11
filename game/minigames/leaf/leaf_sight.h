// What the sight check looks at in a leaf level being played (the row's sightViews).
#pragma once

#include "game/core/sight_views.h"

namespace game {

PlayedViews LeafViews(const engine::SceneManager& scenes);

}  // namespace game
