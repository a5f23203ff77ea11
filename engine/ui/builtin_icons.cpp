// White icons for buttons, meant to be tinted.
#include <cmath>

#include "engine/ui/builtin_art.h"

namespace engine::art {
namespace {

using namespace sdf;

const Color kWhite = Color::White();

// A polygon with rounded corners of about radius r.
float RoundPolygon(Vec2 q, const std::vector<Vec2>& pts, float r) {
  // The average of the corners serves as the centre they are pulled towards, so pts must not be
  // empty.
  Vec2 c;
  for (Vec2 v : pts) c += v;
  c = c / float(pts.size());
  std::vector<Vec2> inner;
  for (Vec2 v : pts) {
    Vec2 d = c - v;
    float len = d.Length();
    // Each corner moves in by 1.8 times r, but at most half the way, so a small polygon cannot
    // collapse; the growth by r below then rounds it. The right tip of the play triangle moves
    // from 0.86 to 0.752 and ends at 0.812, a little short of the given point. A corner on the
    // centre stays put, which avoids dividing by zero.
    inner.push_back(len > 1e-6f ? v + d * (std::min(r * 1.8f, len * 0.5f) / len) : v);
  }
  return Polygon(q, inner) - r;
}

}  // namespace

void IconPlay(SpritePainter& p) {
  p.Fill([](Vec2 q) { return RoundPolygon(q, {{0.28f, 0.16f}, {0.28f, 0.84f}, {0.86f, 0.5f}}, 0.06f); }, kWhite);
}

void IconVideo(SpritePainter& p) {
  p.Fill(
      [](Vec2 q) {
        float body = Box(q, {0.4f, 0.5f}, {0.3f, 0.22f}, 0.08f);
        float lens = RoundPolygon(q, {{0.66f, 0.5f}, {0.93f, 0.7f}, {0.93f, 0.3f}}, 0.035f);
        // The hole is cut out of the shape, not painted over it, so the background shows through
        // whatever the tint.
        return Cut(Union(body, lens), sdf::Circle(q, {0.4f, 0.5f}, 0.085f));
      },
      kWhite);
}

void IconShop(SpritePainter& p) {
  p.Fill(
      [](Vec2 q) {
        // The bag is wider at the bottom than at the top.
        float bag = RoundPolygon(q, {{0.17f, 0.1f}, {0.83f, 0.1f}, {0.78f, 0.64f}, {0.22f, 0.64f}}, 0.05f);
        float handle = Union(Arc(q, {0.5f, 0.66f}, 0.16f, 0, 180, 0.045f),
                             Union(Capsule(q, {0.34f, 0.66f}, {0.34f, 0.55f}, 0.045f),
                                   Capsule(q, {0.66f, 0.66f}, {0.66f, 0.55f}, 0.045f)));
        // This arc and the two holes below it are cut from the bag and make a smiling face.
        float smile = Arc(q, {0.5f, 0.44f}, 0.12f, 205, 335, 0.032f);
        float holes = Union(sdf::Circle(q, {0.34f, 0.5f}, 0.035f), sdf::Circle(q, {0.66f, 0.5f}, 0.035f));
        // The handle is added after the holes are cut, and its legs have round ends that reach
        // down to about 0.505. The box removes the part from 0.45 to 0.55, which would otherwise
        // fill the holes again.
        return Union(Cut(Cut(bag, smile), holes), Cut(handle, Box(q, {0.5f, 0.5f}, {0.4f, 0.05f}, 0)));
      },
      kWhite);
}

void IconCheck(SpritePainter& p) {
  p.Fill(
      [](Vec2 q) {
        // Both strokes share the point (0.41, 0.3), so their round ends form the joint.
        return Union(Capsule(q, {0.2f, 0.52f}, {0.41f, 0.3f}, 0.08f), Capsule(q, {0.41f, 0.3f}, {0.8f, 0.72f}, 0.08f));
      },
      kWhite);
}

void IconLock(SpritePainter& p) {
  p.Fill(
      [](Vec2 q) {
        // The body's top edge is at 0.56 and the shackle's legs run down to 0.5, so the two
        // overlap and leave no gap.
        float body = Box(q, {0.5f, 0.33f}, {0.29f, 0.23f}, 0.08f);
        float shackle = Union(Arc(q, {0.5f, 0.6f}, 0.175f, 0, 180, 0.055f),
                              Union(Capsule(q, {0.325f, 0.6f}, {0.325f, 0.5f}, 0.055f),
                                    Capsule(q, {0.675f, 0.6f}, {0.675f, 0.5f}, 0.055f)));
        float keyhole = Union(sdf::Circle(q, {0.5f, 0.37f}, 0.06f), Capsule(q, {0.5f, 0.37f}, {0.5f, 0.23f}, 0.028f));
        // The keyhole is cut last, from the joined shape.
        return Cut(Union(body, shackle), keyhole);
      },
      kWhite);
}

void IconArrow(SpritePainter& p) {
  p.Fill(
      [](Vec2 q) {
        // The shaft ends at 0.6, well inside the head that starts near 0.47, which hides its round
        // end.
        return Union(Capsule(q, {0.16f, 0.5f}, {0.6f, 0.5f}, 0.08f),
                     RoundPolygon(q, {{0.47f, 0.82f}, {0.88f, 0.5f}, {0.47f, 0.18f}}, 0.05f));
      },
      kWhite);
}

void IconHand(SpritePainter& p) {
  // A pointing hand, finger up, with tap ripples above the fingertip.
  p.Fill(
      [](Vec2 q) {
        float finger = Capsule(q, {0.42f, 0.33f}, {0.42f, 0.66f}, 0.075f);
        float palm = Box(q, {0.55f, 0.25f}, {0.2f, 0.17f}, 0.11f);
        float knuckles = Union(Capsule(q, {0.56f, 0.36f}, {0.56f, 0.45f}, 0.062f),
                               Union(Capsule(q, {0.67f, 0.34f}, {0.67f, 0.42f}, 0.06f),
                                     Capsule(q, {0.76f, 0.3f}, {0.76f, 0.37f}, 0.055f)));
        float thumb = Capsule(q, {0.37f, 0.24f}, {0.24f, 0.38f}, 0.06f);
        float hand = Union(Union(finger, palm), Union(knuckles, thumb));
        // Thin gaps separate the folded fingers from the pointing one.
        float gaps = Union(Capsule(q, {0.493f, 0.41f}, {0.493f, 0.5f}, 0.008f),
                           Capsule(q, {0.615f, 0.38f}, {0.615f, 0.47f}, 0.008f));
        // The three gaps lie where neighbouring fingers touch: the first two folded ones meet near
        // 0.615 and the last two near 0.718.
        gaps = Union(gaps, Capsule(q, {0.718f, 0.35f}, {0.718f, 0.43f}, 0.008f));
        float ripples =
            Union(Arc(q, {0.42f, 0.7f}, 0.13f, 35, 145, 0.025f), Arc(q, {0.42f, 0.7f}, 0.22f, 45, 135, 0.025f));
        // The ripples are added after the cut, so the gaps affect the hand alone.
        return Union(Cut(hand, gaps), ripples);
      },
      kWhite);
}

void IconGear(SpritePainter& p) {
  p.Fill(
      [](Vec2 q) {
        Vec2 c{0.5f, 0.5f};
        float d = sdf::Circle(q, c, 0.3f);
        for (int i = 0; i < 8; ++i) {
          // Turning the sample point back is the same as turning the tooth forward, so one upright
          // box serves for all eight teeth, 45 degrees apart.
          Vec2 r = Rotate(q, c, -45.0f * float(i));
          // The tooth reaches from 0.25 to 0.43 from the centre, so its foot is buried in the 0.3
          // disc.
          d = Union(d, Box(r, {0.5f, 0.84f}, {0.075f, 0.09f}, 0.03f));
        }
        // Trims the flat tooth ends to a common circle.
        d = Intersect(d, sdf::Circle(q, c, 0.43f));
        return Cut(d, sdf::Circle(q, c, 0.12f));
      },
      kWhite);
}

void IconClose(SpritePainter& p) {
  p.Fill(
      [](Vec2 q) {
        return Union(Capsule(q, {0.27f, 0.27f}, {0.73f, 0.73f}, 0.08f),
                     Capsule(q, {0.27f, 0.73f}, {0.73f, 0.27f}, 0.08f));
      },
      kWhite);
}

}  // namespace engine::art
