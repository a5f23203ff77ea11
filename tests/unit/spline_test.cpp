// Paths, followers, projectors and trigger groups.
#include <gtest/gtest.h>

#include <random>

#include "engine/core/log.h"
#include "engine/spline/spline_follower.h"
#include "engine/spline/spline_projector.h"

using namespace engine;

namespace {

// Checks spline paths and the follower, projector and triggers built on them against answers that
// can be worked out by hand. Most tests use a straight path of length 10, so a percent (a fraction
// from 0 to 1) times 10 is the expected x. Its points are unevenly spaced, which exposes code that
// counts points instead of distance. Followers and projectors are given the address of a path, so
// the tests keep the path alive beside them. The trigger tests share one fixture whose callbacks
// append names to a list, which Move clears before each update.
void ExpectNear(Vec3 a, Vec3 b, float tol, const std::string& what) {
  EXPECT_NEAR(a.x, b.x, tol) << what;
  EXPECT_NEAR(a.y, b.y, tol) << what;
  EXPECT_NEAR(a.z, b.z, tol) << what;
}

// Runs from (r, 0, 0) through (0, 0, r) to (-r, 0, 0). The division by points - 1 puts the last
// point exactly at the end of the arc, so at least two points are needed.
std::vector<Vec3> HalfCircle(float radius, int points) {
  std::vector<Vec3> out;
  for (int i = 0; i < points; ++i) {
    float a = kPi * i / (points - 1);
    out.push_back({radius * std::cos(a), 0, radius * std::sin(a)});
  }
  return out;
}

// Straight along +x, with uneven point spacing so arc length matters.
SplinePath Straight() { return SplinePath({{0, 0, 0}, {1, 0, 0}, {2.5f, 0, 0}, {10, 0, 0}}); }

// Silences printed log lines for a scope. The destructor turns printing on whatever it was before,
// so nesting two of these would end the silence early.
struct Quiet {
  Quiet() { Log::SetPrintToStdout(false); }
  ~Quiet() { Log::SetPrintToStdout(true); }
};

}  // namespace

TEST(SplinePath, LengthFollowsThePoints) {
  struct Case {
    const char* name;
    std::vector<Vec3> points;
    float length, tolerance;
  };
  // The repeated points reduce to one segment from (0, 0, 0) to (3, 4, 0), length 5. The half
  // circle is allowed one percent, since a curve through 12 points only approximates the true arc.
  const Case cases[] = {
      {"two points", {{0, 0, 0}, {0, 0, 7}}, 7, 1e-4f},
      {"uneven straight points", Straight().Points(), 10, 1e-4f},
      {"repeated points merged", {{0, 0, 0}, {0, 0, 0}, {3, 4, 0}, {3, 4, 0}}, 5, 1e-4f},
      {"half circle", HalfCircle(5, 12), kPi * 5, 0.01f * kPi * 5},
  };
  for (const Case& c : cases) EXPECT_NEAR(SplinePath(c.points).Length(), c.length, c.tolerance) << c.name;
}

TEST(SplinePath, EvaluatesByDistanceAlongThePath) {
  SplinePath path = Straight();
  struct Case {
    double percent;
    Vec3 position;
  };
  // The third point, x = 2.5, is at percent 0.25 although it is two thirds of the way through the
  // list of points. Percents of -1 and 2 clamp to the ends.
  const Case cases[] = {{0, {0, 0, 0}}, {0.05, {0.5f, 0, 0}}, {0.25, {2.5f, 0, 0}}, {0.5, {5, 0, 0}},
                        {1, {10, 0, 0}}, {-1, {0, 0, 0}},     {2, {10, 0, 0}}};
  for (const Case& c : cases) {
    SplineSample s = path.Evaluate(c.percent);
    std::string what = "percent " + std::to_string(c.percent);
    ExpectNear(s.position, c.position, 1e-3f, what);
    ExpectNear(s.direction, {1, 0, 0}, 1e-4f, what);
    ExpectNear(s.rotation * Vec3::Forward(), {1, 0, 0}, 1e-4f, what);
    ExpectNear(s.rotation * Vec3::Up(), {0, 1, 0}, 1e-4f, what);
  }

  // On a curve, equal steps of percent are equal distances.
  SplinePath arc(HalfCircle(5, 7));
  // Neighbouring samples are compared by straight distance, which on a twentieth of a half circle
  // is about 0.1 percent shorter than the arc, well inside the one percent allowed.
  float step = arc.Length() / 20;
  Vec3 prev = arc.EvaluatePosition(0);
  for (int i = 1; i <= 20; ++i) {
    Vec3 p = arc.EvaluatePosition(i / 20.0);
    EXPECT_NEAR(Distance(prev, p), step, step * 0.01f) << "step " << i;
    prev = p;
  }
  ExpectNear(arc.Evaluate(0.5).direction, {-1, 0, 0}, 1e-3f, "top of the arc");
}

TEST(SplinePath, ProjectsPointsOntoTheNearestPlace) {
  SplinePath path = Straight();
  struct Case {
    Vec3 point;
    double percent;
    Vec3 position;
    float distance;
  };
  // The point (13, 0, 4) lies past the end, so its nearest place is the end itself: 3 along and 4
  // across give a distance of 5.
  const Case cases[] = {{{5, 3, 0}, 0.5, {5, 0, 0}, 3},
                        {{1, 0, -2}, 0.1, {1, 0, 0}, 2},
                        {{-4, 0, 0}, 0, {0, 0, 0}, 4},
                        {{13, 0, 4}, 1, {10, 0, 0}, 5},
                        {{7.5f, 0, 0}, 0.75, {7.5f, 0, 0}, 0}};
  SplineProjector projector;
  EXPECT_FALSE(projector.Project({1, 1, 1})) << "no path, no answer";
  projector.SetPath(&path);
  for (const Case& c : cases) {
    SplineProjection p = *projector.Project(c.point);
    EXPECT_NEAR(p.percent, c.percent, 1e-4) << c.point.x;
    ExpectNear(p.position, c.position, 1e-3f, "projection");
    EXPECT_NEAR(p.distance, c.distance, 1e-3f) << c.point.x;
  }

  // Against a dense walk along a winding path.
  SplinePath winding({{0, 0, 0}, {4, 1, 3}, {8, 0, -2}, {12, 2, 5}, {6, 0, 9}, {0, 1, 6}});
  // A fixed seed gives the same points on each run, so a failure can be repeated.
  std::mt19937 rng(3);
  std::uniform_real_distribution<float> u(-3, 14);
  for (int i = 0; i < 100; ++i) {
    Vec3 q{u(rng), u(rng) * 0.3f, u(rng)};
    // Coarse walk, then a fine one around the best coarse sample.
    int coarse = 0;
    float coarseBest = 1e9f;
    for (int k = 0; k <= 2000; ++k) {
      float d = Distance(q, winding.EvaluatePosition(k / 2000.0));
      if (d < coarseBest) coarseBest = d, coarse = k;
    }
    float best = 1e9f;
    // Looks two coarse steps to each side in hundredths of a step. Near an end the percent can
    // leave 0..1, where the path clamps it.
    for (int k = -200; k <= 200; ++k)
      best = std::min(best, Distance(q, winding.EvaluatePosition((coarse + k / 100.0) / 2000.0)));
    SplineProjection p = winding.Project(q);
    EXPECT_NEAR(p.distance, best, 2e-3f) << "point " << i;
    // Percent and position are two answers to one question; evaluating the path at the percent
    // must lead back to the position.
    EXPECT_NEAR(Distance(winding.EvaluatePosition(p.percent), p.position), 0, 2e-3f) << "point " << i;
  }
}

TEST(SplinePath, SinglePointPathsAreReportedOnceAndStayPut) {
  Quiet quiet;
  struct Case {
    const char* name;
    std::vector<Vec3> points;
    Vec3 at;
  };
  const Case cases[] = {{"empty", {}, {0, 0, 0}},
                        {"one point", {{2, 3, 4}}, {2, 3, 4}},
                        {"the same point twice", {{1, 1, 1}, {1, 1, 1}}, {1, 1, 1}}};
  for (const Case& c : cases) {
    // Capturing starts before the path is built, so the single expected line covers building,
    // evaluating, projecting and following together.
    LogCapture log;
    SplinePath path(c.points);
    EXPECT_EQ(path.Length(), 0) << c.name;
    EXPECT_TRUE(path.IsDegenerate()) << c.name;
    ExpectNear(path.Evaluate(0.5).position, c.at, 0, c.name);
    SplineProjection p = path.Project(c.at + Vec3{0, 2, 0});
    ExpectNear(p.position, c.at, 0, c.name);
    EXPECT_FLOAT_EQ(p.distance, 2) << c.name;
    SplineFollower follower;
    follower.followSpeed = 5;
    follower.SetPath(&path);
    // On a path of length 0 a speed cannot be turned into a change of percent, so the follower
    // must stay at 0 rather than become infinite or not a number.
    follower.Update(0.1f);
    EXPECT_EQ(follower.Percent(), 0) << c.name;
    ExpectNear(follower.Result().position, c.at, 0, c.name);
    EXPECT_EQ(log.Lines().size(), 1u) << c.name;
  }
}

TEST(SplineFollower, MovesAtWorldSpeedAndStopsOrWrapsAtTheEnds) {
  struct Case {
    const char* name;
    SplineWrap wrap;
    double start;
    float speed;
    int updates;
    double percent;
    int ends, starts;
  };
  // Path of length 10, updates of 0.5 s.
  const Case cases[] = {
      {"speed in units per second", SplineWrap::Clamp, 0, 2, 1, 0.1, 0, 0},
      {"clamps at the end and says so once", SplineWrap::Clamp, 0.8, 2, 5, 1, 1, 0},
      {"goes back with a negative speed", SplineWrap::Clamp, 0.3, -2, 5, 0, 0, 1},
      {"loops past the end", SplineWrap::Loop, 0.95, 2, 1, 0.05, 1, 0},
      {"loops past the start", SplineWrap::Loop, 0.05, -2, 1, 0.95, 0, 1},
  };
  SplinePath path = Straight();
  // One update moves 2 units/s * 0.5 s = 1 unit, or 0.1. From 0.8 the end is reached in two
  // updates, and the other three must not announce it again. Looping from 0.95 gives 1.05, which
  // wraps to 0.05 and counts as one end.
  for (const Case& c : cases) {
    SplineFollower f;
    int ends = 0, starts = 0;
    f.onEndReached = [&] { ++ends; };
    f.onBeginningReached = [&] { ++starts; };
    f.wrap = c.wrap;
    f.followSpeed = c.speed;
    f.SetPath(&path);
    // The callbacks are already attached, so placing the follower at 0 would show up in the count
    // if placement announced the beginning.
    f.SetPercent(c.start);
    for (int i = 0; i < c.updates; ++i) f.Update(0.5f);
    EXPECT_NEAR(f.Percent(), c.percent, 1e-5) << c.name;
    EXPECT_NEAR(f.Result().position.x, 10 * c.percent, 1e-3) << c.name;
    EXPECT_EQ(ends, c.ends) << c.name;
    EXPECT_EQ(starts, c.starts) << c.name;
  }
  SplineFollower stopped;
  stopped.followSpeed = 2;
  stopped.follow = false;
  stopped.SetPath(&path);
  stopped.Update(0.5f);
  EXPECT_EQ(stopped.Percent(), 0);
}

TEST(SplineFollower, RebuildsWhenThePathChanges) {
  SplinePath path = Straight();
  SplineFollower f;
  f.SetPath(&path);
  f.SetPercent(0.5);
  path.SetPoints({{0, 0, 0}, {0, 0, 20}});
  // The follower stays at 0.5 while the path under it becomes 20 long, so the refreshed position
  // is 10 along +z.
  f.RebuildImmediate();
  ExpectNear(f.Result().position, {0, 0, 10}, 1e-3f, "rebuilt");
  SplinePath other({{0, 0, 0}, {0, 4, 0}});
  f.SetPath(&other);
  EXPECT_EQ(f.Percent(), 0.5) << "a new path keeps the place";
  ExpectNear(f.Result().position, {0, 2, 0}, 1e-3f, "new path");
}

// Triggers at 0.25 (a), 0.55 (b), 0.85 (c) in one group and 0.55 (d), 1.0 (end) in another.
class SplineTriggers : public ::testing::Test {
 protected:
  // The callbacks write to this fixture's list, and each one made in the loop keeps its own copy
  // of its name.
  void SetUp() override {
    SplineTriggerGroup& marks = path.AddTriggerGroup("marks");
    for (auto [at, name] : {std::pair{0.25, "a"}, {0.55, "b"}, {0.85, "c"}})
      marks.Add(at, [this, n = std::string(name)] { fired.push_back(n); });
    SplineTriggerGroup& ends = path.AddTriggerGroup("ends");
    ends.Add(0.55, [this] { fired.push_back("d"); });
    ends.Add(1.0, [this] { fired.push_back("end"); });
    follower.SetPath(&path);
  }
  // Moves by `percent` of the path in one update.
  std::vector<std::string> Move(double percent) {
    fired.clear();
    // The update lasts one second, so a speed of percent times length moves exactly that share:
    // 0.2 on a path of 10 is a speed of 2.
    follower.followSpeed = static_cast<float>(percent * path.Length());
    follower.Update(1);
    return fired;
  }
  using Names = std::vector<std::string>;
  // Declared before the follower, so it is destroyed after the follower that points to it.
  SplinePath path = Straight();
  SplineFollower follower;
  Names fired;
};

TEST_F(SplineTriggers, FireOncePerPassInTheOrderMet) {
  struct Step {
    double move;
    Names fired;
  };
  // The follower stands at 0.1, 0.3, 0.4, 0.6, 1, 1, 0.5, 0 and 0.9 after these moves. Pushing
  // against the end fires nothing more, but leaving it backwards fires "end" again. b and d share
  // 0.55, and the first group goes first in both directions.
  const Step steps[] = {{0.1, {}},
                        {0.2, {"a"}},
                        {0.1, {}},
                        {0.2, {"b", "d"}},
                        {0.5, {"c", "end"}},  // clamped at the end
                        {0.1, {}},
                        {-0.5, {"end", "c", "b", "d"}},
                        {-0.5, {"a"}},
                        {0.9, {"a", "b", "d", "c"}}};
  for (const Step& s : steps) EXPECT_EQ(Move(s.move), s.fired) << "at " << follower.Percent();
}

TEST_F(SplineTriggers, PlacementDisabledAndOneWayTriggersDoNotFire) {
  follower.SetPercent(0.9);
  EXPECT_EQ(fired, Names{}) << "placement fires nothing";
  follower.SetPercent(0.1);

  // Group 0 is "marks" and its trigger 1 is b. The move from 0.1 to 0.7 therefore meets a and d
  // alone.
  path.TriggerGroups()[0].triggers[1].enabled = false;
  EXPECT_EQ(Move(0.6), (Names{"a", "d"}));
  path.TriggerGroups()[1].EnableAllTriggers(false);
  EXPECT_EQ(Move(-0.6), Names{"a"});
  path.TriggerGroups()[0].EnableAllTriggers(true);
  path.TriggerGroups()[1].EnableAllTriggers(true);
  // Now a answers to forward crossings only: it fires on the way from 0.1 to 0.7 and is silent on
  // the way back.
  path.TriggerGroups()[0].triggers[0].direction = TriggerDirection::Forward;
  EXPECT_EQ(Move(0.6), (Names{"a", "b", "d"}));
  EXPECT_EQ(Move(-0.6), (Names{"b", "d"})) << "b and d tie: the first group first";
}

TEST_F(SplineTriggers, TriggerThatMovesTheFollowerEndsTheUpdate) {
  // Moving the follower from inside a callback drops the rest of the update: d, c and "end" lie
  // ahead but do not fire, and the follower stays at 0.05.
  path.TriggerGroups()[0].triggers[1].onCross = [this] {
    fired.push_back("b");
    follower.SetPercent(0.05);
  };
  EXPECT_EQ(Move(0.9), (Names{"a", "b"}));
  EXPECT_DOUBLE_EQ(follower.Percent(), 0.05);
}

TEST_F(SplineTriggers, LoopingFiresAcrossTheSeam) {
  follower.wrap = SplineWrap::Loop;
  follower.SetPercent(0.7);
  // From 0.7 the move reaches 1.3, which wraps to 0.3, passing 0.85, 1.0 and then 0.25. The return
  // trip meets the same three in reverse.
  EXPECT_EQ(Move(0.6), (Names{"c", "end", "a"}));
  EXPECT_EQ(Move(-0.6), (Names{"a", "end", "c"}));
}
