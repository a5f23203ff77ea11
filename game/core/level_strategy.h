// How the autoplay bot plays a kind of level. Each kind's row in the table of kinds makes its
// strategy; the bot asks every strategy the same questions once a frame (is your level being
// played and wanting the pointer? then what does the pointer do?) and sends the answer through the
// screen's pointer, so the bot names no kind. A strategy reads its own level's state to decide.
#pragma once

#include <memory>
#include <utility>

#include "engine/core/component_type.h"
#include "engine/math/math.h"
#include "game/core/pointer_command.h"

namespace game {

class LevelFiles;

// What the bot knows this frame.
struct LevelView {
  engine::Vec2 screen;        // pixels
  float dt = 0;               // seconds of the frame
  bool pointerDown = false;   // the bot's finger is down
  bool pointerOurs = false;   // and a level's strategy put it there (not a tap of the screens before)
  bool levelStarted = false;  // the HUD started the loaded level
  bool alone = false;         // a level scene played on its own, with no world around it
  const LevelFiles* files = nullptr;  // the game's level files
};

// What a level showed of the player's looks, for the bot's level line; -1 where it shows none.
struct LevelLooks {
  int machine = -1, skin = -1;
};

class LevelStrategy {
 public:
  virtual ~LevelStrategy() = default;
  // The kind's level in the loaded scenes, or null (one level scene is loaded at a time).
  virtual const engine::Component* Level() const = 0;
  // Whether that level is being played and wants the pointer now. Asked of every strategy each
  // frame the level is not covered, before Decide.
  virtual bool Playing(const LevelView& view) = 0;
  // This frame's pointer step, asked of the strategy that is playing.
  virtual PointerCommand Decide(const LevelView& view) = 0;
  // The index of the layout the level plays in its kind's file, -1 when none is loaded.
  virtual int LayoutPlayed() const = 0;
  virtual LevelLooks Looks() const { return {}; }
};

// A strategy whose level is the first live Controller, which knows its LevelIndex().
template <class Controller>
class StrategyFor : public LevelStrategy {
 public:
  const engine::Component* Level() const override { return Live(); }
  int LayoutPlayed() const override {
    Controller* level = Live();
    return level ? level->LevelIndex() : -1;
  }

 protected:
  static Controller* Live() { return engine::FirstLive<Controller>(); }
};

// A strategy for a level played from its start until Over(), whose autoplay decides from the
// screen and the frame's seconds. A tap of the screens before still down would paint: it is
// lifted before the level's own first press.
template <class Controller, class Bot, bool (Controller::*Over)() const>
class StartToEndStrategy : public StrategyFor<Controller> {
 public:
  explicit StartToEndStrategy(Bot bot) : bot_(std::move(bot)) {}
  bool Playing(const LevelView&) override {
    Controller* level = this->Live();
    return level && level->Started() && !(level->*Over)();
  }
  PointerCommand Decide(const LevelView& view) override {
    if (view.pointerDown && !view.pointerOurs) return {PointerCommand::Kind::Release, {}};
    return bot_.Decide(*this->Live(), view.screen, view.dt);
  }

 private:
  Bot bot_;
};

}  // namespace game
