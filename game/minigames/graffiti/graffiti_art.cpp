/*
 * Fills textures texel by texel for two looks: a brick wall and the artwork that belongs to it. A
 * request for artwork is turned into a key from its look and size; the first request paints the
 * picture and later ones get the same shared texture. Painting goes from back to front, gradient
 * first, then scenery, then lettering, and each layer overwrites the texels under it, so the order
 * of the calls decides what is seen.
 */
#include "game/minigames/graffiti/graffiti_art.h"

#include <cmath>
#include <map>
#include <string>

#include "engine/paint/paint_mask.h"
#include "game/minigames/spray/stencil_glyphs.h"

namespace game::graffiti {

using engine::Color;

namespace {

// Alpha is set to 1 whatever the input had, so scaled colours come out opaque.
Color Scaled(Color c, float k) { return {c.r * k, c.g * k, c.b * k, 1}; }

// A small hash, so each brick keeps its own shade.
float Shade(int bx, int by) {
  unsigned h = static_cast<unsigned>(bx * 73856093) ^ static_cast<unsigned>(by * 19349663);
  h = (h ^ (h >> 13)) * 1274126177u;
  // The low ten bits, 0 to 1023, map to 0.92 to 1.02, so a brick can be slightly brighter than the
  // wall colour.
  return 0.92f + 0.1f * static_cast<float>(h & 1023) / 1023.0f;
}

// Texture coordinates index the mask directly, so both must have the same size.
void Paint(engine::Texture& t, const engine::PaintMask& mask, Color c) {
  for (int y = 0; y < t.Height(); ++y)
    for (int x = 0; x < t.Width(); ++x)
      if (mask.At(x, y)) t.SetPixel(x, y, c);
}

void Sunset(engine::Texture& t, const GraffitiArt& art) {
  int w = t.Width(), h = t.Height();
  float sunX = w * 0.68f, sunY = h * 0.55f, sunR = h * 0.24f;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      float dx = x - sunX, dy = y - sunY;
      if (dx * dx + dy * dy < sunR * sunR) t.SetPixel(x, y, art.fill);
      // The two waves add at most 0.14 either way, so the hills stay between 0.14 and 0.42 of the
      // height. The sun reaches down to 0.31, and as hills are drawn after it they can cover its
      // lower edge.
      float hill = h * (0.28f + 0.09f * std::sin(x * 0.021f) + 0.05f * std::sin(x * 0.057f + 1.3f));
      if (y < hill) t.SetPixel(x, y, Scaled(art.outline, 0.9f + 0.1f * std::sin(x * 0.3f)));
    }
}

void Word(engine::Texture& t, const GraffitiArt& art, float bottom, float top) {
  int w = t.Width(), h = t.Height();
  float aspect = static_cast<float>(w) / static_cast<float>(h);
  engine::UvRect area{{0.06f, bottom}, {0.94f, top}};
  engine::PaintMask outer(w, h), inner(w, h);
  sign::DrawStencilShape(outer, art.text, "", area, 0.34f, aspect);
  sign::DrawStencilShape(inner, art.text, "", area, 0.2f, aspect);
  // Outline first: the fill then covers its middle and leaves the rim showing.
  Paint(t, outer, art.outline);
  Paint(t, inner, art.fill);
  engine::PaintMask shine(w, h);
  sign::DrawStencilShape(shine, "", "star", {{0.03f, 0.72f}, {0.13f, 0.95f}}, 0.12f, aspect);
  sign::DrawStencilShape(shine, "", "star", {{0.86f, 0.06f}, {0.97f, 0.3f}}, 0.12f, aspect);
  Paint(t, shine, Color::White());
}

}  // namespace

std::shared_ptr<engine::Texture> BrickTexture(Color wall, int width, int height, int texelsPerMetre) {
  auto t = std::make_shared<engine::Texture>(width, height, wall);
  // At 100 texels per metre a brick is 10 high and 30 wide. The minimums keep the divisors below
  // above zero and leave room for brick between the joints at low resolutions.
  int brickH = std::max(3, texelsPerMetre / 10), brickW = std::max(6, texelsPerMetre * 3 / 10);
  Color mortar = Scaled(wall, 0.72f);
  for (int y = 0; y < height; ++y) {
    int row = y / brickH;
    // Odd rows move by half a brick: with a width of 30, their joints fall at x = 15, 45 and so
    // on.
    int shift = row % 2 ? brickW / 2 : 0;
    for (int x = 0; x < width; ++x) {
      int col = (x + shift) / brickW;
      bool joint = y % brickH == 0 || (x + shift) % brickW == 0;
      t->SetPixel(x, y, joint ? mortar : Scaled(wall, Shade(col, row)));
    }
  }
  return t;
}

namespace {

// Everything that changes the picture must be part of the key, or two different looks would share
// one texture.
std::string ArtKey(const GraffitiArt& art, int width, int height) {
  std::string key = art.style + "|" + art.text + "|" + std::to_string(width) + "x" + std::to_string(height);
  for (const Color& c : {art.fill, art.outline, art.sky, art.ground})
    for (float v : {c.r, c.g, c.b, c.a}) key += "|" + std::to_string(v);
  return key;
}

std::shared_ptr<engine::Texture> PaintArt(const GraffitiArt& art, int width, int height) {
  auto t = std::make_shared<engine::Texture>(width, height, art.sky);
  for (int y = 0; y < height; ++y) {
    // Row 0 is pure ground colour and the top row stops just short of sky, at 255/256 for a height
    // of 256.
    Color c = engine::Lerp(art.ground, art.sky, static_cast<float>(y) / static_cast<float>(height));
    for (int x = 0; x < width; ++x) t->SetPixel(x, y, c);
  }
  if (art.style == "sunset") {
    Sunset(*t, art);
    if (!art.text.empty()) Word(*t, art, 0.05f, 0.4f);
  } else {
    // Any style other than "sunset" lands here, and Word adds its two stars even if the text is
    // empty.
    Word(*t, art, 0.18f, 0.82f);
  }
  return t;
}

}  // namespace

// Painted once per look and kept for the run (a few pictures of a few hundred KB): every world
// scene shows the finished walls of the levels done, and the picture is only read (a surface
// copies it, a material draws it).
std::shared_ptr<engine::Texture> ArtTexture(const GraffitiArt& art, int width, int height) {
  static auto* painted = new std::map<std::string, std::shared_ptr<engine::Texture>>();
  // A new key yields an empty pointer, and the reference lets the next line fill the map's own
  // entry.
  std::shared_ptr<engine::Texture>& kept = (*painted)[ArtKey(art, width, height)];
  if (!kept) kept = PaintArt(art, width, height);
  return kept;
}

}  // namespace game::graffiti
