// Industries, the recipe engine, the fuel rule, money and the forecasts.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "fixture.h"

namespace {

using fx::World;

// A world with one capital "Home" holding the given stock, running only the
// industries given, each at productivity 1 unless said.
struct IndustryWorld : World {
  int cap;
  IndustryWorld() {
    resources({{"A", "A", "-1", "-1", "Ancient", "-1", "1"},
               {"B", "B", "-1", "-1", "Ancient", "-1", "1"},
               {"Coal", "Coal", "Natural", "-1", "Ancient", "-1", "1"},
               {"Wood", "Wood", "Natural", "-1", "Ancient", "-1", "1"},
               {"Ore", "Ore", "Metal", "Quarrying", "Ancient", "-1", "1"},
               {"Rice", "Rice", "Food", "Crop", "Ancient", "-1", "1"},
               {"Cloth", "Cloth", "Natural", "-1", "Ancient", "-1", "1"},
               {"Slag", "Slag", "Metal", "Metal", "Ancient", "-1", "1"}});
    cap = country("Home");
    g.Economy.ResourcePeriodL = {"A", "B", "Coal", "Wood", "Ore", "Rice", "Cloth"};
    g.Quests.QuestCountNumberV = 10;
  }
  CountryRow& home() { return g.OrvaneGameInforG[cap]; }
  void run(const NameList& list, const NumberList& productivity, double ai, econ::Mode mode = econ::Mode::UseResource) {
    CountryRow& r = home();
    r.IndustryIndexL = list;
    r.IndustryProductivityL = productivity;
    c.load(g, cap);
    c.PopulationV = econ::GetPopulationSc(g, c, cap);
    c.BuildingIndustryRateV = 1;
    c.AIKey = ai;
    if (mode == econ::Mode::UseResource) {
      econ::IndustryGetResourceSc(g, c, r.ResourceL, r.ResourceIndexL, r.ResourceRateL);
    } else {
      for (int p = static_cast<int>(list.size()) - 1; p >= 0; --p) {
        c.IndustryIndexV = list[static_cast<std::size_t>(p)];
        econ::FindProductIndustrySc(g, c, p, mode, g.Economy.IB_ResourceL, g.Economy.IB_ResourceIndexL, g.Economy.IB_ResourceRateL);
      }
    }
  }
};

struct BatchCase {
  const char* name;
  const char* era;     // the industry's era
  double productivity;
  double tech;         // the country's technology factor
  double batches;
};
// Listings name a case by its label.
void PrintTo(const BatchCase& c, std::ostream* os) { *os << c.name; }

class Batches : public ::testing::TestWithParam<BatchCase> {};

// The start citizens (1,000 at level 0, happiness 0) give the factor 0.948683.
TEST_P(Batches, FromPopulationHappinessTechnologyAndEra) {
  const BatchCase& k = GetParam();
  IndustryWorld w;
  w.industries({{"Make", k.era, "-1", "0", "0", "A", "1", "-1", "0", "-1", "0", "B", "1"}});
  World::stock(w.home(), "A", 100);
  w.home().TechIndustryProductivityV = k.tech;
  w.run({"Make"}, {k.productivity}, 0);
  EXPECT_EQ(w.c.IndustryProductivityV, k.batches);
  EXPECT_EQ(World::amount(w.home(), "B"), k.batches > 0 ? k.batches : -1);
  EXPECT_EQ(World::amount(w.home(), "A"), 100 - k.batches);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Batches,
    ::testing::Values(BatchCase{"AncientOne", "Ancient", 1, 1, 1},          // ceil(0.948683)
                      BatchCase{"MiddleTimesProductivity", "Middle", 3, 1, 3},  // 3 x ceil(0.000949)
                      BatchCase{"MiddleJustBelowTheDivisor", "Middle", 1, 1054, 1},
                      BatchCase{"MiddleAboveTheDivisor", "Middle", 1, 1055, 2},
                      BatchCase{"ZeroProductivity", "Ancient", 0, 1, 0}),
    [](const auto& info) { return std::string(info.param.name); });

struct RecipeCase {
  const char* name;
  double a, b;       // stock of A and B; -1: not held
  double ai;
  double made;       // product "Tool" made; -1: no entry
  double aLeft, bLeft;
  bool demand;       // A registered as trade demand
};
// Listings name a case by its label.
void PrintTo(const RecipeCase& c, std::ostream* os) { *os << c.name; }

class Recipe : public ::testing::TestWithParam<RecipeCase> {};

TEST_P(Recipe, BatchesAreTheLeastAnInputAllows) {
  const RecipeCase& k = GetParam();
  IndustryWorld w;
  // Five batches asked; each needs 2 A and 1 B and makes 10 Tool.
  w.industries({{"Tool", "Ancient", "-1", "0", "0", "A", "2", "B", "1", "-1", "0", "Tool", "10"}});
  if (k.a >= 0) World::stock(w.home(), "A", k.a);
  if (k.b >= 0) World::stock(w.home(), "B", k.b);
  w.run({"Tool"}, {5}, k.ai);
  EXPECT_EQ(World::amount(w.home(), "Tool"), k.made);
  EXPECT_EQ(World::amount(w.home(), "A"), k.aLeft);
  EXPECT_EQ(World::amount(w.home(), "B"), k.bLeft);
  EXPECT_EQ(w.g.Economy.TradeResourceL.size(), k.demand ? 1u : 0u);
  if (k.demand) {
    EXPECT_EQ(w.g.Economy.TradeCountriesLL[0], NameList{"Home"});
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Recipe,
    ::testing::Values(RecipeCase{"AllCovered", 100, 100, 1, 50, 90, 95, false},
                      RecipeCase{"ThreeOfFiveAndFourOfFive", 6, 4, 0, 30, 0, 1, false},
                      RecipeCase{"ShortInputRegistersForComputer", 6, 100, 1, 30, 0, 97, true},
                      RecipeCase{"InputNotHeldStopsWithoutDemand", -1, 100, 1, -1, -1, 100, false}),
    [](const auto& info) { return std::string(info.param.name); });

// An input that allows fewer batches than asked pays for floor(have / c) of
// them. Where the quotient rounds up to a whole number, the price of those
// batches comes out a hair above what was held (312 x 0.2 against 62.4):
// the input must end at nothing, not below it.
struct ShortInputCase {
  const char* name;
  const char* input;  // "A" from the stock, or "Mony" from the treasury
  double have;
  const char* coefficient;
  double asked;
  double paid;  // batches made
};
// Listings name a case by its label.
void PrintTo(const ShortInputCase& c, std::ostream* os) { *os << c.name; }

class ShortInput : public ::testing::TestWithParam<ShortInputCase> {};

TEST_P(ShortInput, UsesUpWhatItHeldAndNoMore) {
  const ShortInputCase& k = GetParam();
  IndustryWorld w;
  w.industries({{"Tool", "Ancient", "-1", "0", "0", k.input, k.coefficient, "-1", "0", "-1", "0", "B", "1"}});
  const bool money = std::string(k.input) == "Mony";
  if (money)
    w.home().MonyV = k.have;
  else
    World::stock(w.home(), "A", k.have);
  w.run({"Tool"}, {k.asked}, 0);
  EXPECT_EQ(World::amount(w.home(), "B"), k.paid);
  EXPECT_EQ(money ? w.home().MonyV : World::amount(w.home(), "A"), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ShortInput,
    ::testing::Values(ShortInputCase{"FifthsOf62_4", "A", 62.4, "0.2", 365, 312},
                      ShortInputCase{"TenthsOf3_4", "A", 3.4, "0.1", 100, 34},
                      ShortInputCase{"MoneyInFifths", "Mony", 6.8, "0.2", 100, 34}),
    [](const auto& info) { return std::string(info.param.name); });

struct FuelCase {
  const char* name;
  bool woodFirst;
  double coal;  // -1: not held
  double made;  // -1: no entry
  double coalLeft, woodLeft;
};
// Listings name a case by its label.
void PrintTo(const FuelCase& c, std::ostream* os) { *os << c.name; }

class FuelRule : public ::testing::TestWithParam<std::tuple<std::string, FuelCase>> {};

TEST_P(FuelRule, CoalOrWoodForMetals) {
  const auto& [metal, k] = GetParam();
  IndustryWorld w;
  fx::Record coal = {metal, "Ancient", "-1", "0", "0", "Coal", "1", "-1", "0", "-1", "0", "Bar", "1"};
  fx::Record wood = {metal, "Ancient", "-1", "0", "0", "Wood", "1", "-1", "0", "-1", "0", "Bar", "1"};
  if (k.woodFirst) {
    w.industries({wood, coal});
  } else {
    w.industries({coal, wood});
  }
  if (k.coal >= 0) World::stock(w.home(), "Coal", k.coal);
  World::stock(w.home(), "Wood", 5);
  w.run({metal}, {1}, 0);
  EXPECT_EQ(World::amount(w.home(), "Bar"), k.made);
  EXPECT_EQ(World::amount(w.home(), "Coal"), k.coalLeft);
  EXPECT_EQ(World::amount(w.home(), "Wood"), k.woodLeft);
}

INSTANTIATE_TEST_SUITE_P(
    Metals, FuelRule,
    ::testing::Combine(::testing::Values("Iron", "Bronze", "Copper"),
                       ::testing::Values(FuelCase{"CoalHeld", false, 5, 1, 4, 5},
                                         FuelCase{"NoCoalBurnsWood", false, -1, 1, -1, 4},
                                         FuelCase{"EmptyCoalStillCounts", false, 0, -1, 0, 5},
                                         FuelCase{"WoodFirstEndsTurnWithCoal", true, 5, -1, 5, 5},
                                         FuelCase{"WoodFirstWithoutCoal", true, -1, 1, -1, 4})),
    [](const auto& info) { return std::get<0>(info.param) + std::get<1>(info.param).name; });

// The coal check is asked before every recipe: coal that an earlier recipe
// of the same industry made counts for the later ones.
TEST(FuelRule, CoalMadeByAnEarlierRecipeCountsForTheNext) {
  IndustryWorld w;
  w.industries({{"Iron", "Ancient", "-1", "0", "0", "Ore", "1", "-1", "0", "-1", "0", "Coal", "1"},
                {"Iron", "Ancient", "-1", "0", "0", "Wood", "1", "-1", "0", "-1", "0", "Bar", "1"}});
  World::stock(w.home(), "Ore", 5);
  World::stock(w.home(), "Wood", 5);
  w.run({"Iron"}, {1}, 0);
  EXPECT_EQ(World::amount(w.home(), "Coal"), 1);
  EXPECT_EQ(World::amount(w.home(), "Ore"), 4);
  EXPECT_EQ(World::amount(w.home(), "Wood"), 5);  // coal now held: the wood recipe ends the industry
  EXPECT_EQ(World::amount(w.home(), "Bar"), -1);
}

TEST(FuelRule, OtherIndustriesRunEveryRecipe) {
  IndustryWorld w;
  w.industries({{"Steel", "Ancient", "-1", "0", "0", "Coal", "1", "-1", "0", "-1", "0", "Bar", "1"},
                {"Steel", "Ancient", "-1", "0", "0", "Wood", "1", "-1", "0", "-1", "0", "Bar", "1"}});
  World::stock(w.home(), "Coal", 5);
  World::stock(w.home(), "Wood", 5);
  w.run({"Steel"}, {1}, 0);
  EXPECT_EQ(World::amount(w.home(), "Bar"), 2);
}

TEST(Industries, RunFromTheLastToTheFirst) {
  IndustryWorld w;
  w.industries({{"First", "Ancient", "-1", "0", "0", "A", "1", "-1", "0", "-1", "0", "X", "1"},
                {"Second", "Ancient", "-1", "0", "0", "A", "1", "-1", "0", "-1", "0", "Y", "1"}});
  World::stock(w.home(), "A", 1);
  w.run({"First", "Second"}, {1, 1}, 0);
  EXPECT_EQ(World::amount(w.home(), "Y"), 1);
  EXPECT_EQ(World::amount(w.home(), "X"), -1);
}

struct MoneyCase {
  const char* name;
  double cloth;        // stock of the input
  double productivity;
  double ai;
  std::string era;     // global.HighPeriodV
  double moneyBefore;
  double moneyAfter;
};
// Listings name a case by its label.
void PrintTo(const MoneyCase& c, std::ostream* os) { *os << c.name; }

class Money : public ::testing::TestWithParam<MoneyCase> {};

TEST_P(Money, GrowsByTheBatchCountAndNeverEntersTheStock) {
  const MoneyCase& k = GetParam();
  IndustryWorld w;
  w.industries({{"Trade", "Ancient", "-1", "0", "0", "Cloth", "1", "-1", "0", "-1", "0", "Mony", "5"}});
  World::stock(w.home(), "Cloth", k.cloth);
  w.g.HighPeriodV = k.era;
  w.home().MonyV = k.moneyBefore;
  w.run({"Trade"}, {k.productivity}, k.ai);
  EXPECT_EQ(w.home().MonyV, k.moneyAfter);
  EXPECT_EQ(econ::StockPos(w.home().ResourceIndexL, "Mony"), -1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Money,
    ::testing::Values(MoneyCase{"Paid", 10, 2, 0, "Ancient", 0, 2},
                      MoneyCase{"UnpaidStillGrows", 0, 2, 0, "Ancient", 0, 2},
                      MoneyCase{"ComputerBonusMiddle", 10, 1, 1, "Middle", 0, 13},
                      MoneyCase{"NoBonusAboveThreeTimes", 10, 1, 1, "Middle", 37, 38},
                      MoneyCase{"NoBonusInAncient", 10, 1, 1, "Ancient", 0, 1},
                      MoneyCase{"ZeroProductivityOnlyBonus", 10, 0, 1, "Middle", 0, 12}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Money, MoneyInputPaidFromTheTreasury) {
  IndustryWorld w;
  w.industries({{"Buy", "Ancient", "-1", "0", "0", "Mony", "3", "-1", "0", "-1", "0", "A", "1"}});
  w.home().MonyV = 10;
  w.run({"Buy"}, {5}, 0);
  EXPECT_EQ(World::amount(w.home(), "A"), 3);  // floor(10 / 3) batches
  EXPECT_EQ(w.home().MonyV, 1);
}

TEST(Forecast, RunsOnTheCopiesAndLeavesTheCountryAlone) {
  IndustryWorld w;
  w.industries({{"Buy", "Ancient", "-1", "0", "0", "Mony", "3", "A", "1", "-1", "0", "B", "2"},
                {"Trade", "Ancient", "-1", "0", "0", "A", "1", "-1", "0", "-1", "0", "Mony", "1"}});
  CountryRow& r = w.home();
  r.MonyV = 10;
  World::stock(r, "A", 2);
  w.g.Economy.IB_ResourceL = r.ResourceL;
  w.g.Economy.IB_ResourceIndexL = r.ResourceIndexL;
  w.g.Economy.IB_ResourceRateL = r.ResourceRateL;
  w.g.Economy.GetInfMonyV = r.MonyV;
  w.run({"Buy"}, {5}, 0, econ::Mode::GetInf);
  EXPECT_EQ(r.MonyV, 10);
  EXPECT_EQ(r.ResourceL, NumberList{2});
  EXPECT_EQ(w.g.Economy.GetInfMonyV, 4);  // two batches paid
  EXPECT_EQ(w.c.IndustryNeedResourceIndexL, (NameList{"Mony", "A"}));
  EXPECT_EQ(w.c.IndustryNeedResourceCheckL, (NumberList{0, 0}));
  // Asked amounts; a recipe paid in money first is not scaled to the batches run.
  EXPECT_EQ(w.c.IndustryNeedResourceNumberL, (NumberList{15, 5}));
  EXPECT_EQ(w.c.IndustryProductsIndexL, NameList{"B"});
  EXPECT_EQ(w.c.IndustryProductsNumberL, NumberList{4});
  EXPECT_TRUE(w.g.Economy.TradeResourceL.empty());

  // A recipe paid in resources shows what will really be consumed.
  w.industries({{"Make", "Ancient", "-1", "0", "0", "A", "1", "-1", "0", "-1", "0", "B", "1"}});
  w.c.IndustryNeedResourceNumberL.clear();
  w.g.Economy.IB_ResourceL = {2};
  w.run({"Make"}, {5}, 0, econ::Mode::GetInf);
  EXPECT_EQ(w.c.IndustryNeedResourceNumberL, NumberList{2});
  w.industries({{"Buy", "Ancient", "-1", "0", "0", "Mony", "3", "A", "1", "-1", "0", "B", "2"},
                {"Trade", "Ancient", "-1", "0", "0", "A", "1", "-1", "0", "-1", "0", "Mony", "1"}});

  w.c.IndustryProductsIndexL.clear();
  w.run({"Trade"}, {3}, 0, econ::Mode::GetInf);
  EXPECT_EQ(w.c.GetMonyV, 3);
  EXPECT_EQ(w.g.Economy.GetInfMonyV, 7);
  EXPECT_EQ(econ::StockPos(w.g.Economy.IB_ResourceIndexL, "Mony"), -1);
}

TEST(Forecast, RawIndustryShowsThisTurnsLandProduction) {
  IndustryWorld w;
  w.industries({{"Rice", "Ancient", "-1", "0", "0", "-1", "0", "-1", "0", "-1", "0", "Rice", "1"},
                {"Metal", "Ancient", "-1", "0", "0", "-1", "0", "-1", "0", "-1", "0", "-1", "1"},
                {"Quarrying", "Ancient", "-1", "0", "0", "-1", "0", "-1", "0", "-1", "0", "-1", "1"},
                {"Food", "Ancient", "-1", "0", "0", "-1", "0", "-1", "0", "-1", "0", "-1", "1"}});
  CountryRow& r = w.home();
  World::stock(r, "Rice", 10);
  w.g.Economy.IB_ResourceIndexL = {"Rice", "Ore", "Slag"};
  w.g.Economy.IB_ResourceL = {14, 6, 5};
  w.g.Economy.IB_ResourceRateL = {0, 0, 0};
  // A first-kind card counts its resources but those whose second kind is
  // "Metal": the "Metal" card forecasts the ore, not the slag.
  struct { const char* industry; double gain; } cases[] = {{"Rice", 4}, {"Food", 4}, {"Quarrying", 6}, {"Metal", 6}};
  for (const auto& k : cases) {
    w.run({k.industry}, {1}, 0, econ::Mode::GetInf);
    EXPECT_EQ(w.c.GetResourcePluseV, k.gain) << k.industry;
  }
  // A raw industry produces nothing in a live run.
  w.run({"Rice"}, {1}, 0);
  EXPECT_EQ(World::amount(r, "Rice"), 10);
}

TEST(BuildingValue, ProductOfTheBuildingsInForce) {
  IndustryWorld w;
  w.buildings({{"Forge", "0", "-1", "1", "1.5", "-1"},
               {"Works", "0", "-1", "1", "2", "-1"},
               {"Wonder", "1", "-1", "1", "4", "-1"},
               {"Hut", "0", "-1", "1", "-1", "-1"}});
  int land = w.country("Field");
  w.home().OcupationCountriesL = {"Home", "Field"};
  w.home().BuildingIndexL = {"Forge", "Hut"};
  w.g.OrvaneGameInforG[land].BuildingIndexL = {"Works", "Wonder"};
  w.g.MyCountryV = w.home().CountryNameV;  // the player's landmark counts by its stage
  w.c.load(w.g, w.cap);
  w.g.LandmarkNoteL = {2};
  EXPECT_EQ(econ::GetBuildingValueSc(w.g, w.c, "Industry"), 3);
  w.g.LandmarkNoteL = {3};
  EXPECT_EQ(econ::GetBuildingValueSc(w.g, w.c, "Industry"), 12);
  EXPECT_EQ(econ::GetBuildingValueSc(w.g, w.c, "TradeVolume"), 1);
  // A computer country builds a landmark whole, whatever the player's stage.
  w.g.MyCountryV = "Elsewhere";
  w.c.load(w.g, w.cap);
  w.g.LandmarkNoteL = {0};
  EXPECT_EQ(econ::GetBuildingValueSc(w.g, w.c, "Industry"), 12);
}

}  // namespace
