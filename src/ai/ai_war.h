#pragma once
// Wars between computer countries: the pre-attack and attack rates that
// filter a capital's neighbours, the merger of a small realm into its
// conqueror, and the war frame of one capital. The rates are pure functions
// of the frame's figures so they can be checked on their own.
#include <string_view>

#include "data/global.h"
#include "map/formula_battle.h"

class Game;
class AISystemO;
namespace eng { class IniStore; }

namespace ai {

// The figures one neighbour land is weighed by.
struct WarFigures {
  double P = 0;            // the player's lands
  double bA = 0, bD = 0;   // border flags with the player of attacker and defender
  double nA = 0, nD = 0;   // realm sizes (nA taken at the start of the frame)
  double CA = 0;           // attacker's classes at the end of its internal affairs
  double AC = 0, DC = 0;   // current class counts of attacker and defender
  double sA = 0, sP = 0;   // attacker's and the player's strength
  double T = 1;            // turn number
  bool landIsCapital = false;  // the land L is D's capital itself
};

// The context of one capital's war frame, with the design's names.
struct WarContext {
  double PreAttakRateV = 0;
  double AttackRateV = 0;
  double VictoryKey = 0;
  std::string AttackCountryNameV = "-1";
  std::string NeighbouringCountryNameV = "-1";
  std::string NeighbouringCapitalCountryV = "-1";
  double NeighbouringCapitalOcupationCountriesLC = 0;
  double MyNeighbouringCountryKey = 0, MyNeighbouringCountryKey_Neighbouring = 0;
  // Capitals merged in this frame: their other lands still name them until
  // the territory pass and must not be merged again.
  NameList MergedCapitalsL;
  // The automatic battles' working copies, kept from battle to battle.
  BattleSides battleSides;
};

// The pre-attack rate p of a neighbour land.
double PreAttackRate(const WarFigures& f);
// The attack rate r: nA, the player's lands P, turn T, country count N,
// whether D holds the largest realm, and the base rate E.
double AttackRate(double nA, double P, double T, double N, bool defenderIsGreatest, double E);

// Merges one indexed list pair into another: a missing entry is appended
// with its rate (and a 0 stock when STOCK is given), a present one keeps
// the larger rate.
void MoveRateSc(const NameList& sourceIndex, NameList& targetIndex, const NumberList& sourceRate,
                NumberList& targetRate, NumberList* targetStock);

// Pools D's technologies, troops (at most ten classes), citizens, indexed
// lists, caps, happiness supply, elements and tech buildings into A. D's own
// fields stay as they are.
void MergeCountrySc(Global& g, eng::IniStore& ini, int a, int d);

// AttackCountrySc: the automatic battle of capital A against land T. Gives
// 1 when A took T, and A's strength left (0 or less when the defence held).
struct AttackResult {
  double VictoryKey = 0;
  double AttackHpV = 0;
};
AttackResult AttackCountrySc(Game& game, std::string_view attacker, std::string_view target);
AttackResult AttackCountrySc(Game& game, std::string_view attacker, std::string_view target,
                             BattleSides& sides);

}  // namespace ai
