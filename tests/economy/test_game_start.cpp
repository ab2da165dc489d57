// The era lists a game starts with: the resources raised by the
// technologies of the reached eras, and the resources of those eras.
#include <gtest/gtest.h>

#include "../data/data_fixture.h"
#include "economy/economy.h"

namespace {

// The start-up tests' small data set.
fs::path MiniData() { return fs::path(ORVANE_TEST_DIR).parent_path() / "data" / "fixtures" / "mini"; }

TEST(GameStart, GameStartAddLScTakesTheReachedEras) {
  Started s(FreshDir("save"), MiniData());
  Global& g = *s.g;
  g.HighPeriodV = "Middle";
  econ::GameStartAddLSc(g);
  EXPECT_EQ(g.TechIncreaseResourceL_Period, (NameList{"Rice", "Meat", "Wood", "-1", "-1"}));
  EXPECT_EQ(g.Economy.ResourcePeriodL, (NameList{"Meat", "Hide", "Wood", "Rice", "Silk"}));
}

}  // namespace
