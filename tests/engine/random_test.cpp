/*
 * Checks the engine's random generator: the exact numbers for a known seed, repeatable and
 * copyable sequences, the bounds and spread of ranges, and the answers to degenerate arguments.
 * Every generator here has a fixed seed, so even the checks on spread and probability give the
 * same result on each run.
 */
#include "engine/Random.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <vector>

namespace engine {
namespace {

constexpr int kDraws = 100000;

// Seeded runs and replays depend on these exact numbers; if this fails, the algorithm changed
// and every recorded replay is invalid. The values come from an independent implementation of
// SplitMix64 + xoshiro128**.
TEST(Random, SeedOneGivesThePinnedSequence) {
  Random random(1);
  const std::array<std::uint32_t, 6> expected = {0x650941bau, 0x54d30301u, 0x25d2f321u,
                                                 0x3fabdca9u, 0x2ab8e0a6u, 0xf9890067u};
  for (std::uint32_t value : expected) EXPECT_EQ(random.NextUInt(), value);

  // Each generator below starts the sequence afresh, so the results can be traced to the words
  // above. The first, 0x650941ba, divided by 2^32 is about 0.3947; Range(-1, 1) turns that into -1
  // + 2 * 0.3947 = -0.2107, and Range(0, 10) into 3.
  Random values(1);
  EXPECT_FLOAT_EQ(values.Value(), 0.3946724534034729f);
  EXPECT_FLOAT_EQ(values.Value(), 0.3313447833061218f);

  Random floats(1);
  EXPECT_FLOAT_EQ(floats.Range(-1.0f, 1.0f), -0.2106550931930542f);

  Random ints(1);
  for (int value : {3, 3, 1, 2, 1, 9, 8, 6}) EXPECT_EQ(ints.Range(0, 10), value);
}

TEST(Random, SameSeedSameSequenceAndCopiesContinueIt) {
  Random a(12345);
  Random b(12345);
  // A neighbouring seed must still give an unrelated sequence; a few equal draws by chance are
  // allowed for.
  Random other(12346);
  int differences = 0;
  for (int i = 0; i < 1000; ++i) {
    const std::uint32_t x = a.NextUInt();
    ASSERT_EQ(x, b.NextUInt()) << "draw " << i;
    if (x != other.NextUInt()) ++differences;
  }
  EXPECT_GT(differences, 990);

  // Copied after 1000 draws, so the state itself must be carried over, not just the seed. The copy
  // and the original then advance separately.
  Random copy = a;
  for (int i = 0; i < 100; ++i) ASSERT_EQ(copy.NextUInt(), a.NextUInt());
}

// A xoshiro generator whose state is all zero puts out zeros for ever, so seed 0 must be spread
// into a state that is not.
TEST(Random, SeedZeroIsUsable) {
  Random random(0);
  std::uint32_t seen = 0;
  for (int i = 0; i < 8; ++i) seen |= random.NextUInt();
  EXPECT_NE(seen, 0u);
}

TEST(Random, IntRangesStayInsideAndReachEveryValue) {
  struct Case {
    const char* name;
    int min;
    int maxExclusive;
  };
  const Case cases[] = {
      {"single value", 7, 8},
      {"zero to ten", 0, 10},
      {"across zero", -3, 4},
      {"negative only", -20, -17},
      {"full int range", INT_MIN, INT_MAX},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Random random(99);
    // Widened before subtracting: for INT_MIN to INT_MAX the span is 4294967295, which an int
    // cannot hold.
    const std::int64_t span = static_cast<std::int64_t>(c.maxExclusive) - c.min;
    // Spans above 64 get no counters, so for the full int range just the bounds are checked and
    // the loop over counts does nothing.
    std::vector<int> counts(span <= 64 ? static_cast<std::size_t>(span) : 0, 0);
    for (int i = 0; i < kDraws; ++i) {
      const int value = random.Range(c.min, c.maxExclusive);
      ASSERT_GE(value, c.min);
      ASSERT_LT(value, c.maxExclusive);
      if (!counts.empty()) ++counts[static_cast<std::size_t>(value - c.min)];
    }
    // Each value of a small range comes up close to its share (deterministic seed, so this
    // is a fixed check, not a flaky one).
    for (std::size_t v = 0; v < counts.size(); ++v) {
      // For zero to ten each value is expected 10000 times, give or take 500.
      EXPECT_NEAR(counts[v], kDraws / static_cast<double>(span), 0.05 * kDraws / span) << "value " << v;
    }
  }
}

TEST(Random, FloatRangesStayInsideBothBounds) {
  struct Case {
    const char* name;
    float min;
    float max;
  };
  const Case cases[] = {
      {"unit", 0.0f, 1.0f},
      {"across zero", -2.5f, 7.0f},
      {"reversed bounds", 5.0f, 1.0f},
      {"one ulp wide", 1.0f, 1.00000012f},
      {"large magnitudes", -3.0e38f, 3.0e38f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Random random(7);
    const float lo = std::min(c.min, c.max);
    const float hi = std::max(c.min, c.max);
    // Both start at the opposite end, so the first draws pull them in.
    float least = hi;
    float most = lo;
    for (int i = 0; i < kDraws; ++i) {
      const float value = random.Range(c.min, c.max);
      ASSERT_GE(value, lo);
      // The upper bound may be reached, unlike with ints: between 1.0 and the next float there are
      // no other values to return.
      ASSERT_LE(value, hi);
      least = std::min(least, value);
      most = std::max(most, value);
    }
    // The draws spread over the whole range rather than sticking to one end.
    const double width = static_cast<double>(hi) - lo;
    // From -2.5 to 7 the width is 9.5, so a draw must fall at or below -2.405 and another at or
    // above 6.905. In the one ulp case both end values must turn up.
    EXPECT_LE(least, lo + width * 0.01);
    EXPECT_GE(most, hi - width * 0.01);
  }
}

TEST(Random, ValueIsBelowOneAndChanceMatchesItsProbability) {
  Random random(3);
  int hits = 0;
  for (int i = 0; i < kDraws; ++i) {
    const float value = random.Value();
    ASSERT_GE(value, 0.0f);
    ASSERT_LT(value, 1.0f);
    if (random.Chance(0.25f)) ++hits;
  }
  // Expects 25000 hits, give or take 1000.
  EXPECT_NEAR(hits, kDraws / 4, kDraws / 100);
}

TEST(Random, DegenerateArgumentsGiveTheObviousAnswer) {
  Random random(5);
  EXPECT_EQ(random.Range(3, 3), 3);
  // With ints, bounds in the wrong order count as an empty range and give the first argument; with
  // floats they are a range like any other.
  EXPECT_EQ(random.Range(5, 2), 5);
  EXPECT_EQ(random.Range(INT_MAX, INT_MIN), INT_MAX);
  EXPECT_EQ(random.Range(2.0f, 2.0f), 2.0f);
  // Repeated because one draw could give the right answer by luck; probabilities outside 0 to 1
  // must act like the nearer end.
  for (int i = 0; i < 1000; ++i) {
    ASSERT_FALSE(random.Chance(0.0f));
    ASSERT_FALSE(random.Chance(-1.0f));
    ASSERT_TRUE(random.Chance(1.0f));
    ASSERT_TRUE(random.Chance(2.0f));
  }
}

TEST(Random, EmptyIntRangeDrawsNothing) {
  Random a(11);
  Random b(11);
  (void)a.Range(4, 4);
  // Had the empty range used up a draw, a would now be one number ahead of b.
  EXPECT_EQ(a.NextUInt(), b.NextUInt());
}

}  // namespace
}  // namespace engine
