// The seeded generator: reproducible, unbiased and inside its bounds.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <vector>

#include "engine/random.h"

namespace {

using eng::Random;

TEST(Random, SameSeedSameSequence) {
  Random a(42), b(42), c(43);
  bool differs = false;
  for (int i = 0; i < 1000; ++i) {
    const auto x = a.next();
    EXPECT_EQ(x, b.next());
    differs |= x != c.next();
  }
  EXPECT_TRUE(differs);
  // Reseeding starts the sequence over.
  a.reseed(7);
  b.reseed(7);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(a.integer(0, 99), b.integer(0, 99));
}

TEST(Random, PinnedSequence) {
  // xoshiro256** seeded by splitmix64 (checked against the published
  // algorithm): a change here would change every seeded replay and script.
  Random r(1);
  EXPECT_EQ(r.next(), 12966619160104079557ULL);
  EXPECT_EQ(r.next(), 9600361134598540522ULL);
  EXPECT_EQ(r.next(), 10590380919521690900ULL);
  Random q(2024);
  const std::int64_t expected[] = {6, 79, 8, 16, 78, 25, 40, 26};
  for (const auto e : expected) EXPECT_EQ(q.integer(1, 100), e);
  Random zero(0);
  EXPECT_NE(zero.next(), 0u);  // seed 0 is as good as any
}

TEST(Random, IntegerBoundsAreInclusive) {
  const struct {
    std::int64_t a, b;
  } cases[] = {{0, 1}, {1, 6}, {-3, 3}, {5, 5}, {6, 1}, {-10, -8}};
  Random r(3);
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.a << ".." << c.b);
    const auto lo = std::min(c.a, c.b), hi = std::max(c.a, c.b);
    std::map<std::int64_t, int> seen;
    for (int i = 0; i < 4000; ++i) {
      const auto v = r.integer(c.a, c.b);
      ASSERT_GE(v, lo);
      ASSERT_LE(v, hi);
      ++seen[v];
    }
    EXPECT_EQ(seen.size(), static_cast<std::size_t>(hi - lo + 1));  // both ends seen
  }
  // Extreme ranges do not overflow.
  const auto min = INT64_MIN, max = INT64_MAX;
  for (int i = 0; i < 100; ++i) {
    const auto v = r.integer(max - 1, max);
    EXPECT_TRUE(v == max - 1 || v == max);
    r.integer(min, max);
  }
}

TEST(Random, IntegerIsNotBiased) {
  // Three outcomes from 120000 draws: each near 40000 (about 0.5% off at most).
  Random r(11);
  int counts[3] = {};
  for (int i = 0; i < 120000; ++i) ++counts[r.integer(0, 2)];
  for (const int n : counts) EXPECT_NEAR(n, 40000, 1000);
}

TEST(Random, RealsStayInHalfOpenRange) {
  Random r(5);
  double lowest = 1, highest = 0;
  for (int i = 0; i < 10000; ++i) {
    const double u = r.unit();
    ASSERT_GE(u, 0.0);
    ASSERT_LT(u, 1.0);
    lowest = std::min(lowest, u);
    highest = std::max(highest, u);
    const double x = r.range(-2, 3);
    ASSERT_GE(x, -2.0);
    ASSERT_LT(x, 3.0);
  }
  EXPECT_LT(lowest, 0.01);
  EXPECT_GT(highest, 0.99);
  EXPECT_EQ(r.range(4, 4), 4);
}

TEST(Random, ChanceFollowsP) {
  Random r(9);
  int hits = 0;
  for (int i = 0; i < 20000; ++i) hits += r.chance(0.25);
  EXPECT_NEAR(hits, 5000, 300);
  for (int i = 0; i < 100; ++i) {
    EXPECT_FALSE(r.chance(0));
    EXPECT_TRUE(r.chance(1));
  }
}

TEST(Random, PickWeighsRepeats) {
  Random r(13);
  const std::vector<int> items = {1, 2, 2, 3};  // 2 is listed twice
  std::map<int, int> seen;
  for (int i = 0; i < 40000; ++i) ++seen[*r.pick(items)];
  EXPECT_NEAR(seen[1], 10000, 600);
  EXPECT_NEAR(seen[2], 20000, 600);
  EXPECT_NEAR(seen[3], 10000, 600);
}

// Lists that empty as armies fall: a pick from an empty list is none, and
// takes no draw, so the rules stream stays where it was.
TEST(Random, AnEmptyListGivesNoneWithoutADraw) {
  Random r(21), same(21);
  const std::vector<int> empty;
  EXPECT_EQ(r.pick(empty), nullptr);
  EXPECT_EQ(r.index(0), -1);
  EXPECT_EQ(r.next(), same.next());
  const std::vector<int> one = {7};
  ASSERT_NE(r.pick(one), nullptr);
  EXPECT_EQ(*r.pick(one), 7);
  for (int i = 0; i < 200; ++i) {
    const std::int64_t k = r.index(3);
    EXPECT_GE(k, 0);
    EXPECT_LE(k, 2);
  }
  // An index takes the same draws as the whole-number range it stands for.
  Random a(5), b(5);
  for (int i = 0; i < 50; ++i) EXPECT_EQ(a.index(9), b.integer(0, 8));
}

TEST(Random, ShuffleIsAPermutation) {
  Random r(17);
  std::vector<int> items(50);
  for (int i = 0; i < 50; ++i) items[i] = i;
  auto shuffled = items;
  r.shuffle(shuffled);
  EXPECT_NE(shuffled, items);
  auto sorted = shuffled;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted, items);
  // Every element reaches every place: first place takes each of 4 values.
  std::map<int, int> first;
  for (int i = 0; i < 4000; ++i) {
    std::vector<int> v = {0, 1, 2, 3};
    r.shuffle(v);
    ++first[v[0]];
  }
  for (int k = 0; k < 4; ++k) EXPECT_NEAR(first[k], 1000, 150);
  std::vector<int> empty;
  r.shuffle(empty);
  EXPECT_TRUE(empty.empty());
}

}  // namespace
