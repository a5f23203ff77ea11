// The roller level scenes "RollPaintScene1".."RollPaintScene4", one per world, built from
// assets/levels/roller.json; each also runs on its own for authoring (it then adds the world's
// place, a camera and a light).
#pragma once

#include <string>

#include "engine/core/scene.h"
#include "game/core/build_context.h"
#include "game/minigames/roller/roller_data.h"

namespace game {

void RegisterRollerScenes(engine::SceneManager& scenes, const BuildContext& context);
// The kind's name: its level file (assets/levels/roller.json), its bot's, and in messages.
inline constexpr char kRollerKindName[] = "roller";
inline constexpr char kRollerScenePrefix[] = "RollPaintScene";  // and the world's number, from 1
// playLevel >= 0 plays that level of the world (a designer's --level), not the one progress calls for.
void BuildRollPaintScene(engine::Scene& scene, const BuildContext& context, int world, const RollerContent& content,
                         int playLevel = -1);

}  // namespace game
