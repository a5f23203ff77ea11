#include "engine/platform/quality_governor.h"

#include <algorithm>

namespace engine {
namespace {
constexpr double kSlowFactor = 1.32;
constexpr double kSettleSeconds = 3;
constexpr size_t kWindow = 60;
constexpr double kLowestRatio = 1.5;
}  // namespace

QualityGovernor::QualityGovernor(Quality best) : current_(best), settle_(kSettleSeconds) {}

bool QualityGovernor::Lowest() const { return current_.msaaSamples == 0 && current_.maxPixelRatio <= kLowestRatio; }

bool QualityGovernor::OnFrame(double seconds, double budget) {
  if (!(seconds > 0) || Lowest()) return false;
  if (settle_ > 0) {
    settle_ -= std::min(seconds, 0.25);
    return false;
  }
  window_.push_back(seconds);
  if (window_.size() < kWindow) return false;
  std::vector<double> sorted = window_;
  std::nth_element(sorted.begin(), sorted.begin() + kWindow / 2, sorted.end());
  double median = sorted[kWindow / 2];
  window_.clear();
  if (median <= budget * kSlowFactor) return false;
  if (current_.msaaSamples > 0) current_.msaaSamples = 0;
  else current_.maxPixelRatio = current_.maxPixelRatio > 2 ? 2 : kLowestRatio;
  settle_ = kSettleSeconds;
  return true;
}

}  // namespace engine
