/*
 * Checks the generator against std::mt19937 with the same seed. Each output must equal the
 * standard one with its top bit cleared, and NextInt(n) must be that value modulo n. NextFloat
 * must stay within [0, max], and RandomInt of 0 or less must give 0.
 */
#include "framework/graphics/MersenneTwister.h"

#include <gtest/gtest.h>

#include <random>

namespace {

using Voro::MersenneTwister;

TEST(MersenneTwister, MatchesTheStandardGeneratorWithTopBitCleared) {
  MersenneTwister ours;  // seeded 4357
  std::mt19937 reference(4357);
  for (int i = 0; i < 2000; ++i) ASSERT_EQ(ours.Next(), reference() & 0x7FFFFFFFu) << i;

  MersenneTwister zero(0);  // 0 means the default seed
  std::mt19937 again(4357);
  EXPECT_EQ(zero.Next(), again() & 0x7FFFFFFFu);
}

TEST(MersenneTwister, NextIntAndNextFloatStayInRange) {
  MersenneTwister a, b;
  std::mt19937 reference(4357);
  for (int i = 0; i < 500; ++i) {
    int n = 1 + i % 13;
    // n runs from 1 to 13, so every NextInt(1) must be 0.
    EXPECT_EQ(a.NextInt(n), int((reference() & 0x7FFFFFFFu) % uint32_t(n)));
    float f = b.NextFloat(2.5f);
    EXPECT_GE(f, 0.0f);
    EXPECT_LE(f, 2.5f);
  }
}

TEST(MersenneTwister, RandomIntOfZeroOrLessGivesZero) {
  EXPECT_EQ(Voro::RandomInt(0), 0);
  EXPECT_EQ(Voro::RandomInt(-5), 0);
  for (int i = 0; i < 20; ++i) EXPECT_EQ(Voro::RandomInt(1), 0);
}

}  // namespace
