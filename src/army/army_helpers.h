#pragma once
// What the files of the army's frame share: distances, the class tests of
// the halves, the player's aim and frame counts.
#include <cmath>
#include <functional>
#include <numbers>
#include <string_view>

#include "army/army.h"
#include "engine/same_text.h"

inline constexpr double kDeg = 180 / std::numbers::pi;

inline double Dist(const eng::Instance& a, const eng::Instance& b) { return std::hypot(a.x - b.x, a.y - b.y); }

// Dist(a, b) against a limit (<, <=, >, >=), answered as the distance
// would answer but mostly without std::hypot (slow, and the battle frame
// compares thousands of distances): hypot is exact to within a unit in the
// last place, so where the squared distance and the squared limit differ by
// more than a millionth, the squares decide alone. Near the limit, with a
// limit too large or small to square safely, or with a coordinate not a
// number, the distance itself is compared.
template <class Compare>
bool DistCompares(const eng::Instance& a, const eng::Instance& b, double limit, Compare cmp) {
  const double dx = a.x - b.x, dy = a.y - b.y;
  if (limit > 1e-100 && limit < 1e100) {
    const double s = dx * dx + dy * dy, l2 = limit * limit;
    if (s < l2 * (1 - 1e-6)) return cmp(0.0, 1.0);  // clearly nearer
    if (s > l2 * (1 + 1e-6)) return cmp(1.0, 0.0);  // clearly farther
  }
  return cmp(std::hypot(dx, dy), limit);
}
// std::hypot(ax, ay) > std::hypot(bx, by), answered by the squares where
// they differ by more than a millionth (as DistCompares does), by the
// distances themselves near a tie or for a coordinate not a number.
inline bool FartherThan(double ax, double ay, double bx, double by) {
  const double a = ax * ax + ay * ay, b = bx * bx + by * by;
  if (a > 1e-100 && a < 1e100 && b > 1e-100 && b < 1e100) {
    if (a > b * (1 + 1e-6)) return true;
    if (a < b * (1 - 1e-6)) return false;
  }
  return std::hypot(ax, ay) > std::hypot(bx, by);
}
inline bool DistBelow(const eng::Instance& a, const eng::Instance& b, double limit) {
  return DistCompares(a, b, limit, std::less<>());
}
inline bool DistAtMost(const eng::Instance& a, const eng::Instance& b, double limit) {
  return DistCompares(a, b, limit, std::less_equal<>());
}
inline bool DistAbove(const eng::Instance& a, const eng::Instance& b, double limit) {
  return DistCompares(a, b, limit, std::greater<>());
}
inline bool DistAtLeast(const eng::Instance& a, const eng::Instance& b, double limit) {
  return DistCompares(a, b, limit, std::greater_equal<>());
}

// Whether a class, skill or specialty text is WORD. A std::string compared
// with a literal through == always calls the library's memcmp, even when the
// lengths differ; the army frame asks thousands of these a frame.
inline bool Is(std::string_view text, std::string_view word) { return eng::SameText(text, word); }
inline bool AnyCavalry(const ArmyO& a) { return Is(a.ClassUnitClassV1, "Cavalry") || Is(a.ClassUnitClassV2, "Cavalry"); }
inline bool Flying(const ArmyO& a) { return Is(a.SpecialtyV1, "Air") && Is(a.SpecialtyV2, "Air"); }
inline bool AnyFlying(const ArmyO& a) { return Is(a.SpecialtyV1, "Air") || Is(a.SpecialtyV2, "Air"); }

inline void ClearPlayerAim(Global& g) {
  g.Battle.SpecialSkillTargetid_Our = {};
  g.Battle.SpecialSkillTargetKey_Our = 0;
}

// Frames of a duration in seconds: fractional counts fire at the next whole frame.
inline double Frames(double f) { return std::ceil(f - 1e-9); }

