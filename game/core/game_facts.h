// Facts of the game's flow that every part relies on: how many worlds and line machines there
// are, and the HUD's scene (a level scene loaded without it is played on its own, for authoring).
#pragma once

namespace game {

inline const char* kMainSceneName = "Main";
inline constexpr int kWorldCount = 4;  // after the last world the game starts again at the first
inline constexpr int kMachineCount = 3;  // the line machines: the shop sells them, the save picks one

}  // namespace game
