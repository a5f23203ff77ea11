// How long the game's short vibrations last, in milliseconds: felt, never a rumble.
#pragma once

namespace game::vibrations {

inline constexpr int kGradedStretch = 15;
inline constexpr int kStar = 30;
inline constexpr int kPurchase = 45;
inline constexpr int kTap = 8;  // every button: a tick, barely there
inline constexpr int kSuccess[] = {25, 25, 60};  // a level won: pulses kSuccessGap seconds apart
inline constexpr float kSuccessGap = 0.12f;

}  // namespace game::vibrations
