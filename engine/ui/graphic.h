// Graphic: a UI element that draws quads inside its rect and can be hit by a ray caster.
// The drawn colour is color times the tint that buttons and sliders set for their states, so
// game code may change color freely without undoing a press or disabled look. A graphic
// with raycastTarget is hit anywhere inside its rect, even when fully transparent (invisible
// tap areas rely on that).
#pragma once

#include <vector>

#include "engine/ui/rect_transform.h"

namespace engine {

class Canvas;

class Graphic : public Component {
 public:
  Color color = Color::White();
  bool raycastTarget = true;

  // Appends this graphic's quads for its laid-out frame, back to front.
  virtual void Populate(const UiFrame& frame, std::vector<Quad2D>& out) = 0;

  void SetTint(Color tint) { tint_ = tint; }
  Color Tint() const { return tint_; }
  Color DrawColor() const { return {color.r * tint_.r, color.g * tint_.g, color.b * tint_.b, color.a * tint_.a}; }

  Canvas* GetCanvas() const;
  Rect2D ScreenRect() const { return FrameOf(object()).rect; }

 private:
  Color tint_ = Color::White();
};

// Appends an upright quad (skipped when empty).
void AddQuad(std::vector<Quad2D>& out, const Rect2D& rect, const Rect2D& uv, const Texture* texture, Color color);

}  // namespace engine
