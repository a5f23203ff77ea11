// The level file of each kind of level; each kind's folder holds its reader.
#include "game/core/level_files.h"
#include "game/shop/shop_data.h"

namespace game {

void RegisterLevelFiles(LevelFiles& files) {
  files.Add<ShopContent>("shop", ReadShopContent);  // the shop's prices
}

}  // namespace game
