// The physics world: colliders, ray casts, trigger volumes, rigid bodies and character movement.
//
// Colliders are records owned by the world and addressed by ColliderId handles that stay valid
// until Remove (a removed or never-made id is ignored by every call). Each carries a `user`
// pointer and a text tag so an owner can map hits and events back. The owner sets the pose; rigid
// bodies and characters move themselves and the owner reads the pose back.
//
// Motion says who moves a collider: Static ones never move by themselves and static-vs-static
// pairs are never tested; Kinematic ones are moved by the owner; Character ones by MoveCharacter;
// Rigid ones by Step.
//
// - Ray casts see active colliders only, triggers only when asked; rays starting inside a collider
//   do not hit it.
// - Step(dt) runs one fixed step: bodies, then triggers. Trigger events of that step are listed
//   by TriggerEvents() until the next step: Enter, Stay every step while overlapping, Exit. A pair
//   is a trigger collider and an active collider of another record, at least one of them moving.
//   Deactivating either produces Exit at the next step; Remove drops its pairs without an Exit.
// - Rigid bodies move and spin: a force applied away from the centre (AddForceAtPosition, and an
//   explosion, which pushes at the body's point nearest to it) also turns them. They collide with
//   every active non-trigger collider that is not a rigid body; touching something slows their
//   spin, so a tumbling body comes to rest; they sleep when slow in both, and wake when pushed or
//   when something near them changes.
// - Characters collide with static and kinematic non-trigger colliders.
// Bad input (non-finite values, zero-length rays, non-positive mass or step) is logged once per
// world and ignored or replaced by a safe value.
#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/physics/shapes.h"
#include "engine/physics/static_grid.h"

namespace engine {

struct ColliderId {
  uint32_t index = UINT32_MAX;
  uint32_t generation = 0;
  bool IsValid() const { return index != UINT32_MAX; }
  bool operator==(const ColliderId&) const = default;
};

enum class Motion : uint8_t { Static, Kinematic, Character, Rigid };
enum class ForceMode : uint8_t { Force, Acceleration, Impulse, VelocityChange };
enum class QueryTriggers : uint8_t { Ignore, Collide };
enum class TriggerPhase : uint8_t { Enter, Stay, Exit };

// Bits returned by MoveCharacter.
enum CollisionFlags : uint8_t { kCollidedNone = 0, kCollidedSides = 1, kCollidedAbove = 2, kCollidedBelow = 4 };

struct BodySettings {
  float mass = 1;
  float drag = 0;          // velocity shrinks by 1 / (1 + drag * dt) per step
  bool useGravity = true;
  float bounciness = 0;    // share of the approach speed kept on impact
  float friction = 0.6f;
  float angularDrag = 0.05f;  // spin shrinks by 1 / (1 + angularDrag * dt) per step
  bool freezeRotation = false;
};

struct CharacterSettings {
  float skinWidth = 0.08f;  // obstacles this close count as touching
  float slopeLimit = 45;    // degrees; steeper ground counts as a wall
};

struct ColliderDesc {
  Shape shape;
  Pose pose;
  std::string tag;
  bool isTrigger = false;
  bool active = true;
  Motion motion = Motion::Static;
  void* user = nullptr;
  BodySettings body;            // Motion::Rigid
  CharacterSettings character;  // Motion::Character
};

struct RayHit {
  ColliderId collider;
  Vec3 point;
  Vec3 normal;
  float distance = 0;
  std::string_view tag;  // valid until colliders are next added, removed or retagged
  void* user = nullptr;
};

struct TriggerEvent {
  TriggerPhase phase;
  ColliderId trigger;
  ColliderId other;
};

class PhysicsWorld {
 public:
  static constexpr float kDefaultStep = 1.0f / 50.0f;
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();

  PhysicsWorld();
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;  // handles belong to one world
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  ColliderId Add(const ColliderDesc& desc);
  void Remove(ColliderId id);
  bool IsAlive(ColliderId id) const;
  size_t Count() const { return liveCount_; }

  void SetPose(ColliderId id, const Pose& pose);
  Pose GetPose(ColliderId id) const;
  void SetPosition(ColliderId id, Vec3 position);
  Vec3 GetPosition(ColliderId id) const { return GetPose(id).position; }
  void SetShape(ColliderId id, const Shape& shape);
  void SetActive(ColliderId id, bool active);
  bool IsActive(ColliderId id) const;
  void SetTrigger(ColliderId id, bool isTrigger);
  bool IsTrigger(ColliderId id) const;
  void SetTag(ColliderId id, std::string tag);
  std::string_view Tag(ColliderId id) const;  // valid as RayHit::tag
  void* User(ColliderId id) const;
  Motion GetMotion(ColliderId id) const;
  Aabb GetBounds(ColliderId id) const;

  // Nearest hit along direction within maxDistance, if any.
  std::optional<RayHit> RayCast(Vec3 origin, Vec3 direction, float maxDistance = kInfinity,
                                QueryTriggers triggers = QueryTriggers::Ignore) const;

  void Step(float dt = kDefaultStep);
  const std::vector<TriggerEvent>& TriggerEvents() const { return events_; }

  void SetGravity(Vec3 g) { gravity_ = g; }
  Vec3 Gravity() const { return gravity_; }

  // Rigid bodies. Force and Acceleration act over the next step; Impulse and VelocityChange now.
  void AddForce(ColliderId id, Vec3 force, ForceMode mode = ForceMode::Force);
  // Push away from position, fading linearly from full at the centre to nothing at radius. The
  // upwards modifier lowers the centre by that much for the direction only.
  void AddExplosionForce(ColliderId id, float force, Vec3 position, float radius, float upwardsModifier = 0,
                         ForceMode mode = ForceMode::Force);
  // A force at a world point: it pushes like AddForce and turns the body about its centre.
  void AddForceAtPosition(ColliderId id, Vec3 force, Vec3 position, ForceMode mode = ForceMode::Force);
  void AddTorque(ColliderId id, Vec3 torque, ForceMode mode = ForceMode::Force);
  Vec3 Velocity(ColliderId id) const;
  void SetVelocity(ColliderId id, Vec3 velocity);
  Vec3 AngularVelocity(ColliderId id) const;  // radians per second
  void SetAngularVelocity(ColliderId id, Vec3 angularVelocity);
  bool IsSleeping(ColliderId id) const;
  void WakeUp(ColliderId id);

  // Characters: moves by delta, sliding along obstacles; returns what was touched.
  uint8_t MoveCharacter(ColliderId id, Vec3 delta);
  bool IsGrounded(ColliderId id) const;

 private:
  struct Record;
  struct Body;
  struct Candidate;

  // Inline in physics_internal.h: only the world's own files call them.
  Record* Find(ColliderId id);
  const Record* Find(ColliderId id) const;
  Body* FindBody(ColliderId id);
  const Body* FindBody(ColliderId id) const;
  void Refresh(Record& r);
  void Changed(Record& r, const Aabb& before);
  void WakeBodiesNear(const Aabb& box);
  void EnsureGrid() const;
  void RebuildLists() const;
  bool Warn(uint32_t bit, const char* text) const;
  template <class F>
  void ForEachObstacle(const Aabb& box, uint32_t self, bool withCharacters, F&& visit) const;

  void StepBody(Body& b, float dt);
  Vec3 SolveContacts(Body& b, Record& r, float dt, Vec3& rest);
  void Spin(Body& b, Record& r, float dt, Vec3 rest);
  void UpdateTriggers();
  void CollectPairs(std::vector<uint64_t>& out) const;
  void DropPairs(uint32_t slot);

  std::vector<Record> records_;
  std::vector<uint32_t> freeSlots_;
  std::vector<Body> bodies_;
  size_t liveCount_ = 0;
  Vec3 gravity_{0, -9.81f, 0};

  mutable StaticGrid grid_;
  mutable bool gridDirty_ = true;
  mutable bool listsDirty_ = true;
  mutable std::vector<uint32_t> moving_;    // active non-static slots
  mutable std::vector<uint32_t> triggers_;  // active trigger slots
  mutable std::vector<uint32_t> movers_;    // active kinematic and character non-triggers
  std::vector<uint64_t> pairs_, newPairs_;  // sorted (trigger slot << 32 | other slot)
  std::vector<TriggerEvent> events_;
  mutable uint32_t warned_ = 0;
};

}  // namespace engine
