// The rewards of the skin-progress bar, in the order they are offered, read from the asset files.
//
// A rewards list is a ListObject of rewards; each reward is a ListObject whose index is the item's
// shop index and whose objs say what it is:
//   a skin:  [its unlock variable, the selected-skin variable, the list of skin looks (texts)
//             that the shop index counts in]
//   decor:   [a ListObject of the worlds' decor, in world order; each world's entry a ListObject of
//             its decor unlock variables (a ListObject) and its decor model names (a text)]
// Decor is the world's own: the decor index of a reward names a different item in each world,
// so a decor reward is unlocked, and pictured, as the item of the world being played.
#pragma once

#include <string>
#include <vector>

#include "engine/assets/registry.h"
#include "engine/assets/variables.h"
#include "engine/ui/sprite.h"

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

// The rewards of the list asset listId; a broken entry is a content error (with where) and is
// left out, so the bar never offers a reward it cannot give.
std::vector<SkinSprite> LoadSkinSprites(engine::AssetRegistry& assets, const std::string& listId,
                                        const std::string& where);

}  // namespace game
