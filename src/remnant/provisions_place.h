#pragma once
// The dormant provisions battle: placement of armies, buildings, flags and
// magic for either side, supply, speed and supply rates, fog and the two
// ways the battle ends. Everything is held in ProvisionsBattle; its units
// are records of this battle alone (the live battle's army record is a
// different thing that only shares a name in the design).
#include <array>
#include <string>
#include <vector>

#include "engine/value.h"

namespace remnant {

// An axis-aligned shape; both edges belong to it.
struct Rect {
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  bool contains(double x, double y) const { return x >= x1 && x <= x2 && y >= y1 && y <= y2; }
  bool overlaps(const Rect& o) const { return x1 <= o.x2 && o.x1 <= x2 && y1 <= o.y2 && o.y1 <= y2; }
};

// A unit or building of the provisions battle, centred on (x, y).
struct ProvisionsUnit {
  double OurV = 1;
  std::string ServiceV = "Foot";
  bool army = true;  // an ArmyO of this battle; false for a BuildingO
  double x = 0, y = 0, width = 16, height = 16;
  double ProvisionsV = 0, ProvisionsVI = 0, ProvisionsMaxV = 0;
  double ProvisionTimeV = 0, ProvisionTimeVI = 0, AlarmV1 = 0;
  double SpeedV = 0, SpeedVI = 0, pathSpeed = 0;
  double EnemyVisibleKey = 0;
  double BuildingID = -1;
  int timer0 = -1, timer1 = -1, timer2 = -1, timer3 = -1;
  // Routes (provisions_routes.h).
  double AttackRangeV = 0, SightV = 0;
  double DestinationXV = 0, DestinationYV = 0, DestinationXVI = 0, DestinationYVI = 0;
  double MotherBuildingID = -1;
  std::vector<int> ContactL;
  double BattleOnKey = 0, NewRouteKey = 0, FindRouteKey = 0, FlagID = -1, EndKey = 0, WaitKey = 0;
  std::vector<std::pair<int, int>> path;  // cells of the current path
  bool alive = true;
  Rect box() const { return {x - width / 2, y - height / 2, x + width / 2, y + height / 2}; }
};

// A fog layer: tiles of CELL pixels from (0, 0); 6 deep fog, 5 fog, 4 clear.
struct FogLayer {
  double cell = 16;
  int cols = 0, rows = 0;
  std::vector<int> tiles;
  int at(double px, double py) const;  // -1 off the layer
  void set(double px, double py, int tile);
};

// What a placement made.
struct Placed {
  std::string kind;  // "ArmyO", "BuildingO", flag, flag destroyer, "GlobalMagicO"
  int side = 0;
  double x = 0, y = 0;
  std::string layer;
};

struct ProvisionsBattle {
  // Per side: 0 the computer, 1 the player.
  std::array<double, 2> WheatVL{}, ArmySelectionKeyL{}, BuildingSelectionKeyL{}, InstallFlagSelectionKeyL{},
      MagicSelectionKeyL{}, InstallFlagKeyL{}, FlagKey{}, MagicKeyL{}, CastleExpL{};
  // The selected card's parameters, EnemyButtoVL and OurButtoVL: entry 1 the
  // unit kind, 9 the provisions it produces, 17 the provisions it carries.
  std::array<std::vector<eng::Cell>, 2> ButtoVL_side;
  std::vector<eng::Cell> ButtoVL;
  std::array<double, 2> BuildingConsumeWheatV{}, MagicNumberV{}, FlagMaxV{};
  std::array<std::vector<double>, 2> MagicDelayTimeSaveL;
  double EnemyMouseX = 0, EnemyMouseY = 0, touchX = 0, touchY = 0;
  // Placement areas (RangeOEnemy, RangeOOur) with the building each belongs to.
  struct Area {
    Rect shape;
    double BuildingID = -1;
  };
  std::array<std::vector<Area>, 2> RangeO;
  std::array<FogLayer, 2> fog;  // "TilesFogEnemy", "TilesFogOur"
  std::vector<Rect> WaterO, MountO, ForestO;
  std::array<int, 2> flags{}, flagDestroyers{};
  // Projectiles and cast magic, by side.
  struct Shot {
    Rect shape;
    double OurV = 1;
  };
  std::vector<Shot> BulletO, GlobalMagicO;

  double BinV = 16, BattleStartV = 0, StopKey = 0, FlagConsumeWheatVL = 0;
  std::vector<double> MagicDelayTimeL;
  double EnemyBobbomLineV = 0, ArmyButtonY = 0;
  double OurV = 0, ConsumeWheatV = 0, MotherBuildingID = -1;
  std::vector<ProvisionsUnit> units;
  std::vector<int> EnemyL, OurL;  // indexes into units
  std::vector<Placed> made;

  // The placing controller's own values.
  double SelectionUnitNumberV = -1, RegainTimeV = 0, OccupationKey = 0;
  // The battle's end.
  double DefeatKey = 0, BattleEndKey = 0, BattleOptionMenuKey = 0, OurCastleHp = 1;
  int battleEndRuns = 0;  // BattleEndOSc calls
};

// Places for SIDE at its point in every mode that is on.
void GenerationSc(ProvisionsBattle& b, int side);
// The occupation test at (PX, PY); BUILDING picks the building limits.
double OccupationSc(ProvisionsBattle& b, double px, double py, bool building);
void CastleExpSc(ProvisionsBattle& b, int side);
void ProductionWheatSc(ProvisionsBattle& b, ProvisionsUnit& u);
void SetSpeedSc(ProvisionsUnit& u, double rate);
void SetProvisionTimeSc(ProvisionsUnit& u, double rate);
// Clears a disc of RADIUS around (X, Y) on LAYER: tiles 5 and 6 become 4.
void ClearFogDisc(FogLayer& layer, double binV, double x, double y, double radius);
void FogSc(ProvisionsBattle& b, ProvisionsUnit& u, double radius);
void RetreatSc(ProvisionsBattle& b);
void BattleEndSc(ProvisionsBattle& b);

}  // namespace remnant
