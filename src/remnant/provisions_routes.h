#pragma once
// Routes of the dormant provisions battle's units and the computer's choice
// of what to field and where. The flags the live battle also names (such as
// CastleAttackedKey) are this battle's own copies, in ComputerChoice.
#include <string>
#include <vector>

#include "remnant/draws.h"
#include "remnant/provisions_place.h"

namespace remnant {

// The unit's path grid: cells of BinV pixels from (x, y).
struct RouteGrid {
  double x = 0, y = 0, cell = 16;
  int cols = 0, rows = 0;
  std::vector<char> blocked;
  bool standing = false;  // built and not yet freed
  void block(const Rect& r);
  // A path of cells from (FX, FY) to (TX, TY), diagonal steps allowed;
  // empty when there is none.
  std::vector<std::pair<int, int>> search(double fx, double fy, double tx, double ty) const;
};

// The field the grids are built over, and the flags of each side.
struct RouteField {
  double grid_create_widthV = 0, grid_create_heightV = 0, XOffsetV = 0, EnemyCastleY = 0;
  std::vector<ProvisionsUnit> OurFlagL, EnemyFlagL;
  std::vector<RouteGrid> grids;  // one per unit index
  int searches = 0;              // path searches made
};

// The gap between two boxes: 0 when they touch or overlap.
double BoxGap(const Rect& a, const Rect& b);

// The grid of unit U: built, obstacles added (Grid_createScOld, AddObstacleSc).
void BuildGridSc(const ProvisionsBattle& b, RouteField& f, int u);
// One step of unit U.
void FindingRouteSc(ProvisionsBattle& b, RouteField& f, int u);
// Turns U toward the first reachable item of LIST it sees; FLAGS tells which.
void CatchSc(ProvisionsBattle& b, RouteField& f, int u, bool flags);
void FindDestinationSc(ProvisionsBattle& b, int u, double lineY, double x, double y);
// The unit's frame timers count down; one that reaches 0 goes off (-1).
void TickRouteTimers(ProvisionsUnit& u);

// The computer controller of the provisions battle.
struct ComputerChoice {
  std::vector<double> TileAIRangeXL, TileAIRangeYL, TileAIFogCleanXL, TileAIFogCleanYL;
  std::vector<double> TileCastleAttackXL, TileCastleAttackYL, TileBuildingAttackXL, TileBuildingAttackYL;
  double CastleD = 0, EPMax = 0, BuildingOC = 0, ArmyOC = 0, EarlyStageKey = 0;
  std::string UnitServiceV = "Random";
  double EnemyCardNumberV = -1, UnitNotKey = 0, BuildingNotKey = 0, XX = 0, YY = 0, RAndomV = 0;
  // The battle's values of the computer side.
  double EnemyCastleX = 0, EnemyCastleY = 0;
  double CastleAttackedKey = 0, BuildingAttackedKey = 0;
  int BuildingAttackedOID = -1;  // a unit index, -1 for none
  std::vector<std::string> EnemyUnitServiceL, EnemyEyeOurServiceL;
  double EnemySelectionUnitLC = 0;  // size of EnemySelectionUnitL
  int EnemyCastleAttackID = -1;
  double globalEnemyCardNumberV = -1, EnemyGenerationKey = 1;
  int serviceCalls = 0;  // AIUnitServiceSc calls
};

// "Random", "CastleAttacked" or "BuildingAttacked".
void ChooseUnitSc(ComputerChoice& c, ProvisionsBattle& b, const std::string& mode, Draws& draws);
void AICommonSc(ComputerChoice& c, ProvisionsBattle& b, Draws& draws);
// The kind that answers a seen kind.
std::string CounterOf(const std::string& seen);

}  // namespace remnant
