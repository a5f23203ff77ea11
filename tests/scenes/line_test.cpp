// The line-painting level, driven headless. Levels are loaded on top of a stand-in "Main" scene
// (as the world loader does) whose probe records every channel the level raises, with the game
// time of the raise. Small levels built in the test show the controller's rules; the real levels
// of assets/line.json are played by the autoplay strategy.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

#include "engine/assets/event_channel.h"
#include "engine/assets/registry.h"
#include "engine/assets/variables.h"
#include "engine/paint/paint_components.h"
#include "engine/physics/physics_components.h"
#include "engine/ui/event_system.h"
#include "engine/ui/ui_system.h"
#include "game/minigames/line/line_autoplay.h"
#include "game/minigames/line/line_hand_hint.h"
#include "game/minigames/line/line_paint_controller.h"
#include "game/core/level_files.h"
#include "game/minigames/line/line_scenes.h"
#include "game/shop/shop_data.h"
#include "tests/unit/test_support.h"

namespace {

using namespace engine;
using game::LinePaintController;

// The expected values below count one f.Step() as this much game time, so 60 steps make a second.
constexpr float kDt = 1.0f / 60.0f;

// The probe listens to these channels alone. Count() and First() find nothing for a channel that
// is not listed here, so a test about another channel needs it added first.
const char* kHeard[] = {"OnLineStart", "OnLineTrigger", "OnScoreFeedback", "OnScoreSet", "OnLevelComplete",
                        "OnLevelFailed"};

using Heard = testing_support::ChannelRecorder::Heard;

// A straight path along +z at x, painted from z -3 to z 3, with a mark after the strip.
game::LinePathLayout StraightPath(float x, bool stripToEnd = false) {
  // The strip names its ends by point index: 1 to 2 is z -3 to 3. With stripToEnd it is 1 to 3,
  // which reaches the last point at z 6, so the machine comes to its stop while still over the
  // strip.
  return {{{x, 0, -6}, {x, 0, -3}, {x, 0, 3}, {x, 0, 6}}, {{1, stripToEnd ? 3 : 2, true}}};
}

// The paths lie 3 apart in x, so the change of path goes from the end of one, (0, 0, 6), to the
// start of the other, (3, 0, -6), a jump of about 12.4 units.
game::LineLevelLayout TwoPathLevel() {
  game::LineLevelLayout l;
  l.paths = {StraightPath(0), StraightPath(3)};
  return l;
}

class LineTest : public ::testing::Test {
 protected:
  AssetRegistry assets;  // outlives the engine's scenes
  game::LevelFiles levels;
  testing_support::EngineFixture f;
  PhysicsSystem physics{f.engine};
  LogCapture log;
  testing_support::ChannelRecorder heard;
  // What the "Line" scene is built from. It starts as one small two-path level with the real
  // tuning, and a change made after Load() has to wait for the next one.
  game::LineWorldContent content;

  LineTest() {
    EXPECT_TRUE(testing_support::LoadShippedAssets(assets));
    EXPECT_TRUE(testing_support::LoadShippedLevels(levels));
    content.tuning = levels.Get<game::LineContent>().tuning;
    content.tuning.maxSpeed = 4;
    content.tuning.speedLerp = 8;
    content.levels = {TwoPathLevel()};
    f.engine.Scenes().Register("Main", [this](Scene& s) { BuildProbe(s); });
    f.engine.Scenes().Register("Line", [this](Scene& s) { game::BuildLinePaintingScene(s, assets, content, game::PainterLooks(levels.Get<game::ShopContent>()));
    });
    Int("intLevel")->value = 0;
    Int("intColoringActive")->value = 0;
  }

  // Counts worlds from 0 while the scene lists count from 1, so World(2) goes with
  // intListWorld3Scenes.
  game::LineWorldContent World(int world) const { return game::LineWorld(levels.Get<game::LineContent>(), world); }
  IntVariableObject* Int(const std::string& id) { return assets.Find<IntVariableObject>(id); }
  IntListObject* List(const std::string& id) { return assets.Find<IntListObject>(id); }

  void BuildProbe(Scene& s) {
    Object* probe = s.CreateObject("Probe");
    heard.Listen(probe, assets, kHeard);
  }

  // The Main stand-in first, then the level on top, as the world loads it.
  LinePaintController* Load(const std::string& scene = "Line") {
    if (f.engine.GetInput().PointerHeld()) {  // a finger left down by the last run
      Release();
      // The release is only queued, so a frame has to run for it to take effect before the next
      // level is loaded.
      f.Step();
    }
    f.Load("Main", [this](Scene& s) { BuildProbe(s); });
    f.engine.Scenes().LoadScene(scene, LoadMode::Additive);
    // The level is looked up after one frame, so a test gets a controller that has already been
    // through its first one.
    f.Step();
    return game::LineAutoplay::FindLevel();
  }

  // Raises the start channel directly. A test that needs the machine running still waits for
  // Started().
  void Start() { assets.Find<EventObject>("OnLevelStart")->Raise(); }
  void Press() { f.engine.GetInput().QueuePointerDown({270, 300}); }
  void Release() { f.engine.GetInput().QueuePointerUp({270, 300}); }

  std::vector<int> Grades() const {
    return heard.Ints("OnScoreFeedback");
  }

  // Steps frames while the condition is false, up to a limit.
  bool StepUntil(const std::function<bool()>& done, int limit = 60 * 120) {
    // The condition runs before each step and once more for the return value. One that also queues
    // input must therefore bear a second call in its last frame. The default limit is 7200 frames,
    // two minutes of play.
    for (int i = 0; i < limit && !done(); ++i) f.Step();
    return done();
  }

  // Plays the level with the strategy until it ends.
  bool Play(LinePaintController& c, game::LineAutoplay& bot) {
    Start();
    return StepUntil([&] {
      // The strategy decides before the frame is stepped, so its press or lift is handled in that
      // same frame.
      game::PointerCommand cmd = bot.Decide(c, {540, 960}, kDt);
      if (cmd.kind == game::PointerCommand::Kind::Press) f.engine.GetInput().QueuePointerDown(cmd.position);
      if (cmd.kind == game::PointerCommand::Kind::Release) f.engine.GetInput().QueuePointerUp(cmd.position);
      return c.Ended();
    });
  }
};

// ---- choosing the level ----

struct ChoiceCase {
  // One entry per position in the world's scene order, where 0 stands for a line level. intLevel
  // is the current position and coloring 1 switches to the alternative order.
  std::vector<int> list, alternative;
  int intLevel, coloring, expected;
};

// The index is the number of zeros before position intLevel. With {0, 3, 0, 0} and intLevel 3 the
// entries before it are 0, 3, 0, which gives 2; with the alternative {3, 3, 0, 0} they are 3, 3,
// 0, which gives 1.
TEST_F(LineTest, CountsTheLineLevelsBeforeTheCurrentOneInTheListInUse) {
  const ChoiceCase cases[] = {
      {{3, 2, 1, 0}, {0, 0, 0, 0}, 3, 0, 0},  // other kinds do not count
      {{0, 3, 0, 0}, {0, 0, 0, 0}, 3, 0, 2},
      {{0, 3, 0, 0}, {3, 3, 0, 0}, 3, 1, 1},  // the alternative order
      {{0, 0, 0, 0}, {0, 0, 0, 0}, 0, 0, 0},
  };
  // Three levels, so that the highest expected index, 2, exists.
  content.levels = {TwoPathLevel(), TwoPathLevel(), TwoPathLevel()};
  for (const ChoiceCase& k : cases) {
    List("intListWorld1Scenes")->list = k.list;
    List("intListWorld1ScenesAlternative")->list = k.alternative;
    Int("intLevel")->value = k.intLevel;
    Int("intColoringActive")->value = k.coloring;
    LinePaintController* c = Load();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->LevelIndex(), k.expected) << "intLevel " << k.intLevel;
    for (int i = 0; i < 3; ++i)
      EXPECT_EQ(c->levelList[i]->levelObj->ActiveSelf(), i == k.expected) << "level " << i;
    // Loading puts the stars at three, and they stay there until a stretch is graded below
    // perfect.
    EXPECT_EQ(Int("intStars")->value, 3);
  }
}

TEST_F(LineTest, ARequestedLevelIsPlayedWhateverTheProgress) {
  content.levels = {TwoPathLevel(), TwoPathLevel(), TwoPathLevel()};
  // With line levels only, progress at intLevel 1 has one line level before it and so calls for
  // index 1, the answer expected when the request is out of range.
  List("intListWorld1Scenes")->list = {0, 0, 0, 0};
  Int("intLevel")->value = 1;
  for (auto [requested, expected] : {std::pair{2, 2}, {0, 0}, {3, 1}}) {  // beyond the levels: progress decides
    content.playLevel = requested;
    LinePaintController* c = Load();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->LevelIndex(), expected) << "requested " << requested;
    for (int i = 0; i < 3; ++i) EXPECT_EQ(c->levelList[i]->levelObj->ActiveSelf(), i == expected);
  }
  // Playing a requested level must leave the player's progress as it was.
  EXPECT_EQ(Int("intLevel")->value, 1);
  // The message counts from 1, so the requested index 3 is reported as level 4.
  EXPECT_TRUE(log.Contains("Line has 3 line levels; no level 4 to play, playing the one progress calls for"));
}

// ---- the result ----

TEST_F(LineTest, LevelIsCompleteOnlyAboveTwentyFive) {
  const std::pair<float, const char*> cases[] = {{25.0f, "OnLevelFailed"}, {25.01f, "OnLevelComplete"},
                                                 {0.0f, "OnLevelFailed"}, {100.0f, "OnLevelComplete"}};
  content.levels[0].paths = {StraightPath(0)};
  for (auto [score, result] : cases) {
    heard.Clear();
    LinePaintController* c = Load();
    Start();
    f.Step(40);
    c->score = score;
    c->FinishLineTrigger();
    f.Step(70);
    EXPECT_EQ(heard.Count(result), 1) << score;
    EXPECT_EQ(heard.Count("OnLevelComplete") + heard.Count("OnLevelFailed"), 1) << score;
    ASSERT_NE(heard.First("OnScoreSet"), nullptr);
    EXPECT_FLOAT_EQ(PayloadFloat(&heard.First("OnScoreSet")->payload, 0), score);
  }
}

TEST_F(LineTest, ScoreGoesOutOneSecondBeforeTheResultAfterTheLastPath) {
  LinePaintController* c = Load();
  game::LineAutoplay bot;
  ASSERT_TRUE(Play(*c, bot));
  f.Step(5);
  EXPECT_EQ(heard.Count("OnLineTrigger"), 2);
  EXPECT_EQ(heard.Count("OnLineStart"), 2);  // the start and the change of path
  const Heard* set = heard.First("OnScoreSet");
  const Heard* result = heard.First("OnLevelComplete");
  ASSERT_TRUE(set && result);
  EXPECT_NEAR(result->time - set->time, 1.0, kDt * 1.5);
  EXPECT_LT(set - &heard.All()[0], result - &heard.All()[0]);
  EXPECT_FLOAT_EQ(c->score, 100);
}

TEST_F(LineTest, AlternativePathMakesAOnePathLevel) {
  content.levels[0].alternativePath = 1;
  LinePaintController* c = Load();
  EXPECT_EQ(c->follower->Spline(), c->Level()->splineComputer[0].Get());
  ASSERT_EQ(c->Level()->splineComputer.size(), 1u);
  game::LineAutoplay bot;
  ASSERT_TRUE(Play(*c, bot));
  f.Step(5);
  EXPECT_EQ(heard.Count("OnLineTrigger"), 1);
  EXPECT_EQ(heard.Count("OnLevelComplete"), 1);
  EXPECT_NEAR(c->paintToolStart->transform.Position().x, 3, 1e-3);  // on the alternative path
}

// ---- speed ----

TEST_F(LineTest, SpeedApproachesItsTargetAtSpeedLerpThenThreeTimesFasterAfterAChangeOfPath) {
  content.tuning.speedLerp = 2;
  content.levels[0].speed = 3;  // wins over maxSpeed x speedMultiplier
  LinePaintController* c = Load();
  Start();
  StepUntil([&] { return c->Started(); });
  EXPECT_FLOAT_EQ(c->TargetSpeed(), 3);
  f.Step(30);
  EXPECT_NEAR(c->follower->followSpeed, 30 * kDt * 2, 1e-3);
  EXPECT_NEAR(c->Wheels()[0]->speed, c->follower->followSpeed * c->tuning.wheelsRotMultiplier, 1e-4);
  ASSERT_TRUE(StepUntil([&] { return c->SplineIndex() == 1; }));
  EXPECT_FLOAT_EQ(c->breakLerp, 3);  // level braking 0 brakes with 3
  ASSERT_TRUE(StepUntil([&] { return c->TargetSpeed() > 0; }));
  float before = c->follower->followSpeed;
  f.Step(10);
  EXPECT_NEAR(c->follower->followSpeed - before, 10 * kDt * 2 * 3, 1e-3);
}

// ---- the score ----

TEST_F(LineTest, ScoreDoesNotChangeWhileTheMachineIsStoppedBetweenPaths) {
  content.levels[0].paths = {StraightPath(0, true), StraightPath(3)};  // the strip runs to the end
  LinePaintController* c = Load();
  game::LineAutoplay bot;
  Start();
  ASSERT_TRUE(StepUntil([&] {
    game::PointerCommand cmd = bot.Decide(*c, {540, 960}, kDt);
    if (cmd.kind == game::PointerCommand::Kind::Press) Press();
    if (cmd.kind == game::PointerCommand::Kind::Release) Release();
    // The index moves on when the machine stops at the end of the path, before it jumps to the
    // next one.
    return c->SplineIndex() == 1;
  }));
  Release();  // off over the strip the machine stops on
  f.Step(30);
  float stopped = c->score;
  // The tool stands over a strip with the spray off, which would cost points if the machine were
  // moving. That makes the unchanged score below mean something.
  EXPECT_TRUE(c->ProbeAt(c->paintToolStart->transform.Position()));
  Press();  // and on away from any strip once it has jumped to the next path
  ASSERT_TRUE(StepUntil([&] {
    // Checked inside the condition so that every frame of the standstill is covered. Exact
    // equality is meant, as nothing may touch the score here.
    EXPECT_EQ(c->score, stopped);
    return c->TargetSpeed() > 0;
  }));
  EXPECT_TRUE(c->ToolOn());
  f.Step(10);
  EXPECT_LT(c->score, stopped);  // moving again, spraying off the strip costs
}

TEST_F(LineTest, AHoldBegunBeforeTheStartDoesNotSpray) {
  LinePaintController* c = Load();
  // The finger goes down before the level starts and stays down, so the controller sees no new
  // press after the start.
  Press();
  f.Step();
  Start();
  ASSERT_TRUE(StepUntil([&] { return c->ProbeOverLine(); }));
  EXPECT_FALSE(c->ToolOn());
  float over = c->score;
  f.Step(10);
  EXPECT_LT(c->score, over);  // the strip goes unpainted
  Release();
  // A frame between lift and press lets them be handled one after the other, and the fresh press
  // is what turns the spray on.
  f.Step();
  Press();
  f.Step();
  EXPECT_TRUE(c->ToolOn());
}

TEST_F(LineTest, ScoreStaysBetweenZeroAndHundred) {
  LinePaintController* c = Load();
  c->tuning.decreaseScoreSpeed = 500;
  Start();
  StepUntil([&] { return c->Started(); });
  Press();
  ASSERT_TRUE(StepUntil([&] { return c->Ended(); }));
  EXPECT_EQ(c->score, 0);
  EXPECT_EQ(heard.Count("OnLevelFailed"), 1);
}

// ---- the painted line ----

// Whether paint landed on the ground at p (any paint layer under it).
bool PaintedAt(Vec3 p) {
  // Each live surface is probed with a short segment from 1 above p to 1 below it. Surfaces it
  // misses are skipped, and one changed texel on any of the others is enough.
  for (PaintableSurface* s : PaintableSurface::Live()) {
    auto hit = s->Surface().Intersect(p + Vec3{0, 1, 0}, p - Vec3{0, 1, 0});
    if (!hit) continue;
    const PaintTexture& t = *s->PaintTex();
    // A uv of exactly 1 would land one past the last texel: with a width of 256 it gives 256,
    // which the clamp brings back to 255.
    int x = std::clamp(static_cast<int>(hit->uv.x * t.Width()), 0, t.Width() - 1);
    int y = std::clamp(static_cast<int>(hit->uv.y * t.Height()), 0, t.Height() - 1);
    // Compared with the unpainted value of the same texel, so the ground's own colours do not
    // count as paint.
    if (!(t.At(x, y) == t.UnpaintedAt(x, y))) return true;
  }
  return false;
}

TEST_F(LineTest, NothingIsPaintedAcrossTheJumpToTheNextPath) {
  // The spray could draw across the gap in two ways: from a hold that never ended, or from a new
  // press made while the machine stands at the end of the first path.
  enum class Way { HoldThroughTheEnd, PressAgainAtTheStop };
  for (Way way : {Way::HoldThroughTheEnd, Way::PressAgainAtTheStop}) {
    SCOPED_TRACE(way == Way::HoldThroughTheEnd ? "held through the end" : "pressed again at the stop");
    LinePaintController* c = Load();
    Start();
    ASSERT_TRUE(StepUntil([&] { return c->Started(); }));
    Press();
    Vec3 last = c->paintToolStart->transform.Position(), from, to;
    bool jumped = false;
    // Negative until the first path has ended, then the time of the stop.
    double stoppedAt = -1;
    ASSERT_TRUE(StepUntil([&] {
      if (c->SplineIndex() == 1 && stoppedAt < 0) stoppedAt = f.engine.TimeSinceStart();
      // Lift and press again half a second after the stop, before the jump.
      if (way == Way::PressAgainAtTheStop && stoppedAt >= 0 && f.engine.TimeSinceStart() - stoppedAt > 0.5 &&
          f.engine.GetInput().PointerHeld() && !c->ToolOn()) {
        // The frame stepped here, inside the condition, keeps the lift and the press apart. The
        // branch can run again in later frames for as long as the spray stays off.
        Release();
        f.Step();
        Press();
      }
      Vec3 now = c->paintToolStart->transform.Position();
      // Normal travel covers only a small part of a unit per frame, so a move of more than 1 is
      // the jump. The last position before it and the first one after it are kept as its ends.
      if (!jumped && Distance(now, last) > 1) {
        jumped = true;
        from = last;
        to = now;
      }
      last = now;
      return c->Ended();
    }));
    Release();
    ASSERT_TRUE(jumped);
    // The middle of the first strip. It also shows that PaintedAt() does find paint, without which
    // the checks along the jump would prove nothing.
    EXPECT_TRUE(PaintedAt({0, 0, 0}));  // the first line itself is painted
    // The samples keep a tenth of the way clear at both ends, where paint belonging to the paths
    // themselves may lie.
    for (float t = 0.1f; t <= 0.9f; t += 0.05f) EXPECT_FALSE(PaintedAt(Lerp(from, to, t))) << "at " << t;
  }
}

// ---- grading ----

struct GradeCase {
  std::vector<float> losses;  // of the stretches, in order
  std::vector<int> grades;
  int stars;
  float start = 100;  // the score each stretch starts at
};

TEST_F(LineTest, StretchesAreGradedAndTheFirstBelowPerfectFixesTheStars) {
  // goodScore 6, badScore 15: a loss equal to a threshold keeps the better grade.
  const GradeCase cases[] = {
      {{6, 6.01f, 15, 15.01f}, {2, 1, 1, 0}, 2},
      {{15.5f, 7}, {0, 1}, 1},
      {{7, 20}, {1, 0}, 2},
      {{0, 1, 5.9f}, {2, 2, 2}, 3},
      {{0, 0}, {0, 0}, 1, 0},  // drained to 0 before: nothing was painted on them
  };
  for (const GradeCase& k : cases) {
    heard.Clear();
    LinePaintController* c = Load();
    ASSERT_EQ(c->tuning.goodScore, 6);
    ASSERT_EQ(c->tuning.badScore, 15);
    for (float loss : k.losses) {
      c->score = k.start;
      c->MarkStart();
      c->score = k.start - loss;
      c->MarkEnd();
    }
    EXPECT_EQ(Grades(), k.grades);
    EXPECT_EQ(Int("intStars")->value, k.stars);
  }
}

// A mark grades the stretch in progress, if there is one, and opens the next half a second later.
// Of the three marks here only the one after the start finds a stretch open.
TEST_F(LineTest, MarkEndWithoutAnOpenStretchGradesNothing) {
  LinePaintController* c = Load();
  c->OnMark();  // nothing open before the start
  Start();
  f.Step();
  c->OnMark();
  c->OnMark();  // the second, within half a second, finds the stretch closed
  // 40 frames are about 0.67 s, longer than the half second a new stretch waits to open.
  f.Step(40);
  EXPECT_EQ(Grades().size(), 1u);
  EXPECT_TRUE(c->StretchOpen());  // both delayed MarkStart runs fired
}

TEST_F(LineTest, LevelOverridesReplaceOnlyThresholdsAboveZero) {
  content.levels[0].overrideBadScore = 20;
  content.levels[0].overridePerfectScore = -1;
  LinePaintController* c = Load();
  EXPECT_EQ(c->tuning.badScore, 20);
  EXPECT_EQ(c->tuning.goodScore, 6);
  EXPECT_EQ(c->tuning.perfectScore, 0);
}

// ---- the machine and skins ----

TEST_F(LineTest, ShowsTheSelectedMachineAndSkinAndFollowsTheShop) {
  Int("intMachine")->value = 1;
  Int("intSkin")->value = 2;
  LinePaintController* c = Load();
  game::SkinController& skins = *c->skinController;
  for (int m = 0; m < 3; ++m) EXPECT_EQ(skins.machineList[m].obj->ActiveSelf(), m == 1);
  for (int s = 0; s < static_cast<int>(skins.skinList.size()); ++s) EXPECT_EQ(skins.skinList[s]->ActiveSelf(), s == 2);
  EXPECT_EQ(c->Wheels().size(), skins.machineList[1].wheelsRotate.size());
  Int("intMachine")->value = 2;  // the shop saves, then announces
  assets.Find<EventObject>("OnSelectMachine")->Raise(Payload{2});
  // No frame is stepped after the raise, so the machine and its wheels must have changed before
  // Raise() returned.
  EXPECT_TRUE(skins.machineList[2].obj->ActiveSelf());
  // The controller has to take over the new machine's wheels too, or it would go on turning those
  // of the hidden one.
  EXPECT_EQ(c->Wheels()[0].Get(), skins.machineList[2].wheelsRotate[0].Get());
  assets.Find<EventObject>("OnSelectSkin")->Raise(Payload{7});  // no such skin: the shown one stays
  EXPECT_TRUE(skins.skinList[2]->ActiveSelf());
  EXPECT_TRUE(log.Contains("SkinController 'Machine': no skin 7"));
}

// ---- the real levels ----

TEST_F(LineTest, StrategyPerfectsEveryLineLevelOfEveryWorldAndCarelessPlayFails) {
  for (int world = 0; world < 4; ++world) {
    std::string list = "intListWorld" + std::to_string(world + 1) + "Scenes";
    content = World(world);
    int count = static_cast<int>(content.levels.size());
    EXPECT_GE(count, 3);
    List(list)->list.assign(count, 0);
    for (int level = 0; level < count; ++level) {
      SCOPED_TRACE("world " + std::to_string(world + 1) + " level " + std::to_string(level));
      Int("intLevel")->value = level;
      for (float errorRate : {0.0f, 1.0f}) {
        heard.Clear();
        LinePaintController* c = Load();
        game::LineAutoplay bot(errorRate);
        ASSERT_TRUE(Play(*c, bot));
        f.Step(2);
        if (errorRate == 0) {
          EXPECT_EQ(c->score, 100);
          EXPECT_EQ(Int("intStars")->value, 3);
          EXPECT_FALSE(Grades().empty());
          EXPECT_EQ(heard.Count("OnLevelComplete"), 1);
        } else {
          EXPECT_EQ(heard.Count("OnLevelFailed"), 1) << "score " << c->score;
        }
      }
    }
  }
}

TEST_F(LineTest, HoldingAllTheWayFailsEveryLineLevel) {
  for (int world = 0; world < 4; ++world) {
    content = World(world);
    List("intListWorld" + std::to_string(world + 1) + "Scenes")->list.assign(content.levels.size(), 0);
    for (int level = 0; level < static_cast<int>(content.levels.size()); ++level) {
      Int("intLevel")->value = level;
      heard.Clear();
      LinePaintController* c = Load();
      Start();
      StepUntil([&] { return c->Started(); });
      // Sprays all the time it may: presses again whenever a path end switched the spray off.
      ASSERT_TRUE(StepUntil([&] {
        if (!c->ToolOn() && c->TargetSpeed() > 0) f.engine.GetInput().PointerHeld() ? Release() : Press();
        return c->Ended();
      }));
      EXPECT_LE(c->score, 25) << "world " << world + 1 << " level " << level;
    }
  }
}

// The first levels of world 1 teach: a player 0.3 s late on every press and lift passes them
// (HoldingAllTheWayFailsEveryLineLevel shows that holding still fails).
TEST_F(LineTest, APlayerReactingLatePassesTheFirstLevelsOfWorldOne) {
  content = World(0);
  List("intListWorld1Scenes")->list.assign(content.levels.size(), 0);
  for (int level = 0; level < 3; ++level) {
    Int("intLevel")->value = level;
    heard.Clear();
    LinePaintController* c = Load();
    game::LineAutoplay bot;
    bot.leadSeconds = -0.3f;  // presses 0.3 s after a strip begins, lifts 0.3 s after it ends
    ASSERT_TRUE(Play(*c, bot));
    f.Step(2);
    EXPECT_EQ(heard.Count("OnLevelComplete"), 1) << "level " << level + 1 << ", score " << c->score;
  }
}

TEST_F(LineTest, TheHandShowsWhenToHoldAndWhenToLiftOnlyInTeachingLevels) {
  content = World(0);
  List("intListWorld1Scenes")->list.assign(content.levels.size(), 0);
  // One level from the start of the world and one from after it; the level's own handHint decides
  // which expectations apply.
  for (int level : {0, 3}) {
    SCOPED_TRACE("level " + std::to_string(level + 1));
    Int("intLevel")->value = level;
    LinePaintController* c = Load();
    // Exactly one hint after each load, so the one of the previous level is gone.
    auto& hints = LiveOf<game::LineHandHint>();
    ASSERT_EQ(hints.size(), 1u);
    game::LineHandHint& hint = *hints.front();
    game::LineAutoplay bot;
    using Cue = game::LineHandHint::Cue;
    std::vector<Cue> shown;  // each cue as it appears
    int pressesAfterHold = 0, liftsAfterLift = 0, presses = 0;
    Start();
    for (int frame = 0; frame < 60 * 120 && !c->Ended(); ++frame) {
      // Read before the strategy acts and the frame runs, so it is the cue a player would already
      // have been looking at.
      Cue before = hint.Current();
      game::PointerCommand cmd = bot.Decide(*c, {540, 960}, kDt);
      if (cmd.kind == game::PointerCommand::Kind::Press) {
        ++presses;
        pressesAfterHold += before == Cue::Hold;
        Press();
      }
      if (cmd.kind == game::PointerCommand::Kind::Release) {
        liftsAfterLift += before == Cue::Lift;
        Release();
      }
      f.Step();
      Cue now = hint.Current();
      EXPECT_EQ(hint.hand->ActiveSelf(), now != Cue::None);
      // A cue is recorded only when it appears, however many frames it stays.
      if (now != Cue::None && now != before) shown.push_back(now);
    }
    ASSERT_TRUE(c->Ended());
    int strips = 0;
    for (auto& p : content.levels[level].paths) strips += static_cast<int>(p.strips.size());
    if (!content.levels[level].handHint) {
      EXPECT_TRUE(shown.empty());
      continue;
    }
    // A level with three strips, for example, shows six cues, which the next check requires to
    // alternate from HOLD to LIFT.
    ASSERT_EQ(shown.size(), 2u * strips);  // HOLD before each strip, LIFT before its end
    for (size_t i = 0; i < shown.size(); ++i) EXPECT_EQ(shown[i], i % 2 ? Cue::Lift : Cue::Hold) << i;
    EXPECT_EQ(pressesAfterHold, presses);  // the bot, on time, presses only once the hand said so
    EXPECT_EQ(liftsAfterLift, presses);
    // The last cue was LIFT, and the label keeps its word after the cue has gone.
    EXPECT_EQ(hint.label->text, "LIFT");
  }
}

TEST_F(LineTest, AMiddlingErrorRateCompletesWithFewerStars) {
  content = World(2);
  List("intListWorld3Scenes")->list.assign(content.levels.size(), 0);
  Int("intLevel")->value = 0;
  LinePaintController* c = Load();
  game::LineAutoplay bot(0.08f, 3);
  ASSERT_TRUE(Play(*c, bot));
  f.Step(2);
  EXPECT_GT(c->score, 25);
  EXPECT_LT(c->score, 100);
  EXPECT_LT(Int("intStars")->value, 3);
}

}  // namespace
