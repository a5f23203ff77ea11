// The freshcoat executable: parses the command line, opens the store and runs the game.
#include <cstdio>
#include <memory>

#include "app/options.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/platform/data_dir.h"
#include "engine/store/file_store.h"
#include "game/game.h"

#ifndef FRESHCOAT_ASSET_DIR
#define FRESHCOAT_ASSET_DIR "assets"
#endif

int main(int argc, char** argv) {
  app::Options options;
  std::string error;
  if (!app::ParseOptions(argc, argv, options, error)) {
    std::fprintf(stderr, "freshcoat: %s\n", error.c_str());
    return 2;
  }
  if (options.help) {
    std::fputs(app::Usage(), stdout);
    return 0;
  }
  if (!options.headless) {
    std::printf("freshcoat: no window backend in this build yet; running headless\n");
    options.headless = true;
  }
  if (options.seedSet) engine::Random::Seed(options.seed);

  engine::Engine engine;
  engine::FileStore store(options.dataDir.empty() ? engine::DefaultDataDir() : options.dataDir);
  engine.SetStore(&store);
  game::Game game(engine);
  if (!game.Init(options.assetDir.empty() ? FRESHCOAT_ASSET_DIR : options.assetDir, error)) {
    std::fprintf(stderr, "freshcoat: broken game data: %s\n", error.c_str());
    return 3;
  }
  std::string first = options.scene.empty() ? game::kStartScene : options.scene;
  if (!engine.Scenes().IsRegistered(first)) {
    std::fprintf(stderr, "freshcoat: no scene named '%s'\n", first.c_str());
    return 2;
  }
  engine.Scenes().LoadScene(first);

  const float step = 1.0f / 60.0f;
  long frames = options.seconds < 0 ? -1 : static_cast<long>(options.seconds * 60.0f + 0.5f);
  for (long i = 0; frames < 0 || i < frames; ++i) engine.Frame(step);
  engine.Scenes().UnloadAll();
  store.Commit();
  return 0;
}
