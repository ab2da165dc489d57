#pragma once
// What the map and the country AI call of the other subsystems, in one
// place: each is a thin call into the routine that owns it.
#include <string_view>

#include "economy/quest_amount.h"

class Game;

namespace mapsvc {

// The running game written and committed (nothing once the game is over).
void TurnSave(Game& game);
// Commits the running-game store by closing and reopening it.
void CommitRunning(Game& game);
// Writes the main tutorial step (and the battle step when asked) into the
// settings store by the store's access discipline.
void SaveNavigation(Game& game, bool battleToo);
// NavigationSaveSc: FROM becomes TO and is stored.
void NavigationSave(Game& game, double from, double to);
// Navi1819Sc: step 18 becomes 19 and is stored.
void Navi1819(Game& game);
// The territory pass, with the economy while it is due.
void MapSystemStep(Game& game);
// The territory pass alone; clears a pending economy request.
void SaveStartMapSystemStep(Game& game);
// Titles the player has earned.
void CheckAchievement(Game& game);
// The forecast of each capital's products (nothing produced).
void ProductionForecasts(Game& game);
// The king's hit points restored from his level and stats.
void RestoreKingHp(Game& game);
// Resources found in the bag go into the player's stock.
void ItemBagArrange(Game& game);
// Will income: KIND "TurnEnd" or "War", mode "Give", for COUNTRY.
void WillPlus(Game& game, std::string_view kind, std::string_view country);
// The generals of COUNTRY's battle list gain experience.
void UnitExpGet(Game& game, std::string_view country);
// A land cut off or freed takes copies of its former ruler's state.
void TechMove(Game& game, std::string_view oldRuler, std::string_view land);
// A game begins: the player's colour leaves the list, a game runs.
void GameStart(Game& game);
// The era lists prepared for the map room.
void GameStartAddL(Game& game);
// The quests and trade offers of the player's next turn; returns the quest
// maker's context that the conference offers are priced from.
quests::QuestAmount MakeQuests(Game& game);

}  // namespace mapsvc
