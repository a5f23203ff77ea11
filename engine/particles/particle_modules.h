// The settings of a particle system, grouped the way effects are tuned: start values, emission,
// emitter shape, collision, and volumes that kill particles. Plain data: a scene sets the fields
// and the system reads them at every emission and step, so changes apply at once.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/math/math.h"

namespace engine {

// Small generator owned by each system, so effects never shift the game's shared random stream.
class ParticleRandom {
 public:
  explicit ParticleRandom(uint64_t seed = 1) : state_(seed) {}
  uint64_t Next();
  float Value() { return static_cast<float>(Next() >> 40) / static_cast<float>(1 << 24); }  // [0, 1)
  float Range(float lo, float hi) { return lo + (hi - lo) * Value(); }
  Vec3 OnUnitSphere();

 private:
  uint64_t state_;
};

// A constant, or a value picked uniformly between min and max for each particle.
struct MinMaxFloat {
  float min = 0, max = 0;
  MinMaxFloat(float constant = 0) : min(constant), max(constant) {}  // NOLINT: a number reads as a constant
  MinMaxFloat(float lo, float hi) : min(lo), max(hi) {}
  float Pick(ParticleRandom& r) const { return min == max ? min : r.Range(min, max); }
};

// A constant colour, or one picked between two colours for each particle.
struct MinMaxColor {
  Color min, max;
  MinMaxColor(Color constant = Color::White()) : min(constant), max(constant) {}  // NOLINT
  MinMaxColor(Color a, Color b) : min(a), max(b) {}
  Color Pick(ParticleRandom& r) const { return min == max ? min : Lerp(min, max, r.Value()); }
};

enum class SimulationSpace { Local, World };

struct ParticleMain {
  float duration = 5;  // seconds of one emission cycle
  bool loop = true;
  bool playOnAwake = true;  // plays, from the start, each time the system is switched on
  MinMaxFloat startLifetime = 5;
  MinMaxFloat startSpeed = 5;
  MinMaxFloat startSize = 1;
  MinMaxFloat startRotation = 0;  // degrees about the view axis
  MinMaxColor startColor;
  float gravityModifier = 0;  // times 9.81 down
  float drag = 0;             // velocity lost per second, as a rate (exponential)
  float externalForces = 1;   // how much wind zones push
  SimulationSpace simulationSpace = SimulationSpace::Local;
  int maxParticles = 1000;
};

struct ParticleBurst {
  float time = 0;  // seconds into the cycle
  int count = 30;
  int cycles = 1;  // 0: repeat every interval until the cycle ends
  float interval = 0.01f;
};

struct ParticleEmission {
  bool enabled = true;  // off: nothing is emitted; bursts that fall due meanwhile are skipped
  float rateOverTime = 10;
  std::vector<ParticleBurst> bursts;
};

enum class ParticleShapeType { Point, Sphere, Box, Cone };

// Emitter shape in the system's local space; Box and Cone emit along +Z.
struct ParticleShape {
  ParticleShapeType type = ParticleShapeType::Cone;
  float radius = 1;           // sphere radius, cone base radius
  float angle = 25;           // cone half angle, degrees
  Vec3 boxSize{1, 1, 1};      // full size
  bool randomDirection = false;
};

// World-space plane a particle cannot pass (it lies on the normal's side).
struct ParticlePlane {
  Vec3 point;
  Vec3 normal{0, 1, 0};
};

struct ParticleHit {
  Vec3 point;
  Vec3 normal{0, 1, 0};
  int collider = -1;  // index of the plane, or what the query reports
};

struct ParticleCollisionEvent {
  int particleIndex = 0;  // into Particles() while the callback runs
  Vec3 position;          // world space
  Vec3 velocity;          // world space, before the bounce
  Vec3 normal;
  int collider = -1;
};

struct ParticleCollision {
  bool enabled = false;
  std::vector<ParticlePlane> planes;
  // Optional segment test against the game's colliders (world space); true with hit filled on contact.
  std::function<bool(Vec3 from, Vec3 to, ParticleHit& hit)> query;
  float bounce = 0.5f;        // share of the normal speed kept
  float dampen = 0;           // share of the tangential speed lost
  float lifetimeLoss = 0;     // share of the start lifetime lost per hit; 1 kills
  std::function<void(const ParticleCollisionEvent&)> onCollision;
};

// An axis-aligned world box; particles die inside it, or outside it when killOutside is set (an
// area the particles belong to).
struct ParticleKillVolume {
  Vec3 center;
  Vec3 size{1, 1, 1};
  bool killOutside = false;
};

struct Particle {
  Vec3 position;  // in simulation space
  Vec3 velocity;
  Color color;
  float size = 1;
  float rotation = 0;
  float age = 0;
  float lifetime = 1;
  float startLifetime = 1;
  // Resting where a step leaves it unchanged (on a plane, still, in no wind): skipped until wind
  // reaches it or the planes or gravity change.
  bool asleep = false;
};

}  // namespace engine
