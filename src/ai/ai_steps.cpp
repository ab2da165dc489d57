// The internal-affairs work of a computer capital in its least form: the
// controller's walk, wars and the phases against the player run in full,
// while research and buildings are still to be built and do nothing yet.
#include "ai/ai_system.h"

void AIResearchStep(Game&, AISystemO&) {}

void AIBuildingPass(Game&, AISystemO&) {}
