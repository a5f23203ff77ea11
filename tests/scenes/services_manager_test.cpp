// The services manager on the fixture of services_fixture.h: the launch, the remote configuration,
// the level notifications, the cross-promotion widget and the review sequence.
#include <gtest/gtest.h>

#include "tests/scenes/services_fixture.h"

namespace {

using namespace services_testing;

// Pins the start from one launch and one ready. Vellotan() returns the prefixed log lines in
// order, so a swapped line or one more line with that prefix fails the comparison. No remote
// values are set here, which is why the lines report 20, 1 and 0.
TEST_F(ServicesTest, LaunchLoadsOfficeAndCrossPromoThenReadyAppliesTheDefaults) {
  // A leftover 7 makes the reset visible: creation puts the timer to 0 and the first tick makes it
  // 1. Without the reset it would end at 8.
  Int("intTimer") = 7;
  Launch();
  publisher.FireReady();
  EXPECT_EQ(Vellotan(), (std::vector<std::string>{"TIMER RESETED", "pellam manager awake", "orvanta init",
                                                  "orvanta ready", "variables loaded", "Ads Cooldown: 20",
                                                  "Ads first level: 1", "GameplayV8: 0", "LOADING INTER"}));
  // The listener has to be in place before Initialize, or a publisher that becomes ready during
  // that call would find nobody to tell.
  EXPECT_EQ(std::vector<std::string>(publisher.calls.begin(), publisher.calls.begin() + 2),
            (std::vector<std::string>{"listener", "init"}));
  EXPECT_EQ(ads.calls, (std::vector<std::string>{"validate", "banner", "load inter"}));
  EXPECT_EQ(ads.subscriptions, 1);
  auto& scenes = f.engine.Scenes();
  EXPECT_NE(scenes.GetScene("Office"), nullptr);
  EXPECT_NE(scenes.GetScene("CrossPromo"), nullptr);
  EXPECT_EQ(scenes.GetScene("Start"), nullptr);
  // The start scene is gone by now, so these two objects are still found because they are among
  // the survivors.
  EXPECT_NE(scenes.Survivors().Find("PellamManager"), nullptr);
  EXPECT_NE(scenes.Survivors().Find("CrossPromo"), nullptr);
  EXPECT_EQ(scenes.Survivors().Find("DebugRoom"), nullptr) << "the panel goes with the start scene";
  EXPECT_EQ(Int("intTimer"), 1) << "reset at creation, then the first tick at once";
}

TEST_F(ServicesTest, DebugRoomLaunchSkipsOfficeAndRemoteConfigButSetsUpAds) {
  // The 5 counts as on and is brought down to 1. The remote value 3 is there to be ignored: a
  // cooldown of 20 and no remote reads show that the configuration was skipped.
  Int("intDebugRoom") = 5;
  Int("intSkinProgress") = 0;
  publisher.remote = {{"InterstitialsTimer", 3}};
  Launch();
  publisher.FireReady();
  auto& scenes = f.engine.Scenes();
  EXPECT_EQ(scenes.GetScene("Office"), nullptr);
  ASSERT_NE(scenes.GetScene("Start"), nullptr);
  EXPECT_NE(scenes.GetScene("CrossPromo"), nullptr);
  EXPECT_TRUE(scenes.GetScene("Start")->Find("DebugRoom")->ActiveSelf());
  EXPECT_EQ(Int("intDebugRoom"), 1);
  EXPECT_EQ(Int("intLoadVariants"), 0);
  EXPECT_EQ(publisher.remoteReads, 0);
  EXPECT_EQ(Int("intCooldown"), 20);
  EXPECT_EQ(ads.subscriptions, 1);
  EXPECT_EQ(ads.Count("banner"), 1);
  // Skin progress was set to 0 before the launch, yet the panel opens at 10%. The two level labels
  // show their variable plus one, so a first ad level of 1 reads as 2.
  auto* skin = scenes.GetScene("Start")->Find("txtSkinProgress")->GetComponent<game::DebugLabel>();
  EXPECT_EQ(skin->text, "10%");
  EXPECT_EQ(scenes.GetScene("Start")->Find("txtJumpToLevel")->GetComponent<game::DebugLabel>()->text, "1");
  EXPECT_EQ(scenes.GetScene("Start")->Find("txtFirstLevel")->GetComponent<game::DebugLabel>()->text, "2");
}

TEST_F(ServicesTest, LevelNotificationsWaitForTheFirstFrameAndReportTheAdvancedLevel) {
  Launch([this](Scene& s) {
    auto* early = s.CreateObject("Early")->AddComponent<RaiseAtCreate>();
    early->channels = {Channel("OnLevelStart"), Channel("OnLevelComplete"), Channel("OnLevelFailed")};
  });
  EXPECT_EQ(publisher.calls, (std::vector<std::string>{"listener", "init"})) << "dropped before ready";
  // A start or a failure reports intLevelUI + 1, so 4 gives 5. For a win the probe has already
  // raised the variable to 5 and it is reported as it stands; adding one there too would give 6.
  Int("intLevelUI") = 4;
  Channel("OnLevelStart")->Raise();
  Channel("OnLevelFailed")->Raise();
  Channel("OnLevelComplete")->Raise();  // the probe (registered later) advances intLevelUI first
  EXPECT_EQ(Int("intLevelUI"), 5);
  EXPECT_EQ(std::vector<std::string>(publisher.calls.begin() + 2, publisher.calls.end()),
            (std::vector<std::string>{"started 5", "failed 5 005", "completed 5 005"}));
}

// Three digits is a minimum width, not a limit: 7 becomes 007, while 1000 keeps its four digits.
TEST(PellamLevelText, PadsToThreeDigits) {
  const std::pair<int, const char*> cases[] = {{0, "000"}, {7, "007"},   {10, "010"},   {42, "042"},
                                               {99, "099"}, {100, "100"}, {999, "999"}, {1000, "1000"}};
  for (auto& [level, text] : cases) EXPECT_EQ(PellamManager::GetPellamLevel(level), text) << level;
}

TEST_F(ServicesTest, RemoteConfigOddValuesAreKeptInRangeAndLoggedOnce) {
  struct Case {
    const char* name;
    RemoteValues remote;
    int cooldown, firstLevel, gameplay, feedbacks, warnings;
  };
  // Timer and first level are held between 0 and 999, so -5 gives 0 and 1000000000000 gives 999. A
  // gameplay value of -1 or 7 falls back to 0 instead of the nearest bound. The huge numbers do
  // not fit an int, so the range has to be applied before narrowing. Each corrected key costs one
  // warning, hence 3.
  const Case cases[] = {
      {"no keys", {}, 20, 1, 0, 0, 0},
      {"variant 1", {{"GameplayV8", 1}}, 20, 1, 1, 1, 0},
      {"all set", {{"InterstitialsTimer", 45}, {"InterstitialsLevels", 3}, {"GameplayV8", 2}}, 45, 3, 2, 0, 0},
      {"negative", {{"InterstitialsTimer", -5}, {"InterstitialsLevels", -2}, {"GameplayV8", -1}}, 0, 0, 0, 0, 3},
      {"huge",
       {{"InterstitialsTimer", 1000000000000}, {"InterstitialsLevels", INT64_MAX}, {"GameplayV8", 7}},
       999, 999, 0, 0, 3},
  };
  Launch();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    f.store.DeleteAll();
    log.Clear();
    // A configuration marked as loaded is not read again, so each row clears the mark; otherwise
    // the numbers of the row before would stay.
    Int("intVariablesLoaded") = 0;
    Int("intColoringActive") = 0;
    publisher.remote = c.remote;
    publisher.FireReady();
    EXPECT_EQ(Int("intCooldown"), c.cooldown);
    EXPECT_EQ(Int("intAdsFirstLevel"), c.firstLevel);
    EXPECT_EQ(Int("intGamePlay"), c.gameplay);
    EXPECT_EQ(Int("intFeedbacksActive"), c.feedbacks);
    EXPECT_EQ(Int("intColoringActive"), 1);
    EXPECT_EQ(f.store.GetInt("intCooldown"), c.cooldown);
    EXPECT_EQ(f.store.GetInt("intColoringActive"), 1);
    EXPECT_EQ(f.store.GetInt("intVariablesLoaded"), 1);
    // The cooldown is written to the store, but the first ad level and the gameplay variant are
    // set in memory without being saved.
    EXPECT_FALSE(f.store.HasKey("intAdsFirstLevel"));
    EXPECT_FALSE(f.store.HasKey("intGamePlay"));
    int warnings = 0;
    for (auto& l : log.Lines()) warnings += l.level == LogLevel::Warning;
    EXPECT_EQ(warnings, c.warnings);
  }
}

TEST_F(ServicesTest, ConfigurationIsAppliedOnceButAdsAreSubscribedAtEveryReady) {
  Launch();
  publisher.remote = {{"InterstitialsTimer", 30}};
  publisher.FireReady();
  // Comparing the number of reads shows more than the kept 30 does: the second ready must not even
  // ask the publisher.
  int reads = publisher.remoteReads;
  publisher.remote = {{"InterstitialsTimer", 5}};
  publisher.FireReady();
  EXPECT_EQ(Int("intCooldown"), 30);
  EXPECT_EQ(publisher.remoteReads, reads);
  EXPECT_EQ(ads.subscriptions, 2);
  EXPECT_EQ(ads.Count("banner"), 2);
  EXPECT_EQ(log.Count("VELLOTAN: variables loaded"), 1);
}

TEST_F(ServicesTest, CrossPromoWidgetFollowsThePayloadAndSurvivesLoads) {
  Launch();
  Object* widget = f.engine.Scenes().Survivors().Find("CrossPromoWidget");
  ASSERT_NE(widget, nullptr);
  // Zero hides the widget and the nonzero payloads, -1 included, show it. The rows run on one
  // widget, so each starts from the state the last one left.
  const std::pair<int, bool> cases[] = {{1, true}, {0, false}, {7, true}, {-1, true}, {0, false}};
  for (auto& [payload, shown] : cases) {
    Channel("OnCrossPromoSetActive")->Raise(Payload{payload});
    EXPECT_EQ(widget->ActiveSelf(), shown) << payload;
  }
}

TEST_F(ServicesTest, ReviewSequenceLogsEachStepAndStopsAtAnError) {
  struct Case {
    bool requestFails, launchFails;
    std::vector<std::string> lines;
    int dialogs;
  };
  const std::string c = "requesting review: ";
  const Case cases[] = {
      {false, false, {c + "created review manager", c + "requesting flow", c + "got flow operation",
                      c + "got review manager", c + "launchFlowOperation"}, 1},
      {true, false, {c + "created review manager", c + "requesting flow", c + "got flow operation", "NetworkError"}, 0},
      {false, true, {c + "created review manager", c + "requesting flow", c + "got flow operation",
                     c + "got review manager", c + "launchFlowOperation", "InternalError"}, 0},
  };
  LocalSdks local(f.engine, {});
  // Only the review SDK comes from the local set; publisher and ads stay scripted, so the log
  // holds no ad or publisher timing of its own.
  Sdks::Install(&publisher, &ads, &local.Review());
  Launch();
  for (const Case& k : cases) {
    local.Review().Settings() = {k.requestFails, k.launchFails};
    int before = local.HeadlessRating().ShowCount();
    log.Clear();
    Channel("OnRequestReviewbox")->Raise();
    EXPECT_EQ(log.Texts().size(), 2u) << "the first two lines come before the raise returns";
    // The other lines come in later frames; ten frames are enough for the whole sequence, whether
    // it fails or not.
    f.Step(10);
    std::vector<std::string> steps;  // the sequence's own lines, not the dialog's
    for (auto& t : log.Texts())
      if (t.rfind("Review: ", 0) != 0) steps.push_back(t);
    EXPECT_EQ(steps, k.lines);
    EXPECT_EQ(local.HeadlessRating().ShowCount() - before, k.dialogs);
  }
  log.Clear();
  // The call starts the same sequence, which runs up to its first wait, and then logs its own
  // line. That line is therefore third although the flow has not finished.
  Manager()->TestReviewBox();
  EXPECT_EQ(log.Texts(), (std::vector<std::string>{c + "created review manager", c + "requesting flow",
                                                   "requesting review"}));
}

}  // namespace
