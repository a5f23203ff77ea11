// The graffiti kind's row in the table of kinds.
#pragma once

#include "game/core/level_kind.h"

namespace game {

LevelKind GraffitiKind();

}  // namespace game
