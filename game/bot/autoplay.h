// The autoplay bot: plays the whole game like a person, through the screen's pointer only. It
// reads game state to decide where and when: in a level it asks the strategies the table of kinds
// makes (one per kind, behind one interface, so the bot names no kind); on any other
// screen it taps one of the buttons a player could tap (chosen at random, so reward offers are
// taken or declined), or the middle of the screen when there is none. An ad it either closes
// like any screen or, some of the time, watches to the end (a rewarded video then pays). Between
// taps it waits a human moment. It prints one line per level (world, level, kind, result, stars,
// cash, layout and the seconds from the start tap to the end, when the next level loads), and one for each
// ad it watches and each decor reward.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/registry.h"
#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "game/bot/autoplay_settings.h"
#include "game/bot/shop_autoplay.h"
#include "game/core/level_files.h"
#include "game/core/level_strategy.h"

namespace game {

class Autoplay : public engine::EngineSystem {
 public:
  // levels: the game's level files, which the strategies of the walking kinds read.
  Autoplay(engine::Engine& engine, engine::AssetRegistry& assets, const LevelFiles& levels, AutoplaySettings settings);
  ~Autoplay() override;

  // After a frame: decides the pointer events the next frame will see.
  void OnFrameEnd() override;
  int LevelsPlayed() const { return levelsPlayed_; }

 private:
  struct Level {
    int world = 0, level = 0, kind = 0;
    std::string result;
    int machine = -1, skin = -1;  // what the level showed (line levels)
    int layout = -1;  // the index of the layout the level played in its kind's file
    double startedAt = -1, seconds = -1;  // game time of the start tap; from it to the end
  };
  struct Player {
    int kind = 0;  // the row's id
    std::unique_ptr<LevelStrategy> strategy;
  };
  bool PlayLevels(engine::Vec2 screen);  // false: no level wants the pointer now
  bool LevelPlayedAlone(int& kind, int& world) const;
  void Send(const PointerCommand& c);
  void TapSomething(engine::Vec2 screen);
  void VisitShop();
  void OnLevelLoad(int kind);
  void OnLevelEnd(const char* result);
  int LayoutPlayed() const;
  void Report();
  bool LeavesTheAdAlone();
  void Press(engine::Vec2 p);
  void Release();

  engine::Engine& engine_;
  engine::AssetRegistry& assets_;
  const LevelFiles& levels_;
  AutoplaySettings settings_;
  std::vector<Player> players_;  // in the table's order
  ShopAutoplay shop_;
  bool levelStarted_ = false;  // the HUD started the loaded level
  engine::RandomStream random_;
  engine::Object* listeners_ = nullptr;
  bool held_ = false;
  bool levelTouch_ = false;  // the finger down was put there by a level's strategy
  engine::Vec2 heldAt_;
  float waitLeft_ = 1.0f;
  Level current_;
  bool reported_ = true;
  bool adShown_ = false, watchingAd_ = false;
  int levelsPlayed_ = 0;
};

}  // namespace game
