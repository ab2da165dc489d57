// The army's rules against their own figures.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include "army/army_formula.h"
#include "army/army_memo.h"
#include "battle/battle_field.h"
#include "battle/battle_rules.h"
#include "data/global.h"

using namespace army;

TEST(ArmyAngles, NormalisingAndExtrapolation) {
  struct Case { double in, out; } angles[] = {{-30, 330}, {360, 0}, {720, 0}, {359.5, 359.5}, {-720, 0}, {1e300, 0}};
  for (const Case& c : angles) EXPECT_NEAR(AngleSC(c.in), c.out, 1e-9) << c.in;
  EXPECT_EQ(AngleSC(std::numeric_limits<double>::quiet_NaN()), 0);
  EXPECT_EQ(AngleSC(std::numeric_limits<double>::infinity()), 0);
  // Bit for bit the remainder rule, the turn either side of zero (kept from
  // fmod) included: a hair below zero rounds up to a whole turn, which is 0.
  auto byRemainder = [](double a) {
    double r = std::fmod(a, 360.0);
    if (r < 0) r += 360;
    return r >= 360 ? 0 : r;
  };
  for (double a : {0.0, -0.0, -1e-20, -1e-13, 1e-300, 359.99999999999994, -359.99999999999994, -360.0, 360.0, -180.5,
                   540.25, -1000.125, 1e17, -1e17, std::nextafter(360.0, 720.0), std::nextafter(720.0, 0.0), 720.0,
                   std::nextafter(720.0, 1e3)})
    EXPECT_EQ(AngleSC(a), byRemainder(a)) << a;
  for (double a = -800; a < 800; a += 0.37) EXPECT_EQ(AngleSC(a), byRemainder(a)) << a;

  struct Ex { double a, b, L, D, out; } ex[] = {
      {0, 100, -24, 100, 76}, {0, 100, 192, 100, 292},
      {50, 50, 30, 0, 50},    // two equal points: the first point itself
      {10, 10, 5, 0, 10}};
  for (const Ex& e : ex) {
    const double r = ExtrapolationSc(e.a, e.b, e.L, e.D);
    EXPECT_TRUE(std::isfinite(r));
    EXPECT_NEAR(r, e.out, 1e-9);
  }
}

TEST(ArmyAngles, TurningStepTakesTheShortWay) {
  // Facing 0 toward 350 turns clockwise, toward 10 counter-clockwise, by the rate's share.
  EXPECT_NEAR(TurnStep(0, 350, 0.1), 359, 1e-9);
  EXPECT_NEAR(TurnStep(0, 10, 0.1), 1, 1e-9);
  EXPECT_NEAR(TurnGap(350, 10), 20, 1e-9);
  EXPECT_NEAR(SmallestAngle(10, 350), 20, 1e-9);
  EXPECT_NEAR(SmallestAngle(0, 180), 180, 1e-9);
  EXPECT_NEAR(Direction(0, 0, 0, -10), 90, 1e-9);  // up the screen
}

TEST(ArmySpeed, FacingFloorAndAltitude) {
  struct Case { double d, f; } facing[] = {{0, 1.2017}, {45, 0.9128}, {90, 0.6933}, {270, 0.6933}, {180, 0.4}};
  for (const Case& c : facing) EXPECT_NEAR(FacingFactor(c.d), c.f, 1e-4) << c.d;

  EXPECT_NEAR(SpeedFloor(30), 0.0214, 1e-4);
  EXPECT_NEAR(FloorSpeed(0.001, 30, false), 0.05 * 30 / 70, 1e-12);
  EXPECT_EQ(FloorSpeed(0.001, 30, true), 0);
  EXPECT_EQ(FloorSpeed(0.5, 30, true), 0.5);

  struct Alt { double old, now, f; } alt[] = {
      {-1, 4, 1}, {3, 3, 0.5}, {3, 4, 1.0 / 3}, {3, 5, 0.25}, {3, 2, 1.5743}, {3, 1, 2}, {3, 0, 2.3832}};
  for (const Alt& a : alt) EXPECT_NEAR(AltitudeSpeedFactor(a.old, a.now), a.f, 1e-4) << a.old << " " << a.now;

  EXPECT_NEAR(AttackHpChangeAltitudeSc(2, 0), 11.0 / 7, 1e-12);
  EXPECT_NEAR(AttackHpChangeAltitudeSc(0, 2), 7.0 / 11, 1e-12);
  EXPECT_EQ(AttackHpChangeAltitudeSc(1, 1), 1);
}

TEST(ArmySpeed, GroundAndFeatures) {
  using namespace battle;
  struct G { int kind; bool cav, fly, home; double f; bool trap; } ground[] = {
      {Tile1Lava, false, false, false, 0.6, true}, {Tile1Lava, true, false, false, 0.15, true},
      {Tile1Lava, false, true, false, 1, false},   {2, false, false, false, 0.8, false},
      {3, true, false, false, 0.5, false},         {2, true, false, true, 1, false},
      {Tile1Water, false, false, false, 0.3, false}, {Tile1Water, true, false, false, 0.15, false},
      {0, true, false, false, 1, false}};
  for (const G& g : ground) {
    const GroundEffect e = GroundSpeed(g.kind, g.cav, g.fly, g.home);
    EXPECT_NEAR(e.factor, g.f, 1e-12) << g.kind;
    EXPECT_EQ(e.trap, g.trap) << g.kind;
  }
  // Fire under a flyer keeps the previous factor and takes no loss; forts keep it too.
  EXPECT_EQ(FeatureSpeed(Tile2Fire, false, true, false, 0.8).factor, 0.8);
  EXPECT_EQ(FeatureSpeed(Tile2Fire, false, true, false, 0.8).lossRate, 0);
  EXPECT_EQ(FeatureSpeed(Tile2FortOurs, false, false, false, 0.4).factor, 0.4);
  EXPECT_EQ(FeatureSpeed(Tile2Forest, true, false, false, 1).factor, 0.4);
  EXPECT_EQ(FeatureSpeed(Tile2Forest, false, false, false, 1).forest, 1);
  EXPECT_EQ(FeatureSpeed(Tile2MapHazard, false, false, false, 1).factor, 0.4);
  EXPECT_EQ(FeatureSpeed(Tile2Thicket, false, false, false, 1).lossRate, 0.002);
  EXPECT_EQ(FeatureSpeed(Tile2Trench, true, false, false, 1).factor, 0.4);
  EXPECT_EQ(FeatureSpeed(Tile2Open, true, false, false, 0.4).factor, 1);
}

TEST(ArmyDamage, ClassTableAndTerms) {
  const char* cls[] = {"Swordsmen", "Cavalry", "Spearmen", "Archers", "Wizards"};
  const double table[5][5] = {{1, 1, 1.8, 4, 4}, {2, 1, 0.5, 4, 4}, {0.5, 2, 1, 4, 4}, {1, 1.3, 1, 1, 2}, {1, 1, 1, 1, 1}};
  for (int a = 0; a < 5; ++a)
    for (int d = 0; d < 5; ++d) EXPECT_EQ(AttackServiceSc(cls[a], cls[d]), table[a][d]) << cls[a] << " on " << cls[d];
  EXPECT_EQ(AttackServiceSc("Dragons", "Cavalry"), 1);

  // The troop term jumps at 100 soldiers; FrontKey flattens it; back rows damp it.
  EXPECT_NEAR(MeleeTroopTerm(99, 0, false), 99, 1e-9);
  EXPECT_NEAR(MeleeTroopTerm(100, 0, false), 861.77, 0.01);
  EXPECT_NEAR(MeleeTroopTerm(100, 0, true), 100.48, 0.01);
  EXPECT_NEAR(MeleeTroopTerm(50, 1000, false) / 50, std::exp(-1), 1e-12);
  EXPECT_EQ(MeleeTroopTerm(0, 0, false), 0);

  // Melee distance: 1 at c, 2 up close, about 0.009 at 20 between two line armies.
  EXPECT_NEAR(MeleeDistanceFactor(16, 20, 20), 1, 1e-12);
  EXPECT_EQ(MeleeDistanceFactor(10, 20, 20), 2);
  EXPECT_NEAR(MeleeDistanceFactor(20, 20, 20), 0.0089, 1e-4);
  // Missile distance: 1 at 0.8R, halves every 0.8R - 4; a range of 5 or less stays finite.
  EXPECT_NEAR(MissileDistanceFactor(76.8, 96), 1, 1e-12);
  EXPECT_NEAR(MissileDistanceFactor(0, 96), 2.08, 0.01);
  EXPECT_NEAR(MissileDistanceFactor(96, 96), 0.83, 0.01);
  for (double r : {0.0, 5.0, 3.0}) {
    const double f = MissileDistanceFactor(10, r);
    EXPECT_TRUE(std::isfinite(f) && f > 0) << r;
  }
}

TEST(ArmyDamage, ClassNamesMatchWholeOnly) {
  // Names one letter, one case or one space away from a class are no class.
  struct Case {
    const char* attacker;
    const char* defender;
    double factor;
  } cases[] = {{"Cavalry", "Swordsmen", 2}, {"Cavalrx", "Swordsmen", 1}, {"Cavalry", "Swordsmen ", 1},
               {"Swordsmen", "Archers", 4}, {"Swordsmen", "Archerz", 1}, {"Swordsmen", "archers", 1},
               {"Spearmen", "Cavalry", 2},  {"Spearmam", "Cavalry", 1},  {"Archers", "Wizards", 2},
               {"Archers", "Wizard", 1},    {"", "Cavalry", 1},          {"Swordsmem", "Archers", 1}};
  for (const Case& c : cases)
    EXPECT_EQ(AttackServiceSc(c.attacker, c.defender), c.factor) << c.attacker << " on " << c.defender;
}

TEST(ArmyDamage, TheCappedMeleeDistanceIsThePowersOwn) {
  // Close up the factor is 2 without the two powers: bit for bit what the
  // powers and the cap give, across and past the point where the shortcut ends.
  auto byPowers = [](double dist, double a, double d) {
    const double c = (a + d) * 0.5 - 4;
    return std::min(2.0, std::pow(10.0, 1 - std::pow(dist / c, 5)));
  };
  for (double a : {20.0, 13.0, 36.5, 8.25})
    for (double dist = 0; dist < 40; dist += 0.0137) {
      const double f = MeleeDistanceFactor(dist, a, 20), want = byPowers(dist, a, 20);
      EXPECT_EQ(std::bit_cast<std::uint64_t>(f), std::bit_cast<std::uint64_t>(want)) << dist << " " << a;
    }
  EXPECT_EQ(MeleeDistanceFactor(-0.0, 20, 20), 2);
}

TEST(ArmyMemo, ARememberedValueFollowsItsInputs) {
  int computed = 0;
  auto square = [&](double v) {
    return [&computed, v] {
      ++computed;
      return v * v;
    };
  };
  Memo<1, double, 2> m;
  EXPECT_EQ(m.get({3}, square(3)), 9);
  EXPECT_EQ(m.get({3}, square(3)), 9);
  EXPECT_EQ(computed, 1);  // the same input: remembered
  EXPECT_EQ(m.get({4}, square(4)), 16);
  EXPECT_EQ(m.get({3}, square(3)), 9);
  EXPECT_EQ(computed, 2);  // two ways hold both
  EXPECT_EQ(m.get({5}, square(5)), 25);  // the oldest (3) goes
  EXPECT_EQ(m.get({4}, square(4)), 16);
  EXPECT_EQ(computed, 3);
  EXPECT_EQ(m.get({3}, square(3)), 9);
  EXPECT_EQ(computed, 4);
  // A zero of the other sign is another input (1 / x tells them apart).
  Memo<1, double> inv;
  EXPECT_EQ(inv.get({0.0}, [] { return 1 / 0.0; }), HUGE_VAL);
  EXPECT_EQ(inv.get({-0.0}, [] { return 1 / -0.0; }), -HUGE_VAL);
  // Every input counts, not only the first.
  DirectionMemo dir;
  for (double ty : {10.0, 10.0, -10.0, 10.0, 10.5})
    EXPECT_EQ(dir(0, 0, 10, ty), Direction(0, 0, 10, ty)) << ty;
  EXPECT_EQ(dir(1, 0, 10, 10), Direction(1, 0, 10, 10));
}

TEST(ArmyDamage, ElementsAndCells) {
  const double none[4] = {0, 0, 0, 0}, a[4] = {10, 0, 0, 0}, d[4] = {0, 0, 0, 30};
  EXPECT_EQ(ElementContributeSc(none, 4, none, 4), 1);
  EXPECT_NEAR(ElementContributeSc(a, 4, d, 4), 1.4, 1e-12);  // Reason meets Sense
  EXPECT_EQ(ElementContributeSc(a, 4, nullptr, 0), 1);       // the castle has none
  const double big[4] = {90, 90, 90, 90};
  EXPECT_EQ(ElementContributeSc(big, 4, big, 4), 2);

  using namespace battle;
  EXPECT_NEAR(MissileCellFactor(Tile2Open, Tile2Trench, false, false), 0.0001, 1e-15);
  EXPECT_EQ(MissileCellFactor(Tile2Open, Tile2Trench, false, true), 1);  // Air ignores the cell
  EXPECT_EQ(MissileCellFactor(Tile2Open, Tile2Forest, true, false), 2);
  EXPECT_EQ(MeleeCellFactor(Tile2Forest, Tile2Open, true, false), 0.5);
  EXPECT_EQ(MeleeCellFactor(Tile2Forest, Tile2Open, true, true), 1);
  EXPECT_NEAR(MeleeCellFactor(Tile2Swamp, Tile2Swamp, false, false), 1.2, 1e-12);

  struct S { const char* specialty; const char* cls; double f; } siege[] = {
      {"Siege", "Cavalry", 10}, {"Air", "Swordsmen", 2}, {"-1", "Cavalry", 0.1}, {"-1", "Archers", 1}};
  for (const S& s : siege) EXPECT_EQ(CastleSiegeFactor(s.specialty, s.cls), s.f) << s.specialty << s.cls;
}

TEST(ArmyDamage, CapsAndFloors) {
  Hit h;
  h.p = 1000;
  h.n = 50;
  h.o = 3;
  h.distance = 10;
  const HitResult capped = HitDamage(h);
  EXPECT_NEAR(capped.perTroop, 0.1, 1e-12);  // o / 30
  EXPECT_NEAR(capped.damage, 0.1 * 50 - 0.001, 1e-9);

  // A weak hit falls to the mode's floor; the enemy's melee loses 0.651 to the king's defence.
  Hit weak;
  weak.p = 0.00001;
  weak.n = 1;
  weak.distance = 10;
  EXPECT_EQ(HitDamage(weak).damage, 0.00005);
  weak.melee = false;
  weak.range = 96;
  EXPECT_EQ(HitDamage(weak).damage, 0.000005);
  Hit enemy;
  enemy.p = 1;
  enemy.n = 10;
  enemy.o = 100;
  enemy.distance = 10;
  const double plain = HitDamage(enemy).damage;
  enemy.kingDefence = 650000;
  EXPECT_NEAR(plain - HitDamage(enemy).damage, 0.65, 1e-9);

  // A flank attack multiplies the hit by 1 + 0.5 |DamageV| before the cap.
  Hit front;
  front.p = 0.0001;
  front.n = 10;
  front.o = 100;
  front.distance = 10;
  Hit flank = front;
  flank.damageAngle = -90;
  EXPECT_NEAR(HitDamage(flank).perTroop / HitDamage(front).perTroop, 46, 1e-9);
  EXPECT_TRUE(std::isfinite(HitDamage(Hit{}).damage));
}

TEST(ArmyDamage, PenetrationRoll) {
  EXPECT_NEAR(PenetrationRatio(0, 1, 200), 1, 1e-12);
  EXPECT_NEAR(PenetrationRatio(1, 2, 900), 1, 1e-12);
  EXPECT_TRUE(std::isinf(PenetrationRatio(0, 1, 0)));
  EXPECT_TRUE(PenetrationSucceeds(std::numeric_limits<double>::infinity(), 0.9999));
  EXPECT_TRUE(PenetrationSucceeds(1, 1 - std::exp(-2.0)));
  EXPECT_FALSE(PenetrationSucceeds(1, 0.9));
  EXPECT_FALSE(PenetrationSucceeds(0, 0.0001));
}

TEST(ArmyBeat, TheBeatTheArmyReads) {
  // 70 frames a beat: three wind-ups, 17 impact frames, 2 end frames; the
  // counter is 0.6 x whole ticks, so the drawing's thresholds fall on ticks.
  Global g;
  g.Battle.AttackOnKey = 1;
  battle::Beat beat;
  int frames = 0, phase[4] = {0, 0, 0, 0}, hitWindow = 0;
  double firstImpact = -1;
  while (g.Battle.AttackOnKey == 1 && frames < 200) {
    beat.step(g);
    ++frames;
    ++phase[static_cast<int>(g.Battle.AttackDrawKey)];
    if (g.Battle.AttackDrawKey == 2 && firstImpact < 0) firstImpact = g.Battle.AttackFrameV;
    if (g.Battle.AttackFrameV > 9 && g.Battle.AttackFrameV < 11) ++hitWindow;
  }
  EXPECT_EQ(frames, 70);
  EXPECT_EQ(phase[2], 17);
  EXPECT_EQ(phase[3], 2);
  EXPECT_NEAR(firstImpact, 10.2, 1e-9);
  EXPECT_GE(firstImpact, 9.9);  // the castle shake starts on the first impact frame
  EXPECT_EQ(hitWindow, 5);  // 9.6 of the first two passes; 9.6, 10.2 and 10.8 of the third
}
