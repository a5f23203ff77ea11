// The walking levels, roller painting and leaf blowing, driven headless through the pointer. A
// level scene is loaded on top of a stand-in "Main" scene that has the camera, the event system
// and a canvas with a shop button (UI that takes touches away from the level), and a probe that
// records the channels the level raises.
#pragma once

#include <gtest/gtest.h>

#include <functional>

#include "engine/assets/event_channel.h"
#include "engine/assets/variables.h"
#include "engine/camera/camera_brain.h"
#include "engine/render/scene_render.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/ui_system.h"
#include "game/game.h"
#include "game/core/pointer_command.h"
#include "game/core/ui_kit.h"
#include "game/minigames/leaf/leaf.h"
#include "game/minigames/leaf/leaf_blower_controller.h"
#include "game/minigames/leaf/leaf_scenes.h"
#include "game/minigames/roller/roll_paint_controller.h"
#include "game/minigames/roller/roller_scenes.h"
#include "tests/unit/test_support.h"

namespace walk_testing {

using namespace engine;
using game::LeafBlowerController;
using game::RollPaintController;

inline constexpr float kDt = 1.0f / 60.0f;
inline const Vec2 kScreen{540, 960};
inline const Vec2 kMiddle{270, 520};

using testing_support::SourceDir;

class WalkTest : public ::testing::Test {
 protected:
  testing_support::EngineFixture f;
  game::Game game{f.engine};
  UiSystem ui;
  LogCapture log;
  testing_support::ChannelRecorder heard;
  game::RollerContent roller;
  game::LeafContent leaf;
  Vec2 kOnShop{-1, -1};  // the centre of the stand-in shop button, once Main is built

  WalkTest() {
    std::string error;
    EXPECT_TRUE(game.Init(SourceDir() + "/assets", error)) << error;
    f.engine.AddSystem(&ui);
    roller = game.Levels().Get<game::RollerContent>();
    leaf = game.Levels().Get<game::LeafContent>();
    Int("intLevel").value = 0;
    Int("intColoringActive").value = 0;
    Int("intSkin").value = 0;
    f.engine.Scenes().Register("Roller", [this](Scene& s) { game::BuildRollPaintScene(s, game.Context(), 0, roller); });
    f.engine.Scenes().Register("Leaf", [this](Scene& s) { game::BuildLeafBlowerScene(s, game.Context(), 0, leaf); });
  }
  ~WalkTest() override {
    f.engine.Scenes().UnloadAll();
    f.engine.RemoveSystem(&ui);
  }

  IntVariableObject& Int(const std::string& id) { return *game.Assets().Find<IntVariableObject>(id); }
  IntListObject& List(const std::string& id) { return *game.Assets().Find<IntListObject>(id); }
  EventObject* Channel(const std::string& id) { return game.Assets().Find<EventObject>(id); }

  void BuildMain(Scene& s) {
    Object* cam = s.CreateObject("MainCamera");
    cam->transform.SetLocalPosition({0, 10, -10});
    cam->AddComponent<SceneCamera>();
    cam->AddComponent<CameraBrain>()->defaultBlend = {BlendCurve::Cut, 0};
    s.CreateObject("EventSystem")->AddComponent<EventSystem>();
    Object* canvas = s.CreateObject("HUD");
    canvas->AddComponent<Canvas>()->sortOrder = 10;
    canvas->AddComponent<GraphicRaycaster>();
    game::ui::MakeButton(canvas, "BtnShop", game::ui::kTopLeft, {130, -120}, {200, 200}, {}, {});
    Object* probe = s.CreateObject("Probe");
    heard.Listen(probe, game.Assets(), {"OnFirstInput", "OnLevelComplete"});
  }

  template <class T>
  T* Load(const std::string& scene) {
    if (f.engine.GetInput().PointerHeld()) {
      f.engine.GetInput().QueuePointerUp(kMiddle);
      f.Step();
    }
    heard.Clear();
    f.Load("Main", [this](Scene& s) { BuildMain(s); });
    Rect2D shop = FrameOf(f.engine.Scenes().GetScene("Main")->Find("BtnShop")).rect;
    kOnShop = {shop.x + shop.width / 2, shop.y + shop.height / 2};
    f.engine.Scenes().LoadScene(scene, LoadMode::Additive);
    f.Step(2);
    Channel("OnLevelStart")->Raise();  // the stand-in HUD starts the level at once
    const auto& live = LiveOf<T>();
    return live.empty() ? nullptr : live.front();
  }

  void Press(Vec2 at) { f.engine.GetInput().QueuePointerDown(at); }
  void Move(Vec2 at) { f.engine.GetInput().QueuePointerMove(at); }
  void Release(Vec2 at = kMiddle) { f.engine.GetInput().QueuePointerUp(at); }
  void Hold(float seconds) { f.Step(static_cast<int>(seconds * 60 + 0.5f)); }
  void Tap(Object* button) {
    Rect2D r = FrameOf(button).rect;
    Vec2 c{r.x + r.width / 2, r.y + r.height / 2};
    Press(c);
    f.Step();
    Release(c);
    f.Step();
  }

  void Send(const game::PointerCommand& c) {
    using K = game::PointerCommand::Kind;
    if (c.kind == K::Press) Press(c.position);
    if (c.kind == K::Move) Move(c.position);
    if (c.kind == K::Release) Release(c.position);
  }
  // Steps with the strategy until the level is cleared; seconds of game time, or -1.
  template <class C, class Bot, class Content>
  // The bot steers by the level scene's own world, as the game's bot does.
  float Play(C& c, Bot& bot, const Content& content, float limit = 180) {
    for (int i = 0; i < limit * 60; ++i) {
      if (c.Cleared()) return i * kDt;
      Send(bot.Decide(c, content, c.world, kScreen, kDt));
      f.Step();
    }
    return -1;
  }
};

}  // namespace walk_testing
