/*
 * Works out the scale from canvas units to pixels and lists a canvas's graphics with their frames.
 * Gather flattens the object tree into nodes_ and graphics_, which PlaceGraphics reuses until
 * LiveEpoch changes, while the frames are computed again on each call. Enabled canvases register
 * themselves in Live, from which DrawOrder makes a sorted copy.
 */
#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/graphic.h"
#include "engine/ui/ui_system.h"

namespace engine {

float CanvasScale(Vec2 screen, Vec2 reference, float match) {
  // Written as a negated test so that NaN sizes also end up at 1.
  if (!(screen.x > 0 && screen.y > 0 && reference.x > 0 && reference.y > 0)) return 1;
  float m = Clamp01(std::isfinite(match) ? match : 0.5f);
  // In log space opposite ratios cancel: twice the width and half the height give 1 and -1, which
  // at match 0.5 blend to 0, a scale of 1.
  float logW = std::log2(screen.x / reference.x), logH = std::log2(screen.y / reference.y);
  float scale = std::exp2(LerpUnclamped(logW, logH, m));
  return std::isfinite(scale) && scale > 0 ? scale : 1;
}

float Canvas::ScaleFactor() const {
  Vec2 screen = UiScreenSize();
  if (!fitReference || !(referenceResolution.x > 0 && referenceResolution.y > 0))
    return CanvasScale(screen, referenceResolution, matchWidthOrHeight);
  // A 1080x1440 screen gives min(1, 0.75) = 0.75, and Size then reports 1440x1920 units.
  float s = std::min(screen.x / referenceResolution.x, screen.y / referenceResolution.y);
  return std::isfinite(s) && s > 0 ? s : 1;
}

UiFrame Canvas::RootFrame() const {
  Vec2 screen = UiScreenSize();
  float s = ScaleFactor();
  return {{0, 0, screen.x, screen.y}, {s, s}};
}

Vec2 Canvas::Size() const { return UiScreenSize() / ScaleFactor(); }

// A node is kept only when it or something below it holds a graphic.
void Canvas::Gather(const Object& o, int parent, bool isRoot) const {
  if (!o.ActiveSelf() || o.IsPendingDestroy()) return;
  if (!isRoot && o.GetComponent<Canvas>()) return;  // drawn by itself
  // The node goes in before its children, which need its index as their parent; if nothing came of
  // it, it is still last and can be popped.
  size_t self = nodes_.size(), graphicsBefore = graphics_.size();
  nodes_.push_back({isRoot ? nullptr : o.GetComponent<RectTransform>(), parent, 0});
  for (auto& c : o.Components())
    if (auto* g = ComponentCast<Graphic>(c.get()); g && g->IsActiveAndEnabled()) graphics_.push_back(g);
  nodes_[self].graphicsEnd = static_cast<int>(graphics_.size());
  for (auto& child : o.Children()) Gather(*child, static_cast<int>(self), false);
  if (nodes_.size() == self + 1 && graphics_.size() == graphicsBefore) nodes_.pop_back();
}

void Canvas::PlaceGraphics(std::vector<PlacedGraphic>& out) const {
  out.clear();
  if (!IsActiveAndEnabled()) return;
  // The kept pointers hold only for the epoch they were gathered in.
  if (gatheredEpoch_ != LiveEpoch()) {
    nodes_.clear();
    graphics_.clear();
    Gather(*object(), -1, true);
    gatheredEpoch_ = LiveEpoch();
  }
  frames_.resize(nodes_.size());
  const UiFrame root = RootFrame(), safe = SafeAreaOf(root);
  int next = 0;
  for (size_t i = 0; i < nodes_.size(); ++i) {
    const Node& n = nodes_[i];
    // Parents precede children in nodes_, so the parent's frame is already computed in this pass.
    if (n.parent < 0) frames_[i] = root;
    else frames_[i] = n.rect ? n.rect->LayoutIn(frames_[n.parent], safe) : frames_[n.parent];
    // Ends of 1, 1 and 3 give the first node graphic 0, the second none and the third graphics 1
    // and 2.
    for (; next < n.graphicsEnd; ++next) out.push_back({graphics_[next], frames_[i]});
  }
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
  std::vector<Canvas*> order;
  DrawOrder(order);
  return order;
}

void Canvas::DrawOrder(std::vector<Canvas*>& out) {
  // Sorting a copy leaves Live in the order shown, which settles ties: A, B, C with orders 5, 0, 5
  // come out as B, A, C.
  out = Live();
  // A stable insertion sort: a handful of canvases, and no buffer to allocate each frame.
  for (size_t i = 1; i < out.size(); ++i)
    for (size_t j = i; j > 0 && out[j]->sortOrder < out[j - 1]->sortOrder; --j) std::swap(out[j], out[j - 1]);
}

Canvas* CanvasOf(const Object* object) {
  for (const Object* o = object; o; o = o->Parent())
    if (Canvas* c = o->GetComponent<Canvas>()) return c;
  return nullptr;
}

}  // namespace engine
