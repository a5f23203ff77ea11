// The leaf level scenes "LeafBlowerScene1".."LeafBlowerScene4", one per world, built from
// assets/levels/leaf.json; each also runs on its own for authoring.
#pragma once

#include <string>

#include "engine/core/scene.h"
#include "game/core/build_context.h"
#include "game/minigames/leaf/leaf_data.h"

namespace game {

void RegisterLeafScenes(engine::SceneManager& scenes, const BuildContext& context);
// The kind's name: its level file (assets/levels/leaf.json), its bot's, and in messages.
inline constexpr char kLeafKindName[] = "leaf";
inline constexpr char kLeafScenePrefix[] = "LeafBlowerScene";  // and the world's number, from 1
// playLevel >= 0 plays that level of the world (a designer's --level), not the one progress calls for.
void BuildLeafBlowerScene(engine::Scene& scene, const BuildContext& context, int world, const LeafContent& content,
                          int playLevel = -1);

}  // namespace game
