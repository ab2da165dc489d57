// The three level prices and their inverses, as worked rows.
#include <gtest/gtest.h>

#include <cmath>

#include "tech/tech_costs.h"

namespace {

using tech::CostMode;

struct PriceRow {
  const char* label;
  double level;
  double price;
};

TEST(LevelPrices, OneLevelWillPrices) {
  const PriceRow rows[] = {{"first study", 0, 150}, {"1 to 2", 1, 199}, {"2 to 3", 2, 249},
                           {"3 to 4", 3, 301},      {"4 to 5", 4, 354}, {"5 to 6", 5, 409}};
  for (const PriceRow& r : rows)
    EXPECT_EQ(tech::DemandingWillSc(CostMode::Price, r.level, r.level), r.price) << r.label;
}

TEST(LevelPrices, OneLevelCitizenPricesWithC100) {
  const PriceRow rows[] = {{"L 0", 0, 100}, {"L 1", 1, 200}, {"L 2", 2, 300}};
  for (const PriceRow& r : rows)
    EXPECT_EQ(tech::DemandingCitizenSc(CostMode::Price, r.level, r.level, 100), r.price) << r.label;
}

TEST(LevelPrices, OneLevelResourcePricesWithK10N15) {
  const PriceRow rows[] = {{"L 0", 0, 10}, {"L 1", 1, 29}, {"L 2", 2, 52}, {"L 3", 3, 80}, {"L 4", 4, 112}};
  for (const PriceRow& r : rows)
    EXPECT_EQ(tech::DemandingResouceSc(CostMode::Price, r.level, r.level, 10, 1.5), r.price) << r.label;
}

// The inverse tells how far a stock carries; the jump to its whole part has
// its own price, which need not match the stock (kept on purpose).
TEST(LevelPrices, InversesAndJumpPrices) {
  struct Row {
    const char* label;
    double reached, jumpPrice;
  };
  const Row rows[] = {
      {"will 1000 at L 3", tech::DemandingWillSc(CostMode::Lv, 3, 1000), tech::DemandingWillSc(CostMode::Price, 3, 5)},
      {"stock 300, K 10, n 1.5, L 2", tech::DemandingResouceSc(CostMode::Lv, 2, 300, 10, 1.5),
       tech::DemandingResouceSc(CostMode::Price, 2, 12, 10, 1.5)},
      {"1000 citizens, C 100, L 2", tech::DemandingCitizenSc(CostMode::Lv, 2, 1000, 100),
       tech::DemandingCitizenSc(CostMode::Price, 2, 4, 100)},
  };
  const double reached[] = {5.98, 12.34, 4.24};
  const double price[] = {1010, 330, 1100};
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(rows[i].reached, reached[i], 0.005) << rows[i].label;
    EXPECT_EQ(rows[i].jumpPrice, price[i]) << rows[i].label;
  }
}

TEST(LevelPrices, WillInverseBelowOneLevelGivesOne) {
  EXPECT_EQ(tech::DemandingWillSc(CostMode::Lv, 3, 300), 1);
}

// Coefficients of 0 or below and a negative quantity under the root (n < 1)
// have no inverse: the level reached is the current one, never a NaN.
TEST(LevelPrices, InversesWithoutValueStayAtTheLevel) {
  struct Row {
    const char* label;
    double value, level;
  };
  const Row rows[] = {
      {"C 0", tech::DemandingCitizenSc(CostMode::Lv, 2, 1000, 0), 2},
      {"C negative", tech::DemandingCitizenSc(CostMode::Lv, 2, 1000, -1), 2},
      {"K 0", tech::DemandingResouceSc(CostMode::Lv, 2, 300, 0, 1.5), 2},
      {"n 0", tech::DemandingResouceSc(CostMode::Lv, 2, 300, 10, 0), 2},
      {"n 0.5, negative radicand", tech::DemandingResouceSc(CostMode::Lv, 2, 10, 100, 0.5), 2},
      {"citizens short of one level", tech::DemandingCitizenSc(CostMode::Lv, 0, 10, 100), 0},
  };
  for (const Row& r : rows) {
    EXPECT_TRUE(std::isfinite(r.value)) << r.label;
    EXPECT_EQ(r.value, r.level) << r.label;
  }
  EXPECT_TRUE(std::isfinite(tech::DemandingResouceSc(CostMode::Price, 2, 2, 10, 0)));
}

}  // namespace
