/*
 * Turns control points into cubic spans plus a table of the distance travelled at each sample.
 * Evaluate goes from percent to distance, finds the table entry, and from it the span and its t;
 * PercentAt goes the other way for Project. Both need at least one span, so queries ask Usable
 * first and fall back to Single. Setting points rebuilds the spans and the table together, since
 * they share their indexing.
 */
#include "engine/spline/spline_path.h"

#include <algorithm>
#include <limits>

#include "engine/core/log.h"

namespace engine {
namespace {

// Bits of warned_, so each needs its own power of two.
constexpr uint8_t kWarnDegenerate = 1;
constexpr uint8_t kWarnPercent = 2;
constexpr uint8_t kWarnPoints = 4;
// Points closer than this are merged, because the intervals between neighbours are used as
// divisors.
constexpr float kSameInterval = 1e-6f;

bool Finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Centripetal knot interval.
float Knot(Vec3 a, Vec3 b) { return std::sqrt(Distance(a, b)); }

}  // namespace

void SplinePath::SetPoints(std::vector<Vec3> points) {
  points_ = std::move(points);
  unique_.clear();
  bool dropped = false;
  for (Vec3 p : points_) {
    if (!Finite(p)) {
      dropped = true;
      continue;
    }
    // Only the last kept point is compared, so A, A, B, A becomes A, B, A and a path may return to
    // its start.
    if (unique_.empty() || Distance(unique_.back(), p) > kSameInterval) unique_.push_back(p);
  }
  if (dropped && !(warned_ & kWarnPoints)) {
    warned_ |= kWarnPoints;
    Log::Warning("SplinePath: non-finite points dropped");
  }
  // New points may be degenerate in their turn, so that warning is allowed again; the other two
  // come once per path.
  warned_ &= static_cast<uint8_t>(~kWarnDegenerate);
  BuildSpans(unique_);
  ++version_;
}

void SplinePath::BuildSpans(const std::vector<Vec3>& p) {
  spans_.clear();
  samplePos_.clear();
  sampleDist_.clear();
  length_ = 0;
  size_t n = p.size();
  // Leaves spans_ empty, which is how the rest of the class recognises a single-point path.
  if (n < 2) return;
  constexpr int k = kSamplesPerSpan;
  // Neighbouring spans share a sample, so 3 points give 2 * 32 + 1 = 65 entries.
  samplePos_.reserve((n - 1) * k + 1);
  sampleDist_.reserve((n - 1) * k + 1);
  samplePos_.push_back(p[0]);
  sampleDist_.push_back(0);
  for (size_t i = 0; i + 1 < n; ++i) {
    // Mirrored phantom points at the ends keep the end tangents along the first and last chords.
    Vec3 p0 = i > 0 ? p[i - 1] : p[0] * 2.0f - p[1];
    Vec3 p1 = p[i], p2 = p[i + 1];
    Vec3 p3 = i + 2 < n ? p[i + 2] : p[n - 1] * 2.0f - p[n - 2];
    // A chord of length 4 gives an interval of 2. None is zero: repeats were merged, and a phantom
    // point lies one chord away from its end.
    float d0 = Knot(p0, p1), d1 = Knot(p1, p2), d2 = Knot(p2, p3);
    // m1 and m2 are the tangents at p1 and p2, multiplied by d1 to suit a t that runs from 0 to 1
    // across the span.
    Vec3 m1 = ((p1 - p0) / d0 - (p2 - p0) / (d0 + d1) + (p2 - p1) / d1) * d1;
    Vec3 m2 = ((p2 - p1) / d1 - (p3 - p1) / (d1 + d2) + (p3 - p2) / d2) * d1;
    Span s;
    s.c0 = p1;
    s.c1 = m1;
    // Chosen so that the cubic passes through p1 at t = 0 and p2 at t = 1, where the four
    // coefficients add up to p2.
    s.c2 = p1 * -3.0f + p2 * 3.0f - m1 * 2.0f - m2;
    s.c3 = p1 * 2.0f - p2 * 2.0f + m1 + m2;
    s.lo = s.hi = p1;
    for (int j = 1; j <= k; ++j) {
      // The last sample is p2 itself, so rounding leaves no gap before the next span.
      Vec3 q = j == k ? p2 : s.At(static_cast<float>(j) / k);
      // Length is the sum of straight chords between samples, a close approximation of the curve's
      // own length.
      length_ += Distance(samplePos_.back(), q);
      samplePos_.push_back(q);
      sampleDist_.push_back(length_);
      s.lo = Min(s.lo, q);
      s.hi = Max(s.hi, q);
    }
    spans_.push_back(s);
  }
}

SplineTriggerGroup& SplinePath::AddTriggerGroup(std::string name) {
  groups_.emplace_back();
  groups_.back().name = std::move(name);
  return groups_.back();
}

bool SplinePath::Usable() const {
  if (!spans_.empty()) return true;
  if (!(warned_ & kWarnDegenerate)) {
    warned_ |= kWarnDegenerate;
    Log::Warning("SplinePath: fewer than two distinct points; the path is a single point");
  }
  return false;
}

double SplinePath::SafePercent(double percent) const {
  if (std::isnan(percent)) {
    if (!(warned_ & kWarnPercent)) {
      warned_ |= kWarnPercent;
      Log::Warning("SplinePath: percent is not a number; using 0");
    }
    return 0;
  }
  return std::clamp(percent, 0.0, 1.0);
}

SplineSample SplinePath::Single() const {
  SplineSample s;
  if (!unique_.empty()) s.position = unique_.front();
  return s;
}

// Needs at least two samples. upper_bound gives the first sample beyond the target, so the one
// before it starts the segment; at percent 1 the index is held to the last segment. Segment 40
// with f = 0.5 is span 1, t = 8.5 / 32.
SplinePath::Location SplinePath::Locate(double percent) const {
  float target = static_cast<float>(percent * length_);
  size_t last = sampleDist_.size() - 2;
  size_t i = static_cast<size_t>(std::upper_bound(sampleDist_.begin(), sampleDist_.end(), target) -
                                 sampleDist_.begin());
  i = std::min(i == 0 ? 0 : i - 1, last);
  float seg = sampleDist_[i + 1] - sampleDist_[i];
  float f = seg > 0 ? Clamp01((target - sampleDist_[i]) / seg) : 0.0f;
  size_t span = i / kSamplesPerSpan;
  return {span, (static_cast<float>(i % kSamplesPerSpan) + f) / kSamplesPerSpan};
}

double SplinePath::PercentAt(Location at) const {
  float u = at.t * kSamplesPerSpan;
  // At t = 1, u is 32, which would belong to the next span; j stays at 31 and f becomes 1.
  size_t j = std::min(static_cast<size_t>(u), static_cast<size_t>(kSamplesPerSpan - 1));
  size_t i = at.span * kSamplesPerSpan + j;
  float f = u - static_cast<float>(j);
  double d = sampleDist_[i] + f * (sampleDist_[i + 1] - sampleDist_[i]);
  return length_ > 0 ? std::clamp(d / length_, 0.0, 1.0) : 0.0;
}

SplineSample SplinePath::Evaluate(double percent) const {
  percent = SafePercent(percent);
  if (!Usable()) return Single();
  Location at = Locate(percent);
  const Span& s = spans_[at.span];
  SplineSample out;
  out.percent = percent;
  out.position = s.At(at.t);
  Vec3 dir = s.Velocity(at.t).Normalized();
  // The span's chord stands in; it is not zero, because repeated points were merged.
  if (dir.LengthSq() == 0) dir = (s.At(1) - s.c0).Normalized();  // stalled at a sharp turn
  out.direction = dir;
  out.rotation = LookRotation(dir, Vec3::Up());
  return out;
}

// Finds the same point as Evaluate but skips the direction and rotation.
Vec3 SplinePath::EvaluatePosition(double percent) const {
  percent = SafePercent(percent);
  if (!Usable()) return Single().position;
  Location at = Locate(percent);
  return spans_[at.span].At(at.t);
}

}  // namespace engine
