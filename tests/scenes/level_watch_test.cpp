// Live editing: a level file saved while its scene runs with watching on rebuilds the level from
// the new data, keeps the camera; a broken save is shown on screen and the last good level runs on.
#include <gtest/gtest.h>
#include <unistd.h>  // getpid: parallel runs get their own copies

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/level_watch.h"
#include "app/systems.h"
#include "engine/render/scene_render.h"
#include "engine/render/renderer.h"
#include "game/game.h"
#include "game/minigames/line/line_autoplay.h"
#include "game/minigames/line/line_paint_controller.h"
#include "../unit/test_support.h"

namespace {

namespace fs = std::filesystem;

class LevelWatchTest : public ::testing::Test {
 protected:
  fs::path dir = fs::path(::testing::TempDir()) / ("level_watch_assets_" + std::to_string(getpid()));
  testing_support::EngineFixture f;
  engine::NullRenderer renderer;
  std::unique_ptr<app::Systems> systems;
  std::unique_ptr<game::Game> game;
  std::unique_ptr<app::LevelWatch> watch;
  std::string text;

  void SetUp() override {
    fs::remove_all(dir);
    fs::create_directories(dir);
    fs::copy(FRESHCOAT_SOURCE_DIR "/assets", dir, fs::copy_options::recursive);
    std::ifstream in(dir / "levels/line.json");
    std::ostringstream ss;
    ss << in.rdbuf();
    text = ss.str();
    renderer.Resize(540, 960);
    systems = std::make_unique<app::Systems>(f.engine, renderer, nullptr, engine::LocalSdkSettings{});
    game = std::make_unique<game::Game>(f.engine);
    std::string error;
    ASSERT_TRUE(game->Init(dir.string(), error)) << error;
    watch = std::make_unique<app::LevelWatch>(game->Levels(), f.engine.Scenes());
  }
  void TearDown() override {
    f.engine.Scenes().UnloadAll();
    fs::remove_all(dir);
  }

  // Saves the line file with from replaced by to; the time stamp moves on as an editor's would.
  void Save(const std::string& from, const std::string& to) {
    size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos);
    text.replace(at, from.size(), to);
    std::ofstream(dir / "levels/line.json") << text;
    static int saves = 0;
    fs::last_write_time(dir / "levels/line.json", fs::file_time_type::clock::now() + std::chrono::seconds(++saves));
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      systems->BeforeFrame();
      watch->Poll(1.0f / 60);
      f.Step();
    }
  }
  float LevelSpeed() {
    game::LinePaintController* c = game::LineAutoplay::FindLevel();
    return c && c->Level() ? c->Level()->speed : -1;
  }
};

TEST_F(LevelWatchTest, SavingTheLevelFileRebuildsTheRunningLevelAndABrokenSaveKeepsTheLastGoodOne) {
  f.engine.Scenes().LoadScene("LinePaintingScene1");
  Frames(30);
  ASSERT_FLOAT_EQ(LevelSpeed(), 1.8f);
  engine::SceneCamera* camera = engine::SceneCamera::Main();
  ASSERT_NE(camera, nullptr);

  Save(R"("speed": 1.8)", R"("speed": 3.2)");
  engine::Vec3 view = camera->object()->transform.Position();
  Frames(60);  // within a second
  EXPECT_EQ(watch->Rebuilds(), 1);
  EXPECT_FLOAT_EQ(LevelSpeed(), 3.2f);
  EXPECT_EQ(engine::SceneCamera::Main(), camera);  // the same camera, blending on from the same view
  EXPECT_LT(engine::Distance(camera->object()->transform.Position(), view), 0.5f);

  game::LinePaintController* running = game::LineAutoplay::FindLevel();
  Save(R"("speed": 3.2)", R"("speed": -1)");
  Frames(60);
  ASSERT_EQ(watch->Problems().size(), 1u);
  const std::string problem = (dir / "levels/line.json").string() + ":15: worlds[0].levels[0].speed: must be from 0 to 20 (is -1)";
  EXPECT_EQ(watch->Problems()[0], problem);
  engine::Object* banner = f.engine.Scenes().Survivors().Find("LevelWatchProblems");
  ASSERT_NE(banner, nullptr);
  EXPECT_TRUE(banner->ActiveSelf());
  EXPECT_EQ(banner->FindChild("Strip")->FindChild("Text")->GetComponent<engine::Text>()->text, problem);
  EXPECT_EQ(game::LineAutoplay::FindLevel(), running);  // not rebuilt: the last good level runs on
  EXPECT_FLOAT_EQ(LevelSpeed(), 3.2f);
  EXPECT_EQ(watch->Rebuilds(), 1);

  Save(R"("speed": -1)", R"("speed": 2)");
  Frames(60);
  EXPECT_TRUE(watch->Problems().empty());
  EXPECT_FALSE(banner->ActiveSelf());
  EXPECT_EQ(watch->Rebuilds(), 2);
  EXPECT_FLOAT_EQ(LevelSpeed(), 2.0f);
}

}  // namespace
