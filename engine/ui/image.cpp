/*
 * Builds the textured quads for an image: plain, nine-slice or partly filled. Populate gathers the
 * values that shape the result and rebuilds the quads only when one of them differs from last
 * time, then appends the kept list. The geometry helpers work in screen pixels, except the fills,
 * which are cut in a unit square and mapped onto the rect and the uv rect together.
 */
#include "engine/ui/image.h"

#include <cmath>

namespace engine {
namespace {

const Sprite kNoSprite;

// The largest centred rect with the sprite's proportions: a square sprite in a 200 x 100 rect
// becomes 100 x 100, moved 50 to the right.
Rect2D FitAspect(const Rect2D& r, Vec2 size) {
  // Written as a negated test so that NaN sizes also return the rect unchanged.
  if (!(size.x > 0 && size.y > 0 && r.width > 0 && r.height > 0)) return r;
  float aspect = size.x / size.y;
  if (r.width / r.height > aspect) {
    float w = r.height * aspect;
    return {r.x + (r.width - w) * 0.5f, r.y, w, r.height};
  }
  float h = r.width / aspect;
  return {r.x, r.y + (r.height - h) * 0.5f, r.width, h};
}

}  // namespace

void Image::Populate(const UiFrame& frame, std::vector<Quad2D>& out) {
  const Sprite& s = sprite ? *sprite : kNoSprite;
  // Whatever MakeQuads reads must be listed here, or a change to it would leave old quads on
  // screen. The order must match the fields of DrawInputs.
  DrawInputs in{s.texture,  s.uv,       s.size,     s.border,   frame,        color,
                Tint(),     sliceScale, fillAmount, type,       fillMethod,   fillOrigin,
                bool(sprite), preserveAspect, fillCenter, fillClockwise};
  if (!kept_.MadeFrom(in)) MakeQuads(frame, kept_.Remake(in));
  kept_.AppendTo(out);
}

void Image::MakeQuads(const UiFrame& frame, std::vector<Quad2D>& out) const {
  const Texture* texture = sprite ? sprite->texture : nullptr;
  Rect2D uv = sprite ? sprite->uv : Rect2D{0, 0, 1, 1};
  Rect2D rect = frame.rect;
  Color c = DrawColor();
  if (type == ImageType::Sliced && sprite) {
    float s = std::isfinite(sliceScale) && sliceScale > 0 ? sliceScale : 1;
    Vec4 b = sprite->border;
    // Border order is left, bottom, right, top. A 12 pixel border at sliceScale 0.5 and 2 pixels
    // per unit is drawn 12 pixels wide.
    Vec4 px{b.x * s * frame.unit.x, b.y * s * frame.unit.y, b.z * s * frame.unit.x, b.w * s * frame.unit.y};
    AddSlicedQuads(out, rect, *sprite, px, fillCenter, c);
    // Sliced images leave before the aspect fit, so preserveAspect does not affect them.
    return;
  }
  if (preserveAspect && sprite) rect = FitAspect(rect, sprite->size);
  if (type == ImageType::Filled) {
    AddFilledQuads(out, rect, uv, texture, c, fillMethod, fillOrigin, fillClockwise, fillAmount);
    return;
  }
  AddQuad(out, rect, uv, texture, c);
}

void AddSlicedQuads(std::vector<Quad2D>& out, const Rect2D& r, const Sprite& sprite, Vec4 px, bool fillCenter,
                    Color color) {
  // Corners shrink together when the rect is smaller than both of them (a short pill).
  float sx = px.x + px.z > r.width && px.x + px.z > 0 ? r.width / (px.x + px.z) : 1;
  // Borders of 16 + 16 in a rect 20 high give 0.625: each corner becomes 10 high and the middle
  // row is empty.
  float sy = px.y + px.w > r.height && px.y + px.w > 0 ? r.height / (px.y + px.w) : 1;
  float xs[4] = {r.x, r.x + px.x * sx, r.x + r.width - px.z * sx, r.x + r.width};
  float ys[4] = {r.y, r.y + px.y * sy, r.y + r.height - px.w * sy, r.y + r.height};
  const Rect2D& uv = sprite.uv;
  // At least 1, as the uv cuts below divide by it.
  Vec2 size{std::max(sprite.size.x, 1.0f), std::max(sprite.size.y, 1.0f)};
  Vec4 b = sprite.border;
  // The uv cuts use the unshrunk border, so squeezed corners show their whole picture scaled down,
  // not cropped.
  float us[4] = {uv.x, uv.x + uv.width * b.x / size.x, uv.x + uv.width * (1 - b.z / size.x), uv.x + uv.width};
  float vs[4] = {uv.y, uv.y + uv.height * b.y / size.y, uv.y + uv.height * (1 - b.w / size.y), uv.y + uv.height};
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i) {
      if (i == 1 && j == 1 && !fillCenter) continue;
      AddQuad(out, {xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]},
              {us[i], vs[j], us[i + 1] - us[i], vs[j + 1] - vs[j]}, sprite.texture, color);
    }
}

namespace {

// Maps a point of the unit square onto the rect and the uv rect.
struct UnitMap {
  Rect2D rect, uv;
  Vec2 Pos(Vec2 p) const { return {rect.x + p.x * rect.width, rect.y + p.y * rect.height}; }
  Vec2 Uv(Vec2 p) const { return {uv.x + p.x * uv.width, uv.y + p.y * uv.height}; }
};

void AddUnitQuad(std::vector<Quad2D>& out, const UnitMap& m, const Vec2 (&p)[4], const Texture* tex, Color c) {
  Quad2D q;
  // Position and uv come from the same unit point, so a cut crops the picture instead of squeezing
  // it.
  for (int k = 0; k < 4; ++k) q.corners[k] = m.Pos(p[k]), q.uvs[k] = m.Uv(p[k]);
  q.texture = tex;
  q.color = c;
  out.push_back(q);
}

Vec2 OriginDirection(FillOrigin o) {
  switch (o) {
    case FillOrigin::Bottom:
      return {0, -1};
    case FillOrigin::Right:
      return {1, 0};
    case FillOrigin::Top:
      return {0, 1};
    case FillOrigin::Left:
      return {-1, 0};
  }
  return {0, -1};
}

// The part of one quadrant (centre, start axis a, end axis b, half-extent 0.5) swept from a
// towards b by the fraction f of its 90 degrees, measured in the unit square.
void AddQuadrant(std::vector<Quad2D>& out, const UnitMap& m, Vec2 a, Vec2 b, float f, const Texture* tex, Color c) {
  const Vec2 centre{0.5f, 0.5f};
  Vec2 edgeA = centre + a * 0.5f, corner = centre + (a + b) * 0.5f, edgeB = centre + b * 0.5f;
  // A whole quadrant needs no angle, which keeps the tangent away from 90 degrees.
  if (f >= 1) {
    AddUnitQuad(out, m, {centre, edgeA, corner, edgeB}, tex, c);
    return;
  }
  float angle = f * kPi * 0.5f;
  if (angle <= kPi * 0.25f) {
    // Up to 45 degrees the sweep line meets the side that edgeA lies on. At f = 1/3 (30 degrees)
    // the hit is 0.289 from edgeA; repeating it makes the quad a triangle.
    Vec2 hit = edgeA + b * (0.5f * std::tan(angle));
    AddUnitQuad(out, m, {centre, edgeA, hit, hit}, tex, c);
  } else {
    // Past 45 degrees it meets the side through edgeB instead: at 60 degrees the hit is 0.289
    // short of edgeB, and the corner is now covered.
    Vec2 hit = edgeB + a * (0.5f / std::tan(angle));
    AddUnitQuad(out, m, {centre, edgeA, corner, hit}, tex, c);
  }
}

}  // namespace

void AddFilledQuads(std::vector<Quad2D>& out, const Rect2D& rect, const Rect2D& uv, const Texture* tex, Color c,
                    FillMethod method, FillOrigin origin, bool clockwise, float amount) {
  // NaN and infinite amounts count as 0 and draw nothing.
  float f = std::isfinite(amount) ? Clamp01(amount) : 0;
  if (f <= 0) return;
  UnitMap m{rect, uv};
  if (method == FillMethod::Horizontal || method == FillMethod::Vertical) {
    bool horizontal = method == FillMethod::Horizontal;
    bool fromFar = horizontal ? origin == FillOrigin::Right : origin == FillOrigin::Top;
    // A quarter filled from the far side spans 0.75 to 1, from the near side 0 to 0.25.
    float lo = fromFar ? 1 - f : 0, hi = fromFar ? 1 : f;
    Rect2D unit = horizontal ? Rect2D{lo, 0, hi - lo, 1} : Rect2D{0, lo, 1, hi - lo};
    AddUnitQuad(out, m,
                {{unit.x, unit.y},
                 {unit.x, unit.y + unit.height},
                 {unit.x + unit.width, unit.y + unit.height},
                 {unit.x + unit.width, unit.y}},
                tex, c);
    return;
  }
  // Clockwise on screen (y up) turns a direction (x, y) into (y, -x).
  Vec2 a = OriginDirection(origin);
  for (int k = 0; k < 4; ++k) {
    Vec2 b = clockwise ? Vec2{a.y, -a.x} : Vec2{-a.y, a.x};
    // An amount of 0.6 is 2.4 quadrants: two full ones, one at 0.4, then the loop stops.
    float part = f * 4 - float(k);
    if (part <= 0) break;
    AddQuadrant(out, m, a, b, std::min(part, 1.0f), tex, c);
    // The end axis starts the next quadrant. Clockwise from the bottom the sweep goes left, top,
    // right.
    a = b;
  }
}

}  // namespace engine
