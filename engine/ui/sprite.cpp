/*
 * Gathers images, packs them into one texture and hands out sprites whose uv points at their place
 * in it. Add queues an image as ready pixels or as a painter, and Build packs the queue, then
 * fills the texture from the art cache or through Compose. Compose copies the images in and bleeds
 * their edge colours into the gutters. sprites_ and pending_ grow together, so one index names the
 * same image in both and in the boxes made from them.
 */
#include "engine/ui/sprite.h"

#include <algorithm>
#include <numeric>

#include "engine/core/log.h"
#include "engine/ui/art_cache.h"

namespace engine {

bool PackShelves(std::vector<PackBox>& boxes, int atlasWidth, int gutter, int* usedHeight) {
  std::vector<size_t> order(boxes.size());
  std::iota(order.begin(), order.end(), size_t(0));
  // Sorts indices, so the boxes stay in the caller's order and can be matched by index afterwards.
  // Being stable, it keeps equal heights in the order they were added, so the same images pack the
  // same way on each run.
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return boxes[a].height > boxes[b].height; });
  int x = gutter, y = gutter, rowHeight = 0;
  for (size_t i : order) {
    PackBox& b = boxes[i];
    if (b.width + 2 * gutter > atlasWidth) return false;
    // With width 100 and gutter 8, three boxes 30 wide go to x 8, 46 and 84; the last would end at
    // 122 with its gutter, so it opens a new row. Heights 20, 10, 10 put that row at y 36 and give
    // a used height of 54. The check above ensures that a box fits on a fresh row.
    if (x + b.width + gutter > atlasWidth) {
      y += rowHeight + gutter;
      x = gutter;
      rowHeight = 0;
    }
    b.x = x, b.y = y;
    x += b.width + gutter;
    rowHeight = std::max(rowHeight, b.height);
  }
  if (usedHeight) *usedHeight = y + rowHeight + gutter;
  return !boxes.empty();
}

void SpriteAtlas::Add(std::string name, int width, int height, std::vector<uint8_t> rgba, Vec4 border) {
  if (width <= 0 || height <= 0 || rgba.size() != size_t(width) * height * 4) {
    Log::Warning("SpriteAtlas: image '" + name + "' has no pixels or the wrong size, skipped");
    return;
  }
  // Each sprite has its own allocation, so pointers to it stay valid while sprites_ grows.
  auto sprite = std::make_unique<Sprite>();
  sprite->name = std::move(name);
  sprite->size = {float(width), float(height)};
  sprite->border = border;
  sprites_.push_back(std::move(sprite));
  pending_.push_back({width, height, std::move(rgba), nullptr});
}

void SpriteAtlas::Add(std::string name, int width, int height, PaintRgba paint, Vec4 border) {
  if (width <= 0 || height <= 0 || !paint) {
    Log::Warning("SpriteAtlas: image '" + name + "' has no size or no painter, skipped");
    return;
  }
  auto sprite = std::make_unique<Sprite>();
  sprite->name = std::move(name);
  sprite->size = {float(width), float(height)};
  sprite->border = border;
  sprites_.push_back(std::move(sprite));
  pending_.push_back({width, height, {}, std::move(paint)});
}

// Paints what is still to paint and lays every image into the texture.
void SpriteAtlas::Compose(const std::vector<PackBox>& boxes, int atlasWidth) {
  uint8_t* dst = texture_->Pixels();
  for (size_t i = 0; i < pending_.size(); ++i) {
    Pending& p = pending_[i];
    // Painting waits until here, so a cache hit never runs the painters. Their output size can
    // only be checked now; on a mismatch the slot stays transparent.
    if (p.paint) p.rgba = p.paint();
    const PackBox& b = boxes[i];
    if (p.rgba.size() != size_t(b.width) * b.height * 4) {
      Log::Warning("SpriteAtlas: image '" + sprites_[i]->name + "' painted at the wrong size, left empty");
      continue;
    }
    for (int row = 0; row < b.height; ++row)
      std::copy_n(&p.rgba[size_t(row) * b.width * 4], size_t(b.width) * 4, &dst[(size_t(b.y + row) * atlasWidth + b.x) * 4]);
  }
  // As many passes as the gutter Build packs with is wide, so colour reaches across it.
  BleedColour(dst, atlasWidth, texture_->Height(), 8);
}

void SpriteAtlas::Build(int atlasWidth, const std::string& cacheKey) {
  std::vector<PackBox> boxes;
  for (auto& p : pending_) boxes.push_back({p.width, p.height});
  int used = 0;
  // Mipmaps reach across the gutter only at levels too small to matter.
  if (!PackShelves(boxes, atlasWidth, 8, &used)) {
    Log::Warning("SpriteAtlas: nothing to pack or an image wider than the atlas");
    texture_ = std::make_unique<Texture>(1, 1, Color::White());
    return;
  }
  // Rounds up to a multiple of 4: 54 becomes 56.
  int height = (used + 3) / 4 * 4;
  texture_ = std::make_unique<Texture>(atlasWidth, height, Color::Clear());
  // Packing comes before the cache lookup because the height is needed for it, and because only
  // pixels are loaded: the uv rectangles below are computed from the boxes either way.
  if (cacheKey.empty() || !art_cache::Load(cacheKey, atlasWidth, height, texture_->Pixels())) {
    texture_->Fill(Color::Clear());  // nothing of a damaged cache file stays
    Compose(boxes, atlasWidth);
    if (!cacheKey.empty()) art_cache::Store(cacheKey, atlasWidth, height, texture_->Pixels());
  }
  for (size_t i = 0; i < pending_.size(); ++i) {
    const PackBox& b = boxes[i];
    Sprite& s = *sprites_[i];
    s.texture = texture_.get();
    s.uv = {float(b.x) / atlasWidth, float(b.y) / height, float(b.width) / atlasWidth, float(b.height) / height};
  }
  texture_->mipmaps = true;
  texture_->MarkAllDirty();
  pending_.clear();
}

const Sprite* SpriteAtlas::Find(const std::string& name) const {
  // With duplicate names the first one added is found.
  for (auto& s : sprites_)
    if (s->name == name) return s.get();
  return nullptr;
}

namespace {

// Whether each pixel lies within r pixels (along both axes) of a set one: the rows, then the
// columns, each with a running count.
std::vector<uint8_t> Near(const std::vector<uint8_t>& set, int width, int height, int r) {
  std::vector<uint8_t> rows(set.size()), out(set.size());
  // Slides a window of 2r + 1 entries along a line, so the cost does not grow with r. The first
  // loop preloads entries 0 to r - 1; each step then adds the one entering and drops the one
  // leaving. With r = 2 and n = 5, step 3 adds nothing and drops entry 0, leaving entries 1 to 4.
  auto sweep = [r](auto at, int n, auto write) {
    int count = 0;
    for (int i = 0; i < std::min(r, n); ++i) count += at(i);
    for (int i = 0; i < n; ++i) {
      if (i + r < n) count += at(i + r);
      if (i - r - 1 >= 0) count -= at(i - r - 1);
      write(i, count > 0);
    }
  };
  for (int y = 0; y < height; ++y) {
    size_t row = size_t(y) * width;
    sweep([&](int x) { return int(set[row + x]); }, width, [&](int x, bool v) { rows[row + x] = v; });
  }
  for (int x = 0; x < width; ++x)
    sweep([&](int y) { return int(rows[size_t(y) * width + x]); }, height,
          [&](int y, bool v) { out[size_t(y) * width + x] = v; });
  return out;
}

}  // namespace

void BleedColour(uint8_t* rgba, int width, int height, int passes) {
  std::vector<uint8_t> known(size_t(width) * height);
  for (size_t i = 0; i < known.size(); ++i) known[i] = rgba[i * 4 + 3] > 0;
  // Only pixels within reach of a painted one can take a colour in these passes: the gutters.
  std::vector<uint8_t> reach = Near(known, width, height, passes);
  std::vector<size_t> open;
  for (size_t i = 0; i < known.size(); ++i)
    if (!known[i] && reach[i]) open.push_back(i);
  std::vector<size_t> coloured;  // this pass's: they count as known from the next pass on
  for (int pass = 0; pass < passes && !open.empty(); ++pass) {
    size_t stillOpen = 0;
    coloured.clear();
    for (size_t i : open) {
      int x = int(i % size_t(width)), y = int(i / size_t(width));
      int sum[3] = {0, 0, 0}, n = 0;
      int x0 = std::max(x - 1, 0), x1 = std::min(x + 1, width - 1);
      int y0 = std::max(y - 1, 0), y1 = std::min(y + 1, height - 1);
      for (int ny = y0; ny <= y1; ++ny)
        for (int nx = x0; nx <= x1; ++nx) {
          size_t j = size_t(ny) * width + nx;
          if (!known[j]) continue;
          for (int c = 0; c < 3; ++c) sum[c] += rgba[j * 4 + c];
          ++n;
        }
      if (n == 0) {
        open[stillOpen++] = i;  // reached in a later pass, or never
        continue;
      }
      // Only the colour is written; alpha stays 0, so the texel remains invisible.
      for (int c = 0; c < 3; ++c) rgba[i * 4 + c] = uint8_t(sum[c] / n);
      coloured.push_back(i);
    }
    open.resize(stillOpen);
    // Marked after the whole pass, so colour spreads one ring at a time and does not depend on the
    // scan order.
    for (size_t i : coloured) known[i] = 1;
  }
}

}  // namespace engine
