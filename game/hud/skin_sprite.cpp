/*
 * Turns the shop's reward entries into a list of pictures and unlock variables, and resolves a
 * reward for a given world. An entry is filled either as a skin or as decor, which nests one entry
 * per world. One that cannot be filled completely is dropped, and the rest keep their order.
 */
#include "game/hud/skin_sprite.h"

#include "engine/core/log.h"
#include "game/flow/world_content.h"
#include "game/hud/hud_art.h"

namespace game {

namespace {

// Expects s.shopIndex to be set already; false means the caller must discard s, which may be half
// filled.
bool LoadSkin(engine::AssetRegistry& assets, const ShopContent& shop, const std::string& where, SkinSprite& s) {
  if (s.shopIndex < 0 || s.shopIndex >= static_cast<int>(shop.skins.size())) return false;
  const ShopSkinData& skin = shop.skins[s.shopIndex];
  s.intVar = UnlockVariable(assets, skin.unlock);
  s.intCurrent = assets.Require<engine::IntVariableObject>("intSkin", where + "intSkin");
  if (!s.intVar || !s.intCurrent) return false;
  s.skin = hud_art::PainterPicture({skin.look.outfit, skin.look.trousers, skin.look.accent, skin.look.skin});
  s.skinOutline = hud_art::PainterOutline();
  return true;
}

bool LoadDecor(engine::AssetRegistry& assets, const FlowContent& flow, const std::string& where, SkinSprite& s) {
  s.decor = true;
  for (size_t w = 0; w < flow.worlds.size(); ++w) {
    const std::vector<DecorPlacement>& items = flow.worlds[w].decor;
    if (s.shopIndex < 0 || s.shopIndex >= static_cast<int>(items.size())) {
      engine::Log::Error(where + "rewards: decor reward " + std::to_string(s.shopIndex) + ": world " +
                         std::to_string(w + 1) + " has " + std::to_string(items.size()) + " decor items");
      // One short world rejects the whole reward: index 3 fits a world of 5 items but fails in one
      // of 3.
      return false;
    }
    const DecorPlacement& item = items[s.shopIndex];
    auto* unlock = UnlockVariable(assets, item.unlock);
    if (!unlock) return false;
    // No world is skipped, so perWorld[w] belongs to world w, as In needs.
    s.perWorld.push_back({hud_art::DecorPicture(item.model), hud_art::DecorOutline(item.model), s.shopIndex, unlock,
                          nullptr, true, {}});
  }
  if (s.perWorld.empty()) return false;
  SkinSprite first = s.perWorld.front();
  s.skin = first.skin;
  s.skinOutline = first.skinOutline;
  s.intVar = first.intVar;
  return true;
}

}  // namespace

const SkinSprite& SkinSprite::In(int world) const {
  if (perWorld.empty()) return *this;
  int n = static_cast<int>(perWorld.size());
  // The second modulo handles negative worlds: of 3 worlds, 4 gives 1 and -1 gives (-1 + 3) % 3 =
  // 2.
  return perWorld[((world % n) + n) % n];
}

std::vector<SkinSprite> LoadSkinSprites(engine::AssetRegistry& assets, const ShopContent& shop, const FlowContent& flow,
                                        const std::string& where) {
  std::vector<SkinSprite> out;
  for (const RewardData& reward : shop.rewards) {
    SkinSprite s;
    s.shopIndex = reward.index;
    if (reward.decor ? LoadDecor(assets, flow, where, s) : LoadSkin(assets, shop, where, s)) out.push_back(std::move(s));
  }
  return out;
}

}  // namespace game
