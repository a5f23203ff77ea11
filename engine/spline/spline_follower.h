// Moves along a path at followSpeed world units per second (negative goes back) while `follow`
// is on; Result() is the placement to give the carried object. Clamp stops at the ends and
// calls onEndReached / onBeginningReached once on arrival; Loop wraps around (at most one lap
// per update) and calls them on each wrap. Triggers of the path's groups that the follower
// crosses fire in the order met, after the new placement is set; a trigger that moves the
// follower (SetPercent, SetPath) ends that update's firing. SetPercent and SetPath place the
// follower without firing anything. The path must outlive the follower's use of it.
#pragma once

#include <functional>

#include "engine/spline/spline_path.h"

namespace engine {

enum class SplineWrap : uint8_t { Clamp, Loop };

class SplineFollower {
 public:
  float followSpeed = 0;
  bool follow = true;
  SplineWrap wrap = SplineWrap::Clamp;
  std::function<void()> onEndReached;
  std::function<void()> onBeginningReached;

  // Keeps the percent; nullptr detaches.
  void SetPath(SplinePath* path);
  SplinePath* Path() const { return path_; }
  void SetPercent(double percent);  // clamped to 0..1
  double Percent() const { return percent_; }
  // Re-reads the path now, after its points changed.
  void RebuildImmediate() { Place(); }
  void Update(float dt);
  const SplineSample& Result() const { return result_; }

 private:
  struct Crossing {
    double at;
    size_t group, index;
  };

  void Place();
  void FireTriggers(double from, double to);
  void Collect(double from, double to, std::vector<Crossing>& out) const;

  SplinePath* path_ = nullptr;
  double percent_ = 0;
  SplineSample result_;
  uint32_t placements_ = 0;  // counts outside placements, to notice a trigger moving us
  bool warned_ = false;
};

}  // namespace engine
