// Physics world: ray casts, trigger events, character movement, rigid bodies and pushes.
#include <gtest/gtest.h>

#include <random>

#include "engine/core/log.h"
#include "engine/physics/geometry.h"
#include "engine/physics/physics_world.h"

using namespace engine;

namespace {

// Builds small physics worlds by hand, acts on them and compares the answers with values worked
// out from the geometry. Colliders are described with Desc, adjusted if needed and added to a
// world that belongs to that one test; ray casts and character moves answer at once, while trigger
// events and gathered forces take effect in Step. Most tests loop over a table of named cases, and
// random rays are checked against a plain search through the shapes. This constant is the world's
// default step, used where expected velocities depend on the time step.
constexpr float kDt = PhysicsWorld::kDefaultStep;

// Returns a plain description that callers can still change, for example to make it a trigger,
// turn it or switch it off, before Add turns it into a collider. Without a motion argument it is
// static.
ColliderDesc Desc(Shape shape, Vec3 position, std::string tag = {}, Motion motion = Motion::Static) {
  ColliderDesc d;
  d.shape = shape;
  d.pose.position = position;
  d.tag = std::move(tag);
  d.motion = motion;
  return d;
}

// A 40 x 40 ground whose top is at y = 0.
ColliderId AddGround(PhysicsWorld& w, float thickness = 1.0f) {
  // The centre lies half the thickness below zero, so the top stays at y = 0 for any thickness:
  // 0.05 puts the centre at -0.025.
  return w.Add(Desc(Shape::Box({40, thickness, 40}), {0, -thickness / 2, 0}, "ground"));
}

void ExpectNear(Vec3 a, Vec3 b, float tol, const std::string& what) {
  EXPECT_NEAR(a.x, b.x, tol) << what;
  EXPECT_NEAR(a.y, b.y, tol) << what;
  EXPECT_NEAR(a.z, b.z, tol) << what;
}

// Silences log printing for as long as it lives. The destructor switches printing on instead of
// restoring the earlier state, so nested instances would end the silence with the inner one.
struct Quiet {
  Quiet() { Log::SetPrintToStdout(false); }
  ~Quiet() { Log::SetPrintToStdout(true); }
};

}  // namespace

// ---- Ray casts ----

class RayCastScene : public ::testing::Test {
 protected:
  // Targets sit around (0, 1, 0) so that most rays can start there. Along +Z come an inactive box,
  // then "box" with its face at z = 4.5 and "far" at 7.5; along +X a trigger stands in front of
  // the ball. A ray that wrongly notices the inactive box or the trigger therefore gets a shorter
  // distance.
  void SetUp() override {
    AddGround(world);
    world.Add(Desc(Shape::Box({1, 1, 1}), {0, 1, 5}, "box"));
    world.Add(Desc(Shape::Box({1, 1, 1}), {0, 1, 8}, "far"));
    world.Add(Desc(Shape::Sphere(0.5f), {5, 1, 0}, "ball"));
    world.Add(Desc(Shape::Capsule(0.5f, 2, Axis::Y), {-5, 1, 0}, "pill"));
    ColliderDesc turned = Desc(Shape::Box({1, 1, 1}), {0, 1, -5}, "turned");
    // A 45 degree turn points an upright edge at the origin. Half the diagonal is sqrt(0.5), about
    // 0.707, so the ray along -Z hits at 5 - 0.707 = 4.293 instead of 4.5.
    turned.pose.rotation = Quat::Euler(0, 45, 0);
    world.Add(turned);
    ColliderDesc zone = Desc(Shape::Box({0.2f, 1, 1}), {3, 1, 0}, "zone");
    zone.isTrigger = true;
    world.Add(zone);
    ColliderDesc off = Desc(Shape::Box({1, 1, 1}), {0, 1, 2}, "off");
    off.active = false;
    world.Add(off);
  }
  PhysicsWorld world;
  Quiet quiet;
};

TEST_F(RayCastScene, NearestHitWithinReach) {
  struct Case {
    const char* name;
    Vec3 origin, dir;
    float maxDistance;
    QueryTriggers triggers;
    const char* tag;  // nullptr: no hit
    float distance;
    // All zeros means the normal is not compared, as for the turned box, where the ray meets an
    // edge shared by two faces.
    Vec3 normal;
  };
  const float inf = PhysicsWorld::kInfinity;
  const QueryTriggers ignore = QueryTriggers::Ignore, collide = QueryTriggers::Collide;
  const Case cases[] = {
      {"nearest box, inactive one in front ignored", {0, 1, 0}, {0, 0, 1}, inf, ignore, "box", 4.5f, {0, 0, -1}},
      {"direction need not be unit", {0, 1, 0}, {0, 0, 10}, inf, ignore, "box", 4.5f, {0, 0, -1}},
      {"reach ends short of the box", {0, 1, 0}, {0, 0, 1}, 4.4f, ignore, nullptr, 0, {}},
      {"reach ends exactly at the box", {0, 1, 0}, {0, 0, 1}, 4.5f, ignore, "box", 4.5f, {0, 0, -1}},
      {"starting inside the box sees the next one", {0, 1, 5}, {0, 0, 1}, inf, ignore, "far", 2.5f, {0, 0, -1}},
      {"sphere behind an ignored trigger", {0, 1, 0}, {1, 0, 0}, inf, ignore, "ball", 4.5f, {-1, 0, 0}},
      {"trigger when asked for", {0, 1, 0}, {1, 0, 0}, inf, collide, "zone", 2.9f, {-1, 0, 0}},
      {"capsule side", {0, 1, 0}, {-1, 0, 0}, inf, ignore, "pill", 4.5f, {1, 0, 0}},
      {"capsule cap from above", {-5, 5, 0}, {0, -1, 0}, inf, ignore, "pill", 3.0f, {0, 1, 0}},
      {"rotated box edge first", {0, 1, 0}, {0, 0, -1}, inf, ignore, "turned", 5 - std::sqrt(0.5f), {}},
      {"ground below", {2, 1, 2}, {0, -1, 0}, 5, ignore, "ground", 1.0f, {0, 1, 0}},
      {"nothing above", {0, 1, 0}, {0, 1, 0}, inf, collide, nullptr, 0, {}},
  };
  // Two rows fix the edge rules. Reach is inclusive, so 4.5 still hits a face at 4.5 while 4.4
  // misses; and a ray starting inside a box ignores that box, so from z = 5 it finds "far" at 7.5
  // - 5 = 2.5.
  for (const Case& c : cases) {
    auto hit = world.RayCast(c.origin, c.dir, c.maxDistance, c.triggers);
    if (!c.tag) {
      EXPECT_FALSE(hit) << c.name;
      continue;
    }
    ASSERT_TRUE(hit) << c.name;
    EXPECT_EQ(hit->tag, c.tag) << c.name;
    EXPECT_EQ(world.Tag(hit->collider), c.tag) << c.name;
    EXPECT_NEAR(hit->distance, c.distance, 1e-4f) << c.name;
    // Distance is in world units and not in multiples of the direction, so the direction is
    // normalised here: (0, 0, 10) still gives 4.5.
    ExpectNear(hit->point, c.origin + c.dir.Normalized() * c.distance, 1e-4f, c.name);
    if (c.normal.LengthSq() > 0) ExpectNear(hit->normal, c.normal, 1e-4f, c.name);
  }
}

TEST_F(RayCastScene, DegenerateRaysMissAndWarnOnce) {
  LogCapture log;
  const float nan = std::nanf("");
  EXPECT_FALSE(world.RayCast({0, 1, 0}, {0, 0, 0}, 10));
  EXPECT_FALSE(world.RayCast({0, 1, 0}, {0, 0, 1}, 0));
  EXPECT_FALSE(world.RayCast({0, 1, 0}, {0, 0, 1}, -3));
  EXPECT_FALSE(world.RayCast({nan, 1, 0}, {0, 0, 1}, 10));
  EXPECT_FALSE(world.RayCast({0, 1, 0}, {0, 0, 1}, nan));
  // The five rays cover a zero direction, zero and negative reach, and a NaN in the origin and in
  // the reach. Together they may leave one line in the log.
  EXPECT_EQ(log.Lines().size(), 1u);
}

TEST_F(RayCastScene, ActivationAndRemovalAreSeen) {
  auto first = world.RayCast({0, 1, 0}, {0, 0, 1});
  ASSERT_TRUE(first);
  world.SetActive(first->collider, false);
  EXPECT_EQ(world.RayCast({0, 1, 0}, {0, 0, 1})->tag, "far");
  // Switched on again first, so that the next miss is due to the removal alone.
  world.SetActive(first->collider, true);
  world.Remove(first->collider);
  EXPECT_EQ(world.RayCast({0, 1, 0}, {0, 0, 1})->tag, "far");
  EXPECT_FALSE(world.IsAlive(first->collider));
}

// The broad phase must never change the answer: compare against testing every shape.
TEST(RayCastBroadPhase, MatchesTestingEveryCollider) {
  PhysicsWorld world;
  std::vector<ColliderDesc> descs;
  // The fixed seed repeats the same scene and rays on each run, so a failing ray number can be
  // looked up again.
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> pos(-20, 20), size(0.1f, 3), angle(0, 360), unit(-1, 1);
  descs.push_back(Desc(Shape::Box({60, 1, 60}), {0, -0.5f, 0}));
  for (int i = 0; i < 200; ++i) {
    // Capsules come at i = 2, 5, 8 and so on, where i / 3 is 0, 1, 2, so their axis cycles through
    // all three. Using i % 3 for the axis would give the same one each time.
    Shape shape = i % 3 == 0   ? Shape::Box({size(rng), size(rng), size(rng)})
                  : i % 3 == 1 ? Shape::Sphere(size(rng) * 0.5f)
                               : Shape::Capsule(size(rng) * 0.3f, size(rng) * 2, Axis((i / 3) % 3));
    ColliderDesc d = Desc(shape, {pos(rng), pos(rng) * 0.2f + 2, pos(rng)});
    d.pose.rotation = Quat::Euler(angle(rng), angle(rng), angle(rng));
    // Every tenth collider is kinematic, so the search has to combine fixed and movable colliders.
    d.motion = i % 10 == 0 ? Motion::Kinematic : Motion::Static;
    descs.push_back(d);
  }
  for (const auto& d : descs) world.Add(d);
  for (int i = 0; i < 2000; ++i) {
    Vec3 o{pos(rng), pos(rng) * 0.2f + 3, pos(rng)};
    Vec3 dir = Vec3{unit(rng), unit(rng), unit(rng)}.Normalized();
    // Alternates limited and unlimited rays, because a limit can also cut off parts of the search.
    float reach = i % 2 ? 15.0f : PhysicsWorld::kInfinity;
    float best = reach;
    bool any = false;
    for (const auto& d : descs) {
      RayShapeHit h;
      // The best distance so far is passed as the reach, so a later shape counts just when it is
      // hit within that distance. After the loop it holds the nearest hit, or the full reach if
      // there was none.
      if (RayShape(MakeWorldShape(d.shape, d.pose), o, dir, best, h)) {
        best = h.distance;
        any = true;
      }
    }
    auto hit = world.RayCast(o, dir, reach);
    ASSERT_EQ(hit.has_value(), any) << "ray " << i;
    if (any) {
      // The tolerance grows with distance, as float error does: 0.0001 up to one unit, 0.005 at
      // 50.
      EXPECT_NEAR(hit->distance, best, 1e-4f * std::max(1.0f, best)) << "ray " << i;
    }
  }
}

// ---- Triggers ----

class TriggerScene : public ::testing::Test {
 protected:
  // The zone reaches 1 unit from its centre and the mover has radius 0.5, so on the x axis they
  // overlap while the distance is under 1.5. The mover starts at -3, clear of the zone.
  void SetUp() override {
    ColliderDesc zone = Desc(Shape::Box({2, 2, 2}), {0, 0, 0}, "zone");
    zone.isTrigger = true;
    trigger = world.Add(zone);
    mover = world.Add(Desc(Shape::Sphere(0.5f), {-3, 0, 0}, "roll", Motion::Kinematic));
  }
  // Phases reported for the trigger/mover pair by one step.
  std::vector<TriggerPhase> StepPhases() {
    // Events are those of the latest step, so they are collected right after it. An empty result
    // means the pair had nothing to report.
    world.Step();
    std::vector<TriggerPhase> out;
    for (const auto& e : world.TriggerEvents()) {
      EXPECT_EQ(e.trigger, trigger);
      EXPECT_EQ(e.other, mover);
      out.push_back(e.phase);
    }
    return out;
  }
  PhysicsWorld world;
  ColliderId trigger, mover;
};

TEST_F(TriggerScene, EnterStayExitAsTheMoverPassesThrough) {
  using P = TriggerPhase;
  struct Step {
    float x;
    std::vector<TriggerPhase> phases;
  };
  // With overlap below 1.5, -1.2 enters and 1.2 still counts as staying. The jumps from 1.2 to 3
  // and from 4 to 0 show that the phase depends on the overlap at each step, not on the path
  // between.
  const Step steps[] = {{-3, {}},       {-1.2f, {P::Enter}}, {0, {P::Stay}}, {1.2f, {P::Stay}},
                        {3, {P::Exit}}, {4, {}},             {0, {P::Enter}}};
  for (const Step& s : steps) {
    world.SetPosition(mover, {s.x, 0, 0});
    EXPECT_EQ(StepPhases(), s.phases) << "at x = " << s.x;
  }
}

TEST_F(TriggerScene, DeactivationExitsAndReactivationEnters) {
  using P = TriggerPhase;
  world.SetPosition(mover, {0, 0, 0});
  EXPECT_EQ(StepPhases(), std::vector<P>{P::Enter});
  // Changing the active flag reports nothing by itself; the next step does. The exit comes once,
  // and a further step is silent.
  world.SetActive(mover, false);
  EXPECT_EQ(StepPhases(), std::vector<P>{P::Exit});
  EXPECT_EQ(StepPhases(), std::vector<P>{});
  world.SetActive(mover, true);
  EXPECT_EQ(StepPhases(), std::vector<P>{P::Enter});
  world.SetActive(trigger, false);
  EXPECT_EQ(StepPhases(), std::vector<P>{P::Exit});
  world.SetActive(trigger, true);
  EXPECT_EQ(StepPhases(), std::vector<P>{P::Enter});
  // Removal differs from deactivation: the pair was overlapping, yet no exit follows, so code that
  // tracks who is inside cannot count on one here.
  world.Remove(mover);
  world.Step();
  EXPECT_TRUE(world.TriggerEvents().empty());
}

TEST_F(TriggerScene, PairsNeedSomethingThatMoves) {
  world.Remove(mover);
  ColliderId still = world.Add(Desc(Shape::Sphere(0.5f), {0, 0, 0}, "still"));
  world.Step();
  EXPECT_TRUE(world.TriggerEvents().empty()) << "static inside a static trigger";

  // A moving trigger reports the static collider it sweeps over.
  world.SetActive(trigger, false);
  // Being kinematic is what makes the pair count. The probe stays where it was added, and the
  // overlap is still reported.
  ColliderDesc probe = Desc(Shape::Sphere(0.3f), {0, 0, 0}, "spray", Motion::Kinematic);
  probe.isTrigger = true;
  ColliderId spray = world.Add(probe);
  world.Step();
  ASSERT_EQ(world.TriggerEvents().size(), 1u);
  EXPECT_EQ(world.TriggerEvents()[0].trigger, spray);
  EXPECT_EQ(world.TriggerEvents()[0].other, still);
  EXPECT_EQ(world.TriggerEvents()[0].phase, TriggerPhase::Enter);
}

TEST_F(TriggerScene, FallingBodyEntersDuringTheStep) {
  world.Remove(mover);
  // Its lowest point is at 1.2 and the zone's top at 1, so it starts 0.2 outside and has to fall
  // in under gravity.
  ColliderId leaf = world.Add(Desc(Shape::Sphere(0.1f), {0, 1.3f, 0}, "leaf", Motion::Rigid));
  int enters = 0;
  for (int i = 0; i < 50 && enters == 0; ++i) {
    world.Step();
    // Adds one for each matching event, so a double report within the same step would fail the
    // final check. The outer loop ends with the first entry, with 50 steps as the limit.
    for (const auto& e : world.TriggerEvents()) enters += e.phase == TriggerPhase::Enter && e.other == leaf;
  }
  EXPECT_EQ(enters, 1);
}

// ---- Character movement ----

TEST(CharacterMove, SlidesAlongWallsAndStaysOnTheGround) {
  struct Case {
    const char* name;
    Vec3 start, delta;
    int moves;
    // The wall's face is at x = 2.5 and the capsule's radius is 0.5, so its centre stops at x = 2.
    // A capsule of height 2 standing on the ground has its centre at y = 1.
    Vec3 end;
    bool grounded;
    uint8_t flags;  // of the last move
  };
  const Case cases[] = {
      {"walks on flat ground", {0, 1, 0}, {0.1f, 0, 0}, 10, {1, 1, 0}, true, kCollidedBelow},
      {"stops at the wall", {0, 1, 0}, {0.2f, 0, 0}, 30, {2, 1, 0}, true, kCollidedBelow | kCollidedSides},
      {"slides along the wall", {0, 1, 0}, {0.1f, 0, 0.1f}, 40, {2, 1, 4}, true, kCollidedBelow | kCollidedSides},
      {"one long move does not pass the wall", {0, 1, 0}, {10, 0, 0}, 1, {2, 1, 0}, true,
       kCollidedBelow | kCollidedSides},
      {"pushed down, held by the ground", {0, 1.5f, 0}, {0, -1, 0}, 1, {0, 1, 0}, true, kCollidedBelow},
      {"in the air", {0, 5, 0}, {0.1f, 0, 0}, 1, {0.1f, 5, 0}, false, kCollidedNone},
      {"slides round a sphere", {-3, 1, -6}, {0, 0, 0.1f}, 80, {}, true, kCollidedBelow},
  };
  for (const Case& c : cases) {
    PhysicsWorld w;
    AddGround(w);
    w.Add(Desc(Shape::Box({1, 4, 20}), {3, 2, 0}, "wall"));
    w.Add(Desc(Shape::Sphere(1), {-2.5f, 1, -3}, "rock"));
    ColliderId ch = w.Add(Desc(Shape::Capsule(0.5f, 2), c.start, "player", Motion::Character));
    uint8_t flags = 0;
    // Keeps the flags of the last move alone. The walk round the rock thus ends with just the
    // ground, since the rock is behind by then.
    for (int i = 0; i < c.moves; ++i) flags = w.MoveCharacter(ch, c.delta);
    Vec3 end = w.GetPosition(ch);
    // An end of all zeros means no exact position is expected, as for the rock, which is checked
    // by bounds below.
    if (c.end.LengthSq() > 0) ExpectNear(end, c.end, 2e-3f, c.name);
    EXPECT_EQ(w.IsGrounded(ch), c.grounded) << c.name;
    EXPECT_EQ(flags, c.flags) << c.name;
    if (std::string(c.name) == "slides round a sphere") {
      EXPECT_GT(end.z, -1) << "went round the rock";
      // The rock's centre is at x = -2.5 and the two radii add up to 1.5, so passing it on this
      // side pushes the player out to about x = -4.
      EXPECT_LT(end.x, -3.8f) << "pushed aside by the rock";
    }
  }
}

TEST(CharacterMove, ClimbsAGentleRamp) {
  PhysicsWorld w;
  AddGround(w);
  // Tilted by 20 degrees, the low end of the 6-long board dips under the ground. The ramp surface
  // therefore rises out of the floor without a step to climb.
  ColliderDesc ramp = Desc(Shape::Box({6, 0.2f, 4}), {4, 0.5f, 0}, "ramp");
  ramp.pose.rotation = Quat::Euler(0, 0, 20);  // rises towards +x
  w.Add(ramp);
  ColliderId ch = w.Add(Desc(Shape::Capsule(0.5f, 2), {0, 1, 0}, "player", Motion::Character));
  // The small downward part presses the character onto the surface on each move, which keeps it
  // grounded while it climbs.
  for (int i = 0; i < 40; ++i) w.MoveCharacter(ch, {0.1f, -0.05f, 0});
  EXPECT_GT(w.GetPosition(ch).y, 1.3f);
  EXPECT_TRUE(w.IsGrounded(ch));
}

// ---- Rigid bodies ----

TEST(ExplosionForce, FadesToNothingAtTheRadius) {
  struct Case {
    const char* name;
    Vec3 body;
    float upwards;
    ForceMode mode;
    // The push fades as 1 - distance / 4: 0.75 at distance 1 and 0.5 at 2, reaching nothing at 4.
    // Dead centre offers no direction, so the full push goes straight up.
    Vec3 velocity;  // after one step (or at once for impulses)
  };
  const float a = 10.0f / 2.0f;  // force 10 on mass 2
  // An upwards value of 1 treats the blast as coming from one unit lower, so a body at (1, 0, 0)
  // is pushed along (1, 1, 0) scaled to unit length. The strength still uses the true distance,
  // hence the same 0.75.
  const float s = 1 / std::sqrt(2.0f);
  const Case cases[] = {
      {"quarter of the radius", {1, 0, 0}, 0, ForceMode::Force, {0.75f * a * kDt, 0, 0}},
      {"half the radius", {0, 0, -2}, 0, ForceMode::Force, {0, 0, -0.5f * a * kDt}},
      {"at the radius", {4, 0, 0}, 0, ForceMode::Force, {}},
      {"outside the radius", {0, 6, 0}, 0, ForceMode::Force, {}},
      {"at the centre goes straight up", {0, 0, 0}, 0, ForceMode::Force, {0, a * kDt, 0}},
      {"upwards modifier tilts the push", {1, 0, 0}, 1, ForceMode::Force, Vec3{s, s, 0} * (0.75f * a * kDt)},
      {"impulse acts at once", {1, 0, 0}, 0, ForceMode::Impulse, {0.75f * a, 0, 0}},
      {"acceleration ignores mass", {1, 0, 0}, 0, ForceMode::Acceleration, {0.75f * 10 * kDt, 0, 0}},
  };
  for (const Case& c : cases) {
    PhysicsWorld w;
    w.SetGravity({});
    ColliderDesc d = Desc(Shape::Sphere(0.1f), c.body, "leaf", Motion::Rigid);
    // A mass other than 1 is needed to tell force from acceleration: 10 becomes 5 for the first
    // and stays 10 for the second.
    d.body.mass = 2;
    ColliderId leaf = w.Add(d);
    w.AddExplosionForce(leaf, 10, {0, 0, 0}, 4, c.upwards, c.mode);
    bool instant = c.mode == ForceMode::Impulse;
    // Impulses are read without a step, which proves that they change the velocity right away.
    if (!instant) w.Step(kDt);
    ExpectNear(w.Velocity(leaf), c.velocity, 1e-5f, c.name);
  }
}

TEST(ExplosionForce, PushesGatheredBetweenStepsAddUp) {
  PhysicsWorld w;
  w.SetGravity({});
  ColliderId leaf = w.Add(Desc(Shape::Sphere(0.1f), {2, 0, 0}, "leaf", Motion::Rigid));
  w.AddExplosionForce(leaf, 4, {0, 0, 0}, 4);
  w.AddExplosionForce(leaf, 4, {0, 0, 0}, 4);
  w.Step(kDt);
  // At half the radius each push of 4 counts as 2, and two of them on mass 1 give 4 x kDt.
  EXPECT_NEAR(w.Velocity(leaf).x, 2 * 2 * kDt, 1e-6f);
  w.Step(kDt);
  EXPECT_NEAR(w.Velocity(leaf).x, 2 * 2 * kDt, 1e-6f) << "forces last one step";
}

TEST(RigidBody, DroppedBodiesComeToRestOnTheGround) {
  struct Case {
    const char* name;
    Shape shape;
    float halfHeight;
    float bounciness;
    float groundThickness;
    Vec3 startVelocity;
    float restOn;  // height of what it lands on: the ground, or a post standing on it
  };
  const Case cases[] = {
      {"flat leaf box", Shape::Box({0.3f, 0.02f, 0.3f}), 0.01f, 0, 1, {}, 0},
      {"sphere", Shape::Sphere(0.1f), 0.1f, 0, 1, {}, 0},
      {"lying capsule", Shape::Capsule(0.1f, 0.5f, Axis::X), 0.1f, 0, 1, {}, 0},
      {"bouncy sphere", Shape::Sphere(0.1f), 0.1f, 0.6f, 1, {}, 0},
      {"fast box onto a thin ground", Shape::Box({0.2f, 0.2f, 0.2f}), 0.1f, 0, 0.05f, {0, -80, 0}, 0},
      {"wide board onto a thin post", Shape::Box({2, 0.1f, 2}), 0.05f, 0, 1, {}, 0.5f},
  };
  for (const Case& c : cases) {
    PhysicsWorld w;
    AddGround(w, c.groundThickness);
    // The board is 2 wide and the post 0.2, so the support lies under the middle of the board and
    // none of its corners.
    if (c.restOn > 0) w.Add(Desc(Shape::Box({0.2f, c.restOn, 0.2f}), {0, c.restOn / 2, 0}, "post"));
    ColliderDesc d = Desc(c.shape, {0, 1, 0}, "leaf", Motion::Rigid);
    d.body.bounciness = c.bounciness;
    ColliderId body = w.Add(d);
    w.SetVelocity(body, c.startVelocity);
    float rebound = 0;
    bool landed = false;
    for (int i = 0; i < 200; ++i) {
      w.Step(kDt);
      // Height of the body's underside above whatever it should land on, which lets the same
      // limits serve every row.
      float bottom = w.GetPosition(body).y - c.halfHeight - c.restOn;
      EXPECT_GT(bottom, -0.005f) << c.name << " sank at step " << i;
      // Rebound is recorded from the first time the body comes within 1 cm of the surface.
      // Counting earlier would take the drop itself, 0.9 for the sphere, as a bounce.
      if (bottom < 0.01f) landed = true;
      if (landed) rebound = std::max(rebound, bottom);
    }
    EXPECT_NEAR(w.GetPosition(body).y - c.halfHeight - c.restOn, 0, 1e-3f) << c.name << ": rests on the surface";
    EXPECT_LT(w.Velocity(body).Length(), 1e-3f) << c.name;
    EXPECT_TRUE(w.IsSleeping(body)) << c.name;
    if (c.bounciness > 0) {
      EXPECT_GT(rebound, 0.1f) << c.name;
    } else {
      EXPECT_LT(rebound, 0.02f) << c.name;
    }
  }
}

TEST(RigidBody, PushedLeafSlidesThenStopsAndWakesWhenGroundGoes) {
  PhysicsWorld w;
  ColliderId ground = AddGround(w);
  ColliderId leaf = w.Add(Desc(Shape::Box({0.3f, 0.02f, 0.3f}), {0, 0.01f, 0}, "leaf", Motion::Rigid));
  // A force lasts one step, so the push is renewed each time. It comes from above and to the left,
  // which drives the leaf along +X and presses it down. At first the distance is about 1.11 of 3,
  // giving roughly 18.9 of the 30.
  for (int i = 0; i < 25; ++i) {
    w.AddExplosionForce(leaf, 30, {-1, 0.5f, 0}, 3);
    w.Step(kDt);
  }
  float pushedTo = w.GetPosition(leaf).x;
  EXPECT_GT(pushedTo, 0.1f);
  for (int i = 0; i < 100; ++i) w.Step(kDt);
  EXPECT_TRUE(w.IsSleeping(leaf));
  EXPECT_NEAR(w.GetPosition(leaf).y, 0.01f, 0.005f);

  w.Remove(ground);
  // Checked before any step: removing the support has to wake the leaf itself, or it would go on
  // sleeping in mid-air.
  EXPECT_FALSE(w.IsSleeping(leaf));
  for (int i = 0; i < 10; ++i) w.Step(kDt);
  EXPECT_LT(w.GetPosition(leaf).y, -0.1f);
}

TEST(RigidBody, DragSlowsAndBadSettingsAreReplaced) {
  Quiet quiet;
  LogCapture log;
  PhysicsWorld w;
  w.SetGravity({});
  ColliderDesc d = Desc(Shape::Sphere(0.1f), {}, "leaf", Motion::Rigid);
  d.body.mass = 0;
  d.body.drag = 1;
  ColliderId leaf = w.Add(d);
  w.SetVelocity(leaf, {1, 0, 0});
  w.Step(0.1f);
  // Drag divides the speed by 1 + drag x time, here 1 + 1 x 0.1, giving about 0.909. Dividing
  // cannot reverse the motion, even with strong drag or a long step.
  EXPECT_NEAR(w.Velocity(leaf).x, 1 / 1.1f, 1e-5f);
  w.AddForce(leaf, {1, 0, 0}, ForceMode::Impulse);
  EXPECT_NEAR(w.Velocity(leaf).x, 1 / 1.1f + 1, 1e-5f) << "mass 0 counts as 1";
  w.Step(0);
  w.Step(-1);
  // The replaced mass and the two skipped steps each leave a single message, although the step
  // mistake was made twice.
  EXPECT_EQ(log.Count("Physics: rigid body mass must be above zero; using 1"), 1);
  EXPECT_EQ(log.Count("Physics: step time must be above zero; step skipped"), 1);
}

TEST(ColliderHandles, StaleHandlesAreIgnored) {
  PhysicsWorld w;
  int owner = 0;
  ColliderDesc d = Desc(Shape::Sphere(1), {}, "a");
  d.user = &owner;
  ColliderId a = w.Add(d);
  EXPECT_EQ(w.User(a), &owner);
  w.Remove(a);
  ColliderId b = w.Add(Desc(Shape::Sphere(1), {}, "b"));
  // Equal indices are the point of the test: the old handle now names a slot owned by b, so
  // something besides the index has to tell them apart.
  EXPECT_EQ(a.index, b.index) << "slot reused";
  EXPECT_FALSE(w.IsAlive(a));
  // Both calls go through the dead handle. If they acted on the slot, b would be switched off or
  // removed, and the checks on its state, its tag and the count would fail.
  w.SetActive(a, false);
  w.Remove(a);
  EXPECT_TRUE(w.IsActive(b));
  EXPECT_EQ(w.Tag(a), "");
  EXPECT_EQ(w.Tag(b), "b");
  EXPECT_EQ(w.Count(), 1u);
}
