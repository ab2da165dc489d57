/*
 * Checks the adventure rules: what chests yield, how doors are coloured, how a fling and a bag
 * cell are computed, where a dropped item ends up and how strong a monster is. Rules that take a
 * random generator run over many seeds, with bounds checked on the results and, for most, proof
 * that the spread was reached. The deterministic ones run through tables of cases. Tests that need
 * game data share the running game's Global and set the fields they depend on first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "../map/running_game.h"
#include "data/adventure_block.h"
#include "adventure/adventure_rules.h"
#include "data/data_files.h"
#include "engine/random.h"

namespace {

using mapt::RunningGame;

// Each draw is a run of -1 entries ended by at most one Index; items come
// only at or under the adventure level and never from records 0 to 5.
TEST_F(RunningGame, ChestDrawsWalkFromRecordSixByTheLevel) {
  Global& gl = g();
  std::set<std::string> early;
  for (int r = 0; r < 6; ++r) {
    early.insert(FIndVariableSc("Index", gl.ItemsItemL, gl.ItemsRawDataG, r).text());
    early.insert(FIndVariableSc("Index", gl.ResourceItemL, gl.ResourceRawG, r).text());
  }
  int items = 0;
  for (std::uint64_t seed = 1; seed <= 300; ++seed) {
    eng::Random r(seed);
    gl.Adventure.ChestIndexL.clear();
    // Cycles through levels 1 to 3: seed 1 gives 2, seed 2 gives 3, seed 3 gives 1.
    gl.Adventure.AdventureLvV = static_cast<double>(seed % 3 + 1);
    adv::ChestDraws(gl, r);
    int finds = 0;
    for (const std::string& e : gl.Adventure.ChestIndexL) {
      if (e == "-1") continue;
      ++finds;
      EXPECT_FALSE(early.count(e)) << e;
      const int id = adv::ItemRecord(gl, e);
      if (id >= 0) {
        ++items;
        EXPECT_LE(FIndVariableSc("Lv", gl.ItemsItemL, gl.ItemsRawDataG, id).number(), gl.Adventure.AdventureLvV);
      } else {
        EXPECT_GE(adv::ResourceRecord(gl, e), 6) << e;
      }
    }
    // The two bounds fit 18 draws: each leaves at least one entry, of which at most one is a find.
    EXPECT_LE(finds, 18);
    EXPECT_GE(gl.Adventure.ChestIndexL.size(), 18u);
  }
  // Without this the level check above could pass by never running.
  EXPECT_GT(items, 0);
}

TEST_F(RunningGame, AtLevelOneOnlyLevelOneItemsComeOut) {
  Global& gl = g();
  gl.Adventure.AdventureLvV = 1;
  for (std::uint64_t seed = 1; seed <= 200; ++seed) {
    eng::Random r(seed);
    gl.Adventure.ChestIndexL.clear();
    adv::ChestDraws(gl, r);
    for (const std::string& e : gl.Adventure.ChestIndexL)
      if (adv::ItemRecord(gl, e) >= 0) {
        EXPECT_EQ(e, "Bronze Dagger");
      }
  }
}

TEST_F(RunningGame, DoorsHoldTwoOfOneFamilyAndOneOfTheOther) {
  Global& gl = g();
  int oddAt[3] = {0, 0, 0};
  for (std::uint64_t seed = 1; seed <= 500; ++seed) {
    eng::Random r(seed);
    adv::DoorSetUp(gl, r);
    const auto& doors = gl.Adventure.DoorColorL;
    ASSERT_EQ(doors.size(), 3u);
    int inTopic = 0;
    for (std::size_t i = 0; i < 3; ++i) {
      EXPECT_EQ(doors[i] >> 24, 0xFFu);
      if (adv::InTopic(gl, doors[i])) ++inTopic;
      else ++oddAt[i];
    }
    EXPECT_EQ(inTopic, 2);
    // The count of two would not notice one colour used twice within the family, so the pairs are
    // compared as well.
    EXPECT_NE(doors[0], doors[1]);
    EXPECT_NE(doors[1], doors[2]);
    EXPECT_NE(doors[0], doors[2]);
  }
  // One odd door per seed makes about 167 of 500 for each position if the shuffle is even; 100
  // leaves room for chance.
  for (int n : oddAt) EXPECT_GT(n, 100);  // shuffled: the odd door stands anywhere
}

// The expected speeds are the distance covered divided by the five samples, not by the four steps
// between them: 20 / 5 = 4, and 15 across with 20 down is 25 / 5 = 5. Angles are in degrees,
// counterclockwise from the right although y grows downward, so that last case gives -53.13.
TEST(Fling, SpeedAndAngleFromFiveSamples) {
  struct Case {
    std::vector<double> xs, ys;
    double speed, angle;
    bool moving;
  } cases[] = {
      {{0, 5, 10, 15, 20}, {7, 7, 7, 7, 7}, 4, 0, true},
      {{3, 3, 3, 3, 3}, {50, 45, 40, 35, 30}, 4, 90, true},     // up the screen
      {{9, 9, 9, 9, 9}, {1, 1, 1, 1, 1}, 0, 0, false},
      {{20, 15, 10, 5, 0}, {0, 0, 0, 0, 0}, 4, 180, true},
      {{0, 0, 0, 0, 15}, {0, 0, 0, 0, 20}, 5, -53.13010235415598, true},
  };
  for (const auto& c : cases) {
    const adv::Fling f = adv::MouseSpeedSc(c.xs, c.ys);
    EXPECT_DOUBLE_EQ(f.MovingSpeedV, c.speed);
    EXPECT_NEAR(f.MoveAngleV, c.angle, 1e-9);
    EXPECT_EQ(f.MovingKey, c.moving);
  }
}

// The bag is 8 columns by 5 rows of 40-pixel cells from (11, 246) up to but not including (331,
// 446); outside it the answer is -1. For (171, 326) the column is 160 / 40 = 4 and the row 80 / 40
// = 2, so the slot is 2 * 8 + 4 = 20.
TEST(BagGrid, CellsAndOneRestPoint) {
  struct Case {
    double x, y;
    int slot;
  } cases[] = {{11, 246, 0}, {50.9, 285.9, 0}, {51, 246, 1}, {330, 445, 39}, {10.9, 250, -1},
               {100, 245, -1}, {100, 446, -1}, {331, 300, -1}, {171, 326, 20}};
  for (const auto& c : cases) EXPECT_EQ(adv::BagCellAt(c.x, c.y), c.slot) << c.x << " " << c.y;
  for (int n : {0, 9, 39}) {
    EXPECT_EQ(adv::BagRestX(n), 32 + 40 * (n % 8));
    EXPECT_EQ(adv::BagRestY(n), 271 + 40 * (n / 8));
    EXPECT_EQ(adv::BagCellAt(adv::BagRestX(n), adv::BagRestY(n)), n);
  }
}

TEST_F(RunningGame, DropRules) {
  Global& gl = g();
  struct Case {
    const char* name;
    const char* index;
    // The bag cell the item came from, or -1 if it was worn, when fromSlot names its slot. In the
    // same way over and cell give the worn slot or the bag cell under the release.
    int fromCell;
    const char* fromSlot;
    const char* over;
    int cell;
    const char* handBefore;
    adv::DropResult result;
    const char* handAfter;
    const char* chestAfter;
    const char* cell0After;  // bag slot 0 after
    const char* cell5After;
  };
  const Case cases[] = {
      {"dagger onto the empty hand", "Bronze Dagger", 0, "", "RightHand", -1, "-1", adv::DropResult::Wear,
       "Bronze Dagger", "-1", "-1", "-1"},
      {"dagger onto the chest slot", "Bronze Dagger", 0, "", "Chest", -1, "-1", adv::DropResult::Back, "-1", "-1",
       "Bronze Dagger", "-1"},
      {"dagger onto a worn hand", "Bronze Dagger", 0, "", "RightHand", -1, "Iron Dagger", adv::DropResult::Back,
       "Iron Dagger", "-1", "Bronze Dagger", "-1"},
      {"bag to an empty cell", "Bronze Dagger", 0, "", "", 5, "-1", adv::DropResult::Bag, "-1", "-1", "-1",
       "Bronze Dagger"},
      {"bag to nowhere", "Bronze Dagger", 0, "", "", -1, "-1", adv::DropResult::Back, "-1", "-1", "Bronze Dagger",
       "-1"},
      // Taken off (the press emptied the slot): into a cell, or worn again.
      {"worn to an empty cell", "Leather Vest", -1, "Chest", "", 5, "-1", adv::DropResult::Bag, "-1", "-1",
       "Bronze Dagger", "Leather Vest"},
      {"worn to nowhere", "Leather Vest", -1, "Chest", "", -1, "-1", adv::DropResult::Back, "-1", "Leather Vest",
       "Bronze Dagger", "-1"},
      {"worn clothes onto the hand", "Leather Vest", -1, "Chest", "RightHand", -1, "-1", adv::DropResult::Back,
       "-1", "Leather Vest", "Bronze Dagger", "-1"},
  };
  for (const Case& c : cases) {
    // DropToken changes the state in place, so each case starts again with one dagger in cell 0.
    // Where a worn item is dropped, that dagger must stay put.
    gl.Adventure.MainItemsBagL.assign(40, "-1");
    gl.Adventure.MainItemsBagL[0] = "Bronze Dagger";
    gl.Adventure.EquipIndexV["RightHand"] = c.handBefore;
    // Empty even when the vest came from here, so a Back result has to put the vest on again from
    // the index and slot passed in.
    gl.Adventure.EquipIndexV["Chest"] = "-1";
    EXPECT_EQ(adv::DropToken(gl, c.index, c.fromCell, c.fromSlot, c.over, c.cell), c.result) << c.name;
    EXPECT_EQ(gl.Adventure.EquipIndexV["RightHand"], c.handAfter) << c.name;
    EXPECT_EQ(gl.Adventure.EquipIndexV["Chest"], c.chestAfter) << c.name;
    EXPECT_EQ(gl.Adventure.MainItemsBagL[0], c.cell0After) << c.name;
    EXPECT_EQ(gl.Adventure.MainItemsBagL[5], c.cell5After) << c.name;
  }
}

TEST_F(RunningGame, MonstersByTurnLandsAndNumber) {
  Global& gl = g();
  gl.TurnNumberV = 1;
  double lo = 1e9, hi = 0;
  for (std::uint64_t seed = 1; seed <= 300; ++seed) {
    eng::Random r(seed);
    const adv::MonsterRecord m = adv::MakeMonster(gl, r, 3);
    lo = std::min(lo, m.MonLvV), hi = std::max(hi, m.MonLvV);
    EXPECT_GE(m.MonID, 0);
    EXPECT_LE(m.MonID, 3);  // one land of many: the weak records
    EXPECT_EQ(m.MonExpV, lv_expSC("exp", m.MonLvV));
  }
  // Both ends must really occur: 6.5 times a factor up to about 1.077 rounds up to 7, and above
  // about 1.385 to 10.
  EXPECT_EQ(lo, 7);
  EXPECT_EQ(hi, 10);
  // Fewer monsters are each stronger by (4 - N)^1.5: at turn 1 with one land
  // the base 6.5 times a factor from 1 to 1.5, times 2^1.5 for two and 3^1.5
  // for one: 6.5 to 9.75, 18.4 to 27.6 and 33.8 to 50.7 before rounding up.
  struct Count { int placed; double lo, hi; } const counts[] = {{3, 7, 10}, {2, 19, 28}, {1, 34, 51}};
  for (const Count& c : counts) {
    double least = 1e9, most = 0;
    // More seeds than above because the ends are rarer: with one monster, only factors up to about
    // 1.007 round up to 34.
    for (std::uint64_t seed = 1; seed <= 2000; ++seed) {
      eng::Random r(seed);
      const double lv = adv::MakeMonster(gl, r, c.placed).MonLvV;
      least = std::min(least, lv), most = std::max(most, lv);
    }
    EXPECT_EQ(least, c.lo) << c.placed;
    EXPECT_EQ(most, c.hi) << c.placed;
  }
  // Worn items enter a monster's figures as they enter the king's.
  eng::Random a(5), b(5);
  // Equal seeds give both monsters the same draws, so their figures differ only by the gear: 4
  // attack from the dagger, 2 defence from the vest.
  const adv::MonsterRecord bare = adv::MakeMonster(gl, a, 2);
  gl.Adventure.EquipIndexV["RightHand"] = "Iron Dagger";
  gl.Adventure.EquipIndexV["Chest"] = "Leather Vest";
  const adv::MonsterRecord armed = adv::MakeMonster(gl, b, 2);
  EXPECT_EQ(armed.MonAttackV, bare.MonAttackV + 4);
  EXPECT_EQ(armed.MonDefenceV, bare.MonDefenceV + 2);
}

}  // namespace
