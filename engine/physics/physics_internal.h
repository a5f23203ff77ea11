// Records behind PhysicsWorld's handles; shared by the world's source files only.
#pragma once

#include "engine/physics/geometry.h"
#include "engine/physics/physics_world.h"

namespace engine {

struct PhysicsWorld::Record {
  ColliderDesc desc;
  WorldShape world;
  Aabb bounds;
  uint32_t generation = 0;
  int32_t body = -1;  // index into bodies_
  bool alive = false;
  bool grounded = false;
  bool IsStatic() const { return desc.motion == Motion::Static; }
};

struct PhysicsWorld::Body {
  uint32_t slot = 0;
  float invMass = 1;
  Vec3 velocity;
  Vec3 accel;  // gathered for the next step
  Vec3 angularVelocity;  // radians per second, world axes
  Vec3 angularAccel;     // gathered for the next step
  float invInertia = 0;  // one value for every axis: bodies spin like a ball of their size
  float slowTime = 0;
  bool sleeping = false;
};

namespace physics_detail {

enum WarnBit : uint32_t {
  kWarnRay = 1,
  kWarnPose = 2,
  kWarnMass = 4,
  kWarnStep = 8,
  kWarnForce = 16,
  kWarnMove = 32,
  kWarnShape = 64,
};

constexpr float kContactOffset = 0.01f;  // bodies react to obstacles this close
constexpr float kBounceSpeed = 1.0f;     // slower impacts never bounce
constexpr float kSleepSpeed = 0.05f;
constexpr float kSleepDelay = 0.5f;
constexpr float kSleepSpin = 0.1f;      // radians per second
constexpr float kContactSpinDamp = 8;   // spin lost per second while touching something
constexpr float kMaxSpin = 50;          // radians per second
constexpr float kSettleRate = 120;      // how hard a lying box tips onto its nearest face, 1/s²

inline void MoveBy(WorldShape& w, Aabb& bounds, Pose& pose, Vec3 d) {
  Translate(w, d);
  bounds = bounds.Translated(d);
  pose.position += d;
}

inline ColliderId IdOf(uint32_t slot, uint32_t generation) { return {slot, generation}; }

}  // namespace physics_detail

// Inline: every call on a handle starts here.
inline PhysicsWorld::Record* PhysicsWorld::Find(ColliderId id) {
  if (id.index >= records_.size()) return nullptr;
  Record& r = records_[id.index];
  return r.alive && r.generation == id.generation ? &r : nullptr;
}

inline const PhysicsWorld::Record* PhysicsWorld::Find(ColliderId id) const {
  return const_cast<PhysicsWorld*>(this)->Find(id);
}

inline PhysicsWorld::Body* PhysicsWorld::FindBody(ColliderId id) {
  Record* r = Find(id);
  return r && r->body >= 0 ? &bodies_[r->body] : nullptr;
}

inline const PhysicsWorld::Body* PhysicsWorld::FindBody(ColliderId id) const {
  return const_cast<PhysicsWorld*>(this)->FindBody(id);
}

template <class F>
void PhysicsWorld::ForEachObstacle(const Aabb& box, uint32_t self, bool withCharacters, F&& visit) const {
  grid_.ForEachOverlapping(box, [&](uint32_t s) {
    const Record& o = records_[s];
    if (s != self && !o.desc.isTrigger && o.desc.active) visit(o);
  });
  for (uint32_t s : movers_) {
    const Record& o = records_[s];
    if (s == self || (!withCharacters && o.desc.motion == Motion::Character)) continue;
    if (o.bounds.Overlaps(box)) visit(o);
  }
}

}  // namespace engine
