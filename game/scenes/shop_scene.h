// The customize shop of the Main scene: its panel over the HUD, its turntable in the 3D view and
// its wiring (the shop button opens it over the start prompt; the tabs announce their choice on
// OnSelectMachine and OnSelectSkin; decor unlocks go to the world on OnDecorUnlock).
#pragma once

#include "engine/ui/button.h"
#include "game/scenes/hud_main_parts.h"
#include "game/shop/customize_controller.h"
#include "game/shop/shop_data.h"

namespace game::main_ui {

CustomizeController* CustomizeShop(Build& b, engine::Button* shopButton, const ShopContent& shop);

}  // namespace game::main_ui
