/*
 * Computes goal points and angles for commanders' moves, keeping no state between calls. Most
 * rules build on Direction or AheadPoint, with angles in degrees and y growing downward, then pass
 * the raw point through ClampGoal or EdgeCorrection to bring it back from the field's edges.
 */
#include "enemy/enemy_manoeuvre.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace enemy {

namespace {
constexpr double kRad = std::numbers::pi / 180;
double Norm(double a) {
  a = std::fmod(a, 360);
  return a < 0 ? a + 360 : a;
}
}  // namespace

double ClampGoalX(double x) { return std::clamp(x, 26.0, 324.0); }
double ClampGoalY(double y, const Band& b) {
  // The inner max keeps the upper limit from falling below the lower one, which std::clamp
  // requires. A band under 32 high gives top + 16.
  return std::clamp(y, b.top + 16, std::max(b.top + 16, b.bottom - 16));
}

Point AheadPoint(Point a, double facing, double turn, double dist) {
  const double f = (facing + turn) * kRad;
  return {a.x + dist * std::cos(f), a.y - dist * std::sin(f)};
}

Point ShortOf(Point c, Point t, double d) {
  const double L = std::hypot(t.x - c.x, t.y - c.y);
  if (!(L > 0)) return t;
  return {t.x - d * (t.x - c.x) / L, t.y - d * (t.y - c.y) / L};
}

double RearAngle(Point a, double facing, Point b) {
  const double e = Direction(a.x, a.y, b.x, b.y);
  double f = Norm(facing);
  // Lifts the facing past the direction so the difference stays in 0 to 360: facing 10 and
  // direction 350 give 370 - 350 = 20.
  if (e > f) f += 360;
  const double g = f - e;
  return g <= 180 ? g : 360 - g;
}

double OutwardDirection(const LineEnd& a, bool mid) {
  if (mid) {
    if (a.hasNext) return Norm(a.NextAngleV + 180);
    if (a.hasPrev) return Direction(a.prev.x, a.prev.y, a.at.x, a.at.y);
    return Norm(a.facing + 90);
  }
  if (a.hasPrev) return Norm(a.OldAngleV + 180);
  if (a.hasNext) return Direction(a.next.x, a.next.y, a.at.x, a.at.y);
  return Norm(a.facing - 90);
}

Point FlankStepPoint(int step, const LineEnd& a, double outward) {
  if (step == 0) return AheadPoint(a.at, outward, 0, 36);
  if (step == 1) return AheadPoint(a.at, a.facing, 180, 36);
  return a.at;
}

Point EdgeCorrection(Point q, const Band& b) {
  if (q.y <= b.top + 24) {
    q.y = b.top + 28;
    q.x += 4;
  }
  if (q.y >= b.bottom - 24) {
    q.y = b.bottom - 28;
    q.x += 4;
  }
  // Overshoot in x becomes a slide toward mid-height: (330, 200) ends at (326, 204). This runs
  // after the y checks because those may push x over the limit.
  if (q.x >= 326) {
    const double by = q.x - 326;
    q.y += q.y > 272 ? -by : by;
    q.x = 326;
  }
  if (q.x <= 34) {
    q.x = 38;
    q.y += q.y > 272 ? -4 : 4;
  }
  return q;
}

Point StandOffPoint(Point p, Point c, double r, const Band& b) {
  const double d = std::hypot(p.x - c.x, p.y - c.y);
  const Point q = d > 0 ? Point{p.x - r * (p.x - c.x) / d, p.y - r * (p.y - c.y) / d} : p;
  return EdgeCorrection(q, b);
}

double DetourAngle(double theta) {
  if (theta < 30) return 40;
  if (theta < 60) return 80;
  if (theta < 90) return 120;
  if (theta < 120) return 160;
  if (theta < 150) return 200;
  // From 150 on the detour goes straight behind the target instead of continuing the steps of 40.
  return 180;
}

Detour DetourPoint(Point p, double facing, double theta, const Band& b) {
  return {EdgeCorrection(AheadPoint(p, facing, DetourAngle(theta), 64), b), theta > 165};
}

Point StepAside(Point a, Point d, double facing, const Band& b) {
  const double L = std::hypot(d.x - a.x, d.y - a.y);
  const Point q = L > 0 ? Point{a.x - 16 * (d.x - a.x) / L, a.y - 16 * (d.y - a.y) / L}
                        : AheadPoint(a, facing, 180, 16);
  return ClampGoal(q, b);
}

}  // namespace enemy
