#pragma once
// The level-up engine shared by the player's technology cards and every
// computer country's research. A caller owns a working set
// (TechItemContext), binds a country row once (TechCSc), loads one
// technology before every call (TechStepSc) and runs TechItemSc in one of
// three modes: "OkKey" checks only, "Draw" checks and draws the requirement
// panel, "Release" checks, pays and applies one level (a computer country
// may jump several). The routines keep no state of their own.
#include <string>
#include <vector>

#include "data/country_table.h"
#include "tech/tech_tables.h"

class Game;
struct Global;
namespace eng { class Draw; class IniStore; struct View; }

namespace tech {

enum class TechMode { OkKey, Draw, Release };
struct TechEnv;

// The variables of the calling instance (a card or the computer's planner).
struct TechItemContext {
  // The six working lists: owned by the caller, cleared and refilled by
  // TechStepSc, never recreated (they point into the technology record).
  std::vector<const TechPrereq*> DemandingTechIndexL;
  NumberList DemandingTechLvL;
  std::vector<const TechNeed*> DemandingResourceIndexL;
  NumberList DemandingResouceCoefficientL, DemandingResouceIndexNumberL;
  std::vector<const std::string*> IncreaseRateIndexL;

  int row = -1;            // the bound country row (TechCSc)
  int techNo = -1;         // the technology loaded by TechStepSc
  std::string TechIndexV = "-1", TechNameV = "-1";
  double TechLvV = 0;
  double LvUpOkKey = 0, TechPeriodOkKey = 0, AIKey = 0;
  double MaxOcupationCountriesC = 0, AIPossibleLvV = 0;
  double YChangeV = -50;
  int ID = -1;
  // The computer planner's values, kept between its research actions.
  double AIMinTechLvV = 0, AIDemandingTechLvV = -1, AITechOriginV = -1;
  double AITechV = -1, AITechSuccessKey = 0, AICitizenBreakV = -1, StopIDV = -1, StopCountV = 0;
  double AITechPNumberV = 0, GPeriodIndexID = 0, TurnTroopV = 0;
  double CitizenLevelV = -1;
  std::string ResourceIndexV = "-1";
  // The computer planner's production route for a missing resource
  // (RTechResourceSc), which may move its origin; none outside its research.
  void (*AIProductionRoute)(void* planner, TechEnv& env, TechItemContext& c) = nullptr;
  void* AIPlanner = nullptr;
  // While the planner runs its series it saves the row once at the end:
  // a level-up then only marks the row's save as due (AIRowSaveDue).
  bool AIRowSaveAtEnd = false, AIRowSaveDue = false;
  // The card's level-up blink.
  double TechColorChangeKey = 0, TechColorChangeFrameV = 0;

  // What the last check found, row by row, for the panel.
  struct Lines {
    double will = 0;
    bool willOk = false;
    bool preOk[3] = {false, false, false};
    double citizens = 0;
    bool citizensOk = false;
    double need[3] = {0, 0, 0};
    bool needOk[3] = {false, false, false};
  } lines;
};

// Where the engine runs: the shared state, the running-game store, whether
// the technology tree room is the current room (the tree room commits each
// level-up at once and moves its view to a new era's hub), and the game when
// there is one (the class picker and the view need it).
struct TechEnv {
  Global& g;
  eng::IniStore& ini;
  bool treeRoom = false;
  Game* game = nullptr;
  eng::View* view = nullptr;
  double roomWidth = 6000, roomHeight = 6000;
};
TechEnv MakeTechEnv(Game& game);

// Binds ROW's stock lists into the caller (the card appends itself to
// global.TechItemsOL separately, at its creation).
void TechCSc(TechEnv& env, TechItemContext& c, int row);
// Loads technology TECHNO for ROW: its Index, name, the row's level of it
// and the six working lists.
void TechStepSc(TechEnv& env, TechItemContext& c, int row, int techNo);
// The checks, then by mode nothing more, the panel (DRAW given), or the
// level-up. Results stand in C and in the country table.
void TechItemSc(TechEnv& env, TechItemContext& c, TechMode mode, int row, int techNo, eng::Draw* draw = nullptr);
// TechItemSc for the bound row (C.row) straight after TechStepSc(env, c,
// c.row, TECHNO), with nothing changed in between: the row's level of the
// technology is the one TechStepSc loaded, not looked up again.
void TechItemAfterStepSc(TechEnv& env, TechItemContext& c, TechMode mode, int techNo);

// The era rule for ROW (a computer row when AIKEY is 1), MAXLANDS the land
// count compared with the era's threshold: at most one era further.
void OpenPeriodSc(TechEnv& env, int row, double AIKey, double maxLands);

// The rate rule of a level-up from L (to L + P on a computer's jump) and
// the linear rule; both leave a value that is not a number unchanged.
double TechRateSubSc(double r, double c, double e, double L, double P, bool jump);
double TechLinearSc(double r, double c, double L, double next);
// The level ROW holds of technology INDEX, 0 when not studied.
double TechLevelOf(const Global& g, int row, std::string_view index);

}  // namespace tech
