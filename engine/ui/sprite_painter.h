// A small vector painter for sprites drawn in code. Shapes are signed distance functions in
// the sprite's own units (x from 0 to 1 across its width, y up, negative inside); each fill
// is antialiased from the distance and laid "over" what is already painted, so art is built
// in layers (rim, face, highlight) and stays crisp at any sprite size.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/math/math.h"

namespace engine {

using Sdf = std::function<float(Vec2)>;
using Paint = std::function<Color(Vec2)>;

// Fills look at the distance once per tile of 8 x 8 pixels and skip a tile the shape cannot
// reach (or fill it whole when it lies deep inside): exact for shapes whose distance changes no
// faster than the distance itself, as every shape below does. everyPixel evaluates each pixel,
// the reference the tiled fill is checked against.
class SpritePainter {
 public:
  SpritePainter(int width, int height, bool everyPixel = false);
  int Width() const { return width_; }
  int Height() const { return height_; }
  float Top() const { return float(height_) / float(width_); }  // the height in units

  void Fill(const Sdf& shape, Color color);
  void Fill(const Sdf& shape, const Paint& paint);
  // Soft-edged: half covered on the outline, fading out over about blur units (shadows).
  void Soft(const Sdf& shape, Color color, float blur);
  // Straight-alpha RGBA, rows bottom-up.
  std::vector<uint8_t> Rgba() const;

 private:
  void Blend(int x, int y, Color c, float coverage);
  // Calls pixel(x, y, full) for the pixels of every tile whose centre distance says the shape
  // may reach it (reach: how far outside the edge it still shows), full when deep inside.
  template <class F>
  void ForTiles(const Sdf& shape, float reach, bool canBeFull, F&& pixel);
  int width_, height_;
  bool everyPixel_ = false;
  std::vector<Color> pixels_;  // premultiplied
};

// A vertical gradient from top colour (at y = top) to bottom colour (at y = bottom).
Paint Gradient(Color top, Color bottom, float yTop, float yBottom);

namespace sdf {
float Circle(Vec2 p, Vec2 centre, float radius);
float Ellipse(Vec2 p, Vec2 centre, Vec2 radii);  // approximate, good enough for small eyes
float Box(Vec2 p, Vec2 centre, Vec2 half, float cornerRadius);
float Capsule(Vec2 p, Vec2 a, Vec2 b, float radius);
float Polygon(Vec2 p, const std::vector<Vec2>& points);
// A stroked circular arc from degrees a0 counter-clockwise to a1 (0 = +x).
float Arc(Vec2 p, Vec2 centre, float radius, float a0, float a1, float halfWidth);
// A five-pointed star, one point up.
std::vector<Vec2> StarPoints(Vec2 centre, float outer, float inner);
Vec2 Rotate(Vec2 p, Vec2 centre, float degrees);
inline float Union(float a, float b) { return std::min(a, b); }
inline float Cut(float a, float b) { return std::max(a, -b); }
inline float Intersect(float a, float b) { return std::max(a, b); }
}  // namespace sdf

}  // namespace engine
