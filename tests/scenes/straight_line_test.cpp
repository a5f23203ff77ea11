// The straight-line spray level, driven headless: a bare controller shows its grading and its
// switch; the real scene is played through the on-screen switch.
#include <gtest/gtest.h>

#include <tuple>

#include "engine/assets/registry.h"
#include "engine/paint/paint_components.h"
#include "engine/physics/physics_components.h"
#include "engine/ui/ui_system.h"
#include "game/core/level_files.h"
#include "game/minigames/straight_line/straight_line_controller.h"
#include "game/minigames/straight_line/straight_line_scene.h"
#include "tests/unit/test_support.h"

namespace {

using namespace engine;

constexpr float kDt = 1.0f / 60.0f;

class StraightLineTest : public ::testing::Test {
 protected:
  testing_support::EngineFixture f;
  PhysicsSystem physics{f.engine};
  UiSystem ui;
  AssetRegistry assets;
  game::straight_line::Controller* c = nullptr;
  Text* percent = nullptr;

  StraightLineTest() {
    f.engine.AddSystem(&ui);
    ui.SetScreenSize({540, 960});
  }
  // ui and assets are declared after f and so are destroyed before it. The scenes are unloaded and
  // ui is taken out of the engine here, while both still exist.
  ~StraightLineTest() override {
    f.engine.Scenes().UnloadAll();
    f.engine.RemoveSystem(&ui);
  }

  // A bare controller: no projector, so only spraying drains.
  void LoadBare() {
    f.Load("Bare", [this](Scene& s) {
      Object* o = s.CreateObject("Level");
      c = o->AddComponent<game::straight_line::Controller>();
      Object* tool = s.CreateObject("Tool");
      c->tool = tool->AddComponent<PainterComponent>();
      c->txtLevelComplete = s.CreateObject("Grade")->AddComponent<Text>();
      percent = s.CreateObject("Percent")->AddComponent<Text>();
      percent->object()->SetActive(false);
      c->txtPercent = percent;
      // Points per second: half a second of spraying off the path costs 15.
      c->decreaseScoreSpeed = 30;
    });
  }
};

TEST_F(StraightLineTest, GradeBands) {
  // Each band includes its lower bound: 49.9 is "NOT GOOD" but 50 is "GOOD", and likewise at 70
  // and 90. A level counts as complete from 50 up.
  const std::tuple<float, const char*, bool> cases[] = {
      {0, "NOT GOOD", false},    {49.9f, "NOT GOOD", false}, {50, "GOOD", true},        {50.1f, "GOOD", true},
      {69.9f, "GOOD", true},     {70, "VERY GOOD!", true},   {89.9f, "VERY GOOD!", true}, {90, "PERFECT!", true},
      {90.1f, "PERFECT!", true}, {100, "PERFECT!", true},
  };
  for (auto [score, word, complete] : cases) {
    game::straight_line::Grade g = game::straight_line::GradeFor(score);
    EXPECT_STREQ(g.word, word) << score;
    EXPECT_EQ(g.complete, complete) << score;
  }
}

TEST_F(StraightLineTest, PercentCountsUpToTheSmallestWholeNumberNotBelowTheScore) {
  const std::pair<float, const char*> cases[] = {{73.4f, "74%"}, {73, "73%"}, {0, "0%"}, {100, "100%"}};
  for (auto [score, last] : cases) {
    LoadBare();
    f.engine.GetInput().QueuePointerDown({10, 10});
    f.Step();
    // Set after the press has started the level and right before FinishLine(), so no frame in
    // between can drain it.
    c->score = score;
    c->FinishLine();
    EXPECT_EQ(percent->text, "0%");
    // The text stays hidden for about a second: still off after 59 frames, on by the 61st. The
    // next 110 frames leave time for the count to end, on the score rounded up, so 73.4 gives
    // "74%" and 73 stays "73%".
    f.Step(59);
    EXPECT_FALSE(percent->object()->ActiveSelf());
    f.Step(2);
    EXPECT_TRUE(percent->object()->ActiveSelf());
    if (score == 0) {
      EXPECT_EQ(percent->text, "0%");  // nothing to count
    }
    f.Step(110);
    EXPECT_EQ(percent->text, last) << score;
  }
}

TEST_F(StraightLineTest, PressesStartThenOnlyTheSwitchSpraysAndEveryPressAfterTheEndReports) {
  LoadBare();
  // The channels are set after LoadBare(), which creates the controller. The probe lives in the
  // same scene and records what is raised on them.
  c->OnLevelComplete = assets.Add<EventObject>("complete");
  c->OnLevelFailed = assets.Add<EventObject>("failed");
  Object* probe = f.engine.Scenes().GetScene("Bare")->CreateObject("Probe");
  testing_support::ChannelRecorder raised;
  raised.Listen(probe, assets, {"complete", "failed"});
  f.Step(30);
  EXPECT_EQ(c->score, 100);  // nothing is scored before the start
  f.engine.GetInput().QueuePointerDown({10, 10});
  f.Step(30);
  EXPECT_TRUE(c->Started());
  EXPECT_FALSE(c->ToolOn());
  EXPECT_EQ(c->score, 100);  // no path: off does not drain
  c->ToggleTool();
  f.Step(30);
  // 30 points a second for 30 frames of 1/60 s is 15 points, so the score should be about 85.
  EXPECT_NEAR(c->score, 100 - 30 * 30 * kDt, 0.01f);  // no path: spraying drains
  // 60 lies in the "GOOD" band, which counts as complete, so the presses at the end must report
  // "complete" and not "failed".
  c->score = 60;
  c->FinishLine();
  EXPECT_EQ(c->txtLevelComplete->text, "GOOD");
  EXPECT_FALSE(c->ToolOn());
  f.engine.GetInput().QueuePointerUp({10, 10});
  f.engine.GetInput().QueuePointerDown({10, 10});
  f.Step();
  EXPECT_TRUE(raised.Empty());  // not before the tap to continue
  // With the step above this is 126 frames, 2.1 seconds after FinishLine(), when the controller
  // has reached its end state.
  f.Step(125);
  EXPECT_TRUE(c->Ended());
  // Each round is a release and a fresh press in separate frames. The two presses give two
  // reports, while the earlier press, made too soon, gives none.
  for (int i = 0; i < 2; ++i) {
    f.engine.GetInput().QueuePointerUp({10, 10});
    f.Step();
    f.engine.GetInput().QueuePointerDown({10, 10});
    f.Step();
  }
  EXPECT_EQ(raised.Lines(), (std::vector<std::string>{"complete", "complete"}));
}

// The real scene, played through the on-screen switch: careful toggling is perfect, never
// switching the spray on fails.
TEST_F(StraightLineTest, TheSceneIsPlayedThroughItsSwitch) {
  ASSERT_TRUE(testing_support::LoadShippedAssets(assets));
  game::LevelFiles levels;
  ASSERT_TRUE(testing_support::LoadShippedLevels(levels));
  for (bool careful : {true, false}) {
    f.Load("StraightLineSpray", [&](Scene& s) {
      game::BuildStraightLineSprayScene(s, assets, levels.Get<game::StraightLineContent>());
    });
    Scene* scene = f.engine.Scenes().GetScene("StraightLineSpray");
    c = scene->Find("StraightLine")->GetComponent<game::straight_line::Controller>();
    Input& input = f.engine.GetInput();
    input.QueuePointerDown({270, 700});
    f.Step();
    input.QueuePointerUp({270, 700});
    f.Step();
    ASSERT_TRUE(c->Started());
    bool pressing = false;
    // At most 1,800 frames, 30 seconds of play. The assertion after the loop tells a finished
    // level from one that ran out of time.
    for (int i = 0; i < 60 * 30 && !c->levelCompleteObj->ActiveSelf(); ++i) {
      Rect2D r = c->imgSwitch->ScreenRect();
      Vec2 at{r.x + r.width * 0.5f, r.y + r.height * 0.5f};
      // The projector may have no result; that counts as being off the path, so the spray is
      // wanted off.
      auto nearest = c->sprayProjector->Result();
      bool want = nearest && nearest->distance < c->minDistanceToProjection;
      // A tap takes two frames: down in one, up in the next. No new choice is made in the release
      // frame, so ToolOn() is compared again only once the tap is over and one change of want
      // gives one toggle.
      if (pressing) {
        input.QueuePointerUp(at);
        pressing = false;
      } else if (careful && want != c->ToolOn()) {
        input.QueuePointerDown(at);
        pressing = true;
      }
      f.Step();
    }
    ASSERT_TRUE(c->levelCompleteObj->ActiveSelf());
    if (careful) {
      EXPECT_GE(c->score, 90);
      EXPECT_EQ(c->txtLevelComplete->text, "PERFECT!");
    } else {
      EXPECT_EQ(c->txtLevelComplete->text, "NOT GOOD");
    }
  }
}

}  // namespace
