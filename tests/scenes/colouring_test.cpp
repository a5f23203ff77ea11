// The colouring level driven headless: choosing the level, the colour panel, the sections and
// their thresholds, the three variations' ends and the sticker level's sweeping sign. The level
// is loaded on top of a stand-in "Main" scene (as the world loads it) whose probe records every
// channel the level raises with the game time; small levels built here show each rule.
#include <gtest/gtest.h>

#include <functional>

#include "engine/assets/event_channel.h"
#include "engine/assets/registry.h"
#include "engine/assets/variables.h"
#include "engine/camera/camera_brain.h"
#include "engine/render/scene_render.h"
#include "engine/ui/event_system.h"
#include "engine/ui/ui_system.h"
#include "game/minigames/colouring/color_panel_controller.h"
#include "game/minigames/spray/spray_controller.h"
#include "game/minigames/colouring/colouring_autoplay.h"
#include "game/minigames/colouring/coloring_objects_controller.h"
#include "game/minigames/colouring/colouring_scenes.h"
#include "tests/unit/test_support.h"
#include "game/core/flow_kit.h"

namespace {

using namespace engine;
using game::ColoringObjectsController;
using game::LevelVariation;

using testing_support::SourceDir;

// The probe records these channels and no others, so a test that counts or reads another channel
// must add its name here first.
const char* kHeard[] = {"OnLoadSpray", "OnChangeSprayColor", "OnPaintDone", "OnColouringColorChanged",
                        "OnLevelComplete"};
const Color kPrimer = Color::Hex(0xeef0f3);
const Color kRed = Color::Hex(0xf2545b), kBlue = Color::Hex(0x3c8dff);

// Builds a small section whose front is the single counted side, with a camera at z -4 looking
// straight at it. `target` is the share of primer that may remain: with 0.2, painting 0.79 of the
// front leaves 0.21 and is not enough, while 0.85 leaves 0.15 and is.
game::ColouringSection Section(const std::string& name, float x, float target = 0.2f) {
  game::ColouringSection s;
  s.name = name;
  s.at = {x, 0.5f, 0};
  s.size = {1, 1, 1};
  s.primer = kPrimer;
  s.counted = {game::BoxSide::Front};
  s.targetRatio = target;
  s.camera = {{x, 1.5f, -4}, {x, 0.5f, 0}, 45};
  return s;
}

// Builds a small level of the given variation. TypeC returns early with a gate and no sections, so
// `sections` has no effect on it; the others get sections 2 apart along x, and TypeB also gets a
// rotator and two cones for its finale.
game::ColouringLevel Level(LevelVariation v, int sections = 2) {
  game::ColouringLevel l;
  l.name = "Test";
  l.variation = v;
  l.color = kBlue;
  if (v == LevelVariation::TypeC) {
    game::ColouringGate& g = l.gate;
    g.at = {0, 0, 5};
    g.boardSize = {4, 1, 0.1f};
    g.postSize = {0.2f, 3, 0.2f};
    g.sweepLeft = -1;
    g.sweepRight = 1;
    // At 60 frames a second the sign moves 2 / 60, about 0.033, each frame. The sticker and sweep
    // tests below rely on this speed and on the turning points at -1 and 1.
    g.sweepSpeed = 2;
    g.choiceCamera = {{0, 2.5f, -2}, {0, 2.5f, 0}, 40};
    g.placingCamera = {{0, 2.5f, -8}, {0, 2.5f, 0}, 40};
    // The waits of 60 and 70 frames after a continue in the sticker tests are there to outlast
    // this one second; a longer move needs longer waits.
    g.cameraMoveSeconds = 1;
    return l;
  }
  for (int i = 0; i < sections; ++i) l.sections.push_back(Section("S" + std::to_string(i), 2.0f * i));
  if (v == LevelVariation::TypeB) {
    l.finale.rotatorAt = {-2, 1, 0};
    l.finale.rotatorSize = {0.3f, 0.2f, 0.3f};
    l.finale.cones = {{-1, 0, -1}, {1, 0, -1}};
  }
  return l;
}

// Holds the engine, the shipped assets and the content from which the level scene is built. A test
// edits `content` and the variables first and then calls Load(), since the scene is built from
// them at that moment; controllers found earlier belong to the earlier scene.
class ColouringTest : public ::testing::Test {
 protected:
  AssetRegistry assets;  // outlives the engine's scenes
  testing_support::EngineFixture f;
  UiSystem ui;
  LogCapture log;
  testing_support::ChannelRecorder heard;
  game::ColouringContent content;

  ColouringTest() {
    EXPECT_TRUE(testing_support::LoadShippedAssets(assets));
    f.engine.AddSystem(&ui);
    ui.SetScreenSize({540, 960});
    content.worlds.resize(4);
    content.panel = {{"Red", kRed}, {"Blue", kBlue}, {"Yellow", Color::Hex(0xffd23f)}};
    content.textureSize = 64;
    content.worlds[0].levels = {Level(LevelVariation::TypeA)};
    // The builder captures `this` and reads `content` when the scene loads, not here, so a test
    // can replace the levels afterwards without registering the scene again.
    f.engine.Scenes().Register("Colouring", [this](Scene& s) { game::BuildColoringObjectScene(s, assets, content, 0); });
    Int("intLevel")->value = 0;
    // With this at 1 the alternative list below is the one in use. A 5 in it marks a colouring
    // level, so intLevel 0 gives the first of them.
    Int("intColoringActive")->value = 1;
    List("intListWorld1ScenesAlternative")->list = {5, 0, 5, 0, 5};
  }
  ~ColouringTest() override {
    // The scenes go while the assets and the UI system still exist. The UI system must then leave
    // the engine, because `ui` is declared after `f` and is destroyed before it.
    f.engine.Scenes().UnloadAll();
    f.engine.RemoveSystem(&ui);
  }

  IntVariableObject* Int(const std::string& id) { return assets.Find<IntVariableObject>(id); }
  IntListObject* List(const std::string& id) { return assets.Find<IntListObject>(id); }

  void BuildProbe(Scene& s) {
    s.CreateObject("EventSystem")->AddComponent<EventSystem>();
    game::flowkit::AddStandInView(s, true);  // the main camera and its brain, as Main has
    Object* probe = s.CreateObject("Probe");
    heard.Listen(probe, assets, kHeard);
  }

  // Clears the record, loads Main with its probe, then adds the level on top. Main has to come
  // first, so that what the level raises while it is being created is already heard. Clearing here
  // lets a test that loads several times count from zero each time.
  ColoringObjectsController* Load() {
    heard.Clear();
    f.Load("Main", [this](Scene& s) { BuildProbe(s); });
    f.engine.Scenes().LoadScene("Colouring", LoadMode::Additive);
    f.Step();
    return Find();
  }
  // Searches all loaded scenes, since the controller sits in the added scene and not in Main.
  // Gives null when no level is loaded. Call it again after another Load() rather than keep the
  // old pointer.
  static ColoringObjectsController* Find() {
    for (Scene* s : Engine::Get().Scenes().LoadedScenes())
      for (auto& root : s->Roots())
        if (auto* c = root->GetComponentInChildren<ColoringObjectsController>()) return c;
    return nullptr;
  }

  // Press and release go into separate frames, so a tap takes two frames of game time. Tests that
  // wait for an exact moment have to count these two.
  void Tap(Vec2 p) {
    f.engine.GetInput().QueuePointerDown(p);
    f.Step();
    f.engine.GetInput().QueuePointerUp(p);
    f.Step();
  }
  static Vec2 CentreOf(Object* o) {
    Rect2D r = FrameOf(o).rect;
    return {r.x + r.width / 2, r.y + r.height / 2};
  }
  static game::ColorPanelController* Panel() {
    for (Scene* s : Engine::Get().Scenes().LoadedScenes())
      for (auto& root : s->Roots())
        if (auto* p = root->GetComponentInChildren<game::ColorPanelController>()) return p;
    return nullptr;
  }
  // The index serves for the buttons and for `content.panel` alike: 0 is red, 1 blue, 2 yellow.
  void TapColour(int index) { Tap(CentreOf(Panel()->Buttons()[index]->object())); }
  void TapContinue(ColoringObjectsController& c) { Tap(CentreOf(c.continueBtn.Get())); }

  // Paints the given part of a section's front face (its rows from the bottom), in a colour.
  static void PaintFront(ColoringObjectsController& c, int section, float part, Color colour = kRed) {
    // Writes texels straight into the section's texture, without the spray. Rows are filled from
    // the bottom each time, so `part` is the total share covered and not an addition: 0.5 followed
    // by 0.79 leaves 0.79 painted. A frame must run before the counter shows the change.
    PaintableSurface* s = c.CurrentLevel()->sections[section].stencil.Get();
    PaintTexture& t = *s->PaintTex();
    // This face is the one that Section() counts as its front; paint on another face would not
    // lower the ratio.
    UvRect r = DefaultBoxFaceRect(BoxFace::NegZ);
    int x0 = static_cast<int>(r.min.x * t.Width()), x1 = static_cast<int>(r.max.x * t.Width());
    int y0 = static_cast<int>(r.min.y * t.Height()), y1 = static_cast<int>(r.max.y * t.Height());
    // Adding 0.5 rounds to the nearest whole row, so the share is only as fine as the rows allow.
    // On a face 32 rows high, 0.85 gives 27.2 and so 27 rows.
    int rows = static_cast<int>((y1 - y0) * part + 0.5f);
    for (int y = y0; y < y0 + rows; ++y)
      for (int x = x0; x < x1; ++x) t.Set(x, y, Texel::FromColor(colour));
  }
};

// ---- choosing the level ----

struct ChoiceCase {
  // The two orders of level kinds for world 1. `coloring` picks between them, 0 for the normal and
  // 1 for the alternative, and `expected` is the index among the colouring levels.
  std::vector<int> normal, alternative;
  int intLevel, coloring, expected;
};

// The index is the number of 5s before position intLevel in the list in use. For {0, 5, 0, 5} at
// position 3 there is one, at position 1, so the index is 1. Where the other list is all 5s,
// reading it by mistake would count 3.
TEST_F(ColouringTest, CountsColouringLevelsBeforeTheCurrentOneInTheListInUse) {
  const ChoiceCase cases[] = {
      {{5, 1, 5}, {0, 0, 0}, 2, 0, 1},        // 5, 1, 5 at position 2: the second colouring level
      {{0, 0, 0, 0}, {0, 5, 0, 5}, 3, 1, 1},  // the alternative order the game plays by default
      {{5, 5, 5, 5}, {0, 5, 0, 5}, 3, 1, 1},  // the normal list is not the one in use
      {{0, 5, 0, 5}, {5, 5, 5, 5}, 3, 0, 1},
      {{0, 0, 0, 0}, {5, 0, 0, 0}, 0, 1, 0},
  };
  content.worlds[0].levels = {Level(LevelVariation::TypeA), Level(LevelVariation::TypeB), Level(LevelVariation::TypeA)};
  for (const ChoiceCase& k : cases) {
    List("intListWorld1Scenes")->list = k.normal;
    List("intListWorld1ScenesAlternative")->list = k.alternative;
    Int("intLevel")->value = k.intLevel;
    Int("intColoringActive")->value = k.coloring;
    ColoringObjectsController* c = Load();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->LevelIndex(), k.expected) << "intLevel " << k.intLevel;
    // All three levels are built into the scene, but just the chosen one may be active.
    for (int i = 0; i < 3; ++i)
      EXPECT_EQ(c->coloringObjectsLevelList[i]->levelObj->ActiveSelf(), i == k.expected) << "level " << i;
  }
}

TEST_F(ColouringTest, MoreColouringEntriesThanLevelsWrapRoundWithOneWarning) {
  content.worlds[0].levels = {Level(LevelVariation::TypeA), Level(LevelVariation::TypeB)};
  Int("intLevel")->value = 4;  // two colouring entries before it in {5, 0, 5, 0, 5}
  ColoringObjectsController* c = Load();
  EXPECT_EQ(c->LevelIndex(), 0);
  EXPECT_EQ(log.Count("ColoringObjectsController 'ColoringObjectsController': only 2 levels; level 2 is played as "
                      "level 0"),
            1);
  // Half a second more of play shows that the warning is not repeated. The count below takes in
  // warnings of any text, so a different one fails the test too.
  f.Step(30);
  int warnings = 0;
  for (const LogLine& line : log.Lines()) warnings += line.level == LogLevel::Warning;
  EXPECT_EQ(warnings, 1);
  // Nothing has been painted yet: three stars is what a level starts from, and a section continued
  // too early lowers it.
  EXPECT_EQ(Int("intStars")->value, 3);
}

// ---- the colour panel ----

TEST_F(ColouringTest, PanelButtonsChangeTheSprayColourAndOnlyTheStickerLevelsSign) {
  for (LevelVariation v : {LevelVariation::TypeA, LevelVariation::TypeB, LevelVariation::TypeC}) {
    SCOPED_TRACE(game::VariationName(v));
    content.worlds[0].levels = {Level(v)};
    ColoringObjectsController* c = Load();
    ASSERT_EQ(Panel()->Buttons().size(), 3u);
    ASSERT_NE(heard.Last("OnChangeSprayColor"), nullptr);  // the level's own colour at creation
    EXPECT_EQ(PayloadColor(&heard.Last("OnChangeSprayColor")->payload, 0), kBlue);
    // The sticker level has no sections to spray, so it loads no spray.
    EXPECT_EQ(heard.Count("OnLoadSpray"), v == LevelVariation::TypeC ? 0 : 1);
    f.Step(70);
    // Blue is left out because it is already the level's own colour, so picking it would not show
    // as a change. The last pick is red, which the sign and sticker checks below expect.
    for (int pick : {0, 2, 0}) {
      TapColour(pick);
      EXPECT_EQ(PayloadColor(&heard.Last("OnChangeSprayColor")->payload, 0), content.panel[pick].color) << pick;
    }
    bool sticker = v == LevelVariation::TypeC;
    EXPECT_EQ(heard.Count("OnColouringColorChanged"), sticker ? 3 : 0);
    EXPECT_EQ(c->continueBtn->ActiveSelf(), sticker);  // the sticker level goes on once a colour is chosen
    if (!sticker) continue;
    game::ColoringObjectsLevelSettings& l = *c->CurrentLevel();
    EXPECT_EQ(l.GateSignRenderer()->material->BaseColor(), kRed);
    EXPECT_EQ(l.GateStickerRenderer()->material->BaseColor(), kRed);
    TapContinue(*c);  // the sign goes back to its own colour; the sticker keeps the chosen one
    EXPECT_EQ(l.GateSignRenderer()->material->BaseColor(), Color::White());
    EXPECT_EQ(l.GateStickerRenderer()->material->BaseColor(), kRed);
    EXPECT_FALSE(c->colorPickerPanel->ActiveSelf());
  }
}

// ---- sections ----

TEST_F(ColouringTest, SectionsArePaintedInOrderEachUntilBelowItsThreshold) {
  // Gives the second section its own threshold, so that the steps show each section is judged by
  // its own: 0.4 painted leaves 0.6, too much, and 0.55 leaves 0.45, which is below 0.5.
  content.worlds[0].levels[0].sections[1].targetRatio = 0.5f;
  ColoringObjectsController* c = Load();
  auto& sections = c->CurrentLevel()->sections;
  EXPECT_TRUE(sections[0].stencil->Enabled() && sections[1].stencil->Enabled());  // all take paint at first
  f.Step(20);
  EXPECT_TRUE(sections[0].stencil->Enabled());
  EXPECT_FALSE(sections[1].stencil->Enabled());  // then only the current one
  EXPECT_TRUE(sections[0].mark->ActiveSelf() && !sections[1].mark->ActiveSelf()) << "the part to paint is shown";
  struct Step {
    int section;
    float painted;
    bool done;
  } steps[] = {{0, 0.5f, false}, {0, 0.79f, false}, {0, 0.85f, true}, {1, 0.4f, false}, {1, 0.55f, true}};
  int sectionNow = 0;
  for (const Step& s : steps) {
    SCOPED_TRACE(std::to_string(s.section) + " at " + std::to_string(s.painted));
    if (s.section != sectionNow) {
      TapContinue(*c);
      EXPECT_FALSE(c->continueBtn->ActiveSelf());
      // The tap already ran two frames, so this brings the time to about one second. The section
      // index has moved on by then but the counter has not; the four frames after it carry the
      // level past the switch.
      f.Step(58);
      EXPECT_EQ(c->SectionIndex(), s.section);
      EXPECT_NE(c->CurrentCounter(), sections[s.section].paintCounter.Get());  // not before the second is over
      f.Step(4);
      EXPECT_EQ(c->CurrentCounter(), sections[s.section].paintCounter.Get());
      EXPECT_TRUE(sections[s.section].mark->ActiveSelf());
      EXPECT_FALSE(sections[sectionNow].mark->ActiveSelf());
      sectionNow = s.section;
    }
    PaintFront(*c, s.section, s.painted);
    f.Step();  // counted after the frame's updates
    // The channel is raised anew in each frame while the section counts as painted, so the test
    // compares the count before and after five frames rather than expecting a single event.
    int before = heard.Count("OnPaintDone");
    f.Step(5);
    EXPECT_EQ(heard.Count("OnPaintDone") - before, s.done ? 5 : 0);  // every frame while painted
    EXPECT_EQ(c->continueBtn->ActiveSelf(), s.done);
    // The slider shows the share painted, while the counter's ratio is the share still to paint.
    EXPECT_NEAR(c->paintSlider->Value(), 1 - c->CurrentCounter()->Ratio(), 1e-6);
  }
}

// As a sign's: 3 stars when every section was continued perfect, else 2, whatever came later.
TEST_F(ColouringTest, StarsFollowHowFullyEachSectionWasCoveredWhenContinued) {
  // Both shares get below the target of 0.2, so either lets the player continue: 0.97 leaves about
  // 0.03 and counts as perfect, 0.85 leaves about 0.15 and does not. The last case shows that a
  // perfect second section does not win back the star lost on the first.
  struct Case {
    float first, second;  // share of each section painted when continued
    int stars;
  } cases[] = {{0.97f, 0.97f, 3}, {0.85f, 0.85f, 2}, {0.97f, 0.85f, 2}, {0.85f, 0.97f, 2}};
  for (const Case& k : cases) {
    SCOPED_TRACE(std::to_string(k.first) + ", " + std::to_string(k.second));
    ColoringObjectsController* c = Load();
    ASSERT_FLOAT_EQ(c->perfectRatio, content.perfectRatio);
    f.Step(20);
    PaintFront(*c, 0, k.first);
    f.Step(2);
    TapContinue(*c);
    // Waits until the second section's counter has taken over, about a second after the tap; until
    // then, paint on that section is not what decides the continue button.
    f.Step(64);
    PaintFront(*c, 1, k.second);
    f.Step(2);
    TapContinue(*c);
    // Covers the one second a TypeA level takes from its last continue to its completion.
    f.Step(70);
    EXPECT_EQ(heard.Count("OnLevelComplete"), 1);
    EXPECT_EQ(Int("intStars")->value, k.stars);
  }
}

// A section is done when its ratio falls below the target, not when it equals it. Even a fully
// painted front has ratio 0, which is not below 0, so the continue button stays hidden and the
// level cannot go on.
TEST_F(ColouringTest, ASectionWithTargetZeroIsNeverPainted) {
  content.worlds[0].levels[0].sections[0].targetRatio = 0;
  ColoringObjectsController* c = Load();
  for (float part : {0.5f, 0.99f, 1.0f}) {
    PaintFront(*c, 0, part);
    f.Step(3);
  }
  EXPECT_EQ(heard.Count("OnPaintDone"), 0);
  EXPECT_FALSE(c->continueBtn->ActiveSelf());
}

// ---- the ends ----

struct EndCase {
  LevelVariation variation;
  double delay;  // seconds from the last continue (TypeC: the placing tap) to OnLevelComplete
};

TEST_F(ColouringTest, EachVariationCompletesAfterItsDelay) {
  const EndCase cases[] = {{LevelVariation::TypeA, 1.0}, {LevelVariation::TypeB, 3.0}, {LevelVariation::TypeC, 4.5}};
  for (const EndCase& k : cases) {
    SCOPED_TRACE(game::VariationName(k.variation));
    // With one section the first continue is also the last, so the delay can be measured from it.
    // The count has no effect on TypeC.
    content.worlds[0].levels = {Level(k.variation, 1)};
    ColoringObjectsController* c = Load();
    f.Step(70);
    double from = 0;
    if (k.variation == LevelVariation::TypeC) {
      // The sticker level shows its continue button only after a colour has been chosen.
      TapColour(1);
      TapContinue(*c);
      f.Step(70);  // the camera move
      ASSERT_TRUE(c->IsPlacingSticker());
      f.engine.GetInput().QueuePointerDown({270, 600});
      f.Step();
      // Here the clock starts after the press frame, with the release still queued. For the
      // continue button below it starts after the release frame, which is why neither branch uses
      // Tap().
      from = f.engine.TimeSinceStart();
      f.engine.GetInput().QueuePointerUp({270, 600});
    } else {
      PaintFront(*c, 0, 1);  // all at once: from nothing to a ratio of exactly 0 in one frame
      f.Step(2);
      ASSERT_TRUE(c->continueBtn->ActiveSelf());
      f.engine.GetInput().QueuePointerDown(CentreOf(c->continueBtn.Get()));
      f.Step();
      f.engine.GetInput().QueuePointerUp(CentreOf(c->continueBtn.Get()));
      f.Step();
      from = f.engine.TimeSinceStart();
      if (k.variation == LevelVariation::TypeB) {
        // TypeB's finale starts with the continue itself, well before the level completes: the
        // rotator is off and the cones are hopping.
        EXPECT_FALSE(c->rotator->Enabled());
        for (auto& cone : c->coneAnimators) EXPECT_EQ(cone->CurrentState(), "Hop");
      }
    }
    // Six seconds outlast the longest delay, 4.5, and leave time for a wrong second completion to
    // show up in the count.
    f.Step(60 * 6);
    ASSERT_EQ(heard.Count("OnLevelComplete"), 1);
    // Allows two and a half frames either way, about 0.042 seconds, because input and events are
    // handled in whole frames.
    EXPECT_NEAR(heard.Last("OnLevelComplete")->time - from, k.delay, 2.5 / 60);
  }
}

// ---- the sticker level ----

TEST_F(ColouringTest, OnlyTheFirstTapWhileTheSignSweepsPlacesTheSticker) {
  content.worlds[0].levels = {Level(LevelVariation::TypeC)};
  ColoringObjectsController* c = Load();
  game::ColoringObjectsLevelSettings& l = *c->CurrentLevel();
  f.Step(70);
  TapColour(0);
  TapContinue(*c);
  EXPECT_FALSE(l.gateSignObject->ActiveSelf());
  // Only two frames have passed since the continue tap, so the one-second camera move is still
  // running.
  Tap({270, 600});  // during the camera move: nothing
  EXPECT_FALSE(c->IsPlacingSticker());
  EXPECT_FALSE(c->StickerPlaced());
  EXPECT_FALSE(c->stickHint->ActiveSelf());
  f.Step(60);
  ASSERT_TRUE(c->IsPlacingSticker());
  EXPECT_TRUE(l.gateSignObject->ActiveSelf());
  EXPECT_TRUE(c->stickHint->ActiveSelf()) << "the player is told what the tap does";
  auto* spray = game::SprayController::Instance();
  ASSERT_NE(spray, nullptr);
  EXPECT_FALSE(spray->imgTarget->object()->ActiveInHierarchy()) << "no spray loaded: no aim marker over the sign";
  // Lets the sign travel away from where it began, so that its place at the tap differs from its
  // starting place.
  f.Step(13);
  float x = l.gateSignMovableObject->transform.Position().x;
  Tap({270, 600});
  EXPECT_TRUE(c->StickerPlaced());
  EXPECT_FALSE(c->IsPlacingSticker());
  EXPECT_FALSE(c->stickHint->ActiveSelf());
  Tap({100, 600});  // a second tap changes nothing
  f.Step(30);
  Object* sticker = l.gateStickerObject.Get();
  EXPECT_TRUE(sticker->ActiveSelf());
  // Half a second after the tap the two still share the same x, so the sign has stopped and does
  // not sweep on past its sticker.
  EXPECT_NEAR(sticker->transform.Position().x, l.gateSignMovableObject->transform.Position().x, 1e-4);
  // Though Tap() runs two frames, the sign has moved just one frame's step, 2 / 60, beyond the x
  // read before it.
  EXPECT_NEAR(sticker->transform.Position().x, x + 2.0f / 60, 1e-3);  // where the sign was at the tap
  EXPECT_FLOAT_EQ(sticker->transform.LocalPosition().z, c->stickerOffset);
  f.Step(60 * 5);
  EXPECT_EQ(heard.Count("OnLevelComplete"), 1);
}

// A start position for the sign and the direction expected in each following frame, 1 for right
// and -1 for left.
struct SweepCase {
  const char* name;
  float startX;
  std::vector<int> directions;  // at successive frames
};

// From 0.91 at about 0.033 a frame, the sign reaches 0.943, 0.977 and 1.010; having passed the
// turning point at 1, it heads left from the fourth frame. From 3.0 six frames bring it only to
// 2.8, still outside, so it must keep heading inwards and not flip each frame.
TEST_F(ColouringTest, TheSignTurnsAtItsTurningPointsAndHeadsBackInFromOutside) {
  content.worlds[0].levels = {Level(LevelVariation::TypeC)};
  const SweepCase cases[] = {
      {"inside, going right", 0.91f, {1, 1, 1, -1, -1, -1}},
      {"far out on the right", 3.0f, {-1, -1, -1, -1, -1, -1}},
      {"far out on the left", -3.0f, {1, 1, 1, 1, 1, 1}},
  };
  for (const SweepCase& k : cases) {
    SCOPED_TRACE(k.name);
    ColoringObjectsController* c = Load();
    Object* sign = c->CurrentLevel()->gateSignMovableObject.Get();
    // Called directly, this starts the sweep without choosing a colour or waiting for the camera.
    c->AnimEvent_HandleTypeCNextSection();  // as the camera move ends
    Vec3 p = sign->transform.Position();
    sign->transform.SetPosition({k.startX, p.y, p.z});
    float last = k.startX;
    for (int d : k.directions) {
      f.Step();
      float x = sign->transform.Position().x;
      EXPECT_EQ(c->CurrentDirection(), d) << x;
      // Checks the real movement as well as the reported direction, since the one could change a
      // frame apart from the other.
      EXPECT_EQ(x > last ? 1 : -1, d);
      last = x;
    }
  }
}

}  // namespace

// ---- the shipped levels, played by the bot's strategy through the pointer ----

class ShippedColouringTest : public ColouringTest {
 protected:
  ShippedColouringTest() {
    std::vector<std::string> errors;
    // Reads the shipped levels into the content that the base fixture filled with small ones. The
    // message is evaluated only if the expectation fails, so `errors` may be empty after a good
    // read.
    EXPECT_TRUE(ReadDataFile(SourceDir() + "/assets/levels/colouring.json", "colouring.json", errors,
                             [&](FieldReader& root) { game::ReadColouringContent(root, content); }))
        << errors[0];
  }
  void Build(Scene& s, int world) {
    game::BuildColoringObjectScene(s, assets, content, world);
  }
  // Plays until the level completes; false when it does not within the limit.
  bool Play(ColoringObjectsController& c, game::ColouringAutoplay& bot, int frames = 60 * 90) {
    // There is no HUD here to start the level, so the test raises its start itself.
    assets.Find<EventObject>("OnLevelStart")->Raise();
    for (int i = 0; i < frames && heard.Count("OnLevelComplete") == 0; ++i) {
      // The bot decides from the state the last frame left, and its command is queued before the
      // next step. The size given must match the one set on the UI system, or its taps would miss
      // the buttons.
      game::PointerCommand cmd = bot.Decide(c, {540, 960}, 1.0f / 60);
      Input& in = f.engine.GetInput();
      if (cmd.kind == game::PointerCommand::Kind::Press) in.QueuePointerDown(cmd.position);
      if (cmd.kind == game::PointerCommand::Kind::Move) in.QueuePointerMove(cmd.position);
      if (cmd.kind == game::PointerCommand::Kind::Release) in.QueuePointerUp(cmd.position);
      f.Step();
    }
    return heard.Count("OnLevelComplete") == 1;
  }
};

TEST_F(ShippedColouringTest, TheBotColoursEveryLevelOfEveryWorld) {
  for (int w = 0; w < 4; ++w) {
    // The builder runs later, inside Load(), so it takes its own copy of `w`.
    f.engine.Scenes().Register("Colouring", [this, w](Scene& s) { Build(s, w); });
    // With nothing but 5s in the list, the number of colouring entries before a position is the
    // position itself: intLevel 2 has two before it and plays level 2.
    List("intListWorld" + std::to_string(w + 1) + "ScenesAlternative")->list = {5, 5, 5};
    for (int level = 0; level < static_cast<int>(content.worlds[w].levels.size()); ++level) {
      SCOPED_TRACE("world " + std::to_string(w + 1) + " level " + std::to_string(level));
      Int("intWorld")->value = w;
      Int("intLevel")->value = level;
      ColoringObjectsController* c = Load();
      ASSERT_NE(c, nullptr);
      game::ColouringAutoplay bot;
      EXPECT_TRUE(Play(*c, bot)) << "section " << c->SectionIndex();
      if (c->CurrentLevel()->levelVar == LevelVariation::TypeC) {
        EXPECT_TRUE(c->CurrentLevel()->gateStickerObject->ActiveSelf());
      }
      EXPECT_EQ(Int("intStars")->value, 3);
      if (c->CurrentLevel()->levelVar == LevelVariation::TypeC) continue;
      // Besides giving an unpainted level, this clears the record. Without it the completion from
      // the first play would still be counted and the second Play() would end before its first
      // frame.
      Load();
      game::ColouringAutoplay sloppy(0.5f, 2);  // continues each section as soon as it may
      EXPECT_TRUE(Play(*Find(), sloppy));
      // Continuing at the threshold leaves more primer than a perfect section may have, which
      // costs one star. Sticker levels were skipped above, as they have no sections to cover.
      EXPECT_EQ(Int("intStars")->value, 2);
    }
  }
}

// The mist stays by the paint on the object and dies young, rather than floating over the view.
TEST_F(ShippedColouringTest, TheMistPuffsOffThePaintedSurface) {
  f.engine.Scenes().Register("Colouring", [this](Scene& s) { Build(s, 0); });
  List("intListWorld1ScenesAlternative")->list = {5};
  Int("intLevel")->value = 0;
  ColoringObjectsController* c = Load();
  ASSERT_NE(c, nullptr);
  auto* spray = game::SprayController::Instance();
  ASSERT_NE(spray, nullptr);
  ParticleSystem* mist = spray->spraySettings->particleList[0].Get();
  game::ColouringAutoplay bot;
  assets.Find<EventObject>("OnLevelStart")->Raise();
  int seen = 0;
  // Drives the bot by hand instead of through Play(), because the particles have to be looked at
  // after each frame.
  for (int i = 0; i < 60 * 8; ++i) {
    game::PointerCommand cmd = bot.Decide(*c, {540, 960}, 1.0f / 60);
    Input& in = f.engine.GetInput();
    if (cmd.kind == game::PointerCommand::Kind::Press) in.QueuePointerDown(cmd.position);
    if (cmd.kind == game::PointerCommand::Kind::Move) in.QueuePointerMove(cmd.position);
    if (cmd.kind == game::PointerCommand::Kind::Release) in.QueuePointerUp(cmd.position);
    f.Step();
    // Frames in which the spray hit nothing, or the mist is inactive, have no paint point to
    // compare with.
    const auto& hit = spray->tool->LastHit();
    if (!hit || !mist->object()->ActiveInHierarchy()) continue;
    // Particle positions are in the system's simulation space and the hit point is in world space,
    // so they are converted before the distance is taken.
    Mat4 toWorld = mist->SimulationToWorld();
    for (const auto& p : mist->Particles()) {
      ++seen;
      EXPECT_LT((toWorld.MultiplyPoint(p.position) - hit->point).Length(), 1.0f);  // the nozzle is ~15 m off
      EXPECT_LE(p.startLifetime, 0.2f);
    }
  }
  // Without this the test would pass even if no particle had been checked.
  EXPECT_GT(seen, 0) << "the bot sprayed";
}
