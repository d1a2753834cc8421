/*
 * Checks the ranges and the repeatability of Random, whose generator is static and shared by all
 * callers. Tests that draw random values therefore seed it first, which makes their statistical
 * checks give the same result on each run.
 */
#include "engine/platform/Random.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace engine {
namespace {

TEST(Random, IntegerRangeExcludesTheUpperBoundAndReachesEveryValue) {
  Random::Seed(7);
  struct Case {
    int min, max;
  };
  // The last case spans all of int: max - min is 2^32 - 1, which overflows int, so the span below
  // is computed in long long.
  for (Case c : {Case{0, 3}, Case{-5, 5}, Case{10, 11}, Case{-2147483647 - 1, 2147483647}}) {
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
      const int v = Random::Range(c.min, c.max);
      ASSERT_GE(v, c.min);
      ASSERT_LT(v, c.max);
      seen.insert(v);
    }
    const long long span = static_cast<long long>(c.max) - c.min;
    // Only for small spans are 2000 draws plenty to hit each value, so wider ranges get the bounds
    // check alone.
    if (span <= 10) {
      EXPECT_EQ(static_cast<long long>(seen.size()), span);
    }
  }
}

TEST(Random, EmptyOrReversedIntegerRangeGivesMin) {
  EXPECT_EQ(Random::Range(4, 4), 4);
  EXPECT_EQ(Random::Range(9, 2), 9);
}

TEST(Random, FloatRangeStaysInsideBothBounds) {
  Random::Seed(11);
  // Both start at the opposite end of the range, so that the first draw already replaces them.
  float lowest = 1, highest = 0;
  for (int i = 0; i < 5000; ++i) {
    const float v = Random::Range(-2.0f, 3.0f);
    ASSERT_GE(v, -2.0f);
    ASSERT_LE(v, 3.0f);
    const float u = Random::Value();
    ASSERT_GE(u, 0.0f);
    ASSERT_LE(u, 1.0f);
    lowest = std::min(lowest, u);
    highest = std::max(highest, u);
  }
  EXPECT_LT(lowest, 0.01f);
  EXPECT_GT(highest, 0.99f);
  EXPECT_EQ(Random::Range(2.5f, 2.5f), 2.5f);
  // Reversed float bounds still give a value between the two, while reversed integer bounds give
  // min.
  const float r = Random::Range(5.0f, 1.0f);
  EXPECT_GE(r, 1.0f);
  EXPECT_LE(r, 5.0f);
}

TEST(Random, SameSeedGivesTheSameSequence) {
  // Integer and float draws alternate, so the comparison covers both kinds taking turns on one
  // generator.
  auto draw = [] {
    std::vector<float> out;
    for (int i = 0; i < 20; ++i) {
      out.push_back(static_cast<float>(Random::Range(0, 1000)));
      out.push_back(Random::Range(-1.0f, 1.0f));
    }
    return out;
  };
  Random::Seed(12345);
  const auto first = draw();
  Random::Seed(12345);
  EXPECT_EQ(draw(), first);
  EXPECT_EQ(Random::seed(), 12345u);
  Random::Seed(54321);
  EXPECT_NE(draw(), first);
}

}  // namespace
}  // namespace engine
