// The event system: one live per game (the first one shown is current). At the frame's
// input stage UiSystem hands it the pointer; it ray-casts through every live graphic ray
// caster, front to back across canvases, and delivers the press to the nearest button or
// slider at or above the top hit. Drags go to what was pressed; a click needs the release
// over the same element. Hit tests of their own (is this touch on the UI?) build a
// PointerEventData for it and ask their ray casters directly.
#pragma once

#include <vector>

#include "engine/core/input.h"
#include "engine/core/object.h"
#include "engine/ui/pointer_event.h"

namespace engine {

class Selectable;

class EventSystem : public Component {
 public:
  static EventSystem* Current();

  // Every live ray caster (one per canvas), the frontmost canvas first.
  void RaycastAll(const PointerEventData& eventData, std::vector<RaycastResult>& results) const;
  // The button or slider a press at this point would reach, or null.
  Selectable* TargetAt(Vec2 screenPoint) const;
  Selectable* Pressed() const { return pressed_.Get(); }

  // One frame of pointer input.
  void Process(const Input& input);

  void OnEnable() override;
  void OnDisable() override;

 private:
  Ref<Selectable> pressed_;
  PointerEventData pointer_{this};
};

}  // namespace engine
