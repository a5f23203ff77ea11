// The sight views of a walking kind (roller, leaf): the close camera under pivot following the
// character over each point of the area.
#pragma once

#include <string>
#include <vector>

#include "game/core/sight_views.h"

namespace game {

PlayedViews WalkViews(const std::string& level, engine::Object* pivot, const std::vector<sight::SurfacePoint>& points,
                      std::vector<const engine::Object*> own);

}  // namespace game
