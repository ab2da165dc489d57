// The dormant level-ups: their cost tables, the will test of the player's
// country only, the castle's basic resource, the troop keys' shared level
// and the applies that pay what the checks asked.
#include <gtest/gtest.h>

#include "../map/running_game.h"
#include "economy/boards.h"
#include "economy/level_up.h"

namespace {

using namespace econ;

// The expected numbers follow simple curves. Will is 10 x L x L up to level 5 and then rises by 50
// a level; a stat costs 2 x L x L x L, so 54 at level 3; the resource cost starts at 5 and adds 1,
// 2, then 3. The castle's numbers agree with 4 x L to the power 1.5, rounded: level 2 gives 11.3,
// so 11.
TEST(LevelUpCosts, TablesByLevel) {
  const double castle[] = {4, 11, 21, 32, 45};
  for (int L = 1; L <= 5; ++L) EXPECT_EQ(CastleDemandingResourceSc(L), castle[L - 1]) << "castle L " << L;
  const double will[] = {10, 40, 90, 160, 250, 300, 350};
  for (int L = 1; L <= 7; ++L) EXPECT_EQ(LevelWillCostSc(L), will[L - 1]) << "will L " << L;
  const double stat[] = {2, 16, 54, 128};
  for (int L = 1; L <= 4; ++L) EXPECT_EQ(StrengthDemandingResourceSc(L), stat[L - 1]) << "stat L " << L;
  const double resource[] = {5, 6, 8, 11};
  for (int m = 0; m <= 3; ++m) EXPECT_EQ(ResourceDemandingResourceSc(m), resource[m]) << "resource m " << m;
}

TEST(LevelUpCosts, UnitCostPeaksAtItsLandKindAndAsksAtLeastOneThere) {
  // MapV -2: the peak is stock position 1.
  EXPECT_EQ(DemandingResourceSc(1, 1, -2, 0.1, 1), 1) << "0.3 rounds to 0, held at 1 at the peak";
  // At level 2 a distribution of 10 gives 60 at the peak. One position away with a variance of 1
  // the cost falls by exp(-1/2), and the result is rounded to a whole amount.
  EXPECT_EQ(DemandingResourceSc(2, 1, -2, 10, 1), 60);
  EXPECT_EQ(DemandingResourceSc(2, 0, -2, 10, 1), 36) << "60 exp(-1/2) = 36.4";
  EXPECT_EQ(DemandingResourceSc(2, 3, -2, 10, 0), 0) << "no spread: only the peak asks, no division by 0";
  EXPECT_EQ(DemandingResourceSc(2, 1, -2, 10, 0), 60);
}

// Holding exactly the cost is enough, and a computer country passes even with no will against a
// cost of 99.
TEST(LevelUpWill, OnlyThePlayersCountryIsTested) {
  EXPECT_EQ(LvUpWillSc(false, 0, 99), 1);
  EXPECT_EQ(LvUpWillSc(true, 5, 5), 1);
  EXPECT_EQ(LvUpWillSc(true, 4, 5), 0);
}

// Names and amounts are parallel lists: entry i of one belongs to entry i of the other, so callers
// must pass both in the same order and length.
CountryRow Stocked(double map, std::vector<std::string> names, std::vector<double> amounts) {
  CountryRow r;
  r.MapV = map;
  r.ResourceIndexL = std::move(names);
  r.ResourceL = std::move(amounts);
  return r;
}

TEST(CastleLevelUp, ChecksItsBasicResourceAndThePlayersWill) {
  // Level 2 asks for 11 of the basic resource and 40 will, level 1 for 4 of the resource. The rows
  // sit at those limits, with 11 or 10 Meat and 40 or 39 will. Unlike LvUpWillSc, the castle check
  // compares the will for computer countries as well.
  struct Row {
    const char* name;
    double map, level, will;
    bool player;
    std::vector<std::string> names;
    std::vector<double> stock;
    double ok;
  } rows[] = {
      {"Meat for land kind 0, enough", 0, 2, 100, true, {"Wood", "Meat"}, {0, 11}, 1},
      {"one Meat short", 0, 2, 100, true, {"Wood", "Meat"}, {99, 10}, 0},
      {"Hide for land kind 4", 4, 1, 100, true, {"Hide"}, {4}, 1},
      {"no basic resource held counts as 0", 2, 1, 100, true, {"Meat"}, {50}, 0},
      {"the player's will short of the cost", 0, 2, 39, true, {"Meat"}, {50}, 0},
      {"a computer country is tested on the player's will too", 0, 2, 39, false, {"Meat"}, {50}, 0},
      {"a computer country with the player's will enough", 0, 2, 40, false, {"Meat"}, {50}, 1},
  };
  for (const Row& r : rows) {
    CountryRow c = Stocked(r.map, r.names, r.stock);
    c.CastleLvV = r.level;
    EXPECT_EQ(CastleLvUpCSc(c, r.player, r.will).LvUpOk, r.ok) << r.name;
  }
}

TEST(CastleLevelUp, ApplyPaysTheBasicResourceAndOnlyThePlayerPaysWill) {
  for (bool player : {true, false}) {
    CountryRow c = Stocked(0, {"Wood", "Meat"}, {50, 50});
    c.CastleLvV = 2;
    double will = 100;
    // The check runs before the apply and its result is passed on, so the price is the one for
    // level 2 even though the apply raises the level: 50 - 11 = 39 Meat, and for the player 100 -
    // 40 = 60 will. Wood is not the basic resource here and stays whole.
    const LevelUpCheck k = CastleLvUpCSc(c, player, will);
    CastleLvUpLSc(c, player, will, k);
    EXPECT_EQ(c.CastleLvV, 3);
    EXPECT_EQ(c.ResourceL, (NumberList{50, 39}));
    EXPECT_EQ(will, player ? 60 : 100);
  }
}

// The last argument picks the row of the resource cost table, here 2 for a cost of 8. Every held
// entry must cover it, so one short entry blocks the level-up however much of the others is held.
TEST(ResourceLevelUp, EveryStockEntryAndTheWill) {
  CountryRow c = Stocked(0, {"Meat", "Wood"}, {8, 7});
  c.ResourceLvV = 1;
  EXPECT_EQ(ResourceLevelUpBCSc(c, true, 10, 2).LvUpOk, 0) << "Wood 7 below the cost 8";
  c.ResourceL = {8, 8};
  EXPECT_EQ(ResourceLevelUpBCSc(c, true, 9, 2).LvUpOk, 0) << "will 9 below 10";
  double will = 10;
  const LevelUpCheck k = ResourceLevelUpBCSc(c, true, will, 2);
  ASSERT_EQ(k.LvUpOk, 1);
  ResourceLevelUpBLSc(c, true, will, k);
  EXPECT_EQ(c.ResourceL, (NumberList{0, 0}));
  EXPECT_EQ(will, 0);
  EXPECT_EQ(c.ResourceLvV, 2);

  // With no entries there is nothing that could fall short, so only the will of 10 for level 1
  // decides.
  CountryRow empty;
  empty.ResourceLvV = 1;
  EXPECT_EQ(ResourceLevelUpBCSc(empty, true, 10, 0).LvUpOk, 1) << "an empty stock passes on will alone";
}

// ServiceLv is the one field behind all the troop keys, so a level bought under one key shows and
// costs the same under the others. From level 2 the price is 16, which leaves 84 of the 100 Meat.
TEST(StatLevelUp, TheFiveTroopKeysShareOneLevel) {
  CountryRow c = Stocked(0, {"Meat"}, {100});
  c.ServiceLv = 2;
  const LevelUpCheck k = StrengthLevelUpBCSc(c, "SpearLv");
  ASSERT_EQ(k.LvUpOk, 1);
  EXPECT_EQ(k.DemandingResourceV, 16);
  StrengthLevelUpBLSc(c, "SpearLv", k);
  EXPECT_EQ(c.ServiceLv, 3);
  EXPECT_EQ(c.ResourceL, (NumberList{84}));
  EXPECT_EQ(LevelLineSc("FootLv", *LevelField(c, "FootLv")), "Foot Lv: 3") << "raised under Spear, shown under Foot";
  EXPECT_EQ(LevelLineSc("MagicLv", 3), "Foot Lv: 3");
  EXPECT_EQ(LevelLineSc("CastleLv", 2), "Castle Lv: 2");

  // Level 1 asks for 2 and only 1 is held.
  CountryRow poor = Stocked(0, {"Meat"}, {1});
  poor.StrengthLv = 1;
  EXPECT_EQ(StrengthLevelUpBCSc(poor, "StrengthLv").LvUpOk, 0);
  // A country without stock can raise a stat for free, from 0 to 1 here, because the check looks
  // only at entries that exist.
  CountryRow none;
  const LevelUpCheck free = StrengthLevelUpBCSc(none, "IntelligenceLv");
  EXPECT_EQ(free.LvUpOk, 1) << "nothing held, nothing short";
  StrengthLevelUpBLSc(none, "IntelligenceLv", free);
  EXPECT_EQ(none.IntelligenceLv, 1);
  EXPECT_EQ(StrengthLevelUpBCSc(none, "CastleLv").LvUpOk, 0) << "not a stat key";
}

// The land being raised and the country that pays are separate rows, and the first argument is the
// caller's permission. The final stock also shows that the refused call took nothing: 100 - 60 =
// 40 and 100 - 36 = 64 leave room for one payment only.
TEST(UnitLevelUp, PaysEachPositionsCostWhenTheCallerAllows) {
  CountryRow land;
  land.LvV = 2;
  land.MapV = -1;
  land.DistributionV = 10;
  land.VarianceV = 1;
  CountryRow stock = Stocked(0, {"Meat", "Hide"}, {100, 100});
  LevelBLSc(0, land, stock);
  EXPECT_EQ(land.LvV, 2) << "not allowed";
  LevelBLSc(1, land, stock);
  EXPECT_EQ(land.LvV, 3);
  EXPECT_EQ(stock.ResourceL, (NumberList{40, 64})) << "60 at the peak, 60 exp(-1/2) beside it";
}

// In play the Draft menu's buttons carry no level key, so the troop check
// of their every-frame step never runs; given a troop key it checks the
// player's stock and changes nothing.
TEST(LevelUpInPlay, TheDraftButtonsCheckOnlyUnderATroopKey) {
  mapt::GameSession s;
  ASSERT_TRUE(s.start("France"));
  ASSERT_TRUE(s.run("tap 203 489\nframes 2\ntap 145 406\nframes 3\nexpect global.MainButtonV == Draft\n"));
  const HandleList foot = s.engine().all("ManageSubButtonO4_Foot");
  ASSERT_FALSE(foot.empty());
  CountryRow& me = *s.g().country("France");
  // A copy, not a reference, so that it keeps the stock as it was before the step runs.
  const CountryRow before = me;
  for (eng::Handle h : foot) {
    auto* b = s.engine().get<ManageSubButtonO4_Foot>(h);
    EXPECT_FALSE(TroopLevelKey(b->MainButtonSubV)) << b->MainButtonSubV;
    EXPECT_EQ(b->levelCheck.DemandingResourceV, 0);
    EXPECT_EQ(b->levelCheck.LvUpOk, 0);
  }
  auto* first = s.engine().get<ManageSubButtonO4_Foot>(foot.front());
  // Any troop key reads ServiceLv, so setting "HorseLv" must give the same answer as asking for
  // "FootLv" below. Level 1 makes the expected cost 2.
  first->MainButtonSubV = "HorseLv";
  me.ServiceLv = 1;
  s.frame();
  EXPECT_EQ(first->levelCheck.DemandingResourceV, 2);
  EXPECT_EQ(first->levelCheck.LvUpOk, StrengthLevelUpBCSc(me, "FootLv").LvUpOk);
  EXPECT_EQ(me.ResourceL, before.ResourceL);
}

}  // namespace
