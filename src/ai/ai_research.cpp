/*
 * Drives the level-up engine for one capital's research. Begin empties the global block lists and
 * readies the working set for a row; an action steps one technology on c.row, then runs the
 * engine's after-step in release mode; end empties the working lists. Begin must therefore come
 * first, on the same context.
 */
#include "ai/ai_research.h"

#include "data/ai_tech_count.h"
#include "data/game.h"
#include "economy/economy.h"
#include "economy/tables.h"
#include "economy/trade_registry.h"

namespace ai {

void AIResearchBegin(Game& game, tech::TechItemContext& c, int row) {
  Global& g = game.global();
  g.Tech.AITechBlockL.clear();
  g.Tech.AICitizenBlockL.clear();
  tech::TechEnv env = tech::MakeTechEnv(game);
  tech::TechCSc(env, c, row);
  c.GPeriodIndexID = tech::EraPosition(g, g.HighPeriodV);
  c.AITechPNumberV = AITechPNumberSc(g, g.HighPeriodV);
  c.AICitizenBreakV = -1;
}

void AIResearchAction(Game& game, tech::TechItemContext& c, int techNo, double target) {
  tech::TechEnv env = tech::MakeTechEnv(game);
  AIResearchAction(env, c, techNo, target);
}

void AIResearchAction(tech::TechEnv& env, tech::TechItemContext& c, int techNo, double target) {
  tech::TechStepSc(env, c, c.row, techNo);
  // The target level goes in between the two engine calls, so the after-step finds this action's
  // value.
  c.AIMinTechLvV = target;
  tech::TechItemAfterStepSc(env, c, tech::TechMode::Release, techNo);
}

void AIResearchEnd(tech::TechItemContext& c) {
  c.DemandingTechIndexL = {};
  c.DemandingTechLvL = {};
  c.DemandingResourceIndexL = {};
  c.DemandingResouceCoefficientL = {};
  c.DemandingResouceIndexNumberL = {};
  c.IncreaseRateIndexL = {};
}

}  // namespace ai
