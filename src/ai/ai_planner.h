#pragma once
// The research of a computer capital in its internal-affairs frame: the
// goal and the origin military technology, a bounded series of attempts
// through the level-up engine with its stall rules, and the research
// actions and origin moves the series takes. The context holds the design's
// names; the engine's own working set carries the values it shares with
// the engine (AITechV, AITechOriginV, AIDemandingTechLvV, AIMinTechLvV,
// AITechSuccessKey, AICitizenBreakV).
#include <string>
#include <vector>

#include "tech/tech_engine.h"
#include "tech/tech_tables.h"

class Game;
class AISystemO;

namespace ai {

// The era of each technology a capital holds, position by position beside
// its TechIndexL (-1 for a name no record has), so that the planner's era
// means look up no names. It depends on that list and on the tech tables:
// the planner resets it at the start of each capital's step. Within a step
// the list only grows (a first level-up and a granted technology append), so
// the eras already worked out stay right and sync works out only the names
// appended since; a shorter list (another capital's) starts it over.
class HeldEras {
 public:
  void reset() { era_.clear(); }
  const std::vector<int>& sync(const tech::TechTables& t, const NameList& held);

 private:
  std::vector<int> era_;
};

struct ResearchContext {
  tech::TechItemContext tech;
  double AITechBattleIndexLC = 0, GPeriodIndexID = 0, AITechBattleIndexLC_Sub = 0, AITechPeriodNV = 0;
  double AITechNumberV = 0, AITechBattleIndexPeriodNLC = 0, AITechBattleIndexLC_Start = 0;
  double TroopsMakeStandardV = 0, AICountryNumberV = 0, PeriodClassPlusV = 0;
  double TroopsClassIndexLC = 0;
  double MyNeighbouringCountryKey_Tech = 0;
  std::string InternalAffairsIndexV = "-1";
  double InternalAffairsLvV = 0;
  double AITechID = 0;
  std::string AITechIndexV = "-1", TechOriginVIndexV = "-1";
  double PeopleV = 0, AIPeopleMaxV = 0;
  double StopIDV = -1, StopCountV = 0, StopCountKey = 0, OriginStopIDV = -1, OriginStopCountV = 0;
  std::string AIPreviousTechIndexV = "-1";
  double AIOriginChangeKey = 1, OSubTechLvUpKey = 0, AIOriginChangeNumberV = 1, AIOriginChangeRepeatV = 0;
  double NTechAii = 0, TechAii = -1;
  std::string TechIndexV = "-1";
  double TechLvV = 0, MeanTechLvV = 0, TechMeanLvPlusV = 0;
  double ClassSubLvV = 0, CastleSubLvV = 0, SubTechLvV = 0;
  std::string ClassSubTechV = "-1", CastleSubTechV = "-1";
  double NewID = -1, OriginID = -1, LowestClassID = -1, TurnTroopV = 0;
  double ChangeTechKey = 0;
  bool seriesEnds = false;
  HeldEras heldEras;  // kept here so that its storage is reused step after step
};

// The allowed lead over an era's mean level: leading era G, the target's era T.
double TechMeanLvPlus(int G, int T);
// TurnTroopSc: 11.36 t^2 - 64.919 t + 319.6 troops aimed for in turn t.
double TurnTroop(double t);
// AITechBattleIndexLC_StartFindSc: first position of era E's block of class
// technologies, PERIODN the class technologies per era.
int ClassBlockStart(const NumberList& periodN, int e);
// The era used for class technologies from era G: G itself when it holds
// some, else the nearest that does (the lower on a tie); -1 when none does.
int ClassEra(const NumberList& periodN, int G);
// TechOriginChangeDownSc: AITechID forward by the step size, wrapping in its era.
void TechOriginChangeDownSc(const Global& g, ResearchContext& r);
// FindNewOldClassIDSc: the country's lowest class other than "Warriors" and
// the rank of CLASSINDEX.
void FindNewOldClassIDSc(Global& g, ResearchContext& r, const NameList& classes, std::string_view classIndex);
// TechOriginChangeSc: moves the origin (or freezes origin moves).
void TechOriginChangeSc(Game& game, ResearchContext& r, int row);
// RTechResourceSc: the production route for the missing resource
// r.tech.ResourceIndexV of the capital at ROW, the player holding
// PLAYERLANDS lands: trade demand, origin move or the industry technology.
void ProductionRoute(Game& game, ResearchContext& r, int row, double playerLands);

}  // namespace ai
