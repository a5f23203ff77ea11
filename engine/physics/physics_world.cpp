// Collider records, handles, pose changes and ray casts.
#include <algorithm>

#include "engine/core/log.h"
#include "engine/physics/physics_internal.h"

namespace engine {

using namespace physics_detail;

namespace {

// A ball with the shape's reach: 2/5 m r², r the root mean square of the half extents for a box.
float InverseInertia(const WorldShape& w, float mass) {
  // For a box this is twice the mean of the squared half extents. A unit cube gives 0.25 * 2 =
  // 0.5, so mass 1 has inertia 0.2 and inverse 5. For round shapes, radius 0.5 with a and b one
  // unit apart also gives 0.25 + 0.25 = 0.5.
  float rr = w.type == ShapeType::Box ? (w.half.x * w.half.x + w.half.y * w.half.y + w.half.z * w.half.z) / 3 * 2
                                      : w.radius * w.radius + (w.a - w.b).LengthSq() / 4;
  float inertia = 0.4f * mass * rr;
  // A shape with almost no size gets an inverse of zero instead of a huge or infinite one.
  return inertia > 1e-9f ? 1.0f / inertia : 0.0f;
}

// Rejects NaN and infinity alone; zero and negative sizes pass.
bool ValidShape(const Shape& s) {
  return IsFinite(s.center) && IsFinite(s.size) && std::isfinite(s.radius) && std::isfinite(s.height);
}

bool ValidPose(const Pose& p) { return IsFinite(p.position) && IsFinite(p.rotation) && IsFinite(p.scale); }

// Narrows the span of the ray that lies inside the box, axis by axis. From x = 0 along +x, a box
// from 2 to 3 gives the span 2 to 3, a hit; with maxT 1.5 the span ends before it starts, a miss.
// Starting at 0 rejects boxes behind the origin and accepts an origin inside.
bool RayHitsAabb(Vec3 o, Vec3 invD, const Aabb& b, float maxT) {
  float t0 = 0, t1 = maxT;
  for (int i = 0; i < 3; ++i) {
    float a = (b.min[i] - o[i]) * invD[i], c = (b.max[i] - o[i]) * invD[i];
    if (a > c) std::swap(a, c);
    // NaN from 0 * inf (ray in the slab plane) must not reject: fmax/fmin skip NaN.
    t0 = std::fmax(t0, a);
    t1 = std::fmin(t1, c);
  }
  return t0 <= t1;
}

}  // namespace

PhysicsWorld::PhysicsWorld() = default;
PhysicsWorld::~PhysicsWorld() = default;

bool PhysicsWorld::Warn(uint32_t bit, const char* text) const {
  // Each kind of warning is logged once per world, so a bad value repeated at every step does not
  // flood the log.
  if (!(warned_ & bit)) {
    warned_ |= bit;
    Log::Warning(std::string("Physics: ") + text);
  }
  return false;
}

bool PhysicsWorld::IsAlive(ColliderId id) const { return Find(id) != nullptr; }

// Must follow any change of the descriptor's shape or pose; ray casts and overlap tests read these
// derived values.
void PhysicsWorld::Refresh(Record& r) {
  r.world = MakeWorldShape(r.desc.shape, r.desc.pose);
  r.bounds = Bounds(r.world);
}

// After a record's placement, shape or activity changed: keep the broad phase and bodies current.
void PhysicsWorld::Changed(Record& r, const Aabb& before) {
  if (r.IsStatic()) gridDirty_ = true;
  if (r.body >= 0) {
    bodies_[r.body].sleeping = false;
    bodies_[r.body].slowTime = 0;
  } else {
    // The old bounds count as well as the new: when a floor is moved away, the bodies asleep on it
    // must wake and fall.
    WakeBodiesNear(before.Merged(r.bounds));
  }
}

void PhysicsWorld::WakeBodiesNear(const Aabb& box) {
  // A resting body may keep a small gap to its support. One 0.005 above a floor does not overlap
  // the floor's bounds, but does overlap them once widened by 0.01.
  Aabb near = box.Expanded(kContactOffset);
  for (Body& b : bodies_) {
    if (b.sleeping && records_[b.slot].bounds.Overlaps(near)) {
      b.sleeping = false;
      b.slowTime = 0;
    }
  }
}

ColliderId PhysicsWorld::Add(const ColliderDesc& desc) {
  uint32_t slot;
  if (!freeSlots_.empty()) {
    // Reused slots keep the generation that Remove raised. If slot 3 was freed at generation 0,
    // the new handle is {3, 1}, and Find turns the old {3, 0} away.
    slot = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    slot = static_cast<uint32_t>(records_.size());
    records_.emplace_back();
  }
  Record& r = records_[slot];
  r.desc = desc;
  r.alive = true;
  r.grounded = false;
  r.body = -1;
  if (!ValidPose(r.desc.pose)) {
    Warn(kWarnPose, "collider added with a non-finite pose; placed at the origin");
    r.desc.pose = Pose{};
  }
  if (!ValidShape(r.desc.shape)) {
    Warn(kWarnShape, "collider added with a non-finite shape; using a unit box");
    r.desc.shape = Shape{};
  }
  if (desc.motion == Motion::Rigid) {
    float mass = desc.body.mass;
    // Written as a negation so that NaN, which fails every comparison, is caught too.
    if (!(mass > 0) || !std::isfinite(mass)) {
      Warn(kWarnMass, "rigid body mass must be above zero; using 1");
      // Stored in the record as well, because the inertia below is worked out from the record's
      // mass.
      mass = r.desc.body.mass = 1;
    }
    Body b;
    b.slot = slot;
    b.invMass = 1.0f / mass;
    r.body = static_cast<int32_t>(bodies_.size());
    bodies_.push_back(b);
  }
  Refresh(r);
  // Needs the world shape, so it has to come after Refresh.
  if (r.body >= 0) bodies_[r.body].invInertia = InverseInertia(r.world, r.desc.body.mass);
  ++liveCount_;
  listsDirty_ = true;
  // The record had no earlier place, so its own bounds stand for both; bodies asleep where it
  // appears are woken.
  Changed(r, r.bounds);
  return {slot, r.generation};
}

void PhysicsWorld::Remove(ColliderId id) {
  Record* r = Find(id);
  if (!r) return;
  DropPairs(id.index);
  if (r->body >= 0) {
    size_t i = static_cast<size_t>(r->body);
    // Fills the hole with the last body to keep the array dense. Removing body 1 of four moves
    // body 3 to index 1, and its record must be pointed there. Body indices are therefore not
    // stable across a Remove.
    if (i + 1 != bodies_.size()) {
      bodies_[i] = bodies_.back();
      records_[bodies_[i].slot].body = static_cast<int32_t>(i);
    }
    bodies_.pop_back();
    r->body = -1;
  } else {
    WakeBodiesNear(r->bounds);
  }
  // Has to be asked before the descriptor is reset below, which also resets the motion.
  if (r->IsStatic()) gridDirty_ = true;
  listsDirty_ = true;
  r->alive = false;
  // Makes all outstanding handles to this slot fail in Find, even after the slot is used again.
  ++r->generation;
  r->desc = ColliderDesc{};
  freeSlots_.push_back(id.index);
  --liveCount_;
}

void PhysicsWorld::SetPose(ColliderId id, const Pose& pose) {
  Record* r = Find(id);
  // Setting the same pose again has no effect, so it does not wake a sleeping body or mark the
  // grid.
  if (!r || r->desc.pose == pose) return;
  if (!ValidPose(pose)) {
    Warn(kWarnPose, "non-finite pose ignored");
    return;
  }
  // Copied before Refresh overwrites it; Changed needs both places.
  Aabb before = r->bounds;
  r->desc.pose = pose;
  Refresh(*r);
  Changed(*r, before);
}

Pose PhysicsWorld::GetPose(ColliderId id) const {
  const Record* r = Find(id);
  return r ? r->desc.pose : Pose{};
}

void PhysicsWorld::SetPosition(ColliderId id, Vec3 position) {
  const Record* r = Find(id);
  if (!r) return;
  Pose p = r->desc.pose;
  p.position = position;
  SetPose(id, p);
}

// Unlike SetPose this does not compare with the old value: any finite shape wakes bodies and, on a
// static record, marks the grid for a rebuild. Callers should pass real changes.
void PhysicsWorld::SetShape(ColliderId id, const Shape& shape) {
  Record* r = Find(id);
  if (!r) return;
  if (!ValidShape(shape)) {
    Warn(kWarnShape, "non-finite shape ignored");
    return;
  }
  Aabb before = r->bounds;
  r->desc.shape = shape;
  Refresh(*r);
  Changed(*r, before);
}

void PhysicsWorld::SetActive(ColliderId id, bool active) {
  Record* r = Find(id);
  if (!r || r->desc.active == active) return;
  // The record keeps its slot and handle while inactive; it just drops out of the lists and the
  // grid when they are next rebuilt.
  r->desc.active = active;
  listsDirty_ = true;
  Changed(*r, r->bounds);
}

bool PhysicsWorld::IsActive(ColliderId id) const {
  const Record* r = Find(id);
  return r && r->desc.active;
}

void PhysicsWorld::SetTrigger(ColliderId id, bool isTrigger) {
  Record* r = Find(id);
  if (!r || r->desc.isTrigger == isTrigger) return;
  r->desc.isTrigger = isTrigger;
  listsDirty_ = true;
  // A solid that becomes a trigger no longer holds anything up, so bodies asleep near it are
  // woken.
  Changed(*r, r->bounds);
}

bool PhysicsWorld::IsTrigger(ColliderId id) const {
  const Record* r = Find(id);
  return r && r->desc.isTrigger;
}

void PhysicsWorld::SetTag(ColliderId id, std::string tag) {
  if (Record* r = Find(id)) r->desc.tag = std::move(tag);
}

std::string_view PhysicsWorld::Tag(ColliderId id) const {
  const Record* r = Find(id);
  // The view points into the record's own string and must not be kept past a SetTag or Remove.
  return r ? std::string_view(r->desc.tag) : std::string_view();
}

void* PhysicsWorld::User(ColliderId id) const {
  const Record* r = Find(id);
  return r ? r->desc.user : nullptr;
}

Motion PhysicsWorld::GetMotion(ColliderId id) const {
  const Record* r = Find(id);
  // A dead handle reads as Static, so check IsAlive where the difference matters.
  return r ? r->desc.motion : Motion::Static;
}

Aabb PhysicsWorld::GetBounds(ColliderId id) const {
  const Record* r = Find(id);
  return r ? r->bounds : Aabb{};
}

void PhysicsWorld::EnsureGrid() const {
  // Comes before the early return because ray casts also walk moving_, which can be out of date
  // while the grid is not.
  RebuildLists();
  if (!gridDirty_) return;
  std::vector<StaticGrid::Item> items;
  for (uint32_t s = 0; s < records_.size(); ++s) {
    const Record& r = records_[s];
    if (r.alive && r.desc.active && r.IsStatic()) items.push_back({s, r.bounds});
  }
  // Changes just mark the grid, so adding a hundred static colliders in a row costs one build at
  // the next use.
  grid_.Build(items);
  gridDirty_ = false;
}

// The lists overlap: a kinematic trigger is in moving_ and triggers_, a solid kinematic in moving_
// and movers_, a solid rigid body in moving_ alone. Solid static records are in none and are
// reached through the grid. Slots are visited in rising order.
void PhysicsWorld::RebuildLists() const {
  if (!listsDirty_) return;
  moving_.clear();
  triggers_.clear();
  movers_.clear();
  for (uint32_t s = 0; s < records_.size(); ++s) {
    const Record& r = records_[s];
    if (!r.alive || !r.desc.active) continue;
    if (!r.IsStatic()) moving_.push_back(s);
    if (r.desc.isTrigger) triggers_.push_back(s);
    else if (r.desc.motion == Motion::Kinematic || r.desc.motion == Motion::Character) movers_.push_back(s);
  }
  listsDirty_ = false;
}

std::optional<RayHit> PhysicsWorld::RayCast(Vec3 origin, Vec3 direction, float maxDistance,
                                            QueryTriggers triggers) const {
  // An infinite maxDistance is allowed; just NaN is refused.
  if (!IsFinite(origin) || !IsFinite(direction) || std::isnan(maxDistance)) {
    Warn(kWarnRay, "ray with non-finite values ignored");
    return std::nullopt;
  }
  float len = direction.Length();
  if (len < 1e-8f || !(maxDistance > 0)) {
    Warn(kWarnRay, "ray of zero length ignored");
    return std::nullopt;
  }
  // With unit length, the distances found along the ray are world distances, whatever length the
  // caller's direction had.
  Vec3 d = direction / len;
  Vec3 invD{1.0f / d.x, 1.0f / d.y, 1.0f / d.z};
  EnsureGrid();
  bool withTriggers = triggers == QueryTriggers::Collide;
  // Shrinks with each hit, so later candidates beyond it already fail the cheap bounds test.
  float best = maxDistance;
  uint32_t bestSlot = UINT32_MAX;
  Vec3 bestNormal;
  auto test = [&](uint32_t s) {
    const Record& r = records_[s];
    if (!r.desc.active || (r.desc.isTrigger && !withTriggers)) return best;
    if (!RayHitsAabb(origin, invD, r.bounds, best)) return best;
    RayShapeHit h;
    // The first hit is taken even at exactly maxDistance; after that a hit must be strictly
    // nearer. On a tie the one tested first stays, so a static collider wins over a moving one.
    if (RayShape(r.world, origin, d, best, h) && (h.distance < best || bestSlot == UINT32_MAX)) {
      best = h.distance;
      bestSlot = s;
      bestNormal = h.normal;
    }
    return best;
  };
  grid_.ForEachAlongRay(origin, d, best, test);
  // Records that are not static are not in the grid, so they are tested one by one, against the
  // best distance the grid left.
  for (uint32_t s : moving_) test(s);
  if (bestSlot == UINT32_MAX) return std::nullopt;
  const Record& r = records_[bestSlot];
  return RayHit{{bestSlot, r.generation}, origin + d * best, bestNormal, best, r.desc.tag, r.desc.user};
}

}  // namespace engine
