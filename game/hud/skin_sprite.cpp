/*
 * Turns the rewards list of the asset files into SkinSprite values. LoadSkinSprites takes the shop
 * index from each reward and tells its kind by length: three objects make a skin, any other count
 * is read as decor. LoadSkin and LoadDecor fetch their parts through Entry and return false at a
 * gap, which drops that reward and keeps the rest in order.
 */
#include "game/hud/skin_sprite.h"

#include <sstream>

#include "engine/core/log.h"
#include "game/flow/content.h"
#include "game/hud/hud_art.h"

namespace game {

namespace {

// A gap is looked up under a made-up name, such as "rewards entry 2", for the sake of the error
// record, and gives null whatever the lookup returns.
template <class T>
T* Entry(engine::AssetRegistry& assets, const engine::ListObject& list, size_t i, const std::string& where) {
  if (i >= list.objs.size() || !list.objs[i]) {
    // The registry records content errors for missing assets; name the gap as one.
    assets.Require<T>(list.id + " entry " + std::to_string(i), where);
    return nullptr;
  }
  return assets.Require<T>(list.objs[i]->id, where);
}

// Counts words from 0: index 1 of "oak pine elm" is "pine". An index past the end, or a negative
// one, gives an empty string.
std::string Word(const std::string& text, int index) {
  std::istringstream in(text);
  std::string word;
  for (int i = 0; in >> word; ++i)
    if (i == index) return word;
  return "";
}

bool LoadSkin(engine::AssetRegistry& assets, const engine::ListObject& r, const std::string& where, SkinSprite& s) {
  s.intVar = Entry<engine::IntVariableObject>(assets, r, 0, where);
  s.intCurrent = Entry<engine::IntVariableObject>(assets, r, 1, where);
  auto* looks = Entry<engine::ListObject>(assets, r, 2, where);
  // The shop index must already be set in s. A negative one becomes a huge size_t and so ends in
  // Entry's gap branch.
  auto* lookText = looks ? Entry<engine::StringVariable>(assets, *looks, s.shopIndex, where) : nullptr;
  FigureLook look;
  if (lookText && !ParseLook(lookText->value, look))
    engine::Log::Error(where + ": '" + lookText->id + "' is not \"Name: #outfit #trousers #accent #skin\"");
  if (!s.intVar || !s.intCurrent || !lookText || look.name.empty()) return false;
  s.skin = hud_art::PainterPicture({look.outfit, look.trousers, look.accent, look.skin});
  s.skinOutline = hud_art::PainterOutline();
  return true;
}

bool LoadDecor(engine::AssetRegistry& assets, const engine::ListObject& r, const std::string& where, SkinSprite& s) {
  auto* worlds = Entry<engine::ListObject>(assets, r, 0, where);
  if (!worlds) return false;
  s.decor = true;
  for (size_t w = 0; w < worlds->objs.size(); ++w) {
    auto* world = Entry<engine::ListObject>(assets, *worlds, w, where);
    auto* unlocks = world ? Entry<engine::ListObject>(assets, *world, 0, where) : nullptr;
    auto* models = world ? Entry<engine::StringVariable>(assets, *world, 1, where) : nullptr;
    auto* unlock = unlocks ? Entry<engine::IntVariableObject>(assets, *unlocks, s.shopIndex, where) : nullptr;
    // One broken world rejects the whole reward. Skipping just that world would shift the later
    // ones, and In finds a world by its position.
    if (!unlock || !models) return false;
    std::string model = Word(models->value, s.shopIndex);
    // A world's item has an empty perWorld of its own, so calling In on it returns the item
    // itself.
    s.perWorld.push_back({hud_art::DecorPicture(model), hud_art::DecorOutline(model), s.shopIndex, unlock, nullptr, true, {}});
  }
  if (s.perWorld.empty()) return false;
  // The first world's item doubles as the default for code that reads the reward without In.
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
  // The second modulo keeps negative worlds in range: with 4 entries, world 5 gives 1 and world -1
  // gives 3.
  return perWorld[((world % n) + n) % n];
}

std::vector<SkinSprite> LoadSkinSprites(engine::AssetRegistry& assets, const std::string& listId,
                                        const std::string& where) {
  std::vector<SkinSprite> out;
  auto* list = assets.Require<engine::ListObject>(listId, where);
  if (!list) return out;
  for (size_t i = 0; i < list->objs.size(); ++i) {
    auto* reward = Entry<engine::ListObject>(assets, *list, i, where);
    if (!reward) continue;
    SkinSprite s;
    s.shopIndex = reward->index;
    bool skin = reward->objs.size() == 3;
    if (skin ? LoadSkin(assets, *reward, where + " " + reward->id, s) : LoadDecor(assets, *reward, where + " " + reward->id, s))
      out.push_back(std::move(s));
  }
  return out;
}

}  // namespace game
