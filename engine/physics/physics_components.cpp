/*
 * Connects scene components to records in a PhysicsWorld. An enabled collider gets a record from
 * the system of the current engine and remembers what that record was last told, so later syncs
 * push just the differences. A fixed step runs in a set order: push component state, step the
 * world, write rigid poses back to transforms, then send trigger callbacks. Rigid body calls are
 * forwarded to the record of the collider the body drives, and have no effect while that collider
 * is missing or unregistered. Trigger pairs are tracked here by collider serial, so they survive
 * the replacement of a world record.
 */
#include "engine/physics/physics_components.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/scene.h"

namespace engine {
namespace {

// Kept in order of creation. A local static is built on first use, so it does not depend on the
// initialization order of other globals.
std::vector<PhysicsSystem*>& Systems() {
  static std::vector<PhysicsSystem*> systems;
  return systems;
}

// Before any system exists there is no per-system log to hold the warning.
void WarnNoSystem(const std::string& what) {
  static WarnOnce warn;
  warn("Physics: no physics system is running; " + what);
}

Pose PoseOf(const Transform& t) {
  Pose p;
  t.GetWorldPose(p.position, p.rotation, p.scale);
  return p;
}

bool SameShape(const Shape& a, const Shape& b) {
  return a.type == b.type && a.center == b.center && a.size == b.size && a.radius == b.radius &&
         a.height == b.height && a.axis == b.axis;
}

bool SameBody(const BodySettings& a, const BodySettings& b) {
  return a.mass == b.mass && a.drag == b.drag && a.useGravity == b.useGravity && a.bounciness == b.bounciness &&
         a.friction == b.friction && a.angularDrag == b.angularDrag && a.freezeRotation == b.freezeRotation;
}

CharacterSettings CharacterOf(const Collider& c) {
  auto* cc = ComponentCast<CharacterController>(&c);
  return cc ? CharacterSettings{cc->skinWidth, cc->slopeLimit} : CharacterSettings{};
}

// AttachedRigidbody answers just for the collider the body drives, so a second collider on the
// same object gets default settings here.
BodySettings BodyOf(const Collider& c) {
  Rigidbody* rb = c.AttachedRigidbody();
  return rb ? rb->Settings() : BodySettings{};
}

}  // namespace

// ---- Collider ----

uint64_t Collider::NextSerial() {
  // Counting starts at 1 and a number is not given out again, so a contact key cannot come to mean
  // a newer collider, as an address could.
  static uint64_t next = 0;
  return ++next;
}

Collider::~Collider() {
  // Covers a collider deleted while still registered. After OnDestroy this does nothing, because
  // Remove has cleared system_.
  if (system_) system_->Remove(*this);
}

// Out of line, so the callers of AttachedRigidbody stay small.
[[gnu::noinline]] Rigidbody* Collider::FindRigidbody() const {
  if (!object()) return nullptr;
  Rigidbody* rb = object()->GetComponent<Rigidbody>();
  // A body belongs to one collider. The others on the object cache null, and the version stored
  // below makes that answer as cheap to repeat as a found body.
  rigidbody_ = rb && rb->DrivenCollider() == this ? rb : nullptr;
  rigidbodyOf_ = object()->ComponentsVersion();
  return rigidbody_;
}

Aabb Collider::Bounds() const { return system_ ? system_->world_.GetBounds(id_) : Aabb{}; }

void Collider::OnEnable() {
  // A collider that is already registered goes back to its own system, even if another one is
  // active by now.
  if (PhysicsSystem* s = system_ ? system_ : PhysicsSystem::Active())
    s->Enable(*this);
  else
    WarnNoSystem("colliders are ignored");
}

void Collider::OnDisable() {
  if (system_) system_->Disable(*this);
}

void Collider::OnDestroy() {
  if (system_) system_->Remove(*this);
}

// ---- Rigidbody ----

// Out of line, so the callers of DrivenCollider stay small.
[[gnu::noinline]] Collider* Rigidbody::FindDriven() const {
  if (!object()) return nullptr;
  // Cleared first, so that an object whose last suitable collider has gone does not keep a stale
  // pointer.
  driven_ = nullptr;
  for (auto& c : object()->Components()) {
    auto* col = ComponentCast<Collider>(c.get());
    // Character controllers are skipped: with a controller first and a box second, the body drives
    // the box.
    if (col && !ComponentCast<CharacterController>(col)) {
      driven_ = col;
      break;
    }
  }
  drivenOf_ = object()->ComponentsVersion();
  return driven_;
}

// Makes a change in whether the body drives its collider take effect at once instead of at the
// next sync. Reregister asks DesiredMotion again and replaces the record if the answer differs.
void Rigidbody::Refresh() {
  if (!object() || object()->IsPendingDestroy()) return;  // its collider goes too
  Collider* c = DrivenCollider();
  if (!c) {
    if (PhysicsSystem* s = PhysicsSystem::Active())
      s->warn_("Physics: rigid body on '" + object()->name + "' has no collider and does not move");
    return;
  }
  if (c->system_) c->system_->Reregister(*c);
}

void Rigidbody::OnEnable() { Refresh(); }
void Rigidbody::OnDisable() { Refresh(); }
void Rigidbody::OnDestroy() {
  // Must be set before Refresh: it makes Drives() false, so the collider falls back to static or
  // kinematic motion while this component still exists.
  destroying_ = true;
  Refresh();
}

// Reads zero when there is no driven collider or it is not registered, so callers cannot tell that
// from a body at rest.
Vec3 Rigidbody::Velocity() const {
  Collider* c = DrivenCollider();
  return c && c->system_ ? c->system_->world_.Velocity(c->id_) : Vec3{};
}

void Rigidbody::SetVelocity(Vec3 velocity) {
  if (Collider* c = DrivenCollider(); c && c->system_) c->system_->world_.SetVelocity(c->id_, velocity);
}

Vec3 Rigidbody::AngularVelocity() const {
  Collider* c = DrivenCollider();
  return c && c->system_ ? c->system_->world_.AngularVelocity(c->id_) : Vec3{};
}

void Rigidbody::SetAngularVelocity(Vec3 w) {
  if (Collider* c = DrivenCollider(); c && c->system_) c->system_->world_.SetAngularVelocity(c->id_, w);
}

void Rigidbody::AddForceAtPosition(Vec3 force, Vec3 position, ForceMode mode) {
  if (Collider* c = DrivenCollider(); c && c->system_) c->system_->world_.AddForceAtPosition(c->id_, force, position, mode);
}

void Rigidbody::AddTorque(Vec3 torque, ForceMode mode) {
  if (Collider* c = DrivenCollider(); c && c->system_) c->system_->world_.AddTorque(c->id_, torque, mode);
}

void Rigidbody::AddForce(Vec3 force, ForceMode mode) {
  if (Collider* c = DrivenCollider(); c && c->system_) c->system_->world_.AddForce(c->id_, force, mode);
}

void Rigidbody::AddExplosionForce(float force, Vec3 position, float radius, float upwardsModifier, ForceMode mode) {
  if (Collider* c = DrivenCollider(); c && c->system_)
    c->system_->world_.AddExplosionForce(c->id_, force, position, radius, upwardsModifier, mode);
}

bool Rigidbody::IsSleeping() const {
  Collider* c = DrivenCollider();
  return c && c->system_ && c->system_->world_.IsSleeping(c->id_);
}

void Rigidbody::WakeUp() {
  if (Collider* c = DrivenCollider(); c && c->system_) c->system_->world_.WakeUp(c->id_);
}

// ---- CharacterController ----

uint8_t CharacterController::Move(Vec3 delta) {
  // Returns before flags_ is touched, so LastCollisionFlags still tells of the last move that ran.
  if (!IsActiveAndEnabled()) return kCollidedNone;
  if (!system_) {
    WarnNoSystem("character controllers move without collisions");
    transform().SetPosition(transform().Position() + delta);
    return flags_ = kCollidedNone;
  }
  // Brings a transform set by hand since the last sync into the world first; otherwise the move
  // would start from the old place. Other colliders are not synced here.
  system_->Sync(*this);
  PhysicsWorld& w = system_->world_;
  flags_ = w.MoveCharacter(id_, delta);
  transform().SetPosition(w.GetPosition(id_));
  // Remembers the pose just written. The transform's version has changed, so the next Sync reads
  // the pose again, finds it equal and does not push it back as if someone had moved the object.
  synced_ = PoseOf(transform());
  return flags_;
}

bool CharacterController::IsGrounded() const { return system_ && system_->world_.IsGrounded(id_); }

// ---- Physics ----

bool Physics::Raycast(Vec3 origin, Vec3 direction, float maxDistance, RaycastHit& hit, QueryTriggers triggers) {
  PhysicsSystem* s = PhysicsSystem::Active();
  if (!s) {
    WarnNoSystem("ray casts hit nothing");
    return false;
  }
  s->SyncForQueries();
  auto h = s->World().RayCast(origin, direction, maxDistance, triggers);
  if (!h) return false;
  hit.point = h->point;
  hit.normal = h->normal;
  hit.distance = h->distance;
  // Add stored the collider's address as the record's user pointer, and Remove drops the record
  // with it.
  hit.collider = static_cast<Collider*>(h->user);
  hit.tag = hit.collider ? hit.collider->Tag() : std::string(h->tag);  // as it is now, not at the last sync
  return true;
}

// ---- PhysicsSystem: registration ----

PhysicsSystem::PhysicsSystem(Engine& engine) : engine_(engine) {
  Systems().push_back(this);
  engine.AddSystem(this);
  // Colliders enabled before the system existed join now.
  for (Scene* scene : engine.Scenes().LoadedScenes())
    for (auto& root : scene->Roots()) {
      // The search can also return hidden colliders and ones another system holds; the test below
      // leaves both alone. Hidden ones register when they are enabled.
      std::vector<Collider*> found;
      root->GetComponentsInChildren<Collider>(found);
      for (Collider* c : found)
        if (c->IsActiveAndEnabled() && !c->system_) Enable(*c);
    }
}

PhysicsSystem::~PhysicsSystem() {
  engine_.RemoveSystem(this);
  // Colliders may outlive the system. Clearing their back pointers keeps their destructors and
  // later calls away from it, and lets them join another system when enabled again. No Exit is
  // sent.
  for (Collider* c : colliders_) {
    c->system_ = nullptr;
    c->id_ = {};
  }
  auto& all = Systems();
  all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

PhysicsSystem* PhysicsSystem::Active() {
  Engine* e = Engine::Current();
  auto& all = Systems();
  // Newest first, so of two systems on one engine the later one answers. With no current engine
  // nothing matches and the result is null.
  for (auto it = all.rbegin(); it != all.rend(); ++it)
    if (&(*it)->engine_ == e) return *it;
  return nullptr;
}

void PhysicsSystem::Add(Collider& c) {
  // A collider has a record in at most one world, since it holds a single id.
  if (c.system_ && c.system_ != this) c.system_->Remove(c);
  ColliderDesc d;
  d.shape = c.MakeShape();
  d.pose = PoseOf(c.transform());
  d.tag = c.Tag();
  d.isTrigger = c.isTrigger;
  d.active = c.IsActiveAndEnabled();
  d.motion = c.DesiredMotion();
  d.user = &c;
  d.body = BodyOf(c);
  d.character = CharacterOf(c);
  c.id_ = world_.Add(d);
  c.system_ = this;
  // From here on the collider mirrors what the record holds. Sync compares against these copies,
  // so a field added to the descriptor that can change later needs a copy and a comparison too.
  c.synced_ = d.pose;
  c.tag_ = d.tag;
  c.shape_ = d.shape;
  c.trigger_ = d.isTrigger;
  c.motion_ = d.motion;
  c.body_ = d.body;
  c.character_ = d.character;
  c.settled_ = false;
  // Reregister also comes through here with a collider that is already listed. It must keep its
  // one entry and its place in the order.
  if (std::find(colliders_.begin(), colliders_.end(), &c) == colliders_.end()) {
    colliders_.push_back(&c);
    liveDirty_ = true;
  }
}

void PhysicsSystem::Enable(Collider& c) {
  if (c.system_ != this) {
    Add(c);
    return;
  }
  liveDirty_ = true;
  // Lets Sync read the shape and pose of a static collider again, which it would otherwise skip.
  c.settled_ = false;
  // Done before activation so the record does not become active at its old place. Sync may replace
  // the record, so the id is read afterwards.
  Sync(c);  // it may have moved while hidden
  world_.SetActive(c.id_, true);
}

void PhysicsSystem::Disable(Collider& c) {
  liveDirty_ = true;
  world_.SetActive(c.id_, false);
}

void PhysicsSystem::Remove(Collider& c) {
  world_.Remove(c.id_);
  c.id_ = {};
  c.system_ = nullptr;
  colliders_.erase(std::remove(colliders_.begin(), colliders_.end(), &c), colliders_.end());
  liveDirty_ = true;
  // A collider can be either half of a key, so the whole map is searched: removing serial 3 drops
  // both (1,3) and (3,7).
  for (auto it = contacts_.begin(); it != contacts_.end();)
    it = it->first.first == c.serial_ || it->first.second == c.serial_ ? contacts_.erase(it) : std::next(it);
}

// Motion and body settings are fixed per world record: a change means a new record. Its trigger
// pairs restart in the world; the contact list keeps them continuous for the components.
void PhysicsSystem::Reregister(Collider& c) {
  Motion motion = c.DesiredMotion();
  auto sameCharacter = [&c] {
    CharacterSettings ch = CharacterOf(c);
    return ch.skinWidth == c.character_.skinWidth && ch.slopeLimit == c.character_.slopeLimit;
  };
  // Changing the mass of a rigid collider from 1 to 2 gives a new record; the same change under a
  // kinematic body is ignored until the body becomes rigid.
  bool same = motion == c.motion_ && (motion != Motion::Rigid || SameBody(BodyOf(c), c.body_)) &&
              (motion != Motion::Character || sameCharacter());  // read only what the motion uses
  if (same) return;
  bool keepVelocity = motion == Motion::Rigid && c.motion_ == Motion::Rigid;
  // Read before Remove, which deletes the body that holds it. It is restored just for rigid to
  // rigid; a body that was kinematic starts at rest.
  Vec3 velocity = world_.Velocity(c.id_);
  world_.Remove(c.id_);
  Add(c);
  if (keepVelocity) world_.SetVelocity(c.id_, velocity);
}

// ---- PhysicsSystem: the step ----

// Most colliders a step visits are static ones that were put in place and did not change: this
// finds them without a call into Sync, which would find nothing to do.
bool PhysicsSystem::StaysSettled(const Collider& c) {
  // Being settled covers shape and pose alone. Motion, trigger flag and tag can still change on a
  // static collider, so they are compared here; adding a driving rigid body, for example, sends it
  // to Sync.
  return c.settled_ && c.DesiredMotion() == Motion::Static && c.isTrigger == c.trigger_ && c.tag_ == c.Tag();
}

void PhysicsSystem::Sync(Collider& c) {
  // Hidden colliders are left stale on purpose; Enable brings them up to date.
  if (!c.IsActiveAndEnabled()) return;
  // Comes first because it may replace the record and refresh all the copies the comparisons below
  // use.
  Reregister(c);
  if (c.isTrigger != c.trigger_) {
    world_.SetTrigger(c.id_, c.isTrigger);
    c.trigger_ = c.isTrigger;
  }
  if (c.tag_ != c.Tag()) {
    c.tag_ = c.Tag();
    world_.SetTag(c.id_, c.tag_);
  }
  // A static collider promises to stay as it was put: its shape and pose are read once a showing.
  if (c.motion_ == Motion::Static && c.settled_) return;
  c.settled_ = c.motion_ == Motion::Static;
  // Shape fields are public and give no notice of a change, so a collider that is not static has
  // its shape rebuilt and compared at each sync.
  Shape shape = c.MakeShape();
  if (!SameShape(shape, c.shape_)) {
    world_.SetShape(c.id_, shape);
    c.shape_ = shape;
  }
  // An unchanged world version means an unchanged pose; a new one may still bring the same pose.
  uint64_t version = c.transform().WorldVersion();
  if (version == c.syncedVersion_) return;
  c.syncedVersion_ = version;
  Pose pose = PoseOf(c.transform());
  if (!(pose == c.synced_)) {
    world_.SetPose(c.id_, pose);
    c.synced_ = pose;
  }
}

// The reference stays good while a loop runs, because showing or hiding a collider just marks the
// list; it is rebuilt at the next call here.
const std::vector<Collider*>& PhysicsSystem::LiveColliders() {
  if (liveDirty_) {
    live_.clear();
    for (Collider* c : colliders_)
      if (c->IsActiveAndEnabled()) live_.push_back(c);
    liveDirty_ = false;
  }
  return live_;
}

void PhysicsSystem::SyncTransforms() {
  Transform::ReadOnlyPass pass;
  for (Collider* c : LiveColliders())
    if (!StaysSettled(*c)) Sync(*c);
  syncedFrame_ = engine_.FrameCount();
  syncedStep_ = step_;
}

void PhysicsSystem::SyncForQueries() {
  // With frame 10 and step 5, the first cast syncs and stores both numbers, and a second cast in
  // that frame skips the work. A change in either number syncs again.
  if (syncedFrame_ != engine_.FrameCount() || syncedStep_ != step_) SyncTransforms();
}

void PhysicsSystem::WriteBack(Collider& c) {
  if (c.motion_ != Motion::Rigid || !c.IsActiveAndEnabled()) return;
  Pose pose = world_.GetPose(c.id_);
  // A body that did not move leaves its transform untouched, so its world version does not rise
  // and the next Sync stops early.
  if (pose.position == c.synced_.position && pose.rotation == c.synced_.rotation) return;
  c.transform().SetPosition(pose.position);
  if (pose.rotation != c.synced_.rotation) c.transform().SetRotation(pose.rotation);
  // Read back from the transform instead of copied from the world, so the next Sync compares like
  // with like. A false difference would push the pose back and wake the body.
  c.synced_ = PoseOf(c.transform());
}

void PhysicsSystem::OnFixedStep(float dt) {
  // Raised first, since both the sync stamp and the contacts seen in this step are marked with the
  // new number.
  ++step_;
  SyncTransforms();
  world_.Step(dt);
  // Poses are written before Dispatch, so trigger handlers see transforms as they are after the
  // step.
  for (Collider* c : LiveColliders())
    if (c->motion_ == Motion::Rigid) WriteBack(*c);
  Dispatch();
}

void PhysicsSystem::Dispatch() {
  // Handlers may change the world; the events of this step are kept apart first.
  std::vector<TriggerEvent> events = world_.TriggerEvents();
  for (const TriggerEvent& e : events) {
    // An earlier handler may have removed a collider. Its handle is then out of date, User returns
    // null and the event is skipped.
    auto* a = static_cast<Collider*>(world_.User(e.trigger));
    auto* b = static_cast<Collider*>(world_.User(e.other));
    if (a && b && a->object() != b->object()) DispatchEvent(e.phase, a, b);
  }
  EndForgottenContacts();
}

void PhysicsSystem::DispatchEvent(TriggerPhase phase, Collider* a, Collider* b) {
  // Puts both orders of a pair under one key: serials 9 and 4 become (4,9) whichever of them
  // reported.
  if (b->serial_ < a->serial_) std::swap(a, b);
  ContactKey key{a->serial_, b->serial_};
  auto it = contacts_.find(key);
  if (phase == TriggerPhase::Exit) {
    // When both colliders are triggers, the second Exit finds the contact already gone and is
    // dropped.
    if (it == contacts_.end()) return;
    contacts_.erase(it);
  } else if (it == contacts_.end()) {
    // The stored contacts decide the phase, not the world's word: an unknown pair gets Enter, and
    // a known one gets Stay even if a replaced record made the world report Enter again.
    contacts_[key] = {Ref<Collider>(a), Ref<Collider>(b), step_};
    phase = TriggerPhase::Enter;
  } else {
    if (it->second.seenStep == step_) return;  // two triggers report each other
    it->second.seenStep = step_;
    phase = TriggerPhase::Stay;
  }
  Send(phase, a, b);
  Send(phase, b, a);
}

// Contacts the world stopped reporting without an Exit (a record was replaced) end here.
void PhysicsSystem::EndForgottenContacts() {
  // Collected first and sent later, because handlers may remove colliders and so change contacts_
  // during the walk.
  std::vector<Contact> ended;
  for (auto it = contacts_.begin(); it != contacts_.end();) {
    if (it->second.seenStep == step_) {
      ++it;
      continue;
    }
    ended.push_back(it->second);
    it = contacts_.erase(it);
  }
  for (Contact& c : ended) {
    Collider *a = c.a.Get(), *b = c.b.Get();
    // A handler called earlier in this loop may have destroyed one of the two.
    if (!a || !b) continue;
    Send(TriggerPhase::Exit, a, b);
    Send(TriggerPhase::Exit, b, a);
  }
}

void PhysicsSystem::Send(TriggerPhase phase, Collider* to, Collider* other) {
  // Handlers may add or remove components, so the list is copied as references that can be
  // checked. Components added during the calls do not get this event.
  std::vector<Ref<Component>> targets;
  for (auto& c : to->object()->Components()) targets.emplace_back(c.get());
  for (auto& ref : targets) {
    Component* c = ref.Get();
    // Checked just before the call, since the handler before it may have destroyed or disabled
    // this one.
    if (!c || !c->IsActiveAndEnabled()) continue;
    switch (phase) {
      case TriggerPhase::Enter: c->OnTriggerEnter(other); break;
      case TriggerPhase::Stay: c->OnTriggerStay(other); break;
      case TriggerPhase::Exit: c->OnTriggerExit(other); break;
    }
  }
}

}  // namespace engine
