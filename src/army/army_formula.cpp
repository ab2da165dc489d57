/*
 * Turns plain numbers into the angles, speeds and damage of army combat, keeping no state between
 * calls. The turning functions bring their inputs into [0, 360) through AngleSC before comparing
 * them, so their gaps hold across the wrap at 0. A hit is computed in one pass: HitTroopTerm
 * reduces the soldiers to one number, then HitDamage multiplies it by a capped per-troop value
 * built from the ready-made factors in Hit and its own distance factor. PenetrationRatio weighs a
 * damage against a pool, and PenetrationSucceeds compares the resulting chance with a roll.
 */
#include "army/army_formula.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numbers>

#include "data/battle_tiles.h"

namespace army {

namespace {
constexpr double kDeg = 180 / std::numbers::pi;
}

double AngleSC(double a) {
  // Within a turn either way fmod gives A itself: the common cases (every
  // facing and direction) skip it, with the same result.
  if (a >= 0 && a < 360) return a;
  if (a < 0 && a > -360) {
    const double r = a + 360;
    // A tiny negative such as -1e-20 rounds to exactly 360 when 360 is added; returning 0 keeps
    // the upper bound exclusive.
    return r >= 360 ? 0 : r;
  }
  // A direction plus half a turn: from 360 up to two turns the remainder is
  // A - 360, which is exact (A is within twice 360), so it equals fmod's.
  if (a >= 360 && a < 720) return a - 360;
  if (!std::isfinite(a)) return 0;
  double r = std::fmod(a, 360.0);
  if (r < 0) r += 360;
  return r >= 360 ? 0 : r;
}

double ExtrapolationSc(double a, double b, double L, double D) {
  // Written as a negated test so that a NaN distance also returns a. Otherwise a = 10, b = 20, D =
  // 10, L = -4 gives 20 - 0.4 * 10 = 16.
  if (!(std::fabs(D) > 0) || !std::isfinite(D)) return a;
  return b + L / D * (b - a);
}

double SmallestAngle(double facing, double direction) {
  const double f = AngleSC(facing), dir = AngleSC(direction);
  // Lifting the facing by a turn keeps the difference non-negative: facing 10 and direction 350
  // give 370 - 350 = 20, while 350 and 10 give 340, folded to 20 below.
  const double f2 = dir > f ? f + 360 : f;
  const double d = f2 - dir;
  return d <= 180 ? d : 360 - d;
}

double TurnGap(double facing, double direction) {
  const double f = AngleSC(facing);
  double dir = AngleSC(direction);
  if (f > dir) dir += 360;
  return dir - f;
}

double TurnStep(double facing, double direction, double rate) {
  const double d = TurnGap(facing, direction);
  // Takes the shorter way round; a gap of exactly 180 turns by subtraction. Facing 350, direction
  // 10 and rate 0.5 have a gap of 20 and reach 360, which wraps to 0.
  return d < 180 ? AngleSC(facing + rate * d) : AngleSC(facing - rate * (360 - d));
}

double Direction(double x1, double y1, double x2, double y2) {
  if (x1 == x2 && y1 == y2) return 0;
  return AngleSC(std::atan2(-(y2 - y1), x2 - x1) * kDeg);
}

// Lowest, 0.4, at a half turn and symmetric about it: a gap of 0 gives about 1.2, and so does one
// near 360.
double FacingFactor(double d) { return 0.4 * std::exp(1.1 * std::fabs(180 - d) / 180); }

double SpeedFloor(double fps) { return 0.05 * fps / 70; }

double FloorSpeed(double speed, double fps, bool lineArmyFormingUp) {
  const double floor = SpeedFloor(fps);
  if (speed >= floor) return speed;
  return lineArmyFormingUp ? 0 : floor;
}

double AltitudeSpeedFactor(double oldAltitude, double altitude) {
  if (oldAltitude == -1) return 1;
  const double d = altitude - oldAltitude;
  // Level ground already gives 0.5 and a climb of 2 gives 0.25; a drop of 2 gives 1^0.8 + 1 = 2.
  if (d >= 0) return 1 / (d + 2);
  return std::pow(std::fabs(d) / 2, 0.8) + 1;
}

GroundEffect GroundSpeed(int kind, bool cavalry, bool flying, bool bothHome) {
  GroundEffect e;
  // Only lava asks whether the army flies; the other slowing kinds below act on flying armies too.
  if (kind == battle::Tile1Lava && !flying) {
    e.factor = cavalry ? 0.15 : 0.6;
    e.trap = true;
    e.clearsForest = true;
    e.lossRate = 0.003;
  } else if (kind == 2 || kind == 3) {
    e.factor = bothHome ? 1 : cavalry ? 0.5 : 0.8;
  } else if (kind == battle::Tile1Water) {
    e.factor = cavalry ? 0.15 : 0.3;
    e.clearsForest = true;
  }
  return e;
}

FeatureEffect FeatureSpeed(int code, bool cavalry, bool flying, bool bothHome, double previous) {
  using namespace battle;
  FeatureEffect e;
  // Cases that do not assign factor carry the previous one on, whereas lossRate starts at 0 on
  // each call and so never carries over.
  e.factor = previous;
  const double slow = cavalry ? 0.15 : 0.6;
  switch (code) {
    case Tile2Fire:
      e.forest = 0;
      if (!flying) e.factor = slow, e.trap = 1, e.lossRate = 0.003;
      break;
    case Tile2Forest:
      e.factor = bothHome ? 1 : cavalry ? 0.4 : 0.8;
      e.forest = 1;
      e.trap = 0;
      break;
    case Tile2FortNeutral:
    case Tile2FortOurs:
    case Tile2FortEnemy:
      e.forest = 0;
      e.trap = 0;
      break;
    case Tile2Barricade:
      break;
    case Tile2Swamp:
      e.factor = slow, e.trap = 0, e.forest = 0;
      break;
    case Tile2Mire:
      e.forest = 0;
      // A flying army still loses its forest state here but keeps its factor and trap; over a
      // thicket it keeps all three.
      if (!flying) e.factor = slow, e.trap = 1, e.lossRate = 0.001;
      break;
    case Tile2Thicket:
      if (!flying) e.factor = slow, e.trap = 1, e.forest = 1, e.lossRate = 0.002;
      break;
    case Tile2MapHazard:
      if (!flying) e.factor = cavalry ? 0.15 : 0.4, e.trap = 1, e.forest = 0, e.lossRate = 0.003;
      break;
    case Tile2Trench:
      e.factor = 0.4, e.forest = 0, e.trap = 0;
      break;
    default:
      // Any code without a case ends earlier effects by resetting all three, unlike a barricade,
      // which leaves them as they were.
      e.factor = 1, e.trap = 0, e.forest = 0;
      break;
  }
  return e;
}

double AttackHpChangeAltitudeSc(double a, double d) {
  const double delta = a - d;
  const double k = 1 + (2.0 / 7.0) * std::fabs(delta);
  // The inverse makes the two sides mirror each other: 3.5 higher gives 2, 3.5 lower gives 0.5.
  return delta >= 0 ? k : 1 / k;
}

namespace {
int ClassRow(std::string_view c) {
  // The order here is also the row and column order of the table in AttackServiceSc, so the two
  // must change together.
  static constexpr std::array<std::string_view, 5> kClasses = {"Swordsmen", "Cavalry", "Spearmen", "Archers", "Wizards"};
  // The one name a text can be, by its length and first letter (every hit
  // asks twice), then that name compared whole.
  int i = -1;
  if (c.size() == 9) i = 0;
  else if (c.size() == 8) i = 2;
  else if (c.size() == 7) i = c[0] == 'C' ? 1 : c[0] == 'A' ? 3 : c[0] == 'W' ? 4 : -1;
  return i >= 0 && kClasses[static_cast<std::size_t>(i)] == c ? i : -1;
}
}  // namespace

double AttackServiceSc(std::string_view attacker, std::string_view defender) {
  // Rows are the striking class, columns the struck one: cavalry on swordsmen reads row 1, column
  // 0, which is 2.
  static constexpr double kTable[5][5] = {
      {1, 1, 1.8, 4, 4}, {2, 1, 0.5, 4, 4}, {0.5, 2, 1, 4, 4}, {1, 1.3, 1, 1, 2}, {1, 1, 1, 1, 1}};
  const int a = ClassRow(attacker), d = ClassRow(defender);
  if (a < 0 || d < 0) return 1;
  return kTable[a][d];
}

double MeleeTroopTerm(double n, double b, bool frontKey) {
  if (n <= 0) return 0;
  const double damp = std::exp(-b / 1000);
  if (n < 100) return n * damp;
  // From 100 soldiers on, growth is by a power instead of linear. Before damping, 100 gives about
  // 100.5 with frontKey and about 862 without.
  return 40 * std::pow(n, frontKey ? 0.2 : 2.0 / 3.0) * damp;
}

double MeleeDistanceFactor(double dist, double armyDistanceA, double armyDistanceD) {
  // With both footprints at 20, c is 16: a distance of 16 gives factor 1, and anything up to 14.4
  // takes the early return of 2.
  const double c = (armyDistanceA + armyDistanceD) * 0.5 - 4;
  if (!(c > 0)) return 2;
  // Up to 0.9 c the factor is capped: q <= 0.9^5 < 0.6, so 10^(1 - q) > 10^0.4 > 2.5,
  // far above the cap for any rounding of the two powers; they are skipped there.
  const double s = dist / c;
  if (s >= 0 && s <= 0.9) return 2;
  const double q = std::pow(s, 5);
  return std::min(2.0, std::pow(10.0, 1 - q));
}

double MissileDistanceFactor(double dist, double range) {
  // The floor of 1 keeps the divisor positive for ranges of 6.25 or less. At range 20, k is 12, so
  // distance 16 gives 1 and 28 gives 0.5.
  const double k = std::max(1.0, 0.8 * range - 4);
  return std::pow(2.0, -(dist - 0.8 * range) / k);
}

double ElementContributeSc(const double* attacker, int na, const double* defender, int nd) {
  auto at = [](const double* l, int n, int i) { return l && i < n ? l[i] : 0.0; };
  // Reason meets Sense, Emotion meets Idea, Idea meets Reason, Sense meets Emotion.
  static constexpr int kPair[4] = {3, 2, 0, 1};
  double e = 1;
  for (int i = 0; i < 4; ++i) {
    const double a = at(attacker, na, i), b = at(defender, nd, kPair[i]);
    // A pair counts only when both sides have a value: 30 against 20 adds 0.5, 30 against 0 adds
    // nothing.
    if (a > 0 && b > 0) e += (a + b) / 100;
  }
  return std::min(2.0, e);
}

double MeleeCellFactor(int attackerCell, int defenderCell, bool attackerCavalry, bool attackerForestHome) {
  using namespace battle;
  double a = 1, d = 1;
  switch (attackerCell) {
    case Tile2Fire: a = 0.2; break;
    case Tile2Forest: a = attackerForestHome ? 1 : attackerCavalry ? 0.5 : 1; break;
    case Tile2Swamp: a = 0.4; break;
    case Tile2Mire: case Tile2Thicket: case Tile2MapHazard: a = 0.2; break;
    default: break;
  }
  switch (defenderCell) {
    case Tile2Fire: d = 2; break;
    case Tile2Forest: case Tile2Thicket: d = 0.5; break;
    case Tile2Swamp: case Tile2Mire: case Tile2MapHazard: d = 3; break;
    default: break;
  }
  // Both cells count at once: an attacker and a defender in swamp give 0.4 * 3 = 1.2.
  return a * d;
}

double MissileCellFactor(int attackerCell, int defenderCell, bool attackerWizard, bool defenderAir) {
  using namespace battle;
  double a = 1, d = 1;
  switch (attackerCell) {
    case Tile2Fire: a = 0.2; break;
    case Tile2Forest: a = 0.5; break;
    case Tile2Swamp: a = 0.4; break;
    case Tile2Mire: case Tile2Thicket: case Tile2MapHazard: a = 0.2; break;
    default: break;
  }
  // A defender in the air ignores its own cell, but the attacker's cell still weakens the shot.
  if (!defenderAir) switch (defenderCell) {
      case Tile2Fire: d = 2; break;
      case Tile2Forest: d = attackerWizard ? 2 : 0.5; break;
      case Tile2Swamp: case Tile2Mire: case Tile2MapHazard: d = 3; break;
      case Tile2Thicket: d = attackerWizard ? 2 : 0.2; break;
      case Tile2Trench: d = 0.0001; break;
      default: break;
    }
  return a * d;
}

double HitTroopTerm(const Hit& t) {
  // The clamp matters because a negative count raised to 0.8 would be NaN.
  return t.melee ? MeleeTroopTerm(t.n, t.b, t.frontKey) : std::pow(std::max(0.0, t.n), 0.8);
}

HitResult HitDamage(const Hit& t) { return HitDamage(t, HitTroopTerm(t)); }

HitResult HitDamage(const Hit& t, double troopTerm) {
  HitResult r;
  // The lower bound of 13 keeps a - 6 at 7 or more, so A is at most 2; an attackerAlly of 20 gives
  // 1.
  const double a = std::max(13.0, t.attackerAlly);
  const double A = 14 / (a - 6);
  const double d = std::clamp(t.defenderAlly, 13.0, 40.0);
  const double common = A * t.siege * t.air * t.element * t.altitude * t.fort * t.water * t.cell * t.charge * t.p *
                        (1 - 0.5 * t.damageAngle) * (1 + 0.1 * t.unitTerm) * t.classFactor * t.boss *
                        (1 + 0.001 * t.kingAttack);
  if (t.melee) {
    const double Ds = (d - 6) / 14;
    r.distanceFactor = MeleeDistanceFactor(t.distance, t.attackerArmyDistance, t.defenderArmyDistance);
    const double P = 0.7 * Ds * r.distanceFactor * common;
    // The cap applies per troop unit, before the troop term: with o = 60 no unit counts for more
    // than 2, however large the factors.
    r.perTroop = std::min(P, t.o / 30);
    double D = r.perTroop * troopTerm - 0.001 * (1 + 0.001 * t.kingDefence);
    // Catches NaN as well as zero and below, so even a hit with no soldiers returns a small
    // positive damage.
    if (!(D > 0)) D = 0.00005;
    r.damage = D;
  } else {
    const double Dl = 14 / (d - 6);
    r.distanceFactor = MissileDistanceFactor(t.distance, t.range);
    const double P = 5 * 0.7 * Dl * r.distanceFactor * common;
    r.perTroop = std::min(P, t.o / 30);
    // Splash scales the damage after the cap, so it can exceed what the cap alone allows: 1 gives
    // 1.2 times, 5 gives 2 times.
    double D = r.perTroop * troopTerm * (t.splash + 5) / 5 - 0.001 * (1 + 0.001 * t.kingDefence);
    if (!(D > 0)) D = 0.000005;
    r.damage = D;
  }
  return r;
}

double CastleSiegeFactor(std::string_view specialty, std::string_view cls) {
  // Specialty is tested before class, so cavalry with Siege gets 10, not 0.1.
  if (specialty == "Siege") return 10;
  if (specialty == "Air") return 2;
  if (cls == "Cavalry") return 0.1;
  return 1;
}

double PenetrationRatio(double unitTerm, double damage, double pool) {
  if (!(pool > 0)) return std::numeric_limits<double>::infinity();
  // With U = 0, damage 1 and pool 200 this is 50 * 4 / 200 = 1, a chance of about 0.865 in
  // PenetrationSucceeds.
  return 50 * (unitTerm + 2) * (unitTerm + 2) * damage / pool;
}

bool PenetrationSucceeds(double ratio, double u) {
  // The infinity given for an empty pool succeeds whatever u is.
  if (std::isinf(ratio)) return true;
  return 1 - std::exp(-2 * ratio) >= u;
}

}  // namespace army
