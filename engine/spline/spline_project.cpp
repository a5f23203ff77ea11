// Nearest point of a path: the nearest sampled chord, then a few Newton steps on the curve.
#include <limits>

#include "engine/spline/spline_path.h"

namespace engine {
namespace {

// Squared distance from p to the box, 0 inside it. For a box from 0 to 1 on each axis, (3, 0.5,
// -2) gives 4 + 0 + 4 = 8. No chord inside the box can be nearer than this.
float BoxDistanceSq(Vec3 p, Vec3 lo, Vec3 hi) {
  float d = 0;
  for (int i = 0; i < 3; ++i) {
    float e = std::max({lo[i] - p[i], 0.0f, p[i] - hi[i]});
    d += e * e;
  }
  return d;
}

}  // namespace

SplinePath::Location SplinePath::NearestSample(Vec3 p) const {
  constexpr int k = kSamplesPerSpan;
  float best = std::numeric_limits<float>::max();
  size_t bestIndex = 0;
  float bestF = 0;
  auto scan = [&](size_t span) {
    // i + 1 is valid even for the last span, since the table has one extra sample at the end.
    for (size_t i = span * k; i < (span + 1) * k; ++i) {
      Vec3 a = samplePos_[i], ab = samplePos_[i + 1] - a;
      float len2 = ab.LengthSq();
      // Position of the nearest point along the chord, held to its ends; a chord of zero length
      // uses its start.
      float f = len2 > 0 ? Clamp01(Dot(p - a, ab) / len2) : 0.0f;
      float d = (a + ab * f - p).LengthSq();
      if (d < best) {
        best = d;
        bestIndex = i;
        bestF = f;
      }
    }
  };
  // The span with the nearest bounds first, so the others are mostly skipped.
  size_t first = 0;
  float firstBound = std::numeric_limits<float>::max();
  for (size_t s = 0; s < spans_.size(); ++s) {
    float b = BoxDistanceSq(p, spans_[s].lo, spans_[s].hi);
    if (b < firstBound) {
      firstBound = b;
      first = s;
    }
  }
  scan(first);
  for (size_t s = 0; s < spans_.size(); ++s)
    if (s != first && BoxDistanceSq(p, spans_[s].lo, spans_[s].hi) < best) scan(s);
  // Chord 70 with fraction 0.25 is span 2, t = 6.25 / 32.
  return {bestIndex / k, (static_cast<float>(bestIndex % k) + bestF) / k};
}

SplinePath::Location SplinePath::Refine(Vec3 p, Location at) const {
  const Span& s = spans_[at.span];
  float step = 1.0f / kSamplesPerSpan;
  // Stays within one sample step of the start and inside this span, so a large Newton step cannot
  // jump to another part of the curve.
  float lo = std::max(0.0f, at.t - step), hi = std::min(1.0f, at.t + step);
  float t = at.t;
  for (int i = 0; i < 3; ++i) {
    Vec3 off = s.At(t) - p, vel = s.Velocity(t);
    // g is zero where the offset is at right angles to the curve, as it is at a nearest point
    // inside the span; slope is its derivative.
    float g = Dot(off, vel);
    float slope = vel.LengthSq() + Dot(off, s.Accel(t));
    // A slope that is flat or negative would divide by about zero or lead towards a farthest
    // point.
    if (slope <= 1e-12f) break;
    t = Clamp(t - g / slope, lo, hi);
  }
  // The refined t is taken only if it is nearer, so the result is no worse than the sampled one.
  if ((s.At(t) - p).LengthSq() < (s.At(at.t) - p).LengthSq()) at.t = t;
  return at;
}

SplineProjection SplinePath::Project(Vec3 point) const {
  if (!Usable()) {
    Vec3 only = Single().position;
    return {0, only, Distance(only, point)};
  }
  Location at = Refine(point, NearestSample(point));
  Vec3 pos = spans_[at.span].At(at.t);
  return {PercentAt(at), pos, Distance(pos, point)};
}

}  // namespace engine
