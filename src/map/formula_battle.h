#pragma once
// Wars that are not fought on the battlefield: computer against computer,
// and an attack on the player whose countdown ran out. The square law is a
// pure function over two sides so it can be checked on its own; the country
// table versions read and write the rows.
#include <string_view>
#include <vector>

class Game;
struct Global;

// What the square law needs of one troop class.
struct ClassFigures {
  double BasicSpeed = 0;
  double Hp = 0;
  double PhysicalShortDamage = 0;
  double PhysicalLongDamage = 0;
  double Range = 0;
};

// One side of a formula battle, as read from its country row.
struct BattleSide {
  std::vector<double> troops;          // TroopsL
  std::vector<ClassFigures> classes;   // one per TroopsClassIndexL entry
  double people = 0;                   // PeopleV
  double will = 0;                     // WillV
};

struct BattleOutcome {
  int VictoryKey = 0;
  double AttackHpV = 0;
  double DefenceHpV = 0;
};

// The attack factor of one class of n troops in a country holding k classes.
double TroopAttackSc(double n, double k, const ClassFigures& c);

// Decides the battle and rewrites troops, manpower and will of both sides.
// castleLv is the defender's CastleLvV.
BattleOutcome JudgeBattle(BattleSide& attacker, BattleSide& defender, double castleLv);

// The two sides' working copies, kept by a caller that fights battle after
// battle (a computer capital's war frame), so that their lists are not made
// anew for each.
struct BattleSides {
  BattleSide attacker, defender;
};

// The country-table forms: attacker is a capital, target any land (its
// owner's row defends). VictoryKeySc hands the land over on a win and gives
// the winning side's generals their experience.
BattleOutcome BattleJudgmentSc(Global& g, std::string_view attacker, std::string_view target,
                               BattleSides& sides);
BattleOutcome BattleJudgmentSc(Global& g, std::string_view attacker, std::string_view target);
void VictoryKeySc(Game& game, const BattleOutcome& outcome, std::string_view attacker,
                  std::string_view target);
