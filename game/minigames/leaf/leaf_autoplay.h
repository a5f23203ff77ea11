// The autoplay strategy for leaf levels: sweep the area in wide lanes with the blower on, then
// walk through the nearest leaf still lying, outwards from the middle so it is blown off the
// area; tap Done once under 1 % of the leaves remain (or, playing sloppily, as soon as it shows).
#pragma once

#include "game/minigames/leaf/leaf_blower_controller.h"
#include "game/minigames/leaf/leaf_data.h"
#include "game/minigames/walk/walk_autoplay.h"
#include "game/minigames/walk/walk_strategy.h"

namespace game {

class LeafAutoplay {
 public:
  explicit LeafAutoplay(float errorRate = 0, uint64_t seed = 1) : walk_(errorRate, seed) {}
  PointerCommand Decide(const LeafBlowerController& level, const LeafContent& content, int world, engine::Vec2 screen,
                        float dt);
  static LeafBlowerController* FindLevel();  // the leaf level being played, or null

 private:
  WalkAutoplay walk_;
};

using LeafStrategy = WalkStrategy<LeafBlowerController, LeafContent, LeafAutoplay>;

}  // namespace game
