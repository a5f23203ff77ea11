// Canvas: the root of a UI tree, covering the whole screen. Its layout is authored at a
// reference resolution (1080x1920 portrait) and scaled to the screen by blending the width
// and height ratios in log space (matchWidthOrHeight 0 = width, 1 = height), so the same
// layout reads well on tall phones and on letterboxed desktops. Canvases draw in ascending
// sortOrder (equal orders in the order they were shown); a canvas below another canvas still
// covers the screen and draws on its own, with its own sort order.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/ui/rect_transform.h"

namespace engine {

class Graphic;

// A graphic with the frame it is laid out in.
struct PlacedGraphic {
  Graphic* graphic;
  UiFrame frame;
};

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

  // Replaces out with every live graphic of this canvas and its frame, back to front (parents
  // before children, siblings in order); nested canvases are left to themselves. Frames are laid
  // out now, from every field as it stands; only which objects to visit is kept between calls,
  // until a component comes or goes, is shown or hidden, or the tree is reordered.
  void PlaceGraphics(std::vector<PlacedGraphic>& out) const;

  void OnEnable() override;
  void OnDisable() override;

  // Live canvases, back to front.
  static std::vector<Canvas*> DrawOrder();
  static void DrawOrder(std::vector<Canvas*>& out);  // into a list kept by the caller

 private:
  static std::vector<Canvas*>& Live();

  // The objects under the canvas that hold a graphic or lead to one, parents first.
  struct Node {
    const RectTransform* rect;  // null: the parent's frame
    int parent;                 // index of the parent node; -1 for the canvas itself
    int graphicsEnd;            // this node's graphics end here in graphics_ (they start where the previous node's end)
  };
  void Gather(const Object& o, int parent, bool isRoot) const;
  mutable uint64_t gatheredEpoch_ = 0;  // 0: never gathered
  mutable std::vector<Node> nodes_;
  mutable std::vector<Graphic*> graphics_;
  mutable std::vector<UiFrame> frames_;
};

// The nearest canvas at or above the object, or null.
Canvas* CanvasOf(const Object* object);

}  // namespace engine
