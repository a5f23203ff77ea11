// Only the level under the finger takes the touch: with a window over the level's start screen
// (the shop, the settings, the rating dialogue, an interstitial, a rewarded video) a press, a drag
// across the window, a long hold and the release paint nothing, blow nothing, walk nothing and
// start nothing, for every kind of level; once the window is closed, the first touch on the level
// starts and plays it at once. Played in the real game through the pointer.
#include <gtest/gtest.h>

#include "engine/core/component_type.h"
#include "game/minigames/leaf/leaf_blower_controller.h"
#include "game/minigames/line/line_paint_controller.h"
#include "game/minigames/roller/roll_paint_controller.h"
#include "game/minigames/spray/spray_controller.h"
#include "tests/scenes/game_run.h"

namespace {

using namespace engine;
using testing_support::GameRun;

const char* const kKindNames[] = {"line", "sign", "leaf", "roller", "graffiti", "colouring"};

// What the level is doing with a finger right now, whatever its kind.
struct LevelProbe {
  int kind;

  bool Acting() const {
    if (auto* spray = game::SprayController::Instance(); spray && spray->Painting()) return true;
    if (auto* line = FirstLive<game::LinePaintController>(); line && line->ToolOn()) return true;
    if (auto* roller = FirstLive<game::RollPaintController>(); roller && (roller->ToolOn() || Moved(*roller)))
      return true;
    if (auto* leaf = FirstLive<game::LeafBlowerController>(); leaf && (leaf->BlowerOn() || Moved(*leaf))) return true;
    return false;
  }
  // A spray level counts its first painting touch; a walking level its first second of holding.
  bool FirstInputTaken() const {
    if (auto* spray = game::SprayController::Instance()) return !spray->FirstInputPending();
    if (auto* walk = FirstLive<game::WalkController>()) return walk->Started();
    return false;
  }
  static bool Moved(const game::WalkController& walk) {
    return walk.tgtCube && walk.tgtCube->transform.LocalPosition() != Vec3{};
  }
};

class LevelTouch : public ::testing::TestWithParam<int> {
 protected:
  GameRun run;
  testing_support::ChannelRecorder starts;
  LevelProbe probe{GetParam()};
  bool actedUnderAWindow = false;

  // The level scene of this kind is the one loaded.
  bool KindLoaded() const {
    switch (GetParam()) {
      case 0: return FirstLive<game::LinePaintController>() != nullptr;
      case 2: return FirstLive<game::LeafBlowerController>() != nullptr;
      case 3: return FirstLive<game::RollPaintController>() != nullptr;
      default: return game::SprayController::Instance() != nullptr;
    }
  }

  void LoadLevel() {
    run.SaveAtFirstLevelOf(GetParam());
    if (HasFatalFailure()) return;
    Object* ear = run.f.engine.Scenes().Survivors().CreateObject("LevelStartEar");
    starts.Listen(ear, run.game.Assets(), {"OnLevelStart"});
    run.Launch();
    ASSERT_TRUE(run.WaitFor([&] { return run.StartPromptShown() && run.Shown("BtnShop") && KindLoaded(); }, 30));
    run.Seconds(1.5f);  // the spray tool takes touches after its first second
  }

  // Frames of the game, each checked for the level acting while the window is up.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      run.f.Step();
      if (probe.Acting()) actedUnderAWindow = true;
    }
  }
  void Press(Vec2 p) {
    run.f.engine.GetInput().QueuePointerDown(p);
    Frames(1);
  }
  void DragTo(Vec2 from, Vec2 to, int frames) {
    for (int i = 1; i <= frames; ++i) {
      float t = static_cast<float>(i) / static_cast<float>(frames);
      run.f.engine.GetInput().QueuePointerMove({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
      Frames(1);
    }
  }
  void Release(Vec2 p) {
    run.f.engine.GetInput().QueuePointerUp(p);
    Frames(1);
  }
  Vec2 CentreOf(const std::string& name) {
    Object* o = run.Find(name);
    if (!o) return {270, 480};
    Rect2D r = FrameOf(o).rect;
    return {r.x + r.width / 2, r.y + r.height / 2};
  }
  // Down on `from`, across to `to` and back, held still for 1.5 s (more than a walking level's
  // first second), then lifted.
  void TouchThrough(Vec2 from, Vec2 to) {
    Press(from);
    DragTo(from, to, 20);
    DragTo(to, from, 20);
    Frames(90);
    Release(from);
  }
  void ExpectUntouched(const std::string& window) {
    SCOPED_TRACE(window);
    EXPECT_FALSE(actedUnderAWindow) << "the level painted, blew or walked under the " << window;
    EXPECT_EQ(starts.Count("OnLevelStart"), 0) << "the level started under the " << window;
    EXPECT_FALSE(probe.FirstInputTaken()) << "a touch on the " << window << " was the level's first input";
    EXPECT_TRUE(run.StartPromptShown()) << "the start prompt is back once the " << window << " is closed";
  }
};

TEST_P(LevelTouch, NoWindowOverTheLevelLetsATouchThroughAndTheLevelThenPlays) {
  LoadLevel();
  if (HasFatalFailure()) return;

  run.Tap("BtnShop");
  ASSERT_TRUE(run.Shown("CustomizePanel"));
  TouchThrough(CentreOf("Item0"), CentreOf("Item2"));   // across the items
  TouchThrough(CentreOf("ItemName"), {270, 900});        // the open top, over the turntable
  run.Tap("BtnCloseShop");
  Frames(30);
  ExpectUntouched("shop");

  run.Tap("BtnSettings");
  ASSERT_TRUE(run.Shown("SettingsPanel"));
  TouchThrough({270, 500}, {100, 300});
  run.Tap("BtnCloseSettings");
  Frames(30);
  ExpectUntouched("settings");

  run.Raise("OnRequestReviewbox");
  ASSERT_TRUE(run.WaitShown("RatingCard", 5));
  TouchThrough({270, 500}, {400, 700});
  run.Tap("RatingNotNow");
  Frames(30);
  ExpectUntouched("rating dialogue");

  run.sdks.Ads().ShowInterstitial();
  ASSERT_TRUE(run.sdks.Ads().IsShowingAd());
  TouchThrough({270, 500}, {270, 200});
  ASSERT_TRUE(run.WaitShown("AdClose", 5));
  run.Tap("AdClose");  // the X's release closes it over the start screen
  ASSERT_FALSE(run.sdks.Ads().IsShowingAd());
  Frames(30);
  ExpectUntouched("interstitial");

  ASSERT_TRUE(run.WaitFor([&] { return run.sdks.Ads().IsRewardedVideoAvailable(); }, 5));
  run.sdks.Ads().ShowRewardedVideo("TouchTest");
  ASSERT_TRUE(run.sdks.Ads().IsShowingAd());
  Press({270, 500});  // held through the whole video and lifted after it has gone
  DragTo({270, 500}, {120, 640}, 20);
  while (run.sdks.Ads().IsShowingAd() && run.f.engine.FrameCount() < 100000) Frames(1);
  Frames(30);
  Release({120, 640});
  Frames(30);
  ExpectUntouched("rewarded video");

  // The first touch on the level starts it and, without being lifted, plays it.
  Vec2 from{270, 560}, to{330, 700};
  run.f.engine.GetInput().QueuePointerDown(from);
  run.f.Step();
  EXPECT_EQ(starts.Count("OnLevelStart"), 1);
  EXPECT_FALSE(run.StartPromptShown());
  bool played = false;
  for (int i = 1; i <= 90 && !played; ++i) {
    float t = std::min(1.0f, i / 30.0f);
    run.f.engine.GetInput().QueuePointerMove({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
    run.f.Step();
    played = probe.Acting();
  }
  run.f.engine.GetInput().QueuePointerUp(to);
  run.f.Step();
  if (GetParam() == 0) {  // the line machine rolls off first: its spray takes the next press
    run.Seconds(1);
    run.f.engine.GetInput().QueuePointerDown(from);
    run.f.Step();
    played = probe.Acting();
  }
  EXPECT_TRUE(played) << "the first touch on the level did not play it";
}

INSTANTIATE_TEST_SUITE_P(EveryKind, LevelTouch, ::testing::Range(0, 6),
                         [](const ::testing::TestParamInfo<int>& info) { return std::string(kKindNames[info.param]); });

}  // namespace
