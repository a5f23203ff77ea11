// Sign stencil levels, driven headless through the pointer by the bot's strategy, on top of the
// stand-in Main scene of the spray level fixture.
#include <cmath>
#include <cstdlib>
#include <limits>

#include "engine/paint/paint_mask.h"
#include "engine/paint/paint_texture.h"
#include "game/minigames/sign/sign_autoplay.h"
#include "game/minigames/sign/sign_board.h"
#include "game/minigames/sign/sign_paint_controller.h"
#include "game/minigames/sign/sign_scenes.h"
#include "tests/scenes/spray_level_fixture.h"

namespace {

using namespace spray_testing;
using game::SignPaintController;

// Plays sign stencil levels through pointer commands chosen by a bot, then checks the events
// heard, the stored values and the painted texels. Load builds the scene for a place in the level
// list and returns its controller; Play and PlayToEnd hand that controller and a bot to Drive
// until a condition holds. The scene builder reads the shared content and world members when it
// runs, so a test sets them, and the lists, before Load. A bot outlives one Play call, so a test
// can stop midway, check, change the bot and go on.
class SignTest : public SprayLevelTest {
 protected:
  game::SignContent content;
  int world = 0;

  SignTest() {
    content = files.Get<game::SignContent>();
    f.engine.Scenes().Register("Sign", [this](Scene& s) { game::BuildSignPaintingScene(s, assets, content, world); });
    // A 1 in the list stands for a sign level. Here places 0 and 2 are signs, so place 2 is the
    // second sign, index 1.
    SetList("intListWorld1Scenes", {1, 0, 1});
  }

  // The argument is a place in the level list, not a sign index; the two agree only when the
  // entries before that place are all 1.
  SignPaintController* Load(int level = 0) {
    LoadLevelScene("Sign", level);
    return game::SignAutoplay::FindLevel();
  }
  // One grade per finished section, in the order heard: 2 for a perfect one, 1 for a hurried one.
  std::vector<int> Grades() const {
    return heard.Ints("OnScoreFeedback");
  }
  bool Play(SignPaintController& c, game::SignAutoplay& bot, const std::function<bool()>& done, float seconds = 240) {
    return Drive([&] { return game::SignAutoplay::Playing(c); }, [&] { return bot.Decide(c, kScreen, held); }, done,
                 seconds);
  }
  // The condition looks at the whole event log, so it already holds if a completion was heard
  // earlier and the log was not cleared.
  bool PlayToEnd(SignPaintController& c, game::SignAutoplay& bot) {
    return Play(c, bot, [this] { return heard.Count("OnLevelComplete") > 0; });
  }
};

TEST_F(SignTest, TheBotSpraysEveryShippedSignToThreeStars) {
  // The loop variable is the fixture's own member, because the scene builder reads it; a local of
  // the same name would leave the builder on world 0.
  for (world = 0; world < 4; ++world)
    for (int level = 0; level < static_cast<int>(content.worlds[world].levels.size()); ++level) {
      SCOPED_TRACE("world " + std::to_string(world + 1) + " level " + std::to_string(level));
      std::string n = std::to_string(world + 1);
      // Makes list place and sign index agree: level 0 is place 0 of {1}, level 1 is place 1 of
      // {1, 1} with one sign before it.
      SetList("intListWorld" + n + "Scenes", level == 0 ? std::vector<int>{1} : std::vector<int>{1, 1});
      SignPaintController* c = Load(level);
      ASSERT_NE(c, nullptr);
      EXPECT_EQ(c->LevelIndex(), level);
      game::SignAutoplay bot;
      ASSERT_TRUE(PlayToEnd(*c, bot));
      size_t sections = content.worlds[world].levels[level].sections.size();
      EXPECT_EQ(Grades(), std::vector<int>(sections, 2));
      EXPECT_EQ(Int("intStars")->value, 3);
      // The level completes one second after the last section is graded.
      EXPECT_NEAR(heard.Last("OnLevelComplete")->time - heard.Last("OnScoreFeedback")->time, 1.0, 0.05);
      EXPECT_EQ(heard.Count("OnChangeSprayColor"), static_cast<int>(sections));
    }
}

TEST_F(SignTest, OneHurriedSectionMakesItTwoStarsForGood) {
  SignPaintController* c = Load(0);
  game::SignAutoplay bot(1);  // continues as soon as it may
  ASSERT_TRUE(Play(*c, bot, [this] { return heard.Count("OnScoreFeedback") > 0; }));
  // The star is lost as soon as the section is graded, before the level ends.
  EXPECT_EQ(Int("intStars")->value, 2);
  bot.errorRate = 0;  // the rest perfect
  ASSERT_TRUE(PlayToEnd(*c, bot));
  // The second section's perfect grade does not win the star back.
  EXPECT_EQ(Grades(), (std::vector<int>{1, 2}));
  EXPECT_EQ(Int("intStars")->value, 2);
}

TEST_F(SignTest, PaintDoneIsRaisedEveryFrameWhileEnoughIsPainted) {
  SignPaintController* c = Load(0);
  game::SignAutoplay bot(1);
  ASSERT_TRUE(Play(*c, bot, [this] { return heard.Count("OnPaintDone") > 0; }));
  // The finger is lifted and one frame run before counting, so the events that follow come from
  // the state of the board and not from fresh paint.
  Send({game::PointerCommand::Kind::Release, {270, 480}});
  f.Step();
  int before = heard.Count("OnPaintDone");
  f.Step(30);
  EXPECT_EQ(heard.Count("OnPaintDone") - before, 30);
  EXPECT_TRUE(c->continueBtn->ActiveSelf());
  // The ratio counts what is left unpainted, while the slider shows what is done: with a target of
  // 0.15 the slider has to be above 0.85.
  EXPECT_GT(c->paintSlider->Value(), 1 - c->CurrentLevel()->targetRatio);
}

// The ratio goes to the log each frame of a section, as a debug line: off unless asked for.
TEST_F(SignTest, TheRatioIsLoggedEveryFrameOnlyWhenDebugLinesAreOn) {
  SignPaintController* c = Load(0);
  ASSERT_NE(c, nullptr);
  for (bool debug : {false, true}) {
    SCOPED_TRACE(debug ? "debug on" : "debug off");
    engine::Log::SetDebug(debug);
    engine::LogCapture log;
    f.Step(10);
    // The debug switch is global, so it goes off again at once, before a failing check or a later
    // test can run with it on.
    engine::Log::SetDebug(false);
    int ratios = 0;
    // The text is compared with the ratio as it stands after the ten frames. That matches all ten
    // lines because no pointer command is sent, so nothing is painted in between.
    for (const engine::LogLine& l : log.Lines())
      ratios += l.level == engine::LogLevel::Debug && l.text == std::to_string(c->CurrentCounter()->Ratio());
    EXPECT_EQ(ratios, debug ? 10 : 0);
  }
}

TEST_F(SignTest, SectionsComeInOrderAndTheirThresholdsOverrideForLaterOnes) {
  game::SignLevelContent& level = content.worlds[0].levels[0];
  // A copy, not a reference: clearing the sections below would destroy the one it is taken from.
  game::SignSectionContent base = level.sections[0];
  struct Case {
    // A threshold of 0 means the section has none of its own and the value in force stays. The
    // level starts at 0.15 and 0.05; the second section sets 0.3 and 0.2; the third changes only
    // perfect, to 0.1; the fourth inherits 0.3 and 0.1.
    float target, perfect;     // the section's own
    float inForceTarget, inForcePerfect;
  } cases[] = {{0, 0, 0.15f, 0.05f}, {0.3f, 0.2f, 0.3f, 0.2f}, {0, 0.1f, 0.3f, 0.1f}, {0, 0, 0.3f, 0.1f}};
  level.sections.clear();
  for (const Case& k : cases) {
    game::SignSectionContent s = base;
    s.targetRatio = k.target;
    s.perfectRatio = k.perfect;
    level.sections.push_back(s);
  }
  SignPaintController* c = Load(0);
  game::SignAutoplay bot(1);
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(i);
    ASSERT_TRUE(Play(*c, bot, [&] { return c->SectionIndex() == static_cast<int>(i) && c->Painting(); }));
    EXPECT_FLOAT_EQ(c->CurrentLevel()->targetRatio, cases[i].inForceTarget);
    EXPECT_FLOAT_EQ(c->CurrentLevel()->perfectRatio, cases[i].inForcePerfect);
    for (size_t k = 0; k < std::size(cases); ++k) {
      EXPECT_EQ(c->CurrentLevel()->sections[k].obj->ActiveSelf(), k <= i) << "earlier sections stay shown";
      EXPECT_EQ(c->CurrentLevel()->sections[k].cam->ActiveSelf(), k <= i);
    }
    // After the last section the index goes one past the end, to 4 here, so this wait works for
    // every section.
    ASSERT_TRUE(Play(*c, bot, [&] { return c->SectionIndex() == static_cast<int>(i) + 1; }));
  }
  ASSERT_TRUE(PlayToEnd(*c, bot));
}

TEST_F(SignTest, TheLevelIsCountedInTheListInUseAndWrapsWhenTheSceneIsShort) {
  struct Case {
    const char* name;
    std::vector<int> normal, alternative;
    // The expected index is the number of 1s before the place, in the alternative list when
    // coloring is 1. For {0, 1, 1, 0} at place 2 that is 1. Four signs at place 3 give 3, which a
    // scene of two levels plays as 1, with a warning.
    int coloring, intLevel, expected;
    bool warns;
  } cases[] = {
      {"1, 0, 1 at 2", {1, 0, 1}, {0, 0, 0}, 0, 2, 1, false},
      {"alternative in use", {1, 1, 1}, {0, 1, 1, 0}, 1, 2, 1, false},
      {"first level", {1, 0}, {1, 0}, 0, 0, 0, false},
      {"more than the scene holds", {1, 1, 1, 1}, {0}, 0, 3, 1, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    // Each case expects an exact count of the warning, so lines from the case before must go.
    log.Clear();
    SetList("intListWorld1Scenes", k.normal);
    SetList("intListWorld1ScenesAlternative", k.alternative);
    Int("intColoringActive")->value = k.coloring;
    SignPaintController* c = Load(k.intLevel);
    EXPECT_EQ(c->LevelIndex(), k.expected);
    EXPECT_EQ(log.Count("SignPaintController 'SignPainting': only 2 levels; level 3 is played as level 1"), k.warns ? 1 : 0);
    for (size_t i = 0; i < c->signPaintList.size(); ++i)
      EXPECT_EQ(c->signPaintList[i]->levelObj->ActiveSelf(), static_cast<int>(i) == k.expected);
  }
}

TEST_F(SignTest, TheStencilKeepsOversprayOffTheBoard) {
  SignPaintController* c = Load(0);
  game::SignAutoplay bot;
  // Once the second section is being painted, the first is finished and its board no longer
  // changes.
  ASSERT_TRUE(Play(*c, bot, [&] { return c->SectionIndex() == 1 && c->Painting(); }));
  PaintableSurface* board = c->CurrentLevel()->sections[0].paintCounter->surface.Get();
  auto* cuts = board->object()->GetComponent<game::sign::SignBoard>();
  const PaintTexture& tex = *board->PaintTex();
  int outside = 0, inside = 0;
  for (int y = 0; y < tex.Height(); ++y)
    for (int x = 0; x < tex.Width(); ++x) {
      // Each texel is compared with its own unpainted colour, so a board with a picture or several
      // colours counts correctly.
      bool painted = !(tex.At(x, y) == tex.UnpaintedAt(x, y));
      (cuts->cuts[0]->At(x, y) ? inside : outside) += painted;
    }
  EXPECT_EQ(outside, 0);
  // The bot may leave a little bare: of a cut of 1000 texels, more than 900 must be painted.
  EXPECT_GT(inside, cuts->cuts[0]->Count() * 9 / 10);
}

// The stroke from the can crosses the board under the aim ring wherever the ring is dragged (it
// crossed 25-35 px below it when it ran 20 m down the aim ray from a can beside the camera).
TEST_F(SignTest, PaintLandsUnderTheAimRing) {
  SignPaintController* c = Load(0);
  game::SignAutoplay bot;
  game::SprayController* tool = game::SprayController::Instance();
  // The tool is looked up once, before this wait. If there is none, the condition cannot hold and
  // the assertion ends the test before the pointer is used.
  ASSERT_TRUE(Play(*c, bot, [&] { return tool && tool->Painting(); }));  // the bot's finger is down
  PaintableSurface* board = c->CurrentLevel()->sections[0].paintCounter->surface.Get();
  ASSERT_TRUE(board);
  // Each drag starts where the last one ended, so the finger ends up at offsets (0, 0), (-30, 15),
  // (5, -5) and (20, 25) from its start.
  const Vec2 drags[] = {{0, 0}, {-30, 15}, {35, -20}, {15, 30}};  // screen pixels, the ring staying on the board
  Vec2 at = engine::GetInput().PointerPosition(), last = tool->MarkerScreenPoint();
  for (Vec2 d : drags) {
    for (int i = 0; i < 20; ++i) {
      // Twenty small moves, one a frame, as a real finger would: the drag of (35, -20) goes 1.75
      // px across and 1 px up or down each frame.
      at = at + d * (1.0f / 20);
      Send({game::PointerCommand::Kind::Move, at});
      f.Step();
    }
    for (int i = 0; i < 60; ++i) f.Step();  // the ring and the can settle
    Vec3 crossing;
    ASSERT_TRUE(game::SprayAim::PaintPoint(*tool, *board, crossing)) << "drag " << d.x << "," << d.y;
    Vec3 projected = engine::SceneCamera::Main()->View().WorldToScreenPoint(crossing, kScreen);
    Vec2 onScreen{projected.x, projected.y};
    Vec2 ring = tool->MarkerScreenPoint();
    EXPECT_LT((onScreen - ring).Length(), 3.0f) << "drag " << d.x << "," << d.y << ": paint at " << onScreen.x << ","
                                                << onScreen.y << ", ring at " << ring.x << "," << ring.y;
    // The first drag is zero and only checks the resting position, so the ring is not expected to
    // move.
    if (d.x != 0) {
      EXPECT_GT((ring - last).Length(), 5.0f) << "the drag moved the ring";
    }
    last = ring;
  }
}

// The bot's nearest-texel search reads rows outward from the aim and stops early: it must find
// what a scan of every texel finds, ties included (the earlier row, then the earlier column).
TEST(SignAutoplaySearch, FindsWhatAFullScanFinds) {
  using engine::Texel;
  engine::PaintTexture tex(12, 10, Texel{255, 255, 255, 255});
  engine::PaintMask cut(12, 10);
  // Gaps along slanted lines and the whole of column 6 lie outside the cut, so the nearest
  // unpainted texel is often one the search must pass over.
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 12; ++x) cut.Set(x, y, (x + 2 * y) % 5 != 0 && x != 6);
  const Texel want{200, 0, 0, 255};
  for (int y = 2; y < 8; ++y)
    for (int x = 1; x < 11; ++x) tex.Set(x, y, want);  // a painted block: the wanting texels ring it
  // The plain reference answer: every texel is visited, and -1, -1 is left when none qualifies.
  auto fullScan = [&](float cx, float cy, int& bx, int& by) {
    float best = std::numeric_limits<float>::max();
    bx = by = -1;
    for (int y = 0; y < tex.Height(); ++y)
      for (int x = 0; x < tex.Width(); ++x) {
        Texel t = tex.At(x, y);
        // A texel wants paint when its channels differ from the wanted colour by 24 or more in
        // total; white differs by 55 + 255 + 255 = 565.
        if (!cut.At(x, y) || std::abs(t.r - want.r) + std::abs(t.g - want.g) + std::abs(t.b - want.b) < 24) continue;
        float d = (x - cx) * (x - cx) + (y - cy) * (y - cy);
        // The strict comparison keeps the first of equal distances, and the scan goes row by row,
        // which is what sets the tie rule.
        if (d < best) best = d, bx = x, by = y;
      }
    return bx >= 0;
  };
  // With a NaN or infinite aim no distance is below the starting best, so nothing is found. An aim
  // of 1e30 ends the same way, as its square overflows a float to infinity.
  const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
  const std::pair<float, float> aims[] = {{6, 5},     {5.5f, 4.5f}, {0, 0},   {11.9f, 9.9f}, {-30, 4},
                                          {6, 40},    {3, 5},       {6.5f, 1}, {nan, 3},      {2, inf},
                                          {1e30f, 1}};
  for (auto [cx, cy] : aims) {
    int ex, ey, bx, by;
    bool expected = fullScan(cx, cy, ex, ey);
    EXPECT_EQ(game::NearestWanting(cut, tex, want, cx, cy, bx, by), expected) << cx << ", " << cy;
    // The outputs are compared even when nothing is found, so the search must also leave -1, -1
    // then.
    EXPECT_EQ(bx, ex) << cx << ", " << cy;
    EXPECT_EQ(by, ey) << cx << ", " << cy;
  }
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 12; ++x) tex.Set(x, y, want);  // all painted: nothing left to find
  int bx, by;
  EXPECT_FALSE(game::NearestWanting(cut, tex, want, 6, 5, bx, by));
  // Three texels left, all 3 from the aim: the one in the earliest row wins, though the search
  // meets the aim's own row first.
  for (auto [x, y] : {std::pair{8, 5}, {5, 8}, {5, 2}}) tex.Set(x, y, Texel{255, 255, 255, 255});
  // The three texels are put in the cut outright, so the case does not depend on the pattern
  // above.
  cut.Set(5, 2, true), cut.Set(8, 5, true), cut.Set(5, 8, true);
  EXPECT_TRUE(game::NearestWanting(cut, tex, want, 5, 5, bx, by));
  EXPECT_EQ(bx, 5);
  EXPECT_EQ(by, 2);
  tex.Set(5, 2, want);  // two left in the aim's row, 3 either side: the earlier column wins
  tex.Set(5, 8, want);
  // With the texels above and below painted again, (2, 5) and (8, 5) remain, both at a squared
  // distance of 9.
  tex.Set(2, 5, Texel{255, 255, 255, 255});
  cut.Set(2, 5, true);
  EXPECT_TRUE(game::NearestWanting(cut, tex, want, 5, 5, bx, by));
  EXPECT_EQ(bx, 2);
  EXPECT_EQ(by, 5);
}

}  // namespace
