// The colouring scenes "ColoringObjectScene1".."ColoringObjectScene4", loaded on top of their
// world scene; one played on its own builds its world's place around it.
#pragma once

#include <string>

#include "engine/assets/registry.h"
#include "engine/core/scene.h"
#include "game/core/build_context.h"
#include "game/minigames/colouring/colouring_data.h"

namespace game {

void RegisterColouringScenes(engine::SceneManager& scenes, const BuildContext& context);

// The kind's name: its level file (assets/levels/colouring.json), its bot's, and in messages.
inline constexpr char kColouringKindName[] = "colouring";
inline constexpr char kColouringScenePrefix[] = "ColoringObjectScene";  // and the world's number, from 1
// The scene of world (0..3) with the given content; playLevel >= 0 plays that level whatever
// progress says (a designer's --level).
void BuildColoringObjectScene(engine::Scene& scene, engine::AssetRegistry& assets, const ColouringContent& content,
                              int world, int playLevel = -1);

}  // namespace game
