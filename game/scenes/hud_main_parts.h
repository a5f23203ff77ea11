// The parts the "Main" scene's builder puts on its HUD canvas, back to front. Each part creates
// its widgets, sets the controller's fields for them and binds their buttons.
#pragma once

#include <string>

#include "engine/assets/registry.h"
#include "engine/core/scene.h"
#include "game/flow/flow_data.h"
#include "game/hud/main_controller.h"
#include "game/shop/shop_data.h"

namespace game::main_ui {

struct Build {
  engine::Scene& scene;
  engine::AssetRegistry& assets;
  MainController& c;
  engine::Object* canvas;
  engine::Object* content = nullptr;  // the safe area above the banner: where buttons and panels go
  engine::Object* cashCoin = nullptr;  // where flying dollars land (set by the top bar)
  engine::Object* earnCoin = nullptr;  // where they start after a level
  engine::Object* bonusCoin = nullptr; // where they start on the world-complete screen
  const ShopContent* shop = nullptr;   // the shop's price list; none: no shop behind the button
  const FlowContent* flow = nullptr;   // the worlds' decor, for the shop's decor tab
};

void TopBarAndPrompts(Build& b);   // tap area, level label, cash counter, start prompts
void MilestoneMap(Build& b);
void ShopButton(Build& b);         // the shop button and the customize shop it opens
void SettingsButton(Build& b);     // the gear button and the sound and vibration switches
void Feedback(Build& b);
void WinRays(Build& b);            // behind the complete panel
void LevelEnd(Build& b);           // failed panel, complete panel with stars and earnings
void SkinProgress(Build& b);
void WorldComplete(Build& b);
void Effects(Build& b);            // confetti, win rays, poof, flying dollars

}  // namespace game::main_ui
