/*
 * Decides a battle in one call as a chain of random duels, then builds and steps the board that
 * shows it. Each duel's chance comes from the two units' figures, weighed by job or class and by
 * how each unit suits the target's ground. AttackBoardCreate runs the judgment first, since the
 * cards are made from the unit lists it copies into QuickBattle. The result board opens in two
 * moves: a release or a burning castle sets resultAsked, and the next AttackBoardStep consumes it.
 */
#include "remnant/quick_battle.h"

#include <cmath>

#include "data/global.h"

namespace remnant {

// A land whose UnitV is negative borrows attack, HP, luck and class from the BasicCountryV row but
// keeps its own level and map kind: level 3 with a basic attack of 10 gives 30. If that row is
// unknown too, the strengths stay 0.
DuelUnit DuelUnitOf(const Global& g, const QuickBattle& q, const std::string& land) {
  DuelUnit u;
  const int own = g.countryRow(land);
  if (own < 0) return u;
  const CountryRow& row = g.OrvaneGameInforG[own];
  const int dataRow = row.UnitV >= 0 ? own : g.countryRow(q.BasicCountryV);
  u.LvV = row.LvV;
  u.MapV = row.MapV;
  if (dataRow < 0) return u;
  const CountryRow& data = g.OrvaneGameInforG[dataRow];
  u.AttackV = data.AttackV * u.LvV;
  u.HpV = data.HpV * u.LvV;
  u.LuckV = data.LuckV * u.LvV;
  u.ClassIndexV = data.ClassIndexV;
  return u;
}

// Ties go to attack first, then HP: 5, 5, 5 gives "Ta" and 3, 5, 5 gives "A".
std::string JobSc(double attack, double hp, double luck) {
  if (attack >= hp && attack >= luck) return "Ta";
  if (hp >= luck) return "A";
  return "Th";
}

namespace {
int JobIndex(const std::string& job) { return job == "Ta" ? 0 : job == "A" ? 1 : job == "Th" ? 2 : -1; }
int ClassIndex(const std::string& c) { return c == "1" ? 0 : c == "2" ? 1 : c == "3" ? 2 : -1; }
// Values below 5 pass unchanged and higher ones wrap: 5 gives 1, 9 gives 5, 10 gives 1.
double Fold(double v) { return v >= 5 ? std::fmod(v, 5) + 1 : v; }
}  // namespace

// Rows are the attacker's job, columns the defender's. Mirrored entries multiply to 1 ("Ta" on
// "Th" is 2, "Th" on "Ta" 0.5), so keep both in step when changing one. An unknown job is neutral.
double JobRateSc(const std::string& job1, const std::string& job2) {
  static constexpr double kJobs[3][3] = {{1, 0.5, 2}, {2, 1, 0.5}, {0.5, 2, 1}};
  const int a = JobIndex(job1), b = JobIndex(job2);
  return a < 0 || b < 0 ? 1 : kJobs[a][b];
}

// The class rate replaces the job rate instead of multiplying it, so two units of class 1 get 1
// whatever their jobs.
double ClassRateSc(const std::string& class1, const std::string& class2, double rate) {
  static constexpr double kClasses[3][3] = {{1, 0.4, 2.5}, {2.5, 1, 0.4}, {0.4, 2.5, 1}};
  const int a = ClassIndex(class1), b = ClassIndex(class2);
  return a < 0 || b < 0 ? rate : kClasses[a][b];
}

// Matching kinds double a unit's strength; the opposed pairs 1 with 4 and 3 with 5 halve it, in
// either order.
double MapSc(double kind, double ground) {
  const double k = Fold(kind), gr = Fold(ground);
  if (k == gr) return 2;
  if ((k == 1 && gr == 4) || (k == 4 && gr == 1) || (k == 3 && gr == 5) || (k == 5 && gr == 3)) return 0.5;
  return 1;
}

// With totals of 30 each, neutral ground and F = 2, SA is 30 * 2 * 2 = 120 and SD is 30, so the
// attacker's chance is 0.8. The signs of the map values are dropped before they are compared.
double UnitJudgSc(const QuickBattle& q, const DuelUnit& a, const DuelUnit& d) {
  double F = JobRateSc(JobSc(a.AttackV, a.HpV, a.LuckV), JobSc(d.AttackV, d.HpV, d.LuckV));
  F = ClassRateSc(a.ClassIndexV, d.ClassIndexV, F);
  const double mA = MapSc(std::fabs(a.MapV), std::fabs(q.GroundMapV));
  const double mD = MapSc(std::fabs(d.MapV), std::fabs(q.GroundMapV));
  // F enters the attacker's strength twice.
  const double SA = (a.AttackV + a.HpV + a.LuckV) * F * mA * F;
  const double SD = (d.AttackV + d.HpV + d.LuckV) * mD;
  if (SA + SD == 0) return 0.5;  // two units of no strength: an even duel
  return SA / (SA + SD);
}

void BattleJudgmentScCopy(QuickBattle& q, const Global& g, const std::string& attacker,
                          const std::string& target, Draws& draws) {
  q.AttackResultL.clear();
  // Cleared before the lookups, so an unknown country returns with no victory and no duel results.
  q.VictoryKey = 0;
  const int A = g.countryRow(attacker), T = g.countryRow(target);
  if (A < 0 || T < 0) return;
  q.GroundMapV = g.OrvaneGameInforG[T].MapV;
  // The ground is the target's own, but its defenders and castle HP come from its capital's row.
  const int C = g.countryRow(g.OrvaneGameInforG[T].CapitalCountryV);
  if (C < 0) return;
  q.AttackUnitBattleL = g.OrvaneGameInforG[A].UnitsOrderBattleL;
  q.AttackHpV = static_cast<double>(q.AttackUnitBattleL.size());
  q.CountryUnitBattleL = g.OrvaneGameInforG[C].UnitsOrderBattleL;
  q.CountryHpV = static_cast<double>(q.CountryUnitBattleL.size());
  q.CastleHpV = g.OrvaneGameInforG[C].CastleHpV;
  // Both HP values start as unit counts and drop by one per lost duel; no unit leaves its list. An
  // attacker therefore goes on to the next defender even after losing a duel, until one side's
  // count reaches 0. The same test stands in both loops because the inner break leaves only the
  // inner loop.
  for (const std::string& a : q.AttackUnitBattleL) {
    if (q.AttackHpV <= 0 || q.CountryHpV <= 0) break;
    const DuelUnit ua = DuelUnitOf(g, q, a);
    for (const std::string& d : q.CountryUnitBattleL) {
      if (q.AttackHpV <= 0 || q.CountryHpV <= 0) break;
      q.AttackPointV = UnitJudgSc(q, ua, DuelUnitOf(g, q, d));
      if (draws.unit() < q.AttackPointV) {
        q.AttackResultL.push_back(1);
        q.CountryHpV -= 1;
      } else {
        q.AttackResultL.push_back(0);
        q.AttackHpV -= 1;
      }
    }
  }
  // The attackers left must outnumber the castle's HP: 3 left against 3 fails, 4 wins. With no
  // defenders no duel is fought and this test alone decides.
  if (q.AttackHpV > 0 && q.CountryHpV <= 0 && q.AttackHpV > q.CastleHpV) {
    q.VictoryKey = 1;
    if (target == q.MyCountryV) {
      q.GameOverKey = 1;
      q.MyBattleTurnKey = 3;
    }
  }
}

Board AttackBoardCreate(QuickBattle& q, const Global& g, const std::string& target, Draws& draws, double w,
                        double h, double x, double y) {
  q.CastleBurnKey = q.AttackOrderV = q.AttackCV = q.DefenceCV = 0;
  BattleJudgmentScCopy(q, g, q.MyCountryV, target, draws);
  Board b;
  // Offsets are scaled from a view of 340 by 605. At w = 680 the first attacker stands 200 left of
  // x and each further one 100 more; defenders mirror them on the right.
  for (std::size_t k = 0; k < q.AttackUnitBattleL.size(); ++k)
    b.cards.push_back({q.AttackUnitBattleL[k], 1, 0, x + (-100 - 50.0 * static_cast<double>(k)) * w / 340,
                       y + 128 * h / 605, static_cast<int>(k)});
  for (std::size_t k = 0; k < q.CountryUnitBattleL.size(); ++k)
    b.cards.push_back({q.CountryUnitBattleL[k], 0, 0, x + (100 + 50.0 * static_cast<double>(k)) * w / 340,
                       y + 128 * h / 605, static_cast<int>(k)});
  b.castleX = x + 130 * w / 340;
  b.castleY = y + 115 * h / 605;
  const int t = g.countryRow(target);
  const int c = t < 0 ? -1 : g.countryRow(g.OrvaneGameInforG[t].CapitalCountryV);
  q.CHpV = c < 0 ? 0 : g.OrvaneGameInforG[c].CastleHpV;
  return b;
}

void AttackBoardRelease(QuickBattle& q) {
  if (q.VictoryBoardKey == 0) q.resultAsked = true;
}

void AttackBoardStep(QuickBattle& q) {
  if (!q.resultAsked) return;
  q.resultAsked = false;
  // Raised together with clearing the request, so further releases ask for no second board while
  // it stays 1.
  q.VictoryBoardKey = 1;
  ++q.resultBoards;
}

void CastleStep(QuickBattle& q, Board& b, const Card& card) {
  // The castle burns only once CHpV is used up, the judgment was won and the card is an attacker
  // not yet killed.
  if (q.CHpV > 0 || q.VictoryKey != 1 || card.AttackUintKey != 1 || card.KillingKey != 0) return;
  q.CastleBurnKey = 1;
  b.castleBurning = true;
  if (q.VictoryBoardKey == 0) q.resultAsked = true;
}

void KillingSc(QuickBattle& q, Card& card) {
  card.KillingKey = 1;
  q.AttackOrderV += 1;
}

void ParticleStep(Particle& p, bool boardExists) {
  if (!p.alive) return;
  if (!boardExists) {
    p.alive = false;
    return;
  }
  p.angle += 1;
  p.alpha -= 0.002;
  // From the starting 0.8, at 0.002 a frame, a particle lasts about 350 frames unless the board
  // goes first.
  if (p.alpha <= 0.1) p.alive = false;
}

}  // namespace remnant
