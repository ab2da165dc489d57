// Routes of the dormant provisions battle and the computer's choices, by
// direct calls with scripted draws.
#include <gtest/gtest.h>

#include <cmath>

#include "remnant/provisions_routes.h"

namespace {

using namespace remnant;

ProvisionsUnit Unit(double side, double x, double y, const char* kind = "Foot") {
  ProvisionsUnit u;
  u.OurV = side;
  u.ServiceV = kind;
  u.x = x, u.y = y, u.width = 16, u.height = 16;
  u.SpeedV = 2;
  u.DestinationXV = u.DestinationXVI = x;
  u.DestinationYV = u.DestinationYVI = y;
  return u;
}

struct Routes {
  ProvisionsBattle b;
  RouteField f;
  Routes() {
    b.BinV = 16;
    f.grid_create_widthV = 20;
    f.grid_create_heightV = 20;
    f.EnemyCastleY = 32;  // the grid starts at y 0
  }
  // Returns the index that the side lists and FindingRouteSc use for the unit. The unit is copied,
  // so later changes go through w.b.units, and a reference into that vector must be taken after
  // the last add, since a push may move its elements.
  int add(const ProvisionsUnit& u) {
    b.units.push_back(u);
    const int i = static_cast<int>(b.units.size()) - 1;
    (u.OurV == 1 ? b.OurL : b.EnemyL).push_back(i);
    return i;
  }
};

struct PoolRow {
  const char* name;
  double p1, m1, p2, m2, r1, r2;
};

TEST(ProvisionsRoutes, TouchingArmiesPoolToACommonFillRatio) {
  const PoolRow rows[] = {
      {"10/20 and 30/40", 10, 20, 30, 40, 40.0 / 60 * 20, 40.0 / 60 * 40},
      {"both full", 20, 20, 40, 40, 20, 40},
      {"both holds empty: nothing to share", 0, 0, 0, 0, 0, 0},
  };
  for (const PoolRow& r : rows) {
    Routes w;
    // One step of unit 0 changes both units: 40 provisions over a joint capacity of 60 fill each
    // to two thirds, 13.33 of 20 and 26.67 of 40, and the total stays 40. With two capacities of 0
    // the ratio would be 0 / 0, hence the check for NaN.
    ProvisionsUnit a = Unit(1, 100, 100), c = Unit(1, 120, 100);  // a gap of 4
    a.ProvisionsV = r.p1, a.ProvisionsMaxV = r.m1;
    c.ProvisionsV = r.p2, c.ProvisionsMaxV = r.m2;
    w.add(a);
    w.add(c);
    FindingRouteSc(w.b, w.f, 0);
    EXPECT_NEAR(w.b.units[0].ProvisionsV, r.r1, 1e-9) << r.name;
    EXPECT_NEAR(w.b.units[1].ProvisionsV, r.r2, 1e-9) << r.name;
    EXPECT_FALSE(std::isnan(w.b.units[0].ProvisionsV)) << r.name;
  }
  EXPECT_NEAR(40.0 / 60 * 20, 13.33, 0.01);
  EXPECT_NEAR(40.0 / 60 * 40, 26.67, 0.01);
}

TEST(ProvisionsRoutes, WhoStandsInWhoseWay) {
  Routes w;
  ProvisionsUnit house = Unit(1, 100, 140);
  house.army = false;
  house.ServiceV = "Building";
  house.BuildingID = 5;
  w.add(Unit(1, 100, 100));        // 0: created first
  w.add(Unit(1, 110, 100));        // 1: overlapping 0, created later
  w.add(house);                    // 2
  ProvisionsUnit late = Unit(1, 100, 120);  // 3: touching the house, placed from it
  // The mother id matches the house's BuildingID. Units 3 and 5 both stand 4 from the house, on
  // opposite sides, so this match is what keeps the house out of one list and in the other.
  late.MotherBuildingID = 5;
  w.add(late);
  w.add(Unit(1, 100, 80 - 12));    // 4: a gap of 12 from 0, more than half a cell
  ProvisionsUnit stranger = Unit(1, 100, 160);  // 5: touching the house from below
  w.add(stranger);
  FindingRouteSc(w.b, w.f, 0);
  // The index order stands for the order of creation. Of two armies this close the later one has
  // the earlier in its way and not the reverse, so the pair does not block each other. Unit 3, a
  // gap of 4 from unit 0, stays off this list too.
  EXPECT_EQ(w.b.units[0].ContactL, (std::vector<int>{4})) << "the later unit 1 is not in 0's way";
  FindingRouteSc(w.b, w.f, 1);
  EXPECT_EQ(w.b.units[1].ContactL, (std::vector<int>{0, 4})) << "but 0 is in 1's way";
  FindingRouteSc(w.b, w.f, 5);
  EXPECT_EQ(std::count(w.b.units[5].ContactL.begin(), w.b.units[5].ContactL.end(), 2), 1);
  FindingRouteSc(w.b, w.f, 3);
  EXPECT_EQ(std::count(w.b.units[3].ContactL.begin(), w.b.units[3].ContactL.end(), 2), 0)
      << "never its own building";
}

TEST(ProvisionsRoutes, AnEnemyAtExactlyTheAttackRangeStopsTheUnit) {
  // The limit is inclusive: a gap of 20 equals AttackRangeV, sets BattleOnKey and halts the unit,
  // while 20.5 leaves it moving at its SpeedV of 2.
  const std::pair<double, bool> rows[] = {{20, true}, {20.5, false}};
  for (const auto& [gap, stops] : rows) {
    Routes w;
    ProvisionsUnit a = Unit(1, 100, 100);
    a.AttackRangeV = 20;
    w.add(a);
    w.add(Unit(0, 100 + 16 + gap, 100));
    FindingRouteSc(w.b, w.f, 0);
    EXPECT_EQ(w.b.units[0].BattleOnKey, stops ? 1 : 0) << gap;
    EXPECT_EQ(w.b.units[0].pathSpeed, stops ? 0 : 2) << gap;
  }
}

TEST(ProvisionsRoutes, CatchingResetsToTheStandingDestinationThenLooksAtEnemies) {
  Routes w;
  ProvisionsUnit a = Unit(1, 40, 40);
  a.DestinationXV = 300, a.DestinationYV = 300;  // a catch under way
  a.DestinationXVI = 56, a.DestinationYVI = 200;
  a.SightV = 30;
  w.add(a);
  w.add(Unit(0, 40, 100));  // a gap of 44 <= 16 + 30
  // CatchSc puts the standing destination back, and the enemy is taken up in the routing step that
  // follows. That step overwrites (56, 200) with the enemy's place (40, 100), keeps its index 1 in
  // FlagID and finds the path in the same call, which clears NewRouteKey.
  CatchSc(w.b, w.f, 0, true);
  EXPECT_EQ(w.b.units[0].DestinationXV, 56) << "no flags: back to the standing destination";
  EXPECT_EQ(w.b.units[0].DestinationYV, 200);
  FindingRouteSc(w.b, w.f, 0);
  EXPECT_EQ(w.b.units[0].FlagID, 1) << "the enemy in sight is caught and routed to at once";
  EXPECT_EQ(w.b.units[0].DestinationXV, 40);
  EXPECT_EQ(w.b.units[0].DestinationYV, 100);
  EXPECT_EQ(w.b.units[0].FindRouteKey, 1);
  EXPECT_EQ(w.b.units[0].NewRouteKey, 0);
  EXPECT_FALSE(w.b.units[0].path.empty());
}

TEST(ProvisionsRoutes, RerouteShiftsTheDestinationAndPutsItBack) {
  Routes w;
  ProvisionsUnit a = Unit(1, 40, 40);
  a.DestinationXV = 200, a.DestinationYV = 200;
  a.NewRouteKey = 1;
  w.add(a);
  // 192 / 16 = 12, so cell (12, 12) is blocked and the first search fails. The second, one cell
  // down, ends at (12, 13), and restoring the destination lets later routing still aim at the
  // place asked for.
  w.b.WaterO = {{192, 192, 208, 208}};  // the destination's cell only
  FindingRouteSc(w.b, w.f, 0);
  const ProvisionsUnit& u = w.b.units[0];
  EXPECT_EQ(u.FindRouteKey, 1);
  EXPECT_EQ(u.NewRouteKey, 0);
  ASSERT_FALSE(u.path.empty());
  EXPECT_EQ(u.path.back(), (std::pair<int, int>{12, 13})) << "one cell lower for a player unit";
  EXPECT_EQ(u.DestinationYV, 200) << "the destination returns";
  EXPECT_EQ(w.f.searches, 2);
}

TEST(ProvisionsRoutes, NoPathGivesUpAtMostOncePer30Frames) {
  Routes w;
  ProvisionsUnit a = Unit(1, 40, 40);
  // 1000 / 16 is 62, far past the 20 columns, so no shift by rows can bring the destination onto
  // the grid.
  a.DestinationXV = 1000, a.DestinationYV = 1000;  // off the grid
  a.NewRouteKey = 1;
  w.add(a);
  ProvisionsUnit& u = w.b.units[0];
  FindingRouteSc(w.b, w.f, 0);
  EXPECT_EQ(u.timer2, 30);
  EXPECT_EQ(u.pathSpeed, 0);
  EXPECT_TRUE(u.path.empty());
  EXPECT_EQ(u.NewRouteKey, 1);
  EXPECT_EQ(w.f.searches, 20) << "one search per row of the grid";
  int giveUps = 1;
  for (int frame = 1; frame <= 60; ++frame) {
    // timer2 limits the giving up and not the searching: it is back at 30 after 28 ticks, so 60
    // more frames add two give-ups, while NewRouteKey stays 1 and each of the 61 steps runs its 20
    // searches, 1220 in all.
    TickRouteTimers(u);
    FindingRouteSc(w.b, w.f, 0);
    if (u.timer2 == 30) ++giveUps;
  }
  EXPECT_EQ(giveUps, 3) << "at frames 0, 28 and 56";
  EXPECT_EQ(w.f.searches, 61 * 20) << "and the search is repeated every step";
}

TEST(ProvisionsRoutes, HorsesRouteAroundMountainsAndForestsEveryoneAroundWater) {
  const std::pair<const char*, std::size_t> rows[] = {{"Foot", 1}, {"Horse", 3}};
  for (const auto& [kind, blocked] : rows) {
    Routes w;
    w.add(Unit(1, 40, 40, kind));
    // Each obstacle fills one 16-unit cell: columns 4, 6 and 8 of row 4. The cells are stored row
    // by row, so the water is entry 4 * 20 + 8 = 88.
    w.b.MountO = {{64, 64, 80, 80}};
    w.b.ForestO = {{96, 64, 112, 80}};
    w.b.WaterO = {{128, 64, 144, 80}};
    BuildGridSc(w.b, w.f, 0);
    const RouteGrid& g = w.f.grids[0];
    EXPECT_EQ(g.y, 0);
    EXPECT_EQ(g.cols, 20);
    EXPECT_EQ(g.rows, 21);
    const std::size_t open = static_cast<std::size_t>(std::count(g.blocked.begin(), g.blocked.end(), 0));
    EXPECT_EQ(g.blocked.size() - open, blocked) << kind;
    EXPECT_EQ(g.blocked[static_cast<std::size_t>(4 * 20 + 8)], 1) << kind << ": water blocks every kind";
  }
}

TEST(ProvisionsRoutes, FindDestinationMarchesToTheLineFirst) {
  Routes w;
  w.add(Unit(1, 40, 300));
  FindDestinationSc(w.b, 0, 100, 170, 50);
  EXPECT_EQ(w.b.units[0].DestinationXVI, 40);
  EXPECT_EQ(w.b.units[0].DestinationYVI, 100);
  EXPECT_EQ(w.b.units[0].timer0, 600);
  // 15 from the line at 100 counts as arrived and sets EndKey. The key is kept: back at y 400 the
  // unit still heads for the given point and not for the line.
  w.b.units[0].y = 115;
  FindDestinationSc(w.b, 0, 100, 170, 50);
  EXPECT_EQ(w.b.units[0].EndKey, 1);
  EXPECT_EQ(w.b.units[0].DestinationXVI, 170);
  w.b.units[0].y = 400;
  FindDestinationSc(w.b, 0, 100, 10, 20);
  EXPECT_EQ(w.b.units[0].DestinationYVI, 20) << "once at the line, always (x, y)";
}

// The computer's view: one seen cell at (32, 32) and two placing points.
ComputerChoice Seeing(Routes& w, std::initializer_list<const char*> kinds) {
  // The units stand at (40, 40), inside the 16-unit cell that starts at (32, 32), so they count as
  // seen. The stock of 1000 keeps the stock gate out of tests that do not set it. A kind's place
  // in EnemyUnitServiceL is its card number, Foot 0 to Prophet 3.
  for (const char* k : kinds) w.add(Unit(1, 40, 40, k));
  ComputerChoice c;
  c.TileAIFogCleanXL = {32};
  c.TileAIFogCleanYL = {32};
  c.TileAIRangeXL = {10, 20};
  c.TileAIRangeYL = {11, 21};
  c.EnemyUnitServiceL = {"Foot", "Horse", "Archers", "Prophet"};
  w.b.WheatVL[0] = 1000;
  c.EPMax = 100;
  return c;
}

struct CounterRow {
  const char* name;
  std::vector<const char*> seen;
  double r;
  const char* answer;
  double card;
};

TEST(ProvisionsChoice, CounterPickInProportionToWhatIsSeen) {
  const CounterRow rows[] = {
      {"Foot and Horse, low draw", {"Foot", "Horse"}, 0.49, "Horse", 1},
      {"Foot and Horse, high draw", {"Foot", "Horse"}, 0.5, "Archers", 2},
      {"Archers answered by Foot", {"Archers", "Archers"}, 0.9, "Foot", 0},
      {"Prophet answers itself", {"Prophet", "Foot"}, 0.99, "Prophet", 3},
      {"Priest is no card of the computer", {"Priest", "Priest"}, 0.1, "Random", -1},
      {"one unit only: the cell is skipped", {"Foot"}, 0.1, "Random", -1},
  };
  for (const CounterRow& r : rows) {
    Routes w;
    ComputerChoice c = Seeing(w, {});
    for (const char* k : r.seen) w.add(Unit(1, 40, 40, k));
    // The first draw picks the placing point, 0.6 * 2 = 1.2 giving entry 1 at x 20, and the second
    // picks the answer. With Foot and Horse seen each answer has half of the range, so 0.49 yields
    // Horse against Foot and 0.5 Archers against Horse.
    Draws d(std::vector<double>{0.6, r.r});
    ChooseUnitSc(c, w.b, "Random", d);
    EXPECT_EQ(c.UnitServiceV, r.answer) << r.name;
    EXPECT_EQ(c.EnemyCardNumberV, r.card) << r.name;
    EXPECT_EQ(c.XX, 20) << r.name << ": the random point";
  }
  Routes empty;
  ComputerChoice c = Seeing(empty, {"Foot", "Horse"});
  empty.b.units[0].x = empty.b.units[1].x = 200;  // outside the seen cell
  Draws d(std::vector<double>{0.6, 0.1});
  ChooseUnitSc(c, empty.b, "Random", d);
  EXPECT_EQ(c.UnitServiceV, "Random") << "nothing seen: no shares, no division";
  EXPECT_TRUE(c.EnemyEyeOurServiceL.empty());
}

TEST(ProvisionsChoice, StockGate) {
  struct Row {
    const char* name;
    double wheat, early, attacked, buildings, unitNot, buildingNot;
  };
  // Two units are seen, so the gate asks for 200 wheat and 199 sets UnitNotKey. Twice EPMax is
  // 240, so with four buildings a stock of 200 sets both keys and 250 clears them. The early stage
  // and an attacked castle get by with 10.
  const Row rows[] = {
      {"short of 100 a seen unit", 199, 0, 0, 0, 1, 0},
      {"enough, few buildings", 200, 0, 0, 0, 0, 0},
      {"enough, many buildings, under twice the reference", 199.5 + 0.5, 0, 0, 4, 1, 1},
      {"rich: both cleared", 250, 0, 0, 4, 0, 0},
      {"early stage keeps the unit key", 10, 1, 0, 0, 0, 0},
      {"the castle attacked", 10, 0, 1, 9, 0, 0},
  };
  for (const Row& r : rows) {
    Routes w;
    ComputerChoice c = Seeing(w, {"Foot", "Horse"});
    c.EPMax = 120;
    w.b.WheatVL[0] = r.wheat;
    c.EarlyStageKey = r.early;
    c.CastleAttackedKey = r.attacked;
    c.BuildingOC = r.buildings;
    Draws d(std::vector<double>{0.1});
    ChooseUnitSc(c, w.b, "Random", d);
    EXPECT_EQ(c.UnitNotKey, r.unitNot) << r.name;
    EXPECT_EQ(c.BuildingNotKey, r.buildingNot) << r.name;
  }
}

TEST(ProvisionsChoice, CastleWindowsSwitchAt15FromTheCastle) {
  struct Row {
    double unitX;
    double expectedX;
  };
  // Points of the front window only (170, 140), the right (220, 100), the left (110, 100).
  const Row rows[] = {{156, 170}, {184, 170}, {155, 110}, {185, 220}};
  // The castle is at x 170. Units at 156 and 184 are 14 from it sideways and select the front
  // window; at 155 and 185 they are 15 away and select the left or right one. EnemyCastleAttackID
  // is the index of the nearest unit, here 0.
  for (const Row& r : rows) {
    Routes w;
    w.add(Unit(1, r.unitX, 60));
    w.add(Unit(1, 170, 400));  // farther from the castle
    ComputerChoice c;
    c.EnemyCastleX = 170, c.EnemyCastleY = 40, c.CastleD = 64;
    c.TileAIRangeXL = {170, 220, 110};
    c.TileAIRangeYL = {140, 100, 100};
    Draws d(std::vector<double>{0});
    ChooseUnitSc(c, w.b, "CastleAttacked", d);
    EXPECT_EQ(c.EnemyCastleAttackID, 0) << r.unitX;
    EXPECT_EQ(c.UnitNotKey, 0) << r.unitX;
    EXPECT_EQ(c.TileCastleAttackXL, (std::vector<double>{r.expectedX})) << r.unitX;
    EXPECT_EQ(c.XX, r.expectedX) << r.unitX;
    EXPECT_EQ(c.serviceCalls, 1) << r.unitX;
  }
  Routes none;
  ComputerChoice c;
  c.TileAIRangeXL = {5};
  c.TileAIRangeYL = {6};
  Draws d(std::vector<double>{0});
  ChooseUnitSc(c, none.b, "CastleAttacked", d);
  EXPECT_EQ(c.XX, 5) << "no player unit: a random point";
  EXPECT_EQ(c.EnemyCastleAttackID, -1);
}

TEST(ProvisionsChoice, AnAttackedBuildingDrawsThePointBesideIt) {
  Routes w;
  ProvisionsUnit house = Unit(0, 100, 100);
  house.army = false;
  const int h = w.add(house);
  ComputerChoice c;
  c.BuildingAttackedOID = h;
  c.TileAIRangeXL = {100, 132, 133, 100};
  c.TileAIRangeYL = {84, 131, 100, 132};
  // Two of the four points qualify: x 133 and y 132 are just outside. 0.99 * 2 = 1.98 gives entry
  // 1, (132, 131), which goes to EnemyMouseX and EnemyMouseY, where GenerationSc reads the
  // computer's placing point.
  Draws d(std::vector<double>{0.99});
  ChooseUnitSc(c, w.b, "BuildingAttacked", d);
  EXPECT_EQ(c.TileBuildingAttackXL, (std::vector<double>{100, 132}));
  EXPECT_EQ(w.b.EnemyMouseX, 132);
  EXPECT_EQ(w.b.EnemyMouseY, 131);
}

TEST(ProvisionsChoice, TheDrawnActionSwitchesTheComputersModes) {
  Routes w;
  ComputerChoice c;
  // RAndomV is the action: 0 for a building, 1 for a flag, 2 for an army. With BuildingNotKey set
  // the building mode is still switched on, but EnemyGenerationKey stays 0.
  c.RAndomV = 0;
  c.BuildingNotKey = 1;
  Draws d(std::vector<double>{0.7});
  AICommonSc(c, w.b, d);
  EXPECT_EQ(w.b.BuildingSelectionKeyL[0], 1);
  EXPECT_EQ(w.b.ArmySelectionKeyL[0], 0);
  EXPECT_EQ(c.EnemyGenerationKey, 0);
  ComputerChoice army;
  army.RAndomV = 2;
  army.CastleAttackedKey = army.BuildingAttackedKey = 1;
  // 0.7 * 4 = 2.8 gives card 2. The army action also clears CastleAttackedKey, so one alarm is
  // answered once.
  army.EnemySelectionUnitLC = 4;
  AICommonSc(army, w.b, d);
  EXPECT_EQ(w.b.ArmySelectionKeyL[0], 1);
  EXPECT_EQ(army.CastleAttackedKey, 0);
  EXPECT_EQ(army.globalEnemyCardNumberV, 2);
  EXPECT_EQ(army.EnemyGenerationKey, 1);
  ComputerChoice noCards;
  noCards.RAndomV = 2;
  AICommonSc(noCards, w.b, d);
  EXPECT_EQ(noCards.EnemyGenerationKey, 0) << "no card to draw from";
  ComputerChoice flag;
  flag.RAndomV = 1;
  AICommonSc(flag, w.b, d);
  EXPECT_EQ(w.b.InstallFlagSelectionKeyL[0], 1);
}

}  // namespace
