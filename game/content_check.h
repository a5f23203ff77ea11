// The start-up check: what the game needs before its first frame. Every registered scene is built
// once, detached (nothing in it runs), so every asset a scene asks for is looked up; the level
// lists name only kinds 0-5 whose scene is registered; the unlock variables the level files name
// exist. A kind without a scene is an error here, so a list may only name a kind once its scenes
// are registered.
#pragma once

#include <string>
#include <vector>

#include "engine/assets/registry.h"
#include "engine/core/scene.h"
#include "game/core/level_files.h"

namespace game {

// One line per problem, in a fixed order, each line once; empty when the game can start.
std::vector<std::string> CheckContent(const engine::SceneManager& scenes, engine::AssetRegistry& assets,
                                      const LevelFiles& levels);

}  // namespace game
