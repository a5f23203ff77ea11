// What the spray level tests share: the assets and level files from the source tree, a stand-in
// "Main" scene (camera with a brain, event system, a probe that records every channel the level
// raises with the time of the raise) and the pointer driven by a strategy's commands.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/assets/event_channel.h"
#include "engine/assets/registry.h"
#include "engine/camera/camera_brain.h"
#include "engine/render/scene_render.h"
#include "engine/ui/event_system.h"
#include "engine/ui/ui_system.h"
#include "game/core/level_files.h"
#include "tests/scenes/pointer_driver.h"
#include "tests/unit/test_support.h"

namespace spray_testing {

using namespace engine;

inline constexpr Vec2 kScreen{540, 960};

class SprayLevelTest : public ::testing::Test {
 protected:
  AssetRegistry assets;
  testing_support::EngineFixture f;
  UiSystem ui;
  LogCapture log;
  game::LevelFiles files;
  testing_support::ChannelRecorder heard;
  bool held = false;

  SprayLevelTest() {
    EXPECT_TRUE(testing_support::LoadShippedAssets(assets));
    EXPECT_TRUE(testing_support::LoadShippedLevels(files));
    ui.SetScreenSize(kScreen);
    f.engine.AddSystem(&ui);
    f.engine.Scenes().Register("Main", [this](Scene& s) { BuildProbe(s); });
    Int("intColoringActive")->value = 0;
  }

  IntVariableObject* Int(const std::string& id) { return assets.Find<IntVariableObject>(id); }
  // listLength is a field of its own and has to be kept in step with the list.
  void SetList(const std::string& id, std::vector<int> values) {
    auto* l = assets.Find<IntListObject>(id);
    l->list = std::move(values);
    l->listLength = static_cast<int>(l->list.size());
  }

  void BuildProbe(Scene& s) {
    s.CreateObject("EventSystem")->AddComponent<EventSystem>();
    Object* cam = s.CreateObject("MainCamera");
    cam->AddComponent<SceneCamera>();
    cam->AddComponent<CameraBrain>();
    Object* probe = s.CreateObject("Probe");
    heard.Listen(probe, assets, {"OnPaintDone", "OnScoreFeedback", "OnLevelComplete", "OnChangeSprayColor", "OnLoadSpray"});
  }

  // The Main stand-in, then the level scene on top, as the world loads it.
  void LoadLevelScene(const std::string& scene, int intLevel) {
    if (held) Send({game::PointerCommand::Kind::Release, {270, 480}});
    heard.Clear();
    Int("intLevel")->value = intLevel;
    f.engine.Scenes().LoadScene("Main");
    f.engine.Scenes().LoadScene(scene, LoadMode::Additive);
    f.Step();
    if (auto* start = assets.Find<EventObject>("OnLevelStart")) start->Raise();  // the stand-in HUD starts it at once
  }

  void Send(const game::PointerCommand& c) { testing_support::SendPointer(f.engine.GetInput(), c, held); }
  void Tap(Vec2 at) {
    Send({game::PointerCommand::Kind::Press, at});
    f.Step();
    Send({game::PointerCommand::Kind::Release, at});
    f.Step();
  }

  // Steps frames, asking decide for the pointer while playing() holds, until done() or a limit.
  bool Drive(const std::function<bool()>& playing, const std::function<game::PointerCommand()>& decide,
             const std::function<bool()>& done, float seconds = 240) {
    // The limit is in frames at 60 a second: 240 seconds are 14400 steps. done is checked before
    // each step, so a condition that already holds steps nothing.
    for (int i = 0; i < static_cast<int>(seconds * 60) && !done(); ++i) {
      if (playing()) Send(decide());
      f.Step();
    }
    // Asked once more, so that a condition met on the very last frame still counts; done must
    // therefore bear repeated calls.
    return done();
  }
};

}  // namespace spray_testing
