/*
 * Converts between screen pixels and anchoredPosition, so an element can change parent without a
 * jump. AttachKeepingScreenPlace measures the pivot before reparenting, because the new parent
 * changes the frame, and PlacePivotAt then solves for the position that restores it.
 */
#include "game/hud/ui_place.h"

namespace game {

engine::Vec2 ScreenPivot(const engine::Object* object) {
  engine::UiFrame f = engine::FrameOf(object);
  engine::Vec2 pivot{0.5f, 0.5f};
  if (const auto* rt = object ? object->GetComponent<engine::RectTransform>() : nullptr) pivot = rt->pivot;
  return {f.rect.x + f.rect.width * pivot.x, f.rect.y + f.rect.height * pivot.y};
}

void PlacePivotAt(engine::RectTransform& rect, engine::Vec2 screen) {
  engine::UiFrame p = engine::FrameOf(rect.object()->Parent());
  // The pivot sits at the anchors' reference point plus anchoredPosition in parent units.
  float spanX = (rect.anchorMax.x - rect.anchorMin.x) * p.rect.width;
  float spanY = (rect.anchorMax.y - rect.anchorMin.y) * p.rect.height;
  // With a parent at x 100, 400 wide, anchors 0.25 and 0.75 and pivot 0.5, refX is 100 + 100 + 100
  // = 300; a target of 340 at unit 2 gives 20.
  float refX = p.rect.x + rect.anchorMin.x * p.rect.width + spanX * rect.pivot.x;
  float refY = p.rect.y + rect.anchorMin.y * p.rect.height + spanY * rect.pivot.y;
  if (p.unit.x != 0) rect.anchoredPosition.x = (screen.x - refX) / p.unit.x;
  if (p.unit.y != 0) rect.anchoredPosition.y = (screen.y - refY) / p.unit.y;
}

void AttachKeepingScreenPlace(engine::Object* child, engine::Object* parent) {
  if (!child || !parent) return;
  auto* rt = child->GetComponent<engine::RectTransform>();
  engine::Vec2 before = ScreenPivot(child);
  child->SetParent(parent, rt == nullptr);
  if (rt) PlacePivotAt(*rt, before);
}

}  // namespace game
