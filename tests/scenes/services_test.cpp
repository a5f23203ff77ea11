// The services manager, the local SDKs and the debug room, driven headless: the start scene is
// built from the real asset files, the publisher and ads SDKs are scripted (or the local ones in
// a test mode), and a probe scene stands in for the Main scene's listeners.
#include <gtest/gtest.h>
#include <unistd.h>  // getpid: temporary files of parallel runs must not meet

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "engine/assets/event_channel.h"
#include "engine/assets/registry.h"
#include "engine/assets/variables.h"
#include "engine/sdk/local_sdks.h"
#include "engine/sdk/sdks.h"
#include "game/services/services_scenes.h"
#include "tests/unit/test_support.h"

namespace {

using namespace engine;
using game::PellamManager;

using testing_support::SourceDir;

// Reads in binary so that comparisons see the exact bytes. A file that cannot be opened gives an
// empty string and no error, so a caller notices it only through what it expects of the text.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Hands the remote values it is given and records every call; ready comes when the test says.
class ScriptedPublisher : public PublisherSdk {
 public:
  // Looked up at the moment of each read, so a test may replace the values between two FireReady
  // calls and the next read sees the new ones.
  RemoteValues remote;
  std::vector<std::string> calls;
  // Counts lookups from the const GetRemoteInt, hence mutable. Keys that are absent count too, so
  // 0 means that the configuration was not consulted.
  mutable int remoteReads = 0;
  std::function<void()> onReady;

  // The registration is logged next to "init" in the same list, which lets a test check the order
  // of the two.
  void SetReadyListener(std::function<void()> f) override {
    calls.push_back("listener");
    onReady = std::move(f);
  }
  // Only records the call. Readiness does not follow from it; the test brings that about with
  // FireReady.
  void Initialize() override { calls.push_back("init"); }
  bool IsReady() const override { return true; }
  // Hands the full 64-bit value through, so holding it in range before it becomes an int is left
  // to the caller.
  int64_t GetRemoteInt(const std::string& key, int64_t fallback) const override {
    ++remoteReads;
    auto it = remote.find(key);
    return it == remote.end() ? fallback : it->second;
  }
  void LevelStarted(int64_t l) override { calls.push_back("started " + std::to_string(l)); }
  // The completion callback is dropped without being called, so nothing in these tests may wait
  // for it.
  void LevelCompleted(int64_t l, std::function<void()>, const std::string& t) override {
    calls.push_back("completed " + std::to_string(l) + " " + t);
  }
  void LevelFailed(int64_t l, std::function<void()>, const std::string& t) override {
    calls.push_back("failed " + std::to_string(l) + " " + t);
  }
  // Needs a listener, so Launch has to come first: calling an empty std::function throws
  // std::bad_function_call.
  void FireReady() { onReady(); }
};

// Records the game's calls; the test fires the events.
class ScriptedAds : public AdsSdk {
 public:
  // Holds the handlers the manager handed over. Tests call them directly to play the part of the
  // SDK, which makes the order and number of callbacks theirs to choose.
  AdsEvents events;
  int subscriptions = 0;
  std::vector<std::string> calls;
  bool available = true;
  bool showing = false;

  // A new set replaces the old one instead of joining it, so one fired event reaches one handler
  // even after several subscriptions; the counter still shows how many there were.
  void SetEvents(AdsEvents e) override {
    events = std::move(e);
    ++subscriptions;
  }
  void ValidateIntegration() override { calls.push_back("validate"); }
  void LoadBanner(BannerPosition) override { calls.push_back("banner"); }
  void LoadInterstitial() override { calls.push_back("load inter"); }
  void ShowInterstitial() override { calls.push_back("show inter"); }
  bool IsRewardedVideoAvailable() const override { return available; }
  void ShowRewardedVideo(const std::string& p) override { calls.push_back("show rv " + p); }
  bool IsShowingAd() const override { return showing; }
  void OnApplicationPause(bool paused) override { calls.push_back(paused ? "pause" : "resume"); }
  // Matches whole entries, so the placement has to be part of the text: "show rv Shop_Item" does
  // not count a request for another placement.
  int Count(const std::string& call) const { return static_cast<int>(std::count(calls.begin(), calls.end(), call)); }
};

// The asset files the services use (others may be unfinished), not yet finished.
void LoadGameAssets(AssetRegistry& assets) {
  std::string error;
  // Finish is left to the caller, because the fixture still has to add its own level lists before
  // the registry is closed.
  for (const char* file : {"/assets/variables.json", "/assets/services.json"})
    EXPECT_TRUE(assets.LoadText(file, ReadFile(SourceDir() + file), error)) << error;
}

// A whole launch on the local SDKs, in an engine of its own.
struct LocalRun {
  // The engine is declared before the SDKs that are built on it, and members are destroyed in
  // reverse, so the SDKs go first and never outlive their engine.
  testing_support::EngineFixture run;
  LocalSdks sdks;
  LocalRun(AssetRegistry& assets, const game::ServicesContent& content, LocalSdkSettings settings,
           const std::function<void(Scene&)>& extra = {})
      : sdks(run.engine, std::move(settings)) {
    run.engine.Scenes().Register("Office", [](Scene&) {});
    // The registry is captured by reference and used whenever the scene is built, so it must
    // outlive the run.
    run.engine.Scenes().Register("CrossPromo", [&assets](Scene& s) { game::BuildCrossPromoScene(s, assets); });
    run.Load("Start", [&](Scene& s) {
      game::AddServicesToStartScene(s, assets, content);
      if (extra) extra(s);
    });
  }
  double Now() { return run.engine.TimeSinceStart(); }
  // Steps whole frames, so the time reached can lie slightly past t. A time already reached
  // returns without a step.
  void RunUntil(double t) {
    while (Now() < t) run.Step();
  }
};

// Raises channels from its creation, before the manager's first frame.
class RaiseAtCreate : public Component {
 public:
  // Not owned; the channels belong to the asset registry. They are assigned after AddComponent
  // returns, so the raise needs OnCreate to run later than that.
  std::vector<EventObject*> channels;
  void OnCreate() override {
    for (auto* c : channels) c->Raise();
  }
};

// Joins a headless engine with scripted SDKs for tests of the services manager. The constructor
// fills the registry and installs the SDKs, then the test may change variables or content, and
// Launch builds the scenes. After that a test raises channels or fires SDK events and reads the
// results from answers, the recorded calls, the log and the variables. Preparing after Launch is
// too late for what the manager reads while it starts.
class ServicesTest : public ::testing::Test {
 protected:
  AssetRegistry assets;  // outlives the engine's scenes
  testing_support::EngineFixture f;
  ScriptedPublisher publisher;
  ScriptedAds ads;
  // Declared before the review SDK, which keeps a pointer to it and so has to be destroyed first.
  HeadlessRatingPresenter rating;
  LocalReviewSdk review{{}, &rating};
  LogCapture log;
  // The ids match the lists the constructor adds. Launch reads this when it builds the start
  // scene, so a test that wants other content changes it before.
  game::ServicesContent content{{"testWorld0", "testWorld1", "testWorld2", "testWorld3"}, {}};
  // Filled in the order the channels are raised. Tests clear it before a request, so what is left
  // belongs to that request alone.
  std::vector<std::string> answers;  // what the probe scene's listeners heard

  ServicesTest() {
    std::string error;
    LoadGameAssets(assets);
    // The lengths differ on purpose, so that a jump that mixes up worlds gives a wrong level. They
    // add up to 40 levels, which makes 39 the last jump index.
    const int lengths[] = {10, 12, 8, 10};
    for (int w = 0; w < 4; ++w) {
      auto* list = assets.Add<IntListObject>("testWorld" + std::to_string(w));
      list->name = list->id;
      // The entries are all zero; for the jumps only the number of entries in each list counts.
      list->list.assign(static_cast<size_t>(lengths[w]), 0);
    }
    EXPECT_TRUE(assets.Finish(error)) << error;
    // Done in the constructor so that the manager, created later by Launch, already finds the
    // SDKs.
    Sdks::Install(&publisher, &ads, &review);
  }
  // The body runs before the members are destroyed, so the global registration is gone before the
  // scripted SDKs it points to.
  ~ServicesTest() override { Sdks::Uninstall(); }

  // Returns a reference, so the same call reads and writes a variable. An unknown id records a
  // failure and yields a shared dummy, which lets the test carry on to its other checks instead of
  // crashing.
  int& Int(const std::string& id) {
    static int missing = 0;
    auto* v = assets.Find<IntVariableObject>(id);
    if (!v) ADD_FAILURE() << "no variable " << id;
    return v ? v->value : missing;
  }
  EventObject* Channel(const std::string& id) { return assets.Find<EventObject>(id); }
  PellamManager* Manager() { return PellamManager::Current(); }
  double Now() { return f.engine.TimeSinceStart(); }
  void RunUntil(double t) {
    while (Now() < t) f.Step();
  }
  std::vector<std::string> Vellotan() const {
    std::vector<std::string> out;
    // rfind with position 0 can only match at the start, so this is a prefix test; the prefix is
    // ten characters long with its colon and space, and substr cuts just that.
    for (auto& t : log.Texts())
      if (t.rfind("VELLOTAN: ", 0) == 0) out.push_back(t.substr(10));
    return out;
  }

  // Builds the start scene, lets its loads take effect, then adds the probe scene: a Main-like
  // scene whose listeners register after the manager's.
  void Launch(std::function<void(Scene&)> extra = {}) {
    // Office and CrossPromo are registered before the start scene is loaded, because the manager
    // asks for them by name while it starts.
    auto& scenes = f.engine.Scenes();
    scenes.Register("Office", [](Scene& s) { s.CreateObject("OfficeMarker"); });
    scenes.Register("CrossPromo", [this](Scene& s) { game::BuildCrossPromoScene(s, assets); });
    f.Load("Start", [this, extra](Scene& s) {
      game::AddServicesToStartScene(s, assets, content);
      if (extra) extra(s);
    });
    // The scene loads asked for during the start take effect in this frame. In a normal launch
    // Office has replaced Start afterwards; in a debug launch Start stays.
    f.Step();
    // Additive, so the scenes already loaded stay. Coming after the step, its listeners register
    // later than the manager's, an order the level tests depend on.
    f.Load("Probe", [this](Scene& s) { BuildProbe(s); }, LoadMode::Additive);
  }
  void BuildProbe(Scene& s) {
    Object* o = s.CreateObject("Probe");
    // Stands in for the game's own reaction to a win, so that the manager's report can be checked
    // against an already advanced level.
    o->AddComponent<EventListener>(Channel("OnLevelComplete"))->Response.Add([this](const Payload*) {
      Int("intLevelUI") += 1;  // what MainController.LevelComplete does first
    });
    // The id is captured by value: it points to a string literal, which outlives the loop
    // variable.
    for (const char* id : {"OnInterClosed", "OnInterNotReady", "OnRvReward", "OnRVStateChanged"})
      o->AddComponent<EventListener>(Channel(id))->Response.Add([this, id](const Payload* p) {
        // Appends the first payload entry if it is a text or a bool, which gives "OnRvReward
        // Shop_Item" or "OnRVStateChanged false". A raise without payload leaves the bare id.
        std::string text = id;
        if (p && std::holds_alternative<std::string>((*p)[0])) text += " " + PayloadText(p, 0);
        if (p && std::holds_alternative<bool>((*p)[0])) text += PayloadBool(p, 0) ? " true" : " false";
        answers.push_back(text);
      });
  }
  void RequestRv(const std::string& placement) { Channel("OnRvRequest")->Raise(Payload{placement}); }
};

TEST_F(ServicesTest, LaunchLoadsOfficeAndCrossPromoThenReadyAppliesTheDefaults) {
  // Any value other than 0 would do. Only a reset followed by a single tick leaves 1 at the end of
  // the test.
  Int("intTimer") = 7;
  Launch();
  publisher.FireReady();
  EXPECT_EQ(Vellotan(), (std::vector<std::string>{"TIMER RESETED", "pellam manager awake", "orvanta init",
                                                  "orvanta ready", "variables loaded", "Ads Cooldown: 20",
                                                  "Ads first level: 1", "GameplayV8: 0", "LOADING INTER"}));
  // Only the first two calls are compared, so calls the publisher gets later do not matter here.
  EXPECT_EQ(std::vector<std::string>(publisher.calls.begin(), publisher.calls.begin() + 2),
            (std::vector<std::string>{"listener", "init"}));
  // Here the whole list is compared: one banner and one interstitial are loaded for a single
  // ready, and nothing is shown yet.
  EXPECT_EQ(ads.calls, (std::vector<std::string>{"validate", "banner", "load inter"}));
  EXPECT_EQ(ads.subscriptions, 1);
  auto& scenes = f.engine.Scenes();
  EXPECT_NE(scenes.GetScene("Office"), nullptr);
  EXPECT_NE(scenes.GetScene("CrossPromo"), nullptr);
  EXPECT_EQ(scenes.GetScene("Start"), nullptr);
  EXPECT_NE(scenes.Survivors().Find("PellamManager"), nullptr);
  EXPECT_NE(scenes.Survivors().Find("CrossPromo"), nullptr);
  EXPECT_EQ(scenes.Survivors().Find("DebugRoom"), nullptr) << "the panel goes with the start scene";
  EXPECT_EQ(Int("intTimer"), 1) << "reset at creation, then the first tick at once";
}

// A debug launch stays on its panel: Office is not loaded and the ready leaves the configuration
// alone, but ads are still subscribed and the banner loaded.
TEST_F(ServicesTest, DebugRoomLaunchSkipsOfficeAndRemoteConfigButSetsUpAds) {
  Int("intDebugRoom") = 5;
  Int("intSkinProgress") = 0;
  // Would change the cooldown to 3 if it were read, so the 20 further down means something.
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
  auto* skin = scenes.GetScene("Start")->Find("txtSkinProgress")->GetComponent<game::DebugLabel>();
  EXPECT_EQ(skin->text, "10%");
  EXPECT_EQ(scenes.GetScene("Start")->Find("txtJumpToLevel")->GetComponent<game::DebugLabel>()->text, "1");
  EXPECT_EQ(scenes.GetScene("Start")->Find("txtFirstLevel")->GetComponent<game::DebugLabel>()->text, "2");
}

TEST_F(ServicesTest, LevelNotificationsWaitForTheFirstFrameAndReportTheAdvancedLevel) {
  Launch([this](Scene& s) {
    auto* early = s.CreateObject("Early")->AddComponent<RaiseAtCreate>();
    // These raises come while the start scene is being created, before the manager forwards
    // anything, so the publisher must have seen only its own setup calls.
    early->channels = {Channel("OnLevelStart"), Channel("OnLevelComplete"), Channel("OnLevelFailed")};
  });
  EXPECT_EQ(publisher.calls, (std::vector<std::string>{"listener", "init"})) << "dropped before ready";
  Int("intLevelUI") = 4;
  // Starting and failing leave intLevelUI at 4 and report 4 + 1. Completing reports the variable
  // after the probe has made it 5, so all three name the same level; the padded text 005 goes with
  // the two endings only.
  Channel("OnLevelStart")->Raise();
  Channel("OnLevelFailed")->Raise();
  Channel("OnLevelComplete")->Raise();  // the probe (registered later) advances intLevelUI first
  EXPECT_EQ(Int("intLevelUI"), 5);
  EXPECT_EQ(std::vector<std::string>(publisher.calls.begin() + 2, publisher.calls.end()),
            (std::vector<std::string>{"started 5", "failed 5 005", "completed 5 005"}));
}

// The cases sit on both sides of each change in width: 7 and 10, 99 and 100, 999 and 1000.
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
  // The columns after the values are cooldown, first ad level, gameplay variant, feedback flag and
  // number of warnings. Feedback comes on with variant 1 and stays off with 0 and 2. Missing keys
  // are normal and cost no warning, while each value out of range costs one.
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
    // Store, log and loaded mark are all cleared, since the rows share one launch. Otherwise a key
    // saved or a warning logged by one row would count for the next.
    f.store.DeleteAll();
    log.Clear();
    Int("intVariablesLoaded") = 0;
    // Set to 0 so that the 1 checked below must come from this row's ready.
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
    EXPECT_FALSE(f.store.HasKey("intAdsFirstLevel"));
    EXPECT_FALSE(f.store.HasKey("intGamePlay"));
    int warnings = 0;
    // The comparison adds 1 for a warning and 0 for anything else.
    for (auto& l : log.Lines()) warnings += l.level == LogLevel::Warning;
    EXPECT_EQ(warnings, c.warnings);
  }
}

TEST_F(ServicesTest, ConfigurationIsAppliedOnceButAdsAreSubscribedAtEveryReady) {
  Launch();
  publisher.remote = {{"InterstitialsTimer", 30}};
  publisher.FireReady();
  int reads = publisher.remoteReads;
  // A second configuration would bring the cooldown down to 5. Subscribing and loading the banner
  // are repeated, but the values of the first ready stay for good.
  publisher.remote = {{"InterstitialsTimer", 5}};
  publisher.FireReady();
  EXPECT_EQ(Int("intCooldown"), 30);
  EXPECT_EQ(publisher.remoteReads, reads);
  EXPECT_EQ(ads.subscriptions, 2);
  EXPECT_EQ(ads.Count("banner"), 2);
  EXPECT_EQ(log.Count("VELLOTAN: variables loaded"), 1);
}

TEST_F(ServicesTest, CooldownCountsFromTheFirstTickAtOnce) {
  Launch();
  publisher.FireReady();
  // At level 3 the first ad level of 1 is already passed, so the cooldown alone decides in this
  // test.
  Int("intLevelUI") = 3;
  struct Step {
    double at;
    const char* answer;  // null: an interstitial is shown
  };
  // The timer is 1 right after the launch and grows by one each second, so it reaches the default
  // 20 at about 19 s and not at 20 s. That puts 18.9 just before the limit and 19.1 just after it.
  const Step steps[] = {{10, "OnInterNotReady"}, {18.9, "OnInterNotReady"}, {19.1, nullptr}};
  for (const Step& s : steps) {
    RunUntil(s.at);
    answers.clear();
    Channel("OnShowInter")->Raise();
    if (s.answer) {
      EXPECT_EQ(answers, std::vector<std::string>{s.answer}) << s.at;
    }
  }
  // Comes from the two early requests: the ad is loaded and the level is high enough, but the time
  // is not up.
  EXPECT_TRUE(log.Contains("VELLOTAN: show inter -> interReady: True afterFirstLevel: True cooldown done: False"));
  EXPECT_EQ(log.Count("VELLOTAN: Cooldown done!"), 1);
  EXPECT_TRUE(answers.empty()) << "the Main scene waits for the closed event";
  EXPECT_EQ(ads.Count("show inter"), 1);
  ads.events.interstitialClosed();
  EXPECT_EQ(answers, std::vector<std::string>{"OnInterClosed"});
  // The closed ad starts the count again from 0, so a request 10 s later is still within the 20 s.
  EXPECT_EQ(Int("intTimer"), 0);
  answers.clear();
  RunUntil(Now() + 10);
  Channel("OnShowInter")->Raise();
  EXPECT_EQ(answers, std::vector<std::string>{"OnInterNotReady"}) << "within the cooldown again";
}

TEST_F(ServicesTest, FirstAdLevelRuleHoldsWhenTheCooldownIsDone) {
  const struct {
    int levelUI, firstLevel;
    bool shown;
  } cases[] = {{1, 2, false}, {0, 1, false}, {2, 2, true}, {3, 1, true}};
  // The rows put intLevelUI below, at and above the first ad level: an interstitial is allowed
  // from equality on, so 2 with 2 shows one and 1 with 2 does not.
  Launch();
  publisher.FireReady();
  for (auto& c : cases) {
    // A shown ad restarts the cooldown of 20, so one second more makes sure that only the level
    // rule can refuse.
    RunUntil(Now() + 21);  // the cooldown is done again
    Int("intLevelUI") = c.levelUI;
    Int("intAdsFirstLevel") = c.firstLevel;
    answers.clear();
    Channel("OnShowInter")->Raise();
    EXPECT_EQ(Manager()->InterstitialPending(), c.shown) << c.levelUI << " " << c.firstLevel;
    // A refusal is answered during the raise, a shown ad only at its close, so both kinds of row
    // end with exactly one answer.
    if (c.shown) ads.events.interstitialClosed();
    EXPECT_EQ(answers.size(), 1u);
  }
}

// Each row raises one request and then lets the SDK go wrong in its own way. The game waits for an
// answer, so the manager must give exactly one, within the row's time limit, whatever events come
// or fail to come.
TEST_F(ServicesTest, InterstitialIsAnsweredOnceEvenWhenTheAdsSdkMisbehaves) {
  Launch();
  publisher.FireReady();
  Int("intLevelUI") = 3;
  RunUntil(21);
  struct Case {
    const char* name;
    bool stuckOnScreen;
    std::function<void()> script;  // what the SDK does right after the show
    const char* answer;
    double within;
  };
  // With no close event the answer depends on whether an ad still seems to be on screen: about 3 s
  // if it does not, and up to 60 s if it does, so that a long ad is not cut off. The limits leave
  // a tenth of a second for frame steps.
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
    Int("intTimer") = 100;  // cooldown done at the next tick
    // Ticks are a second apart, so 1.1 s is sure to contain one, and that tick sees the 100 that
    // was just set.
    RunUntil(Now() + 1.1);
    answers.clear();
    ads.showing = c.stuckOnScreen;
    Channel("OnShowInter")->Raise();
    double asked = Now();
    // Runs after the raise has returned, with the interstitial already pending.
    c.script();
    while (answers.empty() && Now() < asked + 90) f.Step();
    EXPECT_EQ(answers, std::vector<std::string>{c.answer});
    EXPECT_LE(Now() - asked, c.within);
    // For the rows answered by a timeout this is the real event arriving at last; the three
    // seconds after it would reveal a second answer.
    ads.events.interstitialClosed();  // a late close goes nowhere
    RunUntil(Now() + 3);
    EXPECT_EQ(answers.size(), 1u);
  }
}

// The parameter says whether the reward comes before the close, since either order can occur.
class RewardedOrder : public ServicesTest, public ::testing::WithParamInterface<bool> {};

TEST_P(RewardedOrder, PaysTheLatestPlacementOnceAtTheSecondCallback) {
  bool rewardedFirst = GetParam();
  Launch();
  publisher.FireReady();
  // Waits until the cooldown of 20 is done, because the end of the test checks that the rewarded
  // video starts it anew.
  RunUntil(20.5);
  ASSERT_TRUE(Manager()->CoolDownDone());
  RequestRv("Shop_Money");
  // Replaces Shop_Money as the placement to be paid. The SDK's own name in the callback,
  // SdkPlacement, is different on purpose: the answer must carry the requested one.
  RequestRv("Shop_Item");
  EXPECT_EQ(ads.Count("show rv Shop_Item"), 1);
  if (rewardedFirst)
    ads.events.rewardedVideoRewarded({"SdkPlacement", "coins", 1});
  else
    ads.events.rewardedVideoClosed();
  // One callback alone is not enough. Paying at the first would answer while the video may still
  // be open, or without a reward.
  EXPECT_TRUE(answers.empty());
  if (rewardedFirst)
    ads.events.rewardedVideoClosed();
  else
    ads.events.rewardedVideoRewarded({"SdkPlacement", "coins", 1});
  RunUntil(Now() + 3);
  EXPECT_EQ(answers, std::vector<std::string>{"OnRvReward Shop_Item"});
  EXPECT_FALSE(Manager()->CoolDownDone());
  // Three seconds have passed since the second callback, so a restarted count can have reached 3
  // at the most; without the restart it would be above 20.
  EXPECT_LE(Int("intTimer"), 3);
}

// Bool() supplies false and true, so the test runs once for each order.
INSTANTIATE_TEST_SUITE_P(BothOrders, RewardedOrder, ::testing::Bool());

TEST_F(ServicesTest, RewardedCloseWithoutRewardPaysNothingUntilALaterReward) {
  Launch();
  publisher.FireReady();
  RequestRv("End_Level_Winnings");
  ads.events.rewardedVideoClosed();
  // Time alone must not pay either: three seconds after a close without a reward there is still no
  // answer.
  RunUntil(Now() + 3);
  EXPECT_TRUE(answers.empty());
  // The reward carries no placement of its own, so the name in the answer comes from the request,
  // which is remembered beyond the close.
  ads.events.rewardedVideoRewarded({});
  EXPECT_EQ(answers, std::vector<std::string>{"OnRvReward End_Level_Winnings"});
  answers.clear();
  ads.events.rewardedVideoAvailabilityChanged(false);
  EXPECT_EQ(answers, std::vector<std::string>{"OnRVStateChanged false"});
  // Without a video the request must not reach the SDK; it leaves a log line naming the placement
  // instead.
  ads.available = false;
  RequestRv("Skin_Progress");
  EXPECT_EQ(ads.Count("show rv Skin_Progress"), 0);
  EXPECT_TRUE(log.Contains("VELLOTAN: RV NOT AVAILABLE: Skin_Progress"));
}

TEST_F(ServicesTest, PauseIsForwardedAndBannerCallbacksAreLogged) {
  Launch();
  publisher.FireReady();
  // Called directly in place of a platform event; the scripted SDK turns the flag into "pause" or
  // "resume", so one of each shows that the flag arrives unchanged.
  Manager()->OnApplicationPause(true);
  Manager()->OnApplicationPause(false);
  EXPECT_EQ(ads.Count("pause"), 1);
  EXPECT_EQ(ads.Count("resume"), 1);
  ads.events.bannerLoaded();
  // The log line is put together from code and text, so both have to appear in it.
  ads.events.bannerLoadFailed({204, "no fill"});
  EXPECT_TRUE(log.Contains("VELLOTAN: BANNER LOADED"));
  EXPECT_TRUE(log.Contains("VELLOTAN: BANNER FAILED: 204 no fill"));
}

TEST_F(ServicesTest, CrossPromoWidgetFollowsThePayloadAndSurvivesLoads) {
  Launch();
  // Looked up among the survivors after the launch has already replaced the start scene, which is
  // what proves that the widget outlives a load.
  Object* widget = f.engine.Scenes().Survivors().Find("CrossPromoWidget");
  ASSERT_NE(widget, nullptr);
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
  // A failed request ends the sequence with NetworkError before a review manager is reported. A
  // failed launch gets one step further and ends with InternalError. Only the first row shows a
  // dialog.
  const Case cases[] = {
      {false, false, {c + "created review manager", c + "requesting flow", c + "got flow operation",
                      c + "got review manager", c + "launchFlowOperation"}, 1},
      {true, false, {c + "created review manager", c + "requesting flow", c + "got flow operation", "NetworkError"}, 0},
      {false, true, {c + "created review manager", c + "requesting flow", c + "got flow operation",
                     c + "got review manager", c + "launchFlowOperation", "InternalError"}, 0},
  };
  LocalSdks local(f.engine, {});
  // Installed after the local set is built and before the launch, so the manager works with the
  // scripted publisher and ads and the local review SDK.
  Sdks::Install(&publisher, &ads, &local.Review());
  Launch();
  for (const Case& k : cases) {
    local.Review().Settings() = {k.requestFails, k.launchFails};
    // The count runs on over all rows, so each row compares the difference.
    int before = local.HeadlessRating().ShowCount();
    log.Clear();
    Channel("OnRequestReviewbox")->Raise();
    // The raise runs the sequence up to its first wait; what follows needs frames and is checked
    // after the steps.
    EXPECT_EQ(log.Texts().size(), 2u) << "the first two lines come before the raise returns";
    f.Step(10);
    std::vector<std::string> steps;  // the sequence's own lines, not the dialog's
    for (auto& t : log.Texts())
      if (t.rfind("Review: ", 0) != 0) steps.push_back(t);
    EXPECT_EQ(steps, k.lines);
    EXPECT_EQ(local.HeadlessRating().ShowCount() - before, k.dialogs);
  }
  log.Clear();
  Manager()->TestReviewBox();
  EXPECT_EQ(log.Texts(), (std::vector<std::string>{c + "created review manager", c + "requesting flow",
                                                   "requesting review"}));
}

// ---- Debug room ----

TEST_F(ServicesTest, DebugRoomJumpMapsToWorldAndLevelWithinTheClamp) {
  Int("intDebugRoom") = 1;
  Launch();
  EXPECT_EQ(Manager()->JumpClamp(), 39);
  // The jump index counts through the worlds of 10, 12, 8 and 10 levels. Index 21 is 21 - 10 = 11,
  // the last level of world 1; 22 is 22 - 10 - 12 = 0 in world 2; 39 is 39 - 30 = 9 in world 3.
  // Index 40 is past the end and matches nothing.
  const struct {
    int jump, world, level;
  } cases[] = {{0, 0, 0}, {9, 0, 9}, {10, 1, 0}, {21, 1, 11}, {22, 2, 0}, {39, 3, 9}, {40, -7, -7}};
  for (auto& c : cases) {
    Int("intLevelUI") = c.jump;
    // A value no jump can produce, so an untouched variable can be told from one set to 0.
    Int("intWorld") = Int("intLevel") = -7;
    f.store.DeleteAll();
    Manager()->LoadOffice();
    EXPECT_EQ(Int("intWorld"), c.world) << c.jump;
    EXPECT_EQ(Int("intLevel"), c.level) << c.jump;
    EXPECT_EQ(f.store.HasKey("intLevelUI"), c.world >= 0) << "saved only when a level matches";
  }
}

TEST_F(ServicesTest, DebugRoomButtonsKeepTheirBoundsAndUpdateTheirLabels) {
  Int("intDebugRoom") = 1;
  Launch();
  Scene* start = f.engine.Scenes().GetScene("Start");
  ASSERT_NE(start, nullptr);
  struct Case {
    // A pointer to the button's method, which lets one loop press every button in the table.
    void (PellamManager::*press)();
    const char* var;
    int before, after;
    const char* label;
    const char* text;
  };
  // Most rows start at a bound and expect the value to stay: 0 and 3 for the variant, 39 for the
  // jump, 9999 for cash, 100 for skin progress. The cooldown may go past the 999 that limits the
  // remote value. Labels for the first ad level and the jump show the value plus one, so 39 reads
  // 40.
  const Case cases[] = {
      {&PellamManager::MinusTimer, "intCooldown", 1000, 999, "txtTimer", "999"},
      {&PellamManager::PlusTimer, "intCooldown", 999, 1000, "txtTimer", "1000"},
      {&PellamManager::MinusTimer, "intCooldown", 0, 0, "txtTimer", "0"},
      {&PellamManager::PlusFirstLevel, "intAdsFirstLevel", 5, 6, "txtFirstLevel", "7"},
      {&PellamManager::MinusFirstLevel, "intAdsFirstLevel", 0, 0, "txtFirstLevel", "1"},
      {&PellamManager::PlusGameplayVariant, "intGamePlay", 3, 3, "txtGameplayVar", "3"},
      {&PellamManager::MinusGameplayVariant, "intGamePlay", 0, 0, "txtGameplayVar", "0"},
      {&PellamManager::PlusJump, "intLevelUI", 39, 39, "txtJumpToLevel", "40"},
      {&PellamManager::MinusJump, "intLevelUI", 0, 0, "txtJumpToLevel", "1"},
      {&PellamManager::PlusCash, "intCash", 9999, 9999, "txtCash", "9999"},
      {&PellamManager::MinusCash, "intCash", 0, 0, "txtCash", "0"},
      {&PellamManager::SkinProgressPlus, "intSkinProgress", 100, 100, "txtSkinProgress", "100%"},
      {&PellamManager::SkinProgressMinus, "intSkinProgress", 0, 0, "txtSkinProgress", "0%"},
  };
  for (const Case& c : cases) {
    // The variable is set behind the panel's back, so the right label text shows that a press
    // refreshes it even if the value does not change.
    Int(c.var) = c.before;
    (Manager()->*c.press)();
    EXPECT_EQ(Int(c.var), c.after) << c.var << " from " << c.before;
    EXPECT_EQ(start->Find(c.label)->GetComponent<game::DebugLabel>()->text, c.text) << c.label;
  }
  EXPECT_TRUE(f.store.Values().empty()) << "no button but Play saves";
}

TEST_F(ServicesTest, DebugRoomWithoutLevelsNeverJumpsToANegativeLevel) {
  // Has to come before Launch. With no lists the level count is 0, and the last index becomes 0 -
  // 1 = -1.
  content.levelListIds.clear();
  Int("intDebugRoom") = 1;
  Int("intLevelUI") = 0;
  Launch();
  EXPECT_EQ(Manager()->JumpClamp(), -1);
  // Limiting the jump to at most -1 would put a negative level into the variable, so neither
  // button may move it from 0.
  Manager()->PlusJump();
  Manager()->MinusJump();
  EXPECT_EQ(Int("intLevelUI"), 0);
}

TEST_F(ServicesTest, DebugRoomPlayStoresTheChoicesAndStartsAtTheOffice) {
  Int("intDebugRoom") = 1;
  Launch();
  Int("intGamePlay") = 2;
  // Index 22 is the first level of the third world, which gives the stored world 2 and level 0.
  Int("intLevelUI") = 22;
  Int("intCash") = 77;
  Manager()->LoadOffice();
  // The office load asked for by Play takes effect in this frame; before it the start scene is
  // still there.
  f.Step();
  auto& scenes = f.engine.Scenes();
  EXPECT_NE(scenes.GetScene("Office"), nullptr);
  EXPECT_EQ(scenes.GetScene("Start"), nullptr) << "the panel goes with the start scene";
  // Play saves more than a remote configuration does: the variant and the first ad level are
  // stored as well, so the choices made on the panel last beyond this run.
  const std::pair<const char*, int> stored[] = {{"intColoringActive", 1}, {"intDecorsActive", 0}, {"intWorld", 2},
                                                {"intLevel", 0},          {"intLevelUI", 22},      {"intCash", 77},
                                                {"intGamePlay", 2},       {"intCooldown", 20},     {"intAdsFirstLevel", 1}};
  for (auto& [key, value] : stored) EXPECT_EQ(f.store.GetInt(key), value) << key;
  EXPECT_EQ(Int("intFeedbacksActive"), 0);
  EXPECT_EQ(Int("intDebugRoom"), 1);
  EXPECT_FALSE(Manager()->CoolDownDone());
}

// ---- The local SDKs behind the manager ----

TEST_F(ServicesTest, BrokenRemoteConfigFileGivesOneClearLineAndTheDefaults) {
  // The process id keeps parallel runs from sharing one file.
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
    // Clears what the row before wrote, which also makes the row without text a truly missing
    // file.
    std::remove(path.c_str());
    if (c.text) std::ofstream(path) << c.text;
    // New for each row, because the variables of an earlier run would already be marked as loaded.
    AssetRegistry runAssets;  // outlives the run's scenes
    LoadGameAssets(runAssets);
    std::string error;
    ASSERT_TRUE(runAssets.Finish(error)) << error;
    LogCapture lines;
    LocalSdkSettings settings;
    settings.publisher.remoteConfigPath = path;
    LocalRun local(runAssets, {}, settings);
    local.run.Step(3);
    int warnings = 0;
    for (auto& l : lines.Lines())
      if (l.level == LogLevel::Warning) {
        ++warnings;
        // Both the path and the reason must be in the same line, so that one warning is enough to
        // find the mistake.
        EXPECT_NE(l.text.find(path), std::string::npos) << l.text;
        EXPECT_NE(l.text.find(c.warning), std::string::npos) << l.text;
      }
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
  // Short loading keeps the interstitial available at each request, so level and cooldown alone
  // decide the answers.
  settings.ads.loadSeconds = 0.2f;
  settings.ads.interstitialSeconds = 3;
  LogCapture lines;
  std::vector<std::string> heard;
  Int("intVariablesLoaded") = 0;
  LocalRun local(assets, content, settings, [&](Scene& s) {
    Object* probe = s.CreateObject("Probe");
    for (const char* id : {"OnInterClosed", "OnInterNotReady"})
      probe->AddComponent<EventListener>(Channel(id))->Response.Add([&heard, id](const Payload*) {
        heard.push_back(id);
      });
  });
  // The office load removes the start scene, and the probe's listeners would go with it.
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
  for (auto& w : wins) {
    SCOPED_TRACE("levels won " + std::to_string(w.levelsWon));
    local.RunUntil(local.Now() + 40);
    Int("intLevelUI") = w.levelsWon;
    heard.clear();
    Channel("OnShowInter")->Raise();
    double asked = local.Now();
    while (heard.empty() && local.Now() < asked + 10) local.run.Step();
    EXPECT_EQ(heard, std::vector<std::string>{w.answer});
  }
}

TEST(RemoteSettings, KeepsOnlyIntegerValuesAndNamesEachOneDropped) {
  LogCapture log;
  // Whole numbers read as in a settings file: 1e12 and 20.0 are whole.
  RemoteValues v = ParseRemoteSettings({{"InterstitialsTimer", "5"}, {"debug", "1"}, {"x", "abc"}, {"GameplayV8", "-1"},
                                        {"y", ""}, {"z", "5&GameplayV8=1"}, {"big", "99999999999999999999"},
                                        {"e", "1e12"}, {"f", "20.0"}, {"h", "2.5"}, {"long", std::string(100000, '7')}});
  EXPECT_EQ(v, (RemoteValues{{"InterstitialsTimer", 5}, {"debug", 1}, {"GameplayV8", -1}, {"e", 1000000000000}, {"f", 20}}));
  std::vector<std::string> warnings;
  for (auto& l : log.Lines())
    if (l.level == LogLevel::Warning) warnings.push_back(l.text);
  // One warning for each dropped key, in key order and not in the order given. The long value is
  // cut to 40 characters with its size added, so that a setting cannot flood the log.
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
  // Whole numbers are kept however they are written, so 20.0 and 1e12 pass. 1e19 is skipped
  // because the largest 64-bit integer is about 9.22e18, while -9000000000000000000 still fits.
  // Unusable values do not make the parse fail; their keys are listed in skipped.
  ASSERT_TRUE(ParseRemoteJson(R"({"a": 20, "b": -3, "c": 20.0, "d": 1e12, "e": 2.5, "f": "7", "g": true,
                                  "h": null, "i": [1], "j": {"k": 1}, "l": 1e19, "m": -9000000000000000000})",
                              values, skipped, error))
      << error;
  EXPECT_EQ(values, (RemoteValues{{"a", 20}, {"b", -3}, {"c", 20}, {"d", 1000000000000}, {"m", -9000000000000000000}}));
  EXPECT_EQ(skipped, (std::vector<std::string>{"e", "f", "g", "h", "i", "j", "l"}));
  // A key given twice is not a setting anyone can rely on: the whole file is refused.
  values.clear();
  EXPECT_FALSE(ParseRemoteJson("{\"a\": 1,\n \"a\": 2}", values, skipped, error));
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
    // With both at 0, neither the cooldown nor the first ad level can refuse, so each answer comes
    // from the test mode.
    settings.publisher.remoteSettings = {{"InterstitialsTimer", "0"}, {"InterstitialsLevels", "0"}};
    ASSERT_TRUE(ParseAdsTestMode(c.mode, settings.ads));
    std::vector<std::string> heard;
    // The rows share the fixture's registry, and the run before has marked the variables as
    // loaded; without this its settings would not be read.
    Int("intVariablesLoaded") = 0;
    LocalRun local(assets, content, settings, [&](Scene& s) {
      Object* probe = s.CreateObject("Probe");
      for (const char* id : {"OnInterClosed", "OnInterNotReady", "OnRvReward"})
        probe->AddComponent<EventListener>(Channel(id))->Response.Add([&heard, id](const Payload*) {
          heard.push_back(id);
        });
    });
    // The probe must outlive the office load, as the Main scene's listeners would be there.
    local.run.engine.Scenes().MarkSurviveLoads(local.run.engine.Scenes().GetScene("Start")->Find("Probe"));
    // Gives the interstitial time to load; in the modes without an ad the request is then refused
    // almost at once.
    local.RunUntil(1.5);
    Channel("OnShowInter")->Raise();
    double asked = local.Now();
    while (heard.empty() && local.Now() < asked + 70) local.run.Step();
    ASSERT_EQ(heard, std::vector<std::string>{c.answer});
    double took = local.Now() - asked;
    // The lower bound matters as much as the upper one: an answer that comes too early would let
    // the game go on beneath an ad that is still showing.
    EXPECT_GE(took, c.minSeconds);
    EXPECT_LE(took, c.maxSeconds);
    heard.clear();
    local.RunUntil(asked + 12);  // the next rewarded video has loaded
    Channel("OnRvRequest")->Raise(Payload{std::string("End_Level_Winnings")});
    local.RunUntil(asked + 40);
    // Only the normal mode pays. A video closed early, never closed, failed or not filled must
    // leave the list empty, even after 28 s.
    EXPECT_EQ(heard == std::vector<std::string>{"OnRvReward"}, c.rvPays);
    EXPECT_FALSE(local.sdks.Ads().IsShowingAd());
  }
}

TEST_F(ServicesTest, LocalPublisherAppendsLevelEventsAsJsonLines) {
  const std::string path = ::testing::TempDir() + "services_analytics_" + std::to_string(getpid()) + ".jsonl";
  std::remove(path.c_str());
  for (int run = 0; run < 2; ++run) {  // a second run appends
    // The SDK is destroyed at the end of each pass, so the second one opens a file that already
    // has two lines and must add to them.
    LocalPublisherSdk sdk({"", {}, path, 0});
    sdk.LevelStarted(5);
    // A null callback is passed on purpose: the local publisher has to accept a level end that
    // nobody waits for.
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
  std::remove((path + ".1").c_str());
  PublisherSettings settings{"", {}, path, 0};
  // A record takes 52 or 53 bytes with its line break, so at most five fit into 300. The 40
  // records, 2111 bytes in all, force the file to be set aside several times.
  settings.analyticsMaxBytes = 300;
  LocalPublisherSdk sdk(settings);
  for (int level = 1; level <= 40; ++level) sdk.LevelStarted(level);
  std::string older = ReadFile(path + ".1"), newer = ReadFile(path);
  EXPECT_LE(older.size(), 300u);
  EXPECT_LE(newer.size(), 300u);
  // Together the two files are the last records, in order, ending with the newest.
  std::string kept = older + newer, expected;
  // Builds the expected text backwards from level 40 until it is as long as what was kept.
  // Equality then means that no record is missing, doubled or cut in half, neither within a file
  // nor between the two.
  for (int level = 40; expected.size() < kept.size(); --level)
    expected = "{\"time\":0.000000,\"event\":\"level_started\",\"level\":" + std::to_string(level) + "}\n" + expected;
  EXPECT_EQ(kept, expected);
  EXPECT_GT(older.size(), 200u);  // the older file was full when it was set aside
  std::remove(path.c_str());
  std::remove((path + ".1").c_str());
}

TEST(LocalPublisher, AnAnalyticsFileThatCannotBeWrittenIsReportedOnce) {
  // /dev/full opens, takes the buffered line and fails as a full disk does when it is written.
  for (const std::string& path : {::testing::TempDir() + "no/such/folder/a.jsonl", std::string("/dev/full")}) {
    SCOPED_TRACE(path);
    LogCapture log;
    LocalPublisherSdk broken({"", {}, path, 0});
    broken.LevelFailed(1, nullptr, "001");
    // The same failure again. The count of 1 below shows that it is not reported for every event.
    broken.LevelFailed(1, nullptr, "001");
    int warnings = 0;
    // Only warnings that name the path count, so a message that leaves out which file failed would
    // not pass.
    for (auto& l : log.Lines()) warnings += l.level == LogLevel::Warning && l.text.find(path) != std::string::npos;
    EXPECT_EQ(warnings, 1);
  }
}

}  // namespace
