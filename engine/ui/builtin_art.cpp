// Panels, plain shapes and the gold pieces (star, coin) and the map pin.
#include "engine/ui/builtin_art.h"

#include <cmath>

namespace engine::art {
namespace {

using namespace sdf;

// One pixel of margin keeps the antialiased rim inside the image.
float Px(const SpritePainter& p, float pixels) { return pixels / float(p.Width()); }

// The corners are pulled in first and the whole shape is grown by round afterwards, which rounds
// the tips: with outer 0.47 and round 0.04 they sit at 0.43 and reach 0.47 again. The points are
// captured by value because the returned function outlives this call.
Sdf StarShape(Vec2 c, float outer, float inner, float round) {
  std::vector<Vec2> pts = StarPoints(c, outer - round, inner - round * 0.5f);
  return [pts, round](Vec2 q) { return Polygon(q, pts) - round; };
}

}  // namespace

void Panel(SpritePainter& p) {
  // Lengths are fractions of the image width. The 36-pixel corner and the margin end at 37 pixels,
  // inside the 40-pixel border the sprite table gives this panel.
  float m = Px(p, 1), r = Px(p, 36);
  p.Fill([=](Vec2 q) { return Box(q, {0.5f, 0.5f}, {0.5f - m, 0.5f - m}, r); }, Color::White());
}

void PanelOutline(SpritePainter& p) {
  // Taking the absolute distance turns the filled box into a band 3 pixels to each side of its
  // edge, so the line covers pixels 1 to 7 from the image edge.
  float inset = Px(p, 4), r = Px(p, 34), half = Px(p, 3);
  p.Fill(
      [=](Vec2 q) {
        return std::fabs(Box(q, {0.5f, 0.5f}, {0.5f - inset, 0.5f - inset}, r)) - half;
      },
      Color::White());
}

void PanelShadow(SpritePainter& p) {
  // The inset is 2 pixels more than the soft width, which leaves the blur room inside the image.
  float inset = Px(p, 26), r = Px(p, 36);
  p.Soft([=](Vec2 q) { return Box(q, {0.5f, 0.5f}, {0.5f - inset, 0.5f - inset}, r); }, Color::Black(), Px(p, 24));
}

void Button(SpritePainter& p) {
  // A darker lip under the face reads as a chunky pressable button once tinted.
  float m = Px(p, 1), r = Px(p, 34), lip = Px(p, 11), top = p.Top();
  // Lip and face are boxes of equal height, the face 11 pixels higher. With the top at 108 pixels
  // the lip spans 1 to 96 and the face 12 to 107, so painting the face second leaves only the
  // bottom strip of the lip visible.
  float lipTop = top - lip - m;
  p.Fill(
      [=](Vec2 q) {
        return Box(q, {0.5f, (m + lipTop) * 0.5f}, {0.5f - m, (lipTop - m) * 0.5f}, r);
      },
      Color(0.66f, 0.66f, 0.68f));
  float faceBottom = lip + m;
  p.Fill(
      [=](Vec2 q) {
        return Box(q, {0.5f, (faceBottom + top - m) * 0.5f}, {0.5f - m, (top - m - faceBottom) * 0.5f}, r);
      },
      Gradient(Color::White(), Color(0.9f, 0.9f, 0.9f), top, faceBottom));
  // A soft sheen along the top edge.
  p.Fill(
      [=](Vec2 q) {
        // The box lies 6 pixels inside the face, with its corner radius reduced by the same 6 so
        // the curves stay parallel. The last term is negative only above its line and keeps the
        // top 30 pixels.
        return Intersect(Box(q, {0.5f, (faceBottom + top - m) * 0.5f},
                             {0.5f - Px(p, 7), (top - m - faceBottom) * 0.5f - Px(p, 6)}, r - Px(p, 6)),
                         (top - Px(p, 30)) - q.y);
      },
      Color(1, 1, 1, 0.5f));
}

void Pill(SpritePainter& p) {
  // The corner radius equals the half size, so the square image holds a disc whose quarters become
  // the round ends when the sprite is stretched.
  float m = Px(p, 1);
  p.Fill([=](Vec2 q) { return Box(q, {0.5f, 0.5f}, {0.5f - m, 0.5f - m}, 0.5f - m); }, Color::White());
}

void Circle(SpritePainter& p) {
  // The shape needs its sdf:: prefix below, since this function hides the name Circle.
  float r = 0.5f - Px(p, 1.5f);
  p.Fill([=](Vec2 q) { return sdf::Circle(q, {0.5f, 0.5f}, r); }, Color::White());
}

void Ring(SpritePainter& p) {
  // The band is centred half a thickness inside the rim, so it runs from outer - 0.13 to outer.
  float outer = 0.5f - Px(p, 1.5f), half = 0.065f;
  p.Fill([=](Vec2 q) { return std::fabs(sdf::Circle(q, {0.5f, 0.5f}, outer - half)) - half; }, Color::White());
}

void Glow(SpritePainter& p) {
  p.Fill(
      [](Vec2 q) {
        return sdf::Circle(q, {0.5f, 0.5f}, 0.5f);
      },
      [](Vec2 q) {
        // t falls from 1 at the centre to 0 at the rim, and the smoothstep flattens both ends so
        // no edge shows. Halfway out t is 0.5 and so is the alpha. No margin is needed, as the
        // alpha is already 0 at the border.
        float t = Clamp01(1 - (q - Vec2{0.5f, 0.5f}).Length() / 0.5f);
        return Color(1, 1, 1, t * t * (3 - 2 * t));
      });
}

void Star(SpritePainter& p) {
  Vec2 c{0.5f, 0.48f};
  Sdf rim = StarShape(c, 0.47f, 0.25f, 0.04f);
  p.Fill(rim, Color::Hex(0xe07a0c));
  // Adding to a distance shrinks the shape, so a rim 0.04 wide stays visible around the face.
  Sdf face = [rim](Vec2 q) { return rim(q) + 0.04f; };
  p.Fill(face, Gradient(Color::Hex(0xffec6e), Color::Hex(0xffaf1c), 0.9f, 0.1f));
  // Bevelled points: the half of each point facing the light is brighter.
  std::vector<Vec2> pts = StarPoints(c, 0.47f, 0.25f);
  // Visits every other star point and joins it with the point before it and the centre; for point
  // 0, (i + 9) % 10 wraps to 9. The 0.005 keeps the highlight off the edge of the face.
  for (int i = 0; i < 10; i += 2) {
    std::vector<Vec2> facet{c, pts[size_t(i)], pts[size_t((i + 9) % 10)]};
    p.Fill([face, facet](Vec2 q) { return Intersect(face(q) + 0.005f, Polygon(q, facet)); }, Color(1, 1, 0.85f, 0.35f));
  }
  p.Fill([c](Vec2 q) { return Ellipse(q, c + Vec2{-0.1f, 0.12f}, {0.07f, 0.045f}); }, Color(1, 1, 1, 0.55f));
}

void StarFlat(SpritePainter& p) {
  Vec2 c{0.5f, 0.48f};
  // Same numbers as in Star, so both outlines match exactly; change them together.
  Sdf rim = StarShape(c, 0.47f, 0.25f, 0.04f);
  p.Fill(rim, Color(0.78f, 0.78f, 0.8f));
  p.Fill([rim](Vec2 q) { return rim(q) + 0.04f; }, Color::White());
}

namespace {

// A dollar sign: two arcs make the S, a bar runs through it.
float Dollar(Vec2 q, Vec2 c, float size) {
  // Both arcs pass through c: the upper one ends there at 270 degrees and the lower one at 90,
  // which joins them into an S. At size 0.42 each has a radius of 0.084.
  float r = size * 0.2f, w = size * 0.085f;
  float s = Union(Arc(q, c + Vec2{0, r}, r, 25, 270, w), Arc(q, c - Vec2{0, r}, r, -155, 90, w));
  return Union(s, Capsule(q, c - Vec2{0, size * 0.52f}, c + Vec2{0, size * 0.52f}, w * 0.8f));
}

}  // namespace

void Coin(SpritePainter& p) {
  Vec2 c{0.5f, 0.5f};
  float outer = 0.5f - Px(p, 1.5f);
  p.Fill([=](Vec2 q) { return sdf::Circle(q, c, outer); }, Color::Hex(0xd9800b));
  p.Fill([=](Vec2 q) { return sdf::Circle(q, c, outer - 0.035f); },
         Gradient(Color::Hex(0xffe066), Color::Hex(0xf5a524), 0.95f, 0.05f));
  // The raised middle: a darker groove, then a face lit the other way.
  p.Fill([=](Vec2 q) { return sdf::Circle(q, c, 0.345f); }, Color::Hex(0xe08f12));
  p.Fill([=](Vec2 q) { return sdf::Circle(q, c, 0.32f); },
         Gradient(Color::Hex(0xf7ac2a), Color::Hex(0xffd650), 0.82f, 0.18f));
  // The pale sign lies 0.016 below the dark one and is painted first, so only its lower edges show
  // and the sign looks pressed in.
  p.Fill([=](Vec2 q) { return Dollar(q, c - Vec2{0, 0.012f}, 0.42f); }, Color::Hex(0xfff1a8));
  p.Fill([=](Vec2 q) { return Dollar(q, c + Vec2{0, 0.004f}, 0.42f); }, Color::Hex(0xcc7a0a));
  // A glint on the rim.
  p.Fill([=](Vec2 q) { return Arc(q, c, outer - 0.07f, 110, 160, 0.018f); }, Color(1, 1, 1, 0.8f));
}

void Pin(SpritePainter& p) {
  // Head circle and the two tangents to the tip make the teardrop.
  float top = p.Top();
  Vec2 head{0.5f, top - 0.42f}, tip{0.5f, 0.03f};
  float r = 0.4f;
  // At a tangent point the radius meets the tangent at a right angle, so cos(beta) = r / dist.
  // With the top at 1.25 the head is at 0.83, dist is 0.8 and beta is 60 degrees. The image must
  // be tall enough for dist to be at least r, or acos has no result.
  float dist = head.y - tip.y, beta = std::acos(r / dist);
  Vec2 tl{head.x - r * std::sin(beta), head.y - r * std::cos(beta)};
  Vec2 tr{head.x + r * std::sin(beta), tl.y};
  // The lowest corner is raised because the polygon is grown by 0.02 afterwards, which also rounds
  // the tip.
  std::vector<Vec2> kite{tip + Vec2{0, 0.03f}, tr, head, tl};
  Sdf shape = [=](Vec2 q) { return Union(sdf::Circle(q, head, r), Polygon(q, kite) - 0.02f); };
  p.Fill(shape, Color::Hex(0xb8233a));
  p.Fill([shape](Vec2 q) { return shape(q) + 0.04f; },
         Gradient(Color::Hex(0xff6f6f), Color::Hex(0xe3354c), top - 0.05f, 0.1f));
  p.Fill([=](Vec2 q) { return sdf::Circle(q, head, 0.165f); }, Color::Hex(0xb8233a, 0.6f));
  p.Fill([=](Vec2 q) { return sdf::Circle(q, head + Vec2{0, 0.008f}, 0.15f); }, Color::White());
  p.Fill([=](Vec2 q) { return Arc(q, head, r - 0.085f, 105, 150, 0.025f); }, Color(1, 1, 1, 0.55f));
}

}  // namespace engine::art
