/*
 * Clamps sizes to at least one pixel, then centres: 1920 x 1080 at 9/16 gives width 608 (607.5
 * rounded) and x 656.
 */
#include "engine/platform/letterbox.h"

#include <algorithm>
#include <cmath>

namespace engine {

GameArea FitPortrait(int screenWidth, int screenHeight, double maxAspect) {
  GameArea a;
  a.height = std::max(screenHeight, 1);
  int widest = std::max(int(std::lround(a.height * maxAspect)), 1);
  a.width = std::clamp(screenWidth, 1, widest);
  a.x = std::max(screenWidth - a.width, 0) / 2;
  return a;
}

}  // namespace engine
