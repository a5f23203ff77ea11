// The spray tool, driven headless through the pointer: a wall, a camera, the tool and a panel of
// UI whose touches must not paint.
#include <gtest/gtest.h>

#include "engine/assets/event_channel.h"
#include "engine/assets/registry.h"
#include "engine/paint/paint_components.h"
#include "engine/render/scene_render.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_system.h"
#include "game/minigames/spray/spray_build.h"
#include "game/core/scene_kit.h"
#include "tests/unit/test_support.h"

namespace {

using namespace engine;
using game::SprayController;
using game::SpraySettings;

constexpr Vec2 kScreen{540, 960};
constexpr Vec2 kOnPanel{60, 60};    // the UI panel covers the screen's bottom-left 150 x 150 pixels
constexpr Vec2 kOnWall{270, 520};

// Build runs on each load of "Spray" and replaces wall, panel and extraPanel, so these pointers
// are null before the first Load() and must be read again after a later one. firstInputs and log
// belong to the fixture and carry over from load to load.
class SprayTest : public ::testing::Test {
 protected:
  AssetRegistry assets;
  testing_support::EngineFixture f;
  UiSystem ui;
  LogCapture log;
  game::SprayToolTuning tuning;
  int firstInputs = 0;
  PaintableSurface* wall = nullptr;
  GraphicRaycaster* panel = nullptr;
  GraphicRaycaster* extraPanel = nullptr;

  SprayTest() {
    EXPECT_TRUE(testing_support::LoadShippedAssets(assets));
    ui.SetScreenSize(kScreen);
    f.engine.Scenes().Register("Spray", [this](Scene& s) { Build(s); });
  }

  // The image is 300 x 300 and centred on a screen corner, so a quarter of it, 150 x 150, is on
  // screen. The returned raycaster is what the controller is given to recognise touches on this
  // canvas.
  GraphicRaycaster* Panel(Scene& s, const char* name, Vec2 anchor, Vec2 at) {
    Object* canvas = s.CreateObject(name);
    canvas->AddComponent<Canvas>();
    auto* caster = canvas->AddComponent<GraphicRaycaster>();
    Object* p = s.CreateObject("Panel", canvas);
    p->AddComponent<RectTransform>()->Place(anchor, at, {300, 300});
    p->AddComponent<Image>();
    return caster;
  }

  void Build(Scene& s) {
    s.CreateObject("EventSystem")->AddComponent<EventSystem>();
    game::kit::Camera(s, {0, 1.5f, -6}, {0, 1.5f, 0}, 50);
    Object* w = s.CreateObject("Wall");
    w->transform.SetLocalPosition({0, 1.5f, 0});
    w->AddComponent<MeshRenderer>();
    wall = w->AddComponent<PaintableSurface>();
    wall->kind = SurfaceKind::Quad;
    wall->size = {8, 6, 1};
    // 128 x 96 texels over 8 x 6 units gives 16 texels per unit both ways, so texels are square on
    // the wall.
    wall->textureWidth = 128;
    wall->textureHeight = 96;
    game::spray::SprayTool tool =
        game::spray::BuildSprayTool(s, assets, tuning, {{0.4f, 0.8f, -4.5f}, {0, 1.5f, 0}}, "Spray scene, ");
    tool.controller->OnFirstInput.Add([this](const Payload*) { ++firstInputs; });
    panel = Panel(s, "Ui", {0, 0}, {0, 0});
    game::spray::KeepOffUi(tool, panel);
    // Built like the first panel but not handed to KeepOffUi, so touches on it still paint until a
    // test registers it.
    extraPanel = Panel(s, "LaterUi", {1, 0}, {0, 0});
  }

  // Raises the two channels after the scene's first frame. The payload is the spray kind, a size
  // of 3 and a distance of 20, which LoadSprayPicksTheCanTheBlendAndTheSize checks again. The tool
  // is not yet live on return; call Live() before expecting a touch to paint.
  SprayController* Load(int kind = 0) {
    f.engine.Scenes().LoadScene("Spray");
    f.Step();
    Payload load{kind, 3, 20.0f};
    assets.Find<EventObject>("OnLoadSpray")->Raise(load);
    Payload red{Color::Hex(0xd23c32)};
    assets.Find<EventObject>("OnChangeSprayColor")->Raise(red);
    return SprayController::Instance();
  }
  SpraySettings& Settings(SprayController& c) { return *c.spraySettings; }
  void Live() { f.Step(61); }  // past the tool's first second

  // Queued input is handled in a frame, so Press, Move and Release each step one. Their effect can
  // be checked on return, but each also moves the game on by a frame.
  void Press(Vec2 p) {
    f.engine.GetInput().QueuePointerDown(p);
    f.Step();
  }
  void Move(Vec2 p) {
    f.engine.GetInput().QueuePointerMove(p);
    f.Step();
  }
  void Release(Vec2 p) {
    f.engine.GetInput().QueuePointerUp(p);
    f.Step();
  }
  // Compares each texel with the surface's unpainted copy, not with a fixed colour. Ordinary
  // spraying raises the count from 0, while the restoring spray lowers it.
  int PaintedTexels() const {
    int n = 0;
    const PaintTexture& t = *wall->PaintTex();
    for (int y = 0; y < t.Height(); ++y)
      for (int x = 0; x < t.Width(); ++x) n += !(t.At(x, y) == t.UnpaintedAt(x, y));
    return n;
  }
};

TEST_F(SprayTest, TouchesStartPaintingOnlyOffTheUiAndAfterTheFirstSecond) {
  struct Case {
    const char* name;
    bool afterFirstSecond;
    Vec2 at;
    bool paints;
  } cases[] = {
      {"first second, on the wall", false, kOnWall, false},
      {"first second, on the UI", false, kOnPanel, false},
      {"live, on the UI", true, kOnPanel, false},
      {"live, on the wall", true, kOnWall, true},
  };
  // Each case loads the scene again, so paint from one case cannot count in the next; firstInputs
  // outlives the load and is reset by hand.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    firstInputs = 0;
    SprayController* tool = Load();
    ASSERT_NE(tool, nullptr);
    if (c.afterFirstSecond) Live();
    Vec3 rest = tool->TargetPos();
    Press(c.at);
    // From kOnPanel this ends at (140, 100), still inside the 150 x 150 panel, so the UI cases
    // stay on the UI for the whole drag.
    Move(c.at + Vec2{80, 40});
    EXPECT_EQ(tool->Painting(), c.paints);
    EXPECT_EQ(firstInputs, c.paints ? 1 : 0);
    EXPECT_EQ(tool->TargetPos() == rest, !c.paints) << "a touch that does not paint does not move the tool";
    EXPECT_EQ(PaintedTexels() > 0, c.paints);
    Release(c.at);
    EXPECT_FALSE(tool->Painting());
  }
}

TEST_F(SprayTest, FirstInputOnceAndReleaseOverUiStopsPainting) {
  SprayController* tool = Load();
  Live();
  Press(kOnWall);
  Move(kOnPanel);  // dragged onto the UI: still painting
  EXPECT_TRUE(tool->Painting());
  Release(kOnPanel);
  EXPECT_FALSE(tool->Painting());
  EXPECT_FALSE(Settings(*tool).particle->object()->ActiveSelf());
  // A second painting touch in the same scene: the count of 1 below shows that the event is raised
  // for the first one and not again.
  Press(kOnWall);
  Release(kOnWall);
  EXPECT_EQ(firstInputs, 1);
}

TEST_F(SprayTest, ATouchOnTheUiSkipsThatFramesGlide) {
  SprayController* tool = Load();
  Live();
  Press(kOnWall);
  // Moves the wanted place 100 px away and lets go at once, so the can still has some way to
  // glide. Without that remainder the last check could not see it move.
  Move(kOnWall + Vec2{100, 0});
  Release(kOnWall + Vec2{100, 0});
  Object* can = tool->sprayTool.Get();
  float before = can->transform.LocalPosition().x;
  Press(kOnPanel);
  EXPECT_FLOAT_EQ(can->transform.LocalPosition().x, before);
  f.Step();
  EXPECT_NE(can->transform.LocalPosition().x, before) << "the glide goes on the frame after";
}

// The marker's bound is the screen: its ring stays wholly on it, however far it is dragged.
TEST_F(SprayTest, BoundsHoldTheToolAndTheMarkerWithoutOvershoot) {
  SprayController* tool = Load();
  Live();
  Press({10, 500});
  Move({530, 500});  // 520 px right
  Release({530, 500});
  // With the drag above this makes 21 drags of 520 px, 10,920 px in all, far more than the range
  // to xMax.
  for (int i = 0; i < 20; ++i) {  // ever further right, one fresh touch at a time
    Press({10, 500});
    Move({530, 500});
    Release({530, 500});
  }
  EXPECT_FLOAT_EQ(tool->TargetPos().x, tuning.xMax);
  f.Step(60);  // the marker glides to its wanted place
  Rect2D ring = FrameOf(tool->imgTarget->object()).rect;
  EXPECT_NEAR(ring.x + ring.width, kScreen.x, 0.5f) << "at the right edge, the ring wholly on the screen";
  float atEdge = tool->TargetTargetPos().x;
  Press({300, 500});
  // The excess must have been dropped at the bound. Had it been stored, these 100 px would merely
  // eat into it and both targets would stay at the edge.
  Move({200, 500});  // back 100 px
  EXPECT_FLOAT_EQ(tool->TargetPos().x, tuning.xMax - 100 * tuning.moveDelta);
  EXPECT_FLOAT_EQ(tool->TargetTargetPos().x, atEdge - 100 * tuning.aimMoveDelta) << "back at once";
  // The touch is still held, so the steps are -500, +960 and -9,960 px. The last one overshoots
  // the bottom by far, and the wanted place must stop at yMin.
  Move({200, 0});
  Move({200, 960});
  Move({200, -9000});
  EXPECT_FLOAT_EQ(tool->TargetPos().y, tuning.yMin);
  f.Step(60);
  ring = FrameOf(tool->imgTarget->object()).rect;
  EXPECT_NEAR(ring.y, 0, 0.5f) << "at the bottom edge";
  // 100 px up from the last pointer position, still the same touch: the tool must leave yMin at
  // once, although the pointer itself is far below the screen.
  Move({200, -8900});
  EXPECT_NEAR(tool->TargetPos().y, tuning.yMin + 100 * tuning.moveDelta, 1e-5f);
}

TEST_F(SprayTest, RaycastersAddedOnlyToALiveInstance) {
  // Must be harmless and leave nothing behind: after Load() the list holds one raycaster, the one
  // that KeepOffUi registered.
  SprayController::AddRaycaster(extraPanel);  // no live controller yet (or a destroyed one)
  SprayController* tool = Load();
  EXPECT_EQ(tool->GraphicRaycasters().size(), 1u);
  Live();
  // Inside the second panel, which covers x from 390 to 540 and y from 0 to 150.
  Vec2 onLater{500, 60};
  Press(onLater);
  EXPECT_TRUE(tool->Painting()) << "not registered: paints";
  Release(onLater);
  SprayController::AddRaycaster(extraPanel);
  Press(onLater);
  EXPECT_FALSE(tool->Painting());
  Release(onLater);
}

TEST_F(SprayTest, TheNextScenesToolTakesOverFromADestroyedOne) {
  SprayController* first = Load();
  ASSERT_EQ(SprayController::Instance(), first);
  // From here first points to a destroyed object and must not be dereferenced. The checks use
  // second alone, since a new object could even get the same address.
  SprayController* second = Load();  // a single load destroys the first
  EXPECT_NE(second, nullptr);
  EXPECT_EQ(SprayController::Instance(), second);
  EXPECT_TRUE(second->IsActiveAndEnabled());
}

TEST_F(SprayTest, LoadSprayPicksTheCanTheBlendAndTheSize) {
  struct Case {
    int kind;
    BlendMode mode;
    int shownCan;
  } cases[] = {{0, BlendMode::AlphaBlend, 0}, {1, BlendMode::Restore, 1}, {5, BlendMode::AlphaBlend, 0}};
  // Kind 5 has no can of its own and must behave as kind 0: alpha blend, first can shown. The
  // warning it logs is checked after the loop.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    SprayController* tool = Load(c.kind);
    SpraySettings& s = Settings(*tool);
    EXPECT_EQ(s.toolPaint->blendMode, c.mode);
    EXPECT_EQ(s.toolPaint->channelWeights, (Vec4{1, 1, 1, 1}));
    EXPECT_FLOAT_EQ(s.paintDecal->scale.x, 3 * tuning.decalUnit);
    EXPECT_TRUE(s.ToolsObj->ActiveSelf());
    for (int i = 0; i < 2; ++i) EXPECT_EQ(s.sprayObjs[i]->ActiveSelf(), i == c.shownCan);
    EXPECT_EQ(s.particle, s.particleList[c.shownCan]);
    Live();
    EXPECT_FLOAT_EQ(tool->targetDistance, 20);
    EXPECT_EQ(tool->particles, s.particle->object());
  }
  EXPECT_TRUE(log.Contains("SpraySettings 'SprayController': no spray kind 5; kind 0 is used"));
}

TEST_F(SprayTest, SetColorShowsItsAlphaOnTheCanAndHalfOnThePlane) {
  SprayController* tool = Load();
  SpraySettings& s = Settings(*tool);
  Payload colour{Color(0.9f, 0.2f, 0.1f, 0.4f)};
  assets.Find<EventObject>("OnChangeSprayColor")->Raise(colour);
  EXPECT_EQ(s.toolPaint->color, Color(0.9f, 0.2f, 0.1f, 0.4f));
  EXPECT_EQ(s.canColorMat->BaseColor(), Color(0.9f, 0.2f, 0.1f, 0.4f));
  // The plane takes the colour's red, green and blue with an alpha of 0.5. That is not half of the
  // given 0.4, which would be 0.2.
  EXPECT_EQ(s.planeMat->BaseColor(), Color(0.9f, 0.2f, 0.1f, 0.5f));
  EXPECT_EQ(s.particle->main.startColor.min, Color(0.9f, 0.2f, 0.1f, 0.4f));
}

TEST_F(SprayTest, RestoringSprayBringsBackTheHiddenPicture) {
  SprayController* tool = Load(1);
  const auto& tex = wall->PaintTex();
  // The order matters: the picture has to be kept as the unpainted copy before the plain wall is
  // filled over it. Kept after the second fill, the copy would equal the wall and PaintedTexels()
  // would start at 0.
  tex->Fill(Texel::FromColor(Color::Hex(0x336699)));
  tex->KeepAsUnpainted();                           // the hidden picture
  tex->Fill(Texel::FromColor(Color::Hex(0xd8d2c4)));  // the plain wall over it
  Live();
  int hidden = PaintedTexels();
  // All 128 x 96 = 12,288 texels differ from the picture before the first touch, so any drop below
  // comes from the spray.
  EXPECT_EQ(hidden, tex->Width() * tex->Height());
  Press(kOnWall);
  Move(kOnWall + Vec2{40, 0});
  Release(kOnWall + Vec2{40, 0});
  EXPECT_LT(PaintedTexels(), hidden) << "sprayed texels show the picture again";
  EXPECT_EQ(tool->spraySettings->toolPaint->blendMode, BlendMode::Restore);
}

TEST_F(SprayTest, LevelCompleteHidesTheToolAndStopsInput) {
  SprayController* tool = Load();
  Live();
  assets.Find<EventObject>("OnLevelComplete")->Raise();
  f.Step();
  EXPECT_FALSE(tool->sprayTool->ActiveSelf());
  EXPECT_FALSE(tool->imgTarget->object()->ActiveSelf());
  // The tool is past its first second and this point is off the UI, so the touch would paint if
  // the level were not complete.
  Press(kOnWall);
  EXPECT_FALSE(tool->Painting());
  Release(kOnWall);
}

}  // namespace
