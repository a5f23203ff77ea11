// The shared random generator. Seedable so runs replay; integers exclude the upper bound,
// floats include both bounds.
#pragma once

#include <cstdint>

namespace engine {

class Random {
 public:
  static void Seed(uint64_t seed);
  static int Range(int minInclusive, int maxExclusive);  // min when max <= min
  static float Range(float minInclusive, float maxInclusive);
  static float Value() { return Range(0.0f, 1.0f); }
  static uint64_t Next();
};

}  // namespace engine
