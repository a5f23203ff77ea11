// Triggers placed at fractions of a path, in named groups. A follower fires a trigger when it
// crosses the trigger's position: moving forward it fires on reaching or passing it, moving back
// on leaving it behind. Triggers passed in one update fire in the order they are met.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

enum class TriggerDirection : uint8_t { Forward, Backward, Both };

struct SplineTrigger {
  std::string name;
  double position = 0;  // fraction of the path, 0..1
  bool enabled = true;
  TriggerDirection direction = TriggerDirection::Both;
  std::function<void()> onCross;

  bool FiresMoving(bool forward) const {
    return direction == TriggerDirection::Both ||
           direction == (forward ? TriggerDirection::Forward : TriggerDirection::Backward);
  }
};

class SplineTriggerGroup {
 public:
  std::string name;
  std::vector<SplineTrigger> triggers;

  // The reference is valid until the next Add.
  SplineTrigger& Add(double position, std::function<void()> onCross,
                     TriggerDirection direction = TriggerDirection::Both, std::string triggerName = {});
  void EnableAllTriggers(bool enabled);
};

}  // namespace engine
