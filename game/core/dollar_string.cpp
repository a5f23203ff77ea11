#include "game/core/dollar_string.h"

namespace game {

std::string DollarString::Get(int value) {
  std::string s = std::to_string(value);
  if (value >= 1000) {
    // One separator for four to six digits; larger amounts group every three digits.
    for (int pos = static_cast<int>(s.size()) - 3; pos > 0; pos -= 3) s.insert(static_cast<size_t>(pos), ",");
  }
  return "$" + s;
}

}  // namespace game
