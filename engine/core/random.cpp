/*
 * Draws random numbers for the game: Random from one state shared by the whole program,
 * RandomStream from its own, so the order of calls decides the values.
 */
#include "engine/core/random.h"

namespace engine {
namespace {
uint64_t state = 0x9E3779B97F4A7C15ull;
}

void Random::Seed(uint64_t seed) { state = seed ^ 0x9E3779B97F4A7C15ull; }

// splitmix64: small, fast, good enough for gameplay.
uint64_t Random::Next() {
  uint64_t z = (state += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  // Worked out in 64 bits, since the span from the lowest to the highest int does not fit an int.
  // Range(3, 7) has span 4, so a draw of 10 gives 3 + 2 = 5.
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
  return static_cast<int>(minInclusive + static_cast<int64_t>(Next() % span));
}

float Random::Range(float minInclusive, float maxInclusive) {
  double unit = static_cast<double>(Next() >> 11) / static_cast<double>((1ull << 53) - 1);  // [0, 1]
  return static_cast<float>(minInclusive + (maxInclusive - minInclusive) * unit);
}

float RandomStream::NextUnit() {
  if (step_ == Step::XorShift) {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 7;
    state_ ^= state_ << 17;
    // Dividing 24 bits by 2^24 never reaches 1; the other step divides by 2^24 - 1 and can.
    return static_cast<float>(state_ >> 40) / static_cast<float>(1 << 24);
  }
  state_ = state_ * 6364136223846793005ull + 1442695040888963407ull;
  return static_cast<float>((state_ >> 40) & 0xFFFFFF) / static_cast<float>(0xFFFFFF);
}

}  // namespace engine
