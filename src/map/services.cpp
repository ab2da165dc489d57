/*
 * Each call unpacks Game into the globals, store or random source that the owning routine takes.
 * The two saving calls first go through a shared check on the store, and return with nothing
 * written when it refuses.
 */
#include "map/services.h"

#include <algorithm>

#include "data/game.h"
#include "data/startup.h"
#include "data/stores.h"
#include "data/level.h"
#include "economy/economy.h"
#include "map/map.h"
#include "map/territory.h"
#include "data/tech_services.h"

namespace mapsvc {

namespace {
// The running store is closed only between NEW GAME and the new game's
// country: nothing of the running game is written before a game runs.
bool RunningStoreReady(Game& game) {
  eng::IniStore& ini = game.engine().ini();
  // A store already open is accepted whatever GameStartKey says; the key only decides whether a
  // closed one may be opened.
  if (ini.isOpen()) return true;
  if (game.global().GameStartKey != 1) return false;
  ini.open(kRunningStore);
  return true;
}
}  // namespace

void TurnSave(Game& game) {
  if (!RunningStoreReady(game)) return;
  eng::IniStore& ini = game.engine().ini();
  TurnSaveSc(game.global(), ini);
}

void CommitRunning(Game& game) {
  if (!RunningStoreReady(game)) return;
  eng::IniStore& ini = game.engine().ini();
  CommitRunningStore(game.global(), ini);
}

// A table already settled skips the territory work; the economy follows only while MyOcupationKey
// is 0 and TurnStartKey is 1.
void MapSystemStep(Game& game) { MapSystemStepSc(game.global(), game.engine().random()); }

// Rebuilds the empires even on a settled table, moves no tech and sets no border flags, then turns
// a TurnStartKey of 1 into 0.
void SaveStartMapSystemStep(Game& game) {
  SaveStartMapSystemStepSc(game.global(), game.engine().random());
}

void ProductionForecasts(Game& game) {
  Global& g = game.global();
  for (int r = 0; r < g.CountryNumberV; ++r) {
    CountryRow& row = g.OrvaneGameInforG[r];
    if (!IsCapital(row)) continue;
    // A new context per capital, so nothing loaded for one row carries over to the next.
    econ::EconomyContext c;
    c.load(g, r);
    row.ProductsIndexL.clear();
    econ::GetInfProductionSc(g, c);
  }
}

void RestoreKingHp(Game& game) {
  Global& g = game.global();
  const KingStats k = MainKingFinalStatSc(g, g.Adventure.MainKingLvV, g.Adventure.StrengthV, g.Adventure.IntellectV, g.Adventure.PerceptionV,
                                          g.Adventure.EnduranceV, g.Adventure.SpeedV, g.Adventure.CharismaV, g.Adventure.LuckV);
  g.Adventure.MainKingHpV = k.FinalMaxHpV;
}

void WillPlus(Game& game, std::string_view kind, std::string_view country) {
  Global& g = game.global();
  econ::EconomyContext c;
  const int r = g.countryRow(country);
  // On a negative row the context stays as constructed, and the call below is still made.
  if (r >= 0) c.load(g, r);
  econ::WillPlusSc(g, c, kind, "Give", country);
}

void UnitExpGet(Game& game, std::string_view country) { econ::UnitExpGetSc(game.global(), country); }

void TechMove(Game& game, std::string_view oldRuler, std::string_view land) {
  tech::TechMoveSc(game.global(), oldRuler, land);
}

void GameStart(Game& game) { GameStartSc(game.global()); }

}  // namespace mapsvc
