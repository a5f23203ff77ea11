// A strategy's pointer step sent to the engine's input, as a finger would do it: a press goes
// down, and a move or a release needs the finger down; held follows the finger.
#pragma once

#include "engine/core/input.h"
#include "game/core/pointer_command.h"

namespace testing_support {

inline void SendPointer(engine::Input& in, const game::PointerCommand& c, bool& held) {
  using Kind = game::PointerCommand::Kind;
  if (c.kind == Kind::Press) {
    in.QueuePointerDown(c.position);
    held = true;
  } else if (c.kind == Kind::Move && held) {
    in.QueuePointerMove(c.position);
  } else if (c.kind == Kind::Release && held) {
    in.QueuePointerUp(c.position);
    held = false;
  }
}

}  // namespace testing_support
