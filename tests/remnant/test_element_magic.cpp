// The dormant element magic: the damage rounding, the combination grid, the
// shares, healing, colours, shape and motion.
#include <gtest/gtest.h>

#include "remnant/element_magic.h"

namespace {

using namespace remnant;

// The rows fit one rule. T from -3 to 3 gives 1, or -1 when T is negative, with 0 counted as
// positive. Beyond that the result is two thirds of T rounded up: 3.3 gives 2.2 and then 3, while
// -3.3 gives -2.2 and then -2.
TEST(MagicDamage, RoundingOfTwoThirdsWithTheFloorOfOne) {
  const std::pair<double, double> rows[] = {{0, 1},  {3, 1},   {3.3, 3}, {-3.3, -2}, {-0.5, -1},
                                            {-3, -1}, {4.5, 3}, {-9, -6}, {2.9, 1}};
  for (const auto& [T, damage] : rows) EXPECT_EQ(MagicDamageFromT(T), damage) << "T = " << T;
}

struct DamageRow {
  const char* name;
  double element, power, defence, targetElement;
  std::array<double, 3> stones, levels;
  double ground;
  // A hook that may change the caster while its damage is summed. Its first number is the
  // element's attack key, as the healing lambda below uses it. Rows with {} leave the function
  // empty, which the calculation has to accept.
  std::function<void(Caster&, double, double, double, double, double)> matchup;
  double damage;
};

TEST(MagicDamage, SharesPowerAndMatchupGiveTheDamage) {
  const std::array<double, 3> none{-1, -1, -1}, zero{0, 0, 0};
  auto doubled = [](Caster& c, double, double, double, double, double) { c.ElementDamageRateV = 2; };
  auto healing = [](Caster& c, double key, double, double, double, double) { c.AttackKey = key; };
  // Each result can be traced by hand. Red: 15 - 10 = 5, two thirds is 3.33, rounded up to 4. A
  // rate of 2 makes it 10, then 6.67, then 7. Stones of levels 1 and 3 bring a quarter and three
  // quarters of 10 on top of the caster's own 10: 20, then 13.33, then 14. Ground tiles count one
  // above the elements, so tile 2 is red and tile 0 adds nothing.
  const DamageRow rows[] = {
      {"red, power 5 over defence", 1, 15, 10, 0, none, zero, 0, {}, 4},
      {"power at or below defence counts 1", 1, 5, 10, 0, none, zero, 0, {}, 1},
      {"white adds nothing", 0, 100, 0, 0, none, zero, 0, {}, 1},
      {"white caster on red ground", 0, 7, 1, 0, none, zero, 2, {}, 4},
      {"stones share out by level", 1, 10, 0, 0, {4, 4, -1}, {1, 3, 0}, 0, {}, 14},
      {"a matchup doubling the rate", 1, 15, 10, 0, none, zero, 0, doubled, 7},
      {"a green caster heals", 2, 15, 0, 0, none, zero, 0, healing, -10},
      {"stones of no level share nothing", 1, 15, 10, 0, {3, 3, 3}, zero, 0, {}, 4},
  };
  for (const DamageRow& r : rows) {
    TileField f;
    f.units.resize(1);
    f.units[0].MagicDefenseV = r.defence;
    f.units[0].ElementV = r.targetElement;
    Caster c;
    c.ElementI = r.element;
    c.MagicDamageV = r.power;
    c.BoxElementL = r.stones;
    c.BoxStoneLvL = r.levels;
    c.groundTile = r.ground;
    c.matchup = r.matchup;
    c.OcupationKey = 0;
    // The calculation takes two calls on the same caster, in this order; only the second one sees
    // the targets.
    MDamageCalSc0(c);
    MDamageCalSc(c, f);
    EXPECT_EQ(c.DamageV, r.damage) << r.name;
    EXPECT_EQ(c.EnemyID, 0) << r.name;
    // The healing row turns AttackKey to -1. Without the reset, the sign would carry over into the
    // caster's next calculation.
    EXPECT_EQ(c.AttackKey, 1) << r.name << ": reset after the sum";
  }
}

TEST(MagicDamage, ApplyingHoldsHitPointsBetween0AndTheMaximum) {
  const struct {
    const char* name;
    double hp, max, damage, hpAfter, rate;
  } rows[] = {
      {"damage", 50, 100, 20, 30, 0.3},        {"a heal stops at the maximum", 95, 100, -10, 100, 1},
      {"a fallen target is not healed", 0, 100, -10, 0, 0}, {"damage stops at 0", 5, 100, 9, 0, 0},
      {"no maximum: no rate, no division", 5, 0, 1, 0, 0},
  };
  // A heal is negative damage: 95 + 10 is held to 100. With a maximum of 0, 5 - 1 = 4 is held to
  // 0, and the rate is set to 0 because hit points over maximum cannot be formed.
  for (const auto& r : rows) {
    Caster c;
    c.DamageV = r.damage;
    TacUnit t;
    t.HpV = r.hp;
    t.MaxHpV = r.max;
    DamageAppSc(c, t);
    EXPECT_EQ(t.HpV, r.hpAfter) << r.name;
    EXPECT_DOUBLE_EQ(t.HPRateV, r.rate) << r.name;
  }
}

TEST(MagicElements, TheCombinationGridAndTheSevenElements) {
  const StoneGrid g = StoneGAddSc();
  // The table is symmetric, so the order in which two elements are combined does not matter, and
  // each row holds every number from 0 to 6 once. A changed cell needs its mirror cell changed
  // too.
  const int table[7][7] = {{0, 1, 2, 3, 4, 5, 6}, {1, 2, 4, 6, 0, 3, 5}, {2, 4, 3, 5, 6, 0, 1},
                           {3, 6, 5, 1, 2, 4, 0}, {4, 0, 6, 2, 5, 1, 3}, {5, 3, 0, 4, 1, 6, 2},
                           {6, 5, 1, 0, 3, 2, 4}};
  for (int j = 0; j < 7; ++j)
    for (int i = 0; i < 7; ++i) EXPECT_EQ(g[i][j], table[j][i]) << i << "," << j;
  EXPECT_EQ(g[1][1], 2);
  EXPECT_EQ(g[3][6], 0);
  for (int e = 0; e < 7; ++e) {
    EXPECT_EQ(g[e][0], e);
    EXPECT_EQ(g[0][e], e);
    // An attack key of -1 makes the damage sum negative, which turns it into a heal, as in the
    // green caster's row of the damage test.
    const bool ownSide = e == 2 || e == 3 || e == 6;
    EXPECT_EQ(kElements[e].attackKey, ownSide ? -1 : 1) << e;
  }
}

TEST(MagicColour, StonesAndGroundLightTheCastersBaseColour) {
  const struct {
    const char* name;
    double element;
    std::array<double, 3> stones, levels;
    double ground;
    int r, g, b;
  } rows[] = {
      {"white caster, three white stones, white ground", 0, {0, 0, 0}, {2, 3, 5}, 1, 255, 255, 255},
      {"blue caster, one red stone, green ground", 3, {1, -1, -1}, {4, 0, 0}, 3, 51, 51, 51},
      {"red caster, no stone, ground naming no element", 1, {-1, -1, -1}, {0, 0, 0}, 9, 51, 0, 0},
      {"stones of no level add nothing", 1, {2, 2, -1}, {0, 0, 0}, 0, 51, 0, 0},
  };
  for (const auto& r : rows) {
    Caster c;
    c.ElementI = r.element;
    c.BoxElementL = r.stones;
    c.BoxStoneLvL = r.levels;
    c.groundTile = r.ground;
    ElementColorV(c);
    EXPECT_EQ(eng::Red(c.ColorV), r.r) << r.name;
    EXPECT_EQ(eng::Green(c.ColorV), r.g) << r.name;
    EXPECT_EQ(eng::Blue(c.ColorV), r.b) << r.name;
  }
  Caster c;
  UnitElementColorSc(c, 4);
  EXPECT_EQ(c.ItemNameV, "Cyan");
  // Only the low 24 bits are compared, so this check leaves the alpha of ColorV open.
  EXPECT_EQ(c.ColorV & 0xFFFFFFu, eng::MakeColour(0, 255, 255) & 0xFFFFFFu);
  EXPECT_EQ(eng::Alpha(c.ColorScreenV), 255);
  ElementColorBV(c, 5);
  EXPECT_EQ(c.GeneralColorV, eng::MakeColour(255, 0, 255));
}

TEST(MagicShape, TheLargestShareWinsAndTiesGoUp) {
  Caster c;
  // Elements 0 and 6 tie at 1 and the higher one, 6, gives shape 4. In the next case element 4
  // leads with 2 against 1 and gives shape 13.
  c.MElementDV = {1, 0, 0, 0, 0, 0, 1};
  ShapeSc(c);
  EXPECT_EQ(c.ShapeI, 4);
  c.MElementDV = {0, 0, 0, 0, 2, 0, 1};
  ShapeSc(c);
  EXPECT_EQ(c.ShapeI, 13);
  c.MElementDV = {};
  ShapeSc(c);
  EXPECT_EQ(c.ShapeI, 4) << "all equal: the highest element";
}

TEST(MagicMotion, GravityTurningAndSlowing) {
  // Field top 60, 10 cells of 32: bottom 380, middle 220, quarter 140.
  Caster down;
  down.x = 100, down.y = 100;
  down.DownUpV = -4;
  down.MspeedRateV = 2;
  AllMagicSc(down, 60, 32, 10);
  // A hundredth of DownUpV: -4 gives -0.04.
  EXPECT_DOUBLE_EQ(down.MGravityForceV, -0.04);
  EXPECT_EQ(down.RegionTV, 370 - 100);
  EXPECT_EQ(down.RegionRV, 240);
  EXPECT_EQ(down.MSpeedV, 1);
  EXPECT_EQ(down.AttackRangeV, 80);
  Caster turn;
  turn.MspeedRateV = 2;
  turn.MElementDV = {1, 1, 0, 0, 0, 0, 0};  // speed 2, increase 0.2
  AllMagicSc(turn, 60, 32, 10);
  EXPECT_DOUBLE_EQ(turn.SpeedIncreaseI, 0.2);
  EXPECT_DOUBLE_EQ(turn.DirectionIncreaseI, -9);
  EXPECT_EQ(turn.RegionTV, 217);
  EXPECT_EQ(turn.AlarmV, 5);
  Caster left;
  left.MspeedRateV = 2;
  left.MElementDV = {1, 0, 0, 0, 0.4, 0, 0};  // increase -0.08, under a twentieth of 2
  left.SpeedIncreaseRateV = 4;
  AllMagicSc(left, 60, 32, 10);
  // The speed is 2, so a twentieth is 0.1 and the increase of 0.08 falls short of it. The slowing
  // is then the speed over the slowing rate: -2 / 4 = -0.5.
  EXPECT_DOUBLE_EQ(left.SpeedIncreaseI, -0.5) << "too small a turn: slowing instead";
  left.SpeedIncreaseRateV = 0;
  AllMagicSc(left, 60, 32, 10);
  EXPECT_EQ(left.SpeedIncreaseI, 0) << "a slowing rate of 0 does not divide";
  Caster back;
  back.MspeedRateV = 2;
  back.MElementDV = {1, 0, 0, 0, 1, 0, 0};
  back.MElementDV[4] = 2;  // increase -0.2
  AllMagicSc(back, 60, 32, 10);
  // 390 is 10 past the field's bottom and 155 is 15 past the quarter line. As y grows downwards,
  // the larger number is the lower edge.
  EXPECT_EQ(back.RegionTV, 390);
  EXPECT_EQ(back.RegionBV, 155) << "the top lies below the bottom";
}

}  // namespace
