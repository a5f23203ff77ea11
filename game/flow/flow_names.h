// Scene names and counts of the game flow.
#pragma once

#include "game/core/game_facts.h"

namespace game {

inline const char* kShakeHandsScene = "ShakeHands";

}  // namespace game
