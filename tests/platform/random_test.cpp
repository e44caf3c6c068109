/*
 * Checks the platform random generator: SeedRandom(0) gives a fixed sequence, reseeding restarts
 * that sequence whatever was drawn before, and every value stays within 0 to kRandMax.
 */
#include <gtest/gtest.h>

#include "platform/core/Random.h"

TEST(Random, SequenceAfterSeedZero) {
  platform::SeedRandom(0);
  const int expected[] = {38, 7719, 21238, 2437, 8855};
  for (int e : expected) EXPECT_EQ(platform::Random(), e);
}

TEST(Random, ReseedingRepeatsTheSequenceWhateverRanBefore) {
  platform::SeedRandom(0);
  std::vector<int> first;
  for (int i = 0; i < 100; ++i) first.push_back(platform::Random());
  // These extra draws show that reseeding discards any state they advanced.
  for (int i = 0; i < 37; ++i) platform::Random();
  platform::SeedRandom(0);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(platform::Random(), first[static_cast<size_t>(i)]);
}

TEST(Random, StaysWithinRange) {
  platform::SeedRandom(12345);
  for (int i = 0; i < 100000; ++i) {
    const int v = platform::Random();
    ASSERT_GE(v, 0);
    ASSERT_LE(v, platform::kRandMax);
  }
}
