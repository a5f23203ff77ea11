// The graffiti scenes "Graffiti1".."Graffiti4", loaded on top of the world scene (each also runs
// on its own for authoring), and the finished walls the world shows.
#pragma once

#include <string>

#include "engine/assets/registry.h"
#include "engine/core/scene.h"
#include "game/core/build_context.h"
#include "game/minigames/graffiti/graffiti_data.h"

namespace game {

void RegisterGraffitiScenes(engine::SceneManager& scenes, const BuildContext& context);
// The kind's name: its level file (assets/levels/graffiti.json), its bot's, and in messages.
inline constexpr char kGraffitiKindName[] = "graffiti";
inline constexpr char kGraffitiScenePrefix[] = "Graffiti";  // and the world's number, from 1
// playLevel >= 0 plays that level of the world (a designer's --level), not the one progress calls for.
void BuildGraffitiScene(engine::Scene& scene, engine::AssetRegistry& assets, const GraffitiContent& content, int world,
                        int playLevel = -1);
// The wall of the world's graffiti level graffitiLevel with its picture finished.
void BuildGraffitiLevelMarks(engine::Scene& scene, const GraffitiContent& content, int world, int graffitiLevel,
                             engine::Object* parent);

}  // namespace game
