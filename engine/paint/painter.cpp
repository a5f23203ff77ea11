/*
 * Turns a world segment into stamps on the nearest enabled surface. PaintSegment finds the hit,
 * converts the decal's world size to a radius in texels, and has StampLine fill the way from the
 * previous hit to this one. The stroke point carries that previous position between calls, and it
 * survives only while hits stay on the same surface and face.
 */
#include "engine/paint/painter.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Bounds one frame's work when a stroke jumps across a whole texture with a tiny brush.
constexpr int kMaxStampsPerSegment = 4096;

// Rounding each edge the same way makes atlas neighbours meet without overlap. On a texture 256
// wide, the edge at 1/3 is texel 85 for the face on either side.
TexelRect FaceTexels(UvRect r, int width, int height) {
  auto px = [](float v, int size) { return static_cast<int>(std::lround(v * size)); };
  return {px(std::min(r.min.x, r.max.x), width), px(std::min(r.min.y, r.max.y), height),
          px(std::max(r.min.x, r.max.x), width), px(std::max(r.min.y, r.max.y), height)};
}

}  // namespace

void Painter::SetEnabled(bool on) {
  enabled_ = on;
  // Without this, painting after a pause could draw a line from the old position.
  if (!on) EndStroke();
}

void Painter::SetStampSpacing(float partOfRadius) {
  if (!(partOfRadius > 0) || !std::isfinite(partOfRadius)) {
    warn_("painter: stamp spacing must be above 0");
    return;
  }
  // At 2 radii neighbouring stamps just touch; anything wider would break the line into dots.
  spacing_ = std::min(partOfRadius, 2.0f);
}

void Painter::AddSurface(PaintSurface* surface) {
  if (surface && std::find(surfaces_.begin(), surfaces_.end(), surface) == surfaces_.end())
    surfaces_.push_back(surface);
}

void Painter::RemoveSurface(PaintSurface* surface) {
  surfaces_.erase(std::remove(surfaces_.begin(), surfaces_.end(), surface), surfaces_.end());
  // The stroke holds a plain pointer to the surface, so it has to go along with the surface.
  if (stroke_ && stroke_->surface == surface) EndStroke();
}

PaintResult Painter::PaintSegment(Vec3 a, Vec3 b) { return PaintSegment(a, b, surfaces_); }

bool Painter::Usable(const PaintSurface& surface) {
  if (decal_ == nullptr) {
    warn_("painter: no decal set");
    return false;
  }
  if (!(decal_->scale.x > 0 && decal_->scale.y > 0) || !std::isfinite(decal_->scale.x) ||
      !std::isfinite(decal_->scale.y)) {
    warn_("painter: decal has zero size");
    return false;
  }
  if (!surface.Texture() || surface.Texture()->Empty()) {
    warn_("painter: surface has no texture");
    return false;
  }
  return true;
}

PaintResult Painter::PaintSegment(Vec3 a, Vec3 b, std::span<PaintSurface* const> surfaces) {
  lastHit_.reset();
  if (!enabled_) {
    EndStroke();
    return {};
  }
  if ((b - a).LengthSq() < 1e-12f) {
    warn_("painter: segment has zero length");
    EndStroke();
    return {};
  }
  lastHit_ = IntersectSurfaces(a, b, surfaces);
  if (!lastHit_ || !Usable(*lastHit_->surface)) {
    EndStroke();
    // The hit is still returned when the surface cannot be painted, so callers can see a contact
    // with 0 stamps.
    return {lastHit_, 0};
  }
  const SegmentHit& hit = *lastHit_;
  const PaintSurface& surface = *hit.surface;
  const PaintTexture& tex = *surface.Texture();
  UvRect rect = surface.FaceRect(hit.face);
  Vec2 world = surface.FaceWorldSize(hit.face);
  // World size becomes a share of the face, then of its atlas rectangle, then texels. A decal 0.5
  // wide on a face 10 wide that spans 1000 texels has a radius of 0.25 / 10 x 1000 = 25.
  Vec2 radius{decal_->scale.x * 0.5f / world.x * std::fabs(rect.max.x - rect.min.x) * tex.Width(),
              decal_->scale.y * 0.5f / world.y * std::fabs(rect.max.y - rect.min.y) * tex.Height()};
  Vec2 texel{hit.uv.x * tex.Width(), hit.uv.y * tex.Height()};
  bool continues = stroke_ && stroke_->surface == &surface && stroke_->face == hit.face;
  // A new stroke starts and ends at the same texel, which yields a single stamp.
  int stamps = StampLine(hit, continues ? stroke_->texel : texel, texel, radius);
  stroke_ = StrokePoint{&surface, hit.face, texel};
  return {lastHit_, stamps};
}

int Painter::StampLine(const SegmentHit& hit, Vec2 from, Vec2 to, Vec2 radius) {
  // A face with no world extent makes the radius infinite or NaN, which is stopped here before it
  // is used as a divisor.
  if (!(radius.x > 0 && radius.y > 0) || !std::isfinite(radius.x) || !std::isfinite(radius.y)) return 0;
  PaintTexture& tex = *hit.surface->Texture();
  TexelRect clip = FaceTexels(hit.surface->FaceRect(hit.face), tex.Width(), tex.Height());
  // Spacing in brush radii, so an oval brush on a stretched face is as dense both ways.
  Vec2 d = to - from;
  float reach = Vec2{d.x / radius.x, d.y / radius.y}.Length();
  // A move of 3 radii at spacing 0.25 takes 12 stamps. The lower limit of 1 keeps a resting brush
  // painting on each call; at the upper limit the stamps spread further apart.
  int n = std::clamp(static_cast<int>(std::ceil(reach / spacing_)), 1, kMaxStampsPerSegment);
  // Counting starts at 1 because the previous call already stamped the start; the last stamp lands
  // on the new hit.
  for (int i = 1; i <= n; ++i) StampDecal(tex, {from + d * (static_cast<float>(i) / n), radius, clip}, *decal_);
  return n;
}

}  // namespace engine
