// The feedback faces: one round yellow face, four moods.
#include "engine/ui/builtin_art.h"

namespace engine::art {
namespace {

using namespace sdf;

const Color kFeature = Color::Hex(0x6b3a1f);
const Vec2 kCentre{0.5f, 0.5f};

void Base(SpritePainter& p) {
  p.Fill([](Vec2 q) { return sdf::Circle(q, kCentre, 0.485f); }, Color::Hex(0xe8901a));
  p.Fill([](Vec2 q) { return sdf::Circle(q, kCentre, 0.455f); },
         Gradient(Color::Hex(0xffe46e), Color::Hex(0xffb12e), 0.95f, 0.05f));
  p.Soft([](Vec2 q) { return Ellipse(q, {0.37f, 0.8f}, {0.13f, 0.06f}); }, Color(1, 1, 1, 0.45f), 0.04f);
}

// height is the vertical radius of the eye. The glint sits 45 percent of it above the eye's
// centre, 0.0315 for a height of 0.07, so it moves with the eye size.
void OvalEyes(SpritePainter& p, float height) {
  for (float x : {0.36f, 0.64f}) {
    p.Fill([=](Vec2 q) { return Ellipse(q, {x, 0.6f}, {0.048f, height}); }, kFeature);
    p.Fill([=](Vec2 q) { return sdf::Circle(q, {x + 0.014f, 0.6f + height * 0.45f}, 0.016f); }, Color::White());
  }
}

void Cheeks(SpritePainter& p) {
  for (float x : {0.24f, 0.76f})
    p.Soft([=](Vec2 q) { return Ellipse(q, {x, 0.44f}, {0.06f, 0.04f}); }, Color::Hex(0xff6f61, 0.5f), 0.03f);
}

}  // namespace

void FaceHappy(SpritePainter& p) {
  Base(p);
  OvalEyes(p, 0.07f);
  Cheeks(p);
  // The arc is centred on 270 degrees, the bottom of its circle, with 65 degrees to each side, so
  // the ends turn up.
  p.Fill([](Vec2 q) { return Arc(q, {0.5f, 0.52f}, 0.2f, 205, 335, 0.034f); }, kFeature);
}

void FaceGreat(SpritePainter& p) {
  Base(p);
  for (float x : {0.34f, 0.66f}) {
    std::vector<Vec2> star = StarPoints({x, 0.6f}, 0.1f, 0.05f);
    // Growing the star by 0.012 rounds its tips.
    p.Fill([star](Vec2 q) { return Polygon(q, star) - 0.012f; }, Color::Hex(0xff4f3f));
  }
  // A wide open smile with teeth and a tongue.
  Sdf mouth = [](Vec2 q) { return Intersect(sdf::Circle(q, {0.5f, 0.44f}, 0.2f), q.y - 0.44f); };
  // The mouth is the lower half of a disc. It is grown by 0.008 here while tongue and teeth are
  // kept 0.012 inside it, which leaves a dark border 0.02 wide around them.
  p.Fill([mouth](Vec2 q) { return mouth(q) - 0.008f; }, kFeature);
  p.Fill(
      [mouth](Vec2 q) {
        // The tongue's disc is centred below the mouth, so only its top, up to 0.33, shows.
        return Intersect(mouth(q) + 0.012f, sdf::Circle(q, {0.5f, 0.22f}, 0.11f));
      },
      Color::Hex(0xff6b74));
  // Keeps only what lies above 0.395, a thin strip under the straight upper lip.
  p.Fill([mouth](Vec2 q) { return Intersect(mouth(q) + 0.012f, 0.395f - q.y); }, Color::White());
}

void FaceOk(SpritePainter& p) {
  Base(p);
  OvalEyes(p, 0.065f);
  p.Fill([](Vec2 q) { return Capsule(q, {0.38f, 0.35f}, {0.62f, 0.35f}, 0.032f); }, kFeature);
}

void FaceSad(SpritePainter& p) {
  Base(p);
  OvalEyes(p, 0.055f);
  // s mirrors the brow. The inner ends are higher, 0.73 against 0.69, which gives the worried
  // slant.
  for (float s : {-1.0f, 1.0f})
    p.Fill([s](Vec2 q) { return Capsule(q, {0.5f + s * 0.1f, 0.73f}, {0.5f + s * 0.2f, 0.69f}, 0.02f); }, kFeature);
  // Here the circle's centre lies below the mouth and the arc runs over its top, so the corners
  // turn down.
  p.Fill([](Vec2 q) { return Arc(q, {0.5f, 0.2f}, 0.18f, 48, 132, 0.032f); }, kFeature);
  // A tear under one eye.
  p.Fill(
      [](Vec2 q) {
        // The triangle's base lies inside the disc, so the two join without a notch.
        return Union(sdf::Circle(q, {0.3f, 0.43f}, 0.04f),
                     Polygon(q, {{0.262f, 0.442f}, {0.3f, 0.53f}, {0.338f, 0.442f}}));
      },
      Color::Hex(0x49b6f2));
}

}  // namespace engine::art
