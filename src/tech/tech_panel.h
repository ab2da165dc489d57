#pragma once
// The requirement and effect panel of a selected card (the engine's "Draw"
// mode): what the next level asks, black when met and red when not, and,
// when the technology's era is open to the country, what it gives.
#include "tech/tech_engine.h"

namespace tech {
void DrawTechPanel(TechEnv& env, const TechItemContext& c, const TechRec& rec, int row, eng::Draw& d);
}  // namespace tech
