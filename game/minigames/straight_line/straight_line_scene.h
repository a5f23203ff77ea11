// "StraightLineSpray": the stand-alone spray level, a scene of its own that no world loads.
#pragma once

#include "engine/assets/registry.h"
#include "engine/core/scene.h"
#include "game/core/build_context.h"
#include "game/minigames/straight_line/straight_line_data.h"

namespace game {

void RegisterStraightLineScenes(engine::SceneManager& scenes, const BuildContext& context);
void BuildStraightLineSprayScene(engine::Scene& scene, engine::AssetRegistry& assets, const StraightLineContent& content);

}  // namespace game
