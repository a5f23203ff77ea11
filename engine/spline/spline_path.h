// A smooth path through control points (centripetal Catmull-Rom, which never loops or cusps
// between points), parameterised by arc length: percent 0 is the first point, 1 the last, and
// equal steps of percent are equal distances along the path.
// Evaluate gives the position, the unit direction of travel and the look rotation along it with
// world up. Project finds the nearest point of the path. Setting points rebuilds the samples at
// once. Repeated points are merged; a path with fewer than two distinct points is a single
// point (or the origin when empty) of length 0, and says so in the log once.
// The path also holds the trigger groups placed on it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/math.h"
#include "engine/spline/spline_trigger.h"

namespace engine {

struct SplineSample {
  Vec3 position;
  Vec3 direction{0, 0, 1};
  Quat rotation;
  double percent = 0;
};

struct SplineProjection {
  double percent = 0;
  Vec3 position;
  float distance = 0;
};

class SplinePath {
 public:
  static constexpr int kSamplesPerSpan = 32;

  SplinePath() = default;
  explicit SplinePath(std::vector<Vec3> points) { SetPoints(std::move(points)); }

  void SetPoints(std::vector<Vec3> points);
  const std::vector<Vec3>& Points() const { return points_; }
  float Length() const { return length_; }
  bool IsDegenerate() const { return spans_.empty(); }
  uint32_t Version() const { return version_; }  // changes on every rebuild

  SplineSample Evaluate(double percent) const;
  Vec3 EvaluatePosition(double percent) const;
  SplineProjection Project(Vec3 point) const;

  SplineTriggerGroup& AddTriggerGroup(std::string name = {});  // valid until the next add
  std::vector<SplineTriggerGroup>& TriggerGroups() { return groups_; }
  const std::vector<SplineTriggerGroup>& TriggerGroups() const { return groups_; }

 private:
  // One cubic piece between two control points: c0 + c1 t + c2 t^2 + c3 t^3, t in 0..1.
  struct Span {
    Vec3 c0, c1, c2, c3;
    Vec3 lo, hi;  // bounds of its samples
    Vec3 At(float t) const { return c0 + (c1 + (c2 + c3 * t) * t) * t; }
    Vec3 Velocity(float t) const { return c1 + (c2 * 2.0f + c3 * (3.0f * t)) * t; }
    Vec3 Accel(float t) const { return c2 * 2.0f + c3 * (6.0f * t); }
  };
  struct Location {
    size_t span;
    float t;
  };

  void BuildSpans(const std::vector<Vec3>& pts);
  Location Locate(double percent) const;
  double PercentAt(Location at) const;
  Location NearestSample(Vec3 p) const;
  Location Refine(Vec3 p, Location at) const;
  bool Usable() const;
  double SafePercent(double percent) const;
  SplineSample Single() const;

  std::vector<Vec3> points_;  // as given
  std::vector<Vec3> unique_;  // finite, repeats merged
  std::vector<Span> spans_;
  std::vector<Vec3> samplePos_;     // kSamplesPerSpan per span, plus the end
  std::vector<float> sampleDist_;   // distance along the path at each sample
  float length_ = 0;
  uint32_t version_ = 0;
  std::vector<SplineTriggerGroup> groups_;
  mutable uint8_t warned_ = 0;
};

}  // namespace engine
