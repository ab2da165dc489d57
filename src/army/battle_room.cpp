/*
 * Fades a mark out step by step and destroys it when its animation ends, and turns a whole line to
 * one heading taken from its middle army.
 */
#include "army/battle_room.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "army/army.h"
#include "engine/engine.h"

void ExtinctionO::onCreate() {
  sprite = "ExtinctionS";
  imageSpeed = 0.1;
}

void ExtinctionO::onStep() { imageAlpha = std::max(0.0, imageAlpha - 0.007); }

void ExtinctionO::onAnimationEnd() { engine().destroy(handle()); }

namespace army {

void ArmyMoveStartSubSc(eng::Engine& e, const HandleList& line, const NumberList& xs, const NumberList& ys) {
  if (line.empty()) return;
  for (eng::Handle h : line)
    if (ArmyO* a = ArmyAt(e, h)) a->ManualEndKey = 0;
  const std::size_t mid = line.size() / 2;
  const ArmyO* m = ArmyAt(e, line[mid]);
  // Stays 0 when the middle army is gone or has no point. Otherwise y is negated because it grows
  // downward, so a point straight above gives 90 degrees.
  double angle = 0;
  if (m && mid < xs.size() && mid < ys.size())
    angle = AngleSC(std::atan2(-(ys[mid] - m->y), xs[mid] - m->x) * 180 / std::numbers::pi);
  for (eng::Handle h : line)
    if (ArmyO* a = ArmyAt(e, h)) a->StartDirectionV = angle;
}

}  // namespace army
