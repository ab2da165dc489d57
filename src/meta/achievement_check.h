#pragma once
// Titles won by the number of lands held.
class Game;
struct Global;
// Every title not yet held whose "CountriesN" is at most the player's land
// count is won: appended to global.AchievementIndexGetL and written into the
// running-game store (no commit). Each new title waits in a queue for its
// announcement (the white flash and the two-page "Achievement" dialogue);
// the first is announced at once when none is showing.
void CheckAchievementSc(Game& game);

namespace meta {
// Announces the next waiting title when none is being shown: the flash,
// global.AchievementID and an "Achievement" dialogue box. True when one was
// announced.
bool AnnounceNextTitle(Game& game);
// The dialogue box calls this when an "Achievement" dialogue closes: the
// next waiting title, if any, is announced, so several titles won in one
// check are shown one at a time.
void TitleDialogueClosed(Game& game);
// The dialogue box calls this when the room ends under an "Achievement"
// dialogue that was not closed: that title waits again at the queue's head
// and is announced at the next check.
void TitleDialogueLeft(Global& g, double record);
}  // namespace meta
