// The walking levels, roller painting and leaf blowing, driven headless through the pointer. A
// level scene is loaded on top of a stand-in "Main" scene that has the camera, the event system
// and a canvas with a shop button (UI that takes touches away from the level), and a probe that
// records the channels the level raises. Small levels built in the test show the rules; the
// shipped levels of every world are played by the autoplay strategies.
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
#include "game/core/ui_kit.h"
#include "game/minigames/leaf/leaf.h"
#include "game/minigames/leaf/leaf_autoplay.h"
#include "game/minigames/leaf/leaf_scenes.h"
#include "game/minigames/roller/roller_autoplay.h"
#include "game/minigames/roller/roller_scenes.h"
#include "tests/unit/test_support.h"

namespace {

using namespace engine;
using game::LeafBlowerController;
using game::RollPaintController;

constexpr float kDt = 1.0f / 60.0f;
const Vec2 kScreen{540, 960};
const Vec2 kMiddle{270, 520};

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
    cam->transform.localPosition = {0, 10, -10};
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

// ---- roller ----

TEST_F(WalkTest, RollerCountsOnlyTheRollerLevelsBeforeTheCurrentOne) {
  struct Case {
    std::vector<int> list;
    int intLevel, expected;
  } cases[] = {{{0, 2, 1, 3}, 3, 0}, {{0, 3, 0, 3}, 3, 1}, {{3, 3, 3}, 0, 0}, {{0, 3, 3}, 2, 1}};
  for (const Case& k : cases) {
    List("intListWorld1Scenes").list = k.list;
    Int("intLevel").value = k.intLevel;
    RollPaintController* c = Load<RollPaintController>("Roller");
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->LevelIndex(), k.expected) << "intLevel " << k.intLevel;
    for (size_t i = 0; i < c->levelList.size(); ++i)
      EXPECT_EQ(c->levelList[i].obj->ActiveSelf(), static_cast<int>(i) == k.expected);
    EXPECT_NEAR(Distance(c->charSet->transform.Position(), c->CurrentLevel()->startPosition), 0, 1e-3f);
  }
}

TEST_F(WalkTest, SteeringFollowsTheDragNotTheUiAndNeverLeavesTheSquare) {
  struct Case {
    const char* name;
    Vec2 press;
    std::vector<Vec2> drag;  // one move a frame
    bool markerMoves, walks;
    bool onShop;
  } cases[] = {
      {"a press on the shop button", {}, {{10, 0}, {20, 0}}, false, false, true},
      {"holding still", kMiddle, {kMiddle, kMiddle, kMiddle}, false, false, false},
      {"a drag to the right", kMiddle, {{290, 520}, {310, 520}, {330, 520}}, true, true, false},
      {"a drag far beyond the square", kMiddle, {{400, 520}, {540, 520}, {540, 900}, {0, 0}}, true, true, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    RollPaintController* c = Load<RollPaintController>("Roller");
    ASSERT_NE(c, nullptr);
    Vec3 start = c->charSet->transform.Position();
    Vec2 press = k.onShop ? kOnShop : k.press;
    Press(press);
    f.Step();
    for (Vec2 p : k.drag) {
      Move(k.onShop ? kOnShop + p : p);
      f.Step();
      Vec3 m = c->tgtCube->transform.localPosition;
      EXPECT_LE(std::fabs(m.x), c->maxPos + 1e-4f);
      EXPECT_LE(std::fabs(m.z), c->maxPos + 1e-4f);
      EXPECT_EQ(m.y, 0);
    }
    f.Step(10);
    EXPECT_EQ(c->tgtCube->transform.localPosition != Vec3{}, k.markerMoves);
    EXPECT_EQ(Distance(c->charSet->transform.Position(), start) > 0.05f, k.walks);
    EXPECT_EQ(c->LongPress() > 0, !k.onShop) << "only touches off the UI count towards the second";
    EXPECT_TRUE(c->CurrentLevel()->paintCounter->Counted()) << "the counter counts meanwhile";
    Release();
    f.Step();
  }
}

TEST_F(WalkTest, FirstInputComesOnceAfterASecondOfHoldingSummedOverPresses) {
  RollPaintController* c = Load<RollPaintController>("Roller");
  ASSERT_NE(c, nullptr);
  for (int press = 0; press < 3; ++press) {
    Press(kMiddle);
    Hold(0.4f);
    Release();
    f.Step();
    EXPECT_EQ(heard.Count("OnFirstInput"), press < 2 ? 0 : 1) << "after press " << press;
  }
  Press(kMiddle);
  Hold(2);
  EXPECT_EQ(heard.Count("OnFirstInput"), 1);
  EXPECT_TRUE(c->Started());
}

// The counter's figures are set by painting the surface's texture directly.
TEST_F(WalkTest, PercentTextAndStarsFollowTheTexelsLeft) {
  struct Case {
    float paintedShare;  // of the counted texels, the rest left
    int leftExactly;     // or, when >= 0, this many left
    int countTarget;
    const char* text;
    int stars;  // with the shipped bounds: 2 from 88 % painted, 3 from 97 %
  } cases[] = {
      {0.5f, -1, 0, "50%", 1},   {0.875f, -1, 0, "87%", 1}, {0.885f, -1, 0, "88%", 2}, {0.965f, -1, 0, "96%", 2},
      {0.975f, -1, 0, "97%", 3}, {1, 0, 1, "100%", 3},      {1, 5, 10, "100%", 3},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.text);
    RollPaintController* c = Load<RollPaintController>("Roller");
    ASSERT_NE(c, nullptr);
    auto* level = const_cast<game::BrushLevel*>(c->CurrentLevel());
    level->countTarget = k.countTarget;
    ChangeCounterComponent& counter = *level->paintCounter;
    PaintTexture& tex = *counter.surface->PaintTex();
    int total = counter.Total();
    ASSERT_GT(total, 100);
    int left = k.leftExactly >= 0 ? k.leftExactly : total - static_cast<int>(total * k.paintedShare);
    Texel done = Texel::FromColor(counter.targetColor);
    const game::WalkArea& area = roller.worlds[0].levels[0].area;
    auto paintAllBut = [&](int keep) {
      for (int y = 0; y < tex.Height(); ++y)
        for (int x = 0; x < tex.Width(); ++x) {
          Vec2 p{((x + 0.5f) / tex.Width() - 0.5f) * area.size.x, ((y + 0.5f) / tex.Height() - 0.5f) * area.size.y};
          bool counted = area.Inside(p, 0.2f);  // the floor inside the kerbs
          if (counted && keep-- > 0) continue;
          tex.Set(x, y, done);
        }
      f.Step(2);
    };
    paintAllBut(std::max(left, 1));  // a ratio of exactly 0 never shows Done: it comes on the way
    paintAllBut(left);
    ASSERT_EQ(counter.Remaining(), left);
    EXPECT_EQ(c->txtPercent->text, k.text);
    float fill = 1 - static_cast<float>(left) / total;
    EXPECT_NEAR(c->imgProgress->fillAmount, fill, 1e-6f);
    if (left > 0) {
      EXPECT_LT(c->imgProgress->fillAmount, 1) << "the bar shows what the text rounds away";
    }
    EXPECT_EQ(c->Stars(), k.stars);
    if (k.stars == 1) {  // Done waits for two stars
      EXPECT_FALSE(c->btnDone->ActiveSelf());
      continue;
    }
    EXPECT_TRUE(c->btnDone->ActiveSelf()) << "below the target ratio";
    Tap(c->btnDone.Get());
    EXPECT_EQ(Int("intStars").value, k.stars);
    EXPECT_EQ(heard.Count("OnLevelComplete"), 1);
    EXPECT_FALSE(c->btnDone->ActiveSelf());
    EXPECT_FALSE(c->imgProgress->object()->Parent()->ActiveSelf());
    EXPECT_TRUE(c->CurrentLevel()->finalCamTransition->ActiveSelf());
  }
}

// The character is carried off the paint area and back after a while.
TEST_F(WalkTest, LeavingThePaintAreaStopsTheRollerAfterATenthOfASecondUnlessItComesBack) {
  struct Case {
    int framesOut;
    bool stillOn;
  } cases[] = {{3, true}, {12, false}, {30, false}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.framesOut);
    RollPaintController* c = Load<RollPaintController>("Roller");
    ASSERT_NE(c, nullptr);
    Press(kMiddle);
    f.Step(3);
    ASSERT_TRUE(c->ToolOn()) << "pushed in the area";
    Transform& rig = c->charSet->transform;
    Vec3 home = rig.Position();
    rig.SetPosition(home + Vec3{0, 0, -40});  // carried off the area
    f.Step(k.framesOut);
    EXPECT_EQ(c->ToolOn(), k.stillOn);
    EXPECT_EQ(c->blendTarget, k.stillOn ? 1 : 0);
    EXPECT_EQ(c->brushRotate->speed, c->blendTarget);
    rig.SetPosition(home);  // and back: painting again, and no countdown left to stop it
    f.Step(12);
    EXPECT_TRUE(c->ToolOn());
    EXPECT_EQ(c->blendTarget, 1);
    Release();
    f.Step();
  }
}

TEST_F(WalkTest, TheRollerPaintsOnlyWhilePushedInTheArea) {
  RollPaintController* c = Load<RollPaintController>("Roller");
  ASSERT_NE(c, nullptr);
  f.Step(10);
  EXPECT_FALSE(c->ToolOn()) << "standing at the start";
  Press(kMiddle);
  f.Step();
  Move({kMiddle.x, kMiddle.y + 60});
  Hold(1.5f);
  EXPECT_TRUE(c->ToolOn());
  EXPECT_LT(c->CurrentLevel()->paintCounter->Ratio(), 1) << "the walk left paint";
  Release();
  f.Step();
  EXPECT_FALSE(c->ToolOn());
}

TEST_F(WalkTest, TheShopFreezesSteeringAndHidesTheBarUntilItCloses) {
  RollPaintController* c = Load<RollPaintController>("Roller");
  ASSERT_NE(c, nullptr);
  Object* bar = c->imgProgress->object()->Parent();
  Channel("OnShop")->Raise(Payload{1});
  EXPECT_FALSE(bar->ActiveSelf());
  Press(kMiddle);
  f.Step();
  Move({kMiddle.x + 80, kMiddle.y});
  f.Step(5);
  EXPECT_EQ(c->tgtCube->transform.localPosition, Vec3{});
  Channel("OnShop")->Raise(Payload{0});
  EXPECT_TRUE(bar->ActiveSelf());
  Move({kMiddle.x + 120, kMiddle.y});
  f.Step(2);
  EXPECT_NE(c->tgtCube->transform.localPosition, Vec3{});
}

TEST_F(WalkTest, EachLevelShowsTheSelectedSkinAndFollowsTheSkinTab) {
  Int("intSkin").value = 2;
  RollPaintController* c = Load<RollPaintController>("Roller");
  ASSERT_NE(c, nullptr);
  ASSERT_GT(c->skinList.size(), 3u);
  auto shown = [&] {
    std::vector<bool> out;
    for (auto& s : c->skinList) out.push_back(s.obj->ActiveSelf());
    return out;
  };
  EXPECT_TRUE(shown()[2]);
  EXPECT_EQ(c->tool->Parent()->Parent(), c->skinList[2].mesh.Get()) << "the roller goes with the body";
  Int("intSkin").value = 3;
  Channel("OnSelectSkin")->Raise(Payload{3});
  EXPECT_TRUE(shown()[3]);
  EXPECT_FALSE(shown()[2]);
  EXPECT_EQ(c->charMesh.Get(), c->skinList[3].mesh.Get());
  LeafBlowerController* l = Load<LeafBlowerController>("Leaf");
  ASSERT_NE(l, nullptr);
  EXPECT_TRUE(l->skinList[3].obj->ActiveSelf());
  Int("intSkin").value = 1;
  Channel("OnSelectSkin")->Raise(Payload{1});
  EXPECT_TRUE(l->skinList[1].obj->ActiveSelf());
  EXPECT_FALSE(l->skinList[3].obj->ActiveSelf());
}

// ---- leaves ----

TEST_F(WalkTest, LeafLevelsCountTheLeafEntriesOfTheListInUse) {
  struct Case {
    std::vector<int> list, alternative;
    int intLevel, coloring, expected;
  } cases[] = {{{0, 2, 0, 2}, {0, 0, 0, 0}, 3, 0, 1}, {{0, 2, 0, 2}, {0, 0, 0, 2}, 3, 1, 0}, {{2, 3, 3}, {2}, 0, 0, 0}};
  for (const Case& k : cases) {
    List("intListWorld1Scenes").list = k.list;
    List("intListWorld1ScenesAlternative").list = k.alternative;
    Int("intLevel").value = k.intLevel;
    Int("intColoringActive").value = k.coloring;
    LeafBlowerController* c = Load<LeafBlowerController>("Leaf");
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->LevelIndex(), k.expected);
  }
}

TEST_F(WalkTest, LeafCountProgressDoneAndStars) {
  struct Case {
    int start, left;
    bool doneAtOnce;
    const char* text;  // "" when no progress is shown
    float fill;
    int stars;
  } cases[] = {
      {0, 0, true, "", 0, 2},  // nothing to count: no share of nothing, and 2 stars
      {49, 49, true, "100%", 1, 2},   {120, 30, false, "25%", 0.25f, 2},
      {1000, 9, false, "0%", 0.009f, 3}, {1000, 10, false, "1%", 0.01f, 2},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.start);
    leaf.worlds[0].levels[0].leafCount = k.start;
    leaf.worlds[0].levels[0].area.cutCorner = "";  // every leaf lies on the ground
    LeafBlowerController* c = Load<LeafBlowerController>("Leaf");
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->btnDone->ActiveSelf(), k.doneAtOnce);
    EXPECT_EQ(c->InitialCount(), k.start);
    ParticleSystem* ps = c->CurrentLevel()->psLeafs.Get();
    if (k.left != k.start) {
      ps->Clear();
      ps->Emit(k.left);
    }
    c->txtPercentage->text = "";
    f.Step();
    ASSERT_EQ(c->LeavesLeft(), k.left);
    EXPECT_EQ(c->txtPercentage->text, k.text);
    if (k.start > 0) {
      EXPECT_NEAR(c->imgLeafProgress->fillAmount, k.fill, 1e-4f);
    }
    EXPECT_TRUE(c->btnDone->ActiveSelf()) << "under 50 leaves";
    Tap(c->btnDone.Get());
    EXPECT_EQ(Int("intStars").value, k.stars);
    EXPECT_EQ(heard.Count("OnLevelComplete"), 1);
    EXPECT_TRUE(c->CurrentLevel()->finalCamTransition->ActiveSelf());
  }
  EXPECT_EQ(log.Count("p count: 120"), 1);
  EXPECT_EQ(log.Count("p count: 0"), 1) << "logged once before the first frame, leaves or none";
}

// A press on the shop button opens the shop, before play as after it: it never runs the blower.
TEST_F(WalkTest, TheBlowerRunsWhileHeldAndNeverForAPressOnUi) {
  LeafBlowerController* c = Load<LeafBlowerController>("Leaf");
  ASSERT_NE(c, nullptr);
  Press(kOnShop);
  f.Step();
  EXPECT_FALSE(c->BlowerOn()) << "before play has started";
  EXPECT_FALSE(c->Started());
  Release(kOnShop);
  f.Step();
  Press(kMiddle);
  f.Step();
  EXPECT_TRUE(c->BlowerOn());
  EXPECT_TRUE(c->soundOn->ActiveSelf());
  Hold(1.2f);
  EXPECT_TRUE(c->Started());
  Release();
  f.Step();
  EXPECT_FALSE(c->BlowerOn());
  EXPECT_TRUE(c->soundOff->ActiveSelf());
  f.Step();
  Press(kOnShop);
  f.Step();
  EXPECT_FALSE(c->BlowerOn()) << "once play has started a press on UI is ignored";
  Release(kOnShop);
  f.Step();
}

TEST_F(WalkTest, LeavesArePushedWhileTheFingerIsDownAnywhereEvenAfterTheEnd) {
  struct Case {
    const char* name;
    Vec2 press;
    bool ended;
  } cases[] = {{"on the ground", kMiddle, false}, {"on the shop button", kOnShop, false}, {"after the end", kMiddle, true}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    LeafBlowerController* c = Load<LeafBlowerController>("Leaf");
    ASSERT_NE(c, nullptr);
    f.Step(60);  // the leaves land
    if (k.ended) c->EnableFinalCamera();
    std::vector<game::Leaf*> leaves = LiveOf<game::Leaf>();
    ASSERT_FALSE(leaves.empty());
    Object* nozzle = leaves.front()->leafBlowerPoint.Get();
    game::Leaf* nearest = leaves.front();
    for (game::Leaf* l : leaves)
      if (Distance(l->object()->transform.Position(), nozzle->transform.Position()) <
          Distance(nearest->object()->transform.Position(), nozzle->transform.Position()))
        nearest = l;
    nozzle->transform.SetPosition(nearest->object()->transform.Position() + Vec3{-0.6f, 0.15f, 0.25f});  // off its middle: it turns
    Vec3 before = nearest->object()->transform.Position();
    Quat turnedBefore = nearest->object()->transform.Rotation();
    Press(k.press);
    Hold(0.3f);
    Vec3 after = nearest->object()->transform.Position();
    EXPECT_GT(after.x - before.x, 0.05f) << "pushed away from the nozzle";
    Release(k.press);
    f.Step(420);
    EXPECT_LT(nearest->Body()->Velocity().Length(), 0.05f) << "it comes to rest";
    EXPECT_LT(nearest->Body()->AngularVelocity().Length(), 0.1f);
    EXPECT_GT(Angle(turnedBefore, nearest->object()->transform.Rotation()), 0.5f) << "it tumbled";
  }
}

TEST_F(WalkTest, TheShopSilencesTheBlowerButLeavesItsAirAndWind) {
  LeafBlowerController* c = Load<LeafBlowerController>("Leaf");
  ASSERT_NE(c, nullptr);
  Press(kMiddle);
  f.Step();
  Channel("OnShop")->Raise(Payload{1});
  EXPECT_FALSE(c->soundOn->ActiveSelf());
  EXPECT_FALSE(c->soundOff->ActiveSelf());
  EXPECT_TRUE(c->BlowerOn());
  EXPECT_FALSE(c->imgLeafProgress->object()->Parent()->ActiveSelf());
  Channel("OnShop")->Raise(Payload{0});
  EXPECT_TRUE(c->imgLeafProgress->object()->Parent()->ActiveSelf());
}

// ---- the shipped levels, played by the bot ----

TEST_F(WalkTest, TheBotPaintsEveryRollerLevelThroughThePointer) {
  for (int world = 0; world < 4; ++world)
    for (size_t n = 0; n < roller.worlds[world].levels.size(); ++n) {
      SCOPED_TRACE("world " + std::to_string(world + 1) + " roller level " + std::to_string(n));
      f.engine.Scenes().Register("Roller", [this, world](Scene& s) { game::BuildRollPaintScene(s, game.Context(), world, roller); });
      List("intListWorld" + std::to_string(world + 1) + "Scenes").list = {3, 3, 3};
      Int("intLevel").value = static_cast<int>(n);
      Int("intWorld").value = 0;  // a fresh save: only the scene knows its world
      RollPaintController* c = Load<RollPaintController>("Roller");
      ASSERT_NE(c, nullptr);
      game::RollerAutoplay bot;
      float seconds = Play(*c, bot, roller);
      EXPECT_GT(seconds, 0) << "the bot tapped Done";
      EXPECT_EQ(Int("intStars").value, 3) << "a careful player gets 3 stars on every layout";
      std::printf("roller world %d level %zu: %d stars, %d%%, %.0f s\n", world + 1, n, Int("intStars").value, c->Percent(), seconds);
    }
}

// A designer's --level on a fresh save: the level asked for, the selected painter pushing the
// roller, and the bot steering by the scene's own world.
TEST_F(WalkTest, ALevelAskedForByNumberIsPlayedWithTheSelectedSkin) {
  f.engine.Scenes().Register("Roller", [this](Scene& s) { game::BuildRollPaintScene(s, game.Context(), 3, roller, 1); });
  Int("intSkin").value = 2;
  Int("intWorld").value = 0;
  RollPaintController* c = Load<RollPaintController>("Roller");
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->LevelIndex(), 1);
  EXPECT_TRUE(c->skinList[2].obj->ActiveSelf());
  EXPECT_EQ(c->tool->Parent()->Parent(), c->skinList[2].mesh.Get());
  game::RollerAutoplay bot;
  EXPECT_GT(Play(*c, bot, roller), 0);
  EXPECT_EQ(Int("intStars").value, 3);
}

TEST_F(WalkTest, TheBotBlowsEveryLeafLevelClearThroughThePointer) {
  int threeStars = 0, levels = 0;
  for (int world = 0; world < 4; ++world)
    for (size_t n = 0; n < leaf.worlds[world].levels.size(); ++n) {
      SCOPED_TRACE("world " + std::to_string(world + 1) + " leaf level " + std::to_string(n));
      f.engine.Scenes().Register("Leaf", [this, world](Scene& s) { game::BuildLeafBlowerScene(s, game.Context(), world, leaf); });
      List("intListWorld" + std::to_string(world + 1) + "Scenes").list = {2, 2, 2};
      Int("intLevel").value = static_cast<int>(n);
      Int("intWorld").value = world;
      LeafBlowerController* c = Load<LeafBlowerController>("Leaf");
      ASSERT_NE(c, nullptr);
      game::LeafAutoplay bot;
      float seconds = Play(*c, bot, leaf);
      EXPECT_GT(seconds, 0) << "the bot tapped Done";
      ++levels;
      threeStars += Int("intStars").value == 3;
      std::printf("leaf world %d level %zu: %d stars, %d of %d left, %.0f s\n", world + 1, n, Int("intStars").value,
                  c->LeavesLeft(), c->InitialCount(), seconds);
    }
  EXPECT_GE(threeStars * 4, levels * 3) << "3 stars on most levels";
}

TEST_F(WalkTest, ASloppyBotLeavesGapsAndGetsFewerStars) {
  RollPaintController* r = Load<RollPaintController>("Roller");
  ASSERT_NE(r, nullptr);
  game::RollerAutoplay sloppyRoller(0.5f, 3);
  EXPECT_GT(Play(*r, sloppyRoller, roller), 0);
  EXPECT_LT(Int("intStars").value, 3);
  EXPECT_LT(r->Percent(), 100);
  LeafBlowerController* l = Load<LeafBlowerController>("Leaf");
  ASSERT_NE(l, nullptr);
  game::LeafAutoplay sloppyLeaf(0.5f, 3);
  EXPECT_GT(Play(*l, sloppyLeaf, leaf), 0);
  EXPECT_EQ(Int("intStars").value, 2);
}

// However long the finger drags towards an edge or a corner, the character stays on its level's
// ground (off it, the close camera lost it).
TEST_F(WalkTest, TheCharacterNeverWalksOffItsGround) {
  const Vec2 pulls[] = {{-400, 0}, {400, 0}, {0, -400}, {0, 400}, {-400, -400}, {400, 400}};
  for (int roller = 0; roller < 2; ++roller)
    for (Vec2 pull : pulls) {
      SCOPED_TRACE(std::string(roller ? "roller" : "leaf") + " pulled " + std::to_string(pull.x) + "," + std::to_string(pull.y));
      game::WalkController* c = roller ? static_cast<game::WalkController*>(Load<RollPaintController>("Roller"))
                                       : Load<LeafBlowerController>("Leaf");
      ASSERT_NE(c, nullptr);
      int level = roller ? static_cast<RollPaintController*>(c)->LevelIndex() : static_cast<LeafBlowerController*>(c)->LevelIndex();
      ASSERT_LT(level, static_cast<int>(c->areaList.size()));
      const game::WalkArea& ground = c->areaList[level];
      Press(kMiddle);
      f.Step();
      for (int i = 1; i <= 20; ++i) {
        Move(kMiddle + pull * (i / 20.0f));
        f.Step();
      }
      Hold(8);
      Vec3 at = c->charSet->transform.Position();
      EXPECT_TRUE(ground.Inside({at.x - ground.center.x, at.z - ground.center.z})) << at.x << ", " << at.z;
      Release(kMiddle + pull);
      f.Step();
    }
}

}  // namespace
