/*
 * Writes the player's will and row only in the player's turn of a running game, but resets the
 * menu and commits regardless.
 */
#include "economy/manage_end.h"

#include "data/global.h"
#include "data/stores.h"
#include "engine/ini_store.h"

namespace econ {

void ManageEndSc(Global& g, eng::IniStore& ini) {
  if (g.MyTurnKey == 1 && g.GameStartKey == 1 && g.GameOverKey == 0) {
    ini.writeReal("Will", "Will", g.WillV);
    SaveSubSc(g, ini, g.countryRow(g.MyCountryV));
  }
  g.MenuKey = 0;
  g.MainButtonV = "-1";
  g.MainButtonSubV = "-1";
  CommitRunningStore(ini);
}

}  // namespace econ
