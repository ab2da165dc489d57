#pragma once
// A dormant quick battle resolved on the map: a duel judgment between two
// countries' units with its own copies of the battle formulas, and the
// board's cards, castle and particles. It reads the country table and
// writes only QuickBattle, never the live game's flags.
#include <string>
#include <vector>

#include "remnant/draws.h"

struct Global;

namespace remnant {

// What the judgment reads of one unit (a general, named by its land).
struct DuelUnit {
  double LvV = 0, MapV = 0, AttackV = 0, HpV = 0, LuckV = 0;
  std::string ClassIndexV = "0";
};

struct QuickBattle {
  double VictoryKey = 0, GroundMapV = 0;
  std::vector<std::string> AttackUnitBattleL, CountryUnitBattleL;
  double AttackHpV = 0, CountryHpV = 0, CastleHpV = 0, AttackPointV = 0;
  std::vector<double> AttackResultL;
  // The player's country as the caller gives it, and what a lost defence
  // of it would set: this battle's own game-over flags.
  std::string MyCountryV = "-1", BasicCountryV = "-1";
  double GameOverKey = 0, MyBattleTurnKey = 0;
  // The board.
  double CastleBurnKey = 0, AttackOrderV = 0, AttackCV = 0, DefenceCV = 0, CHpV = 0;
  double VictoryBoardKey = 0;
  bool resultAsked = false;
  int resultBoards = 0;  // VictoryBoardO opened
};

// UnitBasicInforSc's figures for the land named LAND (zeros when unknown).
DuelUnit DuelUnitOf(const Global& g, const QuickBattle& q, const std::string& land);

std::string JobSc(double attack, double hp, double luck);
double JobRateSc(const std::string& job1, const std::string& job2);
// The class rate when both classes are 1, 2 or 3; otherwise RATE unchanged.
double ClassRateSc(const std::string& class1, const std::string& class2, double rate);
double MapSc(double kind, double ground);
// The attacker's chance in the duel of A against D.
double UnitJudgSc(const QuickBattle& q, const DuelUnit& a, const DuelUnit& d);
void BattleJudgmentScCopy(QuickBattle& q, const Global& g, const std::string& attacker,
                          const std::string& target, Draws& draws);

// The board's cards and castle.
struct Card {
  std::string land;
  double AttackUintKey = 0, KillingKey = 0;
  double x = 0, y = 0;
  int slot = 0;
};
struct Board {
  std::vector<Card> cards;
  double castleX = 0, castleY = 0;
  bool castleBurning = false;
};
// AttackBoardO's creation for the player's country against TARGET, with a
// view of W by H and the board at (X, Y).
Board AttackBoardCreate(QuickBattle& q, const Global& g, const std::string& target, Draws& draws, double w,
                        double h, double x, double y);
// A release on the board.
void AttackBoardRelease(QuickBattle& q);
// One frame of the board: opens the result board when asked.
void AttackBoardStep(QuickBattle& q);
// One frame of the castle with CARD overlapping it.
void CastleStep(QuickBattle& q, Board& b, const Card& card);
void KillingSc(QuickBattle& q, Card& card);

struct Particle {
  double alpha = 0.8, angle = 0;
  bool alive = true;
};
void ParticleStep(Particle& p, bool boardExists);

}  // namespace remnant
