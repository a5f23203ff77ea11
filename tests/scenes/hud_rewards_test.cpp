// What the HUD pays after a win, on the Main scene of hud_fixture.h: the rewards the game can
// give, the earnings and their video multiplier, the skin progress and the bonus of a world done.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/hud/hud_art.h"
#include "game/hud/multiplier_trigger.h"
#include "tests/scenes/hud_fixture.h"

namespace {

using namespace hud_testing;

// Builds a tiny shop by hand instead of using the shipped assets, so that one skin and one decor
// reward resolve and one of each does not. The list keeps its order, with the dropped entries
// closed up.
TEST(HudRewards, RewardsTheGameCannotGiveAreLeftOut) {
  testing_support::EngineFixture f;
  AssetRegistry assets;
  std::string error;
  ASSERT_TRUE(assets.LoadText("rewards.json", R"({"assets": [
    {"type": "IntVariableObject", "id": "mintUnlocked"},
    {"type": "IntVariableObject", "id": "intSkin"},
    {"type": "IntVariableObject", "id": "benchUnlocked"}]})", error)) << error;
  ASSERT_TRUE(assets.Finish(error)) << error;
  game::ShopContent shop;
  shop.skins.resize(3);
  shop.skins[1].unlock = "mintUnlocked";
  shop.skins[2].unlock = "gone";  // the start-up check names it
  game::FlowContent flow;
  flow.worlds = {{{{"bench", {}, "benchUnlocked", ""}}}};
  // Pairs of decor flag and index. Skin 1 has its unlock variable and stays; skin 2 names an
  // absent one and goes. Decor 0 is the bench and stays; decor 1 is past the single item of the
  // world and goes with a log line.
  shop.rewards = {{false, 1}, {false, 2}, {true, 0}, {true, 1}};
  LogCapture log;
  auto rewards = game::LoadSkinSprites(assets, shop, flow, "test, field ");
  ASSERT_EQ(rewards.size(), 2u);
  EXPECT_FALSE(rewards[0].decor);
  EXPECT_EQ(rewards[0].intVar, assets.Find<IntVariableObject>("mintUnlocked"));
  EXPECT_EQ(rewards[0].intCurrent, assets.Find<IntVariableObject>("intSkin"));
  EXPECT_TRUE(rewards[1].decor);
  // With one world in the flow, world 5 resolves to 5 % 1 = 0, the world with the bench.
  EXPECT_EQ(rewards[1].In(5).skin, game::hud_art::DecorPicture("bench"));  // worlds wrap
  EXPECT_EQ(rewards[1].In(5).intVar, assets.Find<IntVariableObject>("benchUnlocked"));
  EXPECT_EQ(log.Count("test, field rewards: decor reward 1: world 1 has 1 decor items"), 1);
}

// ---- Earnings ----

TEST_F(HudTest, ThreeStarsCountUpToThirtyAndTheTapRollsTheCash) {
  // Three stars pay 30, and starting at 9990 takes the roll across 10,000, which also checks the
  // thousands separator: 9990 + 30 = 10,020.
  Int("intFeedbacksActive") = 1;
  Int("intStars") = 3;
  Int("intCash") = 9990;
  StartMain();
  WinLevel();
  int starsAt[3] = {-1, -1, -1};
  std::vector<std::string> earn;
  for (int frame = 0; frame < 240; ++frame) {
    f.Step();
    // Keeps the first frame on which each star is active; -1 means not seen yet.
    for (int i = 0; i < 3; ++i)
      if (starsAt[i] < 0 && Find("StarObj")->GetChild(i)->FindChild("Star")->ActiveSelf()) starsAt[i] = frame;
    // Stores a text only when it differs from the last one, so the list holds the distinct values
    // in order however many frames each stays up.
    if (Shown("EarnObj") && (earn.empty() || earn.back() != TextOf("Earn"))) earn.push_back(TextOf("Earn"));
  }
  // Frames count from 0, so index 107 is the 108th step, and 108 / 60 = 1.8 seconds.
  EXPECT_EQ(starsAt[0], 107);  // 1.8 seconds after the win
  EXPECT_EQ(starsAt[1] - starsAt[0], 12);  // 0.2 seconds apart
  EXPECT_EQ(starsAt[2] - starsAt[1], 12);
  ASSERT_EQ(earn.size(), 30u);  // "+0" is replaced before a frame shows it
  EXPECT_EQ(earn.front(), "+1");
  EXPECT_EQ(earn.back(), "+30");
  EXPECT_TRUE(Shown("BtnNoVideo"));
  EXPECT_TRUE(Shown("TapToContinue"));

  Tap();
  EXPECT_TRUE(Shown("FlyingDollars"));
  EXPECT_FALSE(Shown("TapToContinue"));
  std::vector<std::string> cash;
  for (int frame = 0; frame < 240; ++frame) {
    f.Step();
    if (cash.empty() || cash.back() != TextOf("Dollars")) cash.push_back(TextOf("Dollars"));
  }
  // From 9,990 to 10,020 inclusive is 31 values. They are indexed from the end, so any text
  // recorded before the roll does not shift the check.
  ASSERT_GE(cash.size(), 31u);
  EXPECT_EQ(cash[cash.size() - 31], "$9,990");
  EXPECT_EQ(cash[cash.size() - 30], "$9,991");
  EXPECT_EQ(cash.back(), "$10,020");
  EXPECT_EQ(Stored("intCash"), 10020);
  EXPECT_TRUE(Shown("SkinProgObj"));
}

// With feedback off the stored 3 stars must not count: the win is treated as one star, which pays
// 10, and 50 + 10 = 60.
TEST_F(HudTest, FeedbackOffShowsNoStarsAndPaysTen) {
  Int("intFeedbacksActive") = 0;
  Int("intStars") = 3;
  Int("intCash") = 50;
  StartMain();
  WinLevel();
  Seconds(1.8f);
  EXPECT_TRUE(Shown("EarnObj"));
  EXPECT_EQ(TextOf("Earn"), "+10");
  EXPECT_FALSE(Shown("StarObj"));
  EXPECT_EQ(Int("intStars"), 1);
  // The button is still hidden 0.5 seconds after the earnings appear and is up by 0.7, which
  // brackets its delay.
  Seconds(0.5f);
  EXPECT_FALSE(Shown("BtnNoVideo"));
  Seconds(0.2f);
  EXPECT_TRUE(Shown("BtnNoVideo"));
  Tap();
  Seconds(3);
  EXPECT_EQ(Stored("intCash"), 60);
}

// Two stars earn 20, times 4 is 80, and 100 + 80 = 180 in the store.
TEST_F(HudTest, VideoPaysTheMultiplierTheNeedleStoppedOn) {
  ads.available = true;
  Int("intFeedbacksActive") = 1;
  Int("intStars") = 2;
  Int("intCash") = 100;
  StartMain();
  WinLevel();
  Seconds(1.8f + 1.0f + 0.5f);
  ASSERT_TRUE(Shown("BtnDouble"));
  EXPECT_FALSE(Shown("BtnNothanks"));
  TapOn("Claim");  // stops the needle and asks for the video
  EXPECT_EQ(heard.LastPayload("OnRvRequest"), Payload{std::string("End_Level_Winnings")});
  // Sets the multiplier by hand once the needle has stopped, so the result does not depend on
  // where the needle was at the press.
  Find("BtnDouble")->GetComponent<game::MultiplierTrigger>()->ToFour();
  EXPECT_EQ(Find("Claim")->FindChild("Label")->GetComponent<Text>()->text, "+80");
  Seconds(2.5f);
  EXPECT_FALSE(Shown("BtnNothanks"));  // the press cancelled its late appearance
  EXPECT_EQ(Int("intMultiplier"), 4);  // the stopped needle no longer changes it

  Raise("OnRvReward", Payload{std::string("End_Level_Winnings")});
  EXPECT_EQ(TextOf("Earn"), "+80");
  EXPECT_FALSE(Shown("BtnDouble"));
  auto& list = Controller()->flyingDollarsList;
  std::vector<bool> sent(list.size(), false);
  for (int frame = 0; frame < 180; ++frame) {
    f.Step();
    // Latches each object once seen active, because one that has already hidden again must still
    // count as sent.
    for (size_t i = 0; i < list.size(); ++i) sent[i] = sent[i] || list[i]->ActiveSelf();
  }
  EXPECT_EQ(std::count(sent.begin(), sent.end(), true), 8);
  // The eight sent are the first eight of the list, not just any eight.
  EXPECT_TRUE(sent[7] && !sent[8]);
  Seconds(3);
  EXPECT_EQ(Stored("intCash"), 180);
  EXPECT_TRUE(Shown("SkinProgObj"));
}

// Without its way on, an offer whose video never pays would hold the player for good.
TEST_F(HudTest, ATapThatClosesAnAdDoesNotAlsoMoveTheScreenOn) {
  // The tap is split around the ad's closing: the press arrives while the ad shows, the release
  // after it has gone. Checking for an ad only at the release would let this tap start the payout.
  Int("intFeedbacksActive") = 1;
  Int("intStars") = 3;
  StartMain();
  WinLevel();
  Seconds(5);
  ASSERT_TRUE(Shown("TapToContinue"));
  ads.showing = true;  // an ad is on screen; the player presses its close button
  f.engine.GetInput().QueuePointerDown({540, 300});
  f.Step();
  ads.showing = false;  // the press closed it
  f.engine.GetInput().QueuePointerUp({540, 300});
  f.Step();
  EXPECT_TRUE(Shown("TapToContinue"));
  EXPECT_FALSE(Shown("FlyingDollars"));
  Tap();  // the next tap is meant for the game
  EXPECT_TRUE(Shown("FlyingDollars"));
}

TEST_F(HudTest, AVideoThatNeverPaysBringsTheWayOnBackOnceTheAdIsGone) {
  ads.available = true;
  const struct {
    // With an increase of 25, progress 10 ends at 35, so the bar is not full and doubling is
    // offered. Progress 80 fills it, so the skin itself is offered.
    int progress;
    const char* offer;
    const char* wayOn;
  } cases[] = {{10, "Claim", "BtnNothanks"}, {10, "BtnDoubleSkinProgress", "BtnNoThanksSkinDouble"},
               {80, "BtnGetSkin", "BtnSkipSkin"}};
  for (auto& c : cases) {
    SCOPED_TRACE(c.offer);
    Int("intSkinProgress") = c.progress;
    StartMain();
    if (std::string(c.offer) == "Claim") {
      WinLevel();
      Seconds(1.8f + 0.7f);
    } else {
      WinAndTakePlainPayout();
      Seconds(2.5f);
    }
    TapOn(c.offer);
    ads.showing = true;
    // Longer than the three-second wait checked below, so a timer that also ran while the ad was
    // up would bring the button back too early.
    Seconds(6);
    EXPECT_FALSE(Shown(c.wayOn));
    ads.showing = false;  // closed early: no reward
    // Hidden at 2.9 seconds after the ad has gone and shown at 3.1, which places the return at
    // about three seconds. The offer stays up beside it.
    Seconds(2.9f);
    EXPECT_FALSE(Shown(c.wayOn));
    Seconds(0.2f);
    EXPECT_TRUE(Shown(c.wayOn));
    EXPECT_TRUE(Shown(std::string(c.offer) == "Claim" ? "BtnDouble" : c.offer));
  }
}

TEST_F(HudTest, ReviewIsAskedAfterTheSecondAndNineteenthWin) {
  // Pairs of wins before this one and requests expected. The win is counted first, so 1 becomes
  // the second and 18 the nineteenth; the first and third ask for nothing.
  const std::pair<int, int> cases[] = {{1, 1}, {18, 1}, {2, 0}, {0, 0}};
  for (auto& [before, asks] : cases) {
    // The recorder's probe survives scene loads, so requests from the previous case would
    // otherwise be counted again.
    heard.Clear();
    Int("intLevelUI") = before;
    Int("intLevel") = 0;
    Int("intVanArrived") = 1;
    StartMain();
    WinLevel();
    Seconds(1.9f);
    EXPECT_EQ(heard.Count("OnRequestReviewbox"), asks) << "levels won before: " << before;
  }
}

// The bar counts from the world's share done before the win to the share done with it.
TEST_F(HudTest, WorldProgressCountsTheLevelJustWon) {
  // Shares are cut down to whole percents, not rounded: 2 of 3 is 66, 13 of 14 is 92 and 1 of 14
  // is 7. The last level still ends on exactly 100.
  const struct {
    int length, level;
    const char *from, *to;
  } cases[] = {{3, 0, "0%", "33%"}, {3, 1, "33%", "66%"}, {3, 2, "66%", "100%"},
               {2, 0, "0%", "50%"}, {14, 13, "92%", "100%"}, {14, 0, "0%", "7%"}};
  for (auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.level) + " of " + std::to_string(c.length));
    world.length = c.length;
    Int("intLevel") = c.level;
    StartMain();
    WinLevel();
    std::vector<std::string> shown;
    for (int frame = 0; frame < 6 * 60; ++frame) {
      f.Step();
      if (Shown("ProgressBar") && (shown.empty() || shown.back() != TextOf("Percent"))) shown.push_back(TextOf("Percent"));
    }
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.front(), c.from);
    EXPECT_EQ(shown.back(), c.to);
  }
}

// ---- Skin progress ----

TEST_F(HudTest, ProgressFillsByItsIncreaseThenADoubleFillsTheBar) {
  // The win adds 25, taking 50 to 75. The video adds the same 25 again, which reaches 100, so the
  // reward is offered and the stored progress returns to 0.
  ads.available = true;
  Int("intSkinProgress") = 50;
  StartMain();
  WinAndTakePlainPayout();
  EXPECT_TRUE(Shown("SkinProgObj"));
  std::vector<std::string> percent;
  int offerAt = -1, noThanksAt = -1;
  for (int frame = 0; frame < 120; ++frame) {
    f.Step();
    if (percent.empty() || percent.back() != TextOf("SkinPercent")) percent.push_back(TextOf("SkinPercent"));
    if (offerAt < 0 && Shown("BtnDoubleSkinProgress")) offerAt = frame;
    if (noThanksAt < 0 && Shown("BtnNoThanksSkinDouble")) noThanksAt = frame;
  }
  EXPECT_EQ(percent.front(), "50%");
  EXPECT_EQ(percent.back(), "75%");
  EXPECT_GE(percent.size(), 20u);  // every step of the fill is shown
  EXPECT_EQ(Stored("intSkinProgress"), 75);
  // Sixty frames, so the way to decline comes one second after the offer.
  EXPECT_EQ(noThanksAt - offerAt, 60);
  TapOn("BtnDoubleSkinProgress");
  EXPECT_EQ(heard.LastPayload("OnRvRequest"), Payload{std::string("Skin_Progress_Double")});
  EXPECT_FALSE(Shown("BtnNoThanksSkinDouble"));
  Raise("OnRvReward", Payload{std::string("Skin_Progress_Double")});
  EXPECT_FALSE(Shown("BtnDoubleSkinProgress"));  // doubled once per level
  Seconds(1);
  EXPECT_EQ(Stored("intSkinProgress"), 0);  // full at 100, and reset
  EXPECT_TRUE(Shown("BtnGetSkin"));
  EXPECT_TRUE(Shown("RayObj"));
  Seconds(1);
  EXPECT_TRUE(Shown("BtnSkipSkin"));
}

TEST_F(HudTest, AFullBarWithoutVideoPassesTheRewardOver) {
  // 74 + 25 = 99 already counts as full, though the label shows 99%. 90 and 100 would pass 100,
  // and the label stops there.
  const struct {
    int progress;
    int shownPercent;
  } cases[] = {{74, 99}, {90, 100}, {100, 100}};
  for (auto& c : cases) {
    SCOPED_TRACE("progress " + std::to_string(c.progress));
    // Needed for more than the count below: WinAndTakePlainPayout stops waiting once any
    // OnShowInter has been heard, so one from the previous case would end its wait early.
    heard.Clear();
    Int("intSkinProgress") = c.progress;
    Int("intCurrentSkinProgressIndex") = 2;
    StartMain();
    WinAndTakePlainPayout();
    Seconds(1);
    EXPECT_EQ(Stored("intSkinProgress"), 0);
    // The index moves from 2 to 3 although nothing was unlocked, so the next full bar is for the
    // following reward.
    EXPECT_EQ(Stored("intCurrentSkinProgressIndex"), 3);
    EXPECT_TRUE(Shown("BtnNovideoSkin"));
    EXPECT_TRUE(Shown("TapToContinueSkinProg"));
    EXPECT_EQ(TextOf("SkinPercent"), std::to_string(c.shownPercent) + "%");
    Tap();
    EXPECT_EQ(heard.Count("OnShowInter"), 1);
  }
}

TEST_F(HudTest, SkinRewardIsUnlockedWornAndGoesStraightToTheOffice) {
  ads.available = true;
  // One win short of full, since 75 + 25 = 100, so the reward is offered right after this level.
  Int("intSkinProgress") = 75;
  Int("intCurrentSkinProgressIndex") = 0;  // the first skin
  StartMain();
  WinAndTakePlainPayout();
  Seconds(1);
  ASSERT_TRUE(Shown("BtnGetSkin"));
  TapOn("BtnGetSkin");
  EXPECT_EQ(heard.LastPayload("OnRvRequest"), Payload{std::string("Skin_Progress")});
  Raise("OnRvReward", Payload{std::string("Skin_Progress")});
  // The reward is paid inside Raise, and one step is enough for the Office scene to be loaded.
  f.Step();
  EXPECT_EQ(Stored("intSkin1Unlocked"), 1);
  EXPECT_EQ(Stored("intSkin"), 1);
  EXPECT_EQ(Stored("intCurrentSkinProgressIndex"), 1);
  EXPECT_EQ(Stored("intSkinProgress"), 0);
  EXPECT_NE(f.engine.Scenes().GetScene("Office"), nullptr);
  EXPECT_EQ(heard.Count("OnShowInter"), 0);
}

TEST_F(HudTest, DecorRewardIsTheItemOfTheWorldBeingPlayed) {
  ads.available = true;
  Int("intSkinProgress") = 75;
  Int("intCurrentSkinProgressIndex") = 3;  // the second decor item of each world
  // Worlds are numbered from 0 here but from 1 in the variable names, so 2 matches
  // intWorld3Decor1. The item number in the name starts at 0, so Decor1 is the second item.
  Int("intWorld") = 2;
  StartMain();
  WinAndTakePlainPayout();
  Seconds(1);
  EXPECT_EQ(Find("SkinFill")->GetComponent<Image>()->sprite, game::hud_art::DecorPicture("flowerBaskets"));
  Raise("OnRvReward", Payload{std::string("Skin_Progress")});
  EXPECT_EQ(heard.LastPayload("OnUnlockDecor"), (Payload{1, 0}));
  EXPECT_EQ(Stored("intWorld3Decor1"), 1);
  EXPECT_EQ(Stored("intWorld1Decor1"), 0);
  EXPECT_FALSE(Shown("SkinProgObj"));
  EXPECT_FALSE(Shown("LevelCompleteObj"));
  EXPECT_FALSE(Shown("StarPoof"));
  // StarPoof, checked as hidden just above, is up by now, so the reveal starts about a second
  // after the reward.
  Seconds(1.05f);
  EXPECT_TRUE(Shown("StarPoof"));
  EXPECT_EQ(heard.Count("OnShowInter"), 0);
  EXPECT_NE(f.engine.Scenes().GetScene("Main"), nullptr);
  Tap();  // the reveal is still on
  EXPECT_EQ(heard.Count("OnShowInter"), 0);
  Seconds(2);
  EXPECT_TRUE(Shown("TapToContinueDecor"));
  Tap();  // and then a tap leads on
  EXPECT_EQ(heard.Count("OnShowInter"), 1);
}

TEST_F(HudTest, NoRewardLeftOrProgressOffGoesStraightToTheInterstitial) {
  // Index 8 has the switch on but no reward left; index 0 has rewards but the switch off. Either
  // alone must skip the card and leave the progress at 10 instead of raising it to 35.
  const std::pair<int, int> cases[] = {{8, 1}, {0, 0}};  // index at the list's end; switch off
  for (auto& [index, active] : cases) {
    heard.Clear();
    Int("intCurrentSkinProgressIndex") = index;
    Int("intSkinProgressActive") = active;
    Int("intSkinProgress") = 10;
    StartMain();
    WinAndTakePlainPayout();
    EXPECT_EQ(heard.Count("OnShowInter"), 1) << index << " " << active;
    EXPECT_FALSE(Shown("SkinProgObj"));
    EXPECT_EQ(Int("intSkinProgress"), 10);
  }
}

// ---- World complete ----

TEST_F(HudTest, HandShakeBonusPaysExactlyOneHundredThenGoesToTheNextWorld) {
  world.announce = false;  // the world is done: the hand-shake scene instead of a level
  Int("intLevel") = 3;
  Int("intCash") = 40;
  Int("intSkinProgress") = 20;
  StartMain();
  Raise("OnShakeHands");
  EXPECT_FALSE(Shown("LevelLabel"));
  EXPECT_TRUE(Shown("ParkComplete"));
  EXPECT_EQ(heard.LastPayload("OnCrossPromoSetActive"), Payload{0});
  Tap();  // the tap area starts the screen; it is no level
  EXPECT_EQ(heard.Count("OnLevelStart"), 0);
  Seconds(3);
  EXPECT_TRUE(Shown("TapToContinueShakeHands"));
  EXPECT_TRUE(Shown("CashObj"));
  // An eager player (or the bot) keeps tapping while the coins fly: the bonus is paid once.
  for (int i = 0; i < 8; ++i) {
    Tap();
    Seconds(0.4f);
  }
  EXPECT_EQ(Int("intMultiplier"), 10);
  Seconds(10);
  EXPECT_EQ(Stored("intCash"), 140);
  EXPECT_EQ(TextOf("Dollars"), "$140");
  EXPECT_EQ(heard.Count("OnNextWorld"), 1);
  EXPECT_FALSE(Shown("SkinProgObj"));
  // The bonus is not a level win, so the progress stays at 20 and does not gain the usual 25.
  EXPECT_EQ(Int("intSkinProgress"), 20);
}

}  // namespace
