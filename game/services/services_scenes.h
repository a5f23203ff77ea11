// Scene wiring of the services: the manager and the debug room panel in the start scene, and the
// "CrossPromo" scene. Missing assets are content errors (AssetRegistry::Require).
#pragma once

#include <string>
#include <vector>

#include "engine/assets/registry.h"
#include "engine/core/scene.h"
#include "game/services/cross_promo.h"
#include "game/services/pellam_manager.h"

namespace game {

struct ServicesContent {
  std::vector<std::string> levelListIds;             // the worlds' level lists, in world order
  std::vector<std::string> alternativeLevelListIds;  // the alternative order's; empty: the same
};

struct StartServices {
  PellamManager* manager = nullptr;  // null when an asset is missing
  engine::Object* debugRoom = nullptr;
};

// Adds the manager (it moves to the survivors when created) and the hidden debug room panel (a
// separate root: it must go with the start scene) to the start scene.
StartServices AddServicesToStartScene(engine::Scene& scene, engine::AssetRegistry& assets,
                                      const ServicesContent& content);

// The "CrossPromo" scene; the one-argument form uses the running game's assets.
void BuildCrossPromoScene(engine::Scene& scene);
void BuildCrossPromoScene(engine::Scene& scene, engine::AssetRegistry& assets);

// Turns the debug room on for this run; call before the start scene is loaded.
void EnableDebugRoom(engine::AssetRegistry& assets);

}  // namespace game
