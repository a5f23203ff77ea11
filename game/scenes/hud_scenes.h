// The "Main" scene: the HUD and MainController around every level, its camera with the camera
// brain, the event system and the listeners that connect it to the world, level and services.
// Missing assets are content errors (AssetRegistry::Require); with any missing the controller's
// object stays hidden, so a broken data folder never runs half a HUD.
#pragma once

#include "engine/assets/registry.h"
#include "engine/core/scene.h"
#include "game/hud/main_controller.h"
#include "game/flow/flow_data.h"
#include "game/shop/shop_data.h"

namespace game {

inline const char* kMainScene = "Main";

// The authoring switches of the scene (values set in the editor).
struct MainSwitches {
  bool dontLoadWorld = false;
  bool keepSameLevel = false;
  const ShopContent* shop = nullptr;  // the shop's items and the bar's rewards (the game's level files)
  const FlowContent* flow = nullptr;  // the worlds' decor (the game's level files)
  const LevelFiles* levels = nullptr;  // the kinds' start hints (the game's level files)
};

// Builds the scene; returns the controller (null when assets are missing).
MainController* BuildMainScene(engine::Scene& scene, engine::AssetRegistry& assets, const MainSwitches& switches = {});

void RegisterHudScenes(engine::SceneManager& scenes);

}  // namespace game
