// The autoplay strategy for graffiti: it sprays the wall row by row, top to bottom, so the
// hidden picture comes out whole, then taps the done button (shown 5 s after the first spray)
// once the picture is back far enough for 3 stars. With errors it taps done as soon as it shows.
#pragma once

#include <cstdint>

#include "engine/core/handle.h"
#include "game/core/pointer_command.h"
#include "game/minigames/spray/spray_autoplay.h"

namespace game {

class GraffitiController;

class GraffitiAutoplay {
 public:
  float rowSpacing = 0.24f;  // metres between rows
  float reach = 0.14f;       // metres: near enough to a waypoint to go on to the next
  float errorRate = 0;
  static constexpr int kMaxPasses = 4;  // a careful bot ends after this many sweeps whatever shows

  explicit GraffitiAutoplay(float errorRate = 0) : errorRate(errorRate) {}

  // pointerHeld: whether the bot's finger is down now.
  PointerCommand Decide(const GraffitiController& level, engine::Vec2 screen, bool pointerHeld);
  static GraffitiController* FindLevel();
  static bool Playing(const GraffitiController& level);
  bool SweptOnce() const { return passes_ > 0; }

 private:
  engine::Vec3 Waypoint(const engine::PaintableSurface& wall) const;
  bool Enough(const GraffitiController& level, engine::PaintableSurface& wall) const;

  SprayAim aim_;
  engine::Ref<GraffitiController> level_;  // the level the sweep belongs to (a handle: a new level
                                           // may reuse a gone one's memory)
  int waypoint_ = 0;
  int passes_ = 0;
  bool tapping_ = false;
  engine::Vec2 tapAt_;
};


}  // namespace game
