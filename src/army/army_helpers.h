#pragma once
// What the files of the army's frame share: distances, the class tests of
// the halves, the player's aim and frame counts.
#include <cmath>
#include <numbers>

#include "army/army.h"

inline constexpr double kDeg = 180 / std::numbers::pi;

inline double Dist(const eng::Instance& a, const eng::Instance& b) { return std::hypot(a.x - b.x, a.y - b.y); }

inline bool AnyCavalry(const ArmyO& a) { return a.ClassUnitClassV1 == "Cavalry" || a.ClassUnitClassV2 == "Cavalry"; }
inline bool Flying(const ArmyO& a) { return a.SpecialtyV1 == "Air" && a.SpecialtyV2 == "Air"; }
inline bool AnyFlying(const ArmyO& a) { return a.SpecialtyV1 == "Air" || a.SpecialtyV2 == "Air"; }

inline void ClearPlayerAim(Global& g) {
  g.SpecialSkillTargetid_Our = {};
  g.SpecialSkillTargetKey_Our = 0;
}

// Frames of a duration in seconds: fractional counts fire at the next whole frame.
inline double Frames(double f) { return std::ceil(f - 1e-9); }

