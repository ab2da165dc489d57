/*
 * Sweeps the bag once, turning resources into stock on the player's country row, then writes the
 * bag if the store is open.
 */
#include "adventure/bag_arrange.h"

#include "adventure/adventure_rules.h"
#include "data/game.h"
#include "data/stores.h"
#include "economy/economy.h"

void ItemBagArrangeSc(Game& game) {
  Global& g = game.global();
  const int me = g.countryRow(g.MyCountryV);
  for (std::string& slot : g.Adventure.MainItemsBagL) {
    // An Index that is an item stays an item, whatever Resource.txt holds.
    const int r = adv::ResourceRecord(g, slot);
    // Empty slots and items both give -1 here and stay put.
    if (r < 0) continue;
    if (me >= 0) {
      CountryRow& row = g.OrvaneGameInforG[me];
      econ::AddResourceSc(slot, 1, row.ResourceL, row.ResourceIndexL, row.ResourceRateL);
    }
    slot = "-1";
  }
  if (game.engine().ini().isOpen()) MainItemsBagSaveSc(g, game.engine().ini());
}
