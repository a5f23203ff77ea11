/*
 * Paints layered shapes into a premultiplied float buffer. Each fill walks the image in tiles,
 * asks the shape for its distance, turns that into coverage and blends the colour over what is
 * there, so call order is layer order. Rgba converts the result to straight alpha at the end. The
 * distance functions and helpers below supply the shapes.
 */
#include "engine/ui/sprite_painter.h"

#include <cmath>

#include "engine/render/texture.h"

namespace engine {

SpritePainter::SpritePainter(int width, int height, bool everyPixel)
    : width_(std::max(width, 1)), height_(std::max(height, 1)), everyPixel_(everyPixel),
      pixels_(size_t(width_) * height_, Color::Clear()) {}

template <class F>
void SpritePainter::ForTiles(const Sdf& shape, float reach, bool canBeFull, F&& pixel) {
  constexpr int kTile = 8;
  // Both axes are divided by the width, which keeps units square; y runs up to height / width.
  float unit = float(width_);
  for (int ty = 0; ty < height_; ty += kTile)
    for (int tx = 0; tx < width_; tx += kTile) {
      int x1 = std::min(tx + kTile, width_), y1 = std::min(ty + kTile, height_);
      bool full = false;
      if (!everyPixel_) {
        float d = shape({(tx + x1) * 0.5f / unit, (ty + y1) * 0.5f / unit});
        // Half the tile's diagonal, the farthest a pixel can lie from the sampled centre. A full
        // tile in a 64-pixel-wide sprite gives 5.66 / 64, about 0.088.
        float half = 0.5f * std::sqrt(float((x1 - tx) * (x1 - tx) + (y1 - ty) * (y1 - ty))) / unit;
        if (d > half + reach) continue;  // no pixel of the tile is reached
        // The extra half pixel ensures every pixel in the tile would reach coverage 1, so skipping
        // its own distance test changes nothing.
        full = canBeFull && d < -(half + 0.5f / unit);
      }
      for (int y = ty; y < y1; ++y)
        for (int x = tx; x < x1; ++x) pixel(x, y, full);
    }
}

void SpritePainter::Blend(int x, int y, Color c, float coverage) {
  float a = c.a * coverage;
  if (a <= 0) return;
  Color& d = pixels_[size_t(y) * width_ + x];
  float keep = 1 - a;
  // Premultiplied "over": opaque red at coverage 0.5 on opaque white gives (1, 0.5, 0.5, 1).
  d = {c.r * a + d.r * keep, c.g * a + d.g * keep, c.b * a + d.b * keep, a + d.a * keep};
}

void SpritePainter::Fill(const Sdf& shape, const Paint& paint) {
  float unit = float(width_);
  ForTiles(shape, 0.5f / unit, true, [&](int x, int y, bool full) {
    Vec2 p{(x + 0.5f) / unit, (y + 0.5f) / unit};
    // A ramp one pixel wide centred on the outline: 0.5 on the edge, 0.25 a quarter pixel outside,
    // 0 from half a pixel out.
    float coverage = full ? 1.0f : Clamp01(0.5f - shape(p) * unit);
    if (coverage > 0) Blend(x, y, paint(p), coverage);
  });
}

void SpritePainter::Fill(const Sdf& shape, Color color) {
  Fill(shape, [color](Vec2) { return color; });
}

void SpritePainter::Soft(const Sdf& shape, Color color, float blur) {
  // At least one pixel of blur, which also keeps the division below away from zero.
  float unit = float(width_), b = std::max(blur, 1.0f / unit);
  // Beyond 1.2 blurs out the coverage is under 1e-3 and skipped anyway.
  ForTiles(shape, 1.2f * b, false, [&](int x, int y, bool) {
    Vec2 p{(x + 0.5f) / unit, (y + 0.5f) / unit};
    float coverage = 0.5f * std::erfc(shape(p) / (b * 0.5f));
    if (coverage > 1e-3f) Blend(x, y, color, std::min(coverage, 1.0f));
  });
}

std::vector<uint8_t> SpritePainter::Rgba() const {
  std::vector<uint8_t> out(pixels_.size() * 4);
  for (size_t i = 0; i < pixels_.size(); ++i) {
    const Color& c = pixels_[i];
    // Undoes the premultiplication; nearly transparent pixels become black instead of dividing by
    // almost zero.
    float inv = c.a > 1e-6f ? 1 / c.a : 0;
    PackColor({c.r * inv, c.g * inv, c.b * inv, c.a}, &out[i * 4]);
  }
  return out;
}

Paint Gradient(Color top, Color bottom, float yTop, float yBottom) {
  return [=](Vec2 p) { return Lerp(bottom, top, InverseLerp(yBottom, yTop, p.y)); };
}

namespace sdf {

float Circle(Vec2 p, Vec2 c, float r) { return (p - c).Length() - r; }

float Ellipse(Vec2 p, Vec2 c, Vec2 radii) {
  Vec2 q{(p.x - c.x) / radii.x, (p.y - c.y) / radii.y};
  // Scaling by the smaller radius keeps the value from changing faster than the point moves, which
  // the tile skip relies on. Both radii must be non-zero.
  return (q.Length() - 1) * std::min(radii.x, radii.y);
}

float Box(Vec2 p, Vec2 c, Vec2 half, float r) {
  Vec2 q{std::fabs(p.x - c.x) - half.x + r, std::fabs(p.y - c.y) - half.y + r};
  Vec2 outside{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
  // The first term measures outside the box shrunk by r, the second inside it; subtracting r
  // rounds the corners.
  return outside.Length() + std::min(std::max(q.x, q.y), 0.0f) - r;
}

float Capsule(Vec2 p, Vec2 a, Vec2 b, float r) {
  Vec2 pa = p - a, ba = b - a;
  float len = Dot(ba, ba);
  // Equal end points give h = 0, so the capsule becomes a circle.
  float h = len > 0 ? Clamp01(Dot(pa, ba) / len) : 0;
  return (pa - ba * h).Length() - r;
}

float Polygon(Vec2 p, const std::vector<Vec2>& v) {
  // Too few points count as far outside, so nothing is painted.
  if (v.size() < 3) return 1e9f;
  float d = Dot(p - v[0], p - v[0]);
  float s = 1;
  for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
    Vec2 e = v[j] - v[i], w = p - v[i];
    float len = Dot(e, e);
    Vec2 b = w - e * (len > 0 ? Clamp01(Dot(w, e) / len) : 0);
    d = std::min(d, Dot(b, b));
    bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
    // Flips the sign at each edge crossed by a horizontal ray from p (even-odd). The mixed >= and
    // < count a shared corner once.
    if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
  }
  return s * std::sqrt(d);
}

float Arc(Vec2 p, Vec2 c, float r, float a0, float a1, float halfWidth) {
  Vec2 d = p - c;
  float angle = std::atan2(d.y, d.x) * kRadToDeg;
  // Degrees past a0, wrapped to 0..360. With a0 = 300 and a1 = 420, a point at 10 degrees gives
  // 430, wrapped to 70, which is within the sweep of 120.
  float t = std::fmod(angle - a0 + 720.0f, 360.0f);
  if (t <= a1 - a0) return std::fabs(d.Length() - r) - halfWidth;
  Vec2 e0 = c + Vec2{std::cos(a0 * kDegToRad), std::sin(a0 * kDegToRad)} * r;
  Vec2 e1 = c + Vec2{std::cos(a1 * kDegToRad), std::sin(a1 * kDegToRad)} * r;
  // Beyond the sweep the nearer end point counts, which gives round caps.
  return std::min((p - e0).Length(), (p - e1).Length()) - halfWidth;
}

std::vector<Vec2> StarPoints(Vec2 c, float outer, float inner) {
  std::vector<Vec2> pts;
  for (int i = 0; i < 10; ++i) {
    float a = (90.0f + 36.0f * float(i)) * kDegToRad;
    // Even steps are tips and odd ones notches, 36 degrees apart starting straight up.
    float r = i % 2 ? inner : outer;
    pts.push_back({c.x + std::cos(a) * r, c.y + std::sin(a) * r});
  }
  return pts;
}

// Turns the point counter-clockwise; applied to a sample point before a distance function, it
// turns the shape clockwise.
Vec2 Rotate(Vec2 p, Vec2 c, float degrees) {
  float a = degrees * kDegToRad, cs = std::cos(a), sn = std::sin(a);
  Vec2 d = p - c;
  return {c.x + d.x * cs - d.y * sn, c.y + d.x * sn + d.y * cs};
}

}  // namespace sdf
}  // namespace engine
