// The leaf level scenes "LeafBlowerScene1".."LeafBlowerScene4", one per world, built from
// assets/levels/leaf.json; each also runs on its own for authoring.
#pragma once

#include <string>

#include "engine/core/scene.h"
#include "game/minigames/leaf/leaf_data.h"

namespace game {

void RegisterLeafScenes(engine::SceneManager& scenes);
std::string LeafSceneName(int world);  // world 0..3
void BuildLeafBlowerScene(engine::Scene& scene, int world, const LeafContent& content);

}  // namespace game
