// Land production, the stock add, the products list and the happiness and
// population factors.
#include <gtest/gtest.h>

#include <ostream>

#include <cmath>
#include <limits>

#include "fixture.h"

namespace {

// One row is one capital working a single land with one resource, Ore. An expected 0 and an
// expected -1 differ: 0 means a stock entry exists but gained nothing, -1 means no entry was ever
// made.
struct ProductionCase {
  const char* name;
  double rate;          // the country's rate of the resource (0: not held)
  double kindRate;      // rate of its Kind2 category "Crop" (0: not collected)
  std::vector<std::string> buildings;
  double landmarkStage;
  const char* title;    // a title the player holds, "" none
  double resourceLevel;
  std::string period;   // the resource's era
  double value;
  double expected;      // amount produced; -1: no stock entry at all
};
// Listings name a case by its label.
void PrintTo(const ProductionCase& c, std::ostream* os) { *os << c.name; }

class LandProduction : public ::testing::TestWithParam<ProductionCase> {};

// The factors multiply and the product is rounded up. With value 4 and population factor 0.948683,
// the plain case gives 3.79, so 4; resource level 3 gives 11.38, so 12; Mill and Farm together
// give 4 x 2 x 3 x 0.948683 = 22.77, so 23.
TEST_P(LandProduction, AmountFollowsTheFormula) {
  const ProductionCase& k = GetParam();
  fx::World w;
  // The value passes through text with six decimals, so a case with a finer fraction would be cut
  // here.
  w.resources({{"Ore", "Ore", "-1", "Crop", k.period, "-1", std::to_string(k.value)}});
  // Mill matches the resource by name, Farm matches it through its category, and Tower depends on
  // the landmark stage, idle at 2 and working at 3.
  w.buildings({{"Mill", "0", "Ore", "2", "-1", "-1"},
               {"Farm", "0", "Crop", "3", "-1", "-1"},
               {"Tower", "1", "Ore", "2", "-1", "-1"}});
  int cap = w.country("Home", {}, {"Ore"});
  CountryRow& r = w.g.OrvaneGameInforG[cap];
  r.ResourceGetKindIndex2L = {"Crop"};
  r.ResourceGetRateKind2L = {k.kindRate};
  // The entry starts at amount 0, so the final amount is exactly what was produced. At rate 0 no
  // entry is made, which leaves the category rate as the only way for Ore to come in.
  if (k.rate > 0) fx::World::stock(r, "Ore", 0, k.rate);
  r.BuildingIndexL = k.buildings;
  w.g.LandmarkNoteL = {k.landmarkStage};
  if (*k.title) w.g.Meta.AchievementIndexGetL = {k.title};
  w.g.ResourceGetRateV = k.resourceLevel;

  w.c.load(w.g, cap);
  // The population total is taken from the country just loaded and stored in the context before
  // production runs, because the amount depends on it.
  w.c.PopulationV = econ::GetPopulationSc(w.g, w.c, cap);
  // The country's own lists are passed, so the result is read back from its stock below.
  econ::MyGetResourceSc(w.g, w.c, cap, r.ResourceL, r.ResourceIndexL, r.ResourceRateL);
  EXPECT_EQ(fx::World::amount(r, "Ore"), k.expected);
  // Listed whether produced or not.
  EXPECT_EQ(r.ProductsIndexL, NameList{"Ore"});
}

// 1,000 level-0 citizens at happiness 0: population factor 0.948683.
INSTANTIATE_TEST_SUITE_P(
    Cases, LandProduction,
    ::testing::Values(
        ProductionCase{"Worked", 1, 0, {}, 0, "", 1, "Ancient", 4, 4},
        ProductionCase{"CategoryOnlyAtRate2", 0, 2, {}, 0, "", 1, "Ancient", 4, 8},
        ProductionCase{"NothingCollected", 0, 0, {}, 0, "", 1, "Ancient", 4, -1},
        ProductionCase{"LaterEraListedOnly", 1, 0, {}, 0, "", 1, "Middle", 4, 0},
        ProductionCase{"TwoBuildingsMultiply", 1, 0, {"Mill", "Farm"}, 0, "", 1, "Ancient", 4, 23},
        ProductionCase{"LandmarkStage2Idle", 1, 0, {"Tower"}, 2, "", 1, "Ancient", 4, 4},
        ProductionCase{"LandmarkStage3Works", 1, 0, {"Tower"}, 3, "", 1, "Ancient", 4, 8},
        ProductionCase{"KingOfKingsDoubles", 1, 0, {}, 0, "the King of Kings", 1, "Ancient", 4, 8},
        ProductionCase{"LionKingDoublesNothing", 1, 0, {}, 0, "the Lion King", 1, "Ancient", 4, 4},
        ProductionCase{"ResourceLevel3", 1, 0, {}, 0, "", 3, "Ancient", 4, 12},
        ProductionCase{"ZeroValueProducesNothing", 1, 0, {}, 0, "", 1, "Ancient", 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Ore comes from both Home and Field, 4 each. Salt is listed as a product though it adds no stock,
// and Bare, which has no resources, adds nothing to either list.
TEST(LandProduction, EachLandProducesItsResourcesOnce) {
  fx::World w;
  w.resources({{"Ore", "Ore", "-1", "-1", "Ancient", "-1", "4"}, {"Salt", "Salt", "-1", "-1", "Ancient", "-1", "4"}});
  int cap = w.country("Home", {}, {"Ore"});
  int land = w.country("Field", {}, {"Ore", "Salt"});
  w.country("Bare");
  CountryRow& r = w.g.OrvaneGameInforG[cap];
  // The capital appears in its own list of lands; its own Ore is part of the expected 8.
  r.OcupationCountriesL = {"Home", "Field", "Bare"};
  w.g.OrvaneGameInforG[land].CapitalCountryV = "Home";
  fx::World::stock(r, "Ore", 0, 1);
  w.c.load(w.g, cap);
  w.c.PopulationV = econ::GetPopulationSc(w.g, w.c, cap);
  econ::MyGetResourceSc(w.g, w.c, cap, r.ResourceL, r.ResourceIndexL, r.ResourceRateL);
  EXPECT_EQ(fx::World::amount(r, "Ore"), 8);       // once per land
  EXPECT_EQ(fx::World::amount(r, "Salt"), -1);     // not held, no category
  EXPECT_EQ(r.ProductsIndexL, (NameList{"Ore", "Salt"}));

  // Emptied so that the names checked next can only come from GetInfProductionSc, not from the
  // production call above.
  r.ProductsIndexL.clear();
  econ::GetInfProductionSc(w.g, w.c);
  EXPECT_EQ(r.ProductsIndexL, (NameList{"Ore", "Salt"}));
}

// The stock position and products entry a resource finds are looked up
// once per capital: a resource the stock first takes from one land is added
// to by the next, and the next capital finds its own stock's positions.
TEST(LandProduction, LandsAfterTheFirstAddToTheEntryItMade) {
  fx::World w;
  w.resources({{"Ore", "Ore", "-1", "Crop", "Ancient", "-1", "4"}, {"Salt", "Salt", "-1", "-1", "Ancient", "-1", "4"}});
  const int held = w.country("Held", {}, {"Ore"});
  w.country("HeldField", {}, {"Ore"});
  const int fresh = w.country("Fresh", {}, {"Ore"});
  w.country("FreshField", {}, {"Ore"});
  CountryRow& a = w.g.OrvaneGameInforG[held];
  a.OcupationCountriesL = {"Held", "HeldField"};
  // Salt goes in first so that Ore sits at position 1 here but at position 0 in the other
  // capital's stock. A position carried over from one capital to the next would then show up as a
  // wrong result.
  fx::World::stock(a, "Salt", 3, 1);
  fx::World::stock(a, "Ore", 0, 1);
  CountryRow& b = w.g.OrvaneGameInforG[fresh];
  b.OcupationCountriesL = {"Fresh", "FreshField"};
  // Fresh holds no Ore entry, only the category rate. Its first land has to create the entry with
  // 8 and its second adds 8 more, giving 16.
  b.ResourceGetKindIndex2L = {"Crop"};
  b.ResourceGetRateKind2L = {2};
  // Both capitals run through the same context, one after the other, so anything remembered from
  // the first is still around when the second is loaded.
  for (int cap : {held, fresh}) {
    CountryRow& r = w.g.OrvaneGameInforG[cap];
    w.c.load(w.g, cap);
    w.c.PopulationV = econ::GetPopulationSc(w.g, w.c, cap);
    econ::MyGetResourceSc(w.g, w.c, cap, r.ResourceL, r.ResourceIndexL, r.ResourceRateL);
  }
  EXPECT_EQ(a.ResourceIndexL, (NameList{"Salt", "Ore"}));
  EXPECT_EQ(a.ResourceL, (NumberList{3, 8}));
  EXPECT_EQ(a.ProductsIndexL, NameList{"Ore"});
  EXPECT_EQ(b.ResourceIndexL, NameList{"Ore"});
  EXPECT_EQ(b.ResourceL, NumberList{16});
  EXPECT_EQ(b.ProductsIndexL, NameList{"Ore"});
}

// The three lists run in parallel, one position per resource. A repeated name adds to its amount,
// 5 + 2 = 7, instead of making a second entry, and a new entry starts at rate 0.
TEST(AddResource, OnlyPositiveFiniteAmountsEnterTheStock) {
  NumberList amounts, rates;
  NameList indexes;
  // NaN compares false with everything, so a guard that only rejects amounts <= 0 would let it in.
  for (double bad : {0.0, -3.0, std::nan(""), std::numeric_limits<double>::infinity()})
    econ::AddResourceSc("Ore", bad, amounts, indexes, rates);
  EXPECT_TRUE(indexes.empty());
  econ::AddResourceSc("Ore", 5, amounts, indexes, rates);
  econ::AddResourceSc("Ore", 2, amounts, indexes, rates);
  EXPECT_EQ(indexes, NameList{"Ore"});
  EXPECT_EQ(amounts, NumberList{7});
  EXPECT_EQ(rates, NumberList{0});
}

// The stock search gives the first entry that is the whole name asked for.
// The list puts a near miss before each name: same length and same first
// and last letters, different inside, at every length the compare treats
// apart (byte by byte, in halves, a word, words and a tail).
TEST(StockPos, FindsTheFirstEntryOfTheWholeName) {
  // Tin stands at 1 and again at 12, so a search that returned the last match would fail. The
  // empty string is a real entry at 13.
  const NameList list = {"Tan",  "Tin",  "Cipper", "Copper", "Iron-ore", "Iron ore", "Steam Enxine", "Steam Engine",
                         "Horsebuck riding", "Horseback riding", "Ceremonial Burjal", "Ceremonial Burial",
                         "Tin",  "",     "X",      "Ab"};
  struct Case {
    const char* name;
    int at;
  };
  // The absent names each differ from an entry by a little: an inner letter, the last letter, or
  // one letter too many, as in "Iron ores", which must not match on its first eight.
  const Case cases[] = {{"Tin", 1},
                        {"Copper", 3},
                        {"Iron ore", 5},
                        {"Steam Engine", 7},
                        {"Horseback riding", 9},
                        {"Ceremonial Burial", 11},
                        {"", 13},
                        {"X", 14},
                        {"Ab", 15},
                        {"Tun", -1},
                        {"Coppor", -1},
                        {"Iron ores", -1},
                        {"Steam Engina", -1},
                        {"Ceremonial Burizl", -1},
                        {"Y", -1}};
  for (const Case& k : cases) EXPECT_EQ(econ::StockPos(list, k.name), k.at) << '"' << k.name << '"';
  EXPECT_EQ(econ::StockPos(NameList{}, "Tin"), -1);
  // An empty name matches only an empty entry; it is not a prefix of everything.
  EXPECT_EQ(econ::StockPos(NameList{"Tin"}, ""), -1);
}

struct FactorCase {
  double population;
  double happiness;
  double expectedRate;
};
// Listings show a case's figures.
void PrintTo(const FactorCase& c, std::ostream* os) {
  *os << "population " << c.population << ", happiness " << c.happiness;
}

class PopulationFactor : public ::testing::TestWithParam<FactorCase> {};

// HappyRateSc needs just the two lists and the total, so no world is built. The happiness factor
// is linear, from 1 at happiness 0 through 5.5 at 50 to 10 at 100.
TEST_P(PopulationFactor, DampingByBand) {
  const FactorCase& k = GetParam();
  econ::EconomyContext c;
  NumberList pop{k.population, 0, 0, 0, 0, 0}, happy{k.happiness, 0, 0, 0, 0, 0};
  // The context keeps pointers, so both lists must outlive the call.
  c.PopulationL = &pop;
  c.HappyL = &happy;
  c.PopulationV = k.population;
  econ::HappyRateSc(c);
  // The tolerance scales with the expected rate, since the rates run from 0.03 to about 42.
  EXPECT_NEAR(c.PopulationRateV, k.expectedRate, 1e-6 * k.expectedRate);
  EXPECT_NEAR(c.HappyRateV, 1 + k.happiness / 100 * 9, 1e-12);
}

// The base is 0.03 x sqrt(population), damped in the middle bands: 5,000 gives 2.121 x e^-0.4 =
// 1.422. The two cases at happiness 100 carry no damping. Population 0 gives 0.03, the same as one
// citizen would, and not 0.
INSTANTIATE_TEST_SUITE_P(
    Bands, PopulationFactor,
    ::testing::Values(FactorCase{1000, 0, 0.03 * std::sqrt(1000.0)},
                      FactorCase{5000, 0, 0.03 * std::sqrt(5000.0) * std::exp(-0.0004 * 1000)},
                      FactorCase{50000, 50, 0.03 * std::sqrt(50000.0) * std::exp(-0.0005 * 50 * std::pow(49000.0, 0.3))},
                      FactorCase{1500000, 100, 0.03 * std::sqrt(1500000.0)},
                      FactorCase{2000000, 100, 0.03 * std::sqrt(2000000.0)},
                      FactorCase{0, 0, 0.03}));

TEST(PopulationFactor, JumpsAtTwoMillion) {
  auto rate = [](double p) {
    econ::EconomyContext c;
    NumberList pop{p, 0, 0, 0, 0, 0}, happy(6, 100);
    c.PopulationL = &pop;
    c.HappyL = &happy;
    c.PopulationV = p;
    econ::HappyRateSc(c);
    return c.PopulationRateV;
  };
  // Exactly 2,000,000 still belongs to the lower band. The step past it is too small to move the
  // square root visibly, so the whole ratio is the jump, from about 42.4 to 52.0.
  EXPECT_NEAR(rate(2000000.001) / rate(2000000), 1.2266, 1e-3);
}

// An era name that is not known, as for D, counts as reached from the start, while "-1" keeps C
// out of the list in both calls.
TEST(ResourcePeriod, ListsTheResourcesOfTheErasReached) {
  fx::World w;
  w.resources({{"A", "A", "-1", "-1", "Ancient", "-1", "1"},
               {"B", "B", "-1", "-1", "Middle", "-1", "1"},
               {"C", "C", "-1", "-1", "-1", "-1", "1"},
               {"D", "D", "-1", "-1", "Someday", "-1", "1"}});
  w.g.Economy.ResourcePeriodL.clear();
  econ::ResourcePeriodSc(w.g);
  EXPECT_EQ(w.g.Economy.ResourcePeriodL, (NameList{"A", "D"}));
  w.g.HighPeriodV = "Middle";
  // The list is not cleared this time: the second call keeps what is there without repeating it
  // and appends the newly reached B, which therefore follows D despite standing earlier in the
  // table.
  econ::ResourcePeriodSc(w.g);
  EXPECT_EQ(w.g.Economy.ResourcePeriodL, (NameList{"A", "D", "B"}));
}

}  // namespace
