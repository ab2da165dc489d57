#pragma once
// The economy's shared values that no other subsystem reads (the storage,
// industry, citizens and troops boards and the per-turn pass), held by the
// shared state as one block and read by scripts under their flat names
// ("global.StorageSubBoardV").
#include <memory>
#include <string>

#include "data/country_table.h"
#include "data/fields.h"

namespace eng { class Registry; }
namespace econ { struct Tables; }

#define ORVANE_ECONOMY_FIELDS(X) \
  /* Per era: the computer players' money and will income. */ \
  X(NAMED, NumberList, AIMonyPlusL) \
  X(NAMED, NumberList, AIWillPlusL) \
  X(NAMED, double, MinPopulationV, 100) \
  /* The storage board. */ \
  X(NAMED, double, StorageNumberV, 0) \
  X(NAMED, std::string, StorageSubBoardV, "Resource") \
  X(NAMED, double, StorageArrawMakeKey, 1) \
  /* The citizens' and industry boards. */ \
  X(NAMED, NumberList, InfHappyL) \
  X(NAMED, NumberList, ElementAccountL) \
  X(NAMED, double, GetInfMonyV, 0) \
  X(NAMED, NumberList, IB_ResourceL) \
  X(NAMED, NumberList, IB_ResourceRateL) \
  X(NAMED, NameList, IB_ResourceIndexL) \
  X(NAMED, std::string, IndustryIndexV, "-1") \
  /* The troops board. */ \
  X(NAMED, std::string, ChooseClassIndexV, "-1") \
  X(NAMED, std::string, TroopsClassIndexV, "-1") \
  X(NAMED, std::string, UnitCountryV, "-1") \
  X(NAMED, double, UnitOrderV, 0) \
  X(NAMED, double, OurUnitV, 0) \
  X(NAMED, double, TroopClassButtonNumberV, 0) \
  X(NAMED, double, TroopClassButtonNumberTV, 0) \
  /* the class marked in the class picker */ \
  X(NAMED, std::string, TroopRemoveIndexV, "-1") \
  /* Typed views of the data tables and scratch space for the per-turn pass, */ \
  /* built on first use from the grids (economy/tables.h). Derived state, */ \
  /* not a design global: nothing saves or registers it. */ \
  X(UNNAMED, std::shared_ptr<econ::Tables>, EconomyTablesCache) \
  /* The resources of the reached eras, and the records of "Meat", "Hide" and */ \
  /* "Wood". */ \
  X(NAMED, NameList, ResourcePeriodL) \
  X(NAMED, NumberList, BasicResourceIDL)

struct EconomyBlock {
  ORVANE_ECONOMY_FIELDS(ORVANE_DECLARE_FIELD)

  void registerNames(eng::Registry& reg) const;
};
