// Pictures of the HUD drawn in code at first use and kept for the whole run: the rewards of the
// skin-progress bar (the painter in a skin's colours, the decor models of the worlds) with their
// silhouettes, the badges of the four worlds on the milestone map, and its dots.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/ui/sprite.h"
#include "engine/ui/sprite_painter.h"
#include "game/core/picture_art.h"

namespace game::hud_art {

using Layer = PictureLayer;
using Layers = PictureLayers;

struct PainterColors {
  engine::Color outfit, trousers, cap, skin;
};

const engine::Sprite* PainterPicture(const PainterColors& colors);
const engine::Sprite* PainterOutline();
// A decor model by its name in the world data ("bench", "fountain", ...); an unknown one is
// drawn as a gift box.
const engine::Sprite* DecorPicture(const std::string& model);
const engine::Sprite* DecorOutline(const std::string& model);
// The badge of world 0 to 3 (parking lot, sports court, street, airfield); others wrap.
const engine::Sprite* WorldBadge(int world);
const engine::Sprite* MilestoneDot(bool won);

// Any picture of this kind, painted once under its key and kept (the shop's frames and machines).
const engine::Sprite* Painted(const std::string& key, int size, const std::function<void(engine::SpritePainter&)>& paint);
// Layers as a sticker (dark rim) or as its silhouette, painted once under key.
const engine::Sprite* Sticker(const std::string& key, const Layers& layers);
const engine::Sprite* StickerSilhouette(const std::string& key, const Layers& layers);

}  // namespace game::hud_art
