/*
 * Registers the option, shop, switch, ad, end, help, tutorial and achievement kinds; only the
 * achievement call takes the whole Game.
 */
#include "meta/meta_kinds.h"

#include "data/game.h"
#include "meta/battle_tutorial.h"

void RegisterMetaKinds(Game& game) {
  eng::Engine& e = game.engine();
  RegisterOptionKinds(e);
  RegisterShopKinds(e);
  RegisterSwitchKinds(e);
  RegisterAdKinds(e);
  RegisterEndKinds(e);
  RegisterHelpKinds(e);
  RegisterTutorialPromptKinds(e);
  RegisterBattleTutorialKinds(e);
  RegisterAchievementBoardKinds(game);
}
