#pragma once
// The technology tree room's shared values, held by the shared state as one
// block and read by scripts under their flat names ("global.TechCMX").
#include <memory>

namespace eng { class Registry; }

namespace tech {

struct TechTables;

struct TechBlock {
  double TechDragingKey = 0;      // 1 while a drag of the view runs
  double TechPinchKey = 0;        // 1 while a pinch runs
  double TechMagnifyKey = 0;      // 1 while a zoom centre is held
  double TechCMX = 0, TechCMY = 0;  // the zoom centre, room units
  double TechCardNumberV = 0;     // tech number of the card being created
  double TechCardMarkNumberV = -1;  // card selected last, -1 none
  // Derived from the data tables (tech_tables.h); not a design value.
  std::shared_ptr<TechTables> TablesCache;

  void registerNames(eng::Registry& reg) const;
};

}  // namespace tech
