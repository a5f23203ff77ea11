/*
 * Describes the shop's pictures as distance shapes in a unit square and hands them to hud_art,
 * each under a name of its own. The frames are one rim in four colours and two widths. The
 * machines are a stack of coloured layers, and the picture and the silhouette both take their
 * shapes from that stack, so their outlines match.
 */
#include "game/shop/shop_art.h"

#include <cmath>
#include <string>

#include "game/hud/hud_art.h"

namespace game::shop_art {
namespace {

using engine::Color;
using engine::Vec2;
using hud_art::Layer;
using hud_art::Layers;
namespace sdf = engine::sdf;

const Color kTyre = Color::Hex(0x2e3440), kHub = Color::Hex(0xd8dee9), kSteel = Color::Hex(0x4c566a);

// A side view: chassis low between the wheels, the paint bucket on top, the handle to the left.
Layers MachineLayers(Color body, MachineExtra extra) {
  // Coordinates run from 0 to 1 with y upwards: the wheels sit at 0.25, the handle at 0.8. Order
  // matters, as later layers cover earlier ones.
  Layers l;
  l.push_back({[](Vec2 q) { return sdf::Capsule(q, {0.3f, 0.42f}, {0.12f, 0.78f}, 0.03f); }, kSteel});
  l.push_back({[](Vec2 q) { return sdf::Capsule(q, {0.08f, 0.8f}, {0.2f, 0.8f}, 0.04f); }, kSteel});
  l.push_back({[](Vec2 q) { return sdf::Box(q, {0.52f, 0.38f}, {0.3f, 0.07f}, 0.03f); }, body});
  l.push_back({[](Vec2 q) { return sdf::Box(q, {0.5f, 0.56f}, {0.1f, 0.12f}, 0.02f); }, Color::White()});
  l.push_back({[](Vec2 q) { return sdf::Box(q, {0.5f, 0.66f}, {0.11f, 0.025f}, 0.01f); }, body});
  if (extra == MachineExtra::Tank)
    l.push_back({[](Vec2 q) { return sdf::Box(q, {0.7f, 0.55f}, {0.1f, 0.1f}, 0.04f); }, Color::Hex(0xf5f5f5)});
  // The engine stands where the tank would, around x 0.7, so a machine has room for one of them.
  if (extra == MachineExtra::Engine) {
    l.push_back({[](Vec2 q) { return sdf::Box(q, {0.7f, 0.52f}, {0.1f, 0.08f}, 0.02f); }, Color::Hex(0x2b3a55)});
    l.push_back({[](Vec2 q) { return sdf::Capsule(q, {0.76f, 0.6f}, {0.76f, 0.72f}, 0.025f); }, kSteel});
  }
  for (float x : {0.32f, 0.74f}) {
    // x is captured by value because the layer outlives this loop; a reference would dangle. The
    // hub follows its tyre or it would be hidden beneath it.
    l.push_back({[x](Vec2 q) { return sdf::Circle(q, {x, 0.25f}, 0.12f); }, kTyre});
    l.push_back({[x](Vec2 q) { return sdf::Circle(q, {x, 0.25f}, 0.05f); }, kHub});
  }
  return l;
}

// Turns a colour into part of a sprite name, cutting fractions off: (1, 0.5, 0) becomes
// "255_127_0".
std::string Key(Color c) {
  return std::to_string(int(c.r * 255)) + "_" + std::to_string(int(c.g * 255)) + "_" + std::to_string(int(c.b * 255));
}

// A rounded square's rim: the centre stays clear for the item's plate.
void Rim(engine::SpritePainter& p, Color color, float width) {
  // The absolute distance to the box's edge is below width on both sides of it, so the rim is
  // twice as thick as width. At 0.02 the right side runs from 0.95 to 0.99.
  p.Fill([width](Vec2 q) { return std::fabs(sdf::Box(q, {0.5f, 0.5f}, {0.47f, 0.47f}, 0.12f)) - width; }, color);
}

}  // namespace

const engine::Sprite* ItemFrame(Frame frame) {
  switch (frame) {
    case Frame::Slot:
      return hud_art::Painted("shop_slot", 128, [](engine::SpritePainter& p) { Rim(p, Color::Hex(0x9fb3d1), 0.02f); });
    case Frame::Highlight:
      return hud_art::Painted("shop_highlight", 128, [](engine::SpritePainter& p) { Rim(p, Color::Hex(0x3ecf5a), 0.045f); });
    case Frame::Locked:
      return hud_art::Painted("shop_locked", 128, [](engine::SpritePainter& p) { Rim(p, Color::Hex(0x6b7690), 0.02f); });
    case Frame::LockedSelection:
      return hud_art::Painted("shop_locked_selection", 128,
                              [](engine::SpritePainter& p) { Rim(p, Color::Hex(0xff9f1c), 0.045f); });
  }
  // Reached only by a value outside the enum. The switch has no default, so a compiler can warn
  // when a new frame is left out.
  return nullptr;
}

const engine::Sprite* MachinePicture(Color body, MachineExtra extra) {
  // The name carries both colour and extra, since either one changes the picture.
  return hud_art::Sticker("machine_" + Key(body) + "_" + std::to_string(int(extra)), MachineLayers(body, extra));
}

const engine::Sprite* MachineOutline(MachineExtra extra) {
  // A silhouette doesn't depend on the paint, so an empty colour will do and the name holds the
  // extra alone.
  return hud_art::StickerSilhouette("machine_outline_" + std::to_string(int(extra)), MachineLayers({}, extra));
}

}  // namespace game::shop_art
