/*
 * Computes a canvas's pixels-per-unit scale and walks its object tree to hand each live graphic
 * its laid-out frame. RootFrame turns the screen and the scale into the frame that VisitGraphics
 * starts from, and each RectTransform on the way down derives its own from its parent's. Enabled
 * canvases register in a shared list, which DrawOrder copies and sorts.
 */
#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/graphic.h"
#include "engine/ui/ui_system.h"

namespace engine {

// With match 0.5, a screen twice the reference width and equal in height gives logs 1 and 0, so
// the scale is 2^0.5, about 1.41. Unusable sizes give 1, so the result can be divided by.
float CanvasScale(Vec2 screen, Vec2 reference, float match) {
  if (!(screen.x > 0 && screen.y > 0 && reference.x > 0 && reference.y > 0)) return 1;
  float m = Clamp01(std::isfinite(match) ? match : 0.5f);
  float logW = std::log2(screen.x / reference.x), logH = std::log2(screen.y / reference.y);
  float scale = std::exp2(LerpUnclamped(logW, logH, m));
  return std::isfinite(scale) && scale > 0 ? scale : 1;
}

float Canvas::ScaleFactor() const {
  Vec2 screen = UiScreenSize();
  if (!fitReference || !(referenceResolution.x > 0 && referenceResolution.y > 0))
    return CanvasScale(screen, referenceResolution, matchWidthOrHeight);
  float s = std::min(screen.x / referenceResolution.x, screen.y / referenceResolution.y);
  return std::isfinite(s) && s > 0 ? s : 1;
}

UiFrame Canvas::RootFrame() const {
  Vec2 screen = UiScreenSize();
  float s = ScaleFactor();
  return {{0, 0, screen.x, screen.y}, {s, s}};
}

Vec2 Canvas::Size() const { return UiScreenSize() / ScaleFactor(); }

namespace {

void Visit(const Object& o, const UiFrame& parent, bool isRoot,
           const std::function<void(Graphic&, const UiFrame&)>& visit) {
  // An inactive object hides its whole subtree, as the walk stops here.
  if (!o.ActiveSelf() || o.IsPendingDestroy()) return;
  if (!isRoot && o.GetComponent<Canvas>()) return;  // drawn by itself
  UiFrame frame = parent;
  // The root keeps the full-screen frame even if it has a RectTransform; an object without one
  // passes its parent's frame on.
  if (!isRoot)
    if (const RectTransform* rt = o.GetComponent<RectTransform>()) frame = rt->LayoutIn(parent);
  for (auto& c : o.Components())
    if (auto* g = ComponentCast<Graphic>(c.get()); g && g->IsActiveAndEnabled()) visit(*g, frame);
  for (auto& child : o.Children()) Visit(*child, frame, false, visit);
}

}  // namespace

void Canvas::VisitGraphics(const std::function<void(Graphic&, const UiFrame&)>& visit) const {
  if (!IsActiveAndEnabled()) return;
  Visit(*object(), RootFrame(), true, visit);
}

std::vector<Canvas*>& Canvas::Live() {
  static std::vector<Canvas*> live;
  return live;
}

void Canvas::OnEnable() { Live().push_back(this); }

void Canvas::OnDisable() {
  auto& live = Live();
  live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

std::vector<Canvas*> Canvas::DrawOrder() {
  std::vector<Canvas*> order = Live();
  // A stable sort keeps canvases of equal sortOrder in the order they were enabled.
  std::stable_sort(order.begin(), order.end(), [](Canvas* a, Canvas* b) { return a->sortOrder < b->sortOrder; });
  return order;
}

Canvas* CanvasOf(const Object* object) {
  for (const Object* o = object; o; o = o->Parent())
    if (Canvas* c = o->GetComponent<Canvas>()) return c;
  return nullptr;
}

}  // namespace engine
