/*
 * Paints the switch and lamp pictures pixel by pixel from signed distances to simple shapes, and
 * packs them into one sprite atlas. Toggle and Lamp give a colour for a point by layering shapes
 * with Over, and Draw turns that into RGBA bytes. GetSwitchArt does the work on its first call and
 * returns the same pointers afterwards.
 */
#include "game/minigames/straight_line/switch_art.h"

#include <cmath>
#include <functional>
#include <vector>

#include "engine/math/math.h"

namespace game::straight_line {

using engine::Color;
using engine::Vec2;

namespace {

using Shade = std::function<Color(Vec2 p)>;  // p in pixels, from the bottom-left

std::vector<uint8_t> Draw(int w, int h, const Shade& shade) {
  std::vector<uint8_t> rgba(static_cast<size_t>(w) * h * 4);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      Color c = shade({x + 0.5f, y + 0.5f});
      uint8_t* p = &rgba[(static_cast<size_t>(y) * w + x) * 4];
      // Adding 0.5 rounds to the nearest byte, where the cast alone would cut off.
      p[0] = static_cast<uint8_t>(engine::Clamp01(c.r) * 255 + 0.5f);
      p[1] = static_cast<uint8_t>(engine::Clamp01(c.g) * 255 + 0.5f);
      p[2] = static_cast<uint8_t>(engine::Clamp01(c.b) * 255 + 0.5f);
      p[3] = static_cast<uint8_t>(engine::Clamp01(c.a) * 255 + 0.5f);
    }
  return rgba;
}

// Coverage of a shape from its signed distance (negative inside), with a one-pixel soft edge.
float Cover(float distance) { return engine::Clamp01(0.5f - distance); }

// Signed distance to the segment a-b thickened by r. Clamping t rounds the ends; a and b must
// differ, or this divides by zero.
float Capsule(Vec2 p, Vec2 a, Vec2 b, float r) {
  Vec2 ab = b - a, ap = p - a;
  float t = engine::Clamp01(engine::Dot(ap, ab) / engine::Dot(ab, ab));
  return engine::Distance(p, a + ab * t) - r;
}

// Colours are not premultiplied, so the mix is divided by the joint alpha; two clear layers return
// early to avoid dividing by zero.
Color Over(Color top, Color under) {
  float a = top.a + under.a * (1 - top.a);
  if (a <= 0) return Color::Clear();
  auto mix = [&](float t, float u) { return (t * top.a + u * under.a * (1 - top.a)) / a; };
  return {mix(top.r, under.r), mix(top.g, under.g), mix(top.b, under.b), a};
}

// Radii 62, 54 and 46 leave an 8 pixel border and 8 pixels of track around the knob.
std::vector<uint8_t> Toggle(bool on) {
  const int w = 256, h = 128;
  Color track = on ? Color::Hex(0x34c759) : Color::Hex(0x9aa3ad);
  return Draw(w, h, [=](Vec2 p) {
    Color out = Color::Hex(0x1d2b4a, Cover(Capsule(p, {64, 64}, {192, 64}, 62)));
    Color inner = track;
    inner.a = Cover(Capsule(p, {64, 64}, {192, 64}, 54));
    out = Over(inner, out);
    Vec2 knob{on ? 192.0f : 64.0f, 64};
    Color k = Color::White();
    k.a = Cover(engine::Distance(p, knob) - 46);
    return Over(k, out);
  });
}

std::vector<uint8_t> Lamp(bool on) {
  const int s = 64;
  Color lit = Color::Hex(0xff3b30), dark = Color::Hex(0x5a2a2a);
  return Draw(s, s, [=](Vec2 p) {
    float d = engine::Distance(p, {32, 32});
    Color rim = Color::Hex(0x1d2b4a, Cover(d - 30));
    Color face = on ? lit : dark;
    face.a = Cover(d - 24);
    Color shine = Color(1, 1, 1, on ? 0.55f * Cover(engine::Distance(p, {25, 40}) - 7) : 0);
    return Over(shine, Over(face, rim));
  });
}

}  // namespace

const SwitchArt& GetSwitchArt() {
  // Static like art, which keeps pointers to its sprites.
  static engine::SpriteAtlas atlas;
  static SwitchArt art = [] {
    atlas.Add("switchOn", 256, 128, Toggle(true));
    atlas.Add("switchOff", 256, 128, Toggle(false));
    atlas.Add("ledOn", 64, 64, Lamp(true));
    atlas.Add("ledOff", 64, 64, Lamp(false));
    atlas.Build(512);
    return SwitchArt{atlas.Find("switchOn"), atlas.Find("switchOff"), atlas.Find("ledOn"), atlas.Find("ledOff")};
  }();
  return art;
}

}  // namespace game::straight_line
