// Particle system lifecycle and emission: play and stop, the cycle clock, rate and bursts, and
// where new particles start (the emitter shape).
#include "engine/particles/particle_system.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace engine {

namespace {

constexpr int kMaxWrapsPerStep = 100;     // a stalled frame must not emit cycle after cycle forever
// When a burst reaches this cap, the repeats still due stay counted as unfired and can go out in
// the next step.
constexpr int kMaxBurstCyclesPerStep = 1000;
// An interval of 0 would put every repeat at the same moment, and an endless burst would then stop
// only at the cap above.
constexpr float kMinBurstInterval = 0.001f;

// FNV-1a over the name, mixed with a running counter so that systems sharing a name still get
// different seeds. The result therefore depends on the order in which systems are seeded.
uint64_t HashName(const std::string& name) {
  static uint64_t created = 0;
  uint64_t h = 1469598103934665603ull;
  for (char c : name) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
  return h ^ (++created * 0x9E3779B97F4A7C15ull);
}

}  // namespace

// A SplitMix64 step: the sequence depends on the starting state alone.
uint64_t ParticleRandom::Next() {
  uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

// Equal slices of z cover equal areas of a sphere, so a uniform z and angle favour no pole. For
// example, z = 0.6 gives r = 0.8.
Vec3 ParticleRandom::OnUnitSphere() {
  float z = Range(-1, 1), a = Range(0, 2 * kPi);
  float r = std::sqrt(std::max(0.0f, 1 - z * z));
  return {r * std::cos(a), r * std::sin(a), z};
}

// Each text is logged once per system. Keep changing values out of it, or every call adds a new
// entry to warned_.
void ParticleSystem::Warn(const std::string& text) {
  if (std::find(warned_.begin(), warned_.end(), text) != warned_.end()) return;
  warned_.push_back(text);
  Log::Warning("ParticleSystem '" + (object() ? object()->name : std::string("?")) + "': " + text);
}

// randomSeed is read once, so changing it later has no effect, and a replay continues the random
// sequence instead of repeating it.
void ParticleSystem::SeedIfNeeded() {
  if (seeded_) return;
  seeded_ = true;
  random_ = ParticleRandom(randomSeed ? randomSeed : HashName(object() ? object()->name : std::string()));
}

void ParticleSystem::OnCreate() { SeedIfNeeded(); }

void ParticleSystem::OnEnable() {
  if (!main.playOnAwake) return;
  // Play() returns early while emitting_ is set, so a replay has to stop first.
  Stop(true);
  Play();
}

void ParticleSystem::OnUpdate() { Simulate(engine::Time::DeltaTime()); }

void ParticleSystem::Play() {
  if (emitting_) return;
  SeedIfNeeded();
  playing_ = emitting_ = true;
  time_ = 0;
  rateAccumulator_ = 0;
  burstsFired_.assign(emission.bursts.size(), 0);
  // The bound must be inclusive here: an exclusive one at 0 would leave out the bursts due at 0.
  FireBursts(0, true);
}

void ParticleSystem::Stop(bool clear) {
  playing_ = emitting_ = false;
  if (clear) Clear();
}

void ParticleSystem::Clear() { particles_.clear(); }

void ParticleSystem::Emit(int count) {
  SeedIfNeeded();
  EmitBatch(count, 0);
}

Mat4 ParticleSystem::SimulationToWorld() const {
  return main.simulationSpace == SimulationSpace::Local && object() ? transform().LocalToWorld() : Mat4::Identity();
}

void ParticleSystem::Simulate(float dt) {
  if (!std::isfinite(dt) || dt < 0) {
    Warn("a step that is negative or not finite was ignored");
    return;
  }
  if (dt == 0) return;
  // Moving comes before emission so that new particles get only the age EmitBatch gives them, not
  // a whole step on top. Collision callbacks run inside this call and may stop the system, so
  // emitting_ is tested afterwards.
  StepParticles(dt);
  if (emitting_) RunEmission(dt);
  if (playing_ && !emitting_ && particles_.empty()) playing_ = false;
}

float ParticleSystem::CycleLength() {
  if (std::isfinite(main.duration) && main.duration > 0) return main.duration;
  Warn("duration must be above 0; 1 s is used");
  return 1.0f;
}

// Splits the step at cycle ends. With length 1, time_ 0.75, dt 0.5 and rate 10, the first span
// adds 2.5 and emits 2; the second adds 2.5 to the 0.5 left over and emits 3, ending at time_
// 0.25.
void ParticleSystem::RunEmission(float dt) {
  float length = CycleLength();
  float start = time_, end = time_ + dt;
  for (int wraps = 0; wraps < kMaxWrapsPerStep; ++wraps) {
    float spanEnd = std::min(end, length);
    FireBursts(spanEnd, false);  // with emission off, bursts that fall due are passed over
    if (emission.enabled) {
      float rate = std::isfinite(emission.rateOverTime) ? std::max(0.0f, emission.rateOverTime) : 0.0f;
      rateAccumulator_ += rate * (spanEnd - start);
      int n = static_cast<int>(rateAccumulator_);
      rateAccumulator_ -= static_cast<float>(n);
      EmitBatch(n, spanEnd - start);
    }
    if (end < length) {
      time_ = end;
      return;
    }
    if (!main.loop) {
      time_ = length;
      emitting_ = false;
      return;
    }
    // The next cycle starts; its bursts fire again.
    end -= length;
    start = 0;
    burstsFired_.assign(emission.bursts.size(), 0);
  }
  // The wrap limit was reached: the rest of the step is dropped and a fresh cycle begins.
  time_ = 0;
}

void ParticleSystem::FireBursts(float upTo, bool inclusive) {
  // The burst list may have been edited since Play(); counts already held are kept.
  burstsFired_.resize(emission.bursts.size(), 0);
  for (size_t i = 0; i < emission.bursts.size(); ++i) {
    const ParticleBurst& b = emission.bursts[i];
    float interval = std::max(kMinBurstInterval, b.interval);
    for (int n = 0; n < kMaxBurstCyclesPerStep; ++n) {
      if (b.cycles > 0 && burstsFired_[i] >= b.cycles) break;
      // Time 0.2 and interval 0.5 give 0.2, 0.7, 1.2 and so on; cycles of 0 or less repeat until
      // the cycle ends.
      float at = b.time + interval * static_cast<float>(burstsFired_[i]);
      if (inclusive ? at > upTo : at >= upTo) break;
      ++burstsFired_[i];
      if (emission.enabled) EmitBatch(b.count, 0);
    }
  }
}

ParticleSystem::Emitter ParticleSystem::MakeEmitter() const {
  Emitter e;
  e.world = main.simulationSpace == SimulationSpace::World;
  if (e.world && object()) e.toWorld = transform().LocalToWorld();
  return e;
}

void ParticleSystem::EmitBatch(int count, float spanForAge) {
  // Negative when maxParticles was lowered below the live count. Particles that do not fit are
  // dropped, not owed.
  int room = std::max(0, main.maxParticles) - ParticleCount();
  count = std::min(count, room);
  if (count <= 0) return;
  Emitter e = MakeEmitter();
  for (int k = 0; k < count; ++k) {
    Particle p = NewParticle(e);
    // Spread the batch over the span it stands for, so a steady rate leaves no clumps.
    float preAge = spanForAge * (static_cast<float>(count - k) - 0.5f) / static_cast<float>(count);
    // A count of 4 over 0.5 s gives ages 0.4375, 0.3125, 0.1875 and 0.0625, oldest first.
    p.age = preAge;
    p.position += p.velocity * preAge;
    particles_.push_back(p);
  }
}

// The order of the random draws is part of the result: moving one changes what a given seed
// produces.
Particle ParticleSystem::NewParticle(const Emitter& e) {
  Vec3 position, direction;
  SampleShape(position, direction);
  Particle p;
  float speed = Finite(main.startSpeed.Pick(random_), "start speed");
  p.position = e.world ? e.toWorld.MultiplyPoint(position) : position;
  // Normalizing keeps the object's scale out of the speed, though it still stretches the start
  // position.
  p.velocity = (e.world ? e.toWorld.MultiplyVector(direction).Normalized() : direction) * speed;
  p.color = main.startColor.Pick(random_);
  p.size = Finite(main.startSize.Pick(random_), "start size");
  p.rotation = Finite(main.startRotation.Pick(random_), "start rotation");
  // A lifetime that is not a number would never end.
  p.lifetime = p.startLifetime = Finite(main.startLifetime.Pick(random_), "start lifetime");
  return p;
}

float ParticleSystem::Finite(float value, const char* what) {
  if (std::isfinite(value)) return value;
  Warn(std::string(what) + " is not finite; 0 is used");
  return 0;
}

void ParticleSystem::SampleShape(Vec3& position, Vec3& direction) {
  position = {};
  direction = Vec3::Forward();
  float radius = std::max(0.0f, shape.radius);
  switch (shape.type) {
    case ParticleShapeType::Point: break;
    case ParticleShapeType::Sphere: {
      direction = random_.OnUnitSphere();
      // A draw of 0.125 lands at half the radius, which encloses an eighth of the volume.
      position = direction * (radius * std::cbrt(random_.Value()));  // uniform in the volume
      break;
    }
    case ParticleShapeType::Box:
      position = {random_.Range(-0.5f, 0.5f) * shape.boxSize.x, random_.Range(-0.5f, 0.5f) * shape.boxSize.y,
                  random_.Range(-0.5f, 0.5f) * shape.boxSize.z};
      break;
    case ParticleShapeType::Cone: {
      // Out from the base disc, tilted more the further from the axis.
      float rho = std::sqrt(random_.Value()), a = random_.Range(0, 2 * kPi);
      // At angle 30, rho 0.5 leaves at 15 degrees and the rim at 30. With no radius there is no
      // disc position to follow, so the tilt gets its own draw.
      float tilt = Clamp(shape.angle, 0, 90) * kDegToRad * (radius > 0 ? rho : std::sqrt(random_.Value()));
      position = {rho * radius * std::cos(a), rho * radius * std::sin(a), 0};
      direction = {std::sin(tilt) * std::cos(a), std::sin(tilt) * std::sin(a), std::cos(tilt)};
      break;
    }
  }
  if (shape.randomDirection) direction = random_.OnUnitSphere();
}

}  // namespace engine
