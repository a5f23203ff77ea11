#include "game/game.h"

#include <cstdio>
#include <cstdlib>

namespace game {
namespace {
Game* running = nullptr;
}

Game& Game::Get() {
  if (!running) {
    std::fprintf(stderr, "game: not initialised\n");
    std::abort();
  }
  return *running;
}

bool Game::Init(const std::string& assetDir, std::string& error) {
  running = this;
  if (!assets_.LoadFolder(assetDir, error) || !assets_.Finish(error)) return false;
  RegisterLevelFiles(levels_);
  std::vector<std::string> problems;
  if (!levels_.LoadAll(assetDir, problems)) {
    error.clear();
    for (auto& p : problems) error += (error.empty() ? "" : "\n") + p;
    return false;
  }
  RegisterScenes(engine_.Scenes());
  return true;
}

}  // namespace game
