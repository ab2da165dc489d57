// The enemy side's set-up rules on their own: the tactic bag, the four line
// shapes, the class bags and draws, and the whole plan under a seeded source.
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "enemy/enemy_build.h"

namespace {

using enemy::BuildInput;
using enemy::ChoiceContext;
using enemy::DrawMode;
using enemy::Point;
using enemy::ShapeState;
using enemy::SourceClass;

SourceClass Cls(std::string index, std::string unit, int era, double troops, int record = 0, double range = 0) {
  SourceClass s;
  s.Index = std::move(index);
  s.UnitClass = std::move(unit);
  s.era = era;
  s.troops = troops;
  s.record = record;
  s.Hp = 10;
  s.ShortDamage = 5;
  s.LongDamage = range > 0 ? 3 : 0;
  s.Range = range;
  return s;
}

ChoiceContext Warriors() {
  ChoiceContext c;
  c.source = {Cls("Warriors", "Swordsmen", 0, 100)};
  return c;
}

TEST(EnemyTactic, BagByLevelTrapRiverAndTrench) {
  struct Row { double L; bool attack, river, trap, trench; NumberList bag; } rows[] = {
      {1, true, false, false, false, {0}},
      {3, true, false, false, false, {0}},
      {5, true, false, false, false, {0, 0, 0, 0}},
      {6, true, false, false, false, {0, 0, 0, 0, 1, 2}},
      {15, true, false, false, false, {0, 0, 0, 0, 1, 2, 3, 4}},
      {15, true, false, true, false, {0, 0, 0, 0, 3, 4}},
      {21, true, false, false, false, {0, 0, 0, 0, 1, 2, 3, 4, 3, 4}},
      {21, true, false, true, false, {0, 0, 0, 0, 3, 4, 3, 4}},
      {50, true, true, false, false, {0}},
      {50, true, false, false, true, {0}},
      {50, false, false, false, false, {0, 0, 0, 0}},
  };
  for (const Row& r : rows)
    EXPECT_EQ(enemy::TacticBag(r.L, r.attack, r.river, r.trap, r.trench), r.bag) << r.L << r.trap << r.river;
}

Point Slot(ShapeState& s, int tactic, int i, int n, double cx, double cy) { return enemy::SlotPoint(s, tactic, i, n, cx, cy); }

TEST(EnemyShape, Parabola) {
  ShapeState s;
  s.Boss1_Center_XX = 200;
  for (int i = 0; i < 9; ++i) {
    const Point p = Slot(s, 0, i, 9, 200, 272);
    EXPECT_NEAR(p.x, 200, 1e-9) << i;
    EXPECT_NEAR(p.y, 272 - 80 + 20 * i, 1e-9) << i;
  }
  EXPECT_EQ(s.RotationV, 270);
  EXPECT_EQ(s.RotationPlusV, -270);
  struct Row { double rate; bool attack; double gap, endBend, plusX; } rows[] = {
      {0.01, true, 14.1667, -32.1, 64}, {-0.012, true, 13, 32.4, 0}, {0.004, true, 17.667, -19.975, 64},
      {-0.01, false, 14.1667, 32.1, -64}, {0.01, false, 14.1667, -32.1, 0}};
  for (const Row& r : rows) {
    ShapeState t;
    t.ParabolaRateV = r.rate;
    t.attack = r.attack;
    t.Boss1_Center_XX = 200;
    const Point mid = Slot(t, 0, 4, 9, 200, 272), top = Slot(t, 0, 0, 9, 200, 272), next = Slot(t, 0, 5, 9, 200, 272);
    EXPECT_NEAR(next.y - mid.y, r.gap, 1e-3) << r.rate;
    EXPECT_NEAR(top.x - mid.x, r.endBend, 0.1) << r.rate;
    EXPECT_NEAR(mid.x, 200 + r.plusX, 1e-9) << r.rate;
  }
  // At level 3 the offset stays as it was.
  ShapeState l3;
  l3.L = 3;
  l3.ParabolaRateV = 0.01;
  EXPECT_NEAR(Slot(l3, 0, 4, 9, 200, 272).x, 200, 1e-9);
}

TEST(EnemyShape, CircleHoofAndDiagonal) {
  ShapeState big;
  big.BigCircleKey = 1;
  big.ECastleLvV = 2;
  struct Row { int i; double x, y; } bigRows[] = {{0, 292.9, 209.0}, {4, 240.0, 272.0}, {8, 292.9, 335.0}};
  for (const Row& r : bigRows) {
    const Point p = Slot(big, 1, r.i, 9, 304, 272);
    EXPECT_NEAR(p.x, r.x, 0.05) << r.i;
    EXPECT_NEAR(p.y, r.y, 0.05) << r.i;
  }
  EXPECT_EQ(big.EnemyHoldKey, 0);   // a castle of level 2 does not make the line hold
  ShapeState small;
  const Point p0 = Slot(small, 1, 0, 9, 304, 272);
  EXPECT_NEAR(p0.x, 304, 1e-9);
  EXPECT_NEAR(p0.y, 288, 1e-9);
  EXPECT_EQ(small.EnemyHoldKey, 1);
  const Point hoof[] = {{321, 245}, {307, 245}, {294, 248}, {288, 260}, {283, 272}, {288, 284}, {294, 296}, {307, 299}, {321, 299}};
  const Point diag[] = {{277, 198}, {259, 210}, {246, 226}, {234, 242}, {224, 260}, {220, 281}, {217, 302}, {219, 322}, {216, 342}};
  // Any slot count reads whole pairs: the first slots fill first, x never swapped with y.
  for (int n : {9, 8, 5, 4, 1}) {
    for (int i = 0; i < n; ++i) {
      ShapeState s;
      const Point h = Slot(s, 2, i, n, 0, 0), d = Slot(s, 3, i, n, 0, 0);
      EXPECT_EQ(h.x, hoof[i].x) << n << " " << i;
      EXPECT_EQ(h.y, hoof[i].y) << n << " " << i;
      EXPECT_EQ(d.x, diag[i].x) << n << " " << i;
      EXPECT_EQ(d.y, diag[i].y) << n << " " << i;
      EXPECT_EQ(s.RotationV, 0);
    }
  }
}

TEST(EnemyClass, BagWeights) {
  eng::Random rng(3);
  ChoiceContext c;
  c.P = 2;
  c.source = {Cls("Sw", "Swordsmen", 2, 10), Cls("Sp", "Spearmen", 1, 10), Cls("Ca", "Cavalry", 2, 10),
              Cls("Ar", "Archers", 2, 10, 0, 64), Cls("Old", "Swordsmen", 0, 10), Cls("New", "Swordsmen", 5, 10)};
  auto count = [](const NameList& b) {
    std::map<std::string, int> m;
    for (const std::string& s : b) ++m[s];
    return m;
  };
  NameList bag;
  enemy::ChooseEnemySc(c, 0, false, 0, rng, bag);
  EXPECT_EQ(count(bag), (std::map<std::string, int>{{"Sw", 256}, {"Sp", 64}, {"Old", 64}, {"New", 2}}));
  enemy::ChooseEnemySc(c, 1, false, 0, rng, bag);
  EXPECT_EQ(count(bag), (std::map<std::string, int>{{"Sw", 256}, {"Sp", 64}, {"Ca", 128}, {"Old", 64}, {"New", 2}}));
  enemy::ChooseEnemySc(c, 2, false, 0, rng, bag);
  EXPECT_EQ(count(bag)["Ca"], 256);
  EXPECT_EQ(count(bag)["Sw"], 128);
  c.BattleWidthIntegerV = 7;
  enemy::ChooseEnemySc(c, 3, false, 0, rng, bag);
  EXPECT_EQ(count(bag)["Sp"], 128);
  EXPECT_EQ(count(bag)["Ca"], 256);
  EXPECT_EQ(count(bag)["Ar"], 128);
  c.BattleWidthIntegerV = 19;
  c.secondClass = "Ar";
  enemy::ChooseEnemySc(c, 3, false, 0, rng, bag);
  EXPECT_EQ(count(bag)["Ca"], 512);
  EXPECT_EQ(count(bag)["Sw"], 256);
  c.secondClass = "Sw";
  enemy::ChooseEnemySc(c, 3, false, 0, rng, bag);
  EXPECT_EQ(count(bag)["Ar"], 128);
  EXPECT_EQ(count(bag)["Sw"], 384);
  // The back row in mode 1: archers 1024, swordsmen 128 about one time in ten.
  ChoiceContext two;
  two.source = {Cls("Sw", "Swordsmen", 0, 10), Cls("Ar", "Archers", 0, 10, 1, 64)};
  int swords = 0;
  for (int k = 0; k < 2000; ++k) {
    enemy::ChooseEnemySc(two, 1, true, 1, rng, bag);
    const auto m = count(bag);
    ASSERT_EQ(m.at("Ar"), 1024);
    if (m.count("Sw")) {
      ASSERT_EQ(m.at("Sw"), 128);
      ++swords;
    }
  }
  EXPECT_NEAR(swords / 2000.0, 0.1, 0.025);
  // Machine guns with at least 10 troops keep only the newest eras in the back row.
  ChoiceContext mg;
  mg.P = 6;
  mg.source = {Cls("Machine gun", "Archers", 6, 10), Cls("Ar", "Archers", 6, 10), Cls("Bow", "Archers", 3, 10)};
  enemy::ChooseEnemySc(mg, 1, true, 0, rng, bag);
  EXPECT_EQ(count(bag), (std::map<std::string, int>{{"Machine gun", 256}, {"Ar", 256}}));
}

TEST(EnemyClass, Draws) {
  eng::Random rng(5);
  // No swordsmen or spearmen: the main commander's bag is empty and the
  // strongest class without missiles is taken; all with missiles: the first.
  ChoiceContext c;
  c.source = {Cls("Ar", "Archers", 0, 50, 1, 64), Cls("Ca", "Cavalry", 0, 5, 2), Cls("Ca2", "Cavalry", 0, 20, 3)};
  NameList bag;
  enemy::ChooseEnemySc(c, 0, false, 0, rng, bag);
  EXPECT_TRUE(bag.empty());
  EXPECT_EQ(enemy::EnemyClassChooseSc(c, bag, DrawMode::Other, rng), "Ca2");
  ChoiceContext allMissiles;
  allMissiles.source = {Cls("Ar", "Archers", 0, 5, 1, 64), Cls("Ar2", "Archers", 0, 50, 2, 64)};
  bag.clear();
  EXPECT_EQ(enemy::EnemyClassChooseSc(allMissiles, bag, DrawMode::Boss, rng), "Ar2");  // newest, 50 troops
  allMissiles.source[1].troops = 9;
  EXPECT_EQ(enemy::EnemyClassChooseSc(allMissiles, bag, DrawMode::Boss, rng), "Ar");
  // An empty source gives none.
  ChoiceContext none;
  EXPECT_EQ(enemy::EnemyClassChooseSc(none, bag, DrawMode::Other, rng), "-1");
  // Classes the source lacks are dropped from the bag before the draw.
  ChoiceContext w = Warriors();
  bag = {"Ghost", "Ghost", "Warriors"};
  EXPECT_EQ(enemy::EnemyClassChooseSc(w, bag, DrawMode::Other, rng), "Warriors");
  EXPECT_EQ(bag, NameList{"Warriors"});
  EXPECT_EQ(w.AITroopPointL, NameList{"Warriors"});
  // Handed out once, a class is accepted again only at 10,000 times the mean:
  // of two equal classes the handed-out one then wins only when every draw takes it.
  ChoiceContext pair;
  pair.source = {Cls("A", "Swordsmen", 0, 10), Cls("B", "Swordsmen", 0, 10)};
  int again = 0, fresh = 0;
  for (int k = 0; k < 800; ++k) {
    NameList b = {"A", "B"};
    pair.AITroopPointL = {"A"};
    again += enemy::EnemyClassChooseSc(pair, b, DrawMode::Other, rng) == "A";
    b = {"A", "B"};
    pair.AITroopPointL.clear();
    fresh += enemy::EnemyClassChooseSc(pair, b, DrawMode::Other, rng) == "A";
  }
  EXPECT_NEAR(again / 800.0, 0.25, 0.06);
  EXPECT_NEAR(fresh / 800.0, 0.5, 0.06);
  // A class strong enough against the mean is taken again at once.
  ChoiceContext strong;
  strong.source.push_back(Cls("A", "Swordsmen", 0, 1e6));
  for (int k = 0; k < 20000; ++k) strong.source.push_back(Cls("Z" + std::to_string(k), "Swordsmen", 0, 0));
  strong.AITroopPointL = {"A"};
  NameList one = {"A", "Z0"};
  int strongA = 0;
  for (int k = 0; k < 100; ++k) {
    one = {"A", "Z0"};
    strongA += enemy::EnemyClassChooseSc(strong, one, DrawMode::Other, rng) == "A";
    strong.AITroopPointL = {"A"};
  }
  EXPECT_GT(strongA, 40);   // accepted whenever drawn first or second
  // Against monsters every score is 0: the first draw stands and "Boss" never takes the newest.
  ChoiceContext monsters;
  monsters.source = {Cls("A", "Swordsmen", 0, 0, 0), Cls("B", "Swordsmen", 0, 0, 9)};
  int a = 0;
  for (int k = 0; k < 400; ++k) {
    NameList b = {"A", "B", "B", "B"};
    if (enemy::EnemyClassChooseSc(monsters, b, DrawMode::Boss, rng) == "A") ++a;
  }
  EXPECT_NEAR(a / 400.0, 0.25, 0.07);
  // The strength score.
  SourceClass s = Cls("X", "Archers", 1, 0, 0, 64);
  ChoiceContext era;
  era.ECountryPeriodID = 3;
  EXPECT_DOUBLE_EQ(enemy::TroopClassPointSc(era, s, 2, 0), 10 * (5 + 20 * 3 * 2) * 2 / 4.0);
  EXPECT_DOUBLE_EQ(enemy::TroopClassPointSc(era, s, 2, 1), 10 * (5 + 20 * 3 * 2) * std::pow(2, 2.8) / 4.0);
  EXPECT_EQ(enemy::TroopClassPointSc(era, s, 0, 1), 0);
}

BuildInput Attack(double L) {
  BuildInput in;
  in.L = L;
  return in;
}

TEST(EnemyPlan, FirstAttackHasCommandersOnly) {
  for (std::uint64_t seed = 1; seed <= 20; ++seed) {
    eng::Random rng(seed);
    ChoiceContext c = Warriors();
    const enemy::BuildPlan p = enemy::PlanEnemySc(Attack(1), c, rng);
    EXPECT_TRUE(p.line.empty());
    EXPECT_EQ(p.TacticsV, 0);
    EXPECT_EQ(p.EnemyHoldKey, 1);
    EXPECT_EQ(p.AIBoss0Key + p.AIBoss2Key + p.AIBoss3Key, 0);
    ASSERT_TRUE(p.main.exists && p.second.exists && p.third.exists);
    EXPECT_EQ(p.main.at.x, 304);
    EXPECT_EQ(p.main.at.y, 272);
    EXPECT_EQ(p.second.at.x, 304);
    EXPECT_EQ(p.second.at.y, 180);
    EXPECT_EQ(p.third.at.x, 204);
    EXPECT_EQ(p.third.at.y, 272);
    EXPECT_EQ(p.main.front, "Warriors");
  }
}

TEST(EnemyPlan, EdgeCasesOfTheSetUp) {
  eng::Random rng(9);
  // Level 3: straight line about (200, 272), no flanks, everything holds.
  {
    ChoiceContext c = Warriors();
    const enemy::BuildPlan p = enemy::PlanEnemySc(Attack(3), c, rng);
    ASSERT_EQ(p.line.size(), 9u);
    for (int i = 0; i < 9; ++i) {
      EXPECT_NEAR(p.line[i].at.x, 200, 1e-9);
      EXPECT_NEAR(p.line[i].at.y, 192 + 20 * i, 1e-9);
    }
    EXPECT_FALSE(p.second.exists);
    EXPECT_FALSE(p.third.exists);
    EXPECT_EQ(p.AIBoss0Key, 0);
    EXPECT_EQ(p.EnemyHoldKey, 1);
  }
  // Monsters: tactic 0, mirrored, the main commander acts.
  for (int k = 0; k < 20; ++k) {
    BuildInput in = Attack(60);
    in.attack = false;
    ChoiceContext c = Warriors();
    c.source[0].troops = 0;
    const enemy::BuildPlan p = enemy::PlanEnemySc(in, c, rng);
    EXPECT_EQ(p.TacticsV, 0);
    EXPECT_EQ(p.main.at.x, 56);
    EXPECT_EQ(p.AIBoss0Key, 1);
    EXPECT_NEAR(p.line[4].at.x, 160 + p.shape.PlusX, 1e-9);
    EXPECT_EQ(p.second.at.x, 56);
    EXPECT_EQ(p.third.at.x, 56);
  }
  // River defence: one 0, straight, no attack detail, the line holds.
  {
    BuildInput in = Attack(40);
    in.riverDefence = true;
    ChoiceContext c = Warriors();
    const enemy::BuildPlan p = enemy::PlanEnemySc(in, c, rng);
    EXPECT_EQ(p.ChooseTacticsL, NumberList{0});
    EXPECT_EQ(p.shape.ParabolaRateV, 0);
    EXPECT_EQ(p.AttackDetailKey, 0);
    EXPECT_EQ(p.EnemyHoldKey, 1);
  }
  // A band of 3 rows: the second commander is moved inside it; a trench shifts the line.
  {
    BuildInput in = Attack(2);
    in.top = 224;
    in.bottom = 320;
    in.trench = true;
    ChoiceContext c = Warriors();
    const enemy::BuildPlan p = enemy::PlanEnemySc(in, c, rng);
    EXPECT_EQ(p.second.at.y, 240);
    EXPECT_EQ(p.third.at.y, 304);
    EXPECT_NEAR(p.line[4].at.x, 207, 1e-9);
  }
  // The first qualifying hill takes the second commander; a low one the third.
  {
    BuildInput in = Attack(2);
    in.hillX = {100, 256, 260, 300};
    in.hillY = {100, 208, 100, 320};
    ChoiceContext c = Warriors();
    const enemy::BuildPlan p = enemy::PlanEnemySc(in, c, rng);
    EXPECT_EQ(p.second.at.x, 272);
    EXPECT_EQ(p.second.at.y, 224);
    EXPECT_EQ(p.third.at.x, 316);
    EXPECT_EQ(p.third.at.y, 336);
  }
  // Tactic 1 against a castle of level 2 always uses the small circle.
  for (int k = 0; k < 20; ++k) {
    BuildInput in = Attack(15);
    in.forceTactic = 1;
    in.ECastleLvV = 2;
    ChoiceContext c = Warriors();
    EXPECT_EQ(enemy::PlanEnemySc(in, c, rng).BigCircleKey, 0);
  }
}

// A parabola line curved by more than 0.005 either way holds its ground when
// the player attacks; a gentler curve, a straight line and a defended land's
// line do not. Seeds are drawn until each kind of curve has come up often,
// close to the threshold too.
TEST(EnemyPlan, AStronglyCurvedLineHoldsAgainstAnAttack) {
  for (bool attack : {true, false}) {
    int strong = 0, gentle = 0, straight = 0, nearAbove = 0, nearBelow = 0;
    for (std::uint64_t seed = 1; seed <= 3000; ++seed) {
      eng::Random rng(seed);
      BuildInput in = Attack(20);
      in.attack = attack;
      in.forceTactic = 0;
      ChoiceContext c = Warriors();
      const enemy::BuildPlan p = enemy::PlanEnemySc(in, c, rng);
      const double rate = std::abs(p.shape.ParabolaRateV);
      const bool holds = attack && rate > 0.005;
      ASSERT_EQ(p.EnemyHoldKey, holds ? 1 : 0) << "rate " << p.shape.ParabolaRateV << " attack " << attack;
      if (rate == 0) ++straight;
      else (rate > 0.005 ? strong : gentle) += 1;
      if (rate > 0.005 && rate < 0.0055) ++nearAbove;
      if (rate <= 0.005 && rate > 0.0045) ++nearBelow;
    }
    EXPECT_GT(strong, 300) << attack;
    EXPECT_GT(gentle, 300) << attack;
    EXPECT_GT(straight, 300) << attack;
    EXPECT_GT(nearAbove, 10) << attack;
    EXPECT_GT(nearBelow, 10) << attack;
  }
}

// The tactic table and the holds over many seeds, within sampling error.
TEST(EnemyPlan, TacticFrequenciesAndHolds) {
  struct Row { double L; bool trap; double p0, p1, p3; } rows[] = {
      {20, false, 4.0 / 8, 1.0 / 8, 1.0 / 8}, {100, false, 4.0 / 10, 1.0 / 10, 2.0 / 10}, {100, true, 4.0 / 8, 0, 2.0 / 8}};
  const int n = 4000;
  for (const Row& r : rows) {
    int count[5] = {}, mainHolds = 0;
    for (int s = 1; s <= n; ++s) {
      eng::Random rng(static_cast<std::uint64_t>(s));
      BuildInput in = Attack(r.L);
      in.trap = r.trap;
      ChoiceContext c = Warriors();
      const enemy::BuildPlan p = enemy::PlanEnemySc(in, c, rng);
      ++count[p.TacticsV];
      mainHolds += p.AIBoss0Key == 0;
      ASSERT_EQ(p.AIBoss2Key, 1);
      ASSERT_EQ(p.AIBoss3Key, 1);
      ASSERT_EQ(p.line.size(), 9u);
      const bool flanks = p.TacticsV == 0 || p.TacticsV == 3 || p.TacticsV == 4;
      ASSERT_EQ(p.third.exists, flanks) << p.TacticsV;
      if (p.TacticsV != 3) {
        ASSERT_EQ(p.second.exists, flanks);
      }
    }
    const double tol = 4 * std::sqrt(0.25 / n);
    EXPECT_NEAR(count[0] / double(n), r.p0, tol) << r.L;
    EXPECT_NEAR(count[1] / double(n), r.p1, tol) << r.L;
    EXPECT_NEAR(count[3] / double(n), r.p3, tol) << r.L;
    EXPECT_NEAR(count[4] / double(n), r.p3, tol) << r.L;
    EXPECT_NEAR(mainHolds / double(n), 2.0 / 3, tol) << r.L;
  }
}

}  // namespace

namespace {

TEST(EnemyLine, WrapDivisionsStayFinite) {
  // Equal angles take +1; otherwise the sign of F' - A' after normalising.
  struct S { double F, A, s; } signs[] = {{270, 270, 1}, {630, 270, 1}, {10, 350, -1}, {350, 10, 1}, {-90, 90, 1}};
  for (const S& s : signs) EXPECT_EQ(enemy::WrapSign(s.F, s.A), s.s) << s.F << " " << s.A;
  // A neighbour on the same point (g = 0) leaves the army where it stands.
  const Point p = enemy::WrapPoint({100, 100}, {80, 100}, 0, 1);
  EXPECT_EQ(p.x, 100);
  EXPECT_EQ(p.y, 100);
  // 21 / g scaling and the 5 degree swing.
  const Point q = enemy::WrapPoint({100, 100}, {80, 100}, 21, 1);
  EXPECT_NEAR(std::hypot(q.x - 80, q.y - 100), 20, 1e-9);
  EXPECT_NEAR(enemy::Direction(80, 100, q.x, q.y), 5, 1e-9);
  const Point r = enemy::WrapPoint({100, 100}, {80, 100}, 42, -1);
  EXPECT_NEAR(std::hypot(r.x - 80, r.y - 100), 10, 1e-9);
  EXPECT_NEAR(enemy::Direction(80, 100, r.x, r.y), 355, 1e-9);
  struct D { double bx, by, d; } dirs[] = {{1, 0, 0}, {0, -1, 90}, {-1, 0, 180}, {0, 1, 270}};
  for (const D& d : dirs) EXPECT_NEAR(enemy::Direction(0, 0, d.bx, d.by), d.d, 1e-9);
  for (double rot : {0.0, 90.0, 180.0, 270.0, 45.0})
    for (double ex : {0.0, 100.0, 250.0}) {
      const Point w = enemy::WrapPoint({ex, 120}, {100, 200}, 20, 1);
      ASSERT_TRUE(std::isfinite(w.x) && std::isfinite(w.y)) << rot;
      (void)enemy::PastEnd({ex, 120}, {100, 200}, rot);
    }
}

}  // namespace
