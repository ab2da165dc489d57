// The crystal balance in its least form: the shop and its boosts that also
// spend crystals are still to be built.
#include "meta/diamond.h"

#include "data/game.h"
#include "data/stores.h"

void UseDiamondSc(Game& game, double n) {
  Global& g = game.global();
  g.DiamondV += n;
  StoreSetting(game.engine().ini(), "Velmorrow", "Diamond", g.DiamondV);
}
