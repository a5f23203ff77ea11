// Sight lines of every level as the player reaches it: each place of both level orders of every
// world is launched in the whole game (world scene, its marks, the van, every decor item shown)
// and each play camera must see what the level asks to paint.
#include <gtest/gtest.h>
#include <unistd.h>  // getpid: parallel runs get their own copies

#include <filesystem>
#include <fstream>
#include <sstream>

#include "game/flow/world_content.h"
#include "game/flow/world_controller.h"
#include "game/sight_check.h"
#include "tests/scenes/game_run.h"

namespace {

using testing_support::GameRun;

// The check adds the kind and layout.
std::string LevelName(int world, bool alternative, int place) {
  return std::string("world ") + std::to_string(world + 1) + (alternative ? ", alternative order" : ", normal order") +
         ", place " + std::to_string(place + 1);
}

std::map<std::string, int> SaveAt(int world, bool alternative, int place) {
  std::map<std::string, int> save{{"intWorld", world}, {"intJobAccepted", 1}, {"intVanArrived", 1},
                                  {"intLevel", place}, {"intColoringActive", alternative ? 1 : 0}};
  for (int k = 0; k < 3; ++k) save["intWorld" + std::to_string(world + 1) + "Decor" + std::to_string(k)] = 1;
  return save;
}

// The sight problems of one place, played in the whole game from the given asset folder.
std::vector<std::string> SightAt(int world, bool alternative, int place, const std::string& assets = {}) {
  auto run = assets.empty() ? std::make_unique<GameRun>(testing_support::QuickAds(), SaveAt(world, alternative, place))
                            : std::make_unique<GameRun>(testing_support::QuickAds(), SaveAt(world, alternative, place), assets);
  std::string listId = game::LevelListId(world, alternative);
  const auto* list = run->game.Assets().Find<engine::IntListObject>(listId);
  if (!list || place >= list->Length()) return {"no " + listId + " entry " + std::to_string(place)};
  int kind = list->list[place];
  run->Launch();
  std::string scene = game::LevelSceneName(kind, world);
  // The order is a remote value, set when the services start: held until the world reads it.
  if (!run->WaitFor([&] {
        run->Int("intColoringActive") = alternative ? 1 : 0;
        return run->Loaded(scene);
      }, 10)) {
    std::string loaded;
    for (engine::Scene* s : run->f.engine.Scenes().LoadedScenes()) loaded += s->Name() + " ";
    return {LevelName(world, alternative, place) + ": " + scene + " never loaded; loaded: " + loaded};
  }
  run->Seconds(0.5f);
  return game::CheckLevelSight(run->f.engine.Scenes(), LevelName(world, alternative, place));
}

TEST(SightLines, EveryCameraOfEveryLevelSeesWhatIsPainted) {
  std::vector<std::string> problems;
  for (int world = 0; world < 4; ++world)
    for (bool alternative : {false, true}) {
      GameRun probe;
      const auto* list = probe.game.Assets().Find<engine::IntListObject>(game::LevelListId(world, alternative));
      ASSERT_NE(list, nullptr);
      int places = list->Length();
      for (int place = 0; place < places; ++place)
        for (const std::string& p : SightAt(world, alternative, place)) problems.push_back(p);
    }
  std::string lines;
  for (const std::string& p : problems) lines += p + "\n";
  EXPECT_TRUE(problems.empty()) << lines;
}

// Broken copies of the shipped data: a level moved behind scenery fails with one line naming the
// level, the camera, what is in the way and how much it hides.
TEST(SightLines, ALevelMovedBehindSceneryIsOneLineNamingWhatHidesIt) {
  namespace fs = std::filesystem;
  struct Case {
    const char* name;
    const char* file;  // under assets/levels
    const char* from;
    const char* to;
    int world, place;  // of the shipped order
    const char* line;  // the start of the one line expected
    const char* blocker;
  } cases[] = {
      {"a mailbox behind a street lamp", "colouring.json", R"("at": [22.5, 0, 7.9])", R"("at": [-4.0, 0, 7.9])", 2, 1,
       "world 3, alternative order, place 2 (colouring level 1), camera section 2 (PostCam): ",
       "'Place/LineWorkArea/Lamp' hides"},
      {"a bus shelter put in front of a sign", "flow.json", R"("place": [0, 0, 8])", R"("place": [9.5, 0, -2])", 2, 4,
       "world 3, alternative order, place 5 (sign level 1), camera section 1 (SectionCam): ", "'Place/Decor/busShelter/"},
      {"a cart behind the parked van", "colouring.json", R"("at": [-1.0, 0, 33.0])", R"("at": [-8.0, 0, 33.0])", 3, 3,
       "world 4, alternative order, place 4 (colouring level 1), camera section 1 (DeckCam): ", "'Van' hides"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::path dir = fs::path(::testing::TempDir()) / ("sight_check_assets_" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::copy(testing_support::SourceDir() + "/assets", dir, fs::copy_options::recursive);
    fs::path file = dir / "levels" / c.file;
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    std::string data = text.str();
    size_t at = data.find(c.from);
    ASSERT_NE(at, std::string::npos) << "the shipped data changed; update the case";
    std::ofstream(file) << data.replace(at, std::string(c.from).size(), c.to);
    std::vector<std::string> problems = SightAt(c.world, true, c.place, dir.string());
    fs::remove_all(dir);
    int matching = 0;
    for (const std::string& p : problems)
      matching += p.rfind(c.line, 0) == 0 && p.find(c.blocker) != std::string::npos && p.find("% of what is painted") != std::string::npos;
    EXPECT_EQ(matching, 1) << testing::PrintToString(problems);
  }
}

}  // namespace
