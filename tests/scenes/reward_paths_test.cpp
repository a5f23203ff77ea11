// A full bar's reward taken the way a player takes it: in the real game, through the pointer, with
// a local video watched to the end. Whatever the reward, the player lands on the next level.
#include <gtest/gtest.h>

#include "tests/scenes/game_run.h"

namespace {

using testing_support::GameRun;

TEST(RewardPaths, AWatchedVideoPaysTheRewardAndTheNextLevelFollows) {
  const struct {
    const char* name;
    int rewardIndex;
    const char* unlock;
  } cases[] = {{"skin", 0, "intSkin1Unlocked"}, {"decor", 1, "intWorld1Decor0"}};
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    GameRun run;
    run.Int("intSkinProgress") = 75;  // this level fills the bar
    run.Int("intCurrentSkinProgressIndex") = c.rewardIndex;
    run.Launch();
    ASSERT_TRUE(run.WaitShown("BtnAccept"));
    run.Tap("BtnAccept");
    run.NextLevelStarted();
    run.EndTheLevel("OnLevelComplete");
    ASSERT_TRUE(run.WaitShown("BtnNothanks", 10));
    run.Tap("BtnNothanks");
    ASSERT_TRUE(run.WaitShown("BtnGetSkin", 15));
    run.Tap("BtnGetSkin");
    ASSERT_TRUE(run.WaitFor([&] { return run.sdks.Ads().IsShowingAd(); }, 2));
    ASSERT_TRUE(run.WaitFor([&] { return !run.sdks.Ads().IsShowingAd(); }, 10));  // left alone to the end
    // A tap goes on where the reward asks for one (the decor's reveal ends in a prompt).
    ASSERT_TRUE(run.WaitFor([&] { return run.Shown("TapToContinueDecor") || run.Loaded("Office"); }, 10));
    if (run.Shown("TapToContinueDecor")) run.TapAt({270, 600});
    ASSERT_TRUE(run.WaitFor([&] { return run.Shown("TapToStartUI") && !run.sdks.Ads().IsShowingAd(); }, 30));
    EXPECT_EQ(run.f.store.GetInt(c.unlock), 1);
    EXPECT_EQ(run.f.store.GetInt("intCurrentSkinProgressIndex"), c.rewardIndex + 1);
    EXPECT_EQ(run.Int("intLevel"), 1);  // the next level of the world
  }
}

}  // namespace
