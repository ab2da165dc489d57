#include "meta/achievement_check.h"

#include <algorithm>
#include <string>

#include "data/game.h"
#include "map/map.h"
#include "map/map_data.h"

namespace meta {

bool AnnounceNextTitle(Global& g) {
  if (g.DialogueKindV == "Achievement" || g.Meta.AchievementQueueL.empty()) return false;
  g.AchievementID = g.Meta.AchievementQueueL.front();
  g.Meta.AchievementQueueL.erase(g.Meta.AchievementQueueL.begin());
  g.FlashKey = 1;
  g.DialogueKindV = "Achievement";
  return true;
}

void TitleDialogueClosed(Global& g) {
  if (g.DialogueKindV == "Achievement") g.DialogueKindV = "-1";
  AnnounceNextTitle(g);
}

}  // namespace meta

void CheckAchievementSc(Game& game) {
  Global& g = game.global();
  const double lands = PlayerLandCount(g);
  eng::IniStore& ini = game.engine().ini();
  for (int r = 0; r < g.AchievementNumberV; ++r) {
    const std::string index = CellOf(g.AchievementItemL, g.AchievementInfG, r, "Index").text();
    if (index == "-1" || Contains(g.AchievementIndexGetL, index)) continue;
    const eng::Cell& need = CellOf(g.AchievementItemL, g.AchievementInfG, r, "CountriesN");
    if (!need.isNumber() || need.number() > lands) continue;
    g.AchievementIndexGetL.push_back(index);
    if (ini.isOpen()) {
      const std::size_t at = g.AchievementIndexGetL.size() - 1;
      ini.writeString("AchievementL", std::to_string(at), index);
      ini.writeReal("AchievementL", "AchievementIndexGetLC", static_cast<double>(g.AchievementIndexGetL.size()));
    }
    g.Meta.AchievementQueueL.push_back(r);
  }
  meta::AnnounceNextTitle(g);
}
