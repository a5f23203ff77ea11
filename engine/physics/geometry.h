// Exact tests between world-space shapes: ray casts, overlaps and contacts.
// Rays take a unit direction; a ray that starts inside a shape does not hit that shape.
// A Contact describes `self` against `other`: the normal points from other towards self and the
// separation is the gap along it (negative when they overlap, then it is the depth to push out).
// Box against box contacts use the deepest corner of either box, which covers resting and
// pushing but not pure edge-on-edge crossings; Overlap uses the full separating-axis test.
#pragma once

#include "engine/physics/shapes.h"

namespace engine {

struct RayShapeHit {
  float distance = 0;
  Vec3 normal;
};

bool RayShape(const WorldShape& s, Vec3 origin, Vec3 dir, float maxDistance, RayShapeHit& hit);

struct Contact {
  Vec3 normal{0, 1, 0};
  float separation = 0;
};

Contact ShapeContact(const WorldShape& self, const WorldShape& other);
// A round body (segment a-b thickened by radius) against any shape.
Contact SegmentContact(Vec3 a, Vec3 b, float radius, const WorldShape& other);
bool Overlap(const WorldShape& a, const WorldShape& b);

// Closest points between segments p1-q1 and p2-q2.
void ClosestSegmentSegment(Vec3 p1, Vec3 q1, Vec3 p2, Vec3 q2, Vec3& c1, Vec3& c2);
Vec3 ClosestOnSegment(Vec3 a, Vec3 b, Vec3 p);
// The point of a solid shape nearest to p (p itself when inside).
Vec3 ClosestPoint(const WorldShape& s, Vec3 p);

}  // namespace engine
