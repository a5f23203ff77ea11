// The decor models the game can build in a world and picture in the shop and the rewards; a level
// file's decor names one of these.
#pragma once

#include <cstring>
#include <string>

namespace game {

inline constexpr const char* kDecorModels[] = {"planters",   "umbrellaTable", "balloonArch", "bleachers",
                                               "scoreboard", "fountain",      "busShelter",  "flowerBaskets",
                                               "bench",      "flagRow",       "picnicTable", "hotAirBalloon"};

inline bool IsDecorModel(const std::string& name) {
  for (const char* m : kDecorModels)
    if (name == m) return true;
  return false;
}

}  // namespace game
