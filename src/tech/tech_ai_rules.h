#pragma once
// The computer's research rules that the level-up engine calls back:
// blocking a technology or a citizen degree for the rest of a country's
// internal-affairs step, the troop target of the turn, the resource and
// citizen routes that point the planner at another technology, and the
// class replacement at ten classes. The planner that drives the engine for
// a computer country is ai/ai_research.h.
#include <string_view>

#include "tech/tech_engine.h"

namespace eng { class IniStore; }

namespace tech {

// The position of ERA in global.PeriodL, 0 for one it does not hold.
int EraPosition(const Global& g, std::string_view era);
// Adds the caller's technology to global.AITechBlockL unless present.
void AITechBlockSc(Global& g, const tech::TechItemContext& c);
// Adds a citizen degree to global.AICitizenBlockL unless present.
void AICitizenBlockSc(Global& g, double degree);
// The caller's TurnTroopV := 11.36 t^2 - 64.919 t + 319.6, t the turn number.
void TurnTroopSc(const Global& g, tech::TechItemContext& c);
// A missing resource (KIND "Resource") or luxury ("Happy"): refuses the
// level-up; for a computer country outside the tree room it also blocks the
// technology, points the planner at a technology that yields the resource,
// and with OK 1 registers a trade demand.
void ResouceFailSc(tech::TechEnv& env, tech::TechItemContext& c, double ok, std::string_view kind);
// A computer country at ten classes gains NEWCLASS with TROOPS: it gives up
// its oldest class other than "Warriors" when the new one is newer.
void AIClassChangeSc(Global& g, eng::IniStore& ini, int row, std::string_view newClass, double troops);
// The computer's answer to a citizen shortage of the caller's technology.
void AICitizenSc(tech::TechEnv& env, tech::TechItemContext& c, int row);

}  // namespace tech
