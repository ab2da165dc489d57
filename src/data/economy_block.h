#pragma once
// The economy's shared values that no other subsystem reads (the storage,
// industry, citizens and troops boards and the per-turn pass), held by the
// shared state as one block and read by scripts under their flat names
// ("global.StorageSubBoardV").
#include <memory>
#include <string>

#include "data/country_table.h"

namespace eng { class Registry; }
namespace econ { struct Tables; }

struct EconomyBlock {
  // Per era: the computer players' money and will income.
  NumberList AIMonyPlusL, AIWillPlusL;
  double MinPopulationV = 100;
  // The storage board.
  double StorageNumberV = 0;
  std::string StorageSubBoardV = "Resource";
  double StorageArrawMakeKey = 1;
  // The citizens' and industry boards.
  NumberList InfHappyL;
  NumberList ElementAccountL;
  double GetInfMonyV = 0;
  NumberList IB_ResourceL, IB_ResourceRateL;
  NameList IB_ResourceIndexL;
  std::string IndustryIndexV = "-1";
  // The troops board.
  std::string ChooseClassIndexV = "-1", TroopsClassIndexV = "-1";
  std::string UnitCountryV = "-1";
  double UnitOrderV = 0, OurUnitV = 0;
  double TroopClassButtonNumberV = 0, TroopClassButtonNumberTV = 0;
  std::string TroopRemoveIndexV = "-1";  // the class marked in the class picker
  // Typed views of the data tables and scratch space for the per-turn pass,
  // built on first use from the grids (economy/tables.h). Derived state,
  // not a design global: nothing saves or registers it.
  std::shared_ptr<econ::Tables> EconomyTablesCache;

  void registerNames(eng::Registry& reg) const;
};
