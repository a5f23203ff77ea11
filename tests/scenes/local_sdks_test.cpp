// The local SDKs behind the services manager: the remote configuration file, the test ads in
// every mode and the publisher's analytics file.
#include <gtest/gtest.h>
#include <unistd.h>  // getpid: temporary files of parallel runs must not meet

#include <cstdio>

#include "tests/scenes/services_fixture.h"

namespace {

using namespace services_testing;

// Each row is a run of its own with a new asset registry, so it starts from the default variables.
// The columns show how much of a bad file is lost: a syntax error or a number too large for a
// double refuses the whole file, so GameplayV8 stays at 0, while a text value drops only its own
// field and the GameplayV8 beside it still arrives as 1. In the syntax row the text is 25
// characters long, so column 26 is the place just past its end.
TEST_F(ServicesTest, BrokenRemoteConfigFileGivesOneClearLineAndTheDefaults) {
  const std::string path = ::testing::TempDir() + "services_remote_" + std::to_string(getpid()) + ".json";
  const struct {
    const char* name;
    const char* text;  // null: no file
    int cooldown, gameplay;
    const char* warning;
  } cases[] = {
      {"syntax", "{\"InterstitialsTimer\": 5,", 20, 0, "line 1, column 26"},
      {"not an object", "[5]", 20, 0, "expected an object"},
      {"empty", "", 20, 0, "syntax error"},
      {"missing", nullptr, 20, 0, "cannot be opened (No such file or directory)"},
      {"a number too large for a double", "{\"InterstitialsTimer\": 1e400, \"GameplayV8\": 1}", 20, 0,
       "number 1e400 is too large in field 'InterstitialsTimer'"},
      {"a text value", "{\"InterstitialsTimer\": \"abc\", \"GameplayV8\": 1}", 20, 1, "not integers, ignored: Interstitials"},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The rows share one path, so the file of the row before must go first; otherwise the row
    // without a file would read the last text written.
    std::remove(path.c_str());
    // The unnamed stream closes at the end of this statement, so the text is on disk before the
    // run opens the file.
    if (c.text) std::ofstream(path) << c.text;
    AssetRegistry runAssets;  // outlives the run's scenes
    LoadGameAssets(runAssets);
    std::string error;
    ASSERT_TRUE(runAssets.Finish(error)) << error;
    // Capturing starts after the assets are loaded, so the count below covers the run alone.
    LogCapture lines;
    LocalSdkSettings settings;
    settings.publisher.remoteConfigPath = path;
    LocalRun local(runAssets, {}, settings);
    local.run.Step(3);
    int warnings = 0;
    for (auto& l : lines.Lines())
      if (l.level == LogLevel::Warning) {
        ++warnings;
        EXPECT_NE(l.text.find(path), std::string::npos) << l.text;
        EXPECT_NE(l.text.find(c.warning), std::string::npos) << l.text;
      }
    // Exactly one: none would hide the fault from whoever edits the file, and a second would mean
    // it was reported twice. The loop above has checked that the warning names both the path and
    // the reason.
    EXPECT_EQ(warnings, 1);
    EXPECT_TRUE(lines.Contains("VELLOTAN: variables loaded"));
    EXPECT_EQ(runAssets.Find<IntVariableObject>("intCooldown")->value, c.cooldown);
    EXPECT_EQ(runAssets.Find<IntVariableObject>("intGamePlay")->value, c.gameplay);
  }
  std::remove(path.c_str());
}

// The file the game ships and the local publisher serves: feedback on, no interstitial before the
// third level won, and not one after every level either. Asked for after the wins of a run.
TEST_F(ServicesTest, TheGamesOwnRemoteValuesPaceAdsForAGoodFirstRun) {
  LocalSdkSettings settings;
  settings.publisher.remoteConfigPath = SourceDir() + "/assets/remote/remote_config.json";
  // Loading is far shorter than the 40 s between requests and an ad lasts 3 s, so an answer fits
  // well within the 10 s wait below.
  settings.ads.loadSeconds = 0.2f;
  settings.ads.interstitialSeconds = 3;
  LogCapture lines;
  testing_support::ChannelRecorder heard;
  Int("intVariablesLoaded") = 0;
  LocalRun local(assets, content, settings, [&](Scene& s) {
    heard.Listen(s.CreateObject("Probe"), assets, {"OnInterClosed", "OnInterNotReady"});
  });
  local.run.engine.Scenes().MarkSurviveLoads(local.run.engine.Scenes().GetScene("Start")->Find("Probe"));
  local.run.Step(3);
  for (auto& l : lines.Lines()) EXPECT_NE(l.level, LogLevel::Warning) << l.text;  // the file reads cleanly
  EXPECT_EQ(Int("intFeedbacksActive"), 1);
  // A level of about 40 s; each row is the interstitial asked for after one more win.
  const struct {
    int levelsWon;
    const char* answer;
  } wins[] = {{1, "OnInterNotReady"}, {2, "OnInterNotReady"}, {3, "OnInterClosed"},
              {4, "OnInterNotReady"}, {5, "OnInterClosed"},   {6, "OnInterNotReady"}};
  // The rows run in order on one clock, so each depends on the ads before it. The ad of win 3
  // closes, the request of win 4 comes about 40 s later and is refused, and that of win 5, about
  // 80 s after the close, is granted.
  for (auto& w : wins) {
    SCOPED_TRACE("levels won " + std::to_string(w.levelsWon));
    local.RunUntil(local.Now() + 40);
    Int("intLevelUI") = w.levelsWon;
    heard.Clear();
    Channel("OnShowInter")->Raise();
    double asked = local.Now();
    while (heard.Empty() && local.Now() < asked + 10) local.run.Step();
    // The wait ends at the first frame with an answer. If 10 s pass without one, the list is empty
    // and the comparison fails.
    EXPECT_EQ(heard.Channels(), std::vector<std::string>{w.answer});
  }
}

TEST(RemoteSettings, KeepsOnlyIntegerValuesAndNamesEachOneDropped) {
  LogCapture log;
  // Whole numbers read as in a settings file: 1e12 and 20.0 are whole.
  RemoteValues v = ParseRemoteSettings({{"InterstitialsTimer", "5"}, {"debug", "1"}, {"x", "abc"}, {"GameplayV8", "-1"},
                                        {"y", ""}, {"z", "5&GameplayV8=1"}, {"big", "99999999999999999999"},
                                        {"e", "1e12"}, {"f", "20.0"}, {"h", "2.5"}, {"long", std::string(100000, '7')}});
  // z is taken as one value and not split at the ampersand, so GameplayV8 keeps its own -1.
  EXPECT_EQ(v, (RemoteValues{{"InterstitialsTimer", 5}, {"debug", 1}, {"GameplayV8", -1}, {"e", 1000000000000}, {"f", 20}}));
  std::vector<std::string> warnings;
  for (auto& l : log.Lines())
    if (l.level == LogLevel::Warning) warnings.push_back(l.text);
  // Warnings are expected in key order, not in the order listed above. A long value is cut to its
  // first 40 characters plus its size, which keeps the log line short.
  EXPECT_EQ(warnings, (std::vector<std::string>{"Remote setting big=99999999999999999999: not an integer, ignored",
                                                "Remote setting h=2.5: not an integer, ignored",
                                                "Remote setting long=" + std::string(40, '7') +
                                                    "... (100000 bytes): not an integer, ignored",
                                                "Remote setting x=abc: not an integer, ignored",
                                                "Remote setting y=: not an integer, ignored",
                                                "Remote setting z=5&GameplayV8=1: not an integer, ignored"}));
}

TEST(RemoteJson, KeepsWholeNumbersAndSkipsEveryOtherValue) {
  RemoteValues values;
  std::vector<std::string> skipped;
  std::string error;
  // 1e19 is whole but beyond a signed 64-bit integer, which ends near 9.22e18, so it is skipped,
  // while -9000000000000000000 still fits. The text "7" is skipped too, although
  // ParseRemoteSettings, whose values are all texts, accepts "5". Skipped fields do not make the
  // parse fail.
  ASSERT_TRUE(ParseRemoteJson(R"({"a": 20, "b": -3, "c": 20.0, "d": 1e12, "e": 2.5, "f": "7", "g": true,
                                  "h": null, "i": [1], "j": {"k": 1}, "l": 1e19, "m": -9000000000000000000})",
                              values, skipped, error))
      << error;
  EXPECT_EQ(values, (RemoteValues{{"a", 20}, {"b", -3}, {"c", 20}, {"d", 1000000000000}, {"m", -9000000000000000000}}));
  EXPECT_EQ(skipped, (std::vector<std::string>{"e", "f", "g", "h", "i", "j", "l"}));
  // A key given twice is not a setting anyone can rely on: the whole file is refused.
  values.clear();
  EXPECT_FALSE(ParseRemoteJson("{\"a\": 1,\n \"a\": 2}", values, skipped, error));
  // The second line begins with a space, so the repeated key starts at column 2.
  EXPECT_NE(error.find("line 2, column 2: field \"a\" appears twice"), std::string::npos) << error;
}

TEST_F(ServicesTest, LocalAdsInEveryTestModeNeverLeaveTheGameWaiting) {
  struct Case {
    const char* mode;
    const char* answer;
    double minSeconds, maxSeconds;
    bool rvPays;
  };
  const Case cases[] = {
      {"normal", "OnInterClosed", 4.9, 5.2, true},       {"close-early", "OnInterClosed", 2.4, 2.7, false},
      {"never-close", "OnInterClosed", 5.9, 8.2, false}, {"fail", "OnInterNotReady", 0, 0.1, false},
      {"no-fill", "OnInterNotReady", 0, 0.1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    LocalSdkSettings settings;
    // Zero for both keeps the pacing rules from refusing a request made 1.5 s into the run, so the
    // answer depends on the test mode alone.
    settings.publisher.remoteSettings = {{"InterstitialsTimer", "0"}, {"InterstitialsLevels", "0"}};
    ASSERT_TRUE(ParseAdsTestMode(c.mode, settings.ads));
    // Declared before the run, so it is destroyed after the scene whose probe reports to it.
    testing_support::ChannelRecorder heard;
    // All modes share the fixture's assets, so whatever the previous run left in this variable is
    // cleared.
    Int("intVariablesLoaded") = 0;
    LocalRun local(assets, content, settings, [&](Scene& s) {
      heard.Listen(s.CreateObject("Probe"), assets, {"OnInterClosed", "OnInterNotReady", "OnRvReward"});
    });
    // The probe must outlive the office load, as the Main scene's listeners would be there.
    local.run.engine.Scenes().MarkSurviveLoads(local.run.engine.Scenes().GetScene("Start")->Find("Probe"));
    local.RunUntil(1.5);
    Channel("OnShowInter")->Raise();
    double asked = local.Now();
    while (heard.Empty() && local.Now() < asked + 70) local.run.Step();
    ASSERT_EQ(heard.Channels(), std::vector<std::string>{c.answer});
    double took = local.Now() - asked;
    // The bounds tell apart modes that give the same answer: close-early must answer in about half
    // the time of normal, and never-close must still answer, by 8.2 s at the latest.
    EXPECT_GE(took, c.minSeconds);
    EXPECT_LE(took, c.maxSeconds);
    heard.Clear();
    local.RunUntil(asked + 12);  // the next rewarded video has loaded
    Channel("OnRvRequest")->Raise(Payload{std::string("End_Level_Winnings")});
    local.RunUntil(asked + 40);
    // True only for exactly one reward and nothing else heard; a mode that does not pay passes
    // with any other list, an empty one included.
    EXPECT_EQ(heard.Channels() == std::vector<std::string>{"OnRvReward"}, c.rvPays);
    EXPECT_FALSE(local.sdks.Ads().IsShowingAd());
  }
}

TEST_F(ServicesTest, LocalPublisherAppendsLevelEventsAsJsonLines) {
  const std::string path = ::testing::TempDir() + "services_analytics_" + std::to_string(getpid()) + ".jsonl";
  std::remove(path.c_str());
  // Each pass destroys its SDK before the next opens the same path, so the second must add to the
  // file and not truncate it.
  for (int run = 0; run < 2; ++run) {  // a second run appends
    LocalPublisherSdk sdk({"", {}, path, 0});
    sdk.LevelStarted(5);
    sdk.LevelCompleted(5, nullptr, "005");
  }
  const std::string started = "{\"time\":0.000000,\"event\":\"level_started\",\"level\":5}";
  const std::string completed = "{\"time\":0.000000,\"event\":\"level_completed\",\"level\":5,\"level_text\":\"005\"}";
  EXPECT_EQ(ReadFile(path), started + "\n" + completed + "\n" + started + "\n" + completed + "\n");
  EXPECT_EQ(log.Count("Analytics: level_completed 5 (005)"), 2);
  std::remove(path.c_str());
}

TEST(LocalPublisher, TheAnalyticsFileIsCappedAndKeepsTheNewestRecords) {
  const std::string path = ::testing::TempDir() + "capped_analytics_" + std::to_string(getpid()) + ".jsonl";
  std::remove(path.c_str());
  // The capped log sets its full file aside under this second name, so a leftover from an earlier
  // run would be read as part of the result.
  std::remove((path + ".1").c_str());
  PublisherSettings settings{"", {}, path, 0};
  settings.analyticsMaxBytes = 300;
  LocalPublisherSdk sdk(settings);
  for (int level = 1; level <= 40; ++level) sdk.LevelStarted(level);
  std::string older = ReadFile(path + ".1"), newer = ReadFile(path);
  // The limit holds for each file separately. A record with a two-digit level takes 53 bytes, so
  // five fit in 300 (265 bytes) and a sixth would make 318.
  EXPECT_LE(older.size(), 300u);
  EXPECT_LE(newer.size(), 300u);
  // Together the two files are the last records, in order, ending with the newest.
  std::string kept = older + newer, expected;
  // Builds the expected text backwards from level 40 until it is as long as what was kept. A lost,
  // repeated or cut record then shows as a difference.
  for (int level = 40; expected.size() < kept.size(); --level)
    expected = "{\"time\":0.000000,\"event\":\"level_started\",\"level\":" + std::to_string(level) + "}\n" + expected;
  EXPECT_EQ(kept, expected);
  // This also rules out two empty files, for which the loop above would not run and the comparison
  // would pass.
  EXPECT_GT(older.size(), 200u);  // the older file was full when it was set aside
  std::remove(path.c_str());
  std::remove((path + ".1").c_str());
}

// The two paths fail at different moments: the missing folder when the file is opened, /dev/full
// only when the data is written. Either way the second event must pass without another warning.
TEST(LocalPublisher, AnAnalyticsFileThatCannotBeWrittenIsReportedOnce) {
  // /dev/full opens, takes the buffered line and fails as a full disk does when it is written.
  for (const std::string& path : {::testing::TempDir() + "no/such/folder/a.jsonl", std::string("/dev/full")}) {
    SCOPED_TRACE(path);
    LogCapture log;
    LocalPublisherSdk broken({"", {}, path, 0});
    broken.LevelFailed(1, nullptr, "001");
    broken.LevelFailed(1, nullptr, "001");
    int warnings = 0;
    for (auto& l : log.Lines()) warnings += l.level == LogLevel::Warning && l.text.find(path) != std::string::npos;
    EXPECT_EQ(warnings, 1);
  }
}

}  // namespace
