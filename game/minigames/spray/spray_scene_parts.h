// Parts every spray level scene shares: for a scene opened on its own (no Main scene), the
// world's place around it, a light, a camera with a brain and the developer keys; and the
// common field-path text of its errors.
#pragma once

#include <functional>
#include <string>

#include "engine/core/scene.h"

namespace game::spray {

// True when the scene runs on its own; then the place, light, camera and keys are added.
bool AddAuthoringPlace(engine::Scene& scene, int world, std::function<std::string()> state);

}  // namespace game::spray
