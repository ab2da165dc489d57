#pragma once
// The army's pure rules: angles, speed factors, the damage formula's terms
// and the penetration roll. Nothing here reads an instance; the army feeds
// its own values in, so each rule can be checked against its figures alone.
#include <string_view>

namespace army {

// ---- Angles
// An angle brought into [0, 360); anything not finite gives 0.
double AngleSC(double a);
// The point L beyond b on the line from a (D the distance between the two
// points; L < 0 stops short of b). Two equal points give a itself.
double ExtrapolationSc(double a, double b, double L, double D);
// Smallest angle between facing F and direction D, both in [0, 360): 0..180.
double SmallestAngle(double facing, double direction);
// Counter-clockwise gap from FACING to DIRECTION in [0, 360).
double TurnGap(double facing, double direction);
// One turning step of RATE (fraction of the gap closed) from FACING toward DIRECTION.
double TurnStep(double facing, double direction, double rate);
// Screen direction from (x1, y1) to (x2, y2) in [0, 360), y growing downward.
double Direction(double x1, double y1, double x2, double y2);

// ---- Speed
// The facing factor 0.4 e^(1.1 |180 - d| / 180) of a turn d = TurnGap(facing, motion).
double FacingFactor(double d);
// The slowest a moving army goes: 0.05 x fps / 70 units a frame.
double SpeedFloor(double fps);
// The speed rule's floor: speeds under it become it, or 0 for a line army during the form-up.
double FloorSpeed(double speed, double fps, bool lineArmyFormingUp);
// Speed factor of altitude: OLD is the altitude of the cell left last (-1 none).
double AltitudeSpeedFactor(double oldAltitude, double altitude);
// Speed factors of ground kind (Tiles_1) and of feature code (Tiles_2); PREVIOUS is
// the feature factor kept when the code leaves it unchanged.
struct GroundEffect {
  double factor = 1, lossRate = 0;
  bool trap = false, clearsForest = false;
};
GroundEffect GroundSpeed(int kind, bool cavalry, bool flying, bool bothHome);
struct FeatureEffect {
  double factor = 1, lossRate = 0;
  int trap = -1, forest = -1;  // -1 unchanged, 0 or 1 set (trap 0 kept on lava by the caller)
};
FeatureEffect FeatureSpeed(int code, bool cavalry, bool flying, bool bothHome, double previous);

// ---- Damage
// Damage multiplier of standing at altitude A over altitude D: 1 + 2/7 |A - D|, inverted below.
double AttackHpChangeAltitudeSc(double a, double d);
// The class table: factor of a striking unit class on a struck one (1 for unknown classes).
double AttackServiceSc(std::string_view attacker, std::string_view defender);
// Melee troop term of n soldiers with b soldiers of the other half in front.
double MeleeTroopTerm(double n, double b, bool frontKey);
// Melee distance factor: 10^(1 - (dist / c)^5), c = (A + D)/2 - 4, at most 2.
double MeleeDistanceFactor(double dist, double armyDistanceA, double armyDistanceD);
// Missile distance factor 2^(-(dist - 0.8R) / (0.8R - 4)), the divisor at least 1.
double MissileDistanceFactor(double dist, double range);
// Element factor: 1 + the sum over the four pairs whose values are both above 0 of
// (a + b) / 100, at most 2. Lists are Reason, Emotion, Idea, Sense; short lists read 0.
double ElementContributeSc(const double* attacker, int na, const double* defender, int nd);
// Terrain factors of the attacker's and the defender's feature cells.
double MeleeCellFactor(int attackerCell, int defenderCell, bool attackerCavalry, bool attackerForestHome);
double MissileCellFactor(int attackerCell, int defenderCell, bool attackerWizard, bool defenderAir);

// Everything one hit is made of, apart from the instances it came from.
struct Hit {
  bool melee = true;
  bool castle = false;           // the struck target is the castle
  double h = 0;                  // struck pool
  double p = 0;                  // base damage
  double n = 0;                  // striking soldiers
  double o = 1;                  // struck one-soldier hit points
  double b = 0;                  // back-row count (melee)
  double range = 0;              // striking range (missile)
  double distance = 0;           // centre distance
  double attackerArmyDistance = 20, defenderArmyDistance = 20;
  double attackerAlly = 20, defenderAlly = 20;
  bool frontKey = false;
  double damageAngle = 0;        // DamageV, never above 0
  double unitTerm = 0;           // U, generals' attack over the defender's hit points, at least 0
  double classFactor = 1;        // K (1 on the castle)
  double siege = 1;              // S
  double air = 1;                // the Air factor of the mode
  double element = 1, boss = 1, charge = 1, altitude = 1, fort = 1, water = 1, cell = 1;
  double kingAttack = 0, kingDefence = 0;  // Ka and Kd
  double splash = 1;             // W (missile)
};
// The hit D of one call (with its floor), and the capped damage per troop unit P.
struct HitResult {
  double damage = 0, perTroop = 0, distanceFactor = 1;
};
HitResult HitDamage(const Hit& hit);
// The soldiers' term of a hit: MeleeTroopTerm(n, b, frontKey) for melee, n^0.8 for a missile.
double HitTroopTerm(const Hit& hit);
// HitDamage with that term given (as HitTroopTerm(hit) would give it).
HitResult HitDamage(const Hit& hit, double troopTerm);
// Siege factor on the castle of a half with SPECIALTY and unit class CLS.
double CastleSiegeFactor(std::string_view specialty, std::string_view cls);

// ---- Penetration roll
// R = 50 (U + 2)^2 D / H; an empty pool counts as unbounded (infinity).
double PenetrationRatio(double unitTerm, double damage, double pool);
// Whether 1 - e^(-2R) >= u.
bool PenetrationSucceeds(double ratio, double u);

}  // namespace army
