// The bot in the customize shop: now and then, on a level's start screen, it opens the shop,
// buys in each tab the first locked item its cash pays for, unlocks one item in the whole run by
// a rewarded video (and waits the video out), and closes the shop, so the level it then plays
// shows the new machine or skin. It reads the shop off the screen as a player would: the shown
// tab, each item's frame (locked, picked), its price or video badge, the item's name over the
// sheet and whether the buy buttons are ready, and taps through the pointer.
#pragma once

#include <optional>
#include <string>

#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/math/math.h"

namespace game {

class ShopAutoplay {
 public:
  explicit ShopAutoplay(int everyLevels = 3) : everyLevels_(everyLevels) {}

  // Called at each level load; the visit is due on every everyLevels-th level.
  void OnLevelLoad(int levelsPlayed);
  // True while the bot is in the shop (or about to open it): the caller leaves the pointer to it.
  bool Busy() const;
  // The screen point to tap next, or none (wait a moment: a video is on, or the shop is not up
  // yet); seconds is the time since the last call, cash the player's cash now.
  std::optional<engine::Vec2> NextTap(float seconds, int cash);
  // A line about the visit just ended ("" when there is none), for the bot's log.
  std::string TakeReport();

 private:
  enum class State { Idle, Due, Browsing };
  std::optional<engine::Vec2> Browse(int cash);
  std::optional<engine::Vec2> Close(int cash);

  int everyLevels_;
  State state_ = State::Idle;
  int tab_ = 0;
  int steps_ = 0;
  bool videoUsed_ = false;
  float adSeconds_ = 0;  // how long a video has been on
  engine::Ref<engine::Object> videoItem_;  // asked for by video in this visit
  std::string videoItemName_;
  int cashBefore_ = 0;
  std::string report_, finished_;
};

}  // namespace game
