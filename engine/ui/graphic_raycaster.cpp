/*
 * Finds which graphics of a canvas lie under a screen point, and keeps the list of enabled ray
 * casters. Raycast rejects cheap cases first, then has the canvas lay out its graphics and walks
 * them from last to first. Enabling and disabling a caster edits the shared registry, so a loop
 * over Live must not show or hide casters as it runs.
 */
#include "engine/ui/graphic_raycaster.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_system.h"

namespace engine {

Canvas* GraphicRaycaster::GetCanvas() const { return object() ? CanvasOf(object()) : nullptr; }

void GraphicRaycaster::Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& results) {
  if (!IsActiveAndEnabled()) return;
  Canvas* canvas = GetCanvas();
  if (!canvas) {
    if (!warnedNoCanvas_) Log::Warning("GraphicRaycaster on '" + object()->name + "' is not under a canvas");
    warnedNoCanvas_ = true;
    return;
  }
  if (!canvas->IsActiveAndEnabled()) return;
  Vec2 p = eventData.position;
  Vec2 screen = UiScreenSize();
  if (!RectContains({0, 0, screen.x, screen.y}, p)) return;  // off screen (and NaN) hits nothing
  canvas->PlaceGraphics(placed_);
  // Front to back: the last placed is drawn on top.
  for (size_t i = placed_.size(); i-- > 0;) {
    Graphic& g = *placed_[i].graphic;
    // Depth is the draw index plus one: of three placed graphics the front one reports 3 and the
    // rearmost 1.
    if (g.raycastTarget && RectContains(placed_[i].frame.rect, p))
      results.push_back({&g, g.object(), this, canvas->sortOrder, static_cast<int>(i) + 1, p});
  }
}

std::vector<GraphicRaycaster*>& GraphicRaycaster::Registry() {
  static std::vector<GraphicRaycaster*> live;
  return live;
}

const std::vector<GraphicRaycaster*>& GraphicRaycaster::Live() { return Registry(); }

void GraphicRaycaster::OnEnable() { Registry().push_back(this); }

void GraphicRaycaster::OnDisable() {
  auto& live = Registry();
  // Closes the gap without reordering the casters that remain.
  live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

bool AnyGraphicAt(EventSystem* system, const std::vector<Ref<GraphicRaycaster>>& casters, Vec2 pos) {
  PointerEventData pointer(system);
  pointer.position = pos;
  pointer.pressPosition = pos;
  std::vector<RaycastResult> results;
  for (const Ref<GraphicRaycaster>& caster : casters)
    if (GraphicRaycaster* r = caster.Get()) r->Raycast(pointer, results);
  return !results.empty();
}

}  // namespace engine
