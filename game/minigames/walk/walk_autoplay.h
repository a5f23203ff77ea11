// The bot's way of playing a walking level (roller, leaf) through the pointer: it holds the
// finger down, drags so the marker points where it wants to go, and sweeps the area in lanes;
// then it goes after what is left (a kind's strategy says where), and taps Done when the kind says
// the level is good enough. errorRate (0..1) is the share of lanes it skips, and with errors it
// taps Done as soon as it shows.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/random.h"
#include "game/core/pointer_command.h"
#include "game/minigames/walk/walk_area.h"
#include "game/minigames/walk/walk_controller.h"

namespace game {

struct WalkGoal {
  WalkArea area;             // centre in world space
  float laneSpacing = 1;     // metres between sweeps
  bool doneShown = false;
  engine::Vec2 doneAt;       // the Done button's centre, screen pixels
  bool goodEnough = false;   // the kind's rule for the best result
  // Where to go for what is left, if anything is (world point), passing over points skip refuses.
  std::function<bool(engine::Vec3 from, const std::function<bool(engine::Vec3)>& skip, engine::Vec3& target)> leftover;
};

class WalkAutoplay {
 public:
  explicit WalkAutoplay(float errorRate = 0, uint64_t seed = 1);

  float errorRate = 0;
  float budgetSeconds = 90;  // then Done is tapped as soon as it shows
  engine::Vec2 pressPoint{0.5f, 0.55f};  // as fractions of the screen

  PointerCommand Decide(const WalkController& level, const WalkGoal& goal, engine::Vec2 screen, float dt);
  // A new level starts (a controller the bot has not played).
  void Restart(const WalkController* level);
  bool Sweeping() const { return next_ < lanes_.size(); }

 private:
  void PlanLanes(const WalkGoal& goal);
  bool PickTarget(const WalkController& level, const WalkGoal& goal, engine::Vec3 at, float dt, engine::Vec3& target);
  PointerCommand SteerTowards(const WalkController& level, engine::Vec3 at, engine::Vec3 target, engine::Vec2 screen);

  engine::Ref<WalkController> level_;  // a handle: a new level may reuse a gone one's memory
  std::vector<engine::Vec3> lanes_;
  size_t next_ = 0;
  bool planned_ = false;
  float elapsed_ = 0, stuckFor_ = 0, bestDistance_ = 0;
  float leftoverCooldown_ = 0;
  engine::Vec3 leftover_;
  bool hasLeftover_ = false;
  float leftoverFor_ = 0;               // seconds spent on the current leftover
  std::vector<engine::Vec3> givenUp_;   // leftovers the walk could not clear
  bool held_ = false, tapping_ = false;
  engine::Vec2 pointer_, pressedAt_;
  engine::RandomStream random_;
};

}  // namespace game
