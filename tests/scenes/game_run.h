// The whole game in one process, as the app runs it: the real asset files and scenes, the local
// SDKs with their screens (ad overlay, banner, rating), a phone-sized screen, and taps at screen
// pixels. The world and level scenes are the real ones, so a run goes where a player would.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>

#include "engine/assets/event_channel.h"
#include "engine/assets/variables.h"
#include "engine/sdk/local_sdks.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "game/flow/world_content.h"
#include "game/game.h"
#include "game/services/ui/services_ui.h"
#include "tests/unit/test_support.h"

namespace testing_support {

// Ads that load at once and videos short enough for a test; a video left alone pays.
inline engine::LocalSdkSettings QuickAds() {
  engine::LocalSdkSettings s;
  s.ads.loadSeconds = 0.2f;
  s.ads.interstitialSeconds = 3;
  s.ads.rewardedSeconds = 3;
  return s;
}

struct GameRun {
  EngineFixture f;
  engine::UiSystem ui;
  engine::LocalSdks sdks;
  game::Game game{f.engine};

  // saved: integers in the store before the game loads, as a save file from an earlier run;
  // assets: the data folder (the shipped one unless a test breaks a copy).
  explicit GameRun(engine::LocalSdkSettings settings = QuickAds(), const std::map<std::string, int>& saved = {},
                   const std::string& assets = SourceDir() + "/assets")
      : sdks(f.engine, settings) {
    for (auto& [key, value] : saved) f.store.SetInt(key, value);
    f.engine.AddSystem(&ui);
    ui.SetScreenSize({540, 960});
    std::string error;
    EXPECT_TRUE(game.Init(assets, error)) << error;
    game::svcui::AddServicesUi(f.engine.Scenes().Survivors(), sdks);
  }
  ~GameRun() {
    f.engine.Scenes().UnloadAll();  // the screens hand the SDKs back before they go
    f.engine.RemoveSystem(&ui);
  }

  // World 1's first level of this kind is the next one (colouring is only in the alternative
  // order), the job accepted and the van arrived: Launch comes up at its start screen.
  void SaveAtFirstLevelOf(int kind) {
    bool alternative = kind == 5;
    auto* list = game.Assets().Find<engine::IntListObject>(game::LevelListId(0, alternative));
    ASSERT_NE(list, nullptr);
    int index = static_cast<int>(std::find(list->list.begin(), list->list.end(), kind) - list->list.begin());
    ASSERT_LT(index, static_cast<int>(list->list.size())) << "world 1 has no level of kind " << kind;
    Int("intLevel") = index;
    Int("intColoringActive") = alternative ? 1 : 0;
    Int("intVariablesLoaded") = 1;  // the remote settings would choose the order
    Int("intJobAccepted") = 1;
    Int("intVanArrived") = 1;
  }
  void Launch() {
    f.engine.Scenes().LoadScene(game::kStartScene);
    f.Step();
  }
  int& Int(const std::string& id) {
    static int missing = 0;
    auto* v = game.Assets().Find<engine::IntVariableObject>(id);
    if (!v) ADD_FAILURE() << "no variable " << id;
    return v ? v->value : missing;
  }
  void Raise(const std::string& id) { game.Assets().Find<engine::EventObject>(id)->Raise(); }
  // The first object of that name in any loaded scene, or null.
  engine::Object* Find(const std::string& name) {
    for (engine::Scene* s : f.engine.Scenes().LoadedScenes())
      if (engine::Object* o = s->Find(name)) return o;
    return nullptr;
  }
  bool Shown(const std::string& name) {
    engine::Object* o = Find(name);
    return o && o->ActiveInHierarchy();
  }
  bool Loaded(const std::string& scene) { return f.engine.Scenes().GetScene(scene) != nullptr; }
  bool WaitFor(const std::function<bool()>& condition, float maxSeconds = 20) {
    for (int frame = 0; frame < maxSeconds * 60; ++frame) {
      if (condition()) return true;
      f.Step();
    }
    return condition();
  }
  bool WaitShown(const std::string& name, float maxSeconds = 20) {
    return WaitFor([&] { return Shown(name); }, maxSeconds);
  }
  void Seconds(float s) { f.Step(static_cast<int>(s * 60 + 0.5f)); }
  void TapAt(engine::Vec2 p) {
    f.engine.GetInput().QueuePointerDown(p);
    f.Step();
    f.engine.GetInput().QueuePointerUp(p);
    f.Step();
  }
  // The start prompt of any level kind is up.
  bool StartPromptShown() {
    return Shown("TapToStartUI") || Shown("LoopTutoUI") || Shown("LoopTutoMove") || Shown("LoopTutoPaint");
  }
  // Through the interstitial (if one comes) to the next level's prompt (whatever its kind), then a
  // tap to start.
  void NextLevelStarted() {
    auto prompt = [&] {
      for (const char* p : {"TapToStartUI", "LoopTutoUI", "LoopTutoMove", "LoopTutoPaint"})
        if (Shown(p)) return true;
      return false;
    };
    ASSERT_TRUE(WaitFor([&] { return prompt() && !sdks.Ads().IsShowingAd(); }, 30));
    TapAt({270, 600});
  }
  // The line level stops where it is, so the end the test raises is the only one.
  void EndTheLevel(const char* channel) {
    for (engine::Scene* s : f.engine.Scenes().LoadedScenes())
      if (s->Name().rfind("LinePaintingScene", 0) == 0)
        for (auto& root : s->Roots()) root->SetActive(false);
    Raise(channel);
  }
  void Tap(const std::string& name) {
    engine::Object* o = Find(name);
    ASSERT_TRUE(o && o->ActiveInHierarchy()) << name << " is not shown";
    engine::Rect2D r = engine::FrameOf(o).rect;
    TapAt({r.x + r.width / 2, r.y + r.height / 2});
  }
};

}  // namespace testing_support
