/*
 * Holds the battle's calculations: the attack beat, the speed and spacing of a line, the release
 * of armies from their drawn path, the castle's level curve and the exchange of troops with the
 * country rows. BattleStartTroopSc takes the deployed armies out of a country's stock and
 * TroopsSaveSc adds what is left of them back. Apart from the beat's own frame counter, state
 * lives in Global and in the armies. Armies are reached through handles that may have gone stale,
 * so each loop skips those it cannot resolve.
 */
#include "battle/battle_rules.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "army/army.h"
#include "economy/economy.h"
#include "engine/engine.h"

namespace battle {

// One full attack takes 70 steps: two short beats of 17 and a last one of 36. AttackDrawKey is set
// to 1 first and raised to 2 and 3 during the end of the last beat.
void Beat::step(Global& g) {
  g.Battle.AttackDrawKey = 1;
  ++n;
  g.Battle.AttackFrameV = 0.6 * n;
  // Beat frames are whole: 0.6 n > 10 is n > 16 (n 17), > 20 is n > 33, > 21 is n > 35.
  if (n > 16) {
    if (g.Battle.AttackRepeatV < 2) {
      g.Battle.AttackRepeatV += 1;
      n = 0;
      g.Battle.AttackFrameV = 0;
    } else {
      g.Battle.AttackDrawKey = 2;
      if (n > 33) g.Battle.AttackDrawKey = 3;
      if (n > 35) {
        n = 0;
        g.Battle.AttackFrameV = 0;
        // These resets must come after the keys 2 and 3 are set above, or the finished attack
        // would keep its draw key.
        g.Battle.AttackDrawKey = 0;
        g.Battle.AttackOnKey = 0;
        g.Battle.AttackRepeatV = 0;
      }
    }
  }
}

// Rises in a straight line from f0 at formationMin to 1 at a gap of 20. With fps 70 and
// formationMin 10, a gap of 15 gives 0.55. formationMin must be below 20, or the division breaks
// down.
double MeanSpeedOfGap(double gap, double fps, double formationMin) {
  const double f0 = 0.1 * fps / 70;
  if (gap < formationMin) return f0;
  return std::min(1.0, (gap - formationMin) / (20 - formationMin) * (1 - f0) + f0);
}

double MeanSpeedSc(const eng::Engine& e, const HandleList& line, double fps, double formationMin) {
  if (line.size() < 2) return 1;
  double sum = 0;
  int gaps = 0;
  for (std::size_t i = 1; i < line.size(); ++i) {
    const eng::Instance* a = e.get(line[i - 1]);
    const eng::Instance* b = e.get(line[i]);
    // A missing army drops the gaps on both sides of it; its neighbours are not measured against
    // each other.
    if (!a || !b) continue;
    sum += std::hypot(a->x - b->x, a->y - b->y);
    ++gaps;
  }
  if (gaps == 0) return 1;
  return MeanSpeedOfGap(sum / gaps, fps, formationMin);
}

// Moves the spacing back towards 20 by one rate per call and snaps to 20 once it is within 1, so
// it does not swing around the target.
double ArmyFormDistanceReturn(double spacing, double rate) {
  if (spacing > 21) return spacing - rate;
  if (spacing < 19) return spacing + rate;
  return 20;
}

void ArmyFormDistanceSc(eng::Engine& e, const HandleList& line, bool enemy) {
  constexpr double rate = 0.05;
  double sum = 0;
  int n = 0;
  for (eng::Handle h : line)
    if (const ArmyO* a = ArmyAt(e, h)) {
      // The enemy's sign is turned so that p has the same meaning for both sides.
      sum += enemy ? -a->ArmyDistanceKey : a->ArmyDistanceKey;
      ++n;
    }
  if (n == 0) return;
  const double p = sum / n;
  for (eng::Handle h : line) {
    ArmyO* a = ArmyAt(e, h);
    if (!a) continue;
    // The mean is taken over the whole line, but just armies in close combat react to it, within 5
    // to 32. The others drift back to 20, as do all while p is within 0.4 of zero.
    if (p < -0.4 && a->ShortAttackOnKey == 1) a->ArmyFormDistanceV = std::max(5.0, a->ArmyFormDistanceV - rate);
    else if (p > 0.4 && a->ShortAttackOnKey == 1) a->ArmyFormDistanceV = std::min(32.0, a->ArmyFormDistanceV + rate);
    else a->ArmyFormDistanceV = ArmyFormDistanceReturn(a->ArmyFormDistanceV, rate);
  }
}

// Once 1, the flag stays 1. It is set when no army in the line has ManualEndKey at 0, and then the
// drawn points are cleared; an empty line passes at once. Armies ahead of the first unfinished one
// get ControlKey 1 even if the flag stays 0.
double FreeMoveSc(eng::Engine& e, double flag, const HandleList& line, NumberList& xs, NumberList& ys) {
  if (flag == 1) return flag;
  flag = 1;
  for (eng::Handle h : line) {
    ArmyO* a = ArmyAt(e, h);
    if (!a) continue;
    if (a->ManualEndKey == 0) {
      flag = 0;
      break;
    }
    a->ControlKey = 1;
  }
  if (flag == 1) {
    xs.clear();
    ys.clear();
  }
  return flag;
}

// A chain of power curves that meet at the breakpoints. Level 15 gives about 3.87 from either
// side; level 30 gives 30^1.6 / 15^1.1, about 11.7. The floor of 1e-9 keeps the logarithm finite
// at level 0.
double CastleCurve(double lv) {
  static constexpr std::array<double, 7> breaks{15, 70, 80, 120, 400, 500, 600};
  static constexpr std::array<double, 8> exps{0.5, 1.6, 19, 0.4, 0.1, 20, 5, 0.1};
  // G_k joins segment k to k - 1 at its breakpoint; computed in logs so the
  // steep segments neither overflow nor lose digits.
  double logG = 0;
  std::size_t k = 0;
  while (k < breaks.size() && lv >= breaks[k]) {
    logG += (exps[k] - exps[k + 1]) * std::log(breaks[k]);
    ++k;
  }
  return std::exp(logG + exps[k] * std::log(std::max(lv, 1e-9)));
}

namespace {

// Each class of ROW's list with its position.
template <class F>
void ForClasses(const CountryRow& row, F&& f) {
  for (std::size_t p = 0; p < row.TroopsClassIndexL.size(); ++p) f(p, row.TroopsClassIndexL[p]);
}

}  // namespace

void BattleStartTroopSc(Global& g, eng::Engine& e, std::string_view country, const HandleList& armies) {
  const int r = g.countryRow(country);
  if (r < 0) return;
  CountryRow& row = g.OrvaneGameInforG[r];
  ForClasses(row, [&](std::size_t p, const std::string& cls) {
    double sum = 0;
    for (eng::Handle h : armies)
      if (const ArmyO* a = ArmyAt(e, h)) {
        if (a->ServiceIndexV1 == cls) sum += a->HpV1 / a->OneHpV1;
        if (a->ServiceIndexV2 == cls) sum += a->HpV2 / a->OneHpV2;
      }
    // Fractions are summed over all armies before rounding: 100 less 37.5 leaves 63. The 1e-9
    // keeps a rounding error just above a whole number from adding a troop. The size test covers a
    // troop list shorter than the class list.
    if (p < row.TroopsL.size()) row.TroopsL[p] = std::max(0.0, std::ceil(row.TroopsL[p] - sum - 1e-9));
  });
  double people = 0;
  for (eng::Handle h : armies)
    if (const ArmyO* a = ArmyAt(e, h)) people += a->NewSaveToopsNumberV;
  row.PeopleV = std::max(0.0, row.PeopleV - std::max(0.0, people));
}

void TroopsSaveSc(Global& g, eng::Engine& e, std::string_view country, const HandleList& armies) {
  const int r = g.countryRow(country);
  if (r < 0) return;
  CountryRow& row = g.OrvaneGameInforG[r];
  ForClasses(row, [&](std::size_t p, const std::string& cls) {
    double gain = 0;
    for (eng::Handle h : armies)
      if (const ArmyO* a = ArmyAt(e, h)) {
        // Survivors are counted per army through Troops, not as one fractional sum as at the
        // start.
        if (a->ServiceIndexV1 == cls) gain += ArmyO::Troops(a->HpV1, a->OneHpV1);
        if (a->ServiceIndexV2 == cls) gain += ArmyO::Troops(a->HpV2, a->OneHpV2);
      }
    if (p < row.TroopsL.size()) row.TroopsL[p] = std::max(0.0, row.TroopsL[p] + gain);
  });
  double people = 0;
  for (eng::Handle h : armies)
    if (const ArmyO* a = ArmyAt(e, h)) people += a->NewSaveToopsNumberV;
  // A negative sum adds nothing, so saving cannot shrink the population.
  row.PeopleV += std::max(0.0, people);
  // The player's will is kept in Global and in the row, so both get the same rounded value;
  // another country takes the enemy will of this battle.
  if (country == g.MyCountryV) {
    g.WillV = std::round(g.WillV);
    row.WillV = g.WillV;
  } else {
    row.WillV = std::round(g.Battle.EWillV);
  }
}

}  // namespace battle
