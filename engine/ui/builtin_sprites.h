// The game's UI art, drawn in code at start-up (nothing is downloaded): white shapes meant
// to be tinted (panels, buttons, pills, circles, rings, a glow, icons) and finished pieces
// in their own colours (star, coin, map pin, emoji faces). All live in one mipmapped atlas,
// built on first use and kept for the whole run. Sliced sprites carry their 9-slice border.
#pragma once

#include "engine/ui/sprite.h"

namespace engine {

enum class BuiltinSprite {
  White,  // a plain square: solid colour quads that batch with the rest
  Panel,  // rounded rectangle, sliced
  PanelOutline,  // rounded frame, sliced
  PanelShadow,  // soft blurred rounded shadow, sliced; tint it translucent black
  Button,  // rounded face over a darker lip, sliced
  Pill,  // fully rounded ends, sliced (bars, badges)
  Circle,
  Ring,
  Glow,  // soft radial light
  Star,  // gold
  StarFlat,  // white, for tinting (stars not yet earned)
  Coin,  // gold with a dollar sign
  Pin,  // red map pin
  FaceHappy,
  FaceGreat,  // star eyes
  FaceOk,
  FaceSad,
  IconPlay,
  IconVideo,
  IconShop,
  IconCheck,
  IconLock,
  IconArrow,
  IconHand,
  IconGear,
  IconClose,
  Count
};

const Sprite* GetBuiltinSprite(BuiltinSprite which);
const SpriteAtlas& BuiltinSpriteAtlas();
const char* BuiltinSpriteName(BuiltinSprite which);
// One sprite's picture as the atlas gets it (straight-alpha RGBA, rows bottom-up) and its size.
std::vector<uint8_t> PaintBuiltinSprite(BuiltinSprite which, bool everyPixel, int* width, int* height);

}  // namespace engine
