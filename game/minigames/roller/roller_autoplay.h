// The autoplay strategy for roller levels: sweep the floor in lanes a little narrower than the
// roller, then roll over the nearest spot still unpainted; tap Done at 100 % (or, playing
// sloppily, as soon as it shows).
#pragma once

#include "game/minigames/roller/roll_paint_controller.h"
#include "game/minigames/roller/roller_data.h"
#include "game/minigames/walk/walk_autoplay.h"
#include "game/minigames/walk/walk_strategy.h"

namespace game {

class RollerAutoplay {
 public:
  explicit RollerAutoplay(float errorRate = 0, uint64_t seed = 1) : walk_(errorRate, seed) {}
  PointerCommand Decide(const RollPaintController& level, const RollerContent& content, int world,
                        engine::Vec2 screen, float dt);
  static RollPaintController* FindLevel();  // the roller level being played, or null

 private:
  WalkAutoplay walk_;
};

using RollerStrategy = WalkStrategy<RollPaintController, RollerContent, RollerAutoplay>;

}  // namespace game
