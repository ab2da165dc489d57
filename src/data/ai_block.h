#pragma once
// The country AI's values that outlive one visit of the map room, held by
// the shared state as one block and read by scripts under their flat names.
#include "data/country_table.h"

namespace eng { class Registry; }

namespace ai {

struct AIBlock {
  // The capitals or lands rolled in the phase AIRolledPhaseV of turn
  // AIRolledTurnV: a controller made on a return to the map room in that
  // phase takes them over, so nothing is rolled twice in one phase.
  NameList AIRolledL;
  double AIRolledPhaseV = -1, AIRolledTurnV = -1;

  void registerNames(eng::Registry& reg) const;
};

}  // namespace ai
