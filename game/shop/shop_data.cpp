/*
 * Reads the price list into ShopContent through a FieldReader, which also receives the errors.
 * Machines and skins need a name and an unlock variable for each item, while decor entries carry
 * only price and video flags.
 */
#include "game/shop/shop_data.h"

namespace game {
namespace {

constexpr int kMostCash = 999999;  // prices stay six-digit money text

void ReadPriceAndVideo(engine::FieldReader& r, ShopItemData& item) {
  // The flags are read before the price because they decide whether it is required: a cash item
  // must state one, a video or progress item may leave it out.
  r.Optional().Flag("rv", item.rv);
  r.Optional().Flag("progress", item.progress);
  if (!item.rv && !item.progress)
    r.Int("price", item.price, 0, kMostCash);
  else
    r.Optional().Int("price", item.price, 0, kMostCash);
}

void ReadItem(engine::FieldReader& r, ShopItemData& item) {
  r.Text("name", item.name);
  r.Text("unlock", item.unlock);
  ReadPriceAndVideo(r, item);
}

void ReadTab(engine::FieldReader& root, const char* name, std::vector<ShopItemData>& items) {
  root.List(name, items, ReadItem, 1);
  // Compares each item with those before it, since two items on one variable would unlock
  // together. If items 1 and 3 share one, the message names 1 and 3. Tabs are checked separately.
  for (size_t i = 1; i < items.size(); ++i)
    for (size_t k = 0; k < i; ++k)
      if (items[i].unlock == items[k].unlock)
        root.Fail(name, "items " + std::to_string(k) + " and " + std::to_string(i) + " share the unlock variable '" +
                            items[i].unlock + "'");
}

}  // namespace

void ReadShopContent(engine::FieldReader& root, ShopContent& content) {
  root.Text("comment", content.comment);
  root.Int("videoCash", content.videoCash, 1, kMostCash);
  ReadTab(root, "machines", content.machines);
  ReadTab(root, "skins", content.skins);
  root.List("decor", content.decor, ReadPriceAndVideo, 1);
}

}  // namespace game
