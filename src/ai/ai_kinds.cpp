#include "ai/ai_system.h"
#include "data/game.h"

void RegisterAiKinds(Game& game) { game.engine().registerKind<AISystemO>("AISystemO"); }
