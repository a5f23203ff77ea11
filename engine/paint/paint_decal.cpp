#include "engine/paint/paint_decal.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine {
namespace {

constexpr int kFull = 256;
constexpr int kCoverageSteps = 256;  // soft fall-off table over the squared radius

using Weights = std::array<int, 4>;  // per channel: r, g, b, a

int Weight(float w) { return static_cast<int>(std::lround(Clamp01(w) * kFull)); }

// Moves dst towards src by w / 256 (w in 0..256), rounded away from dst so any w > 0 moves at
// least one step, never past src. Rounding up (>> floors) keeps it free of branches.
inline uint8_t BlendChannel(uint8_t dst, uint8_t src, int w) {
  int diff = static_cast<int>(src) - static_cast<int>(dst);
  int up = diff > 0 ? kFull - 1 : 0;
  return static_cast<uint8_t>(dst + ((diff * w + up) >> 8));
}

inline void BlendTexel(Texel& dst, Texel src, const Weights& w) {
  dst.r = BlendChannel(dst.r, src.r, w[0]);
  dst.g = BlendChannel(dst.g, src.g, w[1]);
  dst.b = BlendChannel(dst.b, src.b, w[2]);
  dst.a = BlendChannel(dst.a, src.a, w[3]);
}

// Soft brush coverage (0..256) by squared normalised radius; rebuilt only when the hardness
// changes, so a stamp pays no square root per texel.
const std::array<int, kCoverageSteps + 1>& SoftTable(float hardness) {
  thread_local float builtFor = -1;
  thread_local std::array<int, kCoverageSteps + 1> table;
  if (hardness == builtFor) return table;
  for (int i = 0; i <= kCoverageSteps; ++i) {
    float r = std::sqrt(static_cast<float>(i) / kCoverageSteps);
    float f = r <= hardness ? 1.0f : Clamp01((1.0f - r) / (1.0f - hardness));
    table[i] = static_cast<int>(f * f * (3.0f - 2.0f * f) * kFull + 0.5f);
  }
  builtFor = hardness;
  return table;
}

// The soft fall-off times each channel's full weight, by squared normalised radius: a texel reads
// its four weights instead of working out four products. Kept while the hardness and the weights
// stay, which they do for a stroke's stamps.
const Weights* SoftWeights(float hardness, const Weights& full) {
  thread_local float builtFor = -1;
  thread_local Weights builtFull{-1, -1, -1, -1};
  thread_local std::array<Weights, kCoverageSteps + 1> table;
  if (hardness == builtFor && full == builtFull) return table.data();
  const auto& soft = SoftTable(hardness);
  for (int i = 0; i <= kCoverageSteps; ++i)
    for (int c = 0; c < 4; ++c) table[i][c] = (full[c] * soft[i]) >> 8;
  builtFor = hardness;
  builtFull = full;
  return table.data();
}

struct Stamp {
  TexelRect box;
  float cx, cy, rx, ry;
  Weights full;  // channel weights at full coverage
  Texel colour;
  const Weights* soft;  // by squared normalised radius; null for a hard brush
};

// Texels [first, last] of one row changed, or first > last.
struct RowSpan {
  int first, last;
};

template <bool kSoft, bool kRestore>
RowSpan StampRow(const Stamp& s, Texel* row, const Texel* orig, int xa, int xb, float dy2) {
  RowSpan span{xb, xa - 1};
  const float invRx = 1.0f / s.rx;
  for (int x = xa; x < xb; ++x) {
    Texel src = kRestore ? orig[x] : s.colour;
    if (row[x] == src) continue;
    Texel before = row[x];
    if constexpr (kSoft) {
      float dx = (x + 0.5f - s.cx) * invRx;
      BlendTexel(row[x], src, s.soft[std::min(kCoverageSteps, static_cast<int>((dx * dx + dy2) * kCoverageSteps))]);
    } else {
      BlendTexel(row[x], src, s.full);
    }
    if (row[x] == before) continue;
    span.first = std::min(span.first, x);
    span.last = x;
  }
  return span;
}

template <bool kSoft, bool kRestore>
TexelRect StampRows(PaintTexture& texture, const Stamp& s) {
  auto at = [](float v, int size) { return static_cast<int>(std::clamp(v, 0.0f, static_cast<float>(size))); };
  TexelRect changed;
  for (int y = s.box.y0; y < s.box.y1; ++y) {
    float dy = (y + 0.5f - s.cy) / s.ry;
    float rest = 1.0f - dy * dy;
    if (rest < 0) continue;
    float half = s.rx * std::sqrt(rest);
    int xa = std::max(s.box.x0, at(std::ceil(s.cx - half - 0.5f), texture.Width()));
    int xb = std::min(s.box.x1, at(std::floor(s.cx + half - 0.5f) + 1, texture.Width()));
    RowSpan span = StampRow<kSoft, kRestore>(s, texture.Row(y), texture.UnpaintedRow(y), xa, xb, dy * dy);
    if (span.first <= span.last) changed = changed.Union({span.first, y, span.last + 1, y + 1});
  }
  return changed;
}

bool Valid(const StampShape& s) {
  return std::isfinite(s.centre.x) && std::isfinite(s.centre.y) && s.radius.x > 0 && s.radius.y > 0 &&
         std::isfinite(s.radius.x) && std::isfinite(s.radius.y);
}

Stamp MakeStamp(const PaintTexture& texture, const StampShape& shape, const PaintDecal& d) {
  const float cx = shape.centre.x, cy = shape.centre.y, rx = shape.radius.x, ry = shape.radius.y;
  // Clamped before converting, so a huge brush cannot overflow an int.
  auto at = [](float v, int size) { return static_cast<int>(std::clamp(v, 0.0f, static_cast<float>(size))); };
  const int w = texture.Width(), h = texture.Height();
  TexelRect box{at(std::floor(cx - rx), w), at(std::floor(cy - ry), h), at(std::ceil(cx + rx) + 1, w),
                at(std::ceil(cy + ry) + 1, h)};
  float opacity = d.blendMode == BlendMode::Restore ? 1.0f : d.color.a;
  const Vec4& cw = d.channelWeights;
  Texel colour = Texel::FromColor(d.color);
  colour.a = 255;  // paint over a surface makes it more opaque, never less ("over" compositing)
  bool soft = d.brush == BrushShape::Soft && d.hardness < 1.0f;
  Weights full{Weight(cw.x * opacity), Weight(cw.y * opacity), Weight(cw.z * opacity), Weight(cw.w * opacity)};
  return {box.Intersect(shape.clip), cx, cy, rx, ry, full, colour, soft ? SoftWeights(Clamp01(d.hardness), full) : nullptr};
}

}  // namespace

TexelRect StampDecal(PaintTexture& texture, const StampShape& shape, const PaintDecal& decal) {
  if (texture.Empty() || !Valid(shape)) return {};
  Stamp s = MakeStamp(texture, shape, decal);
  bool restore = decal.blendMode == BlendMode::Restore;
  TexelRect changed = s.soft ? (restore ? StampRows<true, true>(texture, s) : StampRows<true, false>(texture, s))
                             : (restore ? StampRows<false, true>(texture, s) : StampRows<false, false>(texture, s));
  texture.MarkChanged(changed);
  return changed;
}

}  // namespace engine
