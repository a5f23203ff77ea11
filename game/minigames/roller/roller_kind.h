// The roller kind's row in the table of kinds.
#pragma once

#include "game/core/level_kind.h"

namespace game {

LevelKind RollerKind();

}  // namespace game
