// One shop item and one shop tab: plain records the shop's scene fills in and CustomizeController
// drives. An item is locked while its unlock variable holds 0; index 0 of a tab is its default.
#pragma once

#include <string>
#include <vector>

#include "engine/assets/event_channel.h"
#include "engine/assets/variables.h"
#include "engine/core/object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace game {

struct ItemSquare {
  engine::IntVariableObject* intVarUnlockData = nullptr;  // shared with the skin-progress reward, if any
  engine::Ref<engine::Image> imgRect;    // the frame; its first child is tinted white once unlocked
  engine::Ref<engine::Image> imgSprite;  // the icon
  engine::Ref<engine::Object> poof;
  int price = 0;
  const engine::Sprite* spriteLocked = nullptr;
  const engine::Sprite* spriteUnlocked = nullptr;
  bool rv = false;
  bool progress = false;  // turned into rv at creation
  engine::Ref<engine::Object> rvObj;     // video badge, optional
  engine::Ref<engine::Object> priceTag;  // the price under a locked cash item, optional
  std::string name;

  bool Locked() const { return !intVarUnlockData || intVarUnlockData->value == 0; }
};

struct ItemContainer {
  engine::Ref<engine::Image> imgTab;
  engine::Ref<engine::Object> area;
  engine::Ref<engine::Object> poofFx;
  engine::IntVariableObject* intSelected = nullptr;
  engine::EventObject* OnSelect = nullptr;
  int auxSelected = 0;
  bool decor = false;
  std::vector<ItemSquare> itemSquareList;
  std::vector<engine::Ref<engine::Object>> model3DList;
  std::vector<engine::Ref<engine::Object>> model3DListPreview;

  int Count() const { return static_cast<int>(itemSquareList.size()); }
  bool Has(int index) const { return index >= 0 && index < Count(); }
};

}  // namespace game
