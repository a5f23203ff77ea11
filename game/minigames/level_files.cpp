// The level file of each kind of level; each kind's folder holds its reader.
#include "game/core/level_files.h"

#include "game/minigames/colouring/colouring_data.h"

namespace game {

void RegisterLevelFiles(LevelFiles& files) {
  files.Add<ColouringContent>("colouring", ReadColouringContent);
}

}  // namespace game
