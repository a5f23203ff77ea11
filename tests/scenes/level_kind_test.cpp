// A kind of level that plugs in through its row in the table of kinds alone: with the row added,
// the game reads the kind's level file, the start-up check accepts a world list naming it and
// counts its layouts, the world loads its level scene and shows its finished mark, the HUD shows
// its start prompt and hint, and the bot plays it with the row's strategy; without the row, the
// same list is a start-up error.
#include <gtest/gtest.h>
#include <unistd.h>  // getpid: parallel runs get their own copies

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/assets/event_channel.h"
#include "engine/assets/variables.h"
#include "engine/ui/text.h"
#include "game/bot/autoplay.h"
#include "game/core/level_kind.h"
#include "game/core/level_touch.h"
#include "game/flow/world_controller.h"
#include "game/game.h"
#include "tests/scenes/game_run.h"
#include "../unit/test_support.h"

namespace {

namespace fs = std::filesystem;

constexpr int kTestKind = 6;

struct TestKindContent {
  std::string startHint;
  std::vector<int> layouts;  // per world
};

int filesRead = 0;

void ReadTestKindContent(engine::FieldReader& r, TestKindContent& c) {
  ++filesRead;
  r.Text("startHint", c.startHint);
  r.Ints("layouts", c.layouts, 0, 9, 4);
}

// The test kind's level: done at a touch of the level near its target, a spot no tap of the
// screens around it goes to.
class TestKindLevel : public engine::Component {
 public:
  engine::EventObject* onComplete = nullptr;
  engine::Vec2 target{130, 210};
  bool done = false;
  int LevelIndex() const { return 0; }
  void OnUpdate() override {
    engine::Vec2 at = engine::Engine::Get().GetInput().PointerPosition();
    if (done || !game::level_touch::Pressed() || (at - target).Length() > 10) return;
    done = true;
    if (onComplete) onComplete->Raise();
  }
};

// Its strategy: once the HUD has started the level, a touch on the level's target.
class TestKindStrategy : public game::StrategyFor<TestKindLevel> {
 public:
  bool Playing(const game::LevelView& view) override {
    TestKindLevel* level = Live();
    return level && !level->done && view.levelStarted;
  }
  game::PointerCommand Decide(const game::LevelView& view) override {
    using Kind = game::PointerCommand::Kind;
    if (view.pointerDown) return {Kind::Release, {}};
    return {Kind::Press, Live()->target};
  }
};

game::LevelKind TestKind() {
  game::LevelKind k;
  k.id = kTestKind;
  k.scenePrefix = "TestKindScene";
  k.prompt = game::StartPrompt::Move;
  k.startHint = [](const game::LevelFiles& files) { return files.Get<TestKindContent>().startHint; };
  k.registerScenes = [](engine::SceneManager& scenes, const game::BuildContext& context) {
    for (int world = 0; world < 4; ++world)
      scenes.Register("TestKindScene" + std::to_string(world + 1), [&context](engine::Scene& s) {
        s.CreateObject("TestKindLevel")->AddComponent<TestKindLevel>()->onComplete =
            context.assets.Find<engine::EventObject>("OnLevelComplete");
      });
  };
  k.addLevelFile = [](game::LevelFiles& files) { files.Add<TestKindContent>("test_kind", ReadTestKindContent); };
  k.layouts = [](const game::LevelFiles& files, int world) {
    const std::vector<int>& n = files.Get<TestKindContent>().layouts;
    return game::KindLayouts{world < static_cast<int>(n.size()) ? n[world] : 0, files.PathOf("test_kind")};
  };
  k.botName = "testkind";
  k.makeStrategy = [](float, uint64_t) { return std::make_unique<TestKindStrategy>(); };
  k.buildMark = [](engine::Scene& scene, const game::BuildContext&, const game::MarkPlace&, engine::Object* mark) {
    scene.CreateObject("TestKindMark", mark);
  };
  return k;
}

std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// The shipped data with world 1's lists starting at the test kind, and the kind's level file.
class LevelKindTest : public ::testing::Test {
 protected:
  fs::path dir = fs::path(::testing::TempDir()) / ("level_kind_assets_" + std::to_string(getpid()));

  LevelKindTest() {
    fs::remove_all(dir);
    fs::copy(FRESHCOAT_SOURCE_DIR "/assets", dir, fs::copy_options::recursive);
    std::string worlds = ReadText(dir / "worlds.json");
    for (const char* list : {"\"intListWorld1Scenes\"", "\"intListWorld1ScenesAlternative\""}) {
      size_t at = worlds.find("[", worlds.find("\"list\"", worlds.find(list)));
      EXPECT_NE(at, std::string::npos) << list;
      worlds.replace(at + 1, 1, std::to_string(kTestKind));  // the first entry (a one-digit kind)
    }
    std::ofstream(dir / "worlds.json") << worlds;
    std::ofstream(dir / "levels" / "test_kind.json") << "{\"startHint\": \"Test the test kind\", \"layouts\": [1, 1, 1, 1]}\n";
    filesRead = 0;
  }
  ~LevelKindTest() override {
    game::LevelKinds().Remove(kTestKind);
    fs::remove_all(dir);
  }
};

TEST_F(LevelKindTest, ARowInTheTableIsAllAKindNeeds) {
  game::LevelKinds().Add(TestKind());
  testing_support::EngineFixture f;
  game::Game game(f.engine);
  std::string error;
  ASSERT_TRUE(game.Init(dir.string(), error)) << error;
  EXPECT_EQ(filesRead, 1) << "its level file is read at start-up";
  EXPECT_EQ(game.CheckContent(), std::vector<std::string>{});
  EXPECT_EQ(game::LayoutsOf(game.Levels(), kTestKind, 0).count, 1);
  EXPECT_EQ(game::LevelSceneName(kTestKind, 0), "TestKindScene1");

  game.Assets().Find<engine::IntVariableObject>("intVanArrived")->value = 1;
  game.Assets().Find<engine::IntVariableObject>("intLevel")->value = 1;  // the test kind's level is done
  auto* intColoringActive = game.Assets().Find<engine::IntVariableObject>("intColoringActive");
  std::string marks = intColoringActive && intColoringActive->value == 1 ? "MarksAlternative" : "Marks";
  f.engine.Scenes().LoadScene(game::WorldSceneName(0));
  f.Step(2);
  engine::Scene* world = f.engine.Scenes().GetScene(game::WorldSceneName(0));
  ASSERT_NE(world, nullptr);
  engine::Object* mark = world->Find(marks) ? world->Find(marks)->GetChild(0) : nullptr;
  ASSERT_NE(mark, nullptr);
  EXPECT_TRUE(mark->ActiveSelf() && mark->FindChild("TestKindMark")) << "its finished mark shows in the world";

  game.Assets().Find<engine::IntVariableObject>("intLevel")->value = 0;  // now it is the level to play
  f.engine.Scenes().LoadScene("Main");  // which loads the world, which loads the level
  f.Step(4);
  EXPECT_NE(f.engine.Scenes().GetScene("TestKindScene1"), nullptr) << "the world loads its level scene";
  engine::Scene* main = f.engine.Scenes().GetScene("Main");
  engine::Object* prompt = main ? main->Find("LoopTutoMove") : nullptr;
  ASSERT_NE(prompt, nullptr);
  EXPECT_TRUE(prompt->ActiveInHierarchy()) << "its start prompt";
  EXPECT_EQ(prompt->FindChild("Hint")->GetComponent<engine::Text>()->text, "Test the test kind");
}

TEST_F(LevelKindTest, TheBotPlaysItWithTheRowsStrategy) {
  game::LevelKinds().Add(TestKind());
  testing_support::GameRun run(testing_support::QuickAds(), {{"intVanArrived", 1}}, dir.string());
  engine::LogCapture log;
  game::AutoplaySettings settings;
  EXPECT_TRUE(game::SetErrorRate(settings, "testkind", 0.5f)) << "its bot name is one --bot-error knows";
  EXPECT_NE(game::ErrorRateKinds().find("testkind"), std::string::npos);
  auto bot = std::make_unique<game::Autoplay>(run.f.engine, run.game.Assets(), run.game.Levels(), settings);
  run.f.engine.Scenes().LoadScene("Main");
  ASSERT_TRUE(run.WaitFor([&] { return engine::FirstLive<TestKindLevel>() && engine::FirstLive<TestKindLevel>()->done; }, 30))
      << "the bot started the level and touched it";
  bot.reset();  // its level line comes at the next level or at the end
  std::vector<std::string> lines = log.Texts();
  auto line = std::find_if(lines.begin(), lines.end(), [](const std::string& l) { return l.rfind("BOT: ", 0) == 0; });
  ASSERT_NE(line, lines.end());
  EXPECT_EQ(line->rfind("BOT: world 1 level 1 kind 6 result complete", 0), 0u) << *line;
}

TEST_F(LevelKindTest, WithoutItsRowAListNamingTheKindIsAStartUpError) {
  testing_support::EngineFixture f;
  game::Game game(f.engine);
  std::string error;
  ASSERT_TRUE(game.Init(dir.string(), error)) << error;
  EXPECT_EQ(filesRead, 0);
  std::vector<std::string> problems = game.CheckContent();
  ASSERT_FALSE(problems.empty());
  EXPECT_NE(problems[0].find("level kind 6 is not one of 0-5"), std::string::npos) << problems[0];
}

}  // namespace
