#pragma once
// The economy's values (the storage, industry, citizens and troops boards,
// the management board's tabs, the trade lists and the per-turn pass), which
// the economy folder writes; held by the shared state as one block and read
// by scripts under their flat names ("global.StorageSubBoardV").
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
  X(NAMED, NumberList, BasicResourceIDL) \
  /* Resource kinds derived from the data. */ \
  X(NAMED, NameList, ResourceKindPlusL) \
  /* per resource record, its "Kind1" */ \
  X(NAMED, NameList, ResourceKind1IndexL) \
  X(NAMED, std::string, OverlapClassIndexV, "-1") \
  /* The management board's tabs and the class picker's overlap. */ \
  X(NAMED, std::string, IndustrySubKey, "-1") \
  X(NAMED, std::string, MainButtonSubV, "-1") \
  /* Lists of the management boards that start empty; the trade lists. */ \
  X(NAMED, NumberList, IndustryBuildingXL) \
  X(NAMED, NumberList, IndustryBuildingYL) \
  X(NAMED, NumberList, NumberL) \
  X(NAMED, std::vector<NameList>, TradeCountriesLL) \
  X(NAMED, NameList, TradeResourceL)

struct EconomyBlock {
  ORVANE_ECONOMY_FIELDS(ORVANE_DECLARE_FIELD)

  void registerNames(eng::Registry& reg) const;
};
