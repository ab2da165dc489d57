#pragma once
// The computer's research: the planner calls AIResearchBegin, one
// AIResearchAction per research action, then AIResearchEnd; the level-up
// engine calls back the computer's research rules (tech/tech_ai_rules.h).
#include <string_view>

#include "tech/tech_ai_rules.h"
#include "tech/tech_engine.h"

class Game;
class AISystemO;

namespace ai {

// The planner's frame around a country's research: the block lists emptied,
// the working set bound to ROW; one research action on TECHNO with target
// level TARGET; the working lists given back.
void AIResearchBegin(Game& game, tech::TechItemContext& c, int row);
void AIResearchAction(Game& game, tech::TechItemContext& c, int techNo, double target);
// The same with the engine's surroundings made once by the caller (the
// planner makes them once per capital's step, all in one frame).
void AIResearchAction(tech::TechEnv& env, tech::TechItemContext& c, int techNo, double target);
void AIResearchEnd(tech::TechItemContext& c);

}  // namespace ai
