// The Main scene driven headless: the real asset files, a stand-in world scene that announces its
// level the way the world does, scripted taps on the HUD, and a surviving probe that records every
// channel the HUD raises (it registers first, so it hears each raise after the Main scene).
#pragma once

#include <gtest/gtest.h>

#include "engine/assets/event_channel.h"
#include "engine/assets/registry.h"
#include "engine/assets/variables.h"
#include "engine/sdk/sdks.h"
#include "engine/ui/ui_system.h"
#include "game/core/level_files.h"
#include "game/scenes/hud_scenes.h"
#include "game/shop/shop_data.h"
#include "tests/unit/test_support.h"

namespace hud_testing {

using namespace engine;
using game::MainController;

// Only says whether a rewarded video is there; the test pays rewards through OnRvReward.
class Ads : public AdsSdk {
 public:
  bool available = false;
  void SetEvents(AdsEvents) override {}
  void ValidateIntegration() override {}
  void LoadBanner(BannerPosition) override {}
  void LoadInterstitial() override {}
  void ShowInterstitial() override {}
  bool IsRewardedVideoAvailable() const override { return available; }
  void ShowRewardedVideo(const std::string&) override {}
  bool showing = false;  // a video on screen
  bool IsShowingAd() const override { return showing; }
  void OnApplicationPause(bool) override {}
};

// What the stand-in world does at creation: writes the world's length and, unless the level is
// still to come (van arriving) or the world is done, announces the level kind.
struct WorldStub {
  int length = 3;
  int kind = 0;
  bool announce = true;
};

inline const char* const kHeard[] = {"OnLevelStart", "OnShowInter", "OnCrossPromoSetActive", "OnShop", "OnNextWorld",
                        "OnRequestReviewbox", "OnRvRequest", "OnUnlockDecor"};

class HudTest : public ::testing::Test {
 protected:
  AssetRegistry assets;  // outlives the engine's scenes
  testing_support::EngineFixture f;
  UiSystem ui;
  Ads ads;
  LogCapture log;
  WorldStub world;
  game::MainSwitches switches;
  game::LevelFiles levels;
  testing_support::ChannelRecorder heard;

  HudTest() {
    EXPECT_TRUE(testing_support::LoadShippedAssets(assets));
    EXPECT_TRUE(testing_support::LoadShippedLevels(levels));
    switches.shop = &levels.Get<game::ShopContent>();
    switches.flow = &levels.Get<game::FlowContent>();
    switches.levels = &levels;
    f.engine.AddSystem(&ui);
    Sdks::Install(nullptr, &ads, nullptr);
    auto& scenes = f.engine.Scenes();
    scenes.Register("Main", [this](Scene& s) { EXPECT_NE(game::BuildMainScene(s, assets, switches), nullptr); });
    scenes.Register("Office", [](Scene& s) { s.CreateObject("OfficeMarker"); });
    for (int w = 1; w <= 4; ++w) scenes.Register("World" + std::to_string(w), [this](Scene& s) { BuildWorld(s); });
    f.Load("Probe", [this](Scene& s) { BuildProbe(s); });
  }
  ~HudTest() override {
    Sdks::Uninstall();
    f.engine.Scenes().UnloadAll();
    f.engine.RemoveSystem(&ui);
  }

  class WorldAtCreate : public Component {
   public:
    HudTest* test = nullptr;
    void OnCreate() override { test->AnnounceWorld(); }
  };
  // Survives loads from its creation on, as the services manager does.
  class Survive : public Component {
   public:
    void OnCreate() override { Engine::Get().Scenes().MarkSurviveLoads(object()); }
  };
  void BuildWorld(Scene& s) { s.CreateObject("WorldStub")->AddComponent<WorldAtCreate>()->test = this; }
  void AnnounceWorld() {
    Int("intLevelListLength") = world.length;
    if (!world.announce) return;
    Raise("OnLevelLoad", Payload{world.kind});
    Raise("OnWorldLoad", Payload{world.length});
  }
  void BuildProbe(Scene& s) {
    Object* o = s.CreateObject("Probe");
    heard.Listen(o, assets, kHeard);
    o->AddComponent<Survive>();
  }

  int& Int(const std::string& id) {
    static int missing = 0;
    auto* v = assets.Find<IntVariableObject>(id);
    if (!v) ADD_FAILURE() << "no variable " << id;
    return v ? v->value : missing;
  }
  int Stored(const std::string& key) { return f.store.GetInt(key); }
  void Raise(const std::string& id, const Payload& p) { assets.Find<EventObject>(id)->Raise(p); }
  void Raise(const std::string& id) { assets.Find<EventObject>(id)->Raise(); }

  // Main, then the world it loads (which announces its level).
  MainController* StartMain() {
    f.engine.Scenes().LoadScene("Main");
    f.Step(2);
    return Controller();
  }
  MainController* Controller() {
    Scene* main = f.engine.Scenes().GetScene("Main");
    Object* o = main ? main->Find("MainController") : nullptr;
    return o ? o->GetComponent<MainController>() : nullptr;
  }
  Object* Find(const std::string& name) {
    Scene* main = f.engine.Scenes().GetScene("Main");
    Object* o = main ? main->Find(name) : nullptr;
    if (!o) ADD_FAILURE() << "no object " << name;
    return o;
  }
  bool Shown(const std::string& name) {
    Object* o = Find(name);
    return o && o->ActiveInHierarchy();
  }
  std::string TextOf(const std::string& name) {
    Object* o = Find(name);
    auto* t = o ? o->GetComponent<Text>() : nullptr;
    return t ? t->text : "";
  }
  std::string ButtonText(const std::string& button) {
    Object* o = Find(button);
    Object* label = o ? o->FindChild("Label") : nullptr;
    return label ? label->GetComponent<Text>()->text : "";
  }
  void Seconds(float s) { f.Step(static_cast<int>(s * 60 + 0.5f)); }
  // Steps until the condition holds (false after maxSeconds).
  bool WaitFor(const std::function<bool()>& condition, float maxSeconds = 10) {
    for (int frame = 0; frame < maxSeconds * 60; ++frame) {
      if (condition()) return true;
      f.Step();
    }
    return condition();
  }
  // A press and release at a screen point (pixels, origin bottom-left).
  void Tap(Vec2 at = {540, 300}) {
    f.engine.GetInput().QueuePointerDown(at);
    f.Step();
    f.engine.GetInput().QueuePointerUp(at);
    f.Step();
  }
  void TapOn(const std::string& name) {
    Object* o = Find(name);
    ASSERT_TRUE(o && o->ActiveInHierarchy()) << name << " is not shown";
    Rect2D r = FrameOf(o).rect;
    Tap({r.x + r.width / 2, r.y + r.height / 2});
  }
  // Started and won; the earnings and the skin progress follow.
  void WinLevel() {
    Tap();
    Raise("OnLevelComplete");
  }
  // Wins and takes the plain payout, up to the skin-progress card.
  void WinAndTakePlainPayout() {
    WinLevel();
    Seconds(1.8f + 0.6f + 0.1f);
    if (ads.available) {
      Seconds(2.0f);
      TapOn("BtnNothanks");
    } else {
      Tap();
    }
    // The roll ends in the skin progress, or in the interstitial when there is none to show.
    EXPECT_TRUE(WaitFor([this] { return Shown("SkinProgObj") || heard.Count("OnShowInter") > 0; }));
  }
};

}  // namespace hud_testing
