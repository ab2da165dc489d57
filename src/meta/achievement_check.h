#pragma once
// Titles won by the number of lands held.
class Game;
// Every title not yet held whose "CountriesN" is at most the player's land
// count is won: appended to global.AchievementIndexGetL, written into the
// running-game store (no commit) and announced by the white flash.
void CheckAchievementSc(Game& game);
