// The MT19937 generator and the program's one shared generator, seeded 4357 and never
// reseeded, so that every run draws the same sequence.
#pragma once

#include <cstdint>

namespace Voro {

class MersenneTwister {
 public:
  MersenneTwister() { Seed(4357); }
  explicit MersenneTwister(uint32_t seed) { Seed(seed); }

  // A seed of 0 means 4357.
  void Seed(uint32_t seed);
  // The tempered output with its top bit cleared: 0 to 2147483647.
  uint32_t Next();
  // 0 to n - 1; 0 when n is below 1.
  int NextInt(int n);
  // 0 to x inclusive.
  float NextFloat(float x);

 private:
  static constexpr int StateSize = 624;
  uint32_t state[StateSize];
  int index = StateSize;

  void Regenerate();
};

extern MersenneTwister SharedRandom;

// Draws from SharedRandom: 0 to n - 1 (0 when n is below 1), and 0 to x.
int RandomInt(int n);
float RandomFloat(float x);

}  // namespace Voro
