// The fixed step: rigid bodies, their pushes, and trigger events.
#include <algorithm>

#include "engine/physics/physics_internal.h"

namespace engine {

using namespace physics_detail;

namespace {

// The turn (axis times sine of the angle) that brings the box's resting face onto normal: a flat
// box (a leaf, a plate) always lies on its broad side, any other on the face nearest to normal.
Vec3 SettleTurn(const WorldShape& box, Vec3 normal) {
  const float half[3] = {box.half.x, box.half.y, box.half.z};
  int thin = 0, best = 0;
  for (int i = 1; i < 3; ++i)
    if (half[i] < half[thin]) thin = i;
  // Flat means the thinnest side is less than half the next one. Half sizes (0.5, 0.05, 0.4) give
  // 0.1 < 0.4, so flat; a cube of 0.5 gives 1.0 < 0.5, so not. The modulo picks the two other
  // axes.
  bool flat = half[thin] * 2 < std::min(half[(thin + 1) % 3], half[(thin + 2) % 3]);
  for (int i = 1; i < 3; ++i)
    if (std::fabs(Dot(box.axes[i], normal)) > std::fabs(Dot(box.axes[best], normal))) best = i;
  int face = flat ? thin : best;
  // Flipped to the normal's side, so the box tips over the shorter way, by at most 90 degrees.
  Vec3 axis = box.axes[face] * (Dot(box.axes[face], normal) < 0 ? -1.0f : 1.0f);
  return Cross(axis, normal);
}

// With the trigger in the high half, sorted keys group by trigger. Two overlapping triggers give
// two different keys, (1, 2) and (2, 1).
uint64_t PairKey(uint32_t trigger, uint32_t other) { return (static_cast<uint64_t>(trigger) << 32) | other; }

}  // namespace

void PhysicsWorld::Step(float dt) {
  // Cleared even when the step is skipped, so old events are not delivered a second time.
  events_.clear();
  // Written as !(dt > 0) so that NaN is refused as well.
  if (!(dt > 0) || !std::isfinite(dt)) {
    Warn(kWarnStep, "step time must be above zero; step skipped");
    return;
  }
  EnsureGrid();
  // Bodies move one after another, so a later body meets the earlier ones at their new places.
  // Triggers are compared once all have moved.
  for (Body& b : bodies_) StepBody(b, dt);
  UpdateTriggers();
}

void PhysicsWorld::StepBody(Body& b, float dt) {
  Record& r = records_[b.slot];
  if (!r.desc.active || b.sleeping) {
    // Drops what was gathered, or it would pile up and burst out when the body runs again. Forces
    // on a sleeping body are not lost here, since AddForce wakes it.
    b.accel = {};
    b.angularAccel = {};
    return;
  }
  const BodySettings& s = r.desc.body;
  Vec3 v = b.velocity + b.accel * dt;
  if (s.useGravity) v += gravity_ * dt;
  b.accel = {};
  // Dividing keeps the factor above zero for any drag, so drag slows a body but cannot reverse it.
  // Drag 2 at dt 0.02 gives 1 / 1.04, about 0.96.
  if (s.drag > 0) v *= 1.0f / (1.0f + s.drag * dt);
  // Stored before the contacts are solved, because SolveContacts reads and corrects b.velocity in
  // place.
  b.velocity = v;
  Vec3 rest;  // the most upward normal of what the body touches; zero when it touches nothing
  // A trigger body skips contacts and passes through obstacles.
  Vec3 shift = r.desc.isTrigger ? Vec3{} : SolveContacts(b, r, dt, rest);
  MoveBy(r.world, r.bounds, r.desc.pose, b.velocity * dt + shift);
  Spin(b, r, dt, rest);

  // Both speeds must stay low for kSleepDelay in a row, about 25 steps at dt 0.02; one faster step
  // restarts the count. This keeps a body from sleeping at the top of a throw.
  if (b.velocity.LengthSq() < kSleepSpeed * kSleepSpeed &&
      b.angularVelocity.LengthSq() < kSleepSpin * kSleepSpin) {
    b.slowTime += dt;
    if (b.slowTime >= kSleepDelay) {
      b.sleeping = true;
      b.velocity = {};
      b.angularVelocity = {};
    }
  } else {
    b.slowTime = 0;
  }
}

// Speculative contacts: every obstacle the body could reach this step limits the approach speed
// so the body arrives exactly at the surface; overlaps are pushed out first. A bounce leaves
// the surface at the moment of impact, which the returned shift accounts for.
Vec3 PhysicsWorld::SolveContacts(Body& b, Record& r, float dt, Vec3& rest) {
  const BodySettings& s = r.desc.body;
  Vec3 shift;
  // The farthest the body can travel this step plus the contact offset: speed 5 at dt 0.02 gives
  // 0.11.
  float margin = b.velocity.Length() * dt + kContactOffset;
  Aabb query = r.bounds.Expanded(margin);
  ForEachObstacle(query, b.slot, true, [&](const Record& o) {
    Contact c = ShapeContact(r.world, o.world);
    if (c.separation > margin) return;
    if (rest.LengthSq() == 0 || c.normal.y > rest.y) rest = c.normal;
    // The normal points from the obstacle to the body. The push is applied at once, so the
    // obstacles after this one are measured from the corrected place.
    if (c.separation < 0) MoveBy(r.world, r.bounds, r.desc.pose, c.normal * -c.separation);
    float gap = std::max(c.separation, 0.0f);
    Vec3& v = b.velocity;
    float vn = Dot(v, c.normal);
    if (vn * dt >= -gap) return;  // not reaching it this step
    float bounce = -vn > kBounceSpeed ? -vn * s.bounciness : 0.0f;
    // Just enough speed to close the gap: with gap 0.05 and dt 0.02, an approach of 5 is cut to
    // 2.5.
    float target = -gap / dt;
    if (bounce > 0) {
      target = bounce;
      // Example: gap 0.05, approach 5, bounciness 0.5. The surface is reached after 0.01 s, and
      // 0.01 s at 2.5 remains for the way back, a net move of -0.025. Velocity alone would give
      // +0.05, so the shift is -0.075.
      shift -= c.normal * (gap + bounce * (gap / -vn));  // travel to the surface, then back out
    }
    float impulse = target - vn;
    v += c.normal * impulse;
    Vec3 tangent = v - c.normal * Dot(v, c.normal);
    float slide = tangent.Length();
    // Friction takes at most friction times the normal speed change and no more than the slide
    // itself, so it can stop sliding but not reverse it. An impulse of 2.5 at friction 0.6 removes
    // up to 1.5.
    if (slide > 1e-9f) v -= tangent * (std::min(slide, s.friction * impulse) / slide);
  });
  return shift;
}

// Turns the body by its spin. Touching something takes the spin away quickly, and a box lying
// on something tips towards its nearest face, so a tumbling leaf settles flat.
void PhysicsWorld::Spin(Body& b, Record& r, float dt, Vec3 rest) {
  const BodySettings& s = r.desc.body;
  if (s.freezeRotation) {
    b.angularVelocity = b.angularAccel = {};
    return;
  }
  bool touched = rest.LengthSq() > 0;
  Vec3 w = b.angularVelocity + b.angularAccel * dt;
  b.angularAccel = {};
  // Tips the box only on ground tilted less than 60 degrees (rest.y above 0.5). The turn shrinks
  // with the sine of the angle left and vanishes once the face lies flat.
  if (touched && r.world.type == ShapeType::Box && rest.y > 0.5f) w += SettleTurn(r.world, rest) * (kSettleRate * dt);
  // A negative drag counts as zero, so damping cannot speed up the spin.
  float damp = std::max(s.angularDrag, 0.0f) + (touched ? kContactSpinDamp : 0.0f);
  if (damp > 0) w *= 1.0f / (1.0f + damp * dt);
  if (w.LengthSq() > kMaxSpin * kMaxSpin) w = w.Normalized() * kMaxSpin;
  b.angularVelocity = w;
  if (w.LengthSq() < 1e-12f) return;
  Quat q = r.desc.pose.rotation;
  // Half the spin times dt, multiplied from the left because the spin is in world axes. Adding it
  // to q is a first-order step that lengthens the quaternion, hence the Normalized below.
  Quat dq{w.x * dt * 0.5f, w.y * dt * 0.5f, w.z * dt * 0.5f, 0};
  Quat turned = dq * q;
  r.desc.pose.rotation = Quat{q.x + turned.x, q.y + turned.y, q.z + turned.z, q.w + turned.w}.Normalized();
  // MoveBy can only shift the world shape and its bounds; a turn has to go through Refresh.
  Refresh(r);
}

void PhysicsWorld::CollectPairs(std::vector<uint64_t>& out) const {
  out.clear();
  for (uint32_t t : triggers_) {
    const Record& trig = records_[t];
    auto consider = [&](uint32_t o) {
      const Record& other = records_[o];
      // A collider does not pair with itself, and two static ones are left out.
      if (o == t || !other.desc.active || (trig.IsStatic() && other.IsStatic())) return;
      if (trig.bounds.Overlaps(other.bounds) && Overlap(trig.world, other.world)) out.push_back(PairKey(t, o));
    };
    for (uint32_t m : moving_) consider(m);
    // Static colliders come from the grid, and are searched only for a trigger that can move
    // itself.
    if (!trig.IsStatic()) grid_.ForEachOverlapping(trig.bounds, consider);
  }
  // UpdateTriggers merges this list with the last one, which works only on sorted keys without
  // duplicates.
  std::sort(out.begin(), out.end());
  out.erase(std::unique(out.begin(), out.end()), out.end());
}

void PhysicsWorld::UpdateTriggers() {
  CollectPairs(newPairs_);
  auto emit = [&](TriggerPhase phase, uint64_t key) {
    uint32_t t = static_cast<uint32_t>(key >> 32), o = static_cast<uint32_t>(key & 0xffffffffu);
    // The pair holds only slots, and the generation is read now. A pair must therefore be dropped
    // before its slot goes to another collider, or the event would name the newcomer.
    events_.push_back({phase, IdOf(t, records_[t].generation), IdOf(o, records_[o].generation)});
  };
  size_t i = 0, j = 0;
  // Walks both sorted lists together. Old keys {3, 5} against new {5, 8} give Exit 3, Stay 5,
  // Enter 8.
  while (i < pairs_.size() || j < newPairs_.size()) {
    if (j == newPairs_.size() || (i < pairs_.size() && pairs_[i] < newPairs_[j])) {
      emit(TriggerPhase::Exit, pairs_[i++]);
    } else if (i == pairs_.size() || newPairs_[j] < pairs_[i]) {
      emit(TriggerPhase::Enter, newPairs_[j++]);
    } else {
      emit(TriggerPhase::Stay, newPairs_[j++]);
      ++i;
    }
  }
  pairs_.swap(newPairs_);
}

// Forgets the pairs without an event, whichever half of the key holds the slot, so no Exit follows
// for them.
void PhysicsWorld::DropPairs(uint32_t slot) {
  pairs_.erase(std::remove_if(pairs_.begin(), pairs_.end(),
                              [slot](uint64_t k) {
                                return static_cast<uint32_t>(k >> 32) == slot ||
                                       static_cast<uint32_t>(k & 0xffffffffu) == slot;
                              }),
               pairs_.end());
}

void PhysicsWorld::AddForce(ColliderId id, Vec3 force, ForceMode mode) {
  Body* b = FindBody(id);
  if (!b) return;
  if (!IsFinite(force)) {
    Warn(kWarnForce, "non-finite force ignored");
    return;
  }
  // A zero force returns before the wake-up, so calling this every frame with nothing to add lets
  // the body sleep.
  if (force.LengthSq() == 0) return;
  // The first two modes gather in accel, which StepBody multiplies by dt; the other two change
  // velocity at once. With invMass 0.5 and dt 0.02, a force of 10 adds 0.1 and an impulse of 10
  // adds 5.
  switch (mode) {
    case ForceMode::Force: b->accel += force * b->invMass; break;
    case ForceMode::Acceleration: b->accel += force; break;
    case ForceMode::Impulse: b->velocity += force * b->invMass; break;
    case ForceMode::VelocityChange: b->velocity += force; break;
  }
  b->sleeping = false;
  b->slowTime = 0;
}

void PhysicsWorld::AddExplosionForce(ColliderId id, float force, Vec3 position, float radius,
                                     float upwardsModifier, ForceMode mode) {
  const Record* r = Find(id);
  if (!r || r->body < 0) return;
  if (!std::isfinite(force) || !IsFinite(position) || !std::isfinite(upwardsModifier) || !(radius > 0) ||
      !std::isfinite(radius)) {
    Warn(kWarnForce, "explosion needs finite values and a radius above zero; ignored");
    return;
  }
  Vec3 center = r->world.center;
  float dist = Distance(center, position);
  if (dist >= radius) return;
  // The upwards modifier lowers the source for the direction only; the fading uses the true
  // distance. Force 100 at distance 1 of radius 4 pushes with 75.
  Vec3 dir = (center - (position - Vec3{0, upwardsModifier, 0})).Normalized();
  if (dir.LengthSq() == 0) dir = Vec3::Up();  // at the very centre: straight up
  // Pushed where the blast meets it: an off-centre push also tumbles the body.
  AddForceAtPosition(id, dir * (force * (1.0f - dist / radius)), ClosestPoint(r->world, position), mode);
}

void PhysicsWorld::AddForceAtPosition(ColliderId id, Vec3 force, Vec3 position, ForceMode mode) {
  const Record* r = Find(id);
  if (!r || r->body < 0) return;
  if (!IsFinite(position)) {
    Warn(kWarnForce, "non-finite force position ignored");
    return;
  }
  AddForce(id, force, mode);
  // A force through the centre gives no torque. A force (0, 10, 0) applied 1 unit along x from it
  // gives (0, 0, 10).
  AddTorque(id, Cross(position - r->world.center, force), mode);
}

void PhysicsWorld::AddTorque(ColliderId id, Vec3 torque, ForceMode mode) {
  Body* b = FindBody(id);
  if (!b) return;
  if (!IsFinite(torque)) {
    Warn(kWarnForce, "non-finite torque ignored");
    return;
  }
  if (torque.LengthSq() == 0) return;
  switch (mode) {
    // invInertia is a single number, so the torque needs no conversion into the body's own axes.
    case ForceMode::Force: b->angularAccel += torque * b->invInertia; break;
    case ForceMode::Acceleration: b->angularAccel += torque; break;
    case ForceMode::Impulse: b->angularVelocity += torque * b->invInertia; break;
    case ForceMode::VelocityChange: b->angularVelocity += torque; break;
  }
  b->sleeping = false;
  b->slowTime = 0;
}

Vec3 PhysicsWorld::AngularVelocity(ColliderId id) const {
  const Body* b = FindBody(id);
  return b ? b->angularVelocity : Vec3{};
}

void PhysicsWorld::SetAngularVelocity(ColliderId id, Vec3 angularVelocity) {
  Body* b = FindBody(id);
  if (!b) return;
  if (!IsFinite(angularVelocity)) {
    Warn(kWarnForce, "non-finite spin ignored");
    return;
  }
  // Unlike a zero torque, setting a zero spin still wakes the body.
  b->angularVelocity = angularVelocity;
  b->sleeping = false;
  b->slowTime = 0;
}

Vec3 PhysicsWorld::Velocity(ColliderId id) const {
  const Body* b = FindBody(id);
  // A record without a body reads as zero, which lets Reregister ask for any collider's velocity.
  return b ? b->velocity : Vec3{};
}

void PhysicsWorld::SetVelocity(ColliderId id, Vec3 velocity) {
  Body* b = FindBody(id);
  if (!b) return;
  if (!IsFinite(velocity)) {
    Warn(kWarnForce, "non-finite velocity ignored");
    return;
  }
  b->velocity = velocity;
  b->sleeping = false;
  b->slowTime = 0;
}

bool PhysicsWorld::IsSleeping(ColliderId id) const {
  const Body* b = FindBody(id);
  return b && b->sleeping;
}

void PhysicsWorld::WakeUp(ColliderId id) {
  if (Body* b = FindBody(id)) {
    b->sleeping = false;
    // A sleeping body's slowTime is already past the delay; without the reset it would fall asleep
    // again on its next slow step.
    b->slowTime = 0;
  }
}

}  // namespace engine
