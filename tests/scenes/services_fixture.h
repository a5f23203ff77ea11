// The services manager driven headless: the start scene is built from the real asset files, the
// publisher and ads SDKs are scripted (or the local ones in a test mode), and a probe scene stands
// in for the Main scene's listeners.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <sstream>

#include "engine/assets/event_channel.h"
#include "engine/assets/registry.h"
#include "engine/assets/variables.h"
#include "engine/sdk/local_sdks.h"
#include "engine/sdk/sdks.h"
#include "game/services/services_scenes.h"
#include "tests/unit/test_support.h"

namespace services_testing {

using namespace engine;
using game::PellamManager;

using testing_support::SourceDir;

inline std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Hands the remote values it is given and records every call; ready comes when the test says.
class ScriptedPublisher : public PublisherSdk {
 public:
  RemoteValues remote;
  std::vector<std::string> calls;
  mutable int remoteReads = 0;
  std::function<void()> onReady;

  void SetReadyListener(std::function<void()> f) override {
    calls.push_back("listener");
    onReady = std::move(f);
  }
  void Initialize() override { calls.push_back("init"); }
  bool IsReady() const override { return true; }
  int64_t GetRemoteInt(const std::string& key, int64_t fallback) const override {
    ++remoteReads;
    auto it = remote.find(key);
    return it == remote.end() ? fallback : it->second;
  }
  void LevelStarted(int64_t l) override { calls.push_back("started " + std::to_string(l)); }
  void LevelCompleted(int64_t l, std::function<void()>, const std::string& t) override {
    calls.push_back("completed " + std::to_string(l) + " " + t);
  }
  void LevelFailed(int64_t l, std::function<void()>, const std::string& t) override {
    calls.push_back("failed " + std::to_string(l) + " " + t);
  }
  void FireReady() { onReady(); }
};

// Records the game's calls; the test fires the events.
class ScriptedAds : public AdsSdk {
 public:
  AdsEvents events;
  int subscriptions = 0;
  std::vector<std::string> calls;
  bool available = true;
  bool showing = false;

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
  int Count(const std::string& call) const { return static_cast<int>(std::count(calls.begin(), calls.end(), call)); }
};

// The asset files the services use (others may be unfinished), not yet finished.
inline void LoadGameAssets(AssetRegistry& assets) {
  std::string error;
  for (const char* file : {"/assets/variables.json", "/assets/services.json"})
    EXPECT_TRUE(assets.LoadText(file, ReadFile(SourceDir() + file), error)) << error;
}

// A whole launch on the local SDKs, in an engine of its own.
struct LocalRun {
  testing_support::EngineFixture run;
  LocalSdks sdks;
  LocalRun(AssetRegistry& assets, const game::ServicesContent& content, LocalSdkSettings settings,
           const std::function<void(Scene&)>& extra = {})
      : sdks(run.engine, std::move(settings)) {
    run.engine.Scenes().Register("Office", [](Scene&) {});
    run.engine.Scenes().Register("CrossPromo", [&assets](Scene& s) { game::BuildCrossPromoScene(s, assets); });
    run.Load("Start", [&](Scene& s) {
      game::AddServicesToStartScene(s, assets, content);
      if (extra) extra(s);
    });
  }
  double Now() { return run.engine.TimeSinceStart(); }
  void RunUntil(double t) {
    while (Now() < t) run.Step();
  }
};

// Raises channels from its creation, before the manager's first frame.
class RaiseAtCreate : public Component {
 public:
  std::vector<EventObject*> channels;
  void OnCreate() override {
    for (auto* c : channels) c->Raise();
  }
};

class ServicesTest : public ::testing::Test {
 protected:
  AssetRegistry assets;  // outlives the engine's scenes
  testing_support::EngineFixture f;
  ScriptedPublisher publisher;
  ScriptedAds ads;
  HeadlessRatingPresenter rating;
  LocalReviewSdk review{{}, &rating};
  LogCapture log;
  game::ServicesContent content{{"testWorld0", "testWorld1", "testWorld2", "testWorld3"}, {}};
  testing_support::ChannelRecorder answers;  // what the probe scene's listeners heard

  ServicesTest() {
    std::string error;
    LoadGameAssets(assets);
    const int lengths[] = {10, 12, 8, 10};
    for (int w = 0; w < 4; ++w) {
      auto* list = assets.Add<IntListObject>("testWorld" + std::to_string(w));
      list->name = list->id;
      list->list.assign(static_cast<size_t>(lengths[w]), 0);
    }
    EXPECT_TRUE(assets.Finish(error)) << error;
    Sdks::Install(&publisher, &ads, &review);
  }
  ~ServicesTest() override { Sdks::Uninstall(); }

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
    for (auto& t : log.Texts())
      if (t.rfind("VELLOTAN: ", 0) == 0) out.push_back(t.substr(10));
    return out;
  }

  // Builds the start scene, lets its loads take effect, then adds the probe scene: a Main-like
  // scene whose listeners register after the manager's.
  void Launch(std::function<void(Scene&)> extra = {}) {
    auto& scenes = f.engine.Scenes();
    scenes.Register("Office", [](Scene& s) { s.CreateObject("OfficeMarker"); });
    scenes.Register("CrossPromo", [this](Scene& s) { game::BuildCrossPromoScene(s, assets); });
    f.Load("Start", [this, extra](Scene& s) {
      game::AddServicesToStartScene(s, assets, content);
      if (extra) extra(s);
    });
    f.Step();
    f.Load("Probe", [this](Scene& s) { BuildProbe(s); }, LoadMode::Additive);
  }
  void BuildProbe(Scene& s) {
    Object* o = s.CreateObject("Probe");
    o->AddComponent<EventListener>(Channel("OnLevelComplete"))->Response.Add([this](const Payload*) {
      Int("intLevelUI") += 1;  // what MainController.LevelComplete does first
    });
    answers.Listen(o, assets, {"OnInterClosed", "OnInterNotReady", "OnRvReward", "OnRVStateChanged"});
  }
  void RequestRv(const std::string& placement) { Channel("OnRvRequest")->Raise(Payload{placement}); }
};

}  // namespace services_testing
