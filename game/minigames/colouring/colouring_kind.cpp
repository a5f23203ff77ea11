#include "game/minigames/colouring/colouring_kind.h"

#include "game/minigames/colouring/coloring_objects_controller.h"
#include "game/minigames/colouring/colouring_data.h"
#include "game/minigames/colouring/colouring_scenes.h"

namespace game {

LevelKind ColouringKind() {
  LevelKind k;
  k.id = ColoringObjectsController::kKind;
  k.startHint = "Pick a colour on the panel, then spray";
  k.scenePrefix = "ColoringObjectScene";
  k.registerScenes = RegisterColouringScenes;
  k.addLevelFile = [](LevelFiles& files) { files.Add<ColouringContent>("colouring", ReadColouringContent); };
  k.layouts = [](const LevelFiles& files, int world) {
    return KindLayouts{LevelsIn(files.Get<ColouringContent>().worlds, world), files.PathOf("colouring"), false};
  };
  return k;
}

}  // namespace game
