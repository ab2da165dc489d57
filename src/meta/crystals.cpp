/*
 * Changes the crystal balance in memory first, then stores the new sum, not the change.
 */
#include "meta/crystals.h"

#include "data/global.h"
#include "data/stores.h"

namespace meta {

void UseDiamondSc(Global& g, eng::IniStore& ini, double delta) {
  g.DiamondV += delta;
  StoreSetting(g, ini, "Velmorrow", "Diamond", g.DiamondV);
}

}  // namespace meta
