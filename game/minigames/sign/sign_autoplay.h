// The autoplay strategy for sign stencil levels: it sprays the current section through its cut,
// always at the unpainted texel nearest to where the paint lands, until the slider says enough,
// then taps continue. A careful bot waits for a perfect section; errorRate is the chance, per
// section, that it continues as soon as the continue button shows.
#pragma once

#include <cstdint>

#include "engine/core/handle.h"
#include "engine/core/random.h"
#include "game/core/pointer_command.h"
#include "game/minigames/spray/spray_autoplay.h"

namespace engine {
class PaintMask;
class PaintTexture;
struct Texel;
}  // namespace engine

namespace game {

class SignPaintController;

// The texel inside cut still wanting the colour want nearest to (cx, cy), in texels: the nearest,
// then the earlier row, then the earlier column, as a scan of every texel row by row finds it.
// False when none is.
bool NearestWanting(const engine::PaintMask& cut, const engine::PaintTexture& tex, engine::Texel want, float cx,
                    float cy, int& bx, int& by);

class SignAutoplay {
 public:
  explicit SignAutoplay(float errorRate = 0, uint64_t seed = 1);

  float errorRate = 0;

  // pointerHeld: whether the bot's finger is down now.
  PointerCommand Decide(const SignPaintController& level, engine::Vec2 screen, bool pointerHeld);
  static SignPaintController* FindLevel();
  // The level is waiting for the player (not between sections, not done).
  static bool Playing(const SignPaintController& level);

 private:
  bool Satisfied(const SignPaintController& level);
  bool NextTarget(const SignPaintController& level, engine::PaintableSurface& surface, engine::Vec3& out);

  SprayAim aim_;
  engine::RandomStream random_;
  engine::Ref<SignPaintController> level_;  // a handle: a new level may reuse a gone one's memory
  int decidedFor_ = -1;  // the section of level_ whose hurry was drawn
  bool hurry_ = false;
  bool tapping_ = false;
  engine::Vec2 tapAt_;
};


}  // namespace game
