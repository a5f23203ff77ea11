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

struct ItemSpec {
  ItemSquare square;  // data only: unlock variable, price, video flags, name
  const engine::Sprite* picture = nullptr;
  const engine::Sprite* outline = nullptr;
  std::function<engine::Object*(engine::Scene&, engine::Object*)> model;
};

struct TabSpec {
  std::string name;
  const engine::Sprite* icon = nullptr;
  bool decor = false;
  engine::EventObject* onSelect = nullptr;
  engine::IntVariableObject* selected = nullptr;
  std::vector<ItemSpec> items;
};

// Machines, skins and the decor of world; problems are logged and content errors (with where).
std::vector<TabSpec> ShopTabs(engine::AssetRegistry& assets, const ShopContent& shop, const FlowContent& flow, int world,
                              const std::string& where);

// The turntable with one model and one locked preview per item, filling the tabs' model lists.
void BuildPreviews(engine::Scene& scene, CustomizeController& c, const std::vector<TabSpec>& tabs);

}  // namespace game::shop_ui
