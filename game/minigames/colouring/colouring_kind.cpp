/*
 * Fills in the LevelKind record for colouring: its id, scene prefix and registration, its levels
 * file and reader, and its bot. A call to the strategy maker builds a new ColouringAutoplay with
 * the given error rate and seed.
 */
#include "game/minigames/colouring/colouring_kind.h"

#include <memory>

#include "game/minigames/colouring/coloring_objects_controller.h"
#include "game/minigames/colouring/colouring_autoplay.h"
#include "game/minigames/colouring/colouring_data.h"
#include "game/minigames/colouring/colouring_scenes.h"

namespace game {

LevelKind ColouringKind() {
  LevelKind k;
  k.id = ColoringObjectsController::kKind;
  k.scenePrefix = kColouringScenePrefix;
  k.registerScenes = RegisterColouringScenes;
  k.botName = kColouringKindName;
  k.makeStrategy = [](float errorRate, uint64_t seed) {
    return std::make_unique<ColouringStrategy>(ColouringAutoplay(errorRate, seed));
  };
  ReadsLevelsFile(k, kColouringKindName, ReadColouringContent, false);
  return k;
}

}  // namespace game
