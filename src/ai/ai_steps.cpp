// The research of a computer capital in its least form: the controller's
// walk, buildings, wars and the phases against the player run in full,
// while research is still to be built and does nothing yet.
#include "ai/ai_system.h"

void AIResearchStep(Game&, AISystemO&) {}
