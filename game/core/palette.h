// The game's colours, shared by every screen so the HUD, the services and the scenes match.
#pragma once

#include "engine/math/math.h"

namespace game::palette {

using engine::Color;

inline constexpr Color kInk = Color::Hex(0x1d2b4a);
inline constexpr Color kMuted = Color::Hex(0x6b7a99);
inline constexpr Color kBlue = Color::Hex(0x3c8dff);
inline constexpr Color kGreen = Color::Hex(0x3ecf5a);
inline constexpr Color kYellow = Color::Hex(0xffd23f);
inline constexpr Color kOrange = Color::Hex(0xff9f1c);
inline constexpr Color kRed = Color::Hex(0xf2545b);
inline constexpr Color kPurple = Color::Hex(0x9b5de5);
inline constexpr Color kPink = Color::Hex(0xff5d8f);
inline constexpr Color kCloud = Color::Hex(0xeef2f8);
inline constexpr Color kGrey = Color::Hex(0xa9b3c6);
inline constexpr Color kDim = Color::Hex(0x1d2b4a, 0.55f);

}  // namespace game::palette
