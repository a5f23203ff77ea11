// The manager's ads on the fixture of services_fixture.h: the cooldown and the first ad level, the
// interstitial's one answer, the rewarded video's payment, pause and banner.
#include <gtest/gtest.h>

#include "tests/scenes/services_fixture.h"

namespace {

using namespace services_testing;

TEST_F(ServicesTest, CooldownCountsFromTheFirstTickAtOnce) {
  Launch();
  publisher.FireReady();
  // Above the first ad level, so that only the cooldown can refuse the interstitial.
  Int("intLevelUI") = 3;
  struct Step {
    double at;
    const char* answer;  // null: an interstitial is shown
  };
  // The cooldown is 20 ticks, one a second. The first comes at once instead of after a second, so
  // the twentieth falls at 19 s: 18.9 is still refused and 19.1 is not.
  const Step steps[] = {{10, "OnInterNotReady"}, {18.9, "OnInterNotReady"}, {19.1, nullptr}};
  for (const Step& s : steps) {
    RunUntil(s.at);
    // Cleared at each step, so after the last one an empty list means that the shown ad has not
    // been answered yet.
    answers.Clear();
    Channel("OnShowInter")->Raise();
    if (s.answer) {
      EXPECT_EQ(answers.Lines(), std::vector<std::string>{s.answer}) << s.at;
    }
  }
  EXPECT_TRUE(log.Contains("VELLOTAN: show inter -> interReady: True afterFirstLevel: True cooldown done: False"));
  EXPECT_EQ(log.Count("VELLOTAN: Cooldown done!"), 1);
  EXPECT_TRUE(answers.Empty()) << "the Main scene waits for the closed event";
  EXPECT_EQ(ads.Count("show inter"), 1);
  ads.events.interstitialClosed();
  EXPECT_EQ(answers.Lines(), std::vector<std::string>{"OnInterClosed"});
  EXPECT_EQ(Int("intTimer"), 0);
  answers.Clear();
  RunUntil(Now() + 10);
  Channel("OnShowInter")->Raise();
  EXPECT_EQ(answers.Lines(), std::vector<std::string>{"OnInterNotReady"}) << "within the cooldown again";
}

TEST_F(ServicesTest, FirstAdLevelRuleHoldsWhenTheCooldownIsDone) {
  // An ad is allowed from the first level on, that level included: 2 against 2 is shown, 1 against
  // 2 is not.
  const struct {
    int levelUI, firstLevel;
    bool shown;
  } cases[] = {{1, 2, false}, {0, 1, false}, {2, 2, true}, {3, 1, true}};
  Launch();
  publisher.FireReady();
  for (auto& c : cases) {
    RunUntil(Now() + 21);  // the cooldown is done again
    Int("intLevelUI") = c.levelUI;
    Int("intAdsFirstLevel") = c.firstLevel;
    answers.Clear();
    Channel("OnShowInter")->Raise();
    EXPECT_EQ(Manager()->InterstitialPending(), c.shown) << c.levelUI << " " << c.firstLevel;
    // The shown ad must be closed before the next case, or it would still be pending there. The
    // close also brings the one answer expected below; a refused request has had its answer
    // already.
    if (c.shown) ads.events.interstitialClosed();
    EXPECT_EQ(answers.All().size(), 1u);
  }
}

TEST_F(ServicesTest, InterstitialIsAnsweredOnceEvenWhenTheAdsSdkMisbehaves) {
  Launch();
  publisher.FireReady();
  Int("intLevelUI") = 3;
  RunUntil(21);
  // within is the longest wait for the answer in seconds. A lost close is made up for after about
  // 3 s if no ad is on screen, but only after about 60 s while the SDK still reports one.
  struct Case {
    const char* name;
    bool stuckOnScreen;
    std::function<void()> script;  // what the SDK does right after the show
    const char* answer;
    double within;
  };
  const Case cases[] = {
      {"closed twice", false,
       [this] {
         ads.events.interstitialClosed();
         ads.events.interstitialClosed();
       },
       "OnInterClosed", 0.1},
      {"show failed", false, [this] { ads.events.interstitialShowFailed({520, "failed"}); }, "OnInterNotReady", 0.1},
      {"closed event lost", false, [] {}, "OnInterClosed", 3.1},
      {"stuck on screen", true, [] {}, "OnInterClosed", 60.1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // 100 is well above the cooldown, and 1.1 s is sure to contain a tick, so each case starts
    // with an ad allowed without waiting out the whole time.
    Int("intTimer") = 100;  // cooldown done at the next tick
    RunUntil(Now() + 1.1);
    answers.Clear();
    ads.showing = c.stuckOnScreen;
    Channel("OnShowInter")->Raise();
    double asked = Now();
    c.script();
    while (answers.Empty() && Now() < asked + 90) f.Step();
    EXPECT_EQ(answers.Lines(), std::vector<std::string>{c.answer});
    EXPECT_LE(Now() - asked, c.within);
    ads.events.interstitialClosed();  // a late close goes nowhere
    // Leaves time for a second answer, from a timer or from the late close, to show up before the
    // count.
    RunUntil(Now() + 3);
    EXPECT_EQ(answers.All().size(), 1u);
  }
}

// The parameter is the order of the two SDK callbacks: true when the reward comes before the
// close.
class RewardedOrder : public ServicesTest, public ::testing::WithParamInterface<bool> {};

TEST_P(RewardedOrder, PaysTheLatestPlacementOnceAtTheSecondCallback) {
  bool rewardedFirst = GetParam();
  Launch();
  publisher.FireReady();
  // The cooldown is brought to its end first, so that the checks at the end can show that a paid
  // video starts it over.
  RunUntil(20.5);
  ASSERT_TRUE(Manager()->CoolDownDone());
  RequestRv("Shop_Money");
  // The second request replaces the placement of the first. The SDK's reward names another one,
  // SdkPlacement, yet the payment goes to Shop_Item.
  RequestRv("Shop_Item");
  EXPECT_EQ(ads.Count("show rv Shop_Item"), 1);
  if (rewardedFirst)
    ads.events.rewardedVideoRewarded({"SdkPlacement", "coins", 1});
  else
    ads.events.rewardedVideoClosed();
  // One callback alone pays nothing, whichever it is; the payment waits for both.
  EXPECT_TRUE(answers.Empty());
  if (rewardedFirst)
    ads.events.rewardedVideoClosed();
  else
    ads.events.rewardedVideoRewarded({"SdkPlacement", "coins", 1});
  RunUntil(Now() + 3);
  EXPECT_EQ(answers.Lines(), std::vector<std::string>{"OnRvReward Shop_Item"});
  EXPECT_FALSE(Manager()->CoolDownDone());
  // The timer restarted at the payment and has had three seconds to tick since.
  EXPECT_LE(Int("intTimer"), 3);
}

INSTANTIATE_TEST_SUITE_P(BothOrders, RewardedOrder, ::testing::Bool());

TEST_F(ServicesTest, RewardedCloseWithoutRewardPaysNothingUntilALaterReward) {
  Launch();
  publisher.FireReady();
  RequestRv("End_Level_Winnings");
  ads.events.rewardedVideoClosed();
  RunUntil(Now() + 3);
  EXPECT_TRUE(answers.Empty());
  // The reward carries no data, so the placement paid can only be the one remembered from the
  // request.
  ads.events.rewardedVideoRewarded({});
  EXPECT_EQ(answers.Lines(), std::vector<std::string>{"OnRvReward End_Level_Winnings"});
  answers.Clear();
  ads.events.rewardedVideoAvailabilityChanged(false);
  EXPECT_EQ(answers.Lines(), std::vector<std::string>{"OnRVStateChanged false"});
  // The event above does not change what the scripted SDK answers, so the flag has to be set as
  // well.
  ads.available = false;
  RequestRv("Skin_Progress");
  EXPECT_EQ(ads.Count("show rv Skin_Progress"), 0);
  EXPECT_TRUE(log.Contains("VELLOTAN: RV NOT AVAILABLE: Skin_Progress"));
}

TEST_F(ServicesTest, PauseIsForwardedAndBannerCallbacksAreLogged) {
  Launch();
  publisher.FireReady();
  Manager()->OnApplicationPause(true);
  Manager()->OnApplicationPause(false);
  // One call for each direction: the pause must not be sent twice, and the resume must not be
  // taken for another pause.
  EXPECT_EQ(ads.Count("pause"), 1);
  EXPECT_EQ(ads.Count("resume"), 1);
  ads.events.bannerLoaded();
  ads.events.bannerLoadFailed({204, "no fill"});
  EXPECT_TRUE(log.Contains("VELLOTAN: BANNER LOADED"));
  EXPECT_TRUE(log.Contains("VELLOTAN: BANNER FAILED: 204 no fill"));
}

}  // namespace
