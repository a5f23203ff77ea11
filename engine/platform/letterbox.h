// Where the portrait game sits on a screen of any shape: the full height, at most maxAspect
// (width / height) wide, centred, so a landscape window or browser gets bars at the sides
// instead of a squeezed game.
#pragma once

namespace engine {

constexpr double kMaxGameAspect = 9.0 / 16.0;

struct GameArea {
  int x = 0, y = 0, width = 1, height = 1;  // pixels, origin bottom-left
};

GameArea FitPortrait(int screenWidth, int screenHeight, double maxAspect = kMaxGameAspect);

}  // namespace engine
