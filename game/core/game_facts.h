// Facts of the game's flow that every part relies on: how many worlds and line machines there
// are, the HUD's scene (a level scene loaded without it is played on its own, for authoring), and
// how a level scene is named.
#pragma once

#include <string>

namespace game {

inline const char* kMainSceneName = "Main";
inline constexpr int kWorldCount = 4;  // after the last world the game starts again at the first
inline constexpr int kMachineCount = 3;  // the line machines: the shop sells them, the save picks one

// A level scene's name: its kind's scene prefix and the world's number, from 1 ("Graffiti2" for
// world 1).
inline std::string KindSceneName(const std::string& prefix, int world) { return prefix + std::to_string(world + 1); }

}  // namespace game
