// What one level gives: rates, industries, multipliers, happiness,
// buildings, classes and elements, with the computer's jump variants.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "data/tech_services.h"
#include "tech_fixture.h"

namespace {

using tech::TechMode;
using tfx::Tech;

// Checks what a technology gives a country as its level rises. The fixture builds a world with one
// resource, two industries, three buildings and France as the player. A test describes its
// technology with techs(), then calls release(), which passes through the three engine steps of
// TechWorld::run in Release mode. Each release raises the level by one and its gains stay in the
// country's lists, so the number and order of releases decide the expected values. The tests of
// bare formulas need no world.
struct Effects : tfx::TechWorld {
  int me = -1;
  Effects() {
    resources({{"Wood", "Wood", "Natural", "-1", "Ancient", "-1", "1"}});
    industries({{"Copper", "Ancient"}, {"Bronze", "Ancient"}});
    buildings({{"Storehouse"}, {"Pyramid"}, {"Obelisk"}});
    g.BuildingItemL.push_back("Kind");
    me = country("France");
    g.MyCountryV = "France";
    // Plenty of will, so that a shortage can't get in the way of many releases in a row.
    g.WillV = 1e9;
  }
  CountryRow& r() { return g.OrvaneGameInforG[me]; }
  void release(const std::string& index) {
    // The context is new for each release; only the world carries anything over to the next one.
    tech::TechItemContext c;
    run(c, TechMode::Release, me, index);
  }
};

TEST(LevelUpEffects, RateRule) {
  struct Row {
    const char* label;
    double r, c, e, L, expected;
  };
  // All four rows fit 1 + c * (L + 1)^e: the first is 1 + 0.5 * 4 = 3, the second 1 + 0.5 * 3 =
  // 2.5. The old rate of 2 isn't added to, which would give 3.5.
  const Row rows[] = {{"a rate at its base of 1 at level 3", 1, 0.5, 1, 3, 3},
                      {"a rate of 2 at level 2", 2, 0.5, 1, 2, 2.5},
                      {"an industry at 1, first study", 1, 1, 0.5, 0, 2},
                      {"an industry at 1, level 1", 1, 1, 0.5, 1, 1 + std::sqrt(2.0)}};
  for (const Row& x : rows) EXPECT_NEAR(tech::TechRateSubSc(x.r, x.c, x.e, x.L, 0, false), x.expected, 1e-9) << x.label;
}

// A computer at level 2 jumping to 6 with c 0.5: the troop maximum counts
// c x P + 1, the troop growth c x (L + P) + 1.
TEST(LevelUpEffects, JumpOfTheTroopMaximumAndTheTroopGrowth) {
  // The old value is scaled by the new factor over the current one: (0.5 * 6 + 1) / (0.5 * 2 + 1)
  // = 4 / 2 = 2. In the next line the new factor is 0.5 * 8 + 1 = 5, giving 2.5.
  EXPECT_DOUBLE_EQ(tech::TechLinearSc(1, 0.5, 2, 6), 2);
  EXPECT_DOUBLE_EQ(tech::TechLinearSc(1, 0.5, 2, 2 + 6), 2.5);
}

TEST(LevelUpEffects, ARaisedResourceNotHeldJoinsAtRateOneThenFollowsTheRule) {
  Effects w;
  w.techs({Tech("Logging", "Ancient", {{"IncreaseResource", "Wood"}, {"IncreaseResourceCoefficient", "1"},
                                       {"IncreaseResourceCoefficientIndex", "0.5"}})});
  // The first release only adds Wood, with no stock and a rate of 1; the rate rule would already
  // have given 2.
  w.release("Logging");
  EXPECT_EQ(fx::World::amount(w.r(), "Wood"), 0);
  EXPECT_EQ(w.r().ResourceRateL.back(), 1);
  w.release("Logging");
  // Now the rule applies from level 1: 1 + 1 * (1 + 1)^0.5.
  EXPECT_NEAR(w.r().ResourceRateL.back(), std::sqrt(2.0) + 1, 1e-9);
}

TEST(LevelUpEffects, IndustriesJoinAtOneAndHeldOnesGrow) {
  Effects w;
  w.techs({Tech("Bronze Working", "Ancient", {{"IndustryIndex1", "Copper"}, {"IndustryIndex2", "Bronze"}})});
  w.r().IndustryIndexL = {"Copper"};
  w.r().IndustryProductivityL = {1};
  w.release("Bronze Working");
  EXPECT_EQ(w.r().IndustryIndexL, (NameList{"Copper", "Bronze"}));
  // Copper was held and grows from 1 to 2, while Bronze has just joined at 1. The two lists run in
  // parallel, so their order must match.
  EXPECT_EQ(w.r().IndustryProductivityL, (NumberList{2, 1}));
}

TEST(LevelUpEffects, HappinessSupplyForAllOrOneDegree) {
  struct Case {
    const char* index;
    NumberList expected;
  };
  // Each of the six degrees starts at 1 and the coefficient adds 5. The index counts from 0, so
  // "2" raises the third entry alone.
  const Case cases[] = {{"AllNumber", NumberList(6, 6)}, {"2", NumberList{1, 1, 6, 1, 1, 1}}};
  for (const Case& k : cases) {
    Effects w;
    w.techs({Tech("Religion", "Ancient", {{"HappyIndex", k.index}, {"HappyCoefficient", "5"}})});
    w.release("Religion");
    EXPECT_EQ(w.r().HappyProvideL, k.expected) << k.index;
  }
}

TEST(LevelUpEffects, ABuildingKindUnlocksEveryBuildingOfItAndTheSecondFieldStillCounts) {
  Effects w;
  w.buildings({{"Storehouse"}, {"Pyramid"}, {"Obelisk"}});
  w.g.BuildingItemL.push_back("Kind");
  // The table is resized to make room for the added Kind column, whose position is the last one.
  w.g.BuildingInfG.reset(4, static_cast<int>(w.g.BuildingItemL.size()));
  const char* rows[3][2] = {{"Storehouse", "-1"}, {"Pyramid", "Ancient Landmarks"}, {"Obelisk", "Ancient Landmarks"}};
  const int kind = static_cast<int>(w.g.BuildingItemL.size()) - 1;
  for (int i = 0; i < 3; ++i) {
    w.g.BuildingInfG.cell(i, 0) = eng::Cell(rows[i][0]);
    w.g.BuildingInfG.cell(i, kind) = eng::Cell(rows[i][1]);
  }
  econ::ResetEconomyTables(w.g);
  w.techs({Tech("Burial", "Ancient", {{"BuildingIndex1", "Ancient Landmarks"}, {"BuildingIndex2", "Storehouse"}})});
  w.release("Burial");
  // The buildings of the named kind come first, in record order, then the one the second field
  // names directly.
  EXPECT_EQ(w.r().TechBuildingIndexL, (NameList{"Pyramid", "Obelisk", "Storehouse"}));
}

// Elements at the first study and wherever the interval divides the new
// level; an interval of 0 grants at the first study only.
TEST(LevelUpEffects, ElementGrantsFollowTheInterval) {
  struct Case {
    const char* interval;
    std::vector<double> grantedAt;  // new levels that grant
  };
  // With 3, level 1 grants as the first study, then 3, 6 and 9. Every whole level divides by -1,
  // so that interval grants each time. An interval of 0 can't be used as a divisor, hence the
  // finite check below.
  const Case cases[] = {{"3", {1, 3, 6, 9}}, {"0", {1}}, {"-1", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}}};
  for (const Case& k : cases) {
    Effects w;
    w.techs({Tech("Writing", "Ancient", {{"Idea", "2"}, {"EInterval", k.interval}})});
    for (double next = 1; next <= 10; ++next) {
      // Grants add up over the ten releases, so each is measured as a difference from the amount
      // just before it.
      const double before = w.r().ElementsL[2];
      w.release("Writing");
      const bool granted = std::find(k.grantedAt.begin(), k.grantedAt.end(), next) != k.grantedAt.end();
      EXPECT_EQ(w.r().ElementsL[2] - before, granted ? 2 : 0) << k.interval << " at " << next;
      EXPECT_TRUE(std::isfinite(w.r().ElementsL[2]));
    }
  }
}

TEST(LevelUpEffects, AClassJoinsUnderTenClassesAndAFieldedOneGrowsFaster) {
  Effects w;
  w.classes({{"Warriors"}, {"Bow"}});
  w.techs({Tech("Bow", "Ancient", {{"ClassIncreaseIndex", "Bow"}, {"ClassIncreaseCoefficient", "1"}})});
  w.release("Bow");
  EXPECT_EQ(w.r().TroopsClassIndexL.back(), "Bow");
  EXPECT_EQ(w.r().TroopsL.back(), 0);
  w.release("Bow");
  // The first release only brought the class in with no troops; the second, finding it there,
  // raises its growth rate to 1.5.
  EXPECT_EQ(econ::ValueOf(w.r().ClassIndexSaveL, w.r().TroopsClassIncreaseRateL, "Bow"), 1.5);
}

TEST(LevelUpEffects, StirrupsFactor) { EXPECT_EQ(tech::StirrupsRateSc(4), 3); }

}  // namespace
