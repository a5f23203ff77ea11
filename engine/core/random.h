// The shared random generator, and streams of their own for the users that must replay from their
// own seed whatever else draws (the bot and its strategies). Integers exclude the upper bound,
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

// One user's stream, a value: copies go on alike. Two steps, each drawing as its first users
// did, so a seed still gives the runs it gave: a 64-bit LCG (units from 0 to 1, both included)
// and xorshift64 (units from 0, below 1; a state of 0 is taken as 1).
class RandomStream {
 public:
  static RandomStream Lcg(uint64_t state) { return {Step::Lcg, state}; }
  static RandomStream XorShift(uint64_t state) { return {Step::XorShift, state ? state : 1}; }
  float NextUnit();

 private:
  enum class Step { Lcg, XorShift };
  RandomStream(Step step, uint64_t state) : step_(step), state_(state) {}
  Step step_;
  uint64_t state_;
};

}  // namespace engine
