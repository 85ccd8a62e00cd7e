/*
 * Checks RandomSource: RandomBelow stays within [0, n) and reaches high values for large n, it
 * gives 0 for n ≤ 0, and equal seeds, including a reseed through Seed, give equal sequences.
 */
#include <gtest/gtest.h>

#include "core/random_source.h"

namespace zoreslov {
namespace {

TEST(RandomSource, CoversTheWholeRangeOfLargeArguments) {
  RandomSource random(42);
  int32_t maximum = 0;
  for (int i = 0; i < 20000; ++i) {
    const int32_t v = random.RandomBelow(160000);
    ASSERT_GE(v, 0);
    ASSERT_LT(v, 160000);
    maximum = std::max(maximum, v);
  }
  // Reaching above 150000 needs more than 15 bits.
  EXPECT_GT(maximum, 150000);  // a 15-bit source would stop at 32767
}

TEST(RandomSource, ZeroOrNegativeGivesZeroAndSeedsRepeat) {
  RandomSource a(7), b(7);
  EXPECT_EQ(a.RandomBelow(0), 0);
  EXPECT_EQ(a.RandomBelow(-5), 0);
  // b makes as many non-positive calls as a did, so the sequences compared below stay in step
  // whichever way such calls affect the generator.
  b.RandomBelow(0);
  b.RandomBelow(0);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(a.RandomBelow(1000), b.RandomBelow(1000));
  a.Seed(7);
  RandomSource c(7);
  EXPECT_EQ(a.RandomBelow(1 << 30), c.RandomBelow(1 << 30));
}

}  // namespace
}  // namespace zoreslov
