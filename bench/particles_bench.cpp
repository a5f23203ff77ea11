// One particle step of a leaf-blowing level: 2,000 leaf particles on the ground under a blower
// (spherical wind zone) and a breeze (directional), with a kill volume around their area and the
// ground plane. The leaves are laid out again every few hundred steps so the count stays near
// 2,000 (the reset is not timed).
#include <benchmark/benchmark.h>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/particles/particle_system.h"
#include "engine/store/store.h"

using namespace engine;

namespace {

constexpr int kLeaves = 2000;
constexpr int kStepsPerLayout = 300;

ParticleSystem* BuildLevel(Scene& s, SimulationSpace space) {
  Object* blower = s.CreateObject("Blower");
  blower->transform.SetLocalPosition({-3, 0.5f, 0});
  blower->AddComponent<WindZone>(WindMode::Spherical, 30.0f, 2.5f);
  Object* breeze = s.CreateObject("Breeze");
  breeze->transform.SetLocalEulerAngles({0, 90, 0});
  breeze->AddComponent<WindZone>(WindMode::Directional, 0.5f);

  Object* leaves = s.CreateObject("Leaves");
  leaves->transform.SetLocalPosition({0, 0, 0});
  leaves->SetActive(false);
  auto* ps = leaves->AddComponent<ParticleSystem>();
  ps->main.simulationSpace = space;
  ps->main.maxParticles = kLeaves;
  ps->main.startLifetime = 1e6f;
  ps->main.startSpeed = 0;
  ps->main.drag = 2;
  ps->main.loop = false;
  ps->shape.type = ParticleShapeType::Box;
  ps->shape.boxSize = {10, 0, 10};
  ps->emission.rateOverTime = 0;
  ps->emission.bursts = {{0, kLeaves, 1, 0.01f}};
  ps->killVolumes = {{{0, 0, 0}, {10.5f, 2, 10.5f}, true}};
  ps->collision.enabled = true;
  ps->collision.bounce = 0;
  ps->collision.planes = {{{0, 0, 0}, {0, 1, 0}}};
  leaves->SetActive(true);
  return ps;
}

void BM_LeafParticlesStep(benchmark::State& state) {
  Log::SetPrintToStdout(false);
  MemoryStore store;
  Engine engine;
  engine.SetStore(&store);
  ParticleSystem* ps = nullptr;
  auto space = state.range(0) ? SimulationSpace::Local : SimulationSpace::World;
  engine.Scenes().Register("Leaf", [&](Scene& s) { ps = BuildLevel(s, space); });
  engine.Scenes().LoadScene("Leaf");
  engine.Frame(1.0f / 60.0f);

  int steps = 0;
  double alive = 0;
  for (auto _ : state) {
    if (++steps % kStepsPerLayout == 0) {
      state.PauseTiming();
      ps->Stop(true);
      ps->Play();
      state.ResumeTiming();
    }
    ps->Simulate(1.0f / 60.0f);
    alive += ps->ParticleCount();
  }
  state.counters["particles"] = alive / static_cast<double>(std::max(1, steps));
  state.SetItemsProcessed(static_cast<int64_t>(alive));
}

}  // namespace

// Arg 0: world-space simulation (what the leaves use); 1: local space (each particle converted).
BENCHMARK(BM_LeafParticlesStep)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
