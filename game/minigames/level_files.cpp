// The level file of each kind of level; each kind's folder holds its reader.
#include "game/core/level_files.h"

namespace game {

void RegisterLevelFiles(LevelFiles& files) {
  (void)files;  // one files.Add<Content>("<kind>", Read<Kind>Content) per kind
}

}  // namespace game
