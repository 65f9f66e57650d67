/*
 * Next reads the state words in order and calls Regenerate to rebuild all of them once they run
 * out. Seed must therefore run first, and both constructors call it. NextInt, NextFloat and the
 * two Random functions all take their values from Next.
 */
#include "framework/graphics/MersenneTwister.h"

namespace Voro {

MersenneTwister SharedRandom(4357);

void MersenneTwister::Seed(uint32_t seed) {
  state[0] = seed ? seed : 4357;
  for (uint32_t i = 1; i < StateSize; ++i)
    state[i] = 1812433253u * (state[i - 1] ^ (state[i - 1] >> 30)) + i;
  // Setting index past the end makes the first Next regenerate the state before it reads.
  index = StateSize;
}

void MersenneTwister::Regenerate() {
  constexpr int Middle = 397;
  for (int i = 0; i < StateSize; ++i) {
    uint32_t y = (state[i] & 0x80000000u) | (state[(i + 1) % StateSize] & 0x7FFFFFFFu);
    // The loop works in place, so for i at or beyond StateSize - Middle the wrapped indices read
    // words this pass has already rebuilt.
    state[i] = state[(i + Middle) % StateSize] ^ (y >> 1) ^ ((y & 1u) ? 0x9908B0DFu : 0u);
  }
  index = 0;
}

uint32_t MersenneTwister::Next() {
  if (index >= StateSize) Regenerate();
  uint32_t y = state[index++];
  y ^= y >> 11;
  y ^= (y << 7) & 0x9D2C5680u;
  y ^= (y << 15) & 0xEFC60000u;
  y ^= y >> 18;
  // Clearing the top bit leaves 31 random bits.
  return y & 0x7FFFFFFFu;
}

int MersenneTwister::NextInt(int n) {
  // n below 1 would divide by zero (or give negative results).
  if (n < 1) return 0;
  return int(Next() % uint32_t(n));
}

// Next() / 2147483647.0 lies in [0, 1], so x itself can come out.
float MersenneTwister::NextFloat(float x) { return float(x * (Next() / 2147483647.0)); }

int RandomInt(int n) { return SharedRandom.NextInt(n); }
float RandomFloat(float x) { return SharedRandom.NextFloat(x); }

}  // namespace Voro
