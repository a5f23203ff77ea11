// CPU side of a paintable texture: RGBA8 texels, the unpainted original (what restoring paint puts
// back), and a dirty rectangle so the renderer uploads only what changed. Row 0 is v = 0, the way
// GL takes the rows. Every write goes through MarkChanged, which also tells the observers (change
// counters) which texels moved, so they never rescan the whole texture.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/math/math.h"

namespace engine {

struct Texel {
  uint8_t r = 255, g = 255, b = 255, a = 255;
  // One compare of all four bytes: brushes test every texel they cover.
  // (memcpy, not std::bit_cast: the web build's library has no bit_cast.)
  bool operator==(const Texel& o) const {
    uint32_t a, b;
    std::memcpy(&a, this, sizeof a), std::memcpy(&b, &o, sizeof b);
    return a == b;
  }
  static Texel FromColor(Color c);
};

// Half-open texel rectangle [x0, x1) x [y0, y1).
struct TexelRect {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool operator==(const TexelRect&) const = default;
  bool Empty() const { return x1 <= x0 || y1 <= y0; }
  int Width() const { return Empty() ? 0 : x1 - x0; }
  int Height() const { return Empty() ? 0 : y1 - y0; }
  // Inline: a brush grows its changed rectangle row by row.
  TexelRect Union(const TexelRect& o) const {
    if (Empty()) return o;
    if (o.Empty()) return *this;
    return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
  }
  TexelRect Intersect(const TexelRect& o) const {
    TexelRect r{std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
    return r.Empty() ? TexelRect{} : r;
  }
};

class TexelObserver {
 public:
  virtual void OnTexelsChanged(const TexelRect& rect) = 0;

 protected:
  ~TexelObserver() = default;
};

class PaintTexture {
 public:
  PaintTexture(int width, int height, Texel fill = {});
  // pixels holds width * height texels, row by row; a wrong size leaves an empty texture.
  PaintTexture(int width, int height, std::vector<Texel> pixels);
  PaintTexture(const PaintTexture&) = delete;
  PaintTexture& operator=(const PaintTexture&) = delete;

  int Width() const { return width_; }
  int Height() const { return height_; }
  bool Empty() const { return width_ == 0 || height_ == 0; }
  TexelRect Bounds() const { return {0, 0, width_, height_}; }
  const Texel* Pixels() const { return pixels_.data(); }
  const Texel* Unpainted() const { return unpainted_.data(); }
  Texel At(int x, int y) const { return pixels_[Index(x, y)]; }
  Texel UnpaintedAt(int x, int y) const { return unpainted_[Index(x, y)]; }

  void Set(int x, int y, Texel t);
  void Fill(Texel t);
  void ResetToUnpainted();
  // The current texels become what restoring paint puts back (e.g. after drawing a base design).
  void KeepAsUnpainted();

  // Raw rows for brushes in this module; call MarkChanged for what was written.
  Texel* Row(int y) { return pixels_.data() + static_cast<size_t>(y) * width_; }
  const Texel* UnpaintedRow(int y) const { return unpainted_.data() + static_cast<size_t>(y) * width_; }
  void MarkChanged(const TexelRect& rect);

  // Texels that show the unpainted picture now. Kept per row: a call counts again only the rows
  // changed since the one before.
  int UnpaintedCount() const;

  // Union of the texels changed since the last call; empty when nothing changed.
  TexelRect TakeDirtyRect();
  const TexelRect& DirtyRect() const { return dirty_; }

  // Observers must remove themselves before they die.
  void AddObserver(TexelObserver* o);
  void RemoveObserver(TexelObserver* o);

 private:
  size_t Index(int x, int y) const { return static_cast<size_t>(y) * width_ + x; }
  void MarkRowsStale(int from, int to);

  int width_ = 0, height_ = 0;
  std::vector<Texel> pixels_, unpainted_;
  TexelRect dirty_;
  std::vector<TexelObserver*> observers_;
  mutable std::vector<int> unpaintedInRow_;
  mutable int unpaintedCount_ = 0;
  mutable int staleFrom_ = 0, staleTo_ = 0;  // rows whose count is out of date: [from, to)
};

}  // namespace engine
