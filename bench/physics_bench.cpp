// Physics step with a level's worth of leaves, ray casts among many colliders, path queries.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "engine/core/log.h"
#include "engine/physics/physics_world.h"
#include "engine/spline/spline_path.h"

using namespace engine;

namespace {

// Sets only shape and position. The yard turns the result into a rigid leaf or a trigger by
// changing the descriptor before it goes to Add.
ColliderDesc Static(Shape shape, Vec3 position) {
  ColliderDesc d;
  d.shape = shape;
  d.pose.position = position;
  return d;
}

// A walled 20 x 20 yard strewn with 300 flat leaf boxes.
struct LeafYard {
  PhysicsWorld world;
  std::vector<ColliderId> leaves;
  LeafYard() {
    world.Add(Static(Shape::Box({24, 1, 24}), {0, -0.5f, 0}));
    // Each pass adds one wall on either side of both axes. A wall is 1 thick and centred at 10.5,
    // so its inner face lies at 10 and the open ground spans -10 to 10.
    for (float s : {-1.0f, 1.0f}) {
      world.Add(Static(Shape::Box({1, 2, 24}), {s * 10.5f, 1, 0}));
      world.Add(Static(Shape::Box({24, 2, 1}), {0, 1, s * 10.5f}));
    }
    // The fixed seed gives every run the same layout, so timings of different runs stay
    // comparable.
    std::mt19937 rng(1);
    // Centres stay within 9 of the middle, which leaves a gap of 1 to the wall faces at the start.
    std::uniform_real_distribution<float> u(-9, 9), turn(0, 360);
    for (int i = 0; i < 300; ++i) {
      ColliderDesc d = Static(Shape::Box({0.3f, 0.02f, 0.3f}), {u(rng), 0.01f, u(rng)});
      d.pose.rotation = Quat::Euler(0, turn(rng), 0);
      d.motion = Motion::Rigid;
      d.tag = "leaf";
      leaves.push_back(world.Add(d));
    }
    // Leaves crossing this middle area give the step trigger work to do as well as contacts.
    ColliderDesc area = Static(Shape::Box({8, 2, 8}), {0, 1, 0});
    area.isTrigger = true;
    world.Add(area);
  }
};

void BM_StepLeavesBlown(benchmark::State& state) {
  LeafYard yard;
  float angle = 0;
  for (auto _ : state) {
    // The blower circles the yard, so every leaf keeps moving and colliding.
    angle += 0.05f;
    // The nozzle moves on a circle of radius 6, and at 0.05 radians a step one lap takes about 126
    // steps.
    Vec3 nozzle{6 * std::cos(angle), 0.5f, 6 * std::sin(angle)};
    // The force calls sit inside the timed loop, so the result is the cost of 300 pushes plus one
    // step.
    for (ColliderId leaf : yard.leaves) yard.world.AddExplosionForce(leaf, 6, nozzle, 30);
    yard.world.Step(PhysicsWorld::kDefaultStep);
    benchmark::DoNotOptimize(yard.world.TriggerEvents().data());
  }
}
BENCHMARK(BM_StepLeavesBlown)->Unit(benchmark::kMicrosecond);

void BM_StepLeavesResting(benchmark::State& state) {
  LeafYard yard;
  // These steps run before timing starts and give the leaves time to settle, so the loop measures
  // a yard that nothing pushes.
  for (int i = 0; i < 100; ++i) yard.world.Step();
  for (auto _ : state) {
    yard.world.Step(PhysicsWorld::kDefaultStep);
    benchmark::DoNotOptimize(yard.world.TriggerEvents().data());
  }
}
BENCHMARK(BM_StepLeavesResting)->Unit(benchmark::kMicrosecond);

// 200 mixed colliders over a 40 x 40 ground; rays from a probe looking down-forward (5 units,
// as a paint probe does) or across the whole area.
struct RayField {
  PhysicsWorld world;
  std::vector<std::pair<Vec3, Vec3>> rays;
  explicit RayField(bool longRays) {
    std::mt19937 rng(2);
    std::uniform_real_distribution<float> u(-20, 20), size(0.2f, 2), turn(0, 360), unit(-1, 1);
    world.Add(Static(Shape::Box({40, 1, 40}), {0, -0.5f, 0}));
    // 199 props plus the ground make the 200 colliders.
    for (int i = 0; i < 199; ++i) {
      // The index cycles through box, sphere and capsule, giving 67, 66 and 66 of them.
      Shape s = i % 3 == 0 ? Shape::Box({size(rng), 0.1f, size(rng) * 3})
                : i % 3 == 1 ? Shape::Sphere(size(rng) * 0.5f)
                             : Shape::Capsule(size(rng) * 0.3f, size(rng) * 2);
      ColliderDesc d = Static(s, {u(rng), 0.05f + size(rng) * 0.5f, u(rng)});
      d.pose.rotation = Quat::Euler(0, turn(rng), 0);
      d.tag = i % 3 == 0 ? "tgt" : "prop";
      world.Add(d);
    }
    // The count must stay a power of two, and equal to the mask in RunRays plus one.
    for (int i = 0; i < 1024; ++i) {
      Vec3 o{u(rng), longRays ? 1.0f : 2.0f, u(rng)};
      // Long rays start at height 1 and run almost level. Probe rays start at height 2 and lean at
      // most 0.3 on each side axis, so they meet the ground plane within 2 * sqrt(1.18), about
      // 2.17 units, well inside their reach of 5.
      Vec3 d = longRays ? Vec3{unit(rng), 0.02f * unit(rng), unit(rng)} : Vec3{unit(rng) * 0.3f, -1, unit(rng) * 0.3f};
      rays.push_back({o, d.Normalized()});
    }
  }
};

void RunRays(benchmark::State& state, RayField& field, float reach) {
  size_t i = 0, hits = 0;
  for (auto _ : state) {
    // Masking with 1023 wraps the index without a division: iteration 1024 uses ray 0 again.
    const auto& [o, d] = field.rays[i++ & 1023];
    auto hit = field.world.RayCast(o, d, reach);
    hits += hit.has_value();
    benchmark::DoNotOptimize(hit);
  }
  // The share of casts that hit something, from 0 to 1; a change here means the rays do different
  // work and the times no longer compare.
  state.counters["hit_rate"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}

void BM_RayCastProbe200(benchmark::State& state) {
  RayField field(false);
  RunRays(state, field, 5);
}
BENCHMARK(BM_RayCastProbe200);

void BM_RayCastAcross200(benchmark::State& state) {
  RayField field(true);
  RunRays(state, field, PhysicsWorld::kInfinity);
}
BENCHMARK(BM_RayCastAcross200);

// A winding 30-point path about 150 units long; points near it, as a projector on a spray sees.
void BM_SplineProject(benchmark::State& state) {
  std::vector<Vec3> pts;
  for (int i = 0; i < 30; ++i) pts.push_back({i * 5.0f, 0, 6 * std::sin(i * 0.7f)});
  SplinePath path(pts);
  std::mt19937 rng(3);
  std::uniform_real_distribution<float> along(0, 1), off(-2, 2);
  std::vector<Vec3> queries;
  // Each query is a random point of the path moved by up to 2 on every axis, so at most about 3.5
  // away from it. They are made up front to keep random numbers out of the timing.
  for (int i = 0; i < 1024; ++i) queries.push_back(path.EvaluatePosition(along(rng)) + Vec3{off(rng), off(rng), off(rng)});
  size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(path.Project(queries[i++ & 1023]));
}
BENCHMARK(BM_SplineProject);

void BM_SplineEvaluate(benchmark::State& state) {
  std::vector<Vec3> pts;
  for (int i = 0; i < 30; ++i) pts.push_back({i * 5.0f, 0, 6 * std::sin(i * 0.7f)});
  SplinePath path(pts);
  double p = 0;
  for (auto _ : state) {
    // Walks the path in small steps, about 1,429 to a pass. The value that first exceeds 1 is
    // still evaluated, and the next iteration starts again at 0.
    p = p > 1 ? 0 : p + 0.0007;
    benchmark::DoNotOptimize(path.Evaluate(p));
  }
}
BENCHMARK(BM_SplineEvaluate);

}  // namespace
