/*
 * Turns the shop's data file into a ShopContent, with ranges and duplicates checked through the
 * field reader on the way. Small readers build on one another: price and flags, then the unlock
 * variable, then a name or a figure look. The rewards come last, because their indices are checked
 * against the lists already filled.
 */
#include "game/shop/shop_data.h"

#include <climits>

#include "game/flow/flow_data.h"

namespace game {
namespace {

constexpr int kMostCash = 999999;  // prices stay six-digit money text

void ReadPriceAndVideo(engine::FieldReader& r, ShopItemData& item) {
  // Both flags are read before the price because they decide whether it is required: an item with
  // either flag may leave it out.
  r.Optional().Flag("rv", item.rv);
  r.Optional().Flag("progress", item.progress);
  if (!item.rv && !item.progress)
    r.Int("price", item.price, 0, kMostCash);
  else
    r.Optional().Int("price", item.price, 0, kMostCash);
}

void ReadUnlockAndPrice(engine::FieldReader& r, ShopItemData& item) {
  r.Text("unlock", item.unlock);
  item.unlockAt = r.Where("unlock");
  ReadPriceAndVideo(r, item);
}

void ReadItem(engine::FieldReader& r, ShopItemData& item) {
  r.Text("name", item.name);
  ReadUnlockAndPrice(r, item);
}

void ReadSkin(engine::FieldReader& r, ShopSkinData& skin) {
  ReadFigureLook(r, skin.look, "accent");
  skin.name = skin.look.name;
  ReadUnlockAndPrice(r, skin);
}

template <class Item>
void ReadTab(engine::FieldReader& root, const char* name, std::vector<Item>& items,
             void (*read)(engine::FieldReader&, Item&)) {
  root.List(name, items, read, 1);
  // Each pair is compared once with k below i, so the message names the earlier item first.
  for (size_t i = 1; i < items.size(); ++i)
    for (size_t k = 0; k < i; ++k)
      if (items[i].unlock == items[k].unlock)
        root.Fail(name, "items " + std::to_string(k) + " and " + std::to_string(i) + " share the unlock variable '" +
                            items[i].unlock + "'");
}

// The last index of a tab; an empty tab is its own error, so any index goes then.
template <class Item>
int LastIndex(const std::vector<Item>& items) {
  // Three items give 2. An empty list would give -1, an upper bound below the lower bound of 0.
  return items.empty() ? INT_MAX : static_cast<int>(items.size()) - 1;
}

// A reward is a skin or a decor item, by its index in that tab.
void ReadRewards(engine::FieldReader& root, ShopContent& content) {
  int lastSkin = LastIndex(content.skins), lastDecor = LastIndex(content.decor);
  root.List("rewards", content.rewards, [&](engine::FieldReader& r, RewardData& reward) {
    reward.decor = r.Has("decor");
    if (reward.decor && r.Has("skin"))
      r.Fail("decor", "a reward is one item: a \"skin\" or a \"decor\", not both");
    else if (reward.decor)
      r.Int("decor", reward.index, 0, lastDecor);
    else
      r.Int("skin", reward.index, 0, lastSkin);
  });
}

}  // namespace

void ReadShopContent(engine::FieldReader& root, ShopContent& content) {
  root.Text("comment", content.comment);
  root.Int("videoCash", content.videoCash, 1, kMostCash);
  ReadTab(root, "machines", content.machines, ReadItem);
  ReadTab(root, "skins", content.skins, ReadSkin);
  // Decor skips ReadTab: its items have no unlock text here, so the duplicate check would find
  // them all equal.
  root.List("decor", content.decor, ReadPriceAndVideo, 1);
  ReadRewards(root, content);
}

std::vector<FigureLook> PainterLooks(const ShopContent& shop) {
  std::vector<FigureLook> looks;
  for (const ShopSkinData& skin : shop.skins) looks.push_back(skin.look);
  return looks;
}

}  // namespace game
