/*
 * Gathers what one troop-class button shows, from the player's country row and the class table.
 * The output is reset first, so after an early return the unfilled fields hold their defaults.
 */
#include "economy/service_button_values.h"

#include "data/data_files.h"

void ServiceButtonCrSc(Global& g, int i, ServiceButtonValues& out) {
  out = ServiceButtonValues{};
  out.MyCountryID = g.countryRow(g.MyCountryV);
  if (out.MyCountryID < 0) return;
  const CountryRow& row = g.OrvaneGameInforG[out.MyCountryID];
  out.TroopsClassIndexL = row.TroopsClassIndexL;
  // The class list is already copied here, even when i is outside it.
  if (i < 0 || i >= static_cast<int>(row.TroopsClassIndexL.size())) return;
  out.ClassIndexV = row.TroopsClassIndexL[static_cast<std::size_t>(i)];
  econ::ClassTransferSc(g, out.klass, out.ClassIndexV, out.MyCountryID, nullptr);
  out.ClassDrawX = out.klass.ClassDrawX_In;
  out.ClassDrawY = out.klass.ClassDrawY_In;
  out.TroopsL = row.TroopsL;
  // The stock is looked up by the class's ClassID1, not by i.
  out.UnitNumberV = econ::At(row.TroopsL, static_cast<int>(out.klass.ClassID1), 0.0);
  out.ClassID = IDFindSc(out.ClassIndexV, g.ClassItemL, g.ClassRawDataG, g.ClassNumberV);
}
