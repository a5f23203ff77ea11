/*
 * Keeps the current texels beside the unpainted ones and tracks edits in two independent records:
 * a dirty rectangle, emptied by TakeDirtyRect, and a range of stale rows, emptied by
 * UnpaintedCount. Set, Fill and ResetToUnpainted write first and then call MarkChanged, which
 * clips the area, grows both records and notifies the observers.
 */
#include "engine/paint/paint_texture.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/log.h"

namespace engine {
namespace {

uint8_t ToByte(float v) {
  if (!(v > 0.0f)) return 0;  // also NaN
  return static_cast<uint8_t>(std::lround(std::min(v, 1.0f) * 255.0f));
}

bool ValidSize(int width, int height) {
  if (width > 0 && height > 0) return true;
  Log::Warning("paint texture: size " + std::to_string(width) + "x" + std::to_string(height) +
               " is empty");
  return false;
}

}  // namespace

Texel Texel::FromColor(Color c) { return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}; }

PaintTexture::PaintTexture(int width, int height, Texel fill) {
  if (!ValidSize(width, height)) return;
  width_ = width;
  height_ = height;
  pixels_.assign(static_cast<size_t>(width) * height, fill);
  unpainted_ = pixels_;
  // The per-row counts start at zero, so every row must be stale for the first UnpaintedCount to
  // be right.
  unpaintedInRow_.assign(height, 0);
  MarkRowsStale(0, height);
}

PaintTexture::PaintTexture(int width, int height, std::vector<Texel> pixels) {
  if (!ValidSize(width, height)) return;
  if (pixels.size() != static_cast<size_t>(width) * height) {
    Log::Warning("paint texture: " + std::to_string(pixels.size()) + " texels given for " +
                 std::to_string(width) + "x" + std::to_string(height));
    return;
  }
  width_ = width;
  height_ = height;
  pixels_ = std::move(pixels);
  unpainted_ = pixels_;
  unpaintedInRow_.assign(height, 0);
  MarkRowsStale(0, height);
}

void PaintTexture::Set(int x, int y, Texel t) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  pixels_[Index(x, y)] = t;
  MarkChanged({x, y, x + 1, y + 1});
}

void PaintTexture::Fill(Texel t) {
  std::fill(pixels_.begin(), pixels_.end(), t);
  MarkChanged(Bounds());
}

void PaintTexture::ResetToUnpainted() {
  pixels_ = unpainted_;
  MarkChanged(Bounds());
}

// The visible texels stay the same, so nothing becomes dirty and no observer is told, but every
// row now compares with a new original.
void PaintTexture::KeepAsUnpainted() {
  unpainted_ = pixels_;
  MarkRowsStale(0, height_);
}

void PaintTexture::MarkChanged(const TexelRect& rect) {
  // Clipping keeps the stale rows inside the arrays that UnpaintedCount indexes.
  TexelRect r = rect.Intersect(Bounds());
  if (r.Empty()) return;
  dirty_ = dirty_.Union(r);
  MarkRowsStale(r.y0, r.y1);
  for (TexelObserver* o : observers_) o->OnTexelsChanged(r);
}

void PaintTexture::MarkRowsStale(int from, int to) {
  // An empty range is replaced, not merged, or its zeros would pull the start to row 0.
  if (staleFrom_ >= staleTo_) {
    staleFrom_ = from;
    staleTo_ = to;
    return;
  }
  staleFrom_ = std::min(staleFrom_, from);
  staleTo_ = std::max(staleTo_, to);
}

int PaintTexture::UnpaintedCount() const {
  for (int y = staleFrom_; y < staleTo_; ++y) {
    const Texel* row = pixels_.data() + Index(0, y);
    const Texel* clean = UnpaintedRow(y);
    int n = 0;
    for (int x = 0; x < width_; ++x) n += row[x] == clean[x];
    // Only the difference enters the total: a row that falls from 8 to 5 lowers it by 3.
    unpaintedCount_ += n - unpaintedInRow_[y];
    unpaintedInRow_[y] = n;
  }
  staleFrom_ = staleTo_ = 0;
  return unpaintedCount_;
}

TexelRect PaintTexture::TakeDirtyRect() {
  TexelRect r = dirty_;
  dirty_ = {};
  return r;
}

void PaintTexture::AddObserver(TexelObserver* o) {
  // A second registration is ignored, so an observer is told once per change.
  if (std::find(observers_.begin(), observers_.end(), o) == observers_.end()) observers_.push_back(o);
}

void PaintTexture::RemoveObserver(TexelObserver* o) {
  observers_.erase(std::remove(observers_.begin(), observers_.end(), o), observers_.end());
}

}  // namespace engine
