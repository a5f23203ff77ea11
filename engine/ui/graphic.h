// Graphic: a UI element that draws quads inside its rect and can be hit by a ray caster.
// The drawn colour is color times the tint that buttons and sliders set for their states, so
// game code may change color freely without undoing a press or disabled look. A graphic
// with raycastTarget is hit anywhere inside its rect, even when fully transparent (invisible
// tap areas rely on that).
#pragma once

#include <cstring>
#include <type_traits>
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

// The quads a graphic made, kept with the values they were made from: most labels and panels
// look the same frame after frame, and the same values to the bit make the same quads, so
// they are drawn again without being made again. Inputs is a plain struct of those values,
// best without padding (a stray padding byte only costs a remake).
template <class Inputs>
class KeptQuads {
  static_assert(std::is_trivially_copyable_v<Inputs>);

 public:
  bool MadeFrom(const Inputs& in) const { return valid_ && std::memcmp(&in, &inputs_, sizeof(Inputs)) == 0; }
  // Empties the kept list, to be made again from these inputs.
  std::vector<Quad2D>& Remake(const Inputs& in) {
    std::memcpy(&inputs_, &in, sizeof(Inputs));
    valid_ = true;
    quads_.clear();
    return quads_;
  }
  void AppendTo(std::vector<Quad2D>& out) const { out.insert(out.end(), quads_.begin(), quads_.end()); }

 private:
  Inputs inputs_{};
  bool valid_ = false;
  std::vector<Quad2D> quads_;
};

// Appends an upright quad (skipped when empty).
void AddQuad(std::vector<Quad2D>& out, const Rect2D& rect, const Rect2D& uv, const Texture* texture, Color color);

}  // namespace engine
