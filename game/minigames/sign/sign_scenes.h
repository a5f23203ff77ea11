// The sign stencil scenes "SignPaintingScene1".."SignPaintingScene4", loaded on top of the world
// scene (each also runs on its own for authoring), and the finished signs the world shows.
#pragma once

#include <string>

#include "engine/assets/registry.h"
#include "engine/core/scene.h"
#include "game/core/build_context.h"
#include "game/minigames/sign/sign_data.h"

namespace game {

void RegisterSignScenes(engine::SceneManager& scenes, const BuildContext& context);
// The kind's name: its level file (assets/levels/sign.json), its bot's, and in messages.
inline constexpr char kSignKindName[] = "sign";
inline constexpr char kSignScenePrefix[] = "SignPaintingScene";  // and the world's number, from 1
// The scene of world 0..3 from the given content (the level file's, or a test's).
// playLevel >= 0 plays that level of the world (a designer's --level), not the one progress calls for.
void BuildSignPaintingScene(engine::Scene& scene, engine::AssetRegistry& assets, const SignContent& content, int world,
                            int playLevel = -1);
// The finished look of the world's sign level signLevel (counted among its sign levels).
void BuildSignLevelMarks(engine::Scene& scene, const SignContent& content, int world, int signLevel,
                         engine::Object* parent);

}  // namespace game
