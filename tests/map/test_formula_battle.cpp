// Battles resolved by the square law: the edge cases as a table.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "map/formula_battle.h"

namespace {

// One class: hit points 10, speed 1, melee 1, no missiles, so a side of n
// troops has attack sqrt(k) x sqrt(n) and hit points 10 n.
const ClassFigures kFoot{1, 10, 1, 0, 0};

BattleSide Side(std::vector<double> troops, double people, double will) {
  BattleSide s;
  s.troops = troops;
  s.classes.assign(troops.size(), kFoot);
  s.people = people;
  s.will = will;
  return s;
}

struct Case {
  std::string name;
  BattleSide attacker, defender;
  double castleLv;
  int victory;
  double attackHp, defenceHp;
  std::vector<double> attackerTroops;
  double attackerPeople, attackerWill;
  std::vector<double> defenderTroops;
  double defenderPeople, defenderWill;
};
// Listings name a case by its label.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class FormulaBattle : public ::testing::TestWithParam<Case> {};

TEST_P(FormulaBattle, Outcome) {
  Case c = GetParam();
  const BattleOutcome out = JudgeBattle(c.attacker, c.defender, c.castleLv);
  EXPECT_EQ(out.VictoryKey, c.victory);
  EXPECT_DOUBLE_EQ(out.AttackHpV, c.attackHp);
  EXPECT_DOUBLE_EQ(out.DefenceHpV, c.defenceHp);
  EXPECT_EQ(c.attacker.troops, c.attackerTroops);
  EXPECT_DOUBLE_EQ(c.attacker.people, c.attackerPeople);
  EXPECT_DOUBLE_EQ(c.attacker.will, c.attackerWill);
  EXPECT_EQ(c.defender.troops, c.defenderTroops);
  EXPECT_DOUBLE_EQ(c.defender.people, c.defenderPeople);
  EXPECT_DOUBLE_EQ(c.defender.will, c.defenderWill);
}

INSTANTIATE_TEST_SUITE_P(
    EdgeCases, FormulaBattle,
    ::testing::Values(
        // No attacking troops: the defender keeps ceil(r HP) = 1000 of
        // strength, 100 troops; the attacker loses troops and manpower, both
        // wills fall by ceil(P / (1000 + 10)).
        Case{"AttackerWithoutTroops", Side({0}, 500, 100), Side({100}, 500, 100), 1, 0, 0, 1000, {0}, 0, 99,
             {100}, 100, 99},
        // An undefended castle of level 1 (strength 10) against 5 troops
        // (50 hit points): sqrt(F) = 50, 40 survive, 4 troops.
        Case{"UndefendedCastleFalls", Side({5}, 500, 100), Side({0}, 500, 100), 1, 1, 40, 0, {4}, 4,
             100 - std::ceil(0.25 * 500 / 50), {0}, 0, 100 - std::ceil(0.25 * 500 / 50)},
        // One troop (10 hit points) does not exceed the castle: both sides
        // end with nothing, both wills fall by ceil(manpower / 10).
        Case{"CastleHolds", Side({1}, 500, 100), Side({0}, 500, 100), 1, 0, 0, 0, {0}, 0, 50, {0}, 0, 50},
        // Nobody has troops: F is 0 (not below it), so the attacker's
        // strength is 0 less the castle and the attack fails as above.
        Case{"NobodyHasTroops", Side({0}, 500, 100), Side({0}, 500, 100), 1, 0, -10, 0, {0}, 0, 50, {0}, 0, 50},
        // A win whose will loss would go below 0: will 0, the win does not
        // count, but the troop results stand.
        Case{"WinWithoutWill", Side({5}, 500, 0), Side({0}, 500, 100), 1, 0, 40, 0, {4}, 4, 0, {0}, 0, 97},
        // 1000 troops on manpower 500 fight at half attack and hit points:
        // F = (5000 / 10)^2 - (1000 / 16)^2, sqrt 496.08, minus 10.
        Case{"ManpowerHalvesStrength", Side({1000}, 500, 100), Side({100}, 500, 100), 1, 1, 487, 0, {49}, 49, 99,
             {0}, 0, 99},
        // Castle level 2 is 22.97 strong, level 5 68.99: 100 hit points
        // against an empty castle leave 78 and 32.
        Case{"CastleLevel2", Side({10}, 500, 100), Side({0}, 500, 100), 2, 1, 78, 0, {8}, 8, 98, {0}, 0, 98},
        Case{"CastleLevel5", Side({10}, 500, 100), Side({0}, 500, 100), 5, 1, 32, 0, {4}, 4, 97, {0}, 0, 97},
        // Survivors are shared between the classes: two classes, 80 left,
        // ceil(80 / (10 x 2)) = 4 each; a shorter troop list is extended.
        Case{"SurvivorsShared", [] {
               BattleSide s = Side({5, 5}, 500, 100);
               return s;
             }(),
             [] {
               BattleSide s = Side({0}, 500, 100);
               s.classes.push_back(kFoot);  // a class with no troop entry yet
               return s;
             }(),
             0, 1, 100, 0, {5, 5}, 10, 98, {0, 0}, 0, 98}),
    [](const auto& info) { return info.param.name; });

TEST(TroopAttack, FactorOfAClass) {
  // sqrt(k) x sqrt(speed) x (sqrt(n) x short + n x long x range / 64).
  const ClassFigures archers{4, 8, 1, 2, 32};
  EXPECT_DOUBLE_EQ(TroopAttackSc(100, 4, archers), 2 * 2 * (10 * 1 + 100 * 2 * 32 / 64.0));
  EXPECT_DOUBLE_EQ(TroopAttackSc(0, 1, archers), 0);
}

}  // namespace
