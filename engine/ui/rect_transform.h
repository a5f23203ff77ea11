// Rect transforms: where a UI element sits inside its parent's rect. Anchors are fractions of
// the parent's rect; anchoredPosition (the pivot's offset from the anchors' reference point)
// and sizeDelta (the size beyond the anchors' span) are in canvas units, which the canvas
// turns into pixels. Nothing is cached: every rect follows the current screen size, so a
// resize or a rotation never leaves a stale layout. The object's local scale (x, y) and
// visualScale scale the element about its pivot, and its children with it.
#pragma once

#include "engine/core/object.h"
#include "engine/render/render_frame.h"

namespace engine {

// A laid-out element: its rect in screen pixels (origin bottom-left) and how many pixels one
// canvas unit spans inside it (the canvas scale times every scale on the way down).
struct UiFrame {
  Rect2D rect;
  Vec2 unit{1, 1};
};

// Min edges inclusive, max edges exclusive, so neighbouring rects never both claim a point.
bool RectContains(const Rect2D& rect, Vec2 point);

class RectTransform : public Component {
 public:
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchoredPosition;
  Vec2 sizeDelta{100, 100};
  float visualScale = 1;  // press feedback and effects, on top of the local scale
  // Lays out inside the screen's safe area (clear of a notch and a home bar) instead of the
  // parent's rect; anchors and offsets then work inside that area.
  bool inSafeArea = false;

  // Fills the parent, inset by the given margin (canvas units) on every side.
  void Stretch(float inset = 0);
  // Anchors and pivot at one point of the parent (0..1), with a fixed size.
  void Place(Vec2 anchor, Vec2 position, Vec2 size);

  UiFrame LayoutIn(const UiFrame& parent) const;
  // With the canvas's safe area at hand (a canvas laying out its whole tree).
  UiFrame LayoutIn(const UiFrame& parent, const UiFrame& safeArea) const;
  UiFrame Frame() const;  // laid out from the canvas down
  Rect2D ScreenRect() const { return Frame().rect; }
};

// A canvas's root frame less the safe-area insets.
UiFrame SafeAreaOf(const UiFrame& root);

// The frame of any object under a canvas: a canvas covers the screen, an object without a
// RectTransform fills its parent, an object outside every canvas gets the bare screen.
UiFrame FrameOf(const Object* object);

}  // namespace engine
