// Closest points, contacts and overlap tests.
#include <algorithm>
#include <limits>

#include "engine/physics/geometry.h"

namespace engine {

Vec3 ClosestOnSegment(Vec3 a, Vec3 b, Vec3 p) {
  Vec3 ab = b - a;
  float len2 = Dot(ab, ab);
  if (len2 < 1e-12f) return a;
  return a + ab * Clamp01(Dot(p - a, ab) / len2);
}

Vec3 ClosestPoint(const WorldShape& s, Vec3 p) {
  if (s.type != ShapeType::Box) {
    Vec3 core = ClosestOnSegment(s.a, s.b, p);
    Vec3 d = p - core;
    float len = d.Length();
    return len <= s.radius ? p : core + d * (s.radius / len);
  }
  Vec3 d = p - s.center, out = s.center;
  const float half[3] = {s.half.x, s.half.y, s.half.z};
  for (int i = 0; i < 3; ++i) out += s.axes[i] * Clamp(Dot(d, s.axes[i]), -half[i], half[i]);
  return out;
}

void ClosestSegmentSegment(Vec3 p1, Vec3 q1, Vec3 p2, Vec3 q2, Vec3& c1, Vec3& c2) {
  Vec3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
  float a = Dot(d1, d1), e = Dot(d2, d2), f = Dot(d2, r);
  float s = 0, t = 0;
  if (a < 1e-12f && e < 1e-12f) {
    c1 = p1;
    c2 = p2;
    return;
  }
  if (a < 1e-12f) {
    t = Clamp01(f / e);
  } else {
    float c = Dot(d1, r);
    if (e < 1e-12f) {
      s = Clamp01(-c / a);
    } else {
      float b = Dot(d1, d2);
      float denom = a * e - b * b;
      s = denom > 1e-12f ? Clamp01((b * f - c * e) / denom) : 0.0f;
      t = (b * s + f) / e;
      if (t < 0) { t = 0; s = Clamp01(-c / a); }
      else if (t > 1) { t = 1; s = Clamp01((b - c) / a); }
    }
  }
  c1 = p1 + d1 * s;
  c2 = p2 + d2 * t;
}

namespace {

inline Vec3 ToLocal(const WorldShape& box, Vec3 p) {
  Vec3 m = p - box.center;
  return {Dot(m, box.axes[0]), Dot(m, box.axes[1]), Dot(m, box.axes[2])};
}

inline Vec3 ToWorldDir(const WorldShape& box, Vec3 v) {
  return box.axes[0] * v.x + box.axes[1] * v.y + box.axes[2] * v.z;
}

// Half the slope of the squared distance from a + t*d to the box [-h, h]; it rises with t.
float DistanceSlope(Vec3 a, Vec3 d, Vec3 h, float t) {
  float s = 0;
  for (int i = 0; i < 3; ++i) {
    float x = a[i] + t * d[i];
    float excess = std::fabs(x) - h[i];
    if (excess > 0) s += d[i] * std::copysign(excess, x);
  }
  return s;
}

// Parameter in [0, 1] of the segment point nearest the box (box-local coordinates). The squared
// distance is convex and piecewise quadratic, so its slope is linear between the points where the
// segment crosses a face plane: find the interval where the slope changes sign and solve there.
float SegmentBoxParam(Vec3 a, Vec3 d, Vec3 h) {
  float ts[8];
  int n = 0;
  ts[n++] = 0;
  ts[n++] = 1;
  for (int i = 0; i < 3; ++i) {
    if (std::fabs(d[i]) < 1e-12f) continue;
    for (float face : {-h[i], h[i]}) {
      float t = (face - a[i]) / d[i];
      if (t > 0 && t < 1) ts[n++] = t;
    }
  }
  for (int i = 1; i < n; ++i)  // at most eight values
    for (int k = i; k > 0 && ts[k] < ts[k - 1]; --k) std::swap(ts[k], ts[k - 1]);
  float prevT = ts[0], prevS = DistanceSlope(a, d, h, prevT);
  if (prevS >= 0) return 0;
  for (int k = 1; k < n; ++k) {
    float s = DistanceSlope(a, d, h, ts[k]);
    if (s >= 0) return s - prevS > 1e-20f ? prevT + (ts[k] - prevT) * (-prevS / (s - prevS)) : ts[k];
    prevT = ts[k];
    prevS = s;
  }
  return 1;
}

// The core touches or enters the box: push it out through the face that needs the least travel.
Contact SegmentInsideBox(Vec3 la, Vec3 lb, float radius, const WorldShape& box) {
  Contact best{{0, 1, 0}, -std::numeric_limits<float>::max()};
  for (int i = 0; i < 3; ++i) {
    float lo = std::min(la[i], lb[i]), hi = std::max(la[i], lb[i]), h = box.half[i];
    float up = (lo - h) - radius;   // separation if pushed out through +h
    float down = (-h - hi) - radius;  // through -h
    if (up > best.separation) best = {box.axes[i], up};
    if (down > best.separation) best = {-box.axes[i], down};
  }
  return best;
}

Contact SegmentBoxContact(Vec3 a, Vec3 b, float radius, const WorldShape& box) {
  Vec3 la = ToLocal(box, a), lb = ToLocal(box, b);
  float t = SegmentBoxParam(la, lb - la, box.half);
  Vec3 p = la + (lb - la) * t;
  Vec3 q{Clamp(p.x, -box.half.x, box.half.x), Clamp(p.y, -box.half.y, box.half.y),
         Clamp(p.z, -box.half.z, box.half.z)};
  Vec3 diff = p - q;
  float dist = diff.Length();
  if (dist < 1e-6f) return SegmentInsideBox(la, lb, radius, box);
  return {ToWorldDir(box, diff / dist), dist - radius};
}

Contact SegmentSegmentContact(Vec3 a, Vec3 b, float ra, Vec3 c, Vec3 d, float rc) {
  Vec3 p, q;
  ClosestSegmentSegment(a, b, c, d, p, q);
  Vec3 diff = p - q;
  float dist = diff.Length();
  // Cores crossing: any direction is as good; up resolves the common case of resting.
  Vec3 n = dist > 1e-6f ? diff / dist : Vec3{0, 1, 0};
  return {n, dist - ra - rc};
}

// Signed distance from a point to a box, with the outward direction.
Contact PointBox(Vec3 p, const WorldShape& box) {
  Vec3 l = ToLocal(box, p);
  Vec3 q{Clamp(l.x, -box.half.x, box.half.x), Clamp(l.y, -box.half.y, box.half.y),
         Clamp(l.z, -box.half.z, box.half.z)};
  Vec3 diff = l - q;
  float dist = diff.Length();
  if (dist > 1e-7f) return {ToWorldDir(box, diff / dist), dist};
  Contact c{{0, 1, 0}, std::numeric_limits<float>::max()};
  for (int i = 0; i < 3; ++i) {
    float depth = box.half[i] - std::fabs(l[i]);
    if (depth < c.separation) c = {box.axes[i] * (l[i] >= 0 ? 1.0f : -1.0f), depth};
  }
  c.separation = -c.separation;
  return c;
}

// Orders points against a box like their signed distance would, without square roots:
// squared distance outside, minus squared depth inside.
float SeparationKey(Vec3 p, Vec3 h) {
  float dx = std::fabs(p.x) - h.x, dy = std::fabs(p.y) - h.y, dz = std::fabs(p.z) - h.z;
  if (dx <= 0 && dy <= 0 && dz <= 0) {
    float d = std::max({dx, dy, dz});
    return -d * d;
  }
  dx = std::max(dx, 0.0f);
  dy = std::max(dy, 0.0f);
  dz = std::max(dz, 0.0f);
  return dx * dx + dy * dy + dz * dz;
}

// The corner of `box` deepest in (or nearest to) `ref`, as a contact on ref's surface.
Contact DeepestCorner(const WorldShape& box, const WorldShape& ref) {
  Vec3 c = ToLocal(ref, box.center);
  Vec3 e[3];
  for (int i = 0; i < 3; ++i) {
    Vec3 a = box.axes[i] * box.half[i];
    e[i] = {Dot(a, ref.axes[0]), Dot(a, ref.axes[1]), Dot(a, ref.axes[2])};
  }
  float bestKey = std::numeric_limits<float>::max();
  Vec3 best;
  for (int k = 0; k < 8; ++k) {
    Vec3 p = c + (k & 1 ? e[0] : -e[0]) + (k & 2 ? e[1] : -e[1]) + (k & 4 ? e[2] : -e[2]);
    float key = SeparationKey(p, ref.half);
    if (key < bestKey) {
      bestKey = key;
      best = p;
    }
  }
  return PointBox(ref.center + ToWorldDir(ref, best), ref);
}

Contact BoxBoxContact(const WorldShape& self, const WorldShape& other) {
  Contact mine = DeepestCorner(self, other);
  // Other's corners can only do better if one is near self (a leaf on a ground box: never).
  Vec3 c = ToLocal(other, self.center);
  Vec3 corner{std::copysign(other.half.x, c.x), std::copysign(other.half.y, c.y), std::copysign(other.half.z, c.z)};
  if (Distance(c, corner) - self.half.Length() >= mine.separation) return mine;
  Contact theirs = DeepestCorner(other, self);
  return theirs.separation < mine.separation ? Contact{-theirs.normal, theirs.separation} : mine;
}

bool BoxBoxOverlap(const WorldShape& a, const WorldShape& b) {
  float r[3][3], absR[3][3];
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      r[i][j] = Dot(a.axes[i], b.axes[j]);
      absR[i][j] = std::fabs(r[i][j]) + 1e-6f;
    }
  Vec3 tw = b.center - a.center;
  Vec3 t{Dot(tw, a.axes[0]), Dot(tw, a.axes[1]), Dot(tw, a.axes[2])};
  const Vec3& ha = a.half;
  const Vec3& hb = b.half;
  for (int i = 0; i < 3; ++i) {
    float rb = hb.x * absR[i][0] + hb.y * absR[i][1] + hb.z * absR[i][2];
    if (std::fabs(t[i]) > ha[i] + rb) return false;
  }
  for (int j = 0; j < 3; ++j) {
    float ra = ha.x * absR[0][j] + ha.y * absR[1][j] + ha.z * absR[2][j];
    float tj = t.x * r[0][j] + t.y * r[1][j] + t.z * r[2][j];
    if (std::fabs(tj) > ra + hb[j]) return false;
  }
  for (int i = 0; i < 3; ++i) {
    int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
    for (int j = 0; j < 3; ++j) {
      int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
      float ra = ha[i1] * absR[i2][j] + ha[i2] * absR[i1][j];
      float rb = hb[j1] * absR[i][j2] + hb[j2] * absR[i][j1];
      float d = t[i2] * r[i1][j] - t[i1] * r[i2][j];
      if (std::fabs(d) > ra + rb) return false;
    }
  }
  return true;
}

}  // namespace

Contact SegmentContact(Vec3 a, Vec3 b, float radius, const WorldShape& other) {
  if (other.type == ShapeType::Box) return SegmentBoxContact(a, b, radius, other);
  return SegmentSegmentContact(a, b, radius, other.a, other.b, other.radius);
}

Contact ShapeContact(const WorldShape& self, const WorldShape& other) {
  if (self.type != ShapeType::Box) return SegmentContact(self.a, self.b, self.radius, other);
  if (other.type == ShapeType::Box) return BoxBoxContact(self, other);
  Contact c = SegmentBoxContact(other.a, other.b, other.radius, self);
  return {-c.normal, c.separation};
}

bool Overlap(const WorldShape& a, const WorldShape& b) {
  if (a.type == ShapeType::Box && b.type == ShapeType::Box) return BoxBoxOverlap(a, b);
  return ShapeContact(a, b).separation <= 0;
}

}  // namespace engine
