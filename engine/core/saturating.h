// Counters the player can grow without end (cash, levels played, customers) stop at the largest
// int instead of wrapping round (a signed overflow is undefined behaviour, and a wrapped cash
// counter would turn a rich player poor).
#pragma once

#include <cstdint>
#include <limits>

namespace engine {

inline int SaturatingAdd(int a, int b) {
  int64_t sum = int64_t{a} + int64_t{b};
  if (sum > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (sum < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(sum);
}

}  // namespace engine
