// "StraightLineSpray": the stand-alone spray level, a scene of its own that no world loads.
#pragma once

#include "engine/assets/registry.h"
#include "engine/core/scene.h"

namespace game {

void RegisterStraightLineScenes(engine::SceneManager& scenes);
void BuildStraightLineSprayScene(engine::Scene& scene, engine::AssetRegistry& assets);

}  // namespace game
