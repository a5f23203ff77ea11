#include "engine/platform/quality_governor.h"

#include <algorithm>

namespace engine {
namespace {
constexpr double kSlowFactor = 1.32;
constexpr double kSettleSeconds = 3;
constexpr size_t kWindow = 60;
constexpr size_t kFewest = 8;
constexpr double kLowestRatio = 1.5;
}  // namespace

QualityGovernor::QualityGovernor(Quality best) : current_(best), settle_(kSettleSeconds) {}

bool QualityGovernor::Lowest() const { return current_.msaaSamples == 0 && current_.maxPixelRatio <= kLowestRatio; }

bool QualityGovernor::OnFrame(double seconds, double budget) {
  if (!(seconds > 0) || Lowest()) return false;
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
  if (median <= budget * kSlowFactor) return false;
  if (current_.msaaSamples > 0) current_.msaaSamples = 0;
  else current_.maxPixelRatio = current_.maxPixelRatio > 2 ? 2 : kLowestRatio;
  settle_ = kSettleSeconds;
  return true;
}

}  // namespace engine
