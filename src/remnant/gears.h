#pragma once
// The gear train puzzle of the dormant quiz stage: the mesh rule between two
// gears, a gear's reset, the controller's automatic placement and the stamp
// timing test. Gears are plain records in the puzzle's own list; no room or
// object holds them.
#include <vector>

#include "remnant/draws.h"

namespace remnant {

struct Gear {
  double x = 0, y = 0;
  double RadiusV = 1;            // tens of units
  double spriteHeight = 20;      // outer diameter in units
  double GearNumberV = 10000;    // place in the drive chain
  double AngularVelocityV = 0;   // degrees per frame
  double DirectionV = 0;         // 1, -1, 0 while still
  int ParentID = -1;             // the driving gear's index, -1 for none
  double Key = 0;                // 1 once linked
  double OldDirectionV = 0, DDirectionV = 0;
  double SecGear0Key = 0, SecGearLastKey = 0;
  double LastGearV = 0;
  double RepeatV = 12;           // teeth
  double RepeatStartV = 0, StartCorrectionV = 0;
  double imageAngle = 0;         // how far it has turned
  double motionDirection = 0;    // points at the parent once linked
};

struct GearPuzzle {
  std::vector<Gear> gears;   // every gear object, by index
  std::vector<int> GearL;    // placed gears: 0 driving, 1 target, then added ones
  std::vector<int> StopL;    // jammed gears
  double MaxRV = 6, ChickVelocityV = 10, StampVelocityV = 5;
  double StampInterTimeV = 48, StampIntervalV = 10;
  double Gear0SetKey = 0, GearLastSetKey = 0, AutoMakeKey = 0;
  double IntervalV = 0;      // play band width, centred on x = 170
  double barY = 0;           // BarO's y: gears go below it
  double RadiusV = 0, GearNumberV = 10000, AngularVelocityV = 0, DirectionV = 0, LastGearV = 0;
  // The controller's own values.
  double LastGearKey = 0, LastAngleKey = 0, AngleV = 0, DirectionV0 = 0;
  double closingRadius = 0;
  // Stage flags of the quiz stage this puzzle runs in.
  double GameStartKey = 0, StartKey = 0, AutoFailKey = 0, MapKey = 0;
  int timer0 = -1, timer1 = -1;
  long long lastTries = 0;   // tries the last placement took
};

// SystemO's part of the creation: the puzzle's lists and constants.
void GearPuzzleCreate(GearPuzzle& p);

// The mesh rule: gear SELF touches gear NEIGHBOUR.
void ChangeSc(GearPuzzle& p, int self, int neighbour);
// Unlinks gear SELF.
void ResetSc(GearPuzzle& p, int self);

// Controller frame timer 0: places one gear. Returns true when a gear was
// placed (timer 0 set again to 30 frames); on failure the stage ends.
bool PlaceGearSc(GearPuzzle& p, Draws& draws);
// Tries one run may make.
constexpr long long kPlacementTries = 1000000;

// The stamp timing test: 1 when the carried object is stamped (fails).
double PassJuSc(const GearPuzzle& p, double SPV, double AV0, double RV0, double LRV, double SAVV);

// The puzzle's tutorial pointer NavigationO.
struct GearPointer {
  double step = 0;
  bool alive = true, visible = true, pinned = false;
};
struct PointerFlags {
  double NavigationKey = 0, ShopKey = 0, MenuKey = 0, StorageBoardKey = 0, ExplanationBoardKey = 0;
};
GearPointer NavigationOCreate(const PointerFlags& f);
void NavigationOStep(GearPointer& p, const PointerFlags& f);
// The virtual-screen point it is pinned to at step 1.
constexpr double kGearPointerX = 310, kGearPointerY = 322.5;

}  // namespace remnant
