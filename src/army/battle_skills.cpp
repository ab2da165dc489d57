/*
 * Works out the commanders' skill rules from arguments alone, keeping no state between calls.
 * Distances place the approach and push points, while the Taunt and Push components are averaged
 * into one chance by PenetrationRoll. The remaining helpers settle who joins a crossfire, how many
 * fire ball points are added and which cells burn.
 */
#include "army/battle_skills.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace army {

namespace {
constexpr double kWater = 64, kForest = 2, kLava = 6;
constexpr double kUnbounded = std::numeric_limits<double>::infinity();
bool RoughGround(double G) { return G == 2 || G == 3 || G == kLava; }
}  // namespace

double SkillDistance(std::string_view skill) {
  if (skill == "Taunt") return kTauntDistance;
  if (skill == "Crossfire") return kCrossfireDistance;
  if (skill == "Push") return kPushDistance;
  if (skill == "Fire ball") return kFireBallDistance;
  if (skill == "Charge") return kChargeDistance;
  return 0;
}

bool GroundAllows(std::string_view skill, const Ground& g) {
  if (g.G == kWater) return false;
  // Both classes must match the ground; one half at home is not enough.
  const bool homeGround = g.G == g.home1F1 && g.G == g.home2F1;
  const bool homeFeature = g.F == g.home1F2 && g.F == g.home2F2;
  if (skill == "Charge") return !(RoughGround(g.G) && !homeGround) && !(g.F == kForest && !homeFeature);
  if (skill == "Push") return !(RoughGround(g.G) && !homeGround);
  return true;
}

Point ApproachPoint(Point C, Point T, double s) {
  const double d = std::hypot(T.x - C.x, T.y - C.y);
  if (!(d > 0)) return T;
  // From (0, 0) to (100, 0) with s = 24 this gives x = 76. An s larger than d lands behind C,
  // which FireBallGoal avoids by testing the distance first.
  return {T.x + (C.x - T.x) * s / d, T.y + (C.y - T.y) * s / d};
}

Point PushPoint(Point C, Point T, double facing) {
  const double d = std::hypot(T.x - C.x, T.y - C.y);
  if (!(d > 0)) {
    const double a = facing * std::numbers::pi / 180;
    return {T.x + kPushBeyond * std::cos(a), T.y - kPushBeyond * std::sin(a)};
  }
  return {T.x + (T.x - C.x) * kPushBeyond / d, T.y + (T.y - C.y) * kPushBeyond / d};
}

bool PenetrationRoll(double R1, double R2, double u) {
  const double R = (R1 + R2) / 2;
  if (std::isnan(R)) return false;
  // Two components of 0.5 give R = 0.5 and a chance of about 0.63.
  return 1 - std::exp(-2 * R) >= u;   // an unbounded R always succeeds
}

double TauntComponent(double U, double D, double F, double H) {
  if (F == 0 || H == 0) return kUnbounded;
  return 50 * (U + 2) * (U + 2) * D / (F * H);
}

double PushComponent(double U, double D, double H) {
  if (H == 0) return kUnbounded;
  return 50 * (U + 2) * (U + 2) * D / H;
}

bool TakesCrossfireFocus(std::string_view class1, double hp1, std::string_view class2, double hp2, double distance) {
  const bool archers = (class1 == "Archers" && hp1 > 0) || (class2 == "Archers" && hp2 > 0);
  return archers && distance < kCrossfireReach;
}

// The full case is tested first because the unsigned subtraction would wrap past three; 0 stored
// gives 2, 2 stored gives 1.
std::size_t ReleaseFills(std::size_t stored) { return stored >= kFireBallPoints ? 0 : std::min<std::size_t>(2, kFireBallPoints - stored); }

Point FireBallGoal(Point W, Point P) {
  if (std::hypot(P.x - W.x, P.y - W.y) > kFireBallDistance) return ApproachPoint(W, P, kFireBallDistance);
  return W;
}

bool FireBallBurns(const double (&quarterKinds)[4], int feature) {
  constexpr int kFortNeutral = 3, kFortEnemy = 5;
  if (feature >= kFortNeutral && feature <= kFortEnemy) return false;
  // A quarter the caller could not read stays -1, matches nothing here and so does not stop the
  // fire.
  for (double G : quarterKinds)
    if (G == 2 || G == 3 || G == 5 || G == kLava || G == kWater) return false;
  return true;
}

}  // namespace army
