/*
 * Update turns speed into a step of percent, places the follower, and only then calls triggers and
 * end events. Those callbacks may call SetPath or SetPercent, so both raise placements_, and the
 * firing code stops when the count has changed. Place does not raise it, so RebuildImmediate
 * inside a callback does not end the firing.
 */
#include "engine/spline/spline_follower.h"

#include <algorithm>

#include "engine/core/log.h"

namespace engine {

void SplineFollower::SetPath(SplinePath* path) {
  path_ = path;
  ++placements_;
  Place();
}

void SplineFollower::SetPercent(double percent) {
  // Clamping would let NaN through, and it would then stay in percent_.
  if (std::isnan(percent)) {
    if (!warned_) Log::Warning("SplineFollower: percent is not a number; ignored");
    warned_ = true;
    return;
  }
  percent_ = std::clamp(percent, 0.0, 1.0);
  ++placements_;
  Place();
}

void SplineFollower::Place() {
  result_ = path_ ? path_->Evaluate(percent_) : SplineSample{};
  // A missing or single-point path gives a sample with percent 0; this keeps the follower's own
  // value for when a longer path is set.
  result_.percent = percent_;
}

void SplineFollower::Update(float dt) {
  // Written as !(dt > 0) so that a NaN time step is refused too.
  if (!path_ || !follow || !(dt > 0)) return;
  float length = path_->Length();
  // Speed 2 for 0.5 s on a path of length 10 gives 0.1.
  double delta = length > 0 ? static_cast<double>(followSpeed) * dt / length : 0.0;
  if (delta == 0 || !std::isfinite(delta)) {
    Place();  // a changed or single-point path still places us
    return;
  }
  double from = percent_, to;
  bool atEnd = false, atStart = false;
  if (wrap == SplineWrap::Clamp) {
    to = std::clamp(from + delta, 0.0, 1.0);
    // Testing `from` makes the event fire on arrival only: 0.95 + 0.1 stops at 1 and fires, while
    // the next update starts at 1 and does not.
    atEnd = to == 1.0 && from < 1.0;
    atStart = to == 0.0 && from > 0.0;
    percent_ = to;
  } else {
    // One lap is also as far as Collect looks. From 0.9, a step of 0.2 gives 1.1, stored as 0.1;
    // from 0.1, a step of -0.3 gives -0.2, stored as 0.8.
    to = from + std::clamp(delta, -1.0, 1.0);
    atEnd = to >= 1.0;
    atStart = to < 0.0;
    percent_ = to - std::floor(to);
  }
  Place();
  uint32_t placements = placements_;
  FireTriggers(from, to);
  // A trigger has placed the follower elsewhere, so the end reached before that no longer applies.
  if (placements != placements_) return;
  if (atEnd && onEndReached) onEndReached();
  if (atStart && onBeginningReached) onBeginningReached();
}

// Positions are compared unwrapped, so a looping follower meets triggers past the seam too.
void SplineFollower::Collect(double from, double to, std::vector<Crossing>& out) const {
  bool forward = to > from;
  double lo = std::min(from, to), hi = std::max(from, to);
  int laps = wrap == SplineWrap::Loop ? 1 : 0;
  const auto& groups = path_->TriggerGroups();
  for (size_t g = 0; g < groups.size(); ++g)
    for (size_t i = 0; i < groups[g].triggers.size(); ++i) {
      const SplineTrigger& t = groups[g].triggers[i];
      if (!t.enabled || !t.FiresMoving(forward)) continue;
      for (int k = -laps; k <= laps; ++k) {
        double at = t.position + k;
        // One end is open, so steps 0.2 to 0.5 and 0.5 to 0.7 fire a trigger at 0.5 once. In a
        // loop step from 0.9 to 1.1, a trigger at 0.05 is met as 1.05.
        if (at > lo && at <= hi) out.push_back({at, g, i});
      }
    }
  std::stable_sort(out.begin(), out.end(), [forward](const Crossing& a, const Crossing& b) {
    return forward ? a.at < b.at : a.at > b.at;
  });
}

void SplineFollower::FireTriggers(double from, double to) {
  // Crossings hold indices, not pointers, because a callback may add triggers and reallocate the
  // lists. For the same reason bounds and `enabled` are checked again before each call.
  std::vector<Crossing> crossings;
  Collect(from, to, crossings);
  SplinePath* path = path_;
  uint32_t placements = placements_;
  for (const Crossing& c : crossings) {
    if (path_ != path || placements_ != placements) return;  // a trigger moved us
    auto& groups = path->TriggerGroups();
    if (c.group >= groups.size() || c.index >= groups[c.group].triggers.size()) continue;
    const SplineTrigger& t = groups[c.group].triggers[c.index];
    if (!t.enabled || !t.onCross) continue;
    auto call = t.onCross;  // the callback may add triggers and move the one it lives in
    call();
  }
}

}  // namespace engine
