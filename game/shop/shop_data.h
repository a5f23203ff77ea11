// The shop's price list (assets/levels/shop.json): the items of the machine and skin tabs in
// shop order, and the prices of the decor items by their index in a world (every world's decor
// tab uses the same prices; the items themselves are the world's own).
#pragma once

#include <string>
#include <vector>

#include "engine/assets/data_file.h"

namespace game {

struct ShopItemData {
  std::string name;    // shown over the preview
  int price = 0;       // cash; unused for a video item
  bool rv = false;     // unlocked by a rewarded video instead of cash
  bool progress = false;  // also a skin-progress reward: behaves as a video item in the shop
  std::string unlock;  // id of the item's unlock variable (shared with the skin-progress rewards)
};

struct ShopContent {
  std::string comment;  // why the prices are what they are
  int videoCash = 50;   // what the plus-fifty video pays
  std::vector<ShopItemData> machines;  // in the line-painting machines' order
  std::vector<ShopItemData> skins;     // in the painter skins' order
  std::vector<ShopItemData> decor;     // by decor index; names and unlock variables come from the world
};

void ReadShopContent(engine::FieldReader& root, ShopContent& content);

}  // namespace game
