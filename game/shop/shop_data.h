// The shop's items (assets/levels/shop.json): the items of the machine and skin tabs in shop
// order, with the skins' colours; the prices of the decor items by their index in a world (every
// world's decor tab uses the same prices; the items themselves are the world's own, in
// assets/levels/flow.json); and the rewards of the skin-progress bar, which are shop items.
#pragma once

#include <string>
#include <vector>

#include "engine/assets/data_file.h"
#include "game/core/figure_look.h"

namespace game {

struct ShopItemData {
  std::string name;    // shown over the preview
  int price = 0;       // cash; unused for a video item
  bool rv = false;     // unlocked by a rewarded video instead of cash
  bool progress = false;  // also a skin-progress reward: behaves as a video item in the shop
  std::string unlock;  // id of the item's unlock variable (shared with the skin-progress rewards)
  std::string unlockAt;  // "file:line: field" of unlock, for the start-up check
};

// A painter skin: its shop item and how the painter looks in it (look.name is the item's name).
struct ShopSkinData : ShopItemData {
  FigureLook look;
};

// A reward of the skin-progress bar: skin `index` of the skin tab, or decor item `index` of the
// world being played.
struct RewardData {
  bool decor = false;
  int index = 0;
};

struct ShopContent {
  std::string comment;  // why the prices are what they are
  int videoCash = 50;   // what the plus-fifty video pays
  std::vector<ShopItemData> machines;  // in the line-painting machines' order
  std::vector<ShopSkinData> skins;     // the painter skins; intSkin is an index of this list
  std::vector<ShopItemData> decor;     // by decor index; names and unlock variables come from the world
  std::vector<RewardData> rewards;     // in the order the bar offers them
};

void ReadShopContent(engine::FieldReader& root, ShopContent& content);

// The painter's looks, in skin order.
std::vector<FigureLook> PainterLooks(const ShopContent& shop);

}  // namespace game
