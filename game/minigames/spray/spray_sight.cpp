/*
 * Finds the live spray controller and returns its object's parent, or null when no controller is
 * live.
 */
#include "game/minigames/spray/spray_sight.h"

#include "game/core/sight_views.h"
#include "game/minigames/spray/spray_controller.h"

namespace game {

const engine::Object* SprayRoot(const engine::SceneManager& scenes) {
  SprayController* spray = sight::FindLive<SprayController>(scenes);
  return spray ? spray->object()->Parent() : nullptr;
}

}  // namespace game
