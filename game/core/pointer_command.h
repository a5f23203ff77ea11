// One step of the autoplay bot's pointer: what a strategy asks the screen's pointer to do this frame.
#pragma once

#include "engine/math/math.h"

namespace game {

struct PointerCommand {
  enum class Kind { None, Press, Move, Release };
  Kind kind = Kind::None;
  engine::Vec2 position;  // screen pixels, origin bottom-left
};

}  // namespace game
