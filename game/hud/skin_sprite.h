// The rewards of the skin-progress bar, in the order they are offered: the shop file's rewards
// list (assets/levels/shop.json), each a skin of the skin tab or a decor index.
// Decor is the world's own: the decor index of a reward names a different item in each world
// (assets/levels/flow.json), so a decor reward is unlocked, and pictured, as the item of the world
// being played.
#pragma once

#include <string>
#include <vector>

#include "engine/assets/registry.h"
#include "engine/assets/variables.h"
#include "engine/ui/sprite.h"
#include "game/flow/flow_data.h"
#include "game/shop/shop_data.h"

namespace game {

struct SkinSprite {
  const engine::Sprite* skin = nullptr;
  const engine::Sprite* skinOutline = nullptr;
  int shopIndex = 0;
  engine::IntVariableObject* intVar = nullptr;
  engine::IntVariableObject* intCurrent = nullptr;  // not used for decor
  bool decor = false;
  std::vector<SkinSprite> perWorld;  // decor: this index's item in each world

  // The reward as given in a world: decor resolves to that world's item (worlds wrap).
  const SkinSprite& In(int world) const;
};

// The rewards of the shop's list. One the game cannot give (an unlock variable missing from the
// assets, a decor index past a world's items) is left out, so the bar never offers it; the
// start-up check names the missing variable, a world short of items is logged with where.
std::vector<SkinSprite> LoadSkinSprites(engine::AssetRegistry& assets, const ShopContent& shop, const FlowContent& flow,
                                        const std::string& where);

}  // namespace game
