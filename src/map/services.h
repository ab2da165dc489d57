#pragma once
// What the map and the country AI call of the other subsystems, in one
// place: each is a thin call into the routine that owns it.
#include <string_view>

class Game;

namespace mapsvc {

// The running game written and committed (nothing once the game is over).
void TurnSave(Game& game);
// Commits the running-game store by closing and reopening it.
void CommitRunning(Game& game);
// The territory pass, with the economy while it is due.
void MapSystemStep(Game& game);
// The territory pass alone; clears a pending economy request.
void SaveStartMapSystemStep(Game& game);
// The forecast of each capital's products (nothing produced).
void ProductionForecasts(Game& game);
// The king's hit points restored from his level and stats.
void RestoreKingHp(Game& game);
// Will income: KIND "TurnEnd" or "War", mode "Give", for COUNTRY.
void WillPlus(Game& game, std::string_view kind, std::string_view country);
// The generals of COUNTRY's battle list gain experience.
void UnitExpGet(Game& game, std::string_view country);
// A land cut off or freed takes copies of its former ruler's state.
void TechMove(Game& game, std::string_view oldRuler, std::string_view land);
// A game begins: the player's colour leaves the list, a game runs.
void GameStart(Game& game);

}  // namespace mapsvc
