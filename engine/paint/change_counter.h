// Counts how much of a target area of one texture still differs from the finished colour. The
// ratio (remaining / counted) runs from 1 (nothing painted) down to 0 (done) and is exactly 0
// before the first Count(), which callers read as "not painted yet".
// Counting is incremental: the texture reports every change, the counter marks the 16 x 16 tiles
// it touched, and Count() re-evaluates only those, so a stroke costs what it painted, never a
// rescan. Texels match when red, green and blue are each within the tolerance of the target;
// alpha is not compared. Counting what still matches instead (the unpainted colour) measures
// paint of any colour.
#pragma once

#include <memory>
#include <vector>

#include "engine/math/math.h"
#include "engine/paint/paint_mask.h"
#include "engine/paint/paint_texture.h"
#include "engine/paint/paint_warn.h"

namespace engine {

enum class CountedTexels { Differing, Matching };

class ChangeCounter final : private TexelObserver {
 public:
  static constexpr int kTile = 16;

  // The mask must have the texture's size. Tolerance is per channel, 0 to 1. Remaining texels are
  // those differing from the target, or with Matching those still matching it.
  ChangeCounter(std::shared_ptr<PaintTexture> texture, PaintMask mask, Color target, float tolerance,
                CountedTexels remaining = CountedTexels::Differing);
  ~ChangeCounter();
  ChangeCounter(const ChangeCounter&) = delete;
  ChangeCounter& operator=(const ChangeCounter&) = delete;

  // The first call evaluates the whole area; later calls only what changed since.
  void Count();
  // Re-evaluates the whole area now, whatever changed.
  void FullRescan();

  bool Counted() const { return counted_; }
  int Remaining() const { return remaining_; }
  int Total() const { return valid_ ? total_ : 0; }
  float Ratio() const;
  // Texels examined by the last Count() or FullRescan(): how much work counting took.
  int LastExamined() const { return lastExamined_; }

  // A new finished colour; the next Count() re-evaluates everything.
  void SetTarget(Color target, float tolerance);
  const PaintMask& Mask() const { return mask_; }
  const std::shared_ptr<PaintTexture>& Texture() const { return texture_; }

 private:
  void OnTexelsChanged(const TexelRect& rect) override;
  bool Validate();
  TexelRect TileRect(int tile) const;
  int CountTile(int tile);
  void MarkAllPending();

  std::shared_ptr<PaintTexture> texture_;
  PaintMask mask_;
  Texel target_;
  int tolerance_ = 0;
  unsigned matching_ = 0;  // 1: remaining texels are the matching ones
  bool valid_ = false;
  bool counted_ = false;
  int total_ = 0, remaining_ = 0, lastExamined_ = 0;
  int tilesX_ = 0, tilesY_ = 0;
  TexelRect maskBounds_;
  std::vector<int> tileTotal_, tileRemaining_;
  std::vector<uint8_t> tilePending_;
  std::vector<int> pending_;
  WarnOnce warn_;
};

}  // namespace engine
