/*
 * Fills and switches the trigger lists that followers read.
 */
#include "engine/spline/spline_trigger.h"

#include <algorithm>

namespace engine {

SplineTrigger& SplineTriggerGroup::Add(double position, std::function<void()> onCross, TriggerDirection direction,
                                       std::string triggerName) {
  SplineTrigger t;
  t.name = std::move(triggerName);
  // A position of 1.4 becomes 1, so it stays on the path.
  t.position = std::clamp(position, 0.0, 1.0);
  t.direction = direction;
  t.onCross = std::move(onCross);
  triggers.push_back(std::move(t));
  return triggers.back();
}

void SplineTriggerGroup::EnableAllTriggers(bool enabled) {
  // Affects only triggers already in the group; ones added later start enabled.
  for (SplineTrigger& t : triggers) t.enabled = enabled;
}

}  // namespace engine
