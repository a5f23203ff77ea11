// How long the game's short vibrations last, in milliseconds: felt, never a rumble.
#pragma once

namespace game::vibrations {

inline constexpr int kGradedStretch = 15;
inline constexpr int kStar = 30;
inline constexpr int kPurchase = 45;

}  // namespace game::vibrations
