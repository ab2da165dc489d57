#pragma once
// The country AI's values that outlive one visit of the map room, held by
// the shared state as one block and read by scripts under their flat names.
#include <string>

#include "data/country_table.h"
#include "data/fields.h"

namespace eng { class Registry; }

// An attack or revolt countdown of the computer half as it stood when the
// map room was left (for the technology tree, say): the controller of the
// next visit in the same turn takes it up where it was, held or running.
struct KeptCountdown {
  bool kept = false;
  double turn = -1;       // the turn it belongs to
  double attack = 0;      // an attack counts down (timer 0)
  double revolt = 0;      // a revolt counts down (timer 1)
  double holding = 0;     // held at full length until the first release
  std::string attacker = "-1", defender = "-1", rebel = "-1";
  double left = 0;        // frames left, at the rate fps
  double length = 0;      // the full length, at the rate fps
  double fps = 0;
  NameList compasses;     // the lands of the compasses not yet used
  std::string arrow = "-1";  // the land a used compass points to
};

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
  X(NAMED, double, AIRolledTurnV, -1) \
  X(UNNAMED, KeptCountdown, KeptCountdownV) \
  /* Per era: technologies, golden technologies, class technologies. */ \
  /* Technologies per era, the closing of the AI's box, the great power. */ \
  X(NAMED, NumberList, PeriodNL) \
  X(NAMED, double, ButtonCloseKey, 0) \
  X(NAMED, std::string, GreatCountryV, "-1") \
  X(NAMED, double, MaxGOcupationCountriesLC, 1)

struct AIBlock {
  ORVANE_AI_FIELDS(ORVANE_DECLARE_FIELD)

  void registerNames(eng::Registry& reg) const;
};
