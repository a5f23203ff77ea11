// The autoplay strategy for line painting, for the bot: hold while the machine's probe is over a
// target strip, release otherwise. errorRate (0..1) is the share of time the bot spends in
// mistakes, stretches of mistakeSeconds in which it does the opposite, so runs range from
// perfect (0) through good to failed (about 0.5 and up). The bot calls Decide once per frame,
// before the frame runs, and sends the answer through the screen's pointer.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/random.h"
#include "engine/math/math.h"
#include "game/core/level_strategy.h"

namespace game {

class LinePaintController;

class LineAutoplay {
 public:
  explicit LineAutoplay(float errorRate = 0, uint64_t seed = 1);

  float errorRate = 0;
  float mistakeSeconds = 0.4f;
  float leadSeconds = 0;  // how far ahead of the probe to look; below 0 the bot reacts late
  engine::Vec2 pressPoint{0.5f, 0.3f};  // where presses go, as fractions of the screen

  PointerCommand Decide(const LinePaintController& level, engine::Vec2 screenSize, float dt);
  bool Holding() const { return holding_; }
  bool InMistake() const { return mistakeLeft_ > 0; }

  // The line level of the loaded scenes that is being played, or null.
  static LinePaintController* FindLevel();

 private:
  bool OverStrip(const LinePaintController& level) const;
  void StepMistakes(float dt);

  bool holding_ = false;
  float mistakeLeft_ = 0;
  engine::RandomStream random_;
};

// The bot's strategy for the kind's row: the level's machine and skin are its looks.
std::unique_ptr<LevelStrategy> MakeLineStrategy(float errorRate, uint64_t seed);

}  // namespace game
