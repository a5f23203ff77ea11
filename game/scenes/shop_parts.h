// The pieces of the customize shop's builder (shop_*.cpp): what each tab holds, the 3D previews
// on the turntable, and the panel of the Main scene's HUD.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/assets/registry.h"
#include "engine/core/scene.h"
#include "game/flow/flow_data.h"
#include "game/shop/customize_controller.h"
#include "game/shop/shop_data.h"

namespace game::shop_ui {

// What one item square of a tab shows, and the model its turntable turns.
struct ItemContent {
  ItemSquare square;  // data only: unlock variable, price, video flags, name
  const engine::Sprite* picture = nullptr;
  const engine::Sprite* outline = nullptr;
  std::function<engine::Object*(engine::Scene&, engine::Object*)> model;
};

// What one tab of the shop holds.
struct TabContent {
  std::string name;
  const engine::Sprite* icon = nullptr;
  bool decor = false;
  engine::EventObject* onSelect = nullptr;
  engine::IntVariableObject* selected = nullptr;
  std::vector<ItemContent> items;
};

// Machines, skins and the decor of world; problems are logged and content errors (with where).
std::vector<TabContent> ShopTabs(engine::AssetRegistry& assets, const ShopContent& shop, const FlowContent& flow, int world,
                                 const std::string& where);

// The turntable with one model and one locked preview per item, filling the tabs' model lists.
void BuildPreviews(engine::Scene& scene, CustomizeController& c, const std::vector<TabContent>& tabs);

}  // namespace game::shop_ui
