// Graffiti levels, driven headless through the pointer, on top of the stand-in Main scene of the
// spray level fixture.
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "game/minigames/graffiti/graffiti_autoplay.h"
#include "game/minigames/graffiti/graffiti_controller.h"
#include "game/minigames/graffiti/graffiti_scenes.h"
#include "game/minigames/graffiti/graffiti_wall.h"
#include "tests/scenes/spray_level_fixture.h"

namespace {

using namespace spray_testing;
using game::GraffitiController;

constexpr Vec2 kOnWall{270, 480};

// Registers a "Wall" scene whose builder runs at load time, so changing world or a level list
// takes effect only with the next Load.
class GraffitiTest : public SprayLevelTest {
 protected:
  game::GraffitiContent content;
  int world = 0;

  GraffitiTest() {
    content = files.Get<game::GraffitiContent>();
    f.engine.Scenes().Register("Wall", [this](Scene& s) { game::BuildGraffitiScene(s, assets, content, world); });
    // A 4 in the list is a wall. Places 0 and 2 are walls here, so the level at place 2 is the
    // second wall, index 1.
    SetList("intListWorld1Scenes", {4, 0, 4});
  }

  // The controller returned belongs to the scene just loaded, so a test that loads again must take
  // the new pointer.
  GraffitiController* Load(int level = 0) {
    LoadLevelScene("Wall", level);
    return game::GraffitiAutoplay::FindLevel();
  }
  // Centre of the live ContinueBtn in screen pixels, or {-1, -1} while none is live; check x
  // before relying on the tap.
  Vec2 DoneButton() {
    for (auto* b : LiveOf<Button>())
      if (b->object()->name == "ContinueBtn") {
        Rect2D r = FrameOf(b->object()).rect;
        return {r.x + r.width / 2, r.y + r.height / 2};
      }
    return {-1, -1};
  }
};

// The wall index is the number of 4s before intLevel in the normal list. In the second case {4, 0,
// 0, 0} has one before place 3, while the alternative list in play would give 0.
TEST_F(GraffitiTest, TheWallIsCountedInTheNormalListWhateverOrderIsPlayed) {
  struct Case {
    const char* name;
    std::vector<int> normal, alternative;
    int coloring, intLevel, expected;
  } cases[] = {
      {"4, 0, 4 at 2", {4, 0, 4}, {0}, 0, 2, 1},
      // The alternative list has no wall before place 3; the normal list has one.
      {"alternative in use", {4, 0, 0, 0}, {0, 0, 0, 4}, 1, 3, 1},
      {"normal in use", {0, 4, 0, 4}, {4, 4, 4, 4}, 0, 3, 1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    SetList("intListWorld1Scenes", k.normal);
    SetList("intListWorld1ScenesAlternative", k.alternative);
    Int("intColoringActive")->value = k.coloring;
    GraffitiController* c = Load(k.intLevel);
    EXPECT_EQ(c->LevelIndex(), k.expected);
    for (size_t i = 0; i < c->signPaintList.size(); ++i)
      EXPECT_EQ(c->signPaintList[i]->levelObj->ActiveSelf(), static_cast<int>(i) == k.expected);
  }
}

// Three walls come before place 3, but the scene holds two, so 3 wraps to 1.
TEST_F(GraffitiTest, AWallListLongerThanTheSceneWrapsWithOneWarning) {
  SetList("intListWorld1Scenes", {4, 4, 4, 4});
  GraffitiController* c = Load(3);
  EXPECT_EQ(c->LevelIndex(), 1);
  EXPECT_EQ(log.Count("GraffitiController 'Graffiti': only 2 levels; level 3 is played as level 1"), 1);
}

TEST_F(GraffitiTest, PaintDoneFiveSecondsAfterTheFirstTouchAfterTheToolsFirstSecond) {
  GraffitiController* c = Load(0);
  auto* tool = game::SprayController::Instance();
  EXPECT_EQ(tool->spraySettings->toolPaint->blendMode, BlendMode::Restore);
  EXPECT_FLOAT_EQ(tool->spraySettings->paintDecal->scale.x, content.sprayTool.decalUnit);
  Tap(kOnWall);  // during the tool's first second: not a first input
  f.Step(60);
  EXPECT_FALSE(c->FirstInput());
  EXPECT_FLOAT_EQ(tool->targetDistance, 5);
  // Taken before the tap, so the 0.05 second tolerance (three frames) has to cover the frames the
  // tap itself takes.
  double tapped = f.engine.TimeSinceStart();
  Tap(kOnWall);  // a single tap is enough
  EXPECT_TRUE(c->FirstInput());
  f.Step(60 * 6);
  ASSERT_EQ(heard.Count("OnPaintDone"), 1);
  EXPECT_NEAR(heard.First("OnPaintDone")->time - tapped, 5.0, 0.05);
  // Six more seconds would be enough for a second five-second countdown to finish if this tap had
  // started one.
  Tap(kOnWall);
  f.Step(60 * 6);
  EXPECT_EQ(heard.Count("OnPaintDone"), 1) << "only the first touch counts";
}

TEST_F(GraffitiTest, EndingShowsTheFinalViewAndCompletesOnceHalfASecondLater) {
  GraffitiController* c = Load(0);
  f.Step(61);
  Tap(kOnWall);
  // Just past the five seconds from first touch to OnPaintDone, when the done button should be up.
  f.Step(60 * 5 + 2);
  Vec2 done = DoneButton();
  ASSERT_GE(done.x, 0);
  double at = f.engine.TimeSinceStart();
  Tap(done);
  EXPECT_TRUE(c->CurrentLevel()->finalCamera->ActiveSelf());
  c->PaintDone();  // a second end, as a double tap would send
  f.Step(60);
  ASSERT_EQ(heard.Count("OnLevelComplete"), 1);
  // The half second is counted from the done tap plus one frame; a restart by the second PaintDone
  // would show as a later time or a second event.
  EXPECT_NEAR(heard.Last("OnLevelComplete")->time - at, 0.5 + 1.0 / 60, 0.04);
  EXPECT_FALSE(game::SprayController::Instance()->sprayTool->ActiveSelf()) << "the tool hides at completion";
}

// The stars are the wall's own, whatever the level before left.
TEST_F(GraffitiTest, StarsFollowTheShareOfThePictureBroughtBack) {
  struct Case {
    const char* name;
    float errorRate;  // < 0: one tap on the wall, then done
    int fewest, most;
  } cases[] = {{"one tap, then done", -1, 1, 1}, {"done as soon as it shows", 0.5f, 1, 2}, {"the whole wall", 0, 3, 3}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    GraffitiController* c = Load(0);
    // Starts from a star count outside the case's accepted range (1 when 3 is expected, otherwise
    // 3), so a value left unchanged fails.
    Int("intStars")->value = k.fewest == 3 ? 1 : 3;
    if (k.errorRate < 0) {
      f.Step(61);
      Tap(kOnWall);
      f.Step(60 * 5 + 2);
      // The stars are read right after this tap, without waiting for OnLevelComplete, so ending
      // the painting must already have set them.
      Tap(DoneButton());
    } else {
      game::GraffitiAutoplay bot(k.errorRate);
      // The bot decides the pointer input while the level is playing, and the drive ends once
      // OnLevelComplete has been heard.
      ASSERT_TRUE(Drive([&] { return game::GraffitiAutoplay::Playing(*c); }, [&] { return bot.Decide(*c, kScreen, held); },
                        [this] { return heard.Count("OnLevelComplete") > 0; }));
    }
    EXPECT_GE(Int("intStars")->value, k.fewest);
    EXPECT_LE(Int("intStars")->value, k.most);
  }
}

}  // namespace
