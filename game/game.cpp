#include "game/game.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "game/content_check.h"
#include "game/core/game_sounds.h"
#include "game/flow/saved_progress.h"
#include "game/hud/settings_panel.h"
#include "game/shop/shop_data.h"

namespace game {
namespace {
Game* running = nullptr;
// The data files every scene draws on; each one is needed.
const char* const kDataFiles[] = {"flow.json",   "hud.json",      "line.json", "services.json",
                                  "shared.json", "variables.json", "worlds.json"};
}  // namespace

Game& Game::Get() {
  if (!running) {
    std::fprintf(stderr, "game: not initialised\n");
    std::abort();
  }
  return *running;
}

bool Game::Init(const std::string& assetDir, std::string& error) {
  running = this;
  if (!assets_.LoadFolder(assetDir, error)) return false;
  for (const char* name : kDataFiles)
    if (access((assetDir + "/" + name).c_str(), R_OK) != 0) error += (error.empty() ? "" : "\n") + assetDir + "/" + name + ": missing";
  if (!error.empty() || !assets_.Finish(error)) return false;
  RegisterLevelFiles(levels_);
  std::vector<std::string> problems;
  if (!levels_.LoadAll(assetDir, problems)) {
    error.clear();
    for (auto& p : problems) error += (error.empty() ? "" : "\n") + p;
    return false;
  }
  BringSavedProgressIntoRange(assets_, static_cast<int>(levels_.Get<ShopContent>().skins.size()));
  SetSoundContent(&levels_.Get<SoundContent>());
  context_.painterLooks = [this] { return PainterLooks(levels_.Get<ShopContent>()); };
  RegisterScenes(engine_.Scenes(), context_);
  ApplySettings(assets_);  // the player's sound and vibration switches, before anything plays
  return true;
}

Game::~Game() {
  if (&CurrentSoundContent() == &levels_.Get<SoundContent>()) SetSoundContent(nullptr);
}

std::vector<std::string> Game::CheckContent() { return game::CheckContent(engine_.Scenes(), assets_, levels_); }

}  // namespace game
