#pragma once
// The technology tree room's shared values, held by the shared state as one
// block and read by scripts under their flat names ("global.TechCMX").
#include <memory>
#include <vector>

#include "data/country_table.h"
#include "data/fields.h"
#include "engine/colour.h"
#include "engine/instance.h"

namespace eng { class Registry; }

namespace tech { struct TechTables; }

#define ORVANE_TECH_FIELDS(X) \
  /* 1 while a drag of the view runs */ \
  X(NAMED, double, TechDragingKey, 0) \
  /* 1 while a pinch runs */ \
  X(NAMED, double, TechPinchKey, 0) \
  /* 1 while a zoom centre is held */ \
  X(NAMED, double, TechMagnifyKey, 0) \
  /* the zoom centre, room units */ \
  X(NAMED, double, TechCMX, 0) \
  X(NAMED, double, TechCMY, 0) \
  /* tech number of the card being created */ \
  X(NAMED, double, TechCardNumberV, 0) \
  /* card selected last, -1 none */ \
  X(NAMED, double, TechCardMarkNumberV, -1) \
  /* Derived from the data tables (tech_tables.h); not a design value. */ \
  X(UNNAMED, std::shared_ptr<tech::TechTables>, TablesCache) \
  /* Per era: lands needed and importance; the tree's colours and cards. */ \
  X(NAMED, NumberList, PeriodOcupationNL) \
  X(NAMED, NumberList, PeriodImportanceNL) \
  X(NAMED, std::vector<eng::Colour>, TechColorL) \
  X(NAMED, std::vector<eng::Handle>, TechItemsOL) \
  /* The era opening, the tree room's entry and the computers' research */ \
  /* blocks. */ \
  X(NAMED, double, OpenEraKey, 0) \
  X(NAMED, double, TechMoveStopKey, 0) \
  X(NAMED, double, TechnologyRoomMoveKey, 0) \
  X(NAMED, NumberList, AICitizenBlockL) \
  X(NAMED, NumberList, AITechBlockL)

struct TechBlock {
  ORVANE_TECH_FIELDS(ORVANE_DECLARE_FIELD)

  void registerNames(eng::Registry& reg) const;
};
