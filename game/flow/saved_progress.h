// The player's saved progress brought back into what the game can show. A save may be valid yet
// hold a world, level, skin or machine the game does not have (an older build, a hand-edited
// file); loading it as it is would wait forever for a scene that does not exist. Each such value
// is set to the nearest one the game has, saved, and named in one warning line.
#pragma once

#include "engine/assets/registry.h"

namespace game {

// After the assets are loaded (their variables hold the saved values); skinCount is the number of
// painter skins. Gives the number of values brought back.
int BringSavedProgressIntoRange(engine::AssetRegistry& assets, int skinCount);

}  // namespace game
