/*
 * Registers the technology screens' object kinds with the engine by name; the least management
 * board is added only if no ManagementBoardO exists yet, so another board must be registered
 * first.
 */
#include "data/game.h"
#include "tech/tech_room.h"

void RegisterLeastManagementBoard(Game& game);

void RegisterTechKinds(Game& game) {
  eng::Engine& e = game.engine();
  e.registerKind<TechSystemO>("TechSystemO");
  e.registerKind<TechMoveO>("TechMoveO");
  e.registerKind<TechItemO>("TechItemO");
  e.registerKind<TechExitButtoO>("TechExitButtoO");
  e.registerKind<TechnologyTreeButtonO>("TechnologyTreeButtonO");
  e.registerKind<TechParticlesO>("TechParticlesO");
  e.registerKind<TechSplashO>("TechSplashO");
  if (!e.hasKind("ManagementBoardO")) RegisterLeastManagementBoard(game);
}
