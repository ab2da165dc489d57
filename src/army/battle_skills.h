#pragma once
// The commanders' special skills as plain rules: the ground each skill may
// be used on, the skill distances, the approach and push points, and the
// penetration rolls of Taunt and Push. The armies run them; tests check them
// on their own.
#include <cstddef>
#include <string_view>

namespace army {

struct Point { double x = 0, y = 0; };

// Skill distances in units.
inline constexpr double kTauntDistance = 96, kCrossfireDistance = 64, kPushDistance = 24, kFireBallDistance = 96,
                        kChargeDistance = 24, kPushBeyond = 192;
// Seconds: a taunt's hold on its target, a push state, the push motion, the skill time-out.
inline constexpr double kTauntFreeDistance = 70;   // beyond it a Taunt's roll cannot fail
inline constexpr double kTauntSeconds = 10, kPushStateSeconds = 5, kPushMotionSeconds = 0.6, kSkillCancelSeconds = 5;

// How far short of its target a commander walks to fire SKILL (0 for none).
double SkillDistance(std::string_view skill);

// The terrain a commander stands on: ground kind G of "Tiles_1", feature F of
// "Tiles_2", and the home ground and feature of its two classes.
struct Ground {
  double G = 0, F = 0;
  double home1F1 = -1, home2F1 = -1, home1F2 = -1, home2F2 = -1;
};
// Whether SKILL may be used on this ground: never on water; Charge not on
// grounds 2, 3 and 6 nor in forest unless both halves are at home there;
// Push not on grounds 2, 3 and 6 likewise.
bool GroundAllows(std::string_view skill, const Ground& g);

// The point S short of target T on the line toward caster C; the target's
// own position when C stands on T.
Point ApproachPoint(Point C, Point T, double s);
// The push point: 192 beyond T on the line from C through T; when C stands
// on T, 192 from T along the caster's FACING (degrees, y growing downward).
Point PushPoint(Point C, Point T, double facing);

// The penetration roll: R = (R1 + R2) / 2, success when 1 - exp(-2R) >= U.
bool PenetrationRoll(double R1, double R2, double u);
// One component of the Taunt roll, 50 (U + 2)^2 D / (F H); unbounded (the roll
// succeeds) when the distance factor F or the pool H is 0.
double TauntComponent(double U, double D, double F, double H);
// One component of the Push roll, 50 (U + 2)^2 D / H; unbounded for an empty pool.
double PushComponent(double U, double D, double H);

// Crossfire: an army of the caster's side takes the focus when one of its
// halves is archers with hit points left and it stands within this of the caster.
inline constexpr double kCrossfireReach = 96, kCrossfireSeconds = 5;
bool TakesCrossfireFocus(std::string_view class1, double hp1, std::string_view class2, double hp2, double distance);

// Fire ball. The player lays up to three points; a wizard walks to 96 short
// of each and the ball lands one second after it arrives.
inline constexpr std::size_t kFireBallPoints = 3;
inline constexpr double kFireBallSideStep = 34;   // the enemy wizard's second and third points, right and left
// How many times the release point is added when STORED points are kept:
// up to twice, never past three.
std::size_t ReleaseFills(std::size_t stored);
// Where wizard W walks for point P: 96 short of it, or where it stands when already that close.
Point FireBallGoal(Point W, Point P);
// Whether a feature cell of code FEATURE catches fire from a ball, given the
// ground kinds of its four 16-unit quarters: not when a quarter is rough
// ground (2, 3), ground 5, lava or water, and never a fort.
bool FireBallBurns(const double (&quarterKinds)[4], int feature);

}  // namespace army
