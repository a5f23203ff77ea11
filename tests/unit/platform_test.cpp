// The platform's shared rules: where the portrait game sits on any screen, and how picture
// quality follows the frame rate.
#include <gtest/gtest.h>

#include "engine/platform/letterbox.h"
#include "engine/platform/quality_governor.h"

using namespace engine;

TEST(Letterbox, PortraitKeepsTheScreenAndWideScreensGetSideBars) {
  const struct {
    int width, height;
    GameArea area;
  } cases[] = {
      {1080, 1920, {0, 0, 1080, 1920}},  // 9:16: all of it
      {900, 2100, {0, 0, 900, 2100}},    // 9:21: taller is fine
      {1920, 1080, {656, 0, 608, 1080}},  // landscape: a centred portrait game
      {1200, 1600, {150, 0, 900, 1600}},  // 3:4 is wider than the game: bars too
      {0, 0, {0, 0, 1, 1}},               // a minimised window still has a pixel
  };
  for (auto& c : cases) {
    GameArea a = FitPortrait(c.width, c.height);
    EXPECT_EQ(a.x, c.area.x) << c.width << "x" << c.height;
    EXPECT_EQ(a.width, c.area.width) << c.width << "x" << c.height;
    EXPECT_EQ(a.height, c.area.height) << c.width << "x" << c.height;
  }
}

namespace {
// Feeds frames of one duration until the quality steps down or the time is up; the seconds it
// took, or -1.
double UntilStep(QualityGovernor& g, double frame, double seconds, double budget = 1.0 / 60) {
  for (double t = 0; t < seconds; t += frame)
    if (g.OnFrame(frame, budget)) return t;
  return -1;
}
}  // namespace

TEST(QualityGovernor, StepsDownOnlyWhileFramesStaySlow) {
  QualityGovernor g(4);
  EXPECT_EQ(UntilStep(g, 0.5, 2.5), -1);  // loading hitches at the start are not judged
  EXPECT_EQ(UntilStep(g, 1.0 / 60, 20), -1);
  EXPECT_EQ(UntilStep(g, 1.0 / 30, 30, 1.0 / 30), -1);  // a game that asks for 30 frames gets them
  EXPECT_GT(UntilStep(g, 0.030, 10), 0.2);  // slow for a while before a step
  EXPECT_EQ(g.Current(), (Quality{0, 3}));  // multisampling goes first
  EXPECT_GT(UntilStep(g, 0.030, 10), 3.0);  // and the step settles before the next
  EXPECT_EQ(g.Current(), (Quality{0, 2}));
  EXPECT_EQ(UntilStep(g, 1.0 / 60, 20), -1);  // fast again: it stays where it is
  EXPECT_GT(UntilStep(g, 0.030, 10), 0);
  EXPECT_EQ(g.Current(), (Quality{0, 1.5}));
  EXPECT_TRUE(g.Lowest());
  EXPECT_EQ(UntilStep(g, 0.1, 20), -1);
}

TEST(QualityGovernor, ClimbsFromALowStartButNeverBackToAStepThatWasSlow) {
  QualityGovernor g(4, QualityGovernor::kLowest);
  EXPECT_EQ(g.Current(), (Quality{0, 1.5}));
  EXPECT_EQ(UntilStep(g, 0.020, 10), -1);  // a little over budget: neither up nor down
  QualityGovernor quick(4, QualityGovernor::kLowest);
  for (Quality next : {Quality{0, 2}, Quality{0, 3}, Quality{4, 3}}) {
    double t = UntilStep(quick, 1.0 / 60, 10);
    EXPECT_GT(t, 0.9);  // after the start's or the last step's hitches
    EXPECT_LT(t, 5.0);  // the best picture within seconds of the start
    EXPECT_EQ(quick.Current(), next);
  }
  EXPECT_GT(UntilStep(quick, 0.030, 10), 0);
  EXPECT_EQ(quick.Current(), (Quality{0, 3}));
  EXPECT_EQ(UntilStep(quick, 1.0 / 60, 20), -1) << "multisampling proved too dear";
  QualityGovernor without(0, QualityGovernor::kLowest);  // a setting turned multisampling off
  UntilStep(without, 1.0 / 60, 5);
  UntilStep(without, 1.0 / 60, 5);
  EXPECT_EQ(without.Current(), (Quality{0, 3}));
  EXPECT_EQ(UntilStep(without, 1.0 / 60, 20), -1);
}

TEST(QualityGovernor, VerySlowFramesAreJudgedEverySecond) {
  QualityGovernor g(4);
  double t = UntilStep(g, 0.5, 30);  // a software renderer at a 3x pixel ratio
  EXPECT_GT(t, 3.0);
  EXPECT_LT(t, 8.0);  // not sixty half-second frames
}
