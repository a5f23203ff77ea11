/*
 * Ties each built-in sprite id to a name, a size, a border and a painter, and hands out the
 * finished sprites from one shared atlas. The first request for a valid sprite or for the atlas
 * paints and packs the whole set; later requests get the same objects. The atlas gets its pixels
 * through PaintBuiltinSprite, which other callers can also use without building the atlas. That
 * function and BuiltinSpriteName index the table by id, so its rows must follow the order of the
 * enum.
 */
#include "engine/ui/builtin_sprites.h"

#include "engine/ui/builtin_art.h"

namespace engine {
namespace {

// Sizes are in pixels. An empty border means the sprite has no fixed edges.
struct Entry {
  BuiltinSprite id;
  const char* name;
  int width, height;
  Vec4 border;
  void (*paint)(SpritePainter&);
};

void PaintWhite(SpritePainter& p) {
  // A negative distance means inside, so a constant -1 fills the image right to its edges.
  p.Fill([](Vec2) { return -1.0f; }, Color::White());
}

const Entry kEntries[] = {
    {BuiltinSprite::White, "white", 8, 8, {}, PaintWhite},
    {BuiltinSprite::Panel, "panel", 96, 96, {40, 40, 40, 40}, art::Panel},
    {BuiltinSprite::PanelOutline, "panel_outline", 96, 96, {40, 40, 40, 40}, art::PanelOutline},
    {BuiltinSprite::PanelShadow, "panel_shadow", 128, 128, {60, 60, 60, 60}, art::PanelShadow},
    {BuiltinSprite::Button, "button", 96, 108, {40, 54, 40, 42}, art::Button},
    {BuiltinSprite::Pill, "pill", 64, 64, {32, 32, 32, 32}, art::Pill},
    {BuiltinSprite::Circle, "circle", 128, 128, {}, art::Circle},
    {BuiltinSprite::Ring, "ring", 128, 128, {}, art::Ring},
    {BuiltinSprite::Glow, "glow", 128, 128, {}, art::Glow},
    {BuiltinSprite::Star, "star", 192, 192, {}, art::Star},
    {BuiltinSprite::StarFlat, "star_flat", 192, 192, {}, art::StarFlat},
    {BuiltinSprite::Coin, "coin", 192, 192, {}, art::Coin},
    {BuiltinSprite::Pin, "pin", 160, 200, {}, art::Pin},
    {BuiltinSprite::FaceHappy, "face_happy", 224, 224, {}, art::FaceHappy},
    {BuiltinSprite::FaceGreat, "face_great", 224, 224, {}, art::FaceGreat},
    {BuiltinSprite::FaceOk, "face_ok", 224, 224, {}, art::FaceOk},
    {BuiltinSprite::FaceSad, "face_sad", 224, 224, {}, art::FaceSad},
    {BuiltinSprite::IconPlay, "icon_play", 128, 128, {}, art::IconPlay},
    {BuiltinSprite::IconVideo, "icon_video", 128, 128, {}, art::IconVideo},
    {BuiltinSprite::IconShop, "icon_shop", 128, 128, {}, art::IconShop},
    {BuiltinSprite::IconCheck, "icon_check", 128, 128, {}, art::IconCheck},
    {BuiltinSprite::IconLock, "icon_lock", 128, 128, {}, art::IconLock},
    {BuiltinSprite::IconArrow, "icon_arrow", 128, 128, {}, art::IconArrow},
    {BuiltinSprite::IconHand, "icon_hand", 128, 128, {}, art::IconHand},
    {BuiltinSprite::IconGear, "icon_gear", 128, 128, {}, art::IconGear},
    {BuiltinSprite::IconClose, "icon_close", 128, 128, {}, art::IconClose},
};
// Checks the number of rows but not their order: two swapped rows would still compile, and
// PaintBuiltinSprite would then paint the wrong picture for both ids.
static_assert(sizeof(kEntries) / sizeof(kEntries[0]) == size_t(BuiltinSprite::Count));

// The sprite pointers come from the atlas beside them, so the two must live equally long.
struct Built {
  SpriteAtlas atlas;
  const Sprite* sprites[size_t(BuiltinSprite::Count)] = {};
};

Built& Build() {
  // Kept until exit on purpose: images everywhere point at it, and the GPU copy with it.
  static Built* built = [] {
    auto* b = new Built();
    for (const Entry& e : kEntries) {
      BuiltinSprite id = e.id;
      // The callback captures only the id, by value, so it does not depend on the loop variables
      // whenever the atlas runs it.
      b->atlas.Add(e.name, e.width, e.height, [id] {
        int w = 0, h = 0;
        return PaintBuiltinSprite(id, false, &w, &h);
      }, e.border);
    }
    b->atlas.Build(1024, "builtin_sprites");
    // Pointers are fetched only after every sprite has been added and the atlas built. They are
    // stored by id, so a lookup needs no search by name.
    for (const Entry& e : kEntries) b->sprites[size_t(e.id)] = b->atlas.Find(e.name);
    // Plain quads sample the middle of the white square, never its filtered edge.
    if (auto* white = const_cast<Sprite*>(b->sprites[size_t(BuiltinSprite::White)])) {
      Rect2D& uv = white->uv;
      // Keeps the middle quarter in each direction: of the 8 pixels, those from 3 to 5, which
      // leaves 3 white pixels on every side for filtering.
      uv = {uv.x + uv.width * 0.375f, uv.y + uv.height * 0.375f, uv.width * 0.25f, uv.height * 0.25f};
    }
    return b;
  }();
  return *built;
}

}  // namespace

const Sprite* GetBuiltinSprite(BuiltinSprite which) {
  size_t i = size_t(which);
  // An id outside the enum, or Count itself, gives null and does not trigger the build.
  return i < size_t(BuiltinSprite::Count) ? Build().sprites[i] : nullptr;
}

const SpriteAtlas& BuiltinSpriteAtlas() { return Build().atlas; }

// Paints afresh on each call and keeps nothing. For an invalid id the result is empty and width
// and height stay untouched, so callers should set them beforehand or check the result first.
std::vector<uint8_t> PaintBuiltinSprite(BuiltinSprite which, bool everyPixel, int* width, int* height) {
  size_t i = size_t(which);
  if (i >= size_t(BuiltinSprite::Count)) return {};
  const Entry& e = kEntries[i];
  SpritePainter painter(e.width, e.height, everyPixel);
  e.paint(painter);
  *width = e.width, *height = e.height;
  return painter.Rgba();
}

const char* BuiltinSpriteName(BuiltinSprite which) {
  size_t i = size_t(which);
  // An invalid id gives an empty name rather than null, so the result can be used as a string
  // without a check.
  return i < size_t(BuiltinSprite::Count) ? kEntries[i].name : "";
}

}  // namespace engine
