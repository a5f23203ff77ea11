#include "game/minigames/leaf/leaf_kind.h"

#include "game/minigames/leaf/leaf_blower_controller.h"
#include "game/minigames/leaf/leaf_data.h"
#include "game/minigames/leaf/leaf_scenes.h"

namespace game {

LevelKind LeafKind() {
  LevelKind k;
  k.id = LeafBlowerController::kKind;
  k.prompt = StartPrompt::Move;
  k.scenePrefix = "LeafBlowerScene";
  k.registerScenes = RegisterLeafScenes;
  ReadsLevelsFile(k, "leaf", ReadLeafContent, false);
  k.markUntilPlayed = true;  // the leaves lie in the world until they are blown away
  return k;
}

}  // namespace game
