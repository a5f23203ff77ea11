// How a person of the flow looks: the customers (assets/levels/flow.json) and the painter's skins
// (assets/levels/shop.json) are both written as a name and four colours.
#pragma once

#include <string>

#include "engine/math/math.h"

namespace game {

struct FigureLook {
  std::string name;
  engine::Color outfit = engine::Color::Hex(0x3c8dff);
  engine::Color trousers = engine::Color::Hex(0x2e3440);
  engine::Color accent = engine::Color::Hex(0xffd23f);  // cap or hair
  engine::Color skin = engine::Color::Hex(0xf2c59b);
};

}  // namespace game
