// The autoplay strategy for colouring levels, for the bot, through the pointer alone: it taps a
// colour on the panel, then for each section holds a finger off the UI and drags so the spray's
// aim marker goes from spot to spot of the section still in primer until the continue button comes,
// and taps it; in the sticker level it picks a colour, continues and taps when the sweeping sign
// is over the middle of the board. errorRate (0..1) is the share of time it spends aiming off
// the object or fidgeting with the panel, and how far off its sticker tap may be.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "engine/core/handle.h"
#include "engine/core/random.h"
#include "engine/math/math.h"
#include "game/core/level_strategy.h"
#include "game/minigames/colouring/coloring_objects_controller.h"

namespace game {

class SprayController;

class ColouringAutoplay {
 public:
  explicit ColouringAutoplay(float errorRate = 0, uint64_t seed = 1);

  float errorRate = 0;

  // Once a frame, before the frame runs: what the pointer does next.
  PointerCommand Decide(const ColoringObjectsController& level, engine::Vec2 screenSize, float dt);

  // The colouring level of the loaded scenes, or null.
  static ColoringObjectsController* FindLevel();

 private:
  enum class Step { Wait, PickColour, Spray, Continue, Place, Done };
  PointerCommand Tap(engine::Vec2 at);
  PointerCommand SprayStep(const ColoringObjectsController& level, const SprayController& spray, engine::Vec2 screen,
                           float dt);
  PointerCommand PlaceStep(const ColoringObjectsController& level, engine::Vec2 screen);
  std::optional<engine::Vec2> UnpaintedSpot(const ColoringObjectsController& level, const SprayController& spray,
                                            engine::Vec2 screen, engine::Vec2 from) const;
  bool SectionFinished(const ColoringObjectsController& level) const;
  static engine::Vec3 AimPointFor(engine::Vec3 spot, const SprayController& spray, engine::Vec3 camera);
  void Reset(const ColoringObjectsController& level);

  engine::Ref<ColoringObjectsController> level_;
  Step step_ = Step::Wait;
  int section_ = -1;
  float wait_ = 0;
  float sweep_ = 0;     // until the next choice of spot
  float inSection_ = 0;  // seconds spent spraying the current section
  std::optional<engine::Vec2> target_;
  float mistake_ = 0;   // seconds left aiming off
  bool holding_ = false;
  bool tapDown_ = false;
  engine::Vec2 pointer_;
  int picks_ = 0;
  float placeMiss_ = 0;
  engine::RandomStream random_;
};

using ColouringStrategy = StartToEndStrategy<ColoringObjectsController, ColouringAutoplay, &ColoringObjectsController::Completed>;

}  // namespace game
