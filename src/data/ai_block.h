#pragma once
// The country AI's values that outlive one visit of the map room, held by
// the shared state as one block and read by scripts under their flat names.
#include <string>

#include "data/country_table.h"
#include "data/fields.h"

namespace eng { class Registry; }

namespace ai {

#define ORVANE_AI_FIELDS(X) \
  X(NAMED, NameList, AITechBattleIndexL) \
  X(NAMED, NameList, TechIndustryIndexL1) \
  X(NAMED, NameList, TechIndustryIndexL2) \
  X(NAMED, double, EAttackRateV, 0.9) \
  X(NAMED, double, RevoltMaxV, 6) \
  X(NAMED, double, RevoltNumberTurnV, 0) \
  X(NAMED, double, AttackContinueKey, 0) \
  /* the land handed to the newest compass */ \
  X(NAMED, std::string, FindingCountryV, "-1") \
  /* The capitals or lands rolled in the phase AIRolledPhaseV of turn */ \
  /* AIRolledTurnV: a controller made on a return to the map room in that */ \
  /* phase takes them over, so nothing is rolled twice in one phase. */ \
  X(NAMED, NameList, AIRolledL) \
  X(NAMED, double, AIRolledPhaseV, -1) \
  X(NAMED, double, AIRolledTurnV, -1)

struct AIBlock {
  ORVANE_AI_FIELDS(ORVANE_DECLARE_FIELD)

  void registerNames(eng::Registry& reg) const;
};

}  // namespace ai
