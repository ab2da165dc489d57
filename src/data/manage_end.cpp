/*
 * Closes the management menu in two overloads: the Global one saves and resets state, and the Game
 * one calls it before destroying the board's instances.
 */
#include "data/manage_end.h"

#include "data/game.h"
#include "data/global.h"
#include "data/stores.h"
#include "engine/ini_store.h"

namespace econ {

void ManageEndSc(Global& g, eng::IniStore& ini) {
  const bool playersTurn = g.Turn.MyTurnKey == 1 && g.GameStartKey == 1 && g.GameOverKey == 0;
  if (playersTurn) {
    ini.writeReal("Will", "Will", g.WillV);
    SaveSubSc(g, ini, g.countryRow(g.MyCountryV));
  }
  g.MenuKey = 0;
  g.MainButtonV = "-1";
  g.Economy.MainButtonSubV = "-1";
  // Comes last, after the will and the country row have been written to the same ini.
  if (playersTurn) CommitRunningStore(g, ini);
}

void ManageEndSc(Game& game) {
  ManageEndSc(game.global(), game.engine().ini());
  for (eng::Handle h : game.engine().all("ManagementBoardO")) game.engine().destroy(h);
}

}  // namespace econ
