// Picture quality that follows the frame rate, on a ladder of four steps: pixel ratio 1.5, 2 and
// 3 without multisampling, then 3 with it (the screen's own ratio caps each). Slow frames (the
// median of the last 60 frames, or of the last second when frames are very slow, a third over the
// frame budget) step down; frames on budget step up, but never back to a step that proved slow.
// The seconds after a start or a step are not judged (loading hitches). A window starts at the
// best step; the browser starts low, so the first seconds come quickly on any phone, and climbs
// within a few seconds where the device allows.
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
  static constexpr int kLowest = 0, kBest = 3;
  // bestSamples: the multisampling of the best step (a setting may have turned it off).
  explicit QualityGovernor(int bestSamples = 4, int startStep = kBest);
  // Feeds one frame's wall time and what it may take (1 / the frame rate aimed at); true when
  // the quality changed (read Current()).
  bool OnFrame(double seconds, double budget = 1.0 / 60);
  const Quality& Current() const { return current_; }
  bool Lowest() const { return step_ == kLowest; }

 private:
  void Go(int step, double settle);

  int bestSamples_, step_ = kBest, ceiling_ = kBest;  // the highest step not yet proved slow
  Quality current_;
  std::vector<double> window_;
  double windowSeconds_ = 0;
  double settle_ = 0;  // seconds left before frames are judged
};

}  // namespace engine
