// The content check: every named scene of the game is built headless from the shipped asset
// files, alone, and must come up without a broken reference or an error in the log.
#include <gtest/gtest.h>
#include <unistd.h>  // getpid: parallel runs get their own copies

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>

#include "app/systems.h"
#include "engine/core/component_type.h"
#include "engine/core/log.h"
#include "engine/render/renderer.h"
#include "game/core/level_files.h"
#include "game/flow/world_controller.h"
#include "game/game.h"
#include "game/minigames/colouring/coloring_objects_controller.h"
#include "game/minigames/colouring/colouring_data.h"
#include "game/minigames/graffiti/graffiti_data.h"
#include "game/minigames/leaf/leaf_data.h"
#include "game/minigames/line/line_data.h"
#include "game/minigames/roller/roller_data.h"
#include "game/minigames/sign/sign_data.h"
#include "game/minigames/graffiti/graffiti_controller.h"
#include "game/minigames/leaf/leaf_blower_controller.h"
#include "game/minigames/line/line_paint_controller.h"
#include "game/minigames/roller/roll_paint_controller.h"
#include "game/minigames/sign/sign_paint_controller.h"
#include "../unit/test_support.h"

namespace {

// Opened in binary so every byte, line ends included, arrives as it stands in the file: the tests
// below count '\n' up to an offset to work out the line a message must name. A file that cannot be
// opened gives an empty string rather than a failure, so the mistake tables check that the text
// they mean to change was found.
std::string ReadText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Sized before the systems read it.
struct PhoneRenderer : engine::NullRenderer {
  PhoneRenderer() { Resize(540, 960); }
};

// The game on the shipped data, headless, with the per-frame systems.
struct ShippedGame {
  // The order of these members matters. Systems takes the engine and the renderer by reference and
  // the game takes the engine, so both must be constructed first; destruction runs in reverse, so
  // the game goes while the systems and the engine still exist.
  testing_support::EngineFixture f;
  PhoneRenderer renderer;
  app::Systems systems{f.engine, renderer, nullptr, {}};
  game::Game game{f.engine};

  bool Init(std::string& error) { return game.Init(FRESHCOAT_SOURCE_DIR "/assets", error); }
  // The per-frame systems run ahead of the engine's step in each frame. Code that calls f.Step()
  // directly would leave them out.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      systems.BeforeFrame();
      f.Step();
    }
  }
};

// Done in two passes. A first game, gone again at the end of its block, runs the start-up check
// and lists the scene names; then each name gets a new engine and game. A scene that leans on
// variables, survivors or assets left behind by another scene therefore fails here instead of
// passing by luck of order.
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
  // Guards the loop below: with an empty list of names the test would pass without having built
  // one scene.
  ASSERT_GT(names.size(), 10u);
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    ShippedGame g;
    std::string error;
    ASSERT_TRUE(g.Init(error)) << error;
    // Started after Init, so the lines judged below come from loading and running this scene.
    engine::LogCapture log;
    g.f.engine.Scenes().LoadScene(name);
    // The frames also carry out the load asked for above. At 60 frames a second, 90 of them are a
    // second and a half, enough for faults in the first updates to show as well as those in the
    // building.
    g.Frames(90);
    // Read after the frames, so a reference that is looked up while the scene runs counts too.
    EXPECT_EQ(g.game.Assets().ContentErrors(), std::vector<std::string>{});
    for (const engine::LogLine& line : log.Lines())
      EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
    g.f.engine.Scenes().UnloadAll();
  }
}

// Per kind of level: how many layouts a world's file holds, and which one the loaded scene plays.
struct KindLayouts {
  // The count comes from the level files alone and needs no scene. The world is counted from 0,
  // unlike the scene and list names, which count from 1.
  std::function<int(const game::LevelFiles&, int world)> count;
  // Asks the live scene, so it has to be called between the load and the unload; -1 means that no
  // controller of this kind is live.
  std::function<int()> played;
};

// Works for any controller that has a LevelIndex(). Returning -1 instead of asserting lets the
// caller report the missing level together with its list and entry.
template <typename Controller>
int PlayedBy() {
  Controller* c = engine::FirstLive<Controller>();
  return c ? c->LevelIndex() : -1;
}

// Keyed by the same kind numbers the level lists hold, so an entry of a list looks up its row
// directly. A new kind needs a row here: the test below uses at(), which throws for a kind that is
// not in the map. The line levels sit straight in their world's list, while the other kinds keep
// theirs in a levels field.
const std::map<int, KindLayouts>& LayoutsByKind() {
  using F = const game::LevelFiles&;
  static const std::map<int, KindLayouts> kinds = {
      {game::LinePaintController::kKind,
       {[](F f, int w) { return int(f.Get<game::LineContent>().worlds[w].size()); }, PlayedBy<game::LinePaintController>}},
      {game::SignPaintController::kKind,
       {[](F f, int w) { return int(f.Get<game::SignContent>().worlds[w].levels.size()); }, PlayedBy<game::SignPaintController>}},
      {game::LeafBlowerController::kKind,
       {[](F f, int w) { return int(f.Get<game::LeafContent>().worlds[w].levels.size()); }, PlayedBy<game::LeafBlowerController>}},
      {game::RollPaintController::kKind,
       {[](F f, int w) { return int(f.Get<game::RollerContent>().worlds[w].levels.size()); }, PlayedBy<game::RollPaintController>}},
      {game::GraffitiController::kKind,
       {[](F f, int w) { return int(f.Get<game::GraffitiContent>().worlds[w].levels.size()); }, PlayedBy<game::GraffitiController>}},
      {game::ColoringObjectsController::kKind,
       {[](F f, int w) { return int(f.Get<game::ColouringContent>().worlds[w].levels.size()); },
        PlayedBy<game::ColoringObjectsController>}},
  };
  return kinds;
}

// Each place of both level orders of every world plays a layout of its own: no level scene runs
// short and wraps round to an earlier layout, and no two places of a list play the same layout.
// The default order (the alternative lists, which the shipped remote settings select) plays every
// layout of every kind the level files hold.
TEST(ContentCheck, EveryLevelOfBothOrdersHasItsOwnLayout) {
  // One game plays every place of every list here, unlike the scene test above, so each round has
  // to set all three variables and unload its scene before the next begins.
  ShippedGame g;
  std::string error;
  ASSERT_TRUE(g.Init(error)) << error;
  // These are the game's own shared variables, not copies: writing to them is how the test tells a
  // level scene which world, place and order it is played for. The assert below keeps a renamed id
  // from turning into a null dereference.
  auto* intWorld = g.game.Assets().Find<engine::IntVariableObject>("intWorld");
  auto* intLevel = g.game.Assets().Find<engine::IntVariableObject>("intLevel");
  auto* intColoringActive = g.game.Assets().Find<engine::IntVariableObject>("intColoringActive");
  ASSERT_TRUE(intWorld && intLevel && intColoringActive);
  for (int world = 0; world < 4; ++world)
    for (int alternative = 0; alternative < 2; ++alternative) {
      // World 0 gives "intListWorld1Scenes" for the normal order and
      // "intListWorld1ScenesAlternative" for the alternative one.
      std::string listId = "intListWorld" + std::to_string(world + 1) + "Scenes" + (alternative ? "Alternative" : "");
      const auto* list = g.game.Assets().Find<engine::IntListObject>(listId);
      ASSERT_NE(list, nullptr) << listId;
      // Made anew for each list, because the two orders of a world may share layouts; a layout may
      // not come twice within one list. The kind is part of the key, since layout 0 of one kind
      // and layout 0 of another are different levels.
      std::map<std::pair<int, int>, int> placeOf;  // (kind, layout) -> the place that played it
      for (int level = 0; level < list->Length(); ++level) {
        SCOPED_TRACE(listId + " entry " + std::to_string(level));
        // All three are set before the load, so that the scene is built for this very place. The
        // colouring switch doubles as the choice of order: 1 stands for the alternative list.
        intWorld->value = world;
        intLevel->value = level;
        intColoringActive->value = alternative;
        engine::LogCapture log;
        int kind = list->list[level];
        g.f.engine.Scenes().LoadScene(game::LevelSceneName(kind, world));
        g.Frames(3);
        // Stricter than the scene test, where errors alone fail: a warning fails here as well.
        for (const engine::LogLine& line : log.Lines())
          EXPECT_LT(line.level, engine::LogLevel::Warning) << line.text;
        int layout = LayoutsByKind().at(kind).played();
        EXPECT_GE(layout, 0) << "no level of kind " << kind << " is being played";
        // emplace leaves an existing entry untouched and returns it, so on a clash "at" still
        // holds the earlier place. If entries 2 and 9 both play layout 1 of kind 0, fresh is false
        // at entry 9 and the message names entry 2.
        auto [at, fresh] = placeOf.emplace(std::pair{kind, layout}, level);
        EXPECT_TRUE(fresh) << "plays layout " << layout << " of kind " << kind << ", as entry " << at->second << " does";
        g.f.engine.Scenes().UnloadAll();
      }
      // The normal order may leave layouts out, so it is checked for repeats alone. The
      // alternative order must also reach each layout from 0 up to the count in the files.
      if (!alternative) continue;
      for (const auto& [kind, layouts] : LayoutsByKind())
        for (int layout = 0; layout < layouts.count(g.game.Levels(), world); ++layout)
          EXPECT_TRUE(placeOf.count({kind, layout}))
              << listId << " never plays layout " << layout << " of kind " << kind << " of world " << world + 1;
    }
}

// The start-up check on broken copies of the shipped data: each fault is one clear line, naming
// the file read (in the folder the game was given) and its line.
TEST(ContentCheck, BrokenDataIsFoundBeforeTheFirstFrameOneLineEach) {
  namespace fs = std::filesystem;
  std::string sevens;
  // Builds "7, 7, ... 7" with 200 entries and no comma in front. The expected message names entry
  // 0 and "199 more like it", so the two numbers have to change together.
  for (int i = 0; i < 200; ++i) sevens += i ? ", 7" : "7";
  const std::string twoHundredSevens = R"("intListWorld1Scenes", "listLength": 200, "list": [)" + sevens + "]";
  // Points into the string above, which lives until the end of the test and must not be changed
  // after this line, or the table would hold a dangling pointer.
  const char* kTwoHundredSevens = twoHundredSevens.c_str();
  // A row is one fault in an otherwise whole copy of the shipped data. "{dir}" in the expected
  // line stands for the temporary folder, whose path is not known until the test runs. The last
  // two fields have defaults, so most rows leave them out.
  struct Case {
    const char* name;
    const char* file;  // "" : the whole folder emptied
    const char* from;  // null: the file removed
    const char* to;
    const char* line;  // part of the problem's line
    int lines = 1;     // each scene that needs a missing asset says so
    const char* without = nullptr;  // a scene this build is tested without
  } cases[] = {
      {"empty asset folder", "", nullptr, nullptr, "holds no .json data file"},
      {"a data file missing", "hud.json", nullptr, nullptr, "hud.json: missing"},
      {"an asset a scene needs, with the file and line of the one probably meant", "variables.json", R"("id": "intCash")",
       R"("id": "intCashGone")", "no asset 'intCash' in {dir}/*.json ({dir}/variables.json:7 has 'intCashGone')", 2},
      {"an empty level list", "worlds.json", R"("intListWorld2Scenes", "listLength": 13, "list": [0, 4, 3, 1, 0, 2, 1, 3, 0, 4, 2, 3, 0])",
       R"("intListWorld2Scenes", "listLength": 13, "list": [])", "level list 'intListWorld2Scenes' is empty"},
      {"an empty skin list", "levels/shop.json", R"("skins": [)", R"("skins": [], "oldSkins": [)",
       "skins: needs at least 1 entries (has 0)"},
      {"an unlock variable that is not in the assets", "levels/flow.json", R"("unlock": "intWorld2Decor1")",
       R"("unlock": "intWorld2Decor7")", "worlds[1].decor[1].unlock: no IntVariableObject 'intWorld2Decor7' in the asset files"},
      {"a level kind outside 0-5", "worlds.json", R"("intListWorld1Scenes", "listLength": 13, "list": [0, 3, 1, 2, 3, 0, 1, 4, 3, 0, 2, 4, 0])",
       R"("intListWorld1Scenes", "listLength": 13, "list": [0, 7, 1, 2, 3, 0, 1, 4, 3, 0, 2, 4, 0])",
       "{dir}/worlds.json:3: level list 'intListWorld1Scenes', entry 1: level kind 7 is not one of 0-5"},
      {"the same mistake in 200 entries, once with a count", "worlds.json",
       R"("intListWorld1Scenes", "listLength": 13, "list": [0, 3, 1, 2, 3, 0, 1, 4, 3, 0, 2, 4, 0])", kTwoHundredSevens,
       "{dir}/worlds.json:3: level list 'intListWorld1Scenes', entry 0: level kind 7 is not one of 0-5 (and 199 more like it)"},
      {"a list needing a layout its kind's file does not hold", "worlds.json",
       R"("intListWorld2Scenes", "listLength": 13, "list": [0, 4, 3, 1, 0, 2, 1, 3, 0, 4, 2, 3, 0])",
       R"("intListWorld2Scenes", "listLength": 14, "list": [0, 4, 3, 1, 0, 2, 1, 3, 0, 4, 2, 3, 0, 2])",
       "{dir}/worlds.json:8: level list 'intListWorld2Scenes', entry 13: level kind 2 needs layout 2 of world 2 (from 0), "
       "but {dir}/levels/leaf.json holds 2"},
      {"a line path point a billion metres away", "levels/line.json", "[-4.2, 0, -10.6]", "[1e9, 0, -10.6]",
       "{dir}/levels/line.json:19: worlds[0].levels[0].paths[0].points[1]: must be within [-60, 0, -60] to [60, 1, 60]"},
      {"a straight-line course point a billion metres away", "levels/straight_line.json", "[0, 0, 14]", "[0, 0, -1e9]",
       "{dir}/levels/straight_line.json:6: course[4]: must be within [-4.5, 0, -15] to [4.5, 1, 16] (is [0, 0, -1000000000])"},
      {"a level kind without a scene", "worlds.json",
       R"("intListWorld3ScenesAlternative", "listLength": 15, "list": [0, 5, 3, 2, 1, 0, 4, 3, 2, 0, 4, 3, 1, 5, 0])",
       R"("intListWorld3ScenesAlternative", "listLength": 15, "list": [0, 5, 3, 2, 1, 0, 4, 3, 2, 0, 4, 3, 1, 5, 0])", "has no scene 'SignPaintingScene3'",
       2, "SignPaintingScene3"},  // both of the world's lists name it
      {"a sign level that could never be finished", "levels/sign.json", R"("paintColor": "#d94f30", "targetRatio": 0.15)",
       R"("paintColor": "#d94f30", "targetRatio": 0)", "worlds[0].levels[0].targetRatio: must be from 0.01 to 1 (is 0)"},
      {"a list value outside 32 bits", "worlds.json", R"("intListWorld1Scenes", "listLength": 13, "list": [0, 3, 1, 2, 3, 0, 1, 4, 3, 0, 2, 4, 0])",
       R"("intListWorld1Scenes", "listLength": 13, "list": [0, 4294967296, 1, 2, 3, 0, 1, 4, 3, 0, 2, 4, 0])", "must be an array of 32-bit integers"},
      {"a number too large for a double", "hud.json", R"("intSkinProgIncrease", "value": 25})",
       R"("intSkinProgIncrease", "value": 25e400})", "hud.json: line 3, column 104: number 25e400 is too large in field 'value'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one folder name within a process and run one after another. It is cleared
    // first because a failed ASSERT leaves the test before the clean-up at the end of the loop,
    // and files from that run would spoil the next one that gets the same process id.
    fs::path dir = fs::path(::testing::TempDir()) / ("content_check_assets_" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    if (*c.file) fs::copy(FRESHCOAT_SOURCE_DIR "/assets", dir, fs::copy_options::recursive);
    if (*c.file && !c.from) fs::remove(dir / c.file);
    if (c.from) {
      std::string text = ReadText(dir / c.file);
      // The first match is the one changed, so "from" must be long enough to pick out its place:
      // the list names in the table carry their closing quote, which keeps "intListWorld1Scenes"
      // from matching the alternative list.
      size_t at = text.find(c.from);
      ASSERT_NE(at, std::string::npos) << "the shipped data changed; update the case";
      // The text was read in full above, so opening the same file for writing, which empties it,
      // loses nothing. The stream is a temporary that closes at the end of this statement, and the
      // changed file is complete before Init reads it.
      std::ofstream(dir / c.file) << text.replace(at, std::string(c.from).size(), c.to);
    }
    testing_support::EngineFixture f;
    game::Game game(f.engine);
    std::string error;
    std::vector<std::string> problems;
    // A fault may stop Init or be found later by the content check. Both end up in one list, so a
    // row need not say which of the two stages reports it.
    if (!game.Init(dir.string(), error))
      problems.push_back(error);
    else {
      // Has to come after Init, which is where the game's scenes are registered, and before the
      // check, which looks for the scenes the level lists need.
      if (c.without) f.engine.Scenes().Unregister(c.without);
      problems = game.CheckContent();
    }
    ASSERT_FALSE(problems.empty());
    std::string expected = c.line;  // messages name the folder read, wherever it is
    // Each pass replaces the five characters of one "{dir}", and the loop ends when none is left.
    // Several rows name two files and so hold it twice.
    for (size_t at; (at = expected.find("{dir}")) != std::string::npos;) expected.replace(at, 5, dir.string());
    int matching = 0;
    // Each comparison adds 1 or 0. Other problems may stand beside the expected one, but the
    // expected line must come exactly as often as the row says: the missing 'intCash' is reported
    // twice, a mistake repeated 200 times just once.
    for (const std::string& p : problems) matching += p.find(expected) != std::string::npos;
    EXPECT_EQ(matching, c.lines) << testing::PrintToString(problems);
    fs::remove_all(dir);
  }
}

// Every kind of mistake a designer can make in a level file is one line naming the file, the
// line and the field, whatever else the file holds.
TEST(ContentCheck, EachMistakeInALevelFileIsOneLineWithLineAndField) {
  // Stricter than the table above: a change must give exactly one error, and the whole message is
  // compared, not a part of it. Quoting a shipped value in "from" ties the row to the data, so
  // retuning a level may mean updating its row.
  struct Case {
    const char* name;
    const char* file;      // under assets/levels, without ".json"
    const char* from;      // the first place holding this is changed
    const char* to;
    const char* at;        // the problem's line is the first holding this (null: the changed one)
    const char* expected;  // after "assets/levels/<file>.json:<line>: "
  } cases[] = {
      {"missing field", "line", R"("paintColor": "#f7f7f2",)", "", "        {\n",  // at the level's line
       "worlds[0].levels[0].paintColor: missing (expected a colour \"#rrggbb\")"},
      {"mistyped field", "line", R"("speed": 1.8)", R"("speed": "fast")", nullptr,
       "worlds[0].levels[0].speed: expected a number, found a text"},
      {"unknown field", "line", R"("scoreDrain": 10.3)", R"("scoreDrian": 10.3)", nullptr,
       "worlds[0].levels[0].scoreDrian: unknown field (a typo?)"},
      {"negative speed", "line", R"("speed": 1.8)", R"("speed": -2.4)", nullptr,
       "worlds[0].levels[0].speed: must be from 0 to 20 (is -2.4)"},
      {"strip outside its path", "line", R"("strips": [{"from": 1, "to": 2)", R"("strips": [{"from": 1, "to": 4)", nullptr,
       "worlds[0].levels[0].paths[0].strips[0].to: beyond the last point of the path (point 3)"},
      {"strip backwards", "line", R"("strips": [{"from": 1, "to": 2)", R"("strips": [{"from": 2, "to": 1)", nullptr,
       "worlds[0].levels[0].paths[0].strips[0].to: must come after from (2)"},
      {"not a colour", "line", R"("#f7f7f2")", R"("white")", nullptr,
       "worlds[0].levels[0].paintColor: \"white\" is not a colour (expected \"#rrggbb\" or \"#rrggbbaa\")"},
      {"whole number with a fraction", "line", R"("from": 1, "to": 2)", R"("from": 1.5, "to": 2)", nullptr,
       "worlds[0].levels[0].paths[0].strips[0].from: expected a whole number (is 1.5)"},
      {"tuning out of order", "line", R"("goodScore": 6)", R"("goodScore": 20)", nullptr,
       "goodScore: must not be above badScore (a bigger loss is worse)"},
      {"no such alternative path", "line", R"("scoreDrain": 10.3,)", R"("scoreDrain": 10.3, "alternativePath": 9,)", nullptr,
       "worlds[0].levels[0].alternativePath: the level has no path 9 (paths count from 0)"},
      {"a path too short", "line", "[[-6.4, 0, -10.6], [-4.2, 0, -10.6], [4.2, 0, -10.6], [5.8, 0, -10.6]]",
       "[[-0.4, 0, -10.6], [-0.2, 0, -10.6], [0.2, 0, -10.6], [0.4, 0, -10.6]]", nullptr,
       "worlds[0].levels[0].paths[0].points: the path is too short to play (under 1.2 m)"},
      {"dashes overlapping", "straight_line", R"({"from": 0.312, "to": 0.441})", R"({"from": 0.2, "to": 0.441})",
       nullptr, "dashes[1].from: overlaps the dash before (which ends at 0.239000)"},
      {"unknown decor model", "flow", R"("model": "umbrellaTable")", R"("model": "umbrelaTable")", nullptr,
       "worlds[0].decor[1].model: no decor model 'umbrelaTable' (known: planters, umbrellaTable, balloonArch, bleachers, "
       "scoreboard, fountain, busShelter, flowerBaskets, bench, flagRow, picnicTable, hotAirBalloon)"},
      {"an empty start hint", "sign", R"("startHint": "Spray the sign through the stencil")", R"("startHint": "")",
       nullptr, "startHint: must not be empty"},
      {"worlds with different decor counts", "flow", R"(,
      {"model": "fountain", "place": [24, 0, -8], "unlock": "intWorld2Decor2"})", "", "\"worlds\"",
       "worlds: world 2 has 2 decor items, world 1 3 (every world has the same number)"},
      // Values inside the place that would still leave a level nobody can finish.
      {"a colouring camera beyond the spray's reach", "colouring", R"("from": [0, 8.19, -14.55])",
       R"("from": [0, 8.19, -18.5])", nullptr,
       "worlds[0].levels[0].sections[0].camera.from: must be 0.5 to 19 m from at (is 20 m; the spray reaches 20 m from the camera)"},
      {"a colouring camera looking past its section", "colouring", R"("at": [0, 0.4, 0], "fieldOfView": 18.1)",
       R"("at": [3, 0.4, 0], "fieldOfView": 18.1)", nullptr,
       "worlds[0].levels[0].sections[0].camera: does not show the section (its at is outside the view)"},
      {"a colouring object beyond its place", "colouring", R"("at": [-5.5, 0, 15.0])", R"("at": [-5.5, 0, 150])", nullptr,
       "worlds[0].levels[0].at: must be within [-60, 0, -60] to [60, 10, 60] (is [-5.5, 0, 150])"},
      {"a roller start tipped over", "roller", R"("startRotation": [0, 0, 0])", R"("startRotation": [90, 0, 0])", nullptr,
       "worlds[0].levels[0].startRotation: must be within [0, -360, 0] to [0, 360, 0] (is [90, 0, 0])"},
      {"a roller floor in the air", "roller", R"("center": [0, 0, -3])", R"("center": [0, 2, -3])", nullptr,
       "worlds[0].levels[0].center: must be within [-45, 0, -45] to [45, 0, 45] (is [0, 2, -3])"},
      {"a leaf start above the ground", "leaf", R"("startPosition": [2, 0, -3.5])", R"("startPosition": [2, 3, -3.5])",
       nullptr, "worlds[0].levels[0].startPosition: must be within [-30, 0, -30] to [30, 0.5, 30] (is [2, 3, -3.5])"},
      {"unknown straight-line field", "straight_line", R"("toolSpeed": 2.2,)", R"("toolSpeed": 2.2, "colour": "#fc0",)",
       nullptr, "colour: unknown field (a typo?)"},
  };
  // Works on texts in memory, with no engine and no temporary folder. The one object takes every
  // broken text in turn, so a refused text must leave nothing behind that changes the answer to
  // the next.
  game::LevelFiles files;
  game::RegisterLevelFiles(files);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string text = ReadText(std::string(FRESHCOAT_SOURCE_DIR "/assets/levels/") + c.file + ".json");
    size_t change = text.find(c.from);
    ASSERT_NE(change, std::string::npos) << "the shipped data changed; update the case";
    text.replace(change, std::string(c.from).size(), c.to);
    // Searched after the replacement, so the offset fits the changed text. "change" is still right
    // as well, because nothing in front of it has moved.
    size_t at = c.at ? text.find(c.at) : change;
    ASSERT_NE(at, std::string::npos);
    // Lines count from 1: with no line break before the offset the answer is 1, with fourteen it
    // is 15.
    int line = 1 + static_cast<int>(std::count(text.begin(), text.begin() + at, '\n'));
    std::vector<std::string> errors;
    EXPECT_FALSE(files.LoadText(c.file, text, errors));
    ASSERT_EQ(errors.size(), 1u) << testing::PrintToString(errors);
    EXPECT_EQ(errors[0], "assets/levels/" + std::string(c.file) + ".json:" + std::to_string(line) + ": " + c.expected);
  }
  // A number beyond a double's range stops the parser at its line and column.
  std::string text = ReadText(FRESHCOAT_SOURCE_DIR "/assets/levels/line.json");
  text.replace(text.find("\"speed\": 1.8"), 13, "\"speed\": 1e400");
  std::vector<std::string> errors;
  EXPECT_FALSE(files.LoadText("line", text, errors));
  ASSERT_EQ(errors.size(), 1u);
  // rfind from position 0 can match nowhere but at the start, so this reads "begins with". The
  // column is left open, while the line is fixed at 15 and moves if lines are added above that
  // speed in the file.
  EXPECT_EQ(errors[0].rfind("assets/levels/line.json: line 15, column ", 0), 0u) << errors[0];
  EXPECT_NE(errors[0].find("number 1e400 is too large"), std::string::npos) << errors[0];
}

// Every coordinate of every level file (positions, sizes, turns and cameras are the lists of two
// or three numbers) pushed a billion metres either way is refused at its own line: nothing far
// outside the level's place starts, and nothing is sampled along a path that long.
TEST(ContentCheck, EveryCoordinateFarOutsideItsPlaceIsRefusedAtItsLine) {
  game::LevelFiles files;
  game::RegisterLevelFiles(files);
  // Counts the values tried, so that a scan which no longer recognises the lists fails at the end
  // instead of passing with nothing tested.
  int probes = 0;
  for (const std::string& name : files.Names()) {
    const std::string text = ReadText(std::string(FRESHCOAT_SOURCE_DIR "/assets/levels/") + name + ".json");
    // Each number inside a [ ... ] holding numbers alone; the first three lists under each field
    // name stand for the rest (a path's hundreds of points are read alike).
    std::map<std::string, int> probedUnder;
    // Visits each opening bracket, nested ones too. If another '[' comes before a ']', the list
    // holds lists and is passed over; its inner lists get their own turn. In [[-6.4, 0, -10.6],
    // [-4.2, 0, -10.6]] the outer list is skipped and both points are looked at.
    for (size_t open = text.find('['); open != std::string::npos; open = text.find('[', open + 1)) {
      size_t close = text.find_first_of("[]", open + 1);
      if (close == std::string::npos || text[close] != ']') continue;
      std::string inside = text.substr(open + 1, close - open - 1);
      if (inside.empty() || inside.find_first_not_of("0123456789.-+eE, \n") != std::string::npos) continue;
      // The nearest field name before the bracket is the text between the last '":' and the quote
      // before that. All points of a path share the name "points" this way, since no other name
      // stands between them.
      size_t keyEnd = text.rfind("\":", open), keyStart = keyEnd == std::string::npos ? 0 : text.rfind('"', keyEnd - 1);
      // The count goes up before the comparison, so lists one to three are probed and the fourth
      // is skipped. It starts again for each file, as the map is made inside that loop. Three
      // lists of three numbers, each pushed both ways, make 18 probes for one field name.
      if (keyEnd != std::string::npos && ++probedUnder[text.substr(keyStart, keyEnd - keyStart)] > 3) continue;
      for (size_t at = open + 1; at < close;) {
        // Steps from number to number. After the last one the search runs past the closing bracket
        // or finds nothing at all; npos is the largest size_t, so the one comparison ends the loop
        // in both cases.
        size_t start = text.find_first_of("0123456789.-", at);
        if (start >= close) break;
        size_t end = text.find_first_of(", ]", start);
        for (const char* far : {"1e9", "-1e9"}) {
          // A new copy for each probe, so one coordinate is wrong at a time and the refusal cannot
          // come from an earlier change.
          std::string broken = text;
          broken.replace(start, end - start, far);
          std::vector<std::string> errors;
          std::string where = name + " at " + std::to_string(start) + " = " + far;
          EXPECT_FALSE(files.LoadText(name, broken, errors)) << where;
          // Counted in the unbroken text, which is right for the broken one too: the change begins
          // at this offset and adds no line break before it.
          int line = 1 + static_cast<int>(std::count(text.begin(), text.begin() + start, '\n'));
          std::string prefix = "assets/levels/" + name + ".json:" + std::to_string(line) + ": ";
          // One matching error is enough. A far-off number may break a second rule, reported on
          // another line, and that is allowed here.
          bool atItsLine = std::any_of(errors.begin(), errors.end(), [&](const std::string& e) { return e.rfind(prefix, 0) == 0; });
          EXPECT_TRUE(atItsLine) << where << ": " << testing::PrintToString(errors);
          ++probes;
        }
        at = end;
      }
    }
  }
  EXPECT_GT(probes, 300);  // the shipped files' fields of coordinates, each probed
}

}  // namespace
