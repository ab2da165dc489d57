// Citizens: the pool refill, food, growth, luxuries, technology happiness and
// migration between the six levels.
#include <gtest/gtest.h>

#include <ostream>

#include "fixture.h"

namespace {

using fx::World;

struct PeopleWorld : World {
  int cap;
  PeopleWorld() {
    resources({{"Rice", "Rice", "Food", "Crop", "Ancient", "-1", "1"},
               {"Fruit", "Fruit", "Food", "Crop", "Ancient", "0", "1"},
               {"Pearl", "Pearl", "Jewelry", "-1", "Ancient", "0", "1"},
               {"Silk", "Silk", "Natural", "-1", "Ancient", "3", "1"}});
    cap = country("Home");
  }
  CountryRow& home() { return g.OrvaneGameInforG[cap]; }
  void turn(econ::Mode mode = econ::Mode::GetTroop) {
    CountryRow& r = home();
    c.load(g, cap);
    c.AIKey = 0;
    econ::GetTroopsSc(g, c, cap, econ::Source::Turn, mode, r.ResourceL, r.ResourceIndexL, r.ResourceRateL);
  }
};

struct CitizenCase {
  const char* name;
  NumberList population;
  NumberList provide;
  double pool, poolMax, food;
  NumberList populationAfter;
  double poolAfter, foodAfter;
};
// Listings name a case by its label.
void PrintTo(const CitizenCase& c, std::ostream* os) { *os << c.name; }

class Citizens : public ::testing::TestWithParam<CitizenCase> {};

TEST_P(Citizens, OneTurn) {
  const CitizenCase& k = GetParam();
  PeopleWorld w;
  CountryRow& r = w.home();
  r.PopulationL = k.population;
  r.HappyProvideL = k.provide;
  r.PeopleV = k.pool;
  r.PeopleMaxV = k.poolMax;
  World::stock(r, "Rice", k.food);
  w.turn();
  EXPECT_EQ(r.PopulationL, k.populationAfter);
  EXPECT_EQ(r.PeopleV, k.poolAfter);
  EXPECT_EQ(World::amount(r, "Rice"), k.foodAfter);
}

const NumberList kOnes(6, 1);

INSTANTIATE_TEST_SUITE_P(
    Cases, Citizens,
    ::testing::Values(
        // 1,000 citizens, a full pool of 500: F 5,000, D 2,000, G 40.536, gain 1,282.
        CitizenCase{"Food10000", {1000, 0, 0, 0, 0, 0}, kOnes, 500, 500, 10000, {2282, 0, 0, 0, 0, 0}, 500, 8000},
        CitizenCase{"Food3000", {1000, 0, 0, 0, 0, 0}, kOnes, 500, 500, 3000, {1000, 0, 0, 0, 0, 0}, 500, 1500},
        CitizenCase{"FoodCoversDemandExactly", {1000, 0, 0, 0, 0, 0}, kOnes, 500, 500, 4000, {1000, 0, 0, 0, 0, 0}, 500, 2000},
        CitizenCase{"NoFoodLosesAtMostHalf", {100000, 0, 0, 0, 0, 0}, kOnes, 500, 500, 0, {50000, 0, 0, 0, 0, 0}, 500, 0},
        CitizenCase{"NeverBelowTheFloor", {150, 0, 0, 0, 0, 0}, kOnes, 100000, 100000, 0, {100, 0, 0, 0, 0, 0}, 100000, 0},
        CitizenCase{"LossBeyondLevel0RefillsIt", {50, 99950, 0, 0, 0, 0}, {1, 15 * 99950.0, 1, 1, 1, 1}, 500, 500, 0,
                    {100, 50000, 0, 0, 0, 0}, 500, 0},
        // Happiness 30 at level 0 sends ceil(sqrt(0.2) x 1000) = 448 up.
        CitizenCase{"Level0MovesUp", {1000, 0, 0, 0, 0, 0}, {30000, 1, 1, 1, 1, 1}, 500, 500, 4000,
                    {552, 448, 0, 0, 0, 0}, 500, 2000},
        // Happiness 40 at level 1 sends ceil(sqrt(0.25) x 1000 / 10) = 50 up.
        CitizenCase{"Level1MovesUp", {0, 1000, 0, 0, 0, 0}, {1, 40000, 1, 1, 1, 1}, 500, 500, 4000,
                    {0, 950, 50, 0, 0, 0}, 500, 2000},
        CitizenCase{"Level1MovesDown", {0, 1000, 0, 0, 0, 0}, {1, 1000, 1, 1, 1, 1}, 500, 500, 4000,
                    {38, 962, 0, 0, 0, 0}, 500, 2000},
        // The refill takes 300 from the working 1,000; the citizens stay.
        CitizenCase{"PoolRefill", {1000, 0, 0, 0, 0, 0}, kOnes, 200, 500, 3400, {1000, 0, 0, 0, 0, 0}, 500, 1700},
        CitizenCase{"PopulationOf100EmptiesPool", {100, 0, 0, 0, 0, 0}, kOnes, 200, 500, 200, {100, 0, 0, 0, 0, 0}, 0, 100}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Food, StaplesBeforeLuxuriesOfTheSameKind) {
  PeopleWorld w;
  CountryRow& r = w.home();
  World::stock(r, "Fruit", 400);
  World::stock(r, "Rice", 50);
  r.PopulationL = {100, 0, 0, 0, 0, 0};
  r.PeopleV = 0;
  r.PeopleMaxV = 0;
  w.turn();
  // F = ceil(450 / 2) = 225, demand 100: the staple first, the rest from the fruit.
  EXPECT_EQ(World::amount(r, "Rice"), 0);
  // 50 more of the fruit are eaten; then as a luxury of level 0 it gives one unit.
  EXPECT_EQ(World::amount(r, "Fruit"), 349);
}

struct LuxuryCase {
  const char* name;
  double silk;           // a level-3 luxury held first (no citizens at level 3); -1 none
  double pearls;
  double citizens;
  double happiness;      // level 0 after luxuries and one point of technology
  double pearlsLeft;
};
// Listings name a case by its label.
void PrintTo(const LuxuryCase& c, std::ostream* os) { *os << c.name; }

class Luxuries : public ::testing::TestWithParam<LuxuryCase> {};

TEST_P(Luxuries, HappinessOfTheLevelServed) {
  const LuxuryCase& k = GetParam();
  PeopleWorld w;
  CountryRow& r = w.home();
  if (k.silk >= 0) World::stock(r, "Silk", k.silk);
  World::stock(r, "Pearl", k.pearls);
  World::stock(r, "Rice", 100000);
  r.PopulationL = {k.citizens, 0, 0, 0, 0, 0};
  r.HappyProvideL = {k.citizens, 0, 0, 0, 0, 0};  // exactly one point
  w.turn();
  EXPECT_EQ(r.HappyL[0], k.happiness);
  EXPECT_EQ(World::amount(r, "Pearl"), k.pearlsLeft);
  if (k.silk >= 0) {
    EXPECT_EQ(World::amount(r, "Silk"), k.silk);
    EXPECT_EQ(r.HappyL[3], 0);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Luxuries,
    ::testing::Values(LuxuryCase{"OneUnitTooFew", -1, 1, 1000, 1, 1},
                      LuxuryCase{"TwoUnitsHalve", -1, 2, 1000, 22, 1},      // ceil(0.5 x 600 x 2 / 1000 x 35) = 21
                      LuxuryCase{"EnoughMakesContent", -1, 4, 1000, 36, 3},
                      LuxuryCase{"OneUnitReaches300", -1, 1, 300, 36, 0},
                      LuxuryCase{"VarietyWidensReach", 1, 1, 400, 36, 0},   // k = 3: one unit reaches 450
                      LuxuryCase{"WithoutVariety", -1, 1, 400, 1, 1},
                      // What a class paying a tenth a batch leaves: a tenth
                      // of a unit reaches 15 citizens and is all used.
                      LuxuryCase{"PartOfAUnitIsAllItGives", -1, 0.1, 10, 36, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Luxuries, ForecastLeavesTheCountryUnchanged) {
  PeopleWorld w;
  CountryRow& r = w.home();
  World::stock(r, "Pearl", 4);
  World::stock(r, "Rice", 10000);
  r.HappyL = {7, 7, 7, 7, 7, 7};
  const CountryRow before = r;
  w.g.Economy.IB_ResourceL = r.ResourceL;
  w.g.Economy.IB_ResourceIndexL = r.ResourceIndexL;
  w.g.Economy.IB_ResourceRateL = r.ResourceRateL;
  w.c.load(w.g, w.cap);
  econ::GetTroopsSc(w.g, w.c, w.cap, econ::Source::Turn, econ::Mode::GetInf, w.g.Economy.IB_ResourceL,
                    w.g.Economy.IB_ResourceIndexL, w.g.Economy.IB_ResourceRateL);
  EXPECT_EQ(r.PopulationL, before.PopulationL);
  EXPECT_EQ(r.HappyL, before.HappyL);
  EXPECT_EQ(r.PeopleV, before.PeopleV);
  EXPECT_EQ(r.TroopsL, before.TroopsL);
  EXPECT_EQ(r.ResourceL, before.ResourceL);
  // The luxury of the forecast copies was used; the food was not eaten.
  EXPECT_EQ(w.g.Economy.IB_ResourceL[econ::StockPos(w.g.Economy.IB_ResourceIndexL, "Pearl")], 3);
  EXPECT_EQ(w.g.Economy.IB_ResourceL[econ::StockPos(w.g.Economy.IB_ResourceIndexL, "Rice")], 10000);
  EXPECT_EQ(w.g.Economy.InfHappyL, NumberList(6, 0));
}

}  // namespace
