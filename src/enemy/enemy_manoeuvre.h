#pragma once
// The geometry of the enemy commanders' manoeuvres as plain rules over
// points: the field clamps, points placed by an army's facing, the rear
// angle, the flank steps, the archers' stand-off point, the cavalry's detour
// and the step aside of a commander that finds no path. Every rule gives a
// finite point, also when two of its points coincide.
#include "enemy/enemy_build.h"

namespace enemy {

// The band a goal must keep to (its top and bottom y).
struct Band {
  double top = 65, bottom = 475;
};

// A goal's x limited to 26..324, its y to the band shrunk by 16.
double ClampGoalX(double x);
double ClampGoalY(double y, const Band& b);
inline Point ClampGoal(Point p, const Band& b) { return {ClampGoalX(p.x), ClampGoalY(p.y, b)}; }

// The point DIST from A in the direction FACING + TURN degrees.
Point AheadPoint(Point a, double facing, double turn, double dist);
// The point D short of T on the line from C (a negative D: beyond T). C on T
// gives T.
Point ShortOf(Point c, Point t, double d);
// The unsigned angle between A's FACING and the direction from A to B:
// 0 straight ahead of A, 180 straight behind.
double RearAngle(Point a, double facing, Point b);

// ---- Flank ----
// What the flank reads of one end army of the player's line: its place, its
// facing, and its neighbours in the line (when it has them) with the
// directions formation keeping recorded toward them.
struct LineEnd {
  Point at;
  double facing = 0;
  bool hasPrev = false, hasNext = false;
  Point prev, next;
  double OldAngleV = 0, NextAngleV = 0;
};
// The outward direction along the line at end A: away from the next
// neighbour for the first end (MID true), away from the previous one for the
// last. A recorded direction is only fresh toward a neighbour that exists;
// without it the direction from the other neighbour to A serves, and an army
// alone in its line goes by its facing.
double OutwardDirection(const LineEnd& a, bool mid);
// The goal of flank step S at end A with outward direction O: 36 beyond the
// end, 36 behind it, then onto it.
Point FlankStepPoint(int step, const LineEnd& a, double outward);

// ---- Archers ----
// Pushes a stand-off or detour point back inside the field near its edges.
Point EdgeCorrection(Point q, const Band& b);
// The point at range R from the player's commander P on the line toward the
// archer C, edge-corrected. C on P gives P.
Point StandOffPoint(Point p, Point c, double r, const Band& b);

// ---- Cavalry ----
// The detour angle for rear angle THETA.
double DetourAngle(double theta);
struct Detour {
  Point at;
  bool armed = false;   // the rear attack is armed (rear angle above 165)
};
// The waypoint 64 from P (facing FACING) at the detour angle of THETA,
// edge-corrected.
Detour DetourPoint(Point p, double facing, double theta, const Band& b);
// Whether the rear charge starts: the rear angle above 170.
inline bool RearChargeStarts(double theta) { return theta > 170; }

// ---- Path mode ----
// The goal of a commander at A that finds no path: 16 units on the far side
// from the dodge point D, clamped; on D itself, 16 behind its FACING.
Point StepAside(Point a, Point d, double facing, const Band& b);

}  // namespace enemy
