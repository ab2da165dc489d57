/*
 * Registers the computer controller and the compass under their kind names.
 */
#include "ai/ai_system.h"
#include "ai/compass.h"
#include "data/game.h"

void RegisterAiKinds(Game& game) {
  game.engine().registerKind<AISystemO>("AISystemO");
  game.engine().registerKind<CompassO>("CompassO");
}
