#include "ai/ai_system.h"
#include "ai/compass.h"
#include "data/game.h"
#include "quests/notice_board.h"

void RegisterAiKinds(Game& game) {
  game.engine().registerKind<AISystemO>("AISystemO");
  game.engine().registerKind<CompassO>("CompassO");
  // The notices the countdowns end with, until the quests register theirs.
  if (!game.engine().hasKind("NoticeBoardO")) RegisterNoticeKinds(game);
}
