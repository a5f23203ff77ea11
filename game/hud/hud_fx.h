// Effects drawn straight into the HUD: confetti bursts and turning light rays. Each restarts
// when its object is shown again, and neither takes taps.
#pragma once

#include <vector>

#include "engine/ui/graphic.h"

namespace game {

// Two cannons at the lower corners of the rect shoot paper pieces up and in; they flutter down
// under gravity and fade out over `duration` seconds.
class ConfettiBurst : public engine::Graphic {
 public:
  ConfettiBurst() { raycastTarget = false; }
  int count = 110;
  float duration = 3.2f;
  float speed = 3400;   // canvas units per second at launch
  float gravity = 1500; // canvas units per second squared
  std::vector<engine::Color> palette{engine::Color::Hex(0xff5a7a), engine::Color::Hex(0xffd23f),
                                     engine::Color::Hex(0x3c8dff), engine::Color::Hex(0x3ecf5a),
                                     engine::Color::Hex(0xff9f1c), engine::Color::Hex(0x9b5de5)};

  void OnEnable() override;
  void Populate(const engine::UiFrame& frame, std::vector<engine::Quad2D>& out) override;

 private:
  double start_ = 0;
};

// Wedges of light turning about the rect's centre, behind a reward.
class SunRays : public engine::Graphic {
 public:
  SunRays() { raycastTarget = false; }
  int rays = 12;
  float degreesPerSecond = 25;
  float width = 0.5f;  // share of each wedge's slot that is lit

  void Populate(const engine::UiFrame& frame, std::vector<engine::Quad2D>& out) override;
};

}  // namespace game
