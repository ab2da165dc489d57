/*
 * Settles a war by arithmetic, without a battlefield. BattleJudgmentSc copies the attacker's row
 * and the row of the target's capital into two working sides, lets JudgeBattle rewrite them, and
 * stores troops, people and will back. JudgeBattle reduces each side to total attack and hit
 * points, compares them by squares and turns the winner's remaining strength into troops again.
 * VictoryKeySc is the separate second step: it takes the outcome and hands out land and
 * experience.
 */
#include "map/formula_battle.h"

#include <algorithm>
#include <cmath>

#include "data/game.h"
#include "map/map.h"
#include "data/map_data.h"
#include "map/services.h"

namespace {

constexpr double kCastleRate = 5;      // castle strength per level^1.2, twice
constexpr double kRangeDivisor = 64;
constexpr double kWinWillQuarter = 0.25;
constexpr double kSurvivorPad = 10;

double TroopsAt(const BattleSide& s, std::size_t i) { return i < s.troops.size() ? s.troops[i] : 0; }

void SetTroops(BattleSide& s, std::size_t i, double n) {
  // Appending puts the value in slot i only when i equals the current size, so callers fill from 0
  // upward.
  if (i < s.troops.size()) s.troops[i] = n;
  else s.troops.push_back(n);
}

struct Strength {
  double n = 0, att = 0, hp = 0, r = 1;
};

Strength Measure(const BattleSide& s) {
  Strength out;
  const double k = static_cast<double>(s.classes.size());
  for (std::size_t i = 0; i < s.classes.size(); ++i) {
    const double n = TroopsAt(s, i);
    out.n += n;
    out.att += TroopAttackSc(n, k, s.classes[i]);
    out.hp += n * s.classes[i].Hp;
  }
  // Troops beyond the people available count in part: 200 troops with 150 people give 0.75, which
  // JudgeBattle applies to both attack and hit points.
  out.r = out.n > s.people ? s.people / out.n : 1;
  return out;
}

// Survivors shared equally between the classes and turned into troops by
// each class's hit points. A class without hit points cannot hold survivors.
void Survivors(BattleSide& s, double strength) {
  const double k = static_cast<double>(s.classes.size());
  double sum = 0;
  for (std::size_t i = 0; i < s.classes.size(); ++i) {
    const double hp = s.classes[i].Hp;
    // Strength 100 over two classes of 10 and 20 hit points leaves ceil(100 / 20) = 5 and ceil(100
    // / 40) = 3 troops, so people becomes 8.
    const double n = hp > 0 ? std::ceil(strength / (hp * k)) : 0;
    SetTroops(s, i, n);
    sum += n;
  }
  s.people = sum;
}

void WipeOut(BattleSide& s) {
  for (std::size_t i = 0; i < s.classes.size(); ++i) SetTroops(s, i, 0);
  s.people = 0;
}

}  // namespace

// Short damage grows with the root of n, long damage with n itself. For n = 100, k = 4, speed 1,
// short 2, long 1 and range 64 this is 2 * 1 * (10 * 2 + 100) = 240.
double TroopAttackSc(double n, double k, const ClassFigures& c) {
  if (n <= 0) n = 0;
  return std::sqrt(k) * std::sqrt(std::max(0.0, c.BasicSpeed)) *
         (std::sqrt(n) * c.PhysicalShortDamage + n * c.PhysicalLongDamage * c.Range / kRangeDivisor);
}

BattleOutcome JudgeBattle(BattleSide& a, BattleSide& d, double castleLv) {
  BattleOutcome out;
  double wa = a.will, wd = d.will;
  // Taken before Survivors and WipeOut overwrite people, since the will losses are based on the
  // numbers that went in.
  const double pa = a.people, pd = d.people;
  const double castle = 2 * kCastleRate * std::pow(std::max(0.0, castleLv), 1.2);

  const Strength sa = Measure(a), sd = Measure(d);
  double f;
  // A side without attack leaves the other its full hit points. These two cases also keep zero
  // divisors out of the formula below.
  if (sa.r * sa.att <= 0) {
    f = -std::pow(sd.r * sd.hp, 2);
  } else if (sd.r * sd.att <= 0) {
    f = std::pow(sa.r * sa.hp, 2);
  } else {
    // Hit points 1000 against attack 100, and 600 against 100, give 10^2 - 6^2 = 64, so the
    // attacker is ahead by 8.
    f = std::pow(sa.r * sa.hp / std::ceil(sd.r * sd.att), 2) -
        std::pow(sd.r * sd.hp / std::ceil(sa.r * sa.att), 2);
  }

  if (f < 0) {
    out.AttackHpV = 0;
    out.DefenceHpV = std::ceil(std::sqrt(-f));
  } else {
    // The castle can undo a lead: level 1 takes off 10, so a lead of 8 becomes -2 and the defender
    // holds. An exact tie also ends this way.
    out.AttackHpV = std::ceil(std::sqrt(f) - castle);
    out.DefenceHpV = 0;
  }

  if (out.AttackHpV > 0) {
    out.VictoryKey = 1;
    Survivors(a, out.AttackHpV);
    WipeOut(d);
    // A narrow win costs more will: 400 people with 40 strength left lose ceil(100 / 50) = 2. A
    // repelled attack takes the full rate, 8 for the same figures.
    wa -= std::ceil(kWinWillQuarter * pa / (out.AttackHpV + kSurvivorPad));
    wd -= std::ceil(kWinWillQuarter * pd / (out.AttackHpV + kSurvivorPad));
    if (wa < 0) {
      wa = 0;
      out.VictoryKey = 0;  // the troop results stand, the win does not count
    }
    if (wd < 0) wd = 0;
  } else {
    Survivors(d, out.DefenceHpV);
    WipeOut(a);
    wa = std::max(0.0, wa - std::ceil(pa / (out.DefenceHpV + kSurvivorPad)));
    wd = std::max(0.0, wd - std::ceil(pd / (out.DefenceHpV + kSurvivorPad)));
  }
  a.will = wa;
  d.will = wd;
  return out;
}

namespace {

double ClassNumber(const Global& g, int rec, std::string_view field) {
  const eng::Cell& c = CellOf(g.ClassItemL, g.ClassRawDataG, rec, field);
  return c.isNumber() ? c.number() : 0;
}

// Fills S from ROW over the storage S already has.
void ReadSide(const Global& g, const CountryRow& row, BattleSide& s) {
  s.troops.assign(row.TroopsL.begin(), row.TroopsL.end());
  s.people = row.PeopleV;
  s.will = row.WillV;
  s.classes.clear();
  for (const std::string& cls : row.TroopsClassIndexL) {
    const int rec = RecordOf(g.ClassItemL, g.ClassRawDataG, g.ClassNumberV, cls);
    ClassFigures f;
    f.BasicSpeed = ClassNumber(g, rec, "BasicSpeed");
    f.Hp = ClassNumber(g, rec, "Hp");
    f.PhysicalShortDamage = ClassNumber(g, rec, "PhysicalShortDamage");
    f.PhysicalLongDamage = ClassNumber(g, rec, "PhysicalLongDamage");
    f.Range = ClassNumber(g, rec, "Range");
    s.classes.push_back(f);
  }
}

void WriteSide(CountryRow& row, const BattleSide& s) {
  row.TroopsL = s.troops;
  row.PeopleV = s.people;
  row.WillV = s.will;
}

}  // namespace

BattleOutcome BattleJudgmentSc(Global& g, std::string_view attacker, std::string_view target,
                               BattleSides& sides) {
  const int a = g.countryRow(attacker);
  const int t = g.countryRow(target);
  // An unknown land changes no row and returns the default outcome, whose VictoryKey of 0 reads as
  // a defeat.
  if (a < 0 || t < 0) return {};
  const int d = g.countryRow(g.OrvaneGameInforG[t].CapitalCountryV);
  if (d < 0) return {};
  BattleSide& sa = sides.attacker;
  BattleSide& sd = sides.defender;
  ReadSide(g, g.OrvaneGameInforG[a], sa);
  ReadSide(g, g.OrvaneGameInforG[d], sd);
  const BattleOutcome out = JudgeBattle(sa, sd, g.OrvaneGameInforG[d].CastleLvV);
  WriteSide(g.OrvaneGameInforG[a], sa);
  // If both sides are the same row, the attacker's result stands and is not overwritten by the
  // defender's copy.
  if (d != a) WriteSide(g.OrvaneGameInforG[d], sd);
  return out;
}

BattleOutcome BattleJudgmentSc(Global& g, std::string_view attacker, std::string_view target) {
  BattleSides sides;
  return BattleJudgmentSc(g, attacker, target, sides);
}

// Call after BattleJudgmentSc with its outcome. A win whose will ran out arrives here with
// VictoryKey 0, so the land stays and the target's side gains the experience.
void VictoryKeySc(Game& game, const BattleOutcome& outcome, std::string_view attacker, std::string_view target) {
  Global& g = game.global();
  if (outcome.VictoryKey == 1) {
    CountryOcupationSc(g, attacker, target);
    mapsvc::UnitExpGet(game, attacker);
  } else {
    mapsvc::UnitExpGet(game, target);
    if (attacker == g.MyCountryV) mapsvc::TurnSave(game);
  }
}
