// Ray against box, sphere and capsule.
#include <limits>

#include "engine/physics/geometry.h"

namespace engine {
namespace {

// Solves |m + d*t| = r for the nearer root and takes d as unit length, so the quadratic has no
// leading factor. Head-on from 5 units away with r = 1: b = -5, cc = 24, disc = 1, t = 4.
bool RaySphere(Vec3 c, float r, Vec3 o, Vec3 d, float maxT, RayShapeHit& hit) {
  Vec3 m = o - c;
  float b = Dot(m, d);
  float cc = Dot(m, m) - r * r;
  if (cc < 0) return false;  // starts inside
  if (b > 0) return false;   // pointing away
  float disc = b * b - cc;
  if (disc < 0) return false;
  float t = std::max(0.0f, -b - std::sqrt(disc));
  if (t > maxT) return false;
  hit.distance = t;
  // Dividing by a zero radius is avoided: a point reports the reversed ray as its normal.
  hit.normal = r > 0 ? (m + d * t) / r : -d;
  return true;
}

// Side wall of the cylinder around segment a-b; the end caps lie inside the end spheres.
bool RayCylinderWall(Vec3 a, Vec3 b, float r, Vec3 o, Vec3 d, float maxT, RayShapeHit& hit) {
  Vec3 axis = b - a;
  float len = axis.Length();
  if (len < 1e-7f) return false;
  Vec3 u = axis / len;
  Vec3 m = o - a;
  // With the parts along the axis removed, the wall is a circle in a plane. dp can be shorter than
  // d, hence qa in the formula, but t still measures distance along d.
  Vec3 dp = d - u * Dot(d, u);
  Vec3 mp = m - u * Dot(m, u);
  float qa = Dot(dp, dp);
  if (qa < 1e-12f) return false;  // parallel to the axis: only the caps can be hit
  float qb = Dot(mp, dp);
  float qc = Dot(mp, mp) - r * r;
  float disc = qb * qb - qa * qc;
  if (disc < 0) return false;
  float t = (-qb - std::sqrt(disc)) / qa;
  if (t < 0 || t > maxT) return false;
  float along = Dot(m + d * t, u);
  if (along < 0 || along > len) return false;
  hit.distance = t;
  hit.normal = (mp + dp * t) / r;
  return true;
}

bool RayCapsule(const WorldShape& s, Vec3 o, Vec3 d, float maxT, RayShapeHit& hit) {
  // Tested against the whole capsule first: a start inside one end sphere could otherwise hit the
  // other sphere from within the shape.
  Vec3 onCore = ClosestOnSegment(s.a, s.b, o);
  if ((o - onCore).LengthSq() < s.radius * s.radius) return false;  // starts inside
  bool found = false;
  RayShapeHit h;
  float best = maxT;
  // A hit shrinks best, so a later part replaces it only when it is at least as near.
  if (RayCylinderWall(s.a, s.b, s.radius, o, d, best, h)) { hit = h; best = h.distance; found = true; }
  if (RaySphere(s.a, s.radius, o, d, best, h)) { hit = h; best = h.distance; found = true; }
  if (RaySphere(s.b, s.radius, o, d, best, h)) { hit = h; found = true; }
  return found;
}

bool RayBox(const WorldShape& s, Vec3 o, Vec3 d, float maxT, RayShapeHit& hit) {
  Vec3 m = o - s.center;
  float tEnter = 0, tExit = maxT;
  int enterAxis = -1;
  float enterSign = 0;
  bool inside = true;
  for (int i = 0; i < 3; ++i) {
    float lo = Dot(m, s.axes[i]);
    float ld = Dot(d, s.axes[i]);
    float h = s.half[i];
    if (std::fabs(lo) >= h) inside = false;
    if (std::fabs(ld) < 1e-12f) {
      if (std::fabs(lo) > h) return false;
      continue;
    }
    float t1 = (-h - lo) / ld, t2 = (h - lo) / ld;
    float sign = -1.0f;  // entering through the -h face
    // With lo = 5, ld = -1, h = 1 the times are t1 = 6 and t2 = 4; swapped, the ray enters through
    // the +h face at 4.
    if (t1 > t2) { std::swap(t1, t2); sign = 1.0f; }
    if (t1 > tEnter) { tEnter = t1; enterAxis = i; enterSign = sign; }
    tExit = std::min(tExit, t2);
    if (tEnter > tExit) return false;
  }
  if (inside || enterAxis < 0) return false;
  hit.distance = tEnter;
  hit.normal = s.axes[enterAxis] * enterSign;
  return true;
}

}  // namespace

bool RayShape(const WorldShape& s, Vec3 origin, Vec3 dir, float maxDistance, RayShapeHit& hit) {
  switch (s.type) {
    case ShapeType::Box: return RayBox(s, origin, dir, maxDistance, hit);
    case ShapeType::Sphere: return RaySphere(s.center, s.radius, origin, dir, maxDistance, hit);
    case ShapeType::Capsule: return RayCapsule(s, origin, dir, maxDistance, hit);
  }
  return false;
}

}  // namespace engine
