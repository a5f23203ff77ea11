/*
 * Rasterises UV shapes into a mask of one byte per texel, holding 0 or 1. Polygons are filled row
 * by row from sorted edge crossings, while lines and strokes are broken into capsules tested texel
 * by texel. The Add methods write only ones, so shapes pile up in any order until Set or Clear
 * takes texels away. Shape bounds are clamped to the mask before any write, so shapes may lie
 * partly or wholly outside it.
 */
#include "engine/paint/paint_mask.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Projects p onto the segment and clamps to its ends, which gives capsules their round caps. When
// a equals b the length is 0 and t stays 0, so the result is the distance to that point.
float DistanceSqToSegment(Vec2 p, Vec2 a, Vec2 b) {
  Vec2 ab = b - a;
  float len = Dot(ab, ab);
  float t = len > 0 ? Clamp01(Dot(p - a, ab) / len) : 0.0f;
  Vec2 d = p - (a + ab * t);
  return Dot(d, d);
}

// Clamps before converting, so shapes far outside the texture never overflow an int.
int ToTexel(float v, int lo, int hi) { return static_cast<int>(std::clamp(v, float(lo), float(hi))); }

bool AllFinite(std::span<const Vec2> points) {
  return std::all_of(points.begin(), points.end(),
                     [](Vec2 p) { return std::isfinite(p.x) && std::isfinite(p.y); });
}

}  // namespace

// A size of zero or less leaves a 0 x 0 mask: the row loops do nothing and Set rejects each
// coordinate.
PaintMask::PaintMask(int width, int height) {
  if (width <= 0 || height <= 0) return;
  width_ = width;
  height_ = height;
  bits_.assign(static_cast<size_t>(width) * height, 0);
}

// Counting bytes equal to 1 works because the writers store nothing but 0 and 1.
int PaintMask::Count() const { return static_cast<int>(std::count(bits_.begin(), bits_.end(), 1)); }

TexelRect PaintMask::Bounds() const {
  TexelRect r;
  for (int y = 0; y < height_; ++y) {
    const uint8_t* row = Row(y);
    const uint8_t* first = std::find(row, row + width_, 1);
    if (first == row + width_) continue;
    // This scan needs no lower bound, since the row is known to hold a set texel at first.
    int last = width_ - 1;
    while (row[last] == 0) --last;
    r = r.Union({static_cast<int>(first - row), y, last + 1, y + 1});
  }
  return r;
}

void PaintMask::Set(int x, int y, bool on) {
  if (x >= 0 && y >= 0 && x < width_ && y < height_) bits_[static_cast<size_t>(y) * width_ + x] = on;
}

void PaintMask::Clear() { std::fill(bits_.begin(), bits_.end(), 0); }

void PaintMask::FillSpan(int y, float from, float to) {
  // Texel x is inside when its centre x + 0.5 lies in [from, to).
  int xa = ToTexel(std::ceil(from - 0.5f), 0, width_);
  // A span from 1.2 to 3.5 gives xa = ceil(0.7) = 1 and xb = ceil(3.0) = 3, so texels 1 and 2 are
  // set. Spans that share an edge therefore neither overlap nor leave a gap.
  int xb = ToTexel(std::ceil(to - 0.5f), 0, width_);
  if (xa < xb) std::fill(bits_.begin() + static_cast<size_t>(y) * width_ + xa,
                         bits_.begin() + static_cast<size_t>(y) * width_ + xb, 1);
}

void PaintMask::AddRect(UvRect r) {
  std::vector<Vec2> ring{r.min, {r.max.x, r.min.y}, r.max, {r.min.x, r.max.y}};
  AddPolygon(ring);
}

void PaintMask::AddPolygon(std::span<const Vec2> ring) {
  std::vector<Vec2> copy(ring.begin(), ring.end());
  AddPolygonRings(std::span<const std::vector<Vec2>>(&copy, 1));
}

void PaintMask::AddPolygonRings(std::span<const std::vector<Vec2>> rings) {
  float vMin = 1e30f, vMax = -1e30f;
  for (const auto& ring : rings) {
    // All rings are checked before anything is drawn, so one bad ring rejects the whole polygon
    // instead of leaving it half filled.
    if (ring.size() < 3 || !AllFinite(ring)) {
      warn_("paint mask: a polygon needs at least 3 finite points");
      return;
    }
    for (Vec2 p : ring) {
      vMin = std::min(vMin, p.y);
      vMax = std::max(vMax, p.y);
    }
  }
  if (rings.empty() || width_ == 0) return;
  // The row range is deliberately a little wide. With height 8 and v from 0.25 to 0.5 it covers
  // rows 1 to 4; the centres of rows 1 and 4 cross no edge, so only rows 2 and 3 are filled.
  int y0 = ToTexel(std::floor(vMin * height_ - 0.5f), 0, height_);
  int y1 = ToTexel(std::ceil(vMax * height_ + 0.5f), 0, height_);
  std::vector<float> cross;
  for (int y = y0; y < y1; ++y) {
    float vc = (y + 0.5f) / height_;
    cross.clear();
    for (const auto& ring : rings)
      for (size_t i = 0; i < ring.size(); ++i) {
        Vec2 p = ring[i], q = ring[(i + 1) % ring.size()];
        // Horizontal edges are skipped here too, which keeps q.y - p.y from being zero in the
        // division below.
        if ((p.y <= vc) == (q.y <= vc)) continue;  // half-open, so shared vertices count once
        cross.push_back((p.x + (vc - p.y) * (q.x - p.x) / (q.y - p.y)) * width_);
      }
    std::sort(cross.begin(), cross.end());
    // Closed rings cross a row an even number of times, so sorted crossings pair up. Crossings at
    // 1, 3, 5 and 7 fill 1 to 3 and 5 to 7, leaving 3 to 5 as a hole.
    for (size_t i = 0; i + 1 < cross.size(); i += 2) FillSpan(y, cross[i], cross[i + 1]);
  }
}

void PaintMask::AddCapsule(Vec2 a, Vec2 b, float radius) {
  int x0 = ToTexel(std::floor(std::min(a.x, b.x) - radius), 0, width_);
  int x1 = ToTexel(std::ceil(std::max(a.x, b.x) + radius) + 1, 0, width_);
  int y0 = ToTexel(std::floor(std::min(a.y, b.y) - radius), 0, height_);
  int y1 = ToTexel(std::ceil(std::max(a.y, b.y) + radius) + 1, 0, height_);
  float r2 = radius * radius;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x)
      if (DistanceSqToSegment({x + 0.5f, y + 0.5f}, a, b) <= r2)
        bits_[static_cast<size_t>(y) * width_ + x] = 1;
}

void PaintMask::AddPolyline(std::span<const Vec2> points, float width, bool closed) {
  // Written as a negated comparison so that NaN is rejected as well.
  if (!(width > 0) || !std::isfinite(width)) {
    warn_("paint mask: line width must be above 0");
    return;
  }
  if (!AllFinite(points)) {
    warn_("paint mask: line points must be finite");
    return;
  }
  if (points.empty() || width_ == 0) return;
  // The radius uses the texture's width for both axes, while points scale by their own axis. A
  // width of 0.1 on a 200 x 100 texture is a radius of 10 texels in every direction.
  float radius = width * 0.5f * width_;
  auto texel = [&](Vec2 uv) { return Vec2{uv.x * width_, uv.y * height_}; };
  if (points.size() == 1) AddCapsule(texel(points[0]), texel(points[0]), radius);
  for (size_t i = 0; i + 1 < points.size(); ++i) AddCapsule(texel(points[i]), texel(points[i + 1]), radius);
  // With two points the closing segment would only repeat the one already drawn.
  if (closed && points.size() > 2) AddCapsule(texel(points.back()), texel(points.front()), radius);
}

void PaintMask::AddStrokes(std::span<const std::vector<Vec2>> strokes, float width, UvRect into) {
  Vec2 size = into.max - into.min;
  for (const auto& stroke : strokes) {
    std::vector<Vec2> placed;
    placed.reserve(stroke.size());
    // Only positions are scaled into the box; the line width stays in the texture's u units,
    // whatever the box's size.
    for (Vec2 p : stroke) placed.push_back({into.min.x + p.x * size.x, into.min.y + p.y * size.y});
    AddPolyline(placed, width);
  }
}

}  // namespace engine
