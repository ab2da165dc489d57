/*
 * Checks the king's level curve, the slot rule for items and the sorting of the bag after an
 * adventure. The first test works on a bare Global, while the others run in a started game whose
 * tables and France row they read or edit in place. The bag tests fill the bag by hand, call
 * ItemBagArrangeSc and then compare bag, stock and settings.
 */
#include <gtest/gtest.h>

#include "../map/running_game.h"
#include "adventure/adventure_rules.h"
#include "adventure/bag_arrange.h"
#include "data/data_files.h"
#include "data/level.h"
#include "data/stores.h"

namespace {

using mapt::RunningGame;

// Level 0 must give the same figures as level 1. Health rises by 35 from level 20 to 21, and by
// 280 over the eight levels from 21 to 29.
TEST(King, LevelCurveAndFiguresAtTheLevelsThatChangeMode) {
  Global g;
  struct Case {
    double level, hp, attack, defence;
  } cases[] = {{1, 250, 70, 1}, {0, 250, 70, 1}, {2, 274, 75, 1}, {20, 836, 193, 5}, {21, 871, 200, 6},
               {29, 1151, 259, 8}};
  for (const auto& c : cases) {
    // The seven attributes come from an untouched Global, so the expected figures hold for its
    // default values only.
    const KingStats s = MainKingFinalStatSc(g, c.level, g.Adventure.StrengthV, g.Adventure.IntellectV, g.Adventure.PerceptionV, g.Adventure.EnduranceV,
                                            g.Adventure.SpeedV, g.Adventure.CharismaV, g.Adventure.LuckV);
    EXPECT_EQ(s.FinalMaxHpV, c.hp) << c.level;
    EXPECT_EQ(s.FinalPhysicalAttackV, c.attack) << c.level;
    EXPECT_EQ(s.FinalPhysicalDefenceV, c.defence) << c.level;
  }
  // No experience still means level 1, not 0.
  EXPECT_EQ(lv_expSC("lv", 30000), 29);
  EXPECT_EQ(lv_expSC("lv", 0), 1);
}

TEST_F(RunningGame, ANewKingAndTheSlotRule) {
  Global& gl = g();
  EXPECT_EQ(gl.Adventure.MainKingLvV, 1);
  EXPECT_EQ(gl.Adventure.MainKingHpV, 250);
  EXPECT_EQ(gl.Adventure.MainItemsBagL.size(), 40u);
  struct Case {
    const char* index;
    bool hand, chest;
  } cases[] = {{"Bronze Dagger", true, false}, {"Linen Shirt", false, true}, {"Leather Vest", false, true},
               {"Wood", false, false},         {"-1", false, false},        {"Nothing", false, false}};
  // The last three rows fit neither slot: the empty mark "-1" and an unknown name must be refused
  // just like "Wood".
  for (const auto& c : cases) {
    EXPECT_EQ(adv::ItemFitsSlot(gl, c.index, "RightHand"), c.hand) << c.index;
    EXPECT_EQ(adv::ItemFitsSlot(gl, c.index, "Chest"), c.chest) << c.index;
    EXPECT_FALSE(adv::ItemFitsSlot(gl, c.index, "Head")) << c.index;
  }
}

TEST_F(RunningGame, BagResourcesBecomeStockOnceEachAndItemsStay) {
  Global& gl = g();
  CountryRow& fr = *gl.country("France");
  // A resource France holds and one it does not: the first and last resource records.
  const std::string held = fr.ResourceIndexL.at(0);
  std::string fresh;
  // Walks back from the last record past resources France already holds, because the test needs
  // one whose stock entry has to be created.
  for (int r = gl.ResourceIndexNumberV - 1; r >= 0 && fresh.empty(); --r) {
    const std::string& idx = FIndVariableSc("Index", gl.ResourceItemL, gl.ResourceRawG, r).text();
    if (ListFind(fr.ResourceIndexL, idx) < 0) fresh = idx;
  }
  ASSERT_FALSE(fresh.empty());
  const double before = fr.ResourceL.at(0);
  // Emptying all 40 slots first means that only the five entries set below can change the stock.
  gl.Adventure.MainItemsBagL.assign(40, "-1");
  gl.Adventure.MainItemsBagL[0] = held;
  gl.Adventure.MainItemsBagL[3] = "Bronze Dagger";
  gl.Adventure.MainItemsBagL[5] = held;
  gl.Adventure.MainItemsBagL[7] = fresh;
  gl.Adventure.MainItemsBagL[39] = "Leather Vest";
  ItemBagArrangeSc(*s.game);
  // The held resource lay in slots 0 and 5, one unit each, hence 2 more.
  EXPECT_EQ(fr.ResourceL.at(0), before + 2);
  const int at = ListFind(fr.ResourceIndexL, fresh);
  ASSERT_GE(at, 0);
  EXPECT_EQ(fr.ResourceL.at(static_cast<std::size_t>(at)), 1);
  // The new resource takes the same position in the name, stock and rate lists; it starts with 1
  // unit and a rate of 0.
  EXPECT_EQ(fr.ResourceRateL.at(static_cast<std::size_t>(at)), 0);
  for (int n : {0, 5, 7}) EXPECT_EQ(gl.Adventure.MainItemsBagL[static_cast<std::size_t>(n)], "-1") << n;
  // Items keep their slot numbers; the freed slots are not closed up.
  EXPECT_EQ(gl.Adventure.MainItemsBagL[3], "Bronze Dagger");
  EXPECT_EQ(gl.Adventure.MainItemsBagL[39], "Leather Vest");
  eng::IniStore& ini = s.engine().ini();
  // The default "x" shows whether a key was written at all: the emptied slot 0 must be stored as
  // "-1", not left out.
  EXPECT_EQ(ini.readString("ItemsBag", "39", "x"), "Leather Vest");
  EXPECT_EQ(ini.readString("ItemsBag", "0", "x"), "-1");
}

// An Index both tables hold is an item: it stays in the bag.
TEST_F(RunningGame, AnIndexThatIsAnItemNeverTurnsIntoStock) {
  Global& gl = g();
  const std::string shared = FIndVariableSc("Index", gl.ResourceItemL, gl.ResourceRawG, 7).text();
  // Writing the Index of resource record 7 over that of item row 6 puts one name in both tables.
  gl.ItemsRawDataG.cell(6, ListFind(gl.ItemsItemL, "Index")) = eng::Cell(shared);
  gl.Adventure.MainItemsBagL.assign(40, "-1");
  gl.Adventure.MainItemsBagL[2] = shared;
  ItemBagArrangeSc(*s.game);
  EXPECT_EQ(gl.Adventure.MainItemsBagL[2], shared);
  EXPECT_GE(adv::ItemRecord(gl, shared), 0);
  // The resource lookup must refuse a name that is also an item, though the resource table still
  // has it.
  EXPECT_LT(adv::ResourceRecord(gl, shared), 0);
}

TEST_F(RunningGame, AWonBattleMakesAKingOfLevel29) {
  Global& gl = g();
  gl.Adventure.MainKingExperienceV += 30000;
  // Adding experience leaves the level alone, so it is worked out again here; the figures below
  // match the level 29 row of the first test.
  gl.Adventure.MainKingLvV = lv_expSC("lv", gl.Adventure.MainKingExperienceV);
  const KingStats k = adv::KingNow(gl);
  EXPECT_EQ(gl.Adventure.MainKingLvV, 29);
  EXPECT_EQ(k.FinalMaxHpV, 1151);
  EXPECT_EQ(k.FinalPhysicalAttackV, 259);
  EXPECT_EQ(k.FinalPhysicalDefenceV, 8);
}

}  // namespace
