/*
 * Awards titles by land count and announces them one after another. The check records a new title
 * by its index in the held list and the store, and puts its record number in a queue.
 * TitleShowingKey lets one announcement out at a time; closing the dialogue clears it and takes
 * the next from the queue.
 */
#include "meta/achievement_check.h"

#include <algorithm>
#include <string>

#include "data/game.h"
#include "map/map.h"
#include "data/map_data.h"
#include "quests/dialogue.h"

namespace meta {

bool AnnounceNextTitle(Game& game) {
  Global& g = game.global();
  if (g.Meta.TitleShowingKey == 1 || g.Meta.AchievementQueueL.empty()) return false;
  const double record = g.Meta.AchievementQueueL.front();
  g.Meta.AchievementQueueL.erase(g.Meta.AchievementQueueL.begin());
  g.Meta.TitleShowingKey = 1;
  g.FlashKey = 1;
  DialogueRequest r;
  r.DialogueKindV = "Achievement";
  r.AchievementID = record;
  // Opens at once, or waits behind a quest's box that is showing.
  quests::OpenDialogueSc(game, r);
  return true;
}

void TitleDialogueClosed(Game& game) {
  Global& g = game.global();
  g.Meta.TitleShowingKey = 0;
  if (g.DialogueKindV == "Achievement" && g.DialogueKey == 0) g.DialogueKindV = "-1";
  AnnounceNextTitle(game);
}

void TitleDialogueLeft(Global& g, double record) {
  g.Meta.TitleShowingKey = 0;
  g.Meta.AchievementQueueL.insert(g.Meta.AchievementQueueL.begin(), record);
}

}  // namespace meta

void CheckAchievementSc(Game& game) {
  Global& g = game.global();
  const double lands = PlayerLandCount(g);
  eng::IniStore& ini = game.engine().ini();
  for (int r = 0; r < g.AchievementNumberV; ++r) {
    const std::string index = CellOf(g.AchievementItemL, g.AchievementInfG, r, "Index").text();
    // Titles already held are passed over, so repeated checks neither award nor queue one twice.
    if (index == "-1" || Contains(g.Meta.AchievementIndexGetL, index)) continue;
    const eng::Cell& need = CellOf(g.AchievementItemL, g.AchievementInfG, r, "CountriesN");
    if (!need.isNumber() || need.number() > lands) continue;
    g.Meta.AchievementIndexGetL.push_back(index);
    if (ini.isOpen()) {
      // The key is the title's place in the list: the third title is written under "2" and the
      // count becomes 3.
      const std::size_t at = g.Meta.AchievementIndexGetL.size() - 1;
      ini.writeString("AchievementL", std::to_string(at), index);
      ini.writeReal("AchievementL", "AchievementIndexGetLC", static_cast<double>(g.Meta.AchievementIndexGetL.size()));
    }
    g.Meta.AchievementQueueL.push_back(r);
  }
  meta::AnnounceNextTitle(game);
}
