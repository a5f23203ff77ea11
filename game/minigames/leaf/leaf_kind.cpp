#include "game/minigames/leaf/leaf_kind.h"

#include <memory>

#include "game/minigames/leaf/leaf_autoplay.h"
#include "game/minigames/leaf/leaf_blower_controller.h"
#include "game/minigames/leaf/leaf_data.h"
#include "game/minigames/leaf/leaf_scenes.h"

namespace game {

LevelKind LeafKind() {
  LevelKind k;
  k.id = LeafBlowerController::kKind;
  k.prompt = StartPrompt::Move;
  k.scenePrefix = kLeafScenePrefix;
  k.registerScenes = RegisterLeafScenes;
  k.botName = kLeafKindName;
  // Its own stream, apart from the roller strategy's, which the bot's seed starts.
  k.makeStrategy = [](float errorRate, uint64_t seed) { return std::make_unique<LeafStrategy>(errorRate, seed + 1); };
  ReadsLevelsFile(k, kLeafKindName, ReadLeafContent, false);
  k.markUntilPlayed = true;  // the leaves lie in the world until they are blown away
  return k;
}

}  // namespace game
