// Picture quality that follows the frame rate: a game starts at its best (multisampling, the
// screen's full pixel ratio up to 3) and steps down, one step at a time and never back up,
// while frames stay slow: first multisampling goes, then the pixel ratio comes down to 2 and to
// 1.5. Slow means the median of the last 60 frames (or of the last second, when frames are very
// slow) a third over the frame budget (22 ms at 60 frames a second); the first seconds after a
// start or a step are not judged (loading hitches).
#pragma once

#include <vector>

namespace engine {

struct Quality {
  int msaaSamples = 4;
  double maxPixelRatio = 3;
  bool operator==(const Quality&) const = default;
};

class QualityGovernor {
 public:
  // best: where to start (a setting may already have turned multisampling off).
  explicit QualityGovernor(Quality best);
  // Feeds one frame's wall time and what it may take (1 / the frame rate aimed at); true when
  // the quality changed (read Current()).
  bool OnFrame(double seconds, double budget = 1.0 / 60);
  const Quality& Current() const { return current_; }
  bool Lowest() const;

 private:
  Quality current_;
  std::vector<double> window_;
  double windowSeconds_ = 0;
  double settle_ = 0;  // seconds left before frames are judged
};

}  // namespace engine
