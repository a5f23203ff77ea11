// Character movement: move in short sub-steps and push the capsule out of what it entered, so
// the part of the motion along a surface survives (sliding) and the part into it does not.
#include <algorithm>

#include "engine/physics/physics_internal.h"

namespace engine {

using namespace physics_detail;

namespace {

constexpr int kMaxSubsteps = 64;
constexpr int kResolveIterations = 4;

uint8_t Classify(Vec3 normal, float cosSlope) {
  if (normal.y >= cosSlope) return kCollidedBelow;
  if (normal.y <= -cosSlope) return kCollidedAbove;
  return kCollidedSides;
}

}  // namespace

uint8_t PhysicsWorld::MoveCharacter(ColliderId id, Vec3 delta) {
  Record* found = Find(id);
  if (!found || found->desc.motion != Motion::Character || !found->desc.active) return kCollidedNone;
  if (!IsFinite(delta)) {
    Warn(kWarnMove, "non-finite character move ignored");
    return kCollidedNone;
  }
  Record& r = *found;
  EnsureGrid();
  const CharacterSettings& cs = r.desc.character;
  float skin = std::max(0.0f, cs.skinWidth);
  float cosSlope = std::cos(Clamp(cs.slopeLimit, 0.0f, 90.0f) * kDegToRad);
  Aabb before = r.bounds;

  float radius = std::max(r.world.radius, 1e-3f);
  int steps = std::clamp(static_cast<int>(std::ceil(delta.Length() / (0.5f * radius))), 1, kMaxSubsteps);
  Vec3 step = delta / static_cast<float>(steps);
  uint8_t flags = kCollidedNone;
  auto resolve = [&](float reach, bool push) {
    bool pushed = false;
    ForEachObstacle(r.bounds.Expanded(reach), id.index, false, [&](const Record& o) {
      Contact c = SegmentContact(r.world.a, r.world.b, r.world.radius, o.world);
      if (c.separation >= reach) return;
      flags |= Classify(c.normal, cosSlope);
      if (push && c.separation < 0) {
        MoveBy(r.world, r.bounds, r.desc.pose, c.normal * -c.separation);
        pushed = true;
      }
    });
    return pushed;
  };
  for (int i = 0; i < steps; ++i) {
    MoveBy(r.world, r.bounds, r.desc.pose, step);
    for (int k = 0; k < kResolveIterations && resolve(0.0f, true); ++k) {
    }
  }
  resolve(skin, false);  // what is within the skin counts as touched
  r.grounded = (flags & kCollidedBelow) != 0;
  WakeBodiesNear(before.Merged(r.bounds));
  return flags;
}

bool PhysicsWorld::IsGrounded(ColliderId id) const {
  const Record* r = Find(id);
  return r && r->grounded;
}

}  // namespace engine
