// The content check: every named scene of the game is built headless from the shipped asset
// files, alone, and must come up without a broken reference or an error in the log.
#include <gtest/gtest.h>
#include <unistd.h>  // getpid: parallel runs get their own copies

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/systems.h"
#include "engine/core/log.h"
#include "engine/render/renderer.h"
#include "game/game.h"
#include "../unit/test_support.h"

namespace {

std::string ReadText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

TEST(ContentCheck, EverySceneBuildsWithoutBrokenReferences) {
  std::vector<std::string> names;
  {
    testing_support::EngineFixture f;
    game::Game game(f.engine);
    std::string error;
    ASSERT_TRUE(game.Init(FRESHCOAT_SOURCE_DIR "/assets", error)) << error;
    EXPECT_EQ(game.CheckContent(), std::vector<std::string>{}) << "the start-up check";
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

// The start-up check on broken copies of the shipped data: each fault is one clear line.
TEST(ContentCheck, BrokenDataIsFoundBeforeTheFirstFrameOneLineEach) {
  namespace fs = std::filesystem;
  struct Case {
    const char* name;
    const char* file;  // "" : the whole folder emptied
    const char* from;  // null: the file removed
    const char* to;
    const char* line;  // part of the problem's line
    int lines = 1;     // each scene that needs a missing asset says so
  } cases[] = {
      {"empty asset folder", "", nullptr, nullptr, "holds no .json data file"},
      {"a data file missing", "hud.json", nullptr, nullptr, "hud.json: missing"},
      {"an asset a scene needs", "variables.json", R"("id": "intCash")", R"("id": "intCashGone")",
       "no asset 'intCash'", 2},
      {"an empty level list", "worlds.json", R"("intListWorld2Scenes", "listLength": 3, "list": [0, 0, 0])",
       R"("intListWorld2Scenes", "listLength": 3, "list": [])", "level list 'intListWorld2Scenes' is empty"},
      {"an empty skin list", "flow.json", R"("skinClassic", "skinMint", "skinBerry", "skinSky", "skinSunset", "skinGrape")",
       "", "skin list 'painterSkins' is empty"},
      {"a level kind outside 0-5", "worlds.json", R"("intListWorld1Scenes", "listLength": 3, "list": [0, 0, 0])",
       R"("intListWorld1Scenes", "listLength": 3, "list": [0, 7, 0])",
       "level list 'intListWorld1Scenes', entry 1: level kind 7 is not one of 0-5"},
      {"a level kind without a scene", "worlds.json",
       R"("intListWorld3ScenesAlternative", "listLength": 5, "list": [0, 5, 0, 5, 0])",
       R"("intListWorld3ScenesAlternative", "listLength": 5, "list": [0, 5, 1, 5, 0])", "has no scene 'SignPaintingScene3'"},
      {"a list value outside 32 bits", "worlds.json", R"("intListWorld1Scenes", "listLength": 3, "list": [0, 0, 0])",
       R"("intListWorld1Scenes", "listLength": 3, "list": [0, 4294967296, 0])", "must be an array of 32-bit integers"},
      {"a number too large for a double", "worlds.json", "[[-10.5, 0, 15.2]", "[[-10.5e400, 0, 15.2]",
       "worlds.json: line 10, column 72: number -10.5e400 is too large in field 'list'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::path dir = fs::path(::testing::TempDir()) / ("content_check_assets_" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    if (*c.file) fs::copy(FRESHCOAT_SOURCE_DIR "/assets", dir, fs::copy_options::recursive);
    if (*c.file && !c.from) fs::remove(dir / c.file);
    if (c.from) {
      std::string text = ReadText(dir / c.file);
      size_t at = text.find(c.from);
      ASSERT_NE(at, std::string::npos) << "the shipped data changed; update the case";
      std::ofstream(dir / c.file) << text.replace(at, std::string(c.from).size(), c.to);
    }
    testing_support::EngineFixture f;
    game::Game game(f.engine);
    std::string error;
    std::vector<std::string> problems;
    if (!game.Init(dir.string(), error))
      problems.push_back(error);
    else
      problems = game.CheckContent();
    ASSERT_FALSE(problems.empty());
    int matching = 0;
    for (const std::string& p : problems) matching += p.find(c.line) != std::string::npos;
    EXPECT_EQ(matching, c.lines) << testing::PrintToString(problems);
    fs::remove_all(dir);
  }
}

}  // namespace
