// What the sight check of a spraying kind shares: the spray rig, whose parts never count as in
// the way.
#pragma once

#include "engine/core/scene.h"

namespace game {

const engine::Object* SprayRoot(const engine::SceneManager& scenes);

}  // namespace game
