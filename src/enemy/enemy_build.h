#pragma once
// The enemy side's set-up as plain rules over values: the class bags and
// draws, the tactic bag, the four line shapes and the whole plan of which
// armies stand where with which hold flags. The battle controller turns the
// plan into armies; tests run the rules on their own with a seeded source.
#include <array>
#include <string>
#include <vector>

#include "data/game.h"
#include "engine/random.h"

namespace enemy {

// One class of the class source with the record values the choice reads.
struct SourceClass {
  std::string Index;
  double troops = 0;
  int record = 0;             // record number in Class.txt (later = newer)
  std::string UnitClass;
  int era = 0;                // position of its "Period" in the era list
  double Hp = 0, ShortDamage = 0, LongDamage = 0, Range = 0;
};

// What the class choice reads besides the source.
struct ChoiceContext {
  std::vector<SourceClass> source;
  int P = 0;                       // position of the source's era
  double ECountryPeriodID = 0;
  double BattleWidthIntegerV = 19;
  std::string secondClass = "-1";  // class of the second commander (for slot 3)
  NameList AITroopPointL;          // classes handed out so far by non-"Boss" draws
  const SourceClass* find(const std::string& index) const;
};

enum class DrawMode { Boss, Front, Other };

// Fills BAG for SLOT (0 main, 1 line, 2 second, 3 third); BACK picks the
// line's back row, BACKMODE its weights.
void ChooseEnemySc(const ChoiceContext& c, int slot, bool back, int backMode, eng::Random& rng, NameList& bag);
// Back-row weight of unit class U in MODE.
double BacklineSc(const std::string& unit, int mode, eng::Random& rng);
// Strength score of CLS with troop count T; MODE 1 raises T to 2.8.
double TroopClassPointSc(const ChoiceContext& c, const SourceClass& cls, double T, int mode);
// One class from BAG (entries the source lacks are dropped first); "-1" for an empty source.
std::string EnemyClassChooseSc(ChoiceContext& c, NameList& bag, DrawMode mode, eng::Random& rng);

// The tactic bag of a battle.
NumberList TacticBag(double L, bool attack, bool riverDefence, bool trap, bool trench);

// ---- Line shapes ----
struct Point { double x = 0, y = 0; };
struct ShapeState {
  double ParabolaRateV = 0, BigCircleKey = 0, Boss1_Center_XX = 200;
  double RotationV = 0, RotationPlusV = 0, PlusX = 0, PlusY = 0;
  double FormationMinV = 13, L = 2;
  bool attack = true;
  double ECastleLvV = 1;
  double EnemyHoldKey = 0;       // raised by the castle-level hold rule
};
Point ParabolaVariableSc(ShapeState& s, int i, int n, double cx, double cy);
Point CircleVariableSc(ShapeState& s, int i, int n, double cx, double cy);
Point HoofVariableSc(ShapeState& s, int i, int n, double cx, double cy);
Point DiagonalVariableSc(ShapeState& s, int i, int n, double cx, double cy);
// Point P turned by R degrees about (cx, cy) and shifted by (px, py).
Point TurnPoint(Point p, double cx, double cy, double R, double px, double py);
// The slot point of slot I of N for TACTIC, already turned and shifted.
Point SlotPoint(ShapeState& s, int tactic, int i, int n, double cx, double cy);
// The castle-level hold rule: attacking a castle of level at most 1 makes the line hold.
void EnemyHoldSc(ShapeState& s);

// ---- Line control ----
// Direction in degrees from (ax, ay) to (bx, by), y growing downward, in [0, 360).
double Direction(double ax, double ay, double bx, double by);
// The wrap sign of an army whose own sign is still 0: the sign of F' - A',
// both in [0, 360); +1 when the two are equal.
double WrapSign(double F, double A);
// The point a line army E past the end P of the player's line swings to:
// 5 degrees around P in sense S, its distance scaled by 21 / G. A neighbour on
// the same point (G = 0) keeps E where it stands.
Point WrapPoint(Point E, Point P, double g, double s);
// Whether E is past the end P for a line turned by ROTATION degrees.
bool PastEnd(Point E, Point P, double rotation);

// ---- The whole set-up ----
struct BuildInput {
  double L = 1;
  bool attack = true;
  bool trench = false, riverDefence = false, trap = false;
  double ECastleLvV = 1;
  double top = 65, bottom = 475;
  double OurPositionX = 180;
  NumberList hillX, hillY;
  double FormationMinV = 13;
  int forceTactic = -1;            // a test's tactic override; -1 draws it
};
struct Slot {
  bool exists = false;
  Point at;
  std::string front = "-1", back = "-1";
};
struct BuildPlan {
  NumberList ChooseTacticsL;
  int TacticsV = 0;
  double AttackDetailKey = 0, BigCircleKey = 0;
  double AIBoss0Key = 0, AIBoss2Key = 0, AIBoss3Key = 0, EnemyHoldKey = 0;
  double EnemyArmyC = 9;
  ShapeState shape;
  Slot main, second, third;
  std::vector<Slot> line;         // the line armies, in creation order
};
BuildPlan PlanEnemySc(const BuildInput& in, ChoiceContext& c, eng::Random& rng);

// x -> 360 - x when the player defends.
inline double Mirror(double x, bool attack) { return attack ? x : 360 - x; }

}  // namespace enemy
