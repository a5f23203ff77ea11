// The target area of a change counter: one flag per texel of the counted texture, drawn from UV
// shapes. Texel (x, y) is inside a shape when its centre ((x + 0.5) / width, (y + 0.5) / height)
// is. Shapes add to what is already set; a polygon's rings combine even-odd, so inner rings cut
// holes. Line widths are in u units (a part of the texture's width) and are round in texel space.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/math/math.h"
#include "engine/paint/paint_surface.h"
#include "engine/paint/paint_texture.h"
#include "engine/paint/paint_warn.h"

namespace engine {

class PaintMask {
 public:
  PaintMask() = default;
  PaintMask(int width, int height);
  static PaintMask For(const PaintTexture& texture) { return {texture.Width(), texture.Height()}; }

  int Width() const { return width_; }
  int Height() const { return height_; }
  bool At(int x, int y) const { return bits_[static_cast<size_t>(y) * width_ + x] != 0; }
  const uint8_t* Row(int y) const { return bits_.data() + static_cast<size_t>(y) * width_; }
  int Count() const;
  TexelRect Bounds() const;  // smallest rectangle holding every set texel

  void Set(int x, int y, bool on);
  void Clear();
  void AddRect(UvRect rect);
  void AddPolygon(std::span<const Vec2> ring);
  void AddPolygonRings(std::span<const std::vector<Vec2>> rings);
  void AddPolyline(std::span<const Vec2> points, float width, bool closed = false);
  // Glyph strokes drawn in a unit box, placed into `into` (a letter on a stencil, for instance).
  void AddStrokes(std::span<const std::vector<Vec2>> strokes, float width, UvRect into = {});

 private:
  void FillSpan(int y, float from, float to);
  void AddCapsule(Vec2 a, Vec2 b, float radius);

  int width_ = 0, height_ = 0;
  std::vector<uint8_t> bits_;
  WarnOnce warn_;
};

}  // namespace engine
