// The HUD through a level, on the Main scene of hud_fixture.h: what it builds, the start prompt,
// the end of a level won or failed, the milestone map and the score feedback.
#include <gtest/gtest.h>

#include <limits>

#include "game/hud/hud_art.h"
#include "tests/scenes/hud_fixture.h"

namespace {

using namespace hud_testing;

// ---- Content ----

TEST_F(HudTest, MainBuildsFromTheGameDataWithEveryReward) {
  MainController* c = StartMain();
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(assets.ContentErrors(), std::vector<std::string>{});
  ASSERT_EQ(c->skinSpritesList.size(), 8u);
  int decor = 0;
  for (auto& r : c->skinSpritesList) {
    // Adding the flag counts the decor rewards, since true adds 1: three of the eight must be
    // decor.
    decor += r.decor;
    EXPECT_TRUE(r.skin && r.skinOutline && r.intVar);
    // A decor reward carries four per-world entries and any other reward must carry none, so an
    // entry left on a plain skin fails here too.
    EXPECT_EQ(r.perWorld.size(), r.decor ? 4u : 0u);
  }
  EXPECT_EQ(decor, 3);
}

// ---- Level start ----

TEST_F(HudTest, LevelKindPicksTheStartPromptAndTheTapArea) {
  // Kinds 0 and 5 share one prompt, and 3 and 4 another, so the hint is what tells them apart. The
  // tap area is absent for kinds 2, 3 and 4.
  const struct {
    int kind;
    const char* prompt;
    bool tapArea;
    const char* hint;  // of the prompt shown
  } cases[] = {{0, "TapToStartUI", true, "Hold to spray, lift to stop"},
               {1, "LoopTutoUI", true, "Spray the sign through the stencil"},
               {2, "LoopTutoMove", false, "Blow every leaf away"},
               {3, "LoopTutoPaint", false, "Cover the whole surface"},
               {4, "LoopTutoPaint", false, "Spray the wall to bring out the picture"},
               {5, "TapToStartUI", true, "Pick a colour on the panel, then spray"}};
  for (auto& c : cases) {
    world.kind = c.kind;
    StartMain();
    SCOPED_TRACE("kind " + std::to_string(c.kind));
    // All four prompts are checked on each pass, so a second prompt left showing beside the right
    // one fails as well.
    for (const char* p : {"TapToStartUI", "LoopTutoUI", "LoopTutoMove", "LoopTutoPaint"})
      EXPECT_EQ(Shown(p), std::string(p) == c.prompt) << p;
    EXPECT_EQ(Shown("TapArea"), c.tapArea);
    // The hint is looked up under its own prompt because each prompt has a child of that same
    // name.
    EXPECT_EQ(Find(c.prompt)->FindChild("Hint")->GetComponent<engine::Text>()->text, c.hint);
    EXPECT_TRUE(Shown("BtnShop"));
    EXPECT_TRUE(Shown("MilestoneObj"));
    EXPECT_FALSE(Shown("CashObj"));
    EXPECT_EQ(heard.LastPayload("OnCrossPromoSetActive"), Payload{1});
  }
}

// Kinds share prompts: a level after another kind's shows its own hint, not the one before.
TEST_F(HudTest, EachLevelGivesASharedPromptItsOwnHint) {
  // Each pair shares a prompt object but not a hint: 4 then 3 on LoopTutoPaint, 5 then 0 on
  // TapToStartUI.
  const struct {
    int before, kind;
    const char* prompt;
    const char* hint;
  } cases[] = {{4, 3, "LoopTutoPaint", "Cover the whole surface"},
               {5, 0, "TapToStartUI", "Hold to spray, lift to stop"}};
  for (auto& c : cases) {
    SCOPED_TRACE("kind " + std::to_string(c.kind) + " after " + std::to_string(c.before));
    world.kind = c.before;
    StartMain();
    // The second kind is loaded into the running scene, without another StartMain, so the prompt
    // still holds the first kind's hint and has to be given the new one.
    Raise("OnLevelLoad", Payload{c.kind});
    f.Step();
    EXPECT_TRUE(Shown(c.prompt));
    EXPECT_EQ(Find(c.prompt)->FindChild("Hint")->GetComponent<engine::Text>()->text, c.hint);
  }
}

TEST_F(HudTest, NewWorldWaitsForTheVanThenOneTapStartsTheLevelOnce) {
  Int("intLevel") = 0;
  Int("intVanArrived") = 0;
  world.announce = false;  // the van is still arriving
  MainController* c = StartMain();
  Tap();
  EXPECT_FALSE(c->StartedGame());
  EXPECT_EQ(heard.Count("OnLevelStart"), 0);

  // The payload is the level's kind. With announce off the test raises the event itself, and only
  // from here on may a tap start the level.
  Raise("OnLevelLoad", Payload{0});  // the arrival has ended and loaded the level
  Tap();
  // The second tap comes when the level is already running and must not raise OnLevelStart again,
  // hence the count of 1 below.
  Tap();
  EXPECT_TRUE(c->StartedGame());
  EXPECT_EQ(heard.Count("OnLevelStart"), 1);
  EXPECT_EQ(heard.LastPayload("OnCrossPromoSetActive"), Payload{0});
  for (const char* hidden : {"TapToStartUI", "TapArea", "BtnShop", "MilestoneObj"}) EXPECT_FALSE(Shown(hidden)) << hidden;
}

// A later level of the world may start at once, but not before the world has loaded it: a tap
// meanwhile would start nothing, and the prompt would then stand over a started level.
TEST_F(HudTest, ATapWhileTheLevelIsStillLoadingStartsNothing) {
  Int("intLevel") = 1;
  world.announce = false;
  MainController* c = StartMain();
  Tap();
  EXPECT_FALSE(c->StartedGame());
  Raise("OnLevelLoad", Payload{3});
  EXPECT_TRUE(Shown("LoopTutoPaint"));
  // Kind 3 shows no tap area, yet a tap must still start its level once it has loaded.
  Tap();
  EXPECT_TRUE(c->StartedGame());
  EXPECT_EQ(heard.Count("OnLevelStart"), 1);
  EXPECT_FALSE(Shown("LoopTutoPaint"));
}

// Opening and closing the shop must be a clean round trip: the prompt, the cash counter and the
// cross promo all end as they were, and neither tap on a button counts as the tap that starts the
// level.
TEST_F(HudTest, ShopOpensOverThePromptAndClosesBackToIt) {
  StartMain();
  TapOn("BtnShop");
  EXPECT_TRUE(Shown("CustomizePanel"));
  EXPECT_TRUE(Shown("CashObj"));
  EXPECT_FALSE(Shown("TapToStartUI"));
  EXPECT_EQ(heard.LastPayload("OnShop"), Payload{1});
  EXPECT_EQ(heard.LastPayload("OnCrossPromoSetActive"), Payload{0});  // it would cover the sheet
  EXPECT_FALSE(Controller()->StartedGame());  // the sheet takes the tap, not the tap area
  TapOn("BtnCloseShop");
  EXPECT_TRUE(Shown("TapToStartUI"));
  EXPECT_FALSE(Shown("CashObj"));
  EXPECT_EQ(heard.LastPayload("OnShop"), Payload{0});
  EXPECT_EQ(heard.LastPayload("OnCrossPromoSetActive"), Payload{1});
  EXPECT_FALSE(Controller()->StartedGame());
}

TEST_F(HudTest, GaLevelPadsToThreeDigits) {
  // Shorter numbers are filled with zeros on the left, three digits pass unchanged, and 1000,
  // which no longer fits, gives an empty string.
  const std::pair<int, const char*> cases[] = {{0, "000"},   {7, "007"},   {10, "010"}, {99, "099"},
                                               {100, "100"}, {999, "999"}, {1000, ""}};
  for (auto& [level, text] : cases) EXPECT_EQ(MainController::GetGaLevel(level), text) << level;
}

// ---- Level end ----

TEST_F(HudTest, WonLevelLogsAdvancesAndSavesTheCounters) {
  Int("intLevel") = 1;
  // intLevelUI counts from 0 while the label and the log count from 1: a stored 6 reads as LEVEL 7
  // and 007, and after the win a stored 7 reads as LEVEL 8.
  Int("intLevelUI") = 6;
  StartMain();
  EXPECT_EQ(TextOf("LevelLabel"), "LEVEL 7");
  WinLevel();
  EXPECT_TRUE(log.Contains("Level Complete: 007"));
  EXPECT_EQ(Stored("intLevel"), 2);
  EXPECT_EQ(Stored("intLevelUI"), 7);
  EXPECT_TRUE(Shown("LevelCompleteObj"));
  // The level just won had index 1, so dot 1 must take the done sprite while the win screen is up,
  // without a reload.
  EXPECT_EQ(Controller()->MilestoneList()[1]->sprite, game::hud_art::MilestoneDot(true));
  Seconds(0.6f);
  EXPECT_TRUE(Shown("LevelCompleteFX"));

  StartMain();
  EXPECT_EQ(TextOf("LevelLabel"), "LEVEL 8");
}

// With the switch on, a win is still logged under its own number (4 + 1 gives 005), but neither
// counter moves on.
TEST_F(HudTest, KeepSameLevelLeavesTheCounters) {
  switches.keepSameLevel = true;
  Int("intLevel") = 1;
  Int("intLevelUI") = 4;
  StartMain();
  WinLevel();
  EXPECT_TRUE(log.Contains("Level Complete: 005"));
  EXPECT_EQ(Int("intLevel"), 1);
  EXPECT_EQ(Int("intLevelUI"), 4);
}

TEST_F(HudTest, CountersAtTheTopOfAnIntStayThere) {
  constexpr int kMax = std::numeric_limits<int>::max();
  Int("intFeedbacksActive") = 0;
  Int("intLevel") = 1;
  Int("intLevelUI") = kMax;
  // Only 5 below the top, so the level's earnings must stop at the largest int instead of wrapping
  // to a negative sum. The label has the same edge: its usual plus 1 would overflow, so it shows
  // the counter itself.
  Int("intCash") = kMax - 5;
  StartMain();
  EXPECT_EQ(TextOf("LevelLabel"), "LEVEL " + std::to_string(kMax));
  WinLevel();
  EXPECT_EQ(Stored("intLevelUI"), kMax);
  Seconds(2.5f);
  Tap();
  Seconds(3);
  EXPECT_EQ(Stored("intCash"), kMax);
}

TEST_F(HudTest, FailedLevelWaitsThenEachTapAsksForTheInterstitial) {
  Int("intLevel") = 1;
  Int("intLevelUI") = 3;
  StartMain();
  Tap();
  Raise("OnLevelFailed");
  EXPECT_TRUE(log.Contains("Level Failed: 004"));
  EXPECT_TRUE(Shown("LevelFailedObj"));
  Tap();
  EXPECT_EQ(heard.Count("OnShowInter"), 0);  // the prompt comes after 2 seconds
  Seconds(2);
  EXPECT_TRUE(Shown("TapToContinueFailed"));
  Tap();
  Tap();
  EXPECT_EQ(heard.Count("OnShowInter"), 2);
  // A failure leaves both counters alone, so the same level comes up again.
  EXPECT_EQ(Int("intLevel"), 1);
  EXPECT_EQ(Int("intLevelUI"), 3);
}

// The line says how close the score came to the pass mark (above 25); no score, no claim.
TEST_F(HudTest, FailedLineTellsHowCloseTheScoreCame) {
  // The pairs 18 and 17.9 pin the edge between the first two lines. A score of 0 still counts as a
  // score and gets the advice, while no score at all gets the neutral line.
  const struct {
    bool scored;
    float score;
    const char* text;
  } cases[] = {{true, 25, "So close! Try again"},  {true, 18, "So close! Try again"},
               {true, 17.9f, "Getting there! Try again"}, {true, 8, "Getting there! Try again"},
               {true, 3, "Hold on the lines, lift between them"}, {true, 0, "Hold on the lines, lift between them"},
               {false, 0, "Try again!"}};
  for (auto& c : cases) {
    SCOPED_TRACE(c.scored ? std::to_string(c.score) : "no score");
    StartMain();
    Tap();
    // The score has to arrive before the failure, because the line is read straight after
    // OnLevelFailed.
    if (c.scored) Raise("OnScoreSet", Payload{c.score});
    Raise("OnLevelFailed");
    EXPECT_TRUE(Shown("FailedText"));
    EXPECT_EQ(TextOf("FailedText"), c.text);
  }
}

// The office must follow whether the ad was closed or was never ready, otherwise a player without
// an ad would be stuck on the failed screen.
TEST_F(HudTest, EitherInterstitialAnswerLoadsTheOffice) {
  for (const char* answer : {"OnInterClosed", "OnInterNotReady"}) {
    StartMain();
    Raise(answer);
    f.Step();
    EXPECT_EQ(f.engine.Scenes().GetScene("Main"), nullptr) << answer;
    EXPECT_NE(f.engine.Scenes().GetScene("Office"), nullptr) << answer;
  }
}

TEST_F(HudTest, WithoutTheWorldTheLabelAndBlendsStayAsBuilt) {
  switches.dontLoadWorld = true;
  Int("intLevelUI") = 4;
  MainController* c = StartMain();
  EXPECT_EQ(f.engine.Scenes().GetScene("World1"), nullptr);
  // The stored 4 would read LEVEL 5, so LEVEL 1 shows that the label was never filled in from the
  // counter.
  EXPECT_EQ(TextOf("LevelLabel"), "LEVEL 1");
  EXPECT_EQ(c->cameraBrain->CustomBlends(), nullptr);
  EXPECT_FALSE(c->GrowsSkin());
}

// ---- Milestone map ----

TEST_F(HudTest, MapShowsTheWorldsDotsGreenDoneAndThePinOverTheCurrentLevel) {
  world.length = 5;
  Int("intLevel") = 2;
  Int("intWorld") = 3;
  MainController* c = StartMain();
  Object* dots = Find("Dots");
  // The first and last children are not dots and are skipped. Child numbers therefore start at 1,
  // and a world of 5 levels shows children 1 to 5 and hides the rest.
  for (int i = 1; i < dots->ChildCount() - 1; ++i) EXPECT_EQ(dots->GetChild(i)->ActiveSelf(), i <= 5) << "child " << i;
  const auto& list = c->MilestoneList();
  // The list counts from 0: at level 2, dots 0 and 1 are done, and the pin hangs on dot 2.
  for (int i = 0; i < 5; ++i) EXPECT_EQ(list[i]->sprite, game::hud_art::MilestoneDot(i < 2)) << "dot " << i;
  EXPECT_EQ(c->milestonePin->object()->Parent(), list[2]->object());
  EXPECT_EQ(c->milestonePin->anchoredPosition, (Vec2{0, 60}));
  EXPECT_EQ(c->imgMilestoneFrom->sprite, game::hud_art::WorldBadge(3));
  // World 3 is the last of the four, so the badge of the next world wraps round to 0.
  EXPECT_EQ(c->imgMilestoneTo->sprite, game::hud_art::WorldBadge(0));
}

TEST_F(HudTest, PinHopsToTheNextDotOrToTheNextWorldAfterTheLast) {
  // In the fixture's default world level 2 is the last one, so its win sends the pin on to the
  // next world, while level 1 still has a dot ahead.
  const std::pair<int, const char*> cases[] = {{1, "pinMoveNext"}, {2, "pinMoveFinal"}};
  for (auto& [level, state] : cases) {
    Int("intLevel") = level;
    MainController* c = StartMain();
    WinLevel();
    // The pin is hidden at the win, is back by 1.05 seconds, and has its hop's state by 1.55
    // seconds.
    EXPECT_FALSE(c->milestonePin->object()->ActiveSelf());
    Seconds(1.05f);
    EXPECT_TRUE(c->milestonePin->object()->ActiveSelf());
    Seconds(0.5f);
    EXPECT_EQ(c->milestonePinAnim->CurrentState(), state) << level;
  }
}

// ---- Score feedback ----

TEST_F(HudTest, EachGradeFlashesItsWordColourAndEmojiForOneSecond) {
  Int("intFeedbacksActive") = 1;
  MainController* c = StartMain();
  for (int grade = 0; grade < 3; ++grade) {
    Raise("OnScoreFeedback", Payload{grade});
    EXPECT_TRUE(Shown("FeedbackObj"));
    EXPECT_EQ(TextOf("Word"), c->wordList[grade]);
    EXPECT_EQ(Find("Word")->GetComponent<Text>()->color, c->colorList[grade]);
    EXPECT_EQ(c->imgEmoji->sprite, c->emojiList[grade]);
    // Just over the one second the panel stays up. It must be gone before the next grade is
    // raised, or that grade would meet the hide of this one.
    Seconds(1.02f);
    EXPECT_FALSE(Shown("FeedbackObj")) << grade;
  }
  EXPECT_EQ(c->wordList, (std::vector<std::string>{"OOPS!", "GOOD!", "PERFECT!"}));
}

TEST_F(HudTest, ASecondGradeRestartsThePanelButTheFirstHideStillComes) {
  Int("intFeedbacksActive") = 1;
  StartMain();
  Raise("OnScoreFeedback", Payload{0});
  Seconds(0.4f);
  Raise("OnScoreFeedback", Payload{2});
  EXPECT_EQ(TextOf("Word"), "PERFECT!");
  // 0.4 + 0.62 is 1.02 seconds after the first grade but only 0.62 after the second: the first
  // hide is not cancelled, so PERFECT! goes early.
  Seconds(0.62f);
  EXPECT_FALSE(Shown("FeedbackObj"));
}

TEST_F(HudTest, FeedbackSwitchOffShowsNothing) {
  Int("intFeedbacksActive") = 0;
  StartMain();
  Raise("OnScoreFeedback", Payload{2});
  EXPECT_FALSE(Shown("FeedbackObj"));
  // The word must still be empty, so the grade was dropped before any text was set, not just kept
  // out of sight.
  EXPECT_EQ(TextOf("Word"), "");
}

}  // namespace
