// Resource categories, building rules, will income and generals' experience.
#include <gtest/gtest.h>

#include <ostream>

#include "data/level.h"
#include "fixture.h"

namespace {

using fx::World;

// The cases sit on both sides of each step: the allowance rises at 5, 13, 41 and 90 lands, so 4
// lands still get one building and 5 get two. From 90 on it stays at five, as the 200-land case
// shows.
TEST(BuildingRules, BuildingsPerLandByLandCount) {
  const struct { int lands; double most; } cases[] = {{1, 1}, {4, 1}, {5, 2}, {12, 2}, {13, 3}, {40, 3},
                                                      {41, 4}, {89, 4}, {90, 5}, {200, 5}};
  for (const auto& k : cases) {
    econ::EconomyContext c;
    // The list repeats one name, so the result follows from its length and not from how many
    // different lands it names.
    econ::BuildingStandardSc(c, NameList(static_cast<std::size_t>(k.lands), "x"));
    EXPECT_EQ(c.BuildingStandardV, k.most) << k.lands << " lands";
  }
}

// Two costs are checked on the same pair of buildings, with ID choosing the table row: the will to
// build, then the resource amount that one cost slot asks for.
TEST(BuildingRules, WillAndSlotCosts) {
  World w;
  w.buildings({{"Hut", "0", "-1", "1", "-1", "-1", "A", "250", "-1", "0"},
               {"Wonder", "1", "-1", "1", "-1", "-1", "A", "250", "-1", "0"}});
  econ::EconomyContext c;
  c.ID = 0;
  c.BuildingIndexLC = 2;
  econ::BuildWillConsumeV(w.g, c);
  EXPECT_EQ(c.BattleWillConsumeV, 300);
  c.ID = 1;
  c.BuildingIndexLC = 0;
  econ::BuildWillConsumeV(w.g, c);
  EXPECT_EQ(c.BattleWillConsumeV, 1000);
  // ID is still 1 here, so these stages price the landmark. Its table coefficient is 250, but the
  // cost depends on the stage noted for it: 3 at stage 0, the plain 250 at stage 1, and three
  // times that, 750, at stage 2.
  const struct { double stage, cost; } stages[] = {{0, 3}, {1, 250}, {2, 750}};
  for (const auto& k : stages) {
    w.g.LandmarkNoteL = {k.stage};
    c.NeedResourcei = 0;
    econ::NeedResourcesc(w.g, c, NameList{});
    EXPECT_EQ(c.BuildingNeedCoefficient1V, k.cost) << "stage " << k.stage;
    EXPECT_EQ(c.BuildingNeedResource1V, "A");
  }
  // The second cost slot of the row holds "-1", and that marker is handed through as the resource
  // name, so a caller has to test for it before looking up a stock.
  c.NeedResourcei = 1;
  econ::NeedResourcesc(w.g, c, NameList{});
  EXPECT_EQ(c.BuildingNeedResource1V, "-1");
}

// Fruit stands before Rice in the stock list, so a plain walk in list order would take all 100
// from Fruit. The expected result instead empties the 50 Rice first and takes only the remaining
// 50 from Fruit, leaving 150. Berry has no first kind and is not touched by a "Food" demand.
TEST(Categories, PaymentCategoryAndStaplesFirst) {
  World w;
  w.resources({{"Rice", "Rice", "Food", "Crop", "Ancient", "-1", "1"},
               {"Berry", "Berry", "-1", "Crop", "Ancient", "-1", "1"},
               {"Fruit", "Fruit", "Food", "-1", "Ancient", "0", "1"}});
  NameList idx{"Fruit", "Rice", "Berry"};
  NumberList amt{200, 50, 40};
  econ::EconomyContext c;
  // "Crop" is paid only by a resource without a first kind.
  c.ResourceIndexV = "Crop";
  econ::GetResourceVKindSc(w.g, c, idx, amt);
  EXPECT_EQ(c.ResourceV, 40);
  c.ResourceIndexV = "Food";
  econ::GetResourceVKindSc(w.g, c, idx, amt);
  EXPECT_EQ(c.ResourceV, 250);
  c.DemandingResouceV = 100;
  econ::ConsumeKindResourceSc(w.g, c, "Food", econ::Mode::GetTroop, idx, amt);
  EXPECT_EQ(amt, (NumberList{150, 0, 40}));
  // A run that writes nothing counts the staple once.
  NumberList untouched{200, 50, 40};
  // A demand of 300 against 250 Food leaves 50 unmet. Counting Rice in the staple pass and again
  // in the general pass would wrongly cover the whole demand, because the unwritten stock still
  // shows its 50.
  c.DemandingResouceV = 300;
  econ::ConsumeKindResourceSc(w.g, c, "Food", econ::Mode::GetInf, idx, untouched);
  EXPECT_EQ(c.DemandingResouceV, 50);
  EXPECT_EQ(untouched, (NumberList{200, 50, 40}));
}

// Levels below the asked one neither count nor pay. From level 2 up there are 100 + 50 = 150
// citizens, while the total over all levels is 650. Using 120 empties level 2 and takes the last
// 20 from level 3, and the 500 at level 0 stay.
TEST(Categories, CitizensTakenFromTheLevelUpward) {
  World w;
  int row = w.country("Home");
  w.g.OrvaneGameInforG[row].PopulationL = {500, 0, 100, 50, 0, 0};
  econ::EconomyContext c;
  c.CitizenLevelV = 2;
  econ::GetDemandingPopulationSc(c, w.g.OrvaneGameInforG[row].PopulationL);
  EXPECT_EQ(c.NowCitizenNumberV, 150);
  EXPECT_EQ(c.TechPopulationV, 650);
  c.DemandingCitizenV = 120;
  econ::CitizenUseSc(w.g, c, row);
  EXPECT_EQ(w.g.OrvaneGameInforG[row].PopulationL, (NumberList{500, 0, 0, 30, 0, 0}));
}

// One call to WillPlusSc with its setting. The amount worked out and the amount paid are separate
// fields because a quest pays a multiple of its amount.
struct WillCase {
  const char* name;
  int lands;
  bool player;
  NameList titles;
  std::string kind;
  int quest;          // QuestID for "Quest"
  double won;         // global.QuestWinKey
  std::string era;
  double willBefore;  // the country's own will ("Auto")
  double amount;      // DemandingWillV
  double paid;        // added to global.WillV, or to the country's will for "Auto"
};
// Listings name a case by its label.
void PrintTo(const WillCase& c, std::ostream* os) { *os << c.name; }

class WillIncome : public ::testing::TestWithParam<WillCase> {};

TEST_P(WillIncome, ByKind) {
  const WillCase& k = GetParam();
  World w;
  // QuestID is a row number in this table, so the cases' 0 to 3 mean Q0, Trade, Deliver and Visit,
  // and the QuestKind column decides how each one pays.
  fx::SetTable(w.g.QuestItemL, w.g.QuestInfG, w.g.QuestNumberV, {"Index", "QuestKind"},
           {{"Q0", "0"}, {"Trade", "1"}, {"Deliver", "2"}, {"Visit", "5"}});
  econ::ResetEconomyTables(w.g);
  const NameList lands = fx::Lands(k.lands);
  for (const std::string& l : lands) w.country(l);
  w.g.OrvaneGameInforG[0].OcupationCountriesL = lands;
  // No row is called "Nobody", so with that name L0 is treated as a computer country.
  w.g.MyCountryV = k.player ? "L0" : "Nobody";
  w.g.Meta.AchievementIndexGetL = k.titles;
  w.g.HighPeriodV = k.era;
  w.g.Quests.QuestWinKey = k.won;
  w.g.WillV = 0;
  econ::EconomyContext c;
  c.QuestID = k.quest;
  c.WillV = k.willBefore;
  econ::WillPlusSc(w.g, c, k.kind, "Give", "L0");
  EXPECT_EQ(c.DemandingWillV, k.amount);
  EXPECT_EQ(k.kind == "Auto" ? c.WillV - k.willBefore : w.g.WillV, k.paid);

  // "View" computes the same and pays nothing, except "Auto", which always adds.
  w.g.WillV = 0;
  c.WillV = k.willBefore;
  econ::WillPlusSc(w.g, c, k.kind, "View", "L0");
  EXPECT_EQ(c.DemandingWillV, k.amount);
  if (k.kind != "Auto") {
    EXPECT_EQ(w.g.WillV, 0);
  }
}

// Titles match as whole names: "the Lion King" leaves the 120 of three lands unchanged, one real
// title gives 140 and both give 180. A won quest pays three times its amount and a lost one twice,
// 240 or 160 from 80. A delivery has a tenth of that amount, 8, but pays it five times. The Middle
// era adds 10000 to a computer country's own will, but not once it holds 30000.
INSTANTIATE_TEST_SUITE_P(
    Cases, WillIncome,
    ::testing::Values(
        WillCase{"ComputerAuto3Lands", 3, false, {}, "Auto", -1, 0, "Ancient", 0, 627, 627},
        WillCase{"ComputerEraBonus", 1, false, {}, "Auto", -1, 0, "Middle", 0, 10000 + 230, 10000 + 230},
        WillCase{"NoEraBonusAboveThreeTimes", 1, false, {}, "Auto", -1, 0, "Middle", 30000, 230, 230},
        WillCase{"PlayerTurnEnd1Land", 1, true, {"the King", "the Great"}, "TurnEnd", -1, 0, "Ancient", 0, 100, 100},
        WillCase{"GreatOnly", 3, true, {"the Great"}, "TurnEnd", -1, 0, "Ancient", 0, 140, 140},
        WillCase{"KingOnly", 3, true, {"the King"}, "TurnEnd", -1, 0, "Ancient", 0, 140, 140},
        WillCase{"KingAndGreat", 3, true, {"the King", "the Great"}, "TurnEnd", -1, 0, "Ancient", 0, 180, 180},
        WillCase{"LionKingNothing", 3, true, {"the Lion King"}, "TurnEnd", -1, 0, "Ancient", 0, 120, 120},
        WillCase{"War1Land", 1, true, {}, "War", -1, 0, "Ancient", 0, 50, 50},
        WillCase{"Quest1Land", 1, true, {}, "Quest", 0, 1, "Ancient", 0, 30, 90},
        WillCase{"TradeOffer1Land", 1, true, {}, "Quest", 1, 1, "Ancient", 0, 3, 9},
        WillCase{"Quest5LandsWon", 5, true, {}, "Quest", 3, 1, "Ancient", 0, 80, 240},
        WillCase{"Quest5LandsLost", 5, true, {}, "Quest", 3, 0, "Ancient", 0, 80, 160},
        WillCase{"DeliveryWon", 5, true, {}, "Quest", 2, 1, "Ancient", 0, 8, 40}),
    [](const auto& info) { return std::string(info.param.name); });

// The sum is the 230 that a computer country with one land gets, so losing the last land does not
// cut the income to nothing.
TEST(WillIncome, AnEmptyTerritoryCountsOneLand) {
  World w;
  w.country("Home");
  w.g.OrvaneGameInforG[0].OcupationCountriesL.clear();
  econ::EconomyContext c;
  econ::WillPlusSc(w.g, c, "Auto", "Give", "Home");
  EXPECT_EQ(c.WillV, 100 + 100 + 30);
}

// Experience is given per entry of the battle order, not per general: Home is listed once and
// gains 8, Field twice and gains 16.
TEST(Experience, EveryGeneralOfTheBattleOrderGains) {
  World w;
  w.country("Home");
  w.country("Field");
  w.g.OrvaneGameInforG[0].UnitsOrderBattleL = {"Home", "Field", "Field"};
  w.g.TurnNumberV = 4;
  econ::UnitExpGetSc(w.g, "Home");
  EXPECT_EQ(w.g.OrvaneGameInforG[0].UnitExpV, 8);
  EXPECT_EQ(w.g.OrvaneGameInforG[1].UnitExpV, 16);
  // The level has to be brought in line with the new experience in the same call, using the shared
  // level function.
  EXPECT_EQ(w.g.OrvaneGameInforG[1].LvV, lv_expSC("lv", 16));
}

}  // namespace
