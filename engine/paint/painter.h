// A painter paints its decal where a world segment (nozzle to aim point) first meets an enabled
// paintable surface. Called once a frame while enabled, consecutive hits on the same face form one
// stroke: stamps are laid along the way in texel space at a spacing relative to the brush, so a
// fast stroke leaves no gaps. A miss, a change of surface or face, or disabling ends the stroke.
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "engine/paint/paint_decal.h"
#include "engine/paint/paint_surface.h"
#include "engine/paint/paint_warn.h"

namespace engine {

struct PaintResult {
  std::optional<SegmentHit> hit;
  int stamps = 0;
};

class Painter {
 public:
  // The decal is read at every stamp, so colour and size changes apply at once. Not owned.
  void SetDecal(const PaintDecal* decal) { decal_ = decal; }
  const PaintDecal* Decal() const { return decal_; }

  void SetEnabled(bool on);
  bool Enabled() const { return enabled_; }

  // Distance between stamps as a part of the brush radius; smaller is smoother and slower.
  void SetStampSpacing(float partOfRadius);
  float StampSpacing() const { return spacing_; }

  // Surfaces searched by PaintSegment(a, b). Not owned: remove a surface before it dies.
  void AddSurface(PaintSurface* surface);
  void RemoveSurface(PaintSurface* surface);
  const std::vector<PaintSurface*>& Surfaces() const { return surfaces_; }

  PaintResult PaintSegment(Vec3 a, Vec3 b);
  PaintResult PaintSegment(Vec3 a, Vec3 b, std::span<PaintSurface* const> surfaces);
  void EndStroke() { stroke_.reset(); }
  // Where the last call hit, for effects at the paint point.
  const std::optional<SegmentHit>& LastHit() const { return lastHit_; }

 private:
  struct StrokePoint {
    const PaintSurface* surface;
    int face;
    Vec2 texel;
  };
  bool Usable(const PaintSurface& surface);
  int StampLine(const SegmentHit& hit, Vec2 from, Vec2 to, Vec2 radius);

  const PaintDecal* decal_ = nullptr;
  bool enabled_ = false;
  float spacing_ = 0.25f;
  std::vector<PaintSurface*> surfaces_;
  std::optional<StrokePoint> stroke_;
  std::optional<SegmentHit> lastHit_;
  WarnOnce warn_;
};

}  // namespace engine
