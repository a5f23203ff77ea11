// The content check: every named scene of the game is built headless from the shipped asset
// files, alone, and must come up without a broken reference or an error in the log.
#include <gtest/gtest.h>

#include "app/systems.h"
#include "engine/core/log.h"
#include "engine/render/renderer.h"
#include "game/game.h"
#include "../unit/test_support.h"

namespace {

TEST(ContentCheck, EverySceneBuildsWithoutBrokenReferences) {
  std::vector<std::string> names;
  {
    testing_support::EngineFixture f;
    game::Game game(f.engine);
    std::string error;
    ASSERT_TRUE(game.Init(FRESHCOAT_SOURCE_DIR "/assets", error)) << error;
    names = f.engine.Scenes().RegisteredNames();
  }
  ASSERT_GT(names.size(), 10u);
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    testing_support::EngineFixture f;
    engine::NullRenderer renderer;
    renderer.Resize(540, 960);
    app::Systems systems(f.engine, renderer, nullptr, {});
    game::Game game(f.engine);
    std::string error;
    ASSERT_TRUE(game.Init(FRESHCOAT_SOURCE_DIR "/assets", error)) << error;
    engine::LogCapture log;
    f.engine.Scenes().LoadScene(name);
    for (int i = 0; i < 90; ++i) {
      systems.BeforeFrame();
      f.Step();
    }
    EXPECT_EQ(game.Assets().ContentErrors(), std::vector<std::string>{});
    for (const engine::LogLine& line : log.Lines())
      EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
    f.engine.Scenes().UnloadAll();
  }
}

}  // namespace
