/*
 * Builds a gear train by automatic placement, spreads motion from gear to gear, and tests whether
 * a carried object gets past the stamps. Gears are referred to by their index in p.gears, and
 * GearL and StopL hold such indices. PlaceGearSc adds a still, unlinked gear, ChangeSc later links
 * it to a neighbour nearer the drive, and ResetSc makes it linkable again. The tutorial pointer at
 * the end is independent of the puzzle.
 */
#include "remnant/gears.h"

#include <algorithm>
#include <cmath>

namespace remnant {

namespace {

constexpr double kPi = 3.14159265358979323846;
double Rad(double deg) { return deg * kPi / 180; }
// Degrees from 0 up to 360, with y negated because it grows downwards on screen: a point straight
// above gives 90.
double DirectionTo(double x1, double y1, double x2, double y2) {
  double d = std::atan2(-(y2 - y1), x2 - x1) * 180 / kPi;
  return d < 0 ? d + 360 : d;
}
double Distance(double x1, double y1, double x2, double y2) { return std::hypot(x2 - x1, y2 - y1); }

void Unjam(GearPuzzle& p, int self) {
  p.StopL.erase(std::remove(p.StopL.begin(), p.StopL.end(), self), p.StopL.end());
}

}  // namespace

void GearPuzzleCreate(GearPuzzle& p) {
  p.GearL.clear();
  p.StopL.clear();
  p.MaxRV = 6;
  p.ChickVelocityV = 10;
  p.StampVelocityV = 5;
  p.StampInterTimeV = 48;
  p.StampIntervalV = 10;
  p.Gear0SetKey = p.GearLastSetKey = p.AutoMakeKey = 0;
  // Stands for unlinked: it is larger than a linked gear's number, so the comparison in ChangeSc
  // lets the gear be driven.
  p.GearNumberV = 10000;
  p.AngularVelocityV = p.DirectionV = p.LastGearV = 0;
}

void ChangeSc(GearPuzzle& p, int self, int neighbour) {
  Gear& g = p.gears[static_cast<std::size_t>(self)];
  const Gear& n = p.gears[static_cast<std::size_t>(neighbour)];
  if (g.SecGear0Key == 1 || g.SecGearLastKey == 1) return;
  const double asked = -n.DirectionV;
  if (g.OldDirectionV == 0) g.OldDirectionV = asked;
  g.DDirectionV = asked;
  // Meshed gears turn opposite ways. If a first neighbour turning 1 asks for -1 and a second
  // turning -1 asks for 1, the gear cannot obey both and is jammed, listed once.
  if (asked != g.OldDirectionV) {
    if (std::find(p.StopL.begin(), p.StopL.end(), self) == p.StopL.end()) p.StopL.push_back(self);
  } else {
    Unjam(p, self);
  }
  if (g.GearNumberV > n.GearNumberV && g.Key == 0) {
    // A gear of no radius cannot be driven; it keeps still.
    g.AngularVelocityV = g.RadiusV != 0 ? n.AngularVelocityV * n.RadiusV / g.RadiusV : 0;
    g.DirectionV = -n.DirectionV;
    g.ParentID = neighbour;
    g.motionDirection = DirectionTo(g.x, g.y, n.x, n.y);
    g.Key = 1;
    // Twelve teeth make 30 degrees each. With imageAngle 100 and the parent at 25, the offset 75
    // holds 2 whole teeth, so the correction is 100 - 60 = 40.
    const double tooth = g.RepeatV != 0 ? 360 / g.RepeatV : 0;
    const double offset = g.imageAngle - g.motionDirection;
    g.RepeatStartV = tooth != 0 ? std::floor(offset / tooth) : 0;
    g.StartCorrectionV = g.imageAngle - tooth * g.RepeatStartV;
    g.GearNumberV = n.GearNumberV + 1;
  }
}

void ResetSc(GearPuzzle& p, int self) {
  Gear& g = p.gears[static_cast<std::size_t>(self)];
  g.AngularVelocityV = 0;
  g.DirectionV = 0;
  g.ParentID = -1;
  g.Key = 0;
  g.GearNumberV = 10000;
  g.OldDirectionV = g.DDirectionV = 0;
  g.SecGear0Key = g.SecGearLastKey = 0;
  g.LastGearV = 0;
  Unjam(p, self);
}

bool PlaceGearSc(GearPuzzle& p, Draws& draws) {
  p.lastTries = 0;
  if (p.GameStartKey != 1 || p.StartKey != 0 || p.GearL.size() < 2) return false;
  p.GearNumberV = 10000;
  p.AngularVelocityV = 0;
  p.DirectionV = 0;
  const Gear& target = p.gears[static_cast<std::size_t>(p.GearL[1])];
  const Gear& base = p.gears[static_cast<std::size_t>(p.GearL.size() <= 2 ? p.GearL[0] : p.GearL.back())];
  // Largest radius whose diameter, 20 units per step, fits the band: a width of 90 gives 4.
  const int M = static_cast<int>(std::min(std::floor(p.IntervalV / 20), p.MaxRV));
  bool found = false;
  double r = 0, cx = 0, cy = 0;
  for (long long t = 0; t < kPlacementTries && !found; ++t) {
    ++p.lastTries;
    double angle = 0;
    // The closing gear is searched for, not drawn: the angle sweeps 0 to 180 in steps of 0.01,
    // then the radius drops by 1. About 18000 tries per radius keep six radii well within
    // kPlacementTries.
    if (p.LastGearKey == 1) {
      if (p.LastAngleKey == 0) {
        p.LastAngleKey = 1;
        p.AngleV = 0;
        p.closingRadius = p.MaxRV;
      }
      if (p.closingRadius <= 0) break;
      r = p.closingRadius;
      angle = p.AngleV;
    } else {
      if (M < 1) break;  // a band narrower than the smallest gear holds none
      const double weights = M * (M + 1) / 2.0;
      // Redrawing until accepted favours large gears in proportion to radius: for M = 3, radii 1,
      // 2 and 3 come up with weights 1, 2 and 3 out of 6.
      do r = static_cast<double>(draws.integer(1, M));
      while (draws.unit() >= r / weights);
      if (draws.unit() < 0.4)
        angle = base.x > 170 ? draws.range(90, 180) : draws.range(0, 90);
      else
        angle = draws.range(0, 180);
    }
    const double D = 10 * r + base.spriteHeight / 2 + 7;
    const double x = base.x + D * std::cos(Rad(angle));
    const double y = base.y - D * std::sin(Rad(angle));
    bool ok = std::fabs(base.x - 170) + D * std::fabs(std::cos(Rad(angle))) + 10 * r + 5 < p.IntervalV / 2 &&
              y > p.barY;
    for (std::size_t i = 0; ok && i < p.GearL.size(); ++i) {
      const Gear& o = p.gears[static_cast<std::size_t>(p.GearL[i])];
      if (!(10 * r + 10 * o.RadiusV + 7 < Distance(o.x, o.y, x, y))) ok = false;
    }
    // The window is narrow: with a target sprite 20 times its radius, the clearance test above
    // leaves just 7 to 8 units, so a coarser angle step could jump over it.
    if (ok && p.LastGearKey == 1) {
      const double gap = Distance(target.x, target.y, x, y);
      const double inner = 10 * r + target.spriteHeight / 2;
      ok = gap > inner && gap < inner + 8;
    }
    if (ok) {
      found = true;
      cx = x;
      cy = y;
    }
    if (p.LastGearKey == 1) {
      p.AngleV += 0.01;
      if (p.AngleV > 180) {
        p.AngleV = 0;
        p.closingRadius -= 1;
      }
    }
  }
  if (!found) {
    p.AutoFailKey = 1;
    if (p.MapKey == 0) {
      p.MapKey = 1;
      p.timer1 = 3;
    }
    return false;
  }
  const double gap = Distance(cx, cy, target.x, target.y) - 10 * target.RadiusV - 10 * r;
  const std::size_t count = p.GearL.size();
  // Each mesh reverses the turn, so the parity of the gear count, taken before this gear is added,
  // has to match DirectionV0 before the next gear may close the train.
  if (gap < p.IntervalV &&
      ((count % 2 == 1 && p.DirectionV0 == 1) || (count % 2 == 0 && p.DirectionV0 == -1)))
    p.LastGearKey = 1;
  p.LastGearV = 0;
  p.RadiusV = r;
  Gear g;
  g.x = cx;
  g.y = cy;
  g.RadiusV = r;
  g.spriteHeight = 20 * r;
  g.GearNumberV = p.GearNumberV;
  g.AngularVelocityV = p.AngularVelocityV;
  g.DirectionV = p.DirectionV;
  g.LastGearV = p.LastGearV;
  // May move the vector's storage, so the references target and base must not be used from here
  // on.
  p.gears.push_back(g);
  p.GearL.push_back(static_cast<int>(p.gears.size()) - 1);
  p.timer0 = 30;
  return true;
}

double PassJuSc(const GearPuzzle& p, double SPV, double AV0, double RV0, double LRV, double SAVV) {
  // A carrying speed of 0 or below never brings the object through: it fails.
  if (LRV == 0) return 1;
  const double v = AV0 * RV0 / LRV * p.ChickVelocityV * 3.14 / 180;
  if (!(v > 0)) return 1;
  const double Te = (32 * SPV - 16) / v;
  const double Tl = (32 * (SPV + 1) + 16) / v;
  const double P = p.StampInterTimeV + p.StampIntervalV * SAVV;
  // The span Te to Tl must miss every stamp. With StampInterTimeV 48 and P 58, cycle 1 blocks the
  // times between 60 and 94.
  for (int n = 0; n < 6000; ++n) {
    if (Te > 900) return 1;
    const bool cleared = Te >= n * P + p.StampInterTimeV - 12 || Tl <= n * P + 2;
    if (!cleared) return 1;
  }
  return 0;
}

GearPointer NavigationOCreate(const PointerFlags& f) {
  GearPointer p;
  p.step = f.NavigationKey;
  p.pinned = p.step == 1;
  return p;
}

void NavigationOStep(GearPointer& p, const PointerFlags& f) {
  if (!p.alive) return;
  // A pointer belongs to the step it was made for; a later step needs a new one.
  if (f.NavigationKey != p.step) {
    p.alive = false;
    return;
  }
  p.visible = !(f.ShopKey == 1 || f.MenuKey == 1 || f.StorageBoardKey == 1 || f.ExplanationBoardKey == 1);
}

}  // namespace remnant
