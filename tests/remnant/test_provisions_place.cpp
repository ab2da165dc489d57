// The dormant provisions battle's placement, supply and fog, by direct calls.
#include <gtest/gtest.h>

#include <functional>

#include "remnant/provisions_place.h"

namespace {

using namespace remnant;

FogLayer Fog(int tile) {
  FogLayer f;
  f.cell = 16;
  f.cols = 22;
  f.rows = 38;
  f.tiles.assign(static_cast<std::size_t>(f.cols * f.rows), tile);
  return f;
}

// A running battle: the player's band is y in (-84, 500), the computer's
// point in (-100, 500); an army card of kind KIND costs 20 + 10.
ProvisionsBattle Battle(const char* kind = "Foot") {
  ProvisionsBattle b;
  b.BinV = 16;
  b.BattleStartV = 1;
  b.ArmyButtonY = 550;
  b.EnemyBobbomLineV = 100;
  b.SelectionUnitNumberV = 0;
  b.RegainTimeV = 90;
  for (int s = 0; s < 2; ++s) {
    // Cells 9 and 17 are the two parts of the price, 20 + 10 = 30, and cell 1 is the kind that the
    // terrain rules look at. Both sides get the same card, so the fixture serves tests of either
    // side.
    std::vector<eng::Cell> card(18, eng::Cell(0.0));
    card[1] = eng::Cell(kind);
    card[9] = 20.0;
    card[17] = 10.0;
    b.ButtoVL_side[static_cast<std::size_t>(s)] = card;
    b.fog[static_cast<std::size_t>(s)] = Fog(4);
    b.RangeO[static_cast<std::size_t>(s)] = {{{0, 200, 340, 499}, 7}};
    b.BuildingConsumeWheatV[static_cast<std::size_t>(s)] = 20;
    b.FlagMaxV[static_cast<std::size_t>(s)] = 2;
  }
  b.FlagConsumeWheatVL = 5;
  b.MagicDelayTimeL = {0, 120};
  b.MagicNumberV = {1, 1};
  b.MountO = {{100, 300, 140, 340}};
  b.ForestO = {{200, 300, 240, 340}};
  b.WaterO = {{300, 300, 330, 340}};
  b.touchX = 50;
  b.touchY = 300;
  return b;
}

int Made(const ProvisionsBattle& b, const std::string& kind) {
  int n = 0;
  for (const Placed& p : b.made)
    if (p.kind == kind) ++n;
  return n;
}

struct ArmyRow {
  const char* name;
  const char* kind;
  double stock, x, y;
  std::function<void(ProvisionsBattle&)> setup;
  bool placed;
};

// The stock test accepts equality: 30 pays for the card and leaves 0, while 29 is refused and
// stays 29. The x limit is exclusive: 8, half of the 16-unit cell, fails and 9 passes.
TEST(ProvisionsPlacement, ArmiesAgainstTheBandStockTerrainAndOccupation) {
  auto none = [](ProvisionsBattle&) {};
  const ArmyRow rows[] = {
      {"a stock equal to the cost", "Foot", 30, 50, 300, none, true},
      {"one wheat short", "Foot", 29, 50, 300, none, false},
      {"Horse on a mountain", "Horse", 100, 120, 320, none, false},
      {"Horse in a forest", "Horse", 100, 220, 320, none, false},
      {"Foot on a mountain", "Foot", 100, 120, 320, none, true},
      {"Archers in a forest", "Archers", 100, 220, 320, none, true},
      {"Foot on water", "Foot", 100, 310, 320, none, false},
      {"at the band's lower limit", "Foot", 100, 50, 500, none, false},
      {"x at half a cell", "Foot", 100, 8, 300, none, false},
      {"x just inside", "Foot", 100, 9, 300, none, true},
      {"outside every placement area", "Foot", 100, 50, 150, none, false},
      {"nothing selected", "Foot", 100, 50, 300, [](ProvisionsBattle& b) { b.SelectionUnitNumberV = -1; }, false},
      {"paused", "Foot", 100, 50, 300, [](ProvisionsBattle& b) { b.StopKey = 1; }, false},
      {"before the battle starts", "Foot", 100, 50, 300, [](ProvisionsBattle& b) { b.BattleStartV = 0; }, false},
      {"a unit within its limit", "Foot", 100, 50, 300,
       [](ProvisionsBattle& b) {
         // OurL and EnemyL hold indexes into units, so a unit is pushed first and then listed by
         // its index. This one is the computer's, which shows that the other side's units keep the
         // ground occupied too.
         ProvisionsUnit u;
         u.x = 50, u.y = 315, u.width = 16;  // 15 < 8 + 8
         b.units.push_back(u);
         b.EnemyL = {0};
       },
       false},
      {"a unit just past its limit", "Foot", 100, 50, 300,
       [](ProvisionsBattle& b) {
         ProvisionsUnit u;
         // 316 - 300 = 16 equals half the unit's width plus half a cell, and the distance has to
         // be below that sum to refuse the placement.
         u.x = 50, u.y = 316, u.width = 16;
         b.units.push_back(u);
         b.OurL = {0};
       },
       true},
  };
  for (const ArmyRow& r : rows) {
    ProvisionsBattle b = Battle(r.kind);
    b.ArmySelectionKeyL[1] = 1;
    b.WheatVL[1] = r.stock;
    b.touchX = r.x;
    b.touchY = r.y;
    r.setup(b);
    GenerationSc(b, 1);
    EXPECT_EQ(Made(b, "ArmyO"), r.placed ? 1 : 0) << r.name;
    EXPECT_EQ(b.WheatVL[1], r.placed ? r.stock - 30 : r.stock) << r.name;
    if (r.placed) {
      EXPECT_EQ(b.CastleExpL[1], 10) << r.name;
      EXPECT_EQ(b.MotherBuildingID, 7) << r.name;
      EXPECT_EQ(b.ConsumeWheatV, 30) << r.name;
      EXPECT_EQ(b.OurV, 1) << r.name;
    }
  }
}

TEST(ProvisionsPlacement, TheComputersBandIsMirrored) {
  const std::pair<double, bool> rows[] = {{300, true}, {499, true}, {500, false}, {-99, true}, {-100, false}};
  for (const auto& [y, placed] : rows) {
    ProvisionsBattle b = Battle();
    // The area is stretched to y -200 to 600, beyond the band at both ends, so that the band's own
    // limits decide. Both are exclusive: -99 and 499 pass, -100 and 500 do not.
    b.RangeO[0] = {{{0, -200, 340, 600}, 3}};
    b.ArmySelectionKeyL[0] = 1;
    b.WheatVL[0] = 30;
    // For side 0 the point comes from EnemyMouseX and EnemyMouseY; the touch, still at (50, 300),
    // would pass in every row.
    b.EnemyMouseX = 50;
    b.EnemyMouseY = y;
    GenerationSc(b, 0);
    EXPECT_EQ(Made(b, "ArmyO"), placed ? 1 : 0) << "y " << y;
    EXPECT_EQ(b.WheatVL[1], 0) << "the player's stock is not touched";
  }
}

TEST(ProvisionsPlacement, ArmyThenBuildingFromTheSameStock) {
  // One call serves the army first and the building from what is left. From 50 the army takes 30
  // and the building the remaining 20; from 49 just 19 remain, so the building is refused and the
  // army stays. Both go to the same point, so an army just made is no obstacle for the building.
  const std::pair<double, int> rows[] = {{50, 2}, {49, 1}};
  for (const auto& [stock, count] : rows) {
    ProvisionsBattle b = Battle();
    b.ArmySelectionKeyL[1] = b.BuildingSelectionKeyL[1] = 1;
    b.WheatVL[1] = stock;
    GenerationSc(b, 1);
    EXPECT_EQ(static_cast<int>(b.made.size()), count) << stock;
    EXPECT_EQ(b.made[0].kind, "ArmyO");
    EXPECT_EQ(b.WheatVL[1], stock - (count == 2 ? 50 : 30));
    EXPECT_EQ(b.CastleExpL[1], 10 * count);
  }
}

TEST(ProvisionsPlacement, BuildingsNeedClearFogAndRoomFromOtherBuildings) {
  const std::pair<int, bool> fogRows[] = {{4, true}, {5, false}, {6, false}, {2, true}};
  for (const auto& [tile, placed] : fogRows) {
    ProvisionsBattle b = Battle();
    b.fog[1] = Fog(tile);
    b.BuildingSelectionKeyL[1] = 1;
    b.WheatVL[1] = 20;
    b.touchX = 50, b.touchY = 100;  // buildings need no placement area
    GenerationSc(b, 1);
    EXPECT_EQ(Made(b, "BuildingO"), placed ? 1 : 0) << "fog tile " << tile;
  }
  ProvisionsBattle b = Battle();
  ProvisionsUnit house;
  house.ServiceV = "Building";
  house.army = false;
  house.x = 50, house.y = 160, house.width = 16;  // 60 < 8 + 56 away
  b.units.push_back(house);
  b.OurL = {0};
  // The building is measured against 8 + 56 = 64 and the army against 8 + 8 = 16, so the same
  // distance of 220 - 160 = 60 refuses one and admits the other. The refusal does not end the
  // call.
  b.BuildingSelectionKeyL[1] = b.ArmySelectionKeyL[1] = 1;
  b.WheatVL[1] = 100;
  b.touchX = 50, b.touchY = 220;
  GenerationSc(b, 1);
  EXPECT_EQ(Made(b, "BuildingO"), 0) << "within three and a half cells of a building";
  EXPECT_EQ(Made(b, "ArmyO"), 1) << "an army only keeps half a cell";
}

TEST(ProvisionsPlacement, FlagsAndFlagDestroyers) {
  ProvisionsBattle b = Battle();
  // InstallFlagSelectionKeyL turns the flag mode on and InstallFlagKeyL picks what it lays: 1 a
  // flag, 0 a flag destroyer. Tile 5, which stops a building, stops neither.
  b.InstallFlagSelectionKeyL[1] = 1;
  b.InstallFlagKeyL[1] = 1;
  b.WheatVL[1] = 100;
  b.fog[1] = Fog(5);
  GenerationSc(b, 1);
  EXPECT_EQ(b.flags[1], 1);
  EXPECT_EQ(b.WheatVL[1], 95);
  EXPECT_EQ(b.FlagKey[1], 90);
  GenerationSc(b, 1);
  EXPECT_EQ(b.flags[1], 1) << "the flag cooldown runs";
  // The cooldown is cleared by hand so that the next refusal comes from the count having reached
  // FlagMaxV, which is 2.
  b.FlagKey[1] = 0;
  b.flags[1] = 2;
  GenerationSc(b, 1);
  EXPECT_EQ(b.flags[1], 2) << "at the flag maximum";
  b.InstallFlagKeyL[1] = 0;
  GenerationSc(b, 1);
  GenerationSc(b, 1);
  EXPECT_EQ(b.flagDestroyers[1], 2) << "destroyers cost nothing and have no limit";
  EXPECT_EQ(b.WheatVL[1], 95);
  b.fog[1] = Fog(6);
  GenerationSc(b, 1);
  EXPECT_EQ(b.flagDestroyers[1], 2) << "nothing in deep fog";
}

TEST(ProvisionsPlacement, MagicAtAnyXWithoutALowerBoundButNotWhileItsDelaysRun) {
  ProvisionsBattle b = Battle();
  b.MagicSelectionKeyL[1] = 1;
  b.touchX = 2, b.touchY = -300;
  GenerationSc(b, 1);
  ASSERT_EQ(Made(b, "GlobalMagicO"), 1);
  EXPECT_EQ(b.MagicKeyL[1], 90);
  EXPECT_EQ(b.MagicDelayTimeSaveL[1][1], 120);
  // A cast starts two separate waits, 90 for the side and 120 for the magic itself. From here on
  // one is cleared while the other is held above 0, which shows that either alone blocks the next
  // cast.
  b.MagicKeyL[1] = 0;
  GenerationSc(b, 1);
  EXPECT_EQ(Made(b, "GlobalMagicO"), 1) << "the magic's own delay runs";
  b.MagicDelayTimeSaveL[1][1] = 0;
  b.MagicKeyL[1] = 1;
  GenerationSc(b, 1);
  EXPECT_EQ(Made(b, "GlobalMagicO"), 1) << "the side's cooldown runs";
  b.MagicKeyL[1] = 0;
  b.touchY = 500;
  GenerationSc(b, 1);
  EXPECT_EQ(Made(b, "GlobalMagicO"), 1) << "past the upper limit";
  b.touchY = 499;
  // No wait was cleared since the refused cast at 500, so this success also shows that a refusal
  // starts neither wait.
  GenerationSc(b, 1);
  EXPECT_EQ(Made(b, "GlobalMagicO"), 2);
}

TEST(ProvisionsSupply, ProductionRatesAndTheEnds) {
  ProvisionsBattle b;
  ProvisionsUnit u;
  u.OurV = 0;
  // The numbers differ so that each result shows its source: the stock gains 12, the value of
  // ProvisionsMaxV, ProvisionsV takes ProvisionsVI, and timer1 takes ProvisionTimeV, or AlarmV1
  // while the battle is paused.
  u.ProvisionsMaxV = 12, u.ProvisionsVI = 3, u.ProvisionsV = 0, u.ProvisionTimeV = 60, u.AlarmV1 = 7;
  ProductionWheatSc(b, u);
  EXPECT_EQ(b.WheatVL[0], 12);
  EXPECT_EQ(u.ProvisionsV, 3);
  EXPECT_EQ(u.timer1, 60);
  b.StopKey = 1;
  ProductionWheatSc(b, u);
  EXPECT_EQ(b.WheatVL[0], 12) << "paused: only the timer re-arms";
  EXPECT_EQ(u.timer1, 7);
  u.SpeedVI = 2;
  SetSpeedSc(u, 1.5);
  EXPECT_EQ(u.SpeedV, 3);
  EXPECT_EQ(u.pathSpeed, 3);
  u.ProvisionTimeVI = 40;
  SetProvisionTimeSc(u, 0.5);
  EXPECT_EQ(u.ProvisionTimeV, 20);
  // The order matters: the retreat marks the defeat and leaves the battle paused, and BattleEndSc
  // then takes OurCastleHp to 0 and lifts the pause.
  RetreatSc(b);
  EXPECT_EQ(b.DefeatKey, 1);
  EXPECT_EQ(b.battleEndRuns, 1);
  EXPECT_EQ(b.StopKey, 1);
  BattleEndSc(b);
  EXPECT_EQ(b.OurCastleHp, 0);
  EXPECT_EQ(b.StopKey, 0);
  ProvisionsBattle ended;
  ended.BattleEndKey = 1;
  BattleEndSc(ended);
  EXPECT_EQ(ended.OurCastleHp, 1);
}

TEST(ProvisionsFog, TheDiscTurnsFogAndDeepFogClearAndLeavesOtherTiles) {
  FogLayer f = Fog(5);
  f.set(88, 56, 6);
  f.set(72, 88, 2);
  ClearFogDisc(f, 16, 88, 88, 32);  // two cells each way around cell (5, 5)
  auto tile = [&](int c, int r) { return f.at(c * 16 + 1, r * 16 + 1); };
  // The cleared shape is not symmetric: (4, 3) is cleared but (4, 7), equally far from the centre
  // cell, is not. The two lists pin that shape, so a tidier circle formula would break the test.
  const int cleared[][2] = {{5, 3}, {5, 4}, {5, 5}, {5, 6}, {5, 7}, {4, 3}, {4, 4}, {4, 6},
                            {6, 3}, {6, 4}, {6, 5}, {6, 6}, {3, 5}, {7, 5}};
  for (const auto& c : cleared) EXPECT_EQ(tile(c[0], c[1]), 4) << c[0] << "," << c[1];
  EXPECT_EQ(tile(4, 5), 2) << "other tiles stay";
  const int kept[][2] = {{5, 2}, {5, 8}, {4, 7}, {3, 4}, {8, 5}};
  for (const auto& c : kept) EXPECT_EQ(tile(c[0], c[1]), 5) << c[0] << "," << c[1];
  FogLayer g = Fog(5);
  ClearFogDisc(g, 0, 88, 88, 32);
  EXPECT_EQ(g.at(88, 88), 5) << "no cell size: nothing cleared";
}

struct ExposureRow {
  const char* name;
  int ourTile;
  double shotSide;
  bool magic, army, visible;
};

TEST(ProvisionsFog, AComputerUnitIsExposedByThePlayersShots) {
  const ExposureRow rows[] = {
      {"hit by a player projectile", 5, 1, false, true, true},
      {"hit while on tile 2 of the player's fog", 2, 1, false, true, false},
      {"hit by its own side's projectile", 5, 0, false, true, false},
      {"an army under the player's magic", 5, 1, true, true, true},
      {"a building under the player's magic", 5, 1, true, false, false},
  };
  for (const ExposureRow& r : rows) {
    ProvisionsBattle b = Battle();
    b.fog[1] = Fog(r.ourTile);
    b.fog[0] = Fog(5);
    ProvisionsUnit u;
    u.OurV = 0;
    u.army = r.army;
    // The unit lies inside the shot's rectangle from 150 to 170 in every row, so the rows differ
    // in the shot's side and type, the tile and whether the unit is an army, not in whether it is
    // hit.
    u.x = 160, u.y = 160, u.width = 16;
    const ProvisionsBattle::Shot shot{{150, 150, 170, 170}, r.shotSide};
    (r.magic ? b.GlobalMagicO : b.BulletO).push_back(shot);
    FogSc(b, u, 48);
    EXPECT_EQ(u.EnemyVisibleKey, r.visible ? 1 : 0) << r.name;
    EXPECT_EQ(u.timer3, r.visible ? 20 : -1) << r.name;
    EXPECT_EQ(b.fog[1].at(160, 160), r.visible ? 4 : r.ourTile) << r.name;
    // y 208 is three cells from the unit, which its own side's sight of 48 reaches and the
    // player's view, opened by the unit's width of 16, does not.
    EXPECT_EQ(b.fog[1].at(160, 208), r.ourTile) << r.name << ": the player sees only its width around it";
    EXPECT_EQ(b.fog[0].at(160, 208), 4) << r.name << ": its own side sees its sight";
  }
  // OurV is left at its default, which FogSc treats as the player's side.
  ProvisionsBattle b = Battle();
  b.fog[1] = Fog(6);
  ProvisionsUnit mine;
  mine.x = 160, mine.y = 160;
  FogSc(b, mine, 48);
  EXPECT_EQ(b.fog[1].at(160, 208), 4) << "a player unit clears the player's fog";
}

}  // namespace
