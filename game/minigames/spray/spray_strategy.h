// The bot's strategy for a spraying kind (sign, graffiti): its level is played while its autoplay
// says so (Bot::Playing(level)), and each frame the autoplay decides knowing whether the bot's
// finger is down.
#pragma once

#include <utility>

#include "game/core/level_strategy.h"

namespace game {

template <class Controller, class Bot>
class SprayStrategy : public StrategyFor<Controller> {
 public:
  explicit SprayStrategy(Bot bot) : bot_(std::move(bot)) {}
  bool Playing(const LevelView&) override {
    Controller* level = this->Live();
    return level && Bot::Playing(*level);
  }
  PointerCommand Decide(const LevelView& view) override { return bot_.Decide(*this->Live(), view.screen, view.pointerDown); }

 private:
  Bot bot_;
};

}  // namespace game
