// The leaf-blowing kind's row in the table of kinds.
#pragma once

#include "game/core/level_kind.h"

namespace game {

LevelKind LeafKind();

}  // namespace game
