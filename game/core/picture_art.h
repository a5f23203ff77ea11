// A flat picture of the HUD or the shop painted as layers of shapes, each in one colour; its
// silhouette is their union.
#pragma once

#include <vector>

#include "engine/ui/sprite_painter.h"

namespace game {

struct PictureLayer {
  engine::Sdf shape;
  engine::Color color;
};
using PictureLayers = std::vector<PictureLayer>;

}  // namespace game
