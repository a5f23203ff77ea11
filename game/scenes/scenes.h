// Registration of every named scene.
#pragma once

#include "engine/core/scene.h"

namespace game {

void RegisterShowcaseScene(engine::SceneManager& scenes);
// The UI half of the showcase (every widget).
void AddShowcaseUi(engine::Scene& scene);

}  // namespace game
