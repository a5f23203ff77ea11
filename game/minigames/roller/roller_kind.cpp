/*
 * Fills the roller's row in the table of kinds with its id, scene registration, bot strategy
 * factory and levels file reader, so code that works from the table needs none of the roller's own
 * types.
 */
#include "game/minigames/roller/roller_kind.h"

#include <memory>

#include "game/minigames/roller/roll_paint_controller.h"
#include "game/minigames/roller/roller_autoplay.h"
#include "game/minigames/roller/roller_data.h"
#include "game/minigames/roller/roller_scenes.h"

namespace game {

LevelKind RollerKind() {
  LevelKind k;
  k.id = RollPaintController::kKind;
  k.prompt = StartPrompt::Paint;
  k.scenePrefix = kRollerScenePrefix;
  k.registerScenes = RegisterRollerScenes;
  k.botName = kRollerKindName;
  k.makeStrategy = [](float errorRate, uint64_t seed) { return std::make_unique<RollerStrategy>(errorRate, seed); };
  ReadsLevelsFile(k, kRollerKindName, ReadRollerContent, true);
  return k;
}

}  // namespace game
