#pragma once
// Which of the boards laid over the map are open. The map's command buttons,
// the economy's boards and the shop and option boards all ask the same
// questions, so each is answered here once.
#include "data/global.h"

// The quest, titles or STAT board is open: the map's command buttons hide.
inline bool MapButtonsHidden(const Global& g) {
  return g.QuestBoardKey == 1 || g.Meta.AchievementBoardKey == 1 || g.Adventure.STATBoardKey == 1;
}
// The storage or the help board is open: the other boards draw at opacity 0,
// skip their interface drawing and ignore most taps.
inline bool Overlaid(const Global& g) { return g.StorageBoardKey == 1 || g.ExplanationBoardKey == 1; }
// A menu, the storage or the help board is open: the map and its markers
// take no drag or tap.
inline bool MenuOrBoardOpen(const Global& g) {
  return g.MenuKey != 0 || g.StorageBoardKey != 0 || g.ExplanationBoardKey != 0;
}
// The titles, STAT, storage or help board is open (the row's buttons wait).
inline bool SideBoardOpen(const Global& g) {
  return g.Meta.AchievementBoardKey == 1 || g.Adventure.STATBoardKey == 1 || Overlaid(g);
}
