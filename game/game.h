// The game as a whole: its data assets and its named scenes.
#pragma once

#include <string>
#include <vector>

#include "engine/assets/registry.h"
#include "engine/core/engine.h"
#include "game/core/build_context.h"
#include "game/core/level_files.h"

namespace game {

inline const char* kStartScene = "Start";

class Game {
 public:
  explicit Game(engine::Engine& engine) : engine_(engine) {}
  ~Game();  // lets go of what it lent out (the sounds' settings)
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;
  // Loads the asset files and registers every scene. False with the reason on broken data (one
  // line per missing data file).
  bool Init(const std::string& assetDir, std::string& error);
  // The start-up check of everything the scenes need (see content_check.h); empty when sound.
  std::vector<std::string> CheckContent();
  engine::AssetRegistry& Assets() { return assets_; }
  LevelFiles& Levels() { return levels_; }
  engine::Engine& GetEngine() { return engine_; }
  // The level a designer asked for (--level N, 0-based here), or -1. Level scenes play that
  // level of theirs through their authoring switch; the saved progress is left alone.
  void SetRequestedLevel(int index) { context_.requestedLevel = index; }
  // What the level scenes' builders take from the game.
  const BuildContext& Context() const { return context_; }
  static Game& Get();  // the running game

 private:
  engine::Engine& engine_;
  engine::AssetRegistry assets_;
  LevelFiles levels_;
  BuildContext context_{assets_, levels_, -1, {}};  // the painter looks are set by Init
};

void RegisterScenes(engine::SceneManager& scenes, const BuildContext& context);

}  // namespace game
