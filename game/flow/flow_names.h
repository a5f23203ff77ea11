// Scene names and counts of the game flow.
#pragma once

namespace game {

inline const char* kMainSceneName = "Main";
inline const char* kShakeHandsScene = "ShakeHands";
inline constexpr int kWorldCount = 4;  // after the last world the game starts again at the first

}  // namespace game
