// Sign stencil levels, driven headless through the pointer by the bot's strategy. The level is
// loaded on top of a stand-in "Main" scene (camera with a brain, event system) whose probe
// records every channel the level raises with the time of the raise.
#include <gtest/gtest.h>

#include <functional>

#include "engine/assets/event_channel.h"
#include "engine/assets/registry.h"
#include "engine/camera/camera_brain.h"
#include "engine/render/scene_render.h"
#include "engine/ui/event_system.h"
#include "engine/ui/ui_system.h"
#include "game/core/level_files.h"
#include "game/minigames/sign/sign_autoplay.h"
#include "game/minigames/sign/sign_board.h"
#include "game/minigames/sign/sign_paint_controller.h"
#include "game/minigames/sign/sign_scenes.h"
#include "tests/unit/test_support.h"

namespace {

using namespace engine;
using game::SignPaintController;

std::string SourceDir() { return FRESHCOAT_SOURCE_DIR; }
constexpr Vec2 kScreen{540, 960};

struct Heard {
  std::string channel;
  double time;
  Payload payload;
};

class SignTest : public ::testing::Test {
 protected:
  AssetRegistry assets;
  testing_support::EngineFixture f;
  UiSystem ui;
  LogCapture log;
  game::LevelFiles files;
  game::SignContent content;
  std::vector<Heard> heard;
  bool held = false;
  int world = 0;

  SignTest() {
    std::string error;
    EXPECT_TRUE(assets.LoadFolder(SourceDir() + "/assets", error)) << error;
    EXPECT_TRUE(assets.Finish(error)) << error;
    game::RegisterLevelFiles(files);
    std::vector<std::string> errors;
    EXPECT_TRUE(files.LoadAll(SourceDir() + "/assets", errors)) << (errors.empty() ? "" : errors[0]);
    content = files.Get<game::SignContent>();
    ui.SetScreenSize(kScreen);
    f.engine.AddSystem(&ui);
    f.engine.Scenes().Register("Main", [this](Scene& s) { BuildProbe(s); });
    f.engine.Scenes().Register("Sign", [this](Scene& s) { game::BuildSignPaintingScene(s, assets, content, world); });
    Int("intColoringActive")->value = 0;
    SetList("intListWorld1Scenes", {1, 0, 1});
  }

  IntVariableObject* Int(const std::string& id) { return assets.Find<IntVariableObject>(id); }
  void SetList(const std::string& id, std::vector<int> values) {
    auto* l = assets.Find<IntListObject>(id);
    l->list = std::move(values);
    l->listLength = static_cast<int>(l->list.size());
  }

  void BuildProbe(Scene& s) {
    s.CreateObject("EventSystem")->AddComponent<EventSystem>();
    Object* cam = s.CreateObject("MainCamera");
    cam->AddComponent<SceneCamera>();
    cam->AddComponent<CameraBrain>();
    Object* probe = s.CreateObject("Probe");
    for (const char* id : {"OnPaintDone", "OnScoreFeedback", "OnLevelComplete", "OnChangeSprayColor", "OnLoadSpray"}) {
      auto* l = probe->AddComponent<EventListener>(assets.Find<EventObject>(id));
      l->Response.Add([this, id](const Payload* o) { heard.push_back({id, f.engine.TimeSinceStart(), o ? *o : Payload{}}); });
    }
  }

  SignPaintController* Load(int level = 0) {
    if (held) Send({game::PointerCommand::Kind::Release, {270, 480}});
    heard.clear();
    Int("intLevel")->value = level;
    f.engine.Scenes().LoadScene("Main");
    f.engine.Scenes().LoadScene("Sign", LoadMode::Additive);
    f.Step();
    return game::SignAutoplay::FindLevel();
  }

  void Send(const game::PointerCommand& c) {
    Input& in = f.engine.GetInput();
    if (c.kind == game::PointerCommand::Kind::Press) in.QueuePointerDown(c.position), held = true;
    if (c.kind == game::PointerCommand::Kind::Move && held) in.QueuePointerMove(c.position);
    if (c.kind == game::PointerCommand::Kind::Release && held) in.QueuePointerUp(c.position), held = false;
  }

  int Count(const std::string& channel) const {
    int n = 0;
    for (auto& h : heard) n += h.channel == channel;
    return n;
  }
  std::vector<int> Grades() const {
    std::vector<int> out;
    for (auto& h : heard)
      if (h.channel == "OnScoreFeedback") out.push_back(PayloadInt(&h.payload, 0));
    return out;
  }
  const Heard* Last(const std::string& channel) const {
    const Heard* last = nullptr;
    for (auto& h : heard)
      if (h.channel == channel) last = &h;
    return last;
  }

  // Steps frames with the bot's strategy until done() or a limit (in game seconds).
  bool Play(SignPaintController& c, game::SignAutoplay& bot, const std::function<bool()>& done, float seconds = 240) {
    for (int i = 0; i < static_cast<int>(seconds * 60) && !done(); ++i) {
      if (game::SignAutoplay::Playing(c)) Send(bot.Decide(c, kScreen, held));
      f.Step();
    }
    return done();
  }
  bool PlayToEnd(SignPaintController& c, game::SignAutoplay& bot) {
    return Play(c, bot, [this] { return Count("OnLevelComplete") > 0; });
  }
};

TEST_F(SignTest, TheBotSpraysEveryShippedSignToThreeStars) {
  for (world = 0; world < 4; ++world)
    for (int level = 0; level < static_cast<int>(content.worlds[world].levels.size()); ++level) {
      SCOPED_TRACE("world " + std::to_string(world + 1) + " level " + std::to_string(level));
      std::string n = std::to_string(world + 1);
      SetList("intListWorld" + n + "Scenes", level == 0 ? std::vector<int>{1} : std::vector<int>{1, 1});
      SignPaintController* c = Load(level);
      ASSERT_NE(c, nullptr);
      EXPECT_EQ(c->LevelIndex(), level);
      game::SignAutoplay bot;
      ASSERT_TRUE(PlayToEnd(*c, bot));
      size_t sections = content.worlds[world].levels[level].sections.size();
      EXPECT_EQ(Grades(), std::vector<int>(sections, 2));
      EXPECT_EQ(Int("intStars")->value, 3);
      EXPECT_NEAR(Last("OnLevelComplete")->time - Last("OnScoreFeedback")->time, 1.0, 0.05);
      EXPECT_EQ(Count("OnChangeSprayColor"), static_cast<int>(sections));
    }
}

TEST_F(SignTest, OneHurriedSectionMakesItTwoStarsForGood) {
  SignPaintController* c = Load(0);
  game::SignAutoplay bot(1);  // continues as soon as it may
  ASSERT_TRUE(Play(*c, bot, [this] { return Count("OnScoreFeedback") > 0; }));
  EXPECT_EQ(Int("intStars")->value, 2);
  bot.errorRate = 0;  // the rest perfect
  ASSERT_TRUE(PlayToEnd(*c, bot));
  EXPECT_EQ(Grades(), (std::vector<int>{1, 2}));
  EXPECT_EQ(Int("intStars")->value, 2);
}

TEST_F(SignTest, PaintDoneIsRaisedEveryFrameWhileEnoughIsPainted) {
  SignPaintController* c = Load(0);
  game::SignAutoplay bot(1);
  ASSERT_TRUE(Play(*c, bot, [this] { return Count("OnPaintDone") > 0; }));
  Send({game::PointerCommand::Kind::Release, {270, 480}});
  f.Step();
  int before = Count("OnPaintDone");
  f.Step(30);
  EXPECT_EQ(Count("OnPaintDone") - before, 30);
  EXPECT_TRUE(c->continueBtn->ActiveSelf());
  EXPECT_GT(c->paintSlider->Value(), 1 - c->CurrentLevel()->targetRatio);
}

TEST_F(SignTest, SectionsComeInOrderAndTheirThresholdsOverrideForLaterOnes) {
  game::SignLevelContent& level = content.worlds[0].levels[0];
  game::SignSectionContent base = level.sections[0];
  struct Case {
    float target, perfect;     // the section's own
    float inForceTarget, inForcePerfect;
  } cases[] = {{0, 0, 0.15f, 0.05f}, {0.3f, 0.2f, 0.3f, 0.2f}, {0, 0.1f, 0.3f, 0.1f}, {0, 0, 0.3f, 0.1f}};
  level.sections.clear();
  for (const Case& k : cases) {
    game::SignSectionContent s = base;
    s.targetRatio = k.target;
    s.perfectRatio = k.perfect;
    level.sections.push_back(s);
  }
  SignPaintController* c = Load(0);
  game::SignAutoplay bot(1);
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(i);
    ASSERT_TRUE(Play(*c, bot, [&] { return c->SectionIndex() == static_cast<int>(i) && c->Painting(); }));
    EXPECT_FLOAT_EQ(c->CurrentLevel()->targetRatio, cases[i].inForceTarget);
    EXPECT_FLOAT_EQ(c->CurrentLevel()->perfectRatio, cases[i].inForcePerfect);
    for (size_t k = 0; k < std::size(cases); ++k) {
      EXPECT_EQ(c->CurrentLevel()->sections[k].obj->ActiveSelf(), k <= i) << "earlier sections stay shown";
      EXPECT_EQ(c->CurrentLevel()->sections[k].cam->ActiveSelf(), k <= i);
    }
    ASSERT_TRUE(Play(*c, bot, [&] { return c->SectionIndex() == static_cast<int>(i) + 1; }));
  }
  ASSERT_TRUE(PlayToEnd(*c, bot));
}

TEST_F(SignTest, TheLevelIsCountedInTheListInUseAndWrapsWhenTheSceneIsShort) {
  struct Case {
    const char* name;
    std::vector<int> normal, alternative;
    int coloring, intLevel, expected;
    bool warns;
  } cases[] = {
      {"1, 0, 1 at 2", {1, 0, 1}, {0, 0, 0}, 0, 2, 1, false},
      {"alternative in use", {1, 1, 1}, {0, 1, 1, 0}, 1, 2, 1, false},
      {"first level", {1, 0}, {1, 0}, 0, 0, 0, false},
      {"more than the scene holds", {1, 1, 1, 1}, {0}, 0, 3, 1, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    log.Clear();
    SetList("intListWorld1Scenes", k.normal);
    SetList("intListWorld1ScenesAlternative", k.alternative);
    Int("intColoringActive")->value = k.coloring;
    SignPaintController* c = Load(k.intLevel);
    EXPECT_EQ(c->LevelIndex(), k.expected);
    EXPECT_EQ(log.Count("SignPaintController 'SignPainting': only 2 levels; level 3 is played as level 1"), k.warns ? 1 : 0);
    for (size_t i = 0; i < c->signPaintList.size(); ++i)
      EXPECT_EQ(c->signPaintList[i]->levelObj->ActiveSelf(), static_cast<int>(i) == k.expected);
  }
}

TEST_F(SignTest, TheStencilKeepsOversprayOffTheBoard) {
  SignPaintController* c = Load(0);
  game::SignAutoplay bot;
  ASSERT_TRUE(Play(*c, bot, [&] { return c->SectionIndex() == 1 && c->Painting(); }));
  PaintableSurface* board = c->CurrentLevel()->sections[0].paintCounter->surface.Get();
  auto* cuts = board->object()->GetComponent<game::sign::SignBoard>();
  const PaintTexture& tex = *board->PaintTex();
  int outside = 0, inside = 0;
  for (int y = 0; y < tex.Height(); ++y)
    for (int x = 0; x < tex.Width(); ++x) {
      bool painted = !(tex.At(x, y) == tex.UnpaintedAt(x, y));
      (cuts->cuts[0]->At(x, y) ? inside : outside) += painted;
    }
  EXPECT_EQ(outside, 0);
  EXPECT_GT(inside, cuts->cuts[0]->Count() * 9 / 10);
}

}  // namespace
