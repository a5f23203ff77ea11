// Particle systems: CPU particles emitted from a shape, moved by gravity, drag and wind zones,
// stopped by collision planes (or a collider query) and killed by age or by kill volumes.
//
// Contract:
//  - Play() starts a system that is not emitting from the start of its cycle and emits the bursts
//    due at time 0 at once, so its particles exist in the frame it starts. Play while emitting
//    does nothing.
//  - Each frame (OnUpdate) the system steps by the frame time: it ages and moves every particle,
//    removes the dead in one pass that keeps the order of the living, then emits (rate and
//    bursts, while emission.enabled) up to main.maxParticles.
//  - Stop() ends emission; particles already out live on unless clear is asked for.
//  - Switching the component on (also showing its object) replays it from the start when
//    main.playOnAwake is set. A hidden system keeps its particles and does not step.
//  - Collision callbacks run after the step, with the particle's index in Particles() (-1 when
//    the hit killed it); they may change the system.
//  - Particles() is what the renderer draws, in simulation space: SimulationToWorld() maps it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/particles/particle_modules.h"
#include "engine/particles/wind_zone.h"

namespace engine {

class ParticleSystem : public Component {
 public:
  ParticleMain main;
  ParticleEmission emission;
  ParticleShape shape;
  ParticleCollision collision;
  std::vector<ParticleKillVolume> killVolumes;  // world space; each kills on its own
  uint64_t randomSeed = 0;                      // 0: a seed of its own, from the object's name

  void Play();
  void Stop(bool clear = false);
  void Clear();
  void Emit(int count);  // at once, whatever the emission switch says

  bool IsPlaying() const { return playing_; }
  bool IsEmitting() const { return emitting_; }
  bool IsAlive() const { return emitting_ || !particles_.empty(); }
  float Time() const { return time_; }  // seconds into the current cycle
  int ParticleCount() const { return static_cast<int>(particles_.size()); }
  const std::vector<Particle>& Particles() const { return particles_; }
  Mat4 SimulationToWorld() const;

  // Advances by dt seconds; OnUpdate calls it with the frame time.
  void Simulate(float dt);

  void OnCreate() override;
  void OnEnable() override;
  void OnUpdate() override;

 private:
  struct Emitter {
    Mat4 toWorld;
    bool world = false;
  };
  struct KillBox {
    Vec3 lo, hi;
    bool outside;  // kills outside it
  };
  static bool Inside(const KillBox& k, Vec3 p);
  struct PendingHit {
    ParticleCollisionEvent event;
    size_t slot;  // index before the dead were removed
  };

  // particle_system.cpp: emission
  void SeedIfNeeded();
  float CycleLength();
  void RunEmission(float dt);
  void FireBursts(float upTo, bool inclusive);
  void EmitBatch(int count, float spanForAge);
  Emitter MakeEmitter() const;
  Particle NewParticle(const Emitter& e);
  void SampleShape(Vec3& position, Vec3& direction);
  void Warn(const std::string& text);
  float Finite(float value, const char* what);

  // particle_step.cpp: motion, collision and removal
  struct StepContext;
  struct Reach {  // a spherical zone of wind_, as a sleeper asks it
    Vec3 center;
    float radiusSq;
    const WindSample* zone;
  };
  void StepParticles(float dt);
  template <bool Local, bool Sleepers>
  size_t MoveAll(const StepContext& c);
  template <bool Local>
  bool Move(const StepContext& c, size_t slot, Particle& p, float age);
  void PrepareStep();
  void WakeIfChanged(Vec3 gravity);
  static bool SleeperCalm(const Reach* begin, const Reach* end, Vec3 pos);
  bool Collide(size_t slot, Particle& p, float age, Vec3 from, Vec3& to, Vec3& velocity);
  void ForgetHits(size_t slot);
  void Respond(size_t slot, Particle& p, const ParticleHit& hit, Vec3& to, Vec3& velocity);
  void Report(size_t slot, Vec3 point, Vec3 normal, int collider, Vec3 velocity);

  std::vector<Particle> particles_;
  ParticleRandom random_;
  bool seeded_ = false;
  bool playing_ = false, emitting_ = false;
  float time_ = 0, rateAccumulator_ = 0;
  std::vector<int> burstsFired_;  // cycles of each burst fired in this cycle
  std::vector<std::string> warned_;
  std::vector<WindSample> wind_;
  std::vector<Reach> reach_;
  bool windEverywhere_ = false;  // a directional zone pushes: no sleeper is calm
  bool maySleep_ = false;        // some particle may be asleep
  std::vector<ParticlePlane> planes_;  // unit normals, for this step
  std::vector<KillBox> kill_;
  struct SleepKey {
    Vec3 gravity;
    std::vector<ParticlePlane> planes;
    std::vector<KillBox> kill;
  };
  SleepKey sleptUnder_;  // what the sleeping particles rest under
  std::vector<PendingHit> hits_;
};

}  // namespace engine
