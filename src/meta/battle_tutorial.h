#pragma once
// The battle tutorial: the lessons of the player's first three battles
// (deployment, orders, skills and holding; terrain; flanking), kept as one
// step value, global.NavigationKey_Battle. The battle's objects call the
// named hooks below when the player does something; each hook moves the
// step only from the steps that wait for it, creates the step's pointer and
// saves the steps that outlive the battle. The lessons' tips and callouts
// are drawn here too.
//
// Steps are held as whole hundredths (10.7 is 1070) wherever they are
// compared, so no step test depends on how a real number rounds.
#include <cstdint>
#include <optional>
#include <utility>

#include "data/game.h"

class ArmyO;
class SystemO_Battle;
namespace eng { class Draw; }

namespace meta {

// The battle step in hundredths, and its setter.
int BattleStep(const Global& g);
void SetBattleStep(Global& g, int hundredths);

// What the player did, for the step rule.
enum class BattleEvent : std::uint8_t {
  ClassTap,          // a class button left of x 280 took the tap
  ArmyCreated,       // one of the player's armies was placed
  FirstBattleFrame,  // the player's main commander's first frame after the start
  CommanderSelected, // a release selected one of the player's commanders
  DoubleTap,         // the selected commander's skill got ready
  SkillExpired,      // the ready skill ran out unused
  SkillLaunched,     // an order launched a ready skill
  TauntFired,        // a Taunt took effect, on either side
  ArmyFrame,         // a frame of one of the player's commanders, deployment step 2 on
  BattleCreated,     // the battle controller was created
  ControllerFrame,   // a frame of the battle controller
  TipTimer,          // the controller's 2-second tip timer ran out
  LineFinished,      // the drawn line was finished before the start
  Release,           // a release once the battle runs
  PathApplied,       // a drawn path was applied to the player's line
  HoldTap,           // HOLD was tapped
  StartTap,          // the start button was tapped
  Undo,              // the undo button stepped deployment back
  UndoButtonFrame,   // a frame of the undo button
  BattleLeft,        // the end board's last tap leaves the battle
};

// What the rule reads of the battle at that moment.
struct BattleContext {
  double level = 0;           // global.AILeverV
  double boss = -1;           // the army's rank (BossV)
  bool lineArmy = false;      // the army is a line army
  double x = 0;               // the army's x
  bool hold = false;          // global.OurHoldKey, after a HOLD tap
  double deployStep = 0;      // global.BattleStartStepV
  bool backMark = false;      // the class tap chose the back-row class
  bool ranged = false;        // the player's second class is of "Archers" or "Wizards"
  bool onField = false;       // the release was on the field, not on a battle button
  bool commanderOrder = false;// the release gave the selected commander an order
  bool playerLine = true;     // the player has a line army on the field
};

struct BattleMove {
  int to = 0;          // the new step, hundredths
  bool saved = false;  // written to the settings store at once
};

// The step rule: the move EVENT makes from STEP, if any.
std::optional<BattleMove> NextBattleStep(int step, BattleEvent event, const BattleContext& c);
// Where the pointer of a step stands (room point), if the step has one of
// its own; steps 10 and 25 point at the general instead.
std::optional<std::pair<double, double>> BattlePointerPoint(int step);
// Whether the pointer of STEP swipes downward.
bool BattlePointerSwipes(int step);

// The hooks. Each applies the rule, creates the new step's pointer and
// saves a saved step.
void BattleTutorialClassTap(Game& game, bool backMark);
void BattleTutorialArmyCreated(Game& game, const ArmyO& army);
void BattleTutorialFirstFrame(Game& game, const ArmyO& army);
void BattleTutorialSelected(Game& game, const ArmyO& army);
void BattleTutorialDoubleTap(Game& game);
void BattleTutorialSkillExpired(Game& game);
void BattleTutorialSkillLaunched(Game& game);
void BattleTutorialTaunt(Game& game);
void BattleTutorialArmyFrame(Game& game, const ArmyO& army);
void BattleTutorialBattleCreated(Game& game);
void BattleTutorialControllerFrame(Game& game, SystemO_Battle& controller);
void BattleTutorialTipTimer(Game& game);
void BattleTutorialLineFinished(Game& game);
void BattleTutorialRelease(Game& game, bool onField, bool commanderOrder);
// Navigation13SC: the line started along a drawn path.
void Navigation13SC(Game& game);
void BattleTutorialHoldTap(Game& game);
void BattleTutorialStartTap(Game& game);
void BattleTutorialUndo(Game& game);
void BattleTutorialUndoButtonFrame(Game& game);
void BattleTutorialBattleLeft(Game& game);

// Drawing: the tips and callouts on the interface layer, the texts over the
// marked army and the undo button's pointer on the field, and the marker an
// army draws on itself (T is the army's own pointer turn).
void BattleTutorialDrawGui(Global& g, eng::Draw& d);
void BattleTutorialDrawField(Game& game, eng::Draw& d);
void BattleTutorialMark(Global& g, const ArmyO& army, eng::Draw& d, double& t);
// The battle's animated pointer at (X, Y), ten frames a second at any rate.
void DrawBattlePointer(const Global& g, eng::Draw& d, double& t, double x, double y);

}  // namespace meta

// The battle's tutorial pointer: stands (or swipes down) at its point while
// its step lasts.
class NavigationO_Battle : public GameObject {
 public:
  int NavigationKey = 0;  // the step at its creation, hundredths
  double startY = 0, t = 0;
  void onCreate() override;
  void onStep() override;
  void onDraw(eng::Draw& d) override;
  bool hitTest(double, double) const override { return false; }
};

void RegisterBattleTutorialKinds(eng::Engine& e);
