// Aiming the spray for the bot, through the pointer only: it reads where the paint would land now
// (the painter's line from the can to toolEnd, crossing the surface) and drags the finger so that
// point walks towards a wanted point, lifting and pressing again near the middle of the screen
// when the finger would run off it.
#pragma once

#include "engine/paint/paint_components.h"
#include "game/core/pointer_command.h"
#include "game/minigames/spray/spray_controller.h"

namespace game {

class SprayAim {
 public:
  float gain = 0.35f;        // part of the screen error corrected per frame
  float maxStep = 45;        // pixels per frame
  float margin = 0.12f;      // part of the screen kept clear at each edge

  // One frame towards target (world) on surface.
  PointerCommand Toward(const SprayController& tool, engine::PaintableSurface& surface, engine::Vec3 target,
                        engine::Vec2 screen);
  // Lifts the finger (when down).
  PointerCommand Lift();
  bool Held() const { return held_; }
  // The finger was lifted by someone else (the bot between levels).
  void Forget() { held_ = false; }
  // Where the paint would land now, if the line crosses the surface.
  static bool PaintPoint(const SprayController& tool, engine::PaintableSurface& surface, engine::Vec3& out);

 private:
  engine::Vec2 pointer_;
  bool held_ = false;
};

}  // namespace game
