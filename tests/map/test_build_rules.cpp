// What BUILD asks and takes for a building that needs a category: a
// resource pays for the category of its "Kind1" (its "Kind2" only when it
// has no first kind), and staples are spent before luxuries.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../economy/fixture.h"
#include "map/build_card.h"

namespace {

// Rice is Food (first kind) and Crop (second kind), so it pays for Food
// only; Barley and Fruit have only the second kind Crop; Fruit is a luxury.
struct BuildWorld : fx::World {
  int home;
  BuildWorld() {
    resources({{"Rice", "Rice", "Food", "Crop", "Ancient", "-1", "1"},
               {"Barley", "Barley", "-1", "Crop", "Ancient", "-1", "1"},
               {"Fruit", "Fruit", "-1", "Crop", "Ancient", "0", "1"},
               {"Stone", "Stone", "Natural", "Quarrying", "Ancient", "-1", "1"}});
    // Index, Landmark, IncreaseResource, IncreaseResourceCoefficient,
    // Industry, TradeVolume, four needs, CitizenLevel, CitizenNumber.
    buildings({{"Granary", "0", "-1", "1", "-1", "-1", "Crop", "100", "-1", "0", "-1", "0", "-1", "0", "0", "10"},
               {"Kitchen", "0", "-1", "1", "-1", "-1", "Food", "100", "Stone", "20", "-1", "0", "-1", "0", "1",
                "5"}});
    home = country("Home");
  }
  CountryRow& me() { return g.OrvaneGameInforG[home]; }
};

struct Holding {
  std::string resource;
  double amount;
};

struct CategoryCase {
  const char* name;
  const char* building;
  std::vector<Holding> stock;   // in stock order
  NameList productsThisTurn;    // the turn's products, which pay like any other
  bool covered;
  std::vector<Holding> after;   // the stock after BUILD pays (when covered)
};

TEST(BuildRules, ACategoryIsPaidByTheResourcesOfThatCategory) {
  const CategoryCase cases[] = {
      {"Rice is Food, not Crop", "Granary", {{"Rice", 500}}, {}, false, {}},
      {"a second-kind Crop pays", "Granary", {{"Barley", 100}}, {}, true, {{"Barley", 0}}},
      {"Rice and Barley: only Barley counts for Crop", "Granary", {{"Rice", 500}, {"Barley", 60}}, {}, false, {}},
      {"staple before luxury, luxury listed first", "Granary", {{"Fruit", 200}, {"Barley", 50}}, {}, true,
       {{"Fruit", 150}, {"Barley", 0}}},
      {"a staple made this turn is still spent first", "Granary", {{"Barley", 150}, {"Fruit", 200}}, {"Barley"},
       true, {{"Barley", 50}, {"Fruit", 200}}},
      {"luxury alone covers the rest", "Granary", {{"Fruit", 100}}, {}, true, {{"Fruit", 0}}},
      {"Food by Rice, Stone by its own stock", "Kitchen", {{"Rice", 120}, {"Barley", 500}, {"Stone", 20}}, {},
       true, {{"Rice", 20}, {"Barley", 500}, {"Stone", 0}}},
      {"Barley is no Food", "Kitchen", {{"Barley", 500}, {"Stone", 20}}, {}, false, {}},
  };
  for (const CategoryCase& c : cases) {
    SCOPED_TRACE(c.name);
    BuildWorld w;
    CountryRow& me = w.me();
    me.ResourceIndexL.clear();
    me.ResourceL.clear();
    me.ResourceRateL.clear();
    for (const Holding& h : c.stock) fx::World::stock(me, h.resource, h.amount);
    me.ProductsIndexL = c.productsThisTurn;
    me.PopulationL = {20, 10, 0, 0, 0, 0};
    EXPECT_EQ(BuildingCostsCovered(w.g, me, c.building), c.covered);
    if (!c.covered) continue;
    PayBuildingCosts(w.g, w.home, c.building);
    for (const Holding& h : c.after) EXPECT_EQ(fx::World::amount(me, h.resource), h.amount) << h.resource;
  }
}

// Citizens are counted and taken from the building's level upward; a
// building without a citizen level is never buildable.
TEST(BuildRules, CitizensFromTheBuildingsLevelUp) {
  struct Case {
    const char* name;
    NumberList population;
    bool covered;
    NumberList after;
  } cases[] = {
      {"level 1 and up hold exactly 5", {100, 2, 3, 0, 0, 0}, true, {100, 0, 0, 0, 0, 0}},
      {"level 0 does not serve", {100, 2, 2, 0, 0, 0}, false, {}},
      {"more at level 1 than needed", {0, 9, 4, 0, 0, 0}, true, {0, 4, 4, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BuildWorld w;
    CountryRow& me = w.me();
    fx::World::stock(me, "Rice", 100);
    fx::World::stock(me, "Stone", 20);
    me.PopulationL = c.population;
    EXPECT_EQ(BuildingCostsCovered(w.g, me, "Kitchen"), c.covered);
    if (!c.covered) continue;
    PayBuildingCosts(w.g, w.home, "Kitchen");
    EXPECT_EQ(me.PopulationL, c.after);
  }
  BuildWorld w;
  w.buildings({{"Shrine", "0", "-1", "1", "-1", "-1", "-1", "0", "-1", "0", "-1", "0", "-1", "0", "-1", "0"}});
  EXPECT_FALSE(BuildingCostsCovered(w.g, w.me(), "Shrine"));
}

}  // namespace
