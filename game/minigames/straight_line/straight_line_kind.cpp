#include "game/minigames/straight_line/straight_line_kind.h"

#include "game/minigames/straight_line/straight_line_data.h"
#include "game/minigames/straight_line/straight_line_scene.h"

namespace game {

// Played from its own scene: no world's list names it.
LevelKind StraightLineKind() {
  LevelKind k;
  k.id = -1;
  k.registerScenes = RegisterStraightLineScenes;
  k.addLevelFile = [](LevelFiles& files) { files.Add<StraightLineContent>("straight_line", ReadStraightLineContent); };
  return k;
}

}  // namespace game
