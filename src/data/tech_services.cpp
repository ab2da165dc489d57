/*
 * Copies one country row's technology state over another's and turns a level into a rate factor.
 * Neither function keeps state of its own.
 */
#include "data/tech_services.h"

#include <cmath>
#include <string>

#include "data/global.h"

namespace tech {

void TechMoveSc(Global& g, std::string_view oldRuler, std::string_view land) {
  int from = g.countryRow(oldRuler);
  int to = g.countryRow(land);
  // Equal rows must stop here as well: copying a row onto itself would still reset its troops and
  // stock to 0 below.
  if (from < 0 || to < 0 || from == to) return;
  const CountryRow& o = g.OrvaneGameInforG[from];
  CountryRow& n = g.OrvaneGameInforG[to];
  n.TechIndexL = o.TechIndexL;
  n.TechLvL = o.TechLvL;
  n.ClassIndexSaveL = o.ClassIndexSaveL;
  n.TroopsClassIncreaseRateL = o.TroopsClassIncreaseRateL;
  n.TroopsClassIndexL = o.TroopsClassIndexL;
  // Sized from the class list just copied, so both lists keep one entry per class.
  n.TroopsL.assign(o.TroopsClassIndexL.size(), 0);
  n.IndustryIndexL = o.IndustryIndexL;
  n.IndustryProductivityL = o.IndustryProductivityL;
  n.ResourceIndexL = o.ResourceIndexL;
  n.ResourceRateL = o.ResourceRateL;
  n.ResourceL.assign(o.ResourceIndexL.size(), 0);
  n.ResourceGetKindIndex1L = o.ResourceGetKindIndex1L;
  n.ResourceGetRateKind1L = o.ResourceGetRateKind1L;
  n.ResourceGetKindIndex2L = o.ResourceGetKindIndex2L;
  n.ResourceGetRateKind2L = o.ResourceGetRateKind2L;
  n.HappyProvideL = o.HappyProvideL;
  n.TechBuildingIndexL = o.TechBuildingIndexL;
  n.ElementsL = o.ElementsL;
  n.PeopleMaxV = o.PeopleMaxV;
  n.TradeVolumeRateV = o.TradeVolumeRateV;
}

// A negative level counts as 0, so the factor never drops below 1; level 4 gives 1 + 2 = 3.
double StirrupsRateSc(double level) { return 1 + std::sqrt(level > 0 ? level : 0); }

}  // namespace tech
