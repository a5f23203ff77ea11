// The game-flow scenes: the start scene's content, "Office", "World1" to "World4" and
// "ShakeHands". Builders take their data from the running game's assets; a missing asset is a
// content error recorded with the scene, object and field.
#pragma once

#include "engine/core/scene.h"

namespace game {

void RegisterFlowScenes(engine::SceneManager& scenes);

void BuildStartScene(engine::Scene& scene);
void BuildOfficeScene(engine::Scene& scene);
void BuildWorldScene(engine::Scene& scene, int world);
void BuildShakeHandsScene(engine::Scene& scene);

}  // namespace game
