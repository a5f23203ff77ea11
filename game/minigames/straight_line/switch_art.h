// The spray switch's pictures, drawn in code once: a toggle whose knob sits left on a grey track
// (off) or right on a green one (on), and a lamp lit or dark.
#pragma once

#include "engine/ui/sprite.h"

namespace game::straight_line {

struct SwitchArt {
  const engine::Sprite* switchOn = nullptr;
  const engine::Sprite* switchOff = nullptr;
  const engine::Sprite* ledOn = nullptr;
  const engine::Sprite* ledOff = nullptr;
};

const SwitchArt& GetSwitchArt();

}  // namespace game::straight_line
