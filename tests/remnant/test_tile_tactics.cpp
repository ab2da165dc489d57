// The dormant tile tactics: attack patterns and the range scan, facing,
// cancelling, the computer's move and the turn's stage flag.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "remnant/tile_tactics.h"

namespace {

using namespace remnant;
using Offsets = std::vector<std::pair<int, int>>;

// A 9 by 9 field of 32-unit cells, the scanner's side at (4, 4) and an
// enemy on every other cell.
struct Crowd {
  TileField f;
  // Each side can be chosen because healers need a field full of friends and attackers one full of
  // enemies.
  Crowd(double scannerSide = 1, double othersSide = 0) {
    f.BinV = 32;
    f.resize(9, 9);
    for (int r = 0; r < 9; ++r)
      for (int c = 0; c < 9; ++c) {
        TacUnit u;
        u.x = c * 32, u.y = r * 32;
        u.OurV = (c == 4 && r == 4) ? scannerSide : othersSide;
        // Taken before the push, this is the index the unit is about to get. Units go in row by
        // row, so index, cell and self agree.
        u.self = static_cast<int>(f.units.size());
        f.units.push_back(u);
        f.place(u.self);
      }
  }
  // Row times 9 plus column, so the unit at (4, 4) has index 40.
  static constexpr int kCentre = 4 * 9 + 4;
  // Turns the found units into offsets from the centre, x before y. Unit 32, at column 5 and row
  // 3, gives (1, -1). The order found is kept, so the comparison checks the scan order too.
  Offsets offsets(const std::vector<int>& targets) const {
    Offsets out;
    for (int t : targets)
      out.emplace_back(static_cast<int>(f.units[t].x / 32) - 4, static_cast<int>(f.units[t].y / 32) - 4);
    return out;
  }
};

struct RangeRow {
  const char* name;
  double AttackRangeV;
  bool attackO;
  double reachO;
  Offsets cells;  // in visiting order: row by row, then along the row
};

TEST(TileRange, PatternIsTheTensDigitAndReachTheUnits) {
  // The reach limits the column and row distances added together. That is why 12 stops at the four
  // nearest diagonals, since 1 + 1 already makes 2, while 53 takes the odd sums 1 and 3.
  const RangeRow rows[] = {
      {"12: diagonals, reach 2", 12, false, 0, {{-1, -1}, {1, -1}, {-1, 1}, {1, 1}}},
      {"53: odd sums up to 3", 53, false, 0,
       {{0, -3}, {-1, -2}, {1, -2}, {-2, -1}, {0, -1}, {2, -1}, {-3, 0}, {-1, 0}, {1, 0}, {3, 0},
        {-2, 1}, {0, 1}, {2, 1}, {-1, 2}, {1, 2}, {0, 3}}},
      {"23: pattern 2 has no cell", 23, false, 0, {}},
      {"01: straight lines, reach 1", 1, false, 0, {{0, -1}, {-1, 0}, {1, 0}, {0, 1}}},
      {"62: even sums", 62, false, 0,
       {{0, -2}, {-1, -1}, {1, -1}, {-2, 0}, {2, 0}, {-1, 1}, {1, 1}, {0, 2}}},
      {"AttackO of tens digit 0: diagonals", 4, true, 2, {{-1, -1}, {1, -1}, {-1, 1}, {1, 1}}},
      {"AttackO of tens 8 reads pattern 9: every cell", 80, true, 1,
       {{0, -1}, {-1, 0}, {1, 0}, {0, 1}}},
      {"reach 0", 90, false, 0, {}},
  };
  for (const RangeRow& r : rows) {
    Crowd c;
    // A copy, so the changed range and the key set by the scan do not alter the unit standing on
    // the field.
    TacUnit scanner = c.f.units[Crowd::kCentre];
    scanner.AttackRangeV = r.AttackRangeV;
    if (r.attackO) {
      scanner.kind = TacUnit::Kind::AttackO;
      // An attack object takes its reach from this value and just its pattern from AttackRangeV: 4
      // with a reach of 2 still finds the diagonals.
      scanner.BAttackRangeV = r.reachO;
    }
    const auto targets = AttackRangeSc(c.f, scanner, Crowd::kCentre, ScanAction::Mark);
    EXPECT_EQ(c.offsets(targets), r.cells) << r.name;
    EXPECT_EQ(c.f.markers.size(), r.cells.size()) << r.name;
    EXPECT_EQ(scanner.UnitAttackKey, r.cells.empty() ? 0 : 1) << r.name;
  }
  // The offset (1, 0) is refused by patterns 2, 3, 4, 10 and 11 alike.
  for (int p : {2, 3, 4, 10, 11}) EXPECT_FALSE(PatternAccepts(p, 1, 0)) << p;
  EXPECT_TRUE(PatternAccepts(7, 2, 1));
  EXPECT_FALSE(PatternAccepts(8, 0, 0));
}

TEST(TileRange, SkippedTargetsAndTheLineOfFire) {
  Crowd c;
  TacUnit scanner = c.f.units[Crowd::kCentre];
  scanner.AttackRangeV = 2;  // straight lines, reach 2
  c.f.units[4 * 9 + 5].AttackdeKey = 1;  // (1, 0) already attacked
  c.f.units[3 * 9 + 4].HpV = 0;          // (0, -1) dead
  // The hole spans x 108 to 116 and y 120 to 136, across the line from the scanner at (128, 128)
  // to the left. It stops both (-1, 0) and (-2, 0). A skipped unit does not block the line: (2, 0)
  // and (0, -2) are found behind one.
  c.f.BlackHoleO = {{108, 120, 116, 136}};  // half a cell left of the scanner
  const auto targets = AttackRangeSc(c.f, scanner, Crowd::kCentre, ScanAction::Mark);
  EXPECT_EQ(c.offsets(targets), (Offsets{{0, -2}, {2, 0}, {0, 1}, {0, 2}}));
  // A target standing on the given unit's cell is not one.
  Crowd d;
  TacUnit s2 = d.f.units[Crowd::kCentre];
  s2.AttackRangeV = 1;
  // The unit was placed before it is moved, so the scan still meets it in the cell above. Its own
  // position then rules it out and three targets are left.
  d.f.units[3 * 9 + 4].x = 4 * 32, d.f.units[3 * 9 + 4].y = 4 * 32;  // stands where the given unit is
  EXPECT_EQ(d.offsets(AttackRangeSc(d.f, s2, Crowd::kCentre, ScanAction::Mark)),
            (Offsets{{-1, 0}, {1, 0}, {0, 1}}));
}

TEST(TileRange, HealersActOnTheirOwnSideUntilTheLastRegularTurn) {
  struct Row {
    const char* name;
    double side, element, turn;
    std::size_t targets;
  };
  // Elements 2, 3 and 6 heal here and element 1 does not. The turn limit of 10 binds the
  // computer's side alone: at turn 11 its healer finds nobody, while the player's still finds all
  // four neighbours.
  const Row rows[] = {
      {"computer healer in time", 0, 2, 5, 4},   {"computer healer after the last turn", 0, 3, 11, 0},
      {"player healer after the last turn", 1, 6, 11, 4}, {"no healer", 0, 1, 5, 0},
  };
  for (const Row& r : rows) {
    Crowd c(r.side, r.side);  // everyone on the scanner's side
    c.f.EndTurnV = 10;
    c.f.GameTurnV = r.turn;
    TacUnit scanner = c.f.units[Crowd::kCentre];
    scanner.AttackRangeV = 1;
    scanner.ElementV = r.element;
    EXPECT_EQ(AttackRangeSc(c.f, scanner, Crowd::kCentre, ScanAction::Mark).size(), r.targets) << r.name;
  }
  Crowd c(1, 1);
  TacUnit attack = c.f.units[Crowd::kCentre];
  attack.kind = TacUnit::Kind::AttackO;
  // An AttackRangeV of 0 on an attack object reads as the diagonals, so a reach of 2 finds the
  // four corner neighbours.
  attack.AttackRangeV = 0;
  attack.BAttackRangeV = 2;
  EXPECT_EQ(AttackRangeSc(c.f, attack, Crowd::kCentre, ScanAction::Mark).size(), 4u) << "an attack acts on either side";
}

TEST(TileRange, EmptyCellsGetMarkersAtStages3And4AndPlansGoToTheOwner) {
  TileField f;
  f.BinV = 32;
  f.resize(5, 5);
  TacUnit owner, target;
  owner.OurV = 0, owner.x = 0, owner.y = 0, owner.self = 0;
  target.OurV = 1, target.x = 64, target.y = 64, target.self = 1;
  f.units = {owner, target};
  f.place(0);
  f.place(1);
  TacUnit tile;
  tile.kind = TacUnit::Kind::Tile;
  // The tile stands for a place its owner could attack from: cell (2, 1), with the enemy right
  // below at (2, 2). Its own number 7 differs from the owner's 0, so the markers and the plan can
  // be told apart.
  tile.OurV = 0, tile.x = 64, tile.y = 32, tile.AttackRangeV = 1, tile.ParentID = 0, tile.self = 7;
  f.OurTurnStageV = 3;
  AttackRangeSc(f, tile, 0, ScanAction::Plan);
  // The plan goes to the unit named by ParentID, in cells and not in units: the target at 64 / 32
  // = 2, and the tile it is reached from at row 1.
  EXPECT_EQ(f.units[0].AIAttackOXVL, (std::vector<double>{2}));
  EXPECT_EQ(f.units[0].AIAttackOYVL, (std::vector<double>{2}));
  EXPECT_EQ(f.units[0].AIAttackTileOYVL, (std::vector<double>{1}));
  EXPECT_EQ(tile.AttackOnKey, 1);
  // A reach of 1 covers four cells; the enemy holds one, and the three empty ones get a marker
  // that belongs to the tile.
  EXPECT_EQ(std::count_if(f.markers.begin(), f.markers.end(),
                          [](const Marker& m) { return m.kind == "AttackTileO1" && m.ParentID == 7; }),
            3);
  f.markers.clear();
  f.OurTurnStageV = 2;
  AttackRangeSc(f, tile, 0, ScanAction::Plan);
  EXPECT_TRUE(f.markers.empty());
}

TEST(TileFacing, QuadrantsAndTheFacingFactor) {
  // Each quarter keeps its upper edge: 45 is still facing 0 and 46 is 1. Above 315 the facing
  // wraps round to 0.
  const std::pair<double, double> rows[] = {{0, 0},   {45, 0},  {46, 1},  {135, 1}, {136, 2},
                                            {225, 2}, {226, 3}, {315, 3}, {316, 0}, {359, 0}};
  for (const auto& [deg, facing] : rows) EXPECT_EQ(DirectionSC(deg), facing) << deg;
  TacUnit a, t;
  a.DirectionV = t.DirectionV = 1;
  t.AttackRangeV = 51;
  // With both facing the same way, 51 triples the factor and 50 leaves it at 1. At 50, opposite
  // facings give 0.5 and a quarter turn gives 1.
  EXPECT_EQ(DirectionPactorSc(a, t), 3);
  t.AttackRangeV = 50;
  EXPECT_EQ(DirectionPactorSc(a, t), 1);
  t.DirectionV = 3;
  EXPECT_EQ(DirectionPactorSc(a, t), 0.5);
  t.DirectionV = 2;
  EXPECT_EQ(DirectionPactorSc(a, t), 1);
}

TEST(TileTurn, CancelReturnsUnfinishedPlayerUnitsToTheirTurnsStart) {
  TileField f;
  f.units.resize(3);
  // Unit 0 is untouched, unit 1 has finished its turn and unit 2 is in the middle of a move, so
  // the cancel has to treat them differently.
  f.OurL = {0, 1, 2};
  f.units[1].EndKey = 1;
  f.units[1].MyTurnKey = 1;
  f.units[2].MovingKey = 1;
  f.units[2].AIAttackOXVL = {1};
  f.units[2].MovingTileCoordinateXL = {3};
  f.OurTurnStageV = 2;
  f.OurContronUnitIndexV = 0;
  // The second argument is the unit that runs the routine, the third the one to take control. Unit
  // 0 already has control, so nothing changes; the same call from unit 1 goes through.
  CancleSc(f, 0, 2);
  EXPECT_EQ(f.OurTurnStageV, 2) << "the running unit is the one under control";
  CancleSc(f, 1, 2);
  EXPECT_EQ(f.OurTurnStageV, 0);
  EXPECT_EQ(f.OurContronUnitIndexV, 2);
  EXPECT_EQ(f.units[2].MovingKey, 0);
  EXPECT_TRUE(f.units[2].AIAttackOXVL.empty());
  EXPECT_TRUE(f.units[2].MovingTileCoordinateXL.empty());
  EXPECT_EQ(f.units[1].MyTurnKey, 1) << "a finished unit keeps its state";
  // Stage and control are set back so that the stage is what stops this call from handing control
  // to unit 1.
  f.OurTurnStageV = 3;
  f.OurContronUnitIndexV = 0;
  CancleSc(f, 1, 1);
  EXPECT_EQ(f.OurContronUnitIndexV, 0) << "only at stage 2";
}

TEST(TileTurn, AttackAndEndOfMove) {
  TileField f;
  f.BinV = 32;
  f.resize(4, 4);
  TacUnit a, t;
  // The attacker is one cell down and the target one cell right, with y growing downward, so the
  // shot goes up and right at 45 degrees.
  a.x = 0, a.y = 32, a.MyTurnKey = 1;
  t.x = 32, t.y = 0, t.OurV = 0;
  f.units = {a, t};
  f.place(0);
  f.place(1);
  f.EnemyID = 1;
  // The attack reports the end of the turn through this variable of the caller, apart from the
  // keys it changes on the unit.
  double callerEnd = 0;
  MakeAttackOSc(f, 0, callerEnd);
  EXPECT_EQ(f.OurTurnStageV, 5);
  EXPECT_EQ(f.units[1].AttackdeKey, 1);
  EXPECT_DOUBLE_EQ(f.units[0].direction, 45);
  EXPECT_EQ(f.attacks.size(), 1u);
  EXPECT_EQ(f.units[0].MyTurnKey, 0);
  // Control goes to -1, no unit, as soon as the attack is made.
  EXPECT_EQ(f.OurContronUnitIndexV, -1);
  EXPECT_EQ(callerEnd, 1);
  // The end of a move without an attack ends the unit's turn.
  f.OurTurnStageV = 3;
  f.units[0].MovingKey = 1;
  PathEndSc(f, 0);
  EXPECT_EQ(f.units[0].EndKey, 1);
  EXPECT_EQ(f.OurTurnStageV, 0);
  EXPECT_EQ(f.EndUnitV, 1);
  // A dead unit with an attack planned ends too.
  f.units[0].UnitAttackKey = 1;
  // With no hit points the planned attack must be dropped, or the turn would wait for a blow that
  // the unit can no longer strike.
  f.units[0].HpV = 0;
  f.units[0].EndKey = 0;
  PathEndSc(f, 0);
  EXPECT_EQ(f.units[0].UnitAttackKey, 0);
  EXPECT_EQ(f.units[0].EndKey, 1);
}

TEST(TileTurn, TheComputersMoveComparesCellsWithPixels) {
  TileField f;
  f.BinV = 32;
  f.resize(10, 10);
  TacUnit u, enemy;
  u.OurV = 0, u.AttackRangeV = 3, u.x = 0, u.y = 0;
  enemy.OurV = 1, enemy.x = 96, enemy.y = 0;
  u.EnemyL = {1};
  // Cells to choose from are kept in cells, while units stand in pixels: columns 0, 2 and 3 lie at
  // 0, 64 and 96, and the enemy is at 96.
  u.MovingTileCoordinateXL = {0, 2, 3};
  u.MovingTileCoordinateYL = {0, 0, 0};
  f.units = {u, enemy};
  Draws d(std::vector<double>{0.5});
  WhitoutAttackSc(f, 0, d);
  // Distances 96, 32, 0: the nearest cell is the enemy's own, and 0 is not
  // above the reach minus 1 (2), so the cell at 32 pixels is taken.
  EXPECT_EQ(f.MovingXV, 2);
  EXPECT_EQ(f.units[0].TileUnitID, -1);
  EXPECT_EQ(f.OurTurnStageV, 3);
  // A boss waits in its own cell in the first turns.
  f.units[0].BossKey = 1;
  // Pixel 160 is column 5, which is not among the listed cells, so the result 5 can come just from
  // the boss's own place.
  f.units[0].x = 32 * 5;
  f.GameTurnV = 2, f.EndTurnV = 10;
  WhitoutAttackSc(f, 0, d);
  EXPECT_EQ(f.MovingXV, 5);
  // A player unit takes a cell at a draw above 0.9.
  f.units[0].OurV = 1;
  Draws high(std::vector<double>{0.95});
  WhitoutAttackSc(f, 0, high);
  EXPECT_EQ(f.MovingXV, 0);
  // No enemy: no move.
  f.units[0].EnemyL.clear();
  // A value that none of the cells holds, so an unwanted write would show.
  f.MovingXV = 7;
  f.OurTurnStageV = 1;
  WhitoutAttackSc(f, 0, d);
  EXPECT_EQ(f.MovingXV, 7);
  EXPECT_EQ(f.OurTurnStageV, 1);
}

TEST(TileTurn, ThePlannedAttackMoveAndTheControlLatch) {
  TileField f;
  f.units.resize(1);
  // The reference stays valid because no unit is added to the list in this test.
  TacUnit& u = f.units[0];
  u.AIAttackTileOXVL = {3, 6};
  u.AIAttackTileOYVL = {4, 7};
  // The index picks one entry from both lists, here (6, 7). The lists hold two entries, so 5
  // further down is outside them and must leave the move untouched.
  u.TileUnitIndexV = 1;
  AIAttackDSubSc(f, 0);
  EXPECT_EQ(f.MovingXV, 6);
  EXPECT_EQ(f.MovingYV, 7);
  EXPECT_EQ(u.AttackOkKey, 1);
  u.TileUnitIndexV = 5;
  f.MovingXV = 0;
  AIAttackDSubSc(f, 0);
  EXPECT_EQ(f.MovingXV, 0) << "no such plan entry";

  f.OurTurnStageV = 1;
  f.OurTurnKey = 1;
  // A turn takes three kinds of call: the first at stage 1 hands out an index, further ones at
  // stage 1 hand out none, and one at stage 2 opens the latch. Back at stage 1 the index moves
  // from 0 to 1.
  AISc(f, 0);
  EXPECT_EQ(f.OurContronUnitIndexV, 0) << "a new turn starts at the first unit";
  AISc(f, 0);
  EXPECT_EQ(u.OurContronUnitIndexV, 0) << "latched until stage 2";
  f.OurTurnStageV = 2;
  AISc(f, 0);
  f.OurTurnStageV = 1;
  AISc(f, 0);
  EXPECT_EQ(f.OurContronUnitIndexV, 1);
  u.BattleReadyKey = 1;
  // A MapKey of 1 must also clear a unit's readiness for battle.
  f.MapKey = 1;
  AISc(f, 0);
  EXPECT_EQ(u.BattleReadyKey, 0);
  // Index 4 lies beyond the single unit and has to be passed over while unit 0 is still marked.
  TurnDamageSc(f, {0, 4});
  EXPECT_EQ(u.TurnDamageKey, 1);
}

}  // namespace
