// The battle's side-wide rules as tables of worked rows: the beat, line
// speed and spacing, the castle's curve, turn and range, and the army
// services the battle calls.
#include <gtest/gtest.h>

#include <cmath>

#include "battle_fixture.h"
#include "battle/battle_field.h"

namespace battlet {
namespace {

TEST(BattleBeat, SeventyFramesInWholeSteps) {
  Global g;
  battle::Beat beat;
  g.Battle.AttackOnKey = 1;
  struct Row { int from, to; double repeat, draw; } rows[] = {
      {1, 16, 0, 1}, {18, 33, 1, 1}, {35, 50, 2, 1}, {51, 67, 2, 2}, {68, 69, 2, 3}};
  int frame = 0;
  auto at = [&](int f) {
    while (frame < f) {
      ++frame;
      beat.step(g);
    }
  };
  for (const Row& r : rows)
    for (int f = r.from; f <= r.to; ++f) {
      at(f);
      ASSERT_EQ(g.Battle.AttackRepeatV, r.repeat) << f;
      ASSERT_EQ(g.Battle.AttackDrawKey, r.draw) << f;
      ASSERT_EQ(g.Battle.AttackOnKey, 1) << f;
    }
  at(54);
  at(69);
  EXPECT_DOUBLE_EQ(g.Battle.AttackFrameV, 0.6 * 35);
  at(70);
  EXPECT_EQ(g.Battle.AttackOnKey, 0);
  EXPECT_EQ(g.Battle.AttackDrawKey, 0);
  EXPECT_EQ(g.Battle.AttackFrameV, 0);
  // Frame 17 and 34 start a new wind-up at 0; frame 54 reads exactly 12.
  battle::Beat b2;
  Global h;
  for (int f = 1; f <= 54; ++f) b2.step(h);
  EXPECT_DOUBLE_EQ(h.Battle.AttackFrameV, 12);
  EXPECT_EQ(b2.n, 20);
}

TEST(BattleLine, MeanSpeedAndSpacing) {
  struct Speed { double gap, factor, tol; } speeds[] = {{13, 0.0429, 1e-4}, {12, 0.0429, 1e-4}, {16.5, 0.52, 0.01}, {25, 1, 0}, {20, 1, 0}};
  for (const Speed& s : speeds) EXPECT_NEAR(battle::MeanSpeedOfGap(s.gap, 30, 13), s.factor, s.tol) << s.gap;
  struct Spacing { double from, to; } spacings[] = {{20.03, 20}, {32, 31.95}, {21.5, 21.45}, {18, 18.05}, {19, 20}};
  for (const Spacing& s : spacings) EXPECT_NEAR(battle::ArmyFormDistanceReturn(s.from, 0.05), s.to, 1e-12) << s.from;
}

TEST(BattleCastle, HitPointCurve) {
  struct Row { double lv, g, tol; } rows[] = {{1, 1, 1e-9},      {15, 3.873, 1e-3},   {21, 6.635, 1e-3}, {70, 45.55, 0.01},
                                              {80, 575.8, 0.1},  {120, 677.2, 0.1},   {400, 763.9, 0.1}};
  for (const Row& r : rows) EXPECT_NEAR(battle::CastleCurve(r.lv), r.g, r.tol) << r.lv;
  EXPECT_GT(battle::CastleCurve(501), battle::CastleCurve(499));
  for (double lv = 1; lv < 700; lv += 0.5) ASSERT_GE(battle::CastleCurve(lv + 0.5), battle::CastleCurve(lv)) << lv;
}

TEST(BattleCastle, TurnsTheShortWayWithoutOvershoot) {
  struct Row { double facing, dir, speed, after; } rows[] = {
      {10, 350, 0.5, 0},     // 340 apart: back by 20 x 0.5
      {180, 0, 1, 0},        // exactly half a turn
      {0, 90, 0.5, 45},      // forward by 90 x 0.5
      {350, 10, 0.5, 0},     // across 0 forward
  };
  for (const Row& r : rows) EXPECT_NEAR(Castle_BattleRO::Turn(r.facing, r.dir, r.speed), r.after, 1e-9) << r.facing << " " << r.dir;
}

TEST(BattleArmy, Services) {
  EXPECT_EQ(AngleSC(-30), 330);
  EXPECT_EQ(AngleSC(720), 0);
  EXPECT_NEAR(AttackHpChangeAltitudeSc(3, 0), 2.0 / 7 * 3 + 1, 1e-12);
  EXPECT_NEAR(AttackHpChangeAltitudeSc(0, 3), 1 / (2.0 / 7 * 3 + 1), 1e-12);
  EXPECT_EQ(ExtrapolationSc(0, 100, -64, 100), 36);
  // At distance 0 the point is the target's own.
  EXPECT_EQ(ExtrapolationSc(100, 100, -64, 0), 100);
  // A castle facing an army that faces away: the full angle; head on: none.
  double a = 0, b = 0;
  EXPECT_EQ(AttackSC(0, 0, 0, 50, 0, 0, &a, &b), -180);
  EXPECT_EQ(AttackSC(0, 0, 0, 50, 0, 180, &a, &b), 0);
  // An untouched pool gives back what it was made of.
  for (double troops : {1.0, 7.0, 33.0, 1000.0}) {
    const double one = 110 * 1.03;
    EXPECT_EQ(ArmyO::Troops(troops * one, one), troops);
  }
  EXPECT_EQ(ArmyO::Troops(0, 100), 0);
  EXPECT_EQ(ArmyO::Troops(50, 100), 1);
}

class BattleRules : public BattleRoom {};

TEST_F(BattleRules, ShotsReachExactlyTheRange) {
  enter({.troops = 100, .lands = 4});
  tapRoom(60, 272);
  tapRoom(60, 400);  // too near the first? no: 128 apart, a second commander is not due at step 1
  ASSERT_TRUE(run("tap-instance BattleStartButtonO"));
  ASSERT_FALSE(g().Battle.ArmyBossOL.empty());
  ArmyO* a = army(g().Battle.ArmyBossOL[0]);
  Castle_BattleRO& c = castle();
  a->Tile1AltitudeV = c.Tile1AltitudeV;
  for (auto [dist, hit] : {std::pair{96.0, true}, {96.01, false}}) {
    a->x = c.x - dist;
    a->y = c.y;
    a->HpV1 = a->HpV2 = 1000;
    c.shootStep();
    EXPECT_EQ(a->HpV1 < 1000, hit) << dist;
    EXPECT_EQ(c.AttackEnemyID == a->handle(), hit) << dist;
  }
}

// The castle's shot grows with the army's flank turned to it: (1 - DamageV)
// times the distance and altitude factors and its attack, on open ground.
TEST_F(BattleRules, CastleShotsByTheArmysFacing) {
  enter({.troops = 100, .lands = 4});
  tapRoom(60, 272);
  ASSERT_TRUE(run("tap-instance BattleStartButtonO"));
  ArmyO* a = army(g().Battle.ArmyBossOL[0]);
  ASSERT_NE(a, nullptr);
  Castle_BattleRO& c = castle();
  const double dist = 54, R = 96;
  const double fDist = std::exp(-std::log(2.0) / (0.8 * R - 4) * (dist - 0.8 * R));
  // Straight west of the castle, which faces it (180): the army facing the
  // castle (0) meets it head on; side on (90, 270) it takes the flank's 91
  // times; its back turned (180), 181 times.
  struct Row { double facing, factor; } rows[] = {{0, 1}, {90, 91}, {270, 91}, {180, 181}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.facing);
    a->x = c.x - dist;
    a->y = c.y;
    a->Tile1AltitudeV = c.Tile1AltitudeV;
    a->TileV2 = battle::Tile2Open;
    a->InfortKey = 0;
    a->AttentionKey = 1;
    a->AngleV_Adjust = r.facing;
    c.AngleV_Adjust = 180;
    c.AttackEnemyID = a->handle();
    a->HpV1 = a->HpV2 = 1e6;
    c.shootStep();
    EXPECT_NEAR(1e6 - a->HpV1, fDist * c.AttackV * r.factor, 1e-9 * r.factor);
    EXPECT_NEAR(1e6 - a->HpV2, fDist * c.AttackV * r.factor, 1e-9 * r.factor);
  }
}

TEST_F(BattleRules, ArmyHpWithAClassTheCapitalLacks) {
  enter({.troops = 40, .lands = 4});
  tapRoom(60, 272);
  ArmyO* a = army(g().Battle.ArmyBossOL[0]);
  EXPECT_EQ(ArmyHpSc(g(), *a, "France", g().Battle.ArmyAllOL, "Warriors"), 20);
  EXPECT_EQ(ArmyHpSc(g(), *a, "Germany", g().Battle.ArmyAllOL, "Bow"), 0);
  // The pool cut: allotments of 600 against a pool of 300 halve each half.
  g().country("France")->PeopleV = 300;
  a->MaxHpV_Function_Max1 = a->MaxHpV_Function_Max2 = 300;
  g().country("France")->TroopsL = {600};
  a->UnitReadySc();
  EXPECT_EQ(ArmyO::Troops(a->HpV1, a->OneHpV1), 150);
}

TEST_F(BattleRules, FireSpreadsOnlyDiagonallyAndFortsFollowTheirCounters) {
  enter({.lands = 4});
  eng::TileLayer* t2 = e().tiles("Tiles_2");
  t2->fill(battle::Tile2Forest);
  t2->setCell(0, 0, battle::Tile2Fire);
  g().Battle.TileMap2M["0_0"] = -400;
  t2->setCell(5, 5, battle::Tile2FortNeutral);
  g().Battle.TileMap2M["5_5"] = 301;
  t2->setCell(6, 5, battle::Tile2FortNeutral);
  g().Battle.TileMap2M["6_5"] = 300;
  frames(240);
  EXPECT_EQ(*t2->cell(5, 5), battle::Tile2FortOurs);
  EXPECT_EQ(*t2->cell(6, 5), battle::Tile2FortNeutral);
  // The corner fire could reach (1, 1) only; its side neighbours never burn from it.
  EXPECT_EQ(*t2->cell(1, 0), battle::Tile2Forest);
  EXPECT_EQ(*t2->cell(0, 1), battle::Tile2Forest);
  const int c = *t2->cell(0, 0);
  EXPECT_TRUE(c == battle::Tile2Fire || c == battle::Tile2Open);
  // A fire lit at battle time 1000 is judged only on the first visit after 1350.
  t2->setCell(3, 3, battle::Tile2Fire);
  g().Battle.BattleTimeV = 1000;
  g().Battle.TileMap2M["3_3"] = 1000;
  frames(300);  // to time 1300: visited, not yet judged
  EXPECT_EQ(*t2->cell(3, 3), battle::Tile2Fire);
  EXPECT_EQ(g().Battle.TileMap2M["3_3"], 1000);
  frames(240);  // one more visit after 1350
  EXPECT_TRUE(*t2->cell(3, 3) == battle::Tile2Open || g().Battle.TileMap2M["3_3"] > 1350);
}

}  // namespace
}  // namespace battlet
