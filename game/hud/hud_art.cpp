#include "game/hud/hud_art.h"

#include <cstdio>
#include <map>
#include <memory>

#include "game/core/decor_art.h"

namespace game::hud_art {
namespace {

using engine::Color;
using engine::Sdf;
using engine::SpritePainter;
using engine::Vec2;
namespace sdf = engine::sdf;

const Color kInk = Color::Hex(0x1d2b4a);
const Color kSilhouette = Color::Hex(0x2b3752, 0.42f);

// Every picture gets a little atlas of its own, painted on first use and kept until exit:
// images everywhere point at it.
const engine::Sprite* Cached(const std::string& key, int size, const std::function<void(SpritePainter&)>& paint) {
  static auto* cache = new std::map<std::string, std::unique_ptr<engine::SpriteAtlas>>();
  // The key alone identifies a picture: asking again with the same key but another size or
  // painting returns the first one. Whatever changes the look therefore has to be part of the key.
  auto it = cache->find(key);
  if (it == cache->end()) {
    auto atlas = std::make_unique<engine::SpriteAtlas>();
    // paint is held by reference, and callers capture their own arguments by reference too, so the
    // painting has to be finished before this function returns.
    atlas->Add(key, size, size, [size, &paint] {
      SpritePainter p(size, size);
      paint(p);
      return p.Rgba();
    });
    // The atlas side is the picture plus 32, so a 192 picture gets an atlas of 224. Atlases are
    // held by pointer in the map, so adding more pictures does not move the earlier ones.
    atlas->Build(size + 32, "hud_" + key);
    it = cache->emplace(key, std::move(atlas)).first;
  }
  return it->second->Find(key);
}

// Distances are negative inside a shape, so the union is inside wherever one of the layers is. The
// large start value means an empty list covers nothing.
float Silhouette(const Layers& layers, Vec2 q) {
  float d = 1e9f;
  for (const Layer& l : layers) d = sdf::Union(d, l.shape(q));
  return d;
}

// A sticker: a dark rim round the whole shape, then the layers.
void PaintSticker(SpritePainter& p, const Layers& layers) {
  // Subtracting from the distance grows the shape: 0.025 of the square is about 4.8 pixels at size
  // 192. The rim is filled for the union before the layers, so no dark line appears where two
  // layers meet.
  p.Fill([&layers](Vec2 q) { return Silhouette(layers, q) - 0.025f; }, kInk);
  for (const Layer& l : layers) p.Fill(l.shape, l.color);
}

void PaintSilhouette(SpritePainter& p, const Layers& layers) {
  p.Fill([&layers](Vec2 q) { return Silhouette(layers, q) - 0.025f; }, Color::White());
  // Adding to the distance shrinks the shape, so the tint starts 0.005 inside the edge. With the
  // white grown by 0.025, that leaves a white outline 0.03 wide, about 5.8 pixels at size 192.
  p.Fill([&layers](Vec2 q) { return Silhouette(layers, q) + 0.005f; }, kSilhouette);
}

// Layers run from back to front: body, straps, head, cap, then the face. Swapping the head and the
// cap would cover the cap's lower part with skin.
Layers PainterLayers(const PainterColors& c) {
  Layers l;
  l.push_back({[](Vec2 q) { return sdf::Box(q, {0.5f, 0.2f}, {0.33f, 0.2f}, 0.13f); }, c.outfit});
  l.push_back({[](Vec2 q) { return sdf::Box(q, {0.5f, 0.17f}, {0.2f, 0.17f}, 0.06f); }, c.trousers});
  // The straps lean inward as they go down: the one at 0.36 ends at 0.41 and the one at 0.64 ends
  // at 0.59. x is captured by value because the shapes outlive the loop.
  for (float x : {0.36f, 0.64f})
    l.push_back({[x](Vec2 q) { return sdf::Capsule(q, {x, 0.37f}, {x + (x < 0.5f ? 0.05f : -0.05f), 0.22f}, 0.03f); },
                 c.trousers});
  l.push_back({[](Vec2 q) { return sdf::Circle(q, {0.5f, 0.58f}, 0.2f); }, c.skin});
  // The second term is negative only above y 0.64, so the intersection keeps just the top of the
  // circle as the crown of the cap.
  l.push_back({[](Vec2 q) { return sdf::Intersect(sdf::Circle(q, {0.5f, 0.6f}, 0.21f), 0.64f - q.y); }, c.cap});
  l.push_back({[](Vec2 q) { return sdf::Capsule(q, {0.5f, 0.66f}, {0.8f, 0.65f}, 0.04f); }, c.cap});
  for (float x : {0.43f, 0.57f}) l.push_back({[x](Vec2 q) { return sdf::Circle(q, {x, 0.56f}, 0.024f); }, kInk});
  for (float x : {0.38f, 0.62f})
    l.push_back({[x](Vec2 q) { return sdf::Circle(q, {x, 0.5f}, 0.03f); }, Color::Hex(0xff7a8a, 0.55f)});
  // Angles 200 to 340 pass through 270, the lowest point of the circle, so the arc curves up at
  // both ends as a smile.
  l.push_back({[](Vec2 q) { return sdf::Arc(q, {0.5f, 0.53f}, 0.07f, 200, 340, 0.013f); }, kInk});
  return l;
}

// Adding 0.5 rounds to the nearest step, so a channel of 0.5 becomes 128 and prints as 80.
// Channels have to lie in 0 to 1 to give two digits each. Alpha is left out, so colours that
// differ only in alpha give the same key.
std::string Hex(Color c) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02x%02x%02x", int(c.r * 255 + 0.5f), int(c.g * 255 + 0.5f), int(c.b * 255 + 0.5f));
  return buf;
}

// ---- World badges and map dots ----

void Badge(SpritePainter& p, Color background) {
  // The discs differ by 0.06 in radius, which leaves a white ring. Badge has to be called before
  // the symbol is drawn, as it covers the middle.
  p.Fill([](Vec2 q) { return sdf::Circle(q, {0.5f, 0.5f}, 0.48f); }, Color::White());
  p.Fill([](Vec2 q) { return sdf::Circle(q, {0.5f, 0.5f}, 0.42f); }, background);
}

void Parking(SpritePainter& p) {
  Badge(p, Color::Hex(0x3c8dff));
  Color w = Color::White();
  p.Fill([](Vec2 q) { return sdf::Capsule(q, {0.42f, 0.28f}, {0.42f, 0.72f}, 0.06f); }, w);
  // The right half circle runs from y 0.48 to 0.72, exactly where the two short bars below end, so
  // the strokes join into a letter P.
  p.Fill([](Vec2 q) { return sdf::Arc(q, {0.5f, 0.6f}, 0.12f, -90, 90, 0.06f); }, w);
  p.Fill([](Vec2 q) { return sdf::Capsule(q, {0.42f, 0.72f}, {0.5f, 0.72f}, 0.06f); }, w);
  p.Fill([](Vec2 q) { return sdf::Capsule(q, {0.42f, 0.48f}, {0.5f, 0.48f}, 0.06f); }, w);
}

void Court(SpritePainter& p) {
  Badge(p, Color::Hex(0x2ec4b6));
  p.Fill([](Vec2 q) { return sdf::Circle(q, {0.5f, 0.5f}, 0.27f); }, Color::Hex(0xff8c2a));
  p.Fill([](Vec2 q) {
    float v = sdf::Box(q, {0.5f, 0.5f}, {0.014f, 0.27f}, 0), h = sdf::Box(q, {0.5f, 0.5f}, {0.27f, 0.014f}, 0);
    float l = sdf::Arc(q, {0.2f, 0.5f}, 0.22f, -60, 60, 0.014f), r = sdf::Arc(q, {0.8f, 0.5f}, 0.22f, 120, 240, 0.014f);
    // The side arcs run on past the ball, so all the seams are cut to the ball's own circle; its
    // centre and radius have to match the fill above.
    return sdf::Intersect(sdf::Union(sdf::Union(v, h), sdf::Union(l, r)), sdf::Circle(q, {0.5f, 0.5f}, 0.27f));
  }, kInk);
}

void Street(SpritePainter& p) {
  Badge(p, Color::Hex(0x9b5de5));
  p.Fill([](Vec2 q) { return sdf::Box(q, {0.5f, 0.4f}, {0.2f, 0.14f}, 0.01f); }, Color::White());
  p.Fill([](Vec2 q) { return sdf::Polygon(q, {{0.25f, 0.53f}, {0.75f, 0.53f}, {0.5f, 0.74f}}); }, Color::Hex(0xf2545b));
  p.Fill([](Vec2 q) { return sdf::Box(q, {0.5f, 0.34f}, {0.05f, 0.08f}, 0.01f); }, kInk);
}

void Airfield(SpritePainter& p) {
  Badge(p, Color::Hex(0x5fb4ec));
  Color w = Color::White();
  p.Fill([](Vec2 q) { return sdf::Capsule(q, {0.24f, 0.5f}, {0.76f, 0.5f}, 0.05f); }, w);
  // The wings are mirrored about y 0.5 and sweep back to the left, so the plane flies to the
  // right.
  p.Fill([](Vec2 q) { return sdf::Polygon(q, {{0.44f, 0.5f}, {0.58f, 0.5f}, {0.46f, 0.76f}, {0.4f, 0.76f}}); }, w);
  p.Fill([](Vec2 q) { return sdf::Polygon(q, {{0.44f, 0.5f}, {0.58f, 0.5f}, {0.46f, 0.24f}, {0.4f, 0.24f}}); }, w);
  p.Fill([](Vec2 q) { return sdf::Polygon(q, {{0.24f, 0.5f}, {0.32f, 0.5f}, {0.26f, 0.64f}, {0.22f, 0.64f}}); }, w);
}

void DotWhite(SpritePainter& p) {
  p.Fill([](Vec2 q) { return sdf::Circle(q, {0.5f, 0.5f}, 0.47f); }, Color::Hex(0x1d2b4a, 0.35f));
  p.Fill([](Vec2 q) { return sdf::Circle(q, {0.5f, 0.5f}, 0.38f); }, Color::White());
}

void DotGreen(SpritePainter& p) {
  p.Fill([](Vec2 q) { return sdf::Circle(q, {0.5f, 0.5f}, 0.47f); }, Color::White());
  p.Fill([](Vec2 q) { return sdf::Circle(q, {0.5f, 0.5f}, 0.4f); }, Color::Hex(0x3ecf5a));
  p.Fill([](Vec2 q) {
    return sdf::Union(sdf::Capsule(q, {0.3f, 0.52f}, {0.44f, 0.37f}, 0.06f), sdf::Capsule(q, {0.44f, 0.37f}, {0.7f, 0.65f}, 0.06f));
  }, Color::White());
}

}  // namespace

const engine::Sprite* Painted(const std::string& key, int size, const std::function<void(SpritePainter&)>& paint) {
  return Cached(key, size, paint);
}

const engine::Sprite* Sticker(const std::string& key, const Layers& layers) {
  return Cached(key, 192, [&layers](SpritePainter& p) { PaintSticker(p, layers); });
}

const engine::Sprite* StickerSilhouette(const std::string& key, const Layers& layers) {
  return Cached(key, 192, [&layers](SpritePainter& p) { PaintSilhouette(p, layers); });
}

const engine::Sprite* PainterPicture(const PainterColors& c) {
  // The four colours are joined in a fixed order, so each combination of skin colours gets a
  // picture of its own.
  std::string key = "painter_" + Hex(c.outfit) + Hex(c.trousers) + Hex(c.cap) + Hex(c.skin);
  return Cached(key, 192, [&c](SpritePainter& p) { PaintSticker(p, PainterLayers(c)); });
}

const engine::Sprite* PainterOutline() {
  // Default colours are enough because the silhouette uses only the shapes, and one key serves
  // every skin.
  return Cached("painter_outline", 192, [](SpritePainter& p) { PaintSilhouette(p, PainterLayers({})); });
}

const engine::Sprite* DecorPicture(const std::string& model) {
  // The prefix keeps this picture apart from the outline of the same model, which is cached under
  // its own prefix.
  return Cached("decor_" + model, 192, [&model](SpritePainter& p) { PaintSticker(p, DecorLayers(model)); });
}

const engine::Sprite* DecorOutline(const std::string& model) {
  return Cached("decor_outline_" + model, 192, [&model](SpritePainter& p) { PaintSilhouette(p, DecorLayers(model)); });
}

const engine::Sprite* WorldBadge(int world) {
  static void (*const kBadges[4])(SpritePainter&) = {Parking, Court, Street, Airfield};
  // The remainder of a negative number is negative in C++, so 4 is added before the second
  // remainder: world -1 gives 3 and world 5 gives 1. The key uses the wrapped number, so worlds 1
  // and 5 share one sprite.
  int w = ((world % 4) + 4) % 4;
  return Cached("badge_" + std::to_string(w), 128, kBadges[w]);
}

const engine::Sprite* MilestoneDot(bool won) {
  return won ? Cached("dot_green", 64, DotGreen) : Cached("dot_white", 64, DotWhite);
}

}  // namespace game::hud_art
