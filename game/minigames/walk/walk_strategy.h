// The bot's strategy for a walking kind (roller, leaf): its level is being played from the start
// tap (or at once when its scene is played alone) until it is cleared. The frame it takes the
// pointer, a tap of the HUD still down is lifted first and nothing else is done; after that the
// kind's autoplay steers, given the kind's level file.
#pragma once

#include "game/core/level_files.h"
#include "game/core/level_strategy.h"

namespace game {

// Bot: a class with Decide(level, content, world, screen, dt) and a (errorRate, seed) constructor.
template <class Controller, class Content, class Bot>
class WalkStrategy : public StrategyFor<Controller> {
 public:
  WalkStrategy(float errorRate, uint64_t seed) : bot_(errorRate, seed) {}

  bool Playing(const LevelView& view) override {
    Controller* level = this->Live();
    bool playing = level && !level->Cleared() && (view.levelStarted || view.alone || level->Started());
    if (!playing) walking_ = false;
    return playing;
  }
  PointerCommand Decide(const LevelView& view) override {
    if (!walking_) {
      if (view.pointerDown) return {PointerCommand::Kind::Release, {}};
      walking_ = true;
      return {};
    }
    Controller* level = this->Live();
    return bot_.Decide(*level, view.files->Get<Content>(), level->world, view.screen, view.dt);
  }

 private:
  Bot bot_;
  bool walking_ = false;  // the pointer is the walk's (taken a frame before)
};

}  // namespace game
