// Graphic ray caster: one per canvas. Raycast appends the graphics of its canvas under a
// screen point, front to back: only raycastTarget graphics that are live, inside their
// rect, on a live canvas, and only for points on the screen. Appending lets several ray
// casters share one result list.
#pragma once

#include <vector>

#include "engine/core/object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/pointer_event.h"

namespace engine {

class GraphicRaycaster : public Component {
 public:
  void Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& results);
  Canvas* GetCanvas() const;

  void OnEnable() override;
  void OnDisable() override;
  static const std::vector<GraphicRaycaster*>& Live();  // in the order they were shown

 private:
  static std::vector<GraphicRaycaster*>& Registry();
  bool warnedNoCanvas_ = false;
  std::vector<PlacedGraphic> placed_;  // kept to save allocations
};

// True when any of the ray casters finds a graphic under the screen point: a touch there
// belongs to the UI, not to the game under it.
bool AnyGraphicAt(EventSystem* system, const std::vector<Ref<GraphicRaycaster>>& casters, Vec2 pos);

}  // namespace engine
