// What a painter lays down: a round stamp of a colour (alpha blending) or of the surface's
// unpainted texture (restoring), soft-edged or hard. Blending moves each channel towards its
// source by coverage x weight and always by at least one step, so repeated soft stamps reach the
// exact colour that change counters compare against.
#pragma once

#include "engine/math/math.h"
#include "engine/paint/paint_texture.h"

namespace engine {

enum class BlendMode { AlphaBlend, Restore };
enum class BrushShape { Soft, Hard };

struct PaintDecal {
  Color color = Color::White();
  // World width (x) and height (y) of one stamp, along the surface's u and v; z is unused.
  Vec3 scale{1, 1, 1};
  BlendMode blendMode = BlendMode::AlphaBlend;
  // Strength per channel (r, g, b, a); alpha blending also scales by color.a and composites
  // "over": colour channels move towards the colour, alpha towards opaque.
  Vec4 channelWeights{1, 1, 1, 1};
  BrushShape brush = BrushShape::Soft;
  // Soft brush: the inner part of the radius painted at full strength, 0 to 1.
  float hardness = 0.5f;
};

// An ellipse in texel space: texel (x, y) spans [x, x + 1) x [y, y + 1) and is painted when its
// centre is inside. Nothing outside clip is touched.
struct StampShape {
  Vec2 centre;
  Vec2 radius;
  TexelRect clip;
};

// Paints one stamp; returns the texels that really changed, already marked on the texture.
TexelRect StampDecal(PaintTexture& texture, const StampShape& shape, const PaintDecal& decal);

}  // namespace engine
