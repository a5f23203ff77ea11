// One particle step: age, forces (gravity, wind, drag), collision, kill volumes, and removal of the
// dead. Work is done in world space; a local-space system converts each particle in and out.
#include <algorithm>
#include <cmath>

#include "engine/particles/particle_system.h"

namespace engine {

namespace {
constexpr float kGravity = 9.81f;
constexpr float kSkin = 1e-4f;  // how far in front of a plane a stopped particle is put
constexpr float kRestSpeed = 1e-3f;  // m/s: slower than this on a plane, a particle sleeps

// The top three rows of a transform, inlined: the per-particle conversions of local space.
struct Affine {
  float r[3][4];
  explicit Affine(const Mat4& m) {
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 4; ++j) r[i][j] = m.At(i, j);
  }
  Vec3 Vector(Vec3 v) const {
    return {r[0][0] * v.x + r[0][1] * v.y + r[0][2] * v.z, r[1][0] * v.x + r[1][1] * v.y + r[1][2] * v.z,
            r[2][0] * v.x + r[2][1] * v.y + r[2][2] * v.z};
  }
  Vec3 Point(Vec3 p) const { return Vector(p) + Vec3{r[0][3], r[1][3], r[2][3]}; }
};
}  // namespace

// No zone pushes at pos. Out of a spherical zone's reach is the common answer, so that test comes
// first and the zone is asked only within it.
inline bool ParticleSystem::SleeperCalm(const Reach* begin, const Reach* end, Vec3 pos) {
  for (const Reach* r = begin; r != end; ++r)
    if (!((pos - r->center).LengthSq() >= r->radiusSq) && !r->zone->CalmAt(pos)) return false;
  return true;
}

inline bool ParticleSystem::Inside(const KillBox& k, Vec3 p) {
  return p.x >= k.lo.x && p.x <= k.hi.x && p.y >= k.lo.y && p.y <= k.hi.y && p.z >= k.lo.z && p.z <= k.hi.z;
}

void ParticleSystem::PrepareStep() {
  float push = std::isfinite(main.externalForces) ? main.externalForces : 0.0f;
  wind_.clear();
  if (push != 0)
    for (WindZone* z : WindZone::Live()) {
      WindSample s = z->Sample();
      s.strength *= push;
      s.push *= push;
      wind_.push_back(s);
    }
  windEverywhere_ = false;
  reach_.clear();
  for (const WindSample& w : wind_) {
    if (w.mode == WindMode::Directional)
      windEverywhere_ |= !w.CalmAt({});
    else
      reach_.push_back({w.center, w.radius * w.radius, &w});
  }
  planes_.clear();
  if (collision.enabled)
    for (const ParticlePlane& pl : collision.planes) {
      Vec3 n = pl.normal.Normalized();
      if (n.LengthSq() == 0) {
        Warn("a collision plane without a normal is skipped");
        continue;
      }
      planes_.push_back({pl.point, n});
    }
  kill_.clear();
  for (const ParticleKillVolume& v : killVolumes) {
    Vec3 half = Max(v.size, Vec3{}) * 0.5f;
    kill_.push_back({v.center - half, v.center + half, v.killOutside});
  }
  hits_.clear();
}

// What one step needs, worked out once.
struct ParticleSystem::StepContext {
  float dt, damp;
  Vec3 gravity;
  bool hasQuery, colliding;
  Affine toWorld, toLocal;
};

// Moves every particle and packs the living to the front, in order; returns how many live.
// Templated on the space, so the world-space loop carries no conversions, and on whether any
// particle may sleep. Sleepers are most of a level's leaves and only age and ask the wind: the
// loop reads through locals (a step adds and removes no particles or zones) and marks their
// branch likely, so the compiler keeps its values in registers and spills around the awake step.
template <bool Local, bool Sleepers>
size_t ParticleSystem::MoveAll(const StepContext& c) {
  Particle* const all = particles_.data();
  Particle* const end = all + particles_.size();
  const Reach* reachBegin = reach_.data();
  const Reach* reachEnd = reachBegin + reach_.size();
  const bool calmSomewhere = !windEverywhere_;
  const float dt = c.dt;
  bool sleeping = false;
  Particle* out = all;  // where the next living particle goes
  for (Particle* it = all; it != end; ++it) {
    Particle& p = *it;
    float age = p.age + dt;
    if (age >= p.lifetime) continue;
    // A sleeper only asks whether any wind reaches it; where it lies, the kill volumes (unchanged
    // while it sleeps) spared it.
    if (Sleepers && p.asleep && calmSomewhere &&
        SleeperCalm(reachBegin, reachEnd, Local ? c.toWorld.Point(p.position) : p.position)) [[likely]] {
      p.age = age;
      sleeping = true;
    } else {
      size_t slot = static_cast<size_t>(out - all);
      if (!Move<Local>(c, slot, p, age)) {
        ForgetHits(slot);
        continue;
      }
      sleeping |= p.asleep;
    }
    if (out != it) *out = p;
    ++out;
  }
  maySleep_ = sleeping;
  return static_cast<size_t>(out - all);
}

// One awake particle's step, in place; false when it died. slot is where it lands if it lives.
template <bool Local>
[[gnu::always_inline]] inline bool ParticleSystem::Move(const StepContext& c, size_t slot, Particle& p, float age) {
  Vec3 pos = Local ? c.toWorld.Point(p.position) : p.position;
  Vec3 acc = c.gravity;
  bool calm = true;
  for (const WindSample& w : wind_) {
    Vec3 push = w.At(pos);
    calm &= push == Vec3{};
    acc += push;
  }
  Vec3 vel = Local ? c.toWorld.Vector(p.velocity) : p.velocity;
  vel = (vel + acc * c.dt) * c.damp;
  Vec3 next = pos + vel * c.dt;
  bool alive = true, hit = false;
  if (c.colliding) {
    bool behind = c.hasQuery;  // most particles are in front of every plane: test that first
    for (const ParticlePlane& pl : planes_) behind |= Dot(next - pl.point, pl.normal) < 0;
    if (behind) {
      hit = true;
      Vec3 to = next, v = vel;
      alive = Collide(slot, p, age, pos, to, v);
      next = to;
      vel = v;
    }
  }
  for (const KillBox& k : kill_) alive &= Inside(k, next) == k.outside;
  if (!alive) return false;
  p.age = age;
  p.position = Local ? c.toLocal.Point(next) : next;
  p.velocity = Local ? c.toLocal.Vector(vel) : vel;
  // Resting on a plane, out of the wind and all but still: drag would only creep it on by less
  // than a tenth of a millimetre, so it stops there. Not with a query (colliders may come to
  // it) or hit reports, and in world space only.
  p.asleep = !Local && hit && calm && !c.hasQuery && !collision.onCollision && vel.LengthSq() < kRestSpeed * kRestSpeed;
  if (p.asleep) p.velocity = {};
  return true;
}

void ParticleSystem::StepParticles(float dt) {
  if (particles_.empty()) return;
  PrepareStep();
  bool local = main.simulationSpace == SimulationSpace::Local;
  Mat4 world = local ? transform().LocalToWorld() : Mat4::Identity();
  bool hasQuery = collision.enabled && collision.query;
  StepContext c{dt,
                std::isfinite(main.drag) && main.drag > 0 ? std::exp(-main.drag * dt) : 1.0f,
                {0, -kGravity * (std::isfinite(main.gravityModifier) ? main.gravityModifier : 0.0f), 0},
                hasQuery,
                hasQuery || !planes_.empty(),
                Affine(world),
                Affine(local ? world.Inverse() : world)};  // world space uses neither
  WakeIfChanged(c.gravity);
  size_t write = local ? (maySleep_ ? MoveAll<true, true>(c) : MoveAll<true, false>(c))
                       : (maySleep_ ? MoveAll<false, true>(c) : MoveAll<false, false>(c));
  particles_.resize(write);

  if (hits_.empty() || !collision.onCollision) return;
  std::vector<PendingHit> hits;
  hits.swap(hits_);
  auto callback = collision.onCollision;  // a callback may replace itself
  for (PendingHit& h : hits) callback(h.event);
}

// Sleepers rest on the planes under this gravity, inside these kill volumes; any change and they all
// step again.
void ParticleSystem::WakeIfChanged(Vec3 gravity) {
  bool same = gravity == sleptUnder_.gravity && planes_.size() == sleptUnder_.planes.size() &&
              kill_.size() == sleptUnder_.kill.size();
  for (size_t k = 0; same && k < planes_.size(); ++k)
    same = planes_[k].point == sleptUnder_.planes[k].point && planes_[k].normal == sleptUnder_.planes[k].normal;
  for (size_t k = 0; same && k < kill_.size(); ++k)
    same = kill_[k].lo == sleptUnder_.kill[k].lo && kill_[k].hi == sleptUnder_.kill[k].hi &&
           kill_[k].outside == sleptUnder_.kill[k].outside;
  if (same) return;
  for (Particle& p : particles_) p.asleep = false;
  maySleep_ = false;
  sleptUnder_ = {gravity, planes_, kill_};
}

// False when a hit used up the particle's life. slot is where it lands if it lives. Inline, so
// the step keeps to and velocity in registers: most awake leaves slide on the ground and hit it
// every step.
[[gnu::always_inline]] inline bool ParticleSystem::Collide(size_t slot, Particle& p, float age, Vec3 from, Vec3& to,
                                                           Vec3& velocity) {
  const size_t planes = planes_.size();
  for (size_t k = 0; k < planes; ++k) {
    const ParticlePlane& pl = planes_[k];
    float depth = Dot(to - pl.point, pl.normal);
    if (depth >= 0) continue;
    ParticleHit hit{to - pl.normal * depth, pl.normal, static_cast<int>(k)};
    Respond(slot, p, hit, to, velocity);
  }
  if (collision.query) {
    ParticleHit hit;
    if (collision.query(from, to, hit)) {
      hit.normal = hit.normal.Normalized();
      Respond(slot, p, hit, to, velocity);
    }
  }
  return age < p.lifetime;
}

// By value: a hit passed by reference was built in memory for every hit, reported or not.
void ParticleSystem::Report(size_t slot, Vec3 point, Vec3 normal, int collider, Vec3 velocity) {
  hits_.push_back({{static_cast<int>(slot), point, velocity, normal, collider}, slot});
}

// The hits of a particle that died in this step report no index.
void ParticleSystem::ForgetHits(size_t slot) {
  for (auto it = hits_.rbegin(); it != hits_.rend() && it->slot == slot; ++it) it->event.particleIndex = -1;
}

[[gnu::always_inline]] inline void ParticleSystem::Respond(size_t slot, Particle& p, const ParticleHit& hit, Vec3& to,
                                                           Vec3& velocity) {
  if (collision.onCollision) Report(slot, hit.point, hit.normal, hit.collider, velocity);
  float vn = Dot(velocity, hit.normal);
  if (vn < 0) {
    Vec3 normalPart = hit.normal * vn;
    Vec3 tangent = velocity - normalPart;
    velocity = tangent * (1 - Clamp01(collision.dampen)) - normalPart * std::max(0.0f, collision.bounce);
  }
  to = hit.point + hit.normal * kSkin;
  p.lifetime -= std::max(0.0f, collision.lifetimeLoss) * p.startLifetime;
}

}  // namespace engine
