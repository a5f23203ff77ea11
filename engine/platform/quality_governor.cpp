#include "engine/platform/quality_governor.h"

#include <algorithm>

namespace engine {
namespace {
constexpr double kSlowFactor = 1.32;
// On budget: a browser's frames come at the display's pace, so spare time cannot be seen; a
// climb that proves slow is undone and that step is not tried again.
constexpr double kOnBudget = 1.05;
constexpr double kSettleSeconds = 3;
constexpr double kSettleAfterClimb = 1;
constexpr size_t kWindow = 60;
constexpr size_t kFewest = 8;
constexpr double kRatios[] = {1.5, 2, 3, 3};
}  // namespace

QualityGovernor::QualityGovernor(int bestSamples, int startStep) : bestSamples_(std::max(bestSamples, 0)) {
  // Without multisampling the top two steps are the same picture.
  if (bestSamples_ == 0) ceiling_ = kBest - 1;
  Go(std::clamp(startStep, kLowest, ceiling_), kSettleSeconds);
}

void QualityGovernor::Go(int step, double settle) {
  step_ = step;
  current_ = {step == kBest ? bestSamples_ : 0, kRatios[step]};
  settle_ = settle;
  window_.clear();
  windowSeconds_ = 0;
}

bool QualityGovernor::OnFrame(double seconds, double budget) {
  if (!(seconds > 0) || (Lowest() && ceiling_ == kLowest)) return false;
  if (settle_ > 0) {
    settle_ -= std::min(seconds, 0.5);  // one long hitch does not use up the wait
    return false;
  }
  window_.push_back(seconds);
  windowSeconds_ += seconds;
  // Judged every 60 frames, or every second when frames are so slow that 60 would take long.
  if (window_.size() < kWindow && !(window_.size() >= kFewest && windowSeconds_ >= 1)) return false;
  std::vector<double> sorted = window_;
  size_t middle = sorted.size() / 2;
  std::nth_element(sorted.begin(), sorted.begin() + long(middle), sorted.end());
  double median = sorted[middle];
  window_.clear();
  windowSeconds_ = 0;
  if (median > budget * kSlowFactor && step_ > kLowest) {
    ceiling_ = step_ - 1;
    Go(step_ - 1, kSettleSeconds);
    return true;
  }
  if (median <= budget * kOnBudget && step_ < ceiling_) {
    Go(step_ + 1, kSettleAfterClimb);
    return true;
  }
  return false;
}

}  // namespace engine
