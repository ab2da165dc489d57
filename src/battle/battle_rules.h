#pragma once
// The battle's shared rules that act on whole sides: the attack beat, line
// speed and spacing, path orders, the castle's hit-point curve and the
// stocks taken at the start and returned at the end.
#include <string_view>

#include "data/global.h"

namespace eng { class Engine; }

namespace battle {

// The shared attack beat, counted in whole frames: n frames since the last
// zero; global.AttackFrameV = 0.6 n. One call per frame while AttackOnKey is 1.
struct Beat {
  int n = 0;
  void step(Global& g);
};

// Speed factor of a line from its mean neighbour gap (fps the battle rate).
double MeanSpeedSc(const eng::Engine& e, const HandleList& line, double fps, double formationMin);
// Mean gap form of the same rule, for callers that know the gap.
double MeanSpeedOfGap(double gap, double fps, double formationMin);
// Spacing of the line armies toward 20, narrowed or widened in melee by the push side.
void ArmyFormDistanceSc(eng::Engine& e, const HandleList& line, bool enemy);
double ArmyFormDistanceReturn(double spacing, double rate);
double FreeMoveSc(eng::Engine& e, double flag, const HandleList& line, NumberList& xs, NumberList& ys);

// The castle's hit-point curve g.
double CastleCurve(double lv);

// Deployed troops out of a country's stock, and the survivors back into it.
void BattleStartTroopSc(Global& g, eng::Engine& e, std::string_view country, const HandleList& armies);
void TroopsSaveSc(Global& g, eng::Engine& e, std::string_view country, const HandleList& armies);

}  // namespace battle
