/*
 * Collects one class button's data for the player's country, returning the defaults when the
 * player has no row.
 */
#include "battle/service_button_least.h"

#include "economy/tables.h"

ServiceButtonValues ServiceButtonCrSc(Global& g, int i) {
  ServiceButtonValues v;
  v.MyCountryID = g.countryRow(g.MyCountryV);
  if (v.MyCountryID < 0) return v;
  const CountryRow& r = g.OrvaneGameInforG[v.MyCountryID];
  v.ClassIndexV = econ::At(r.TroopsClassIndexL, i, std::string(kNone));
  econ::ClassTransferSc(g, v.cls, v.ClassIndexV, v.MyCountryID, nullptr);
  v.ClassDrawX = v.cls.ClassDrawX_In;
  v.ClassDrawY = v.cls.ClassDrawY_In;
  // Needs the ClassTransferSc call above, because the troop count is looked up by the ClassID1 it
  // fills in.
  v.UnitNumberV = econ::At(r.TroopsL, static_cast<int>(v.cls.ClassID1), 0);
  v.ClassID = econ::EconomyTables(g).classRecord(v.ClassIndexV);
  return v;
}
