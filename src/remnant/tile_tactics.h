#pragma once
// A dormant turn-based battle on square cells: attack patterns and the range
// scan with its line of fire, the computer's move choice, the stage flag of
// a unit's action, cancelling and facing. The field and its turn values are
// TileField's own.
#include <functional>
#include <string>
#include <vector>

#include "remnant/draws.h"
#include "remnant/provisions_place.h"  // Rect

namespace remnant {

// A unit, or another scanner: an attack in flight (AttackO) or a
// reachable-cell tile that plans attacks for its ParentID.
struct TacUnit {
  enum class Kind { Unit, AttackO, Tile } kind = Kind::Unit;
  double x = 0, y = 0;  // top-left of its cell
  double OurV = 1, HpV = 1, MaxHpV = 1, AttackRangeV = 0, BAttackRangeV = 0, ElementV = 0;
  double AttackdeKey = 0, DirectionV = 0, direction = 0;  // facing 0..3, heading in degrees
  double MyTurnKey = 0, EndKey = 0, AttackDiectionKey = 0, UnitAttackKey = 0, AttackOkKey = 0;
  double MovingKey = 0, MakeMovingTileKey = 0, MovingStartKey = 0, AttackOnKey = 0;
  std::vector<double> MovingTileCoordinateXL, MovingTileCoordinateYL;
  std::vector<double> AIAttackOXVL, AIAttackOYVL, AIAttackTileOXVL, AIAttackTileOYVL;
  double TileUnitIndexV = -1, TileUnitID = -1, BossKey = 0, TurnDamageKey = 0;
  std::vector<int> EnemyL;
  double Key = 0, OurTurnKey = 0, OurContronUnitIndexV = 0, BattleReadyKey = 0;
  int ParentID = -1;
  int self = -1;  // the scanner's own index (markers and attacks name it)
  double MagicDefenseV = 0, HPRateV = 1;  // read by element magic
};

struct Marker {
  std::string kind;  // "AttackTileO", "AttackTileO1"
  double x = 0, y = 0;
  int ParentID = -1;
};

struct TileField {
  double BinV = 32, TileWidthV = 0, TileHeightV = 0, XOffsetV = 0, YOffsetV = 0;
  std::vector<int> TileOcupationG;  // unit index per cell, -1 empty
  double GameTurnV = 0, EndTurnV = 0, OurTurnKey = 0, OurTurnStageV = 0;
  double OurContronUnitIndexV = -1, EndUnitV = 0, MovingXV = 0, MovingYV = 0;
  int EnemyID = -1, ParentID = -1;
  double MapKey = 0;       // the quiz stage's flag, this field's own copy
  std::vector<int> OurL;   // the player's units
  std::vector<TacUnit> units;
  std::vector<Rect> BlackHoleO;
  std::vector<Marker> markers;
  std::vector<TacUnit> attacks;  // AttackO launched
  double AIAttackOXVLDV = 0, AIAttackOYVLDV = 0, AIAttackTileOXVLDV = 0, AIAttackTileOYVLDV = 0;

  void resize(int cols, int rows);
  // The occupant of the cell of point (PX, PY); -2 off the field.
  int occupant(double px, double py) const;
  void place(int unit);
};

// Whether offset (I, J) belongs to PATTERN.
bool PatternAccepts(int pattern, int i, int j);

// What runs for each accepted target.
enum class ScanAction { Mark, Plan };
// The range scan of SCANNER; GIVEN is the unit whose own cell is never a
// target. Returns the targets accepted, in visiting order.
std::vector<int> AttackRangeSc(TileField& f, TacUnit& scanner, int given, ScanAction action);
// The line of fire from the scanner's position to (PX, PY).
bool BlockSc(const TileField& f, double sx, double sy, double px, double py);

void MakeAttackOSc(TileField& f, int unit, double& callerEndKey);
void WhitoutAttackSc(TileField& f, int unit, Draws& draws);
void AIAttackDSubSc(TileField& f, int unit);
void AISc(TileField& f, int unit);
void PathEndSc(TileField& f, int unit);
// Cancels at stage 2 when RUNNING is not the unit under control; GIVEN takes control.
void CancleSc(TileField& f, int running, int given);
void TurnDamageSc(TileField& f, const std::vector<int>& list);
double DirectionSC(double degrees);
double DirectionPactorSc(const TacUnit& unit, const TacUnit& target);

}  // namespace remnant
