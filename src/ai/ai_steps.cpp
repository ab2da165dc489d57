// The work of a computer capital and the phases against the player, in
// their least form: the controller's walk, phases and hand-back run in
// full, while research, buildings, wars, attacks and revolts are still to
// be built and do nothing yet.
#include "ai/ai_system.h"
#include "map/map.h"

void AIResearchStep(Game&, AISystemO&) {}

void AIBuildingPass(Game&, AISystemO&) {}

// No neighbour is examined yet: the war frame ends the capital's turn.
void AIWarStep(Game&, AISystemO& ai) { ai.NextTurnKey = 1; }

// No attack on the player is rolled yet: on to the revolts.
void AIAttackStep(Game& game, AISystemO&) { game.global().MyBattleTurnKey = kBattleTurnRevolts; }

// No revolt is rolled yet: on to the end of the turn.
void AIRevoltStep(Game& game, AISystemO&) { game.global().MyBattleTurnKey = kBattleTurnEnd; }
