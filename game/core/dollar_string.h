// Cash amounts as shown to the player: "$950", "$12,345", "$-5".
#pragma once

#include <string>

namespace game {

struct DollarString {
  static std::string Get(int value);
};

}  // namespace game
