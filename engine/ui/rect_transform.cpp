/*
 * Computes where UI elements sit on screen, from anchors, offsets and scales. FrameOf climbs the
 * parents to a canvas or to the top, then each RectTransform on the way back down lays itself out
 * in the frame above it. Each call repeats that walk, so results follow changes at once.
 */
#include "engine/ui/rect_transform.h"

#include <algorithm>

#include "engine/ui/canvas.h"
#include "engine/ui/ui_system.h"

namespace engine {

bool RectContains(const Rect2D& r, Vec2 p) {
  return p.x >= r.x && p.y >= r.y && p.x < r.x + r.width && p.y < r.y + r.height;
}

void RectTransform::Stretch(float inset) {
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  anchoredPosition = {0, 0};
  // Size adds to the anchor span: an inset of 10 in a 300 wide parent leaves 280, centred by the
  // default pivot.
  sizeDelta = {-2 * inset, -2 * inset};
}

void RectTransform::Place(Vec2 anchor, Vec2 position, Vec2 size) {
  // Sharing one point pins like to like: anchor (1, 1) holds the element's top right corner to the
  // parent's.
  anchorMin = anchorMax = pivot = anchor;
  anchoredPosition = position;
  sizeDelta = size;
}

namespace {

// One axis: the element's span inside the parent's span [start, start + length).
void LayoutAxis(float start, float length, float unit, float aMin, float aMax, float pivot, float offset, float delta,
                float scale, float* outStart, float* outLength) {
  float anchorStart = start + aMin * length;
  float span = (aMax - aMin) * length;
  float size = (span + delta * unit) * scale;
  if (!(size > 0)) size = 0;  // negative and NaN sizes collapse instead of flipping
  // Scale is left out here, so scaling keeps the pivot in place. In a 400 pixel parent at unit 2,
  // centred, offset 10 and delta 100 give size 200 from 120; at scale 0.5, size 100 from 170.
  float pivotPoint = anchorStart + span * pivot + offset * unit;
  *outStart = pivotPoint - size * pivot;
  *outLength = size;
}

}  // namespace

UiFrame SafeAreaOf(const UiFrame& root) {
  UiFrame f = root;
  ScreenInsets in = UiSafeInsets();
  f.rect.x += in.left;
  f.rect.y += in.bottom;
  // Insets wider than the frame leave a zero size, never a negative one.
  f.rect.width = std::max(0.0f, f.rect.width - in.left - in.right);
  f.rect.height = std::max(0.0f, f.rect.height - in.top - in.bottom);
  return f;
}

UiFrame RectTransform::LayoutIn(const UiFrame& given) const {
  if (!inSafeArea) return LayoutIn(given, given);
  const Canvas* canvas = CanvasOf(object());
  return LayoutIn(given, canvas ? SafeAreaOf(canvas->RootFrame()) : given);
}

UiFrame RectTransform::LayoutIn(const UiFrame& given, const UiFrame& safeArea) const {
  const UiFrame& parent = inSafeArea ? safeArea : given;
  Vec3 local = transform().LocalScale();
  Vec2 scale{local.x * visualScale, local.y * visualScale};
  UiFrame f;
  LayoutAxis(parent.rect.x, parent.rect.width, parent.unit.x, anchorMin.x, anchorMax.x, pivot.x, anchoredPosition.x,
             sizeDelta.x, scale.x, &f.rect.x, &f.rect.width);
  LayoutAxis(parent.rect.y, parent.rect.height, parent.unit.y, anchorMin.y, anchorMax.y, pivot.y, anchoredPosition.y,
             sizeDelta.y, scale.y, &f.rect.y, &f.rect.height);
  // Children measure in this unit, which is how they inherit the scale.
  f.unit = {parent.unit.x * scale.x, parent.unit.y * scale.y};
  return f;
}

UiFrame RectTransform::Frame() const { return FrameOf(object()); }

UiFrame FrameOf(const Object* object) {
  if (!object) {
    Vec2 screen = UiScreenSize();
    return {{0, 0, screen.x, screen.y}, {1, 1}};
  }
  // Tested before the RectTransform, so a canvas uses its root frame even when its object has
  // both.
  if (const Canvas* canvas = object->GetComponent<Canvas>()) return canvas->RootFrame();
  UiFrame parent = FrameOf(object->Parent());
  if (const RectTransform* rt = object->GetComponent<RectTransform>()) return rt->LayoutIn(parent);
  return parent;
}

}  // namespace engine
