/*
 * Tracks how many masked texels of a texture still differ from, or still match, a target colour by
 * caching one count per tile. The constructor checks its inputs, finds the tiles that hold masked
 * texels and registers for change reports. Each report queues the tiles it touched, and the next
 * count redoes just those. Between calls remaining_ is the sum of tileRemaining_, and the pending
 * flag keeps a tile from being queued twice. With unusable input the counter never registers and
 * its ratio stays 0.
 */
#include "engine/paint/change_counter.h"

#include <cmath>
#include <cstdlib>
#include <string>

namespace engine {
namespace {

int ToleranceByte(float tolerance) {
  // Rounding NaN or infinity to an integer has no defined result, so both become 0, an exact
  // match. A tolerance of 0.1 gives 25.5, which rounds to 26 byte steps.
  if (!std::isfinite(tolerance)) return 0;
  return static_cast<int>(std::lround(Clamp01(tolerance) * 255.0f));
}

// |a - b| > tol as one unsigned compare, so the loop stays branch-free.
inline unsigned Far(int a, int b, int tol) {
  // Adding tol moves the accepted range to 0..2 * tol, and anything below it wraps to a huge
  // unsigned value. With tol 26, a difference of -26 gives 0 and is near, while -27 gives -1,
  // wraps and is far.
  return static_cast<unsigned>(a - b + tol) > static_cast<unsigned>(2 * tol);
}

std::string SizeText(int w, int h) { return std::to_string(w) + "x" + std::to_string(h); }

}  // namespace

ChangeCounter::ChangeCounter(std::shared_ptr<PaintTexture> texture, PaintMask mask, Color target,
                             float tolerance, CountedTexels remaining)
    : texture_(std::move(texture)), mask_(std::move(mask)), matching_(remaining == CountedTexels::Matching) {
  // valid_ is still false here, so this only stores colour and tolerance and leaves the tile
  // arrays, not yet sized, alone.
  SetTarget(target, tolerance);
  valid_ = Validate();
  if (!valid_) return;
  // Rounds up so a partial tile at the edge is covered: 100 texels need 115 / 16 = 7 tiles.
  tilesX_ = (mask_.Width() + kTile - 1) / kTile;
  tilesY_ = (mask_.Height() + kTile - 1) / kTile;
  tileTotal_.assign(static_cast<size_t>(tilesX_) * tilesY_, 0);
  tileRemaining_.assign(tileTotal_.size(), 0);
  tilePending_.assign(tileTotal_.size(), 0);
  for (int y = maskBounds_.y0; y < maskBounds_.y1; ++y) {
    const uint8_t* row = mask_.Row(y);
    for (int x = maskBounds_.x0; x < maskBounds_.x1; ++x) tileTotal_[(y / kTile) * tilesX_ + x / kTile] += row[x];
  }
  texture_->AddObserver(this);
}

ChangeCounter::~ChangeCounter() {
  if (valid_) texture_->RemoveObserver(this);
}

bool ChangeCounter::Validate() {
  if (!texture_ || texture_->Empty()) {
    warn_("change counter: no texture to count");
    return false;
  }
  if (mask_.Width() != texture_->Width() || mask_.Height() != texture_->Height()) {
    warn_("change counter: mask is " + SizeText(mask_.Width(), mask_.Height()) + " but the texture is " +
          SizeText(texture_->Width(), texture_->Height()));
    return false;
  }
  // Refusing a zero total here is what lets Ratio() divide by it.
  total_ = mask_.Count();
  if (total_ == 0) {
    warn_("change counter: target area is empty");
    return false;
  }
  maskBounds_ = mask_.Bounds();
  return true;
}

float ChangeCounter::Ratio() const {
  if (!valid_ || !counted_) return 0.0f;
  return static_cast<float>(remaining_) / static_cast<float>(total_);
}

TexelRect ChangeCounter::TileRect(int tile) const {
  int tx = tile % tilesX_, ty = tile / tilesX_;
  return TexelRect{tx * kTile, ty * kTile, (tx + 1) * kTile, (ty + 1) * kTile}.Intersect(maskBounds_);
}

int ChangeCounter::CountTile(int tile) {
  TexelRect r = TileRect(tile);
  int n = 0;
  const int tr = target_.r, tg = target_.g, tb = target_.b, tol = tolerance_, width = r.Width();
  // XOR with 1 inverts the 0 or 1 from the channel tests, which selects matching texels without a
  // branch.
  const unsigned flip = matching_;
  for (int y = r.y0; y < r.y1; ++y) {
    const uint8_t* m = mask_.Row(y) + r.x0;
    // Bytes rather than texels: the compiler vectorises plain byte loops.
    const uint8_t* p = reinterpret_cast<const uint8_t*>(texture_->Row(y) + r.x0);
    for (int i = 0; i < width; ++i)
      n += m[i] & ((Far(p[4 * i], tr, tol) | Far(p[4 * i + 1], tg, tol) | Far(p[4 * i + 2], tb, tol)) ^ flip);
  }
  lastExamined_ += r.Width() * r.Height();
  return n;
}

void ChangeCounter::Count() {
  if (!valid_) return;
  if (!counted_) {
    FullRescan();
    return;
  }
  lastExamined_ = 0;
  for (int tile : pending_) {
    int n = CountTile(tile);
    // Swaps the tile's old share for its new one: a tile going from 256 to 200 lowers remaining_
    // by 56.
    remaining_ += n - tileRemaining_[tile];
    tileRemaining_[tile] = n;
    tilePending_[tile] = 0;
  }
  pending_.clear();
}

void ChangeCounter::FullRescan() {
  if (!valid_) return;
  lastExamined_ = 0;
  remaining_ = 0;
  for (size_t tile = 0; tile < tileTotal_.size(); ++tile) {
    tilePending_[tile] = 0;
    if (tileTotal_[tile] == 0) continue;
    tileRemaining_[tile] = CountTile(static_cast<int>(tile));
    remaining_ += tileRemaining_[tile];
  }
  pending_.clear();
  counted_ = true;
}

void ChangeCounter::OnTexelsChanged(const TexelRect& rect) {
  if (!counted_) return;  // the first count looks at everything anyway
  TexelRect r = rect.Intersect(maskBounds_);
  if (r.Empty()) return;
  // x1 and y1 are exclusive, hence the - 1: a range of 10 to 16 touches tile 0 only, 10 to 17 also
  // tile 1.
  for (int ty = r.y0 / kTile; ty <= (r.y1 - 1) / kTile; ++ty)
    for (int tx = r.x0 / kTile; tx <= (r.x1 - 1) / kTile; ++tx) {
      int tile = ty * tilesX_ + tx;
      if (tileTotal_[tile] == 0 || tilePending_[tile]) continue;
      tilePending_[tile] = 1;
      pending_.push_back(tile);
    }
}

void ChangeCounter::MarkAllPending() {
  pending_.clear();
  for (size_t tile = 0; tile < tileTotal_.size(); ++tile) {
    tilePending_[tile] = tileTotal_[tile] > 0;
    if (tilePending_[tile]) pending_.push_back(static_cast<int>(tile));
  }
}

void ChangeCounter::SetTarget(Color target, float tolerance) {
  if (!std::isfinite(tolerance)) warn_("change counter: tolerance is not a number, using 0");
  target_ = Texel::FromColor(target);
  tolerance_ = ToleranceByte(tolerance);
  // Queues tiles without counting, so Remaining() and Ratio() keep the old target's values until
  // the next Count().
  if (valid_ && counted_) MarkAllPending();
}

}  // namespace engine
