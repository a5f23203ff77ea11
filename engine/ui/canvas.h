// Canvas: the root of a UI tree, covering the whole screen. Its layout is authored at a
// reference resolution (1080x1920 portrait) and scaled to the screen by blending the width
// and height ratios in log space (matchWidthOrHeight 0 = width, 1 = height), so the same
// layout reads well on tall phones and on letterboxed desktops. Canvases draw in ascending
// sortOrder (equal orders in the order they were shown); a canvas below another canvas still
// covers the screen and draws on its own, with its own sort order.
#pragma once

#include <functional>
#include <vector>

#include "engine/ui/rect_transform.h"

namespace engine {

class Graphic;

// Pixels per canvas unit for a screen, a reference resolution and a match blend.
float CanvasScale(Vec2 screen, Vec2 reference, float matchWidthOrHeight);

class Canvas : public Component {
 public:
  Vec2 referenceResolution{1080, 1920};
  float matchWidthOrHeight = 0.5f;
  // The whole reference rect fits on the screen (the smaller of the two ratios wins), so a
  // layout made for 1080x1920 never runs off a short or a narrow screen. Off: the blend above.
  bool fitReference = true;
  int sortOrder = 0;

  float ScaleFactor() const;
  UiFrame RootFrame() const;  // the whole screen, in pixels, with the scale factor as unit
  Vec2 Size() const;  // the screen in canvas units

  // Every live graphic of this canvas with its frame, back to front (parents before
  // children, siblings in order); nested canvases are left to themselves.
  void VisitGraphics(const std::function<void(Graphic&, const UiFrame&)>& visit) const;

  void OnEnable() override;
  void OnDisable() override;

  // Live canvases, back to front.
  static std::vector<Canvas*> DrawOrder();

 private:
  static std::vector<Canvas*>& Live();
};

// The nearest canvas at or above the object, or null.
Canvas* CanvasOf(const Object* object);

}  // namespace engine
