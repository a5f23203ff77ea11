// Physics as scene components: colliders, rigid bodies and the character controller, backed by
// one PhysicsWorld that a PhysicsSystem runs at the engine's fixed step.
//
// - A collider joins the active system when enabled and is deactivated (not removed) when
//   disabled or hidden, so a trigger it was inside reports Exit at the next step; it leaves the
//   world when destroyed (no Exit). Its tag is its object's tag, read at every step.
// - Before each step moved transforms, changed shapes, trigger flags and tags are pushed into the
//   world; after it, rigid bodies write their positions and rotations back to their transforms.
// - Colliders without a rigid body are kinematic (they may move) unless marked isStatic, which
//   puts them in the static grid; two static colliders never trigger each other.
// - A Rigidbody drives the first collider of its object; a kinematic one moves with its transform.
// - Trigger events call OnTriggerEnter / Stay / Exit on every live component of both objects, each
//   given the other object's collider; Stay comes at every step while they overlap. Colliders of
//   the same object never trigger each other; two triggers overlapping report once.
// - Physics::Raycast sees active colliders only, triggers included unless asked otherwise. It sees
//   the world as of the frame's first query or the last step: poses are pushed once per frame and
//   per step, not per ray (a collider moved between two casts of one frame is seen where it was).
//   Shown, hidden and enabled colliders and tags count at once.
// - Trigger contacts are kept in the order colliders were made, never by address, so a run
//   replays the same wherever its objects land in memory.
#pragma once

#include <limits>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/engine.h"
#include "engine/paint/paint_warn.h"
#include "engine/physics/physics_world.h"

namespace engine {

class PhysicsSystem;
class Rigidbody;

class Collider : public Component {
 public:
  ~Collider() override;
  Vec3 center;  // in the object's space
  bool isTrigger = false;
  bool isStatic = false;  // promises the collider never moves: cheaper ray casts and steps

 private:
  // What every step reads of a collider that did not change, kept next to the fields above so
  // it costs the fewest cache lines.
  Motion motion_ = Motion::Static;
  bool trigger_ = false;
  bool settled_ = false;  // static, with its pose and shape in the world since it was last shown
  mutable uint32_t rigidbodyOf_ = 0;  // the object's components version rigidbody_ was found for
  mutable Rigidbody* rigidbody_ = nullptr;
  std::string tag_;
  bool isCharacter_ = false;  // a CharacterController, which only Move moves

 public:
  virtual Shape MakeShape() const = 0;
  const std::string& Tag() const { return object()->tag; }
  bool CompareTag(const std::string& tag) const { return object()->tag == tag; }
  // Inline: every step asks it of every collider, and the answer changes only with the components.
  Rigidbody* AttachedRigidbody() const {
    const Object* o = object();
    return o && rigidbodyOf_ == o->ComponentsVersion() ? rigidbody_ : FindRigidbody();
  }
  bool IsRegistered() const { return system_ != nullptr; }
  ColliderId Id() const { return id_; }
  Aabb Bounds() const;  // world bounds as of the last sync

  // Final: the physics system keeps its list of live colliders by these.
  void OnEnable() final;
  void OnDisable() final;
  void OnDestroy() override;

 protected:
  Motion DesiredMotion() const;  // inline below: every step asks it of every collider
  PhysicsSystem* system_ = nullptr;
  ColliderId id_;

 private:
  friend class PhysicsSystem;
  friend class Rigidbody;
  friend class CharacterController;
  Rigidbody* FindRigidbody() const;
  // The rest of what the world holds, so the system pushes only what changed.
  uint64_t syncedVersion_ = 0;  // a world version of the transform at which its pose was synced_
  Pose synced_;
  Shape shape_;
  BodySettings body_;
  CharacterSettings character_;
  // In the order colliders are made: contacts are kept by it, so their order is the same every run
  // (not that of the addresses the colliders happen to get).
  uint64_t serial_ = NextSerial();
  static uint64_t NextSerial();
};

class BoxCollider : public Collider {
 public:
  Vec3 size{1, 1, 1};
  Shape MakeShape() const override { return Shape::Box(size, center); }
};

class SphereCollider : public Collider {
 public:
  float radius = 0.5f;
  Shape MakeShape() const override { return Shape::Sphere(radius, center); }
};

class CapsuleCollider : public Collider {
 public:
  float radius = 0.5f;
  float height = 2.0f;  // end to end, caps included
  Axis axis = Axis::Y;
  Shape MakeShape() const override { return Shape::Capsule(radius, height, axis, center); }
};

class Rigidbody : public Component {
 public:
  float mass = 1;
  float drag = 0;
  bool useGravity = true;
  bool isKinematic = false;
  float bounciness = 0;
  float friction = 0.6f;
  float angularDrag = 0.05f;
  bool freezeRotation = false;

  Vec3 Velocity() const;
  Vec3 AngularVelocity() const;  // radians per second
  void SetAngularVelocity(Vec3 angularVelocity);
  void SetVelocity(Vec3 velocity);
  // Force and Acceleration act over the next step; Impulse and VelocityChange at once.
  void AddForce(Vec3 force, ForceMode mode = ForceMode::Force);
  // Push away from position, fading linearly to nothing at radius.
  void AddExplosionForce(float force, Vec3 position, float radius, float upwardsModifier = 0,
                         ForceMode mode = ForceMode::Force);
  // A force at a world point also turns the body; a torque only turns it.
  void AddForceAtPosition(Vec3 force, Vec3 position, ForceMode mode = ForceMode::Force);
  void AddTorque(Vec3 torque, ForceMode mode = ForceMode::Force);
  bool IsSleeping() const;
  void WakeUp();
  // The first collider of this object; inline, since every push asks it.
  Collider* DrivenCollider() const {
    const Object* o = object();
    return o && drivenOf_ == o->ComponentsVersion() ? driven_ : FindDriven();
  }

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  BodySettings Settings() const { return {mass, drag, useGravity, bounciness, friction, angularDrag, freezeRotation}; }
  bool Drives() const { return Enabled() && !destroying_; }

 private:
  void Refresh();
  Collider* FindDriven() const;
  bool destroying_ = false;
  mutable Collider* driven_ = nullptr;  // found again only when the object's components change
  mutable uint32_t drivenOf_ = 0;       // the components version it was found for; 0: never
};

inline Motion Collider::DesiredMotion() const {
  if (isCharacter_) return Motion::Character;
  Rigidbody* rb = AttachedRigidbody();
  if (rb && rb->Drives()) return rb->isKinematic ? Motion::Kinematic : Motion::Rigid;
  return isStatic ? Motion::Static : Motion::Kinematic;
}

// A vertical capsule that moves only when told to, sliding along static and kinematic colliders.
class CharacterController : public Collider {
 public:
  CharacterController() { isCharacter_ = true; }
  float radius = 0.5f;
  float height = 2.0f;
  float skinWidth = 0.08f;
  float slopeLimit = 45;  // degrees

  // Moves by delta now and returns CollisionFlags bits. Without a physics system the object
  // just moves (logged once); a hidden controller does not move.
  uint8_t Move(Vec3 delta);
  bool IsGrounded() const;
  uint8_t LastCollisionFlags() const { return flags_; }
  Shape MakeShape() const override { return Shape::Capsule(radius, height, Axis::Y, center); }

 private:
  uint8_t flags_ = kCollidedNone;
};

struct RaycastHit {
  Vec3 point;
  Vec3 normal;
  float distance = 0;
  Collider* collider = nullptr;
  std::string tag;  // the hit object's tag
};

class Physics {
 public:
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();
  // Nearest active collider along direction within maxDistance; false (hit untouched) otherwise.
  static bool Raycast(Vec3 origin, Vec3 direction, float maxDistance, RaycastHit& hit,
                      QueryTriggers triggers = QueryTriggers::Collide);
};

// The engine's physics stage. Create one right after the engine and destroy it before the engine;
// it adds itself to the engine and adopts the colliders already live.
class PhysicsSystem : public EngineSystem {
 public:
  explicit PhysicsSystem(Engine& engine);
  ~PhysicsSystem() override;
  PhysicsSystem(const PhysicsSystem&) = delete;
  PhysicsSystem& operator=(const PhysicsSystem&) = delete;

  static PhysicsSystem* Active();  // the system of the running engine, or null
  PhysicsWorld& World() { return world_; }
  void OnFixedStep(float dt) override;
  // Pushes moved transforms and changed settings into the world now.
  void SyncTransforms();
  // What ray casts call: the world is synced once per frame and at every fixed step, not per ray.
  void SyncForQueries();
  size_t ColliderCount() const { return colliders_.size(); }
  size_t ContactCount() const { return contacts_.size(); }

 private:
  friend class Collider;
  friend class Rigidbody;
  friend class CharacterController;
  struct Contact {
    Ref<Collider> a, b;
    long seenStep = 0;
  };
  using ContactKey = std::pair<uint64_t, uint64_t>;  // the two colliders' serials, lower first

  void Enable(Collider& c);
  void Disable(Collider& c);
  void Remove(Collider& c);
  void Add(Collider& c);
  void Reregister(Collider& c);
  void Sync(Collider& c);
  static bool StaysSettled(const Collider& c);
  const std::vector<Collider*>& LiveColliders();
  void WriteBack(Collider& c);
  void Dispatch();
  void DispatchEvent(TriggerPhase phase, Collider* a, Collider* b);
  void EndForgottenContacts();
  void Send(TriggerPhase phase, Collider* to, Collider* other);

  Engine& engine_;
  PhysicsWorld world_;
  std::vector<Collider*> colliders_;
  // The live ones, in the same order: a step visits only these. Rebuilt when one is shown,
  // hidden, added or removed.
  std::vector<Collider*> live_;
  bool liveDirty_ = true;
  std::map<ContactKey, Contact> contacts_;
  long step_ = 0;
  long syncedFrame_ = -1, syncedStep_ = -1;  // when SyncTransforms last ran
  WarnOnce warn_;
};

}  // namespace engine
