/*
 * Runs the battle lessons as a state machine over one step number kept in the shared state. Battle
 * code reports events through the BattleTutorial functions, which gather a context and pass it to
 * Apply. Apply asks NextBattleStep for a move, stores the new step, saves it if the move says so
 * and, in the battle room, may create a pointer. The drawing functions choose their texts from the
 * same step, and a pointer removes itself once the step has moved on. Steps are compared as whole
 * hundredths, so fractions such as 10.6 match exactly.
 */
#include "meta/battle_tutorial.h"

#include <algorithm>
#include <cmath>

#include "army/army.h"
#include "battle/battle.h"
#include "data/stores.h"
#include "economy/tables.h"
#include "engine/draw.h"
#include "engine/engine.h"
#include "meta/tutorial.h"

namespace meta {

namespace {

using E = BattleEvent;

// Steps in hundredths.
constexpr int S(double step) { return static_cast<int>(step * 100 + (step >= 0 ? 0.5 : -0.5)); }

// Undo and the tip timer move the step only while it is below this one.
constexpr int kFirstDone = S(17);  // the first lesson is over
constexpr int kAllDone = S(29);    // the three lessons are over (or skipped)

// Without saved the move changes only the shared state and is not written to the settings by
// Apply.
std::optional<BattleMove> To(double step, bool saved = false) { return BattleMove{S(step), saved}; }

// The steps an army's creation moves.
std::optional<BattleMove> OnArmyCreated(int s, const BattleContext& c) {
  std::optional<BattleMove> m;
  if (s <= S(1)) m = To(2);
  else if (s == S(17) && c.boss == 0 && c.level == 2) m = To(17.1);
  else if (s == S(21) && c.boss == 0 && c.level == 3) m = To(22);
  else if (!c.lineArmy && s >= S(2) && s <= S(5)) m = To(6);
  else if (!c.lineArmy && s == S(6)) m = To(7);
  // A line army also ends the line lesson, whatever the first rule did.
  const int now = m ? m->to : s;
  // A line army created at step 0 gets 2 from the first rule and 4 from this one, while another
  // army stays at 2. At step 5 a line army moves nothing.
  if (c.lineArmy && now <= S(3)) m = To(4);
  return m;
}

std::optional<BattleMove> OnRelease(int s, const BattleContext& c) {
  // The first rule that fits ends the search, so one release makes one move: a commander's order
  // at 11 leads to 12, and it takes another release, on the field, to reach 13 or 13.5.
  if (c.onField && s == S(12)) return To(c.hold ? 13 : 13.5);
  if (s == S(13.7)) return To(14);
  if (s == S(27)) return To(28);
  if (c.commanderOrder && s == S(10.5)) return To(10.6);
  if (c.commanderOrder && s == S(11)) return To(12);
  if (c.onField && s == S(16)) return To(17);
  return std::nullopt;
}

}  // namespace

// Rounded and not cut off, because a fraction such as 10.7 has no exact binary form and its
// product could fall just below 1070.
int BattleStep(const Global& g) { return static_cast<int>(std::lround(g.NavigationKey_Battle * 100)); }

void SetBattleStep(Global& g, int hundredths) { g.NavigationKey_Battle = hundredths / 100.0; }

// The result depends on the arguments alone and nothing is changed here. An empty result means
// that the event does not matter at this step.
std::optional<BattleMove> NextBattleStep(int s, BattleEvent event, const BattleContext& c) {
  switch (event) {
    case E::ClassTap:
      if (s == S(0)) return To(1);
      if (s == S(2)) return To(3);
      if (s == S(4)) return To(5);
      // The move to 30 also ends the advice about ranged units, which is drawn at 29, and it is
      // saved so that the step is kept.
      if (s == S(29) && c.deployStep == 1 && c.backMark && c.ranged) return To(30, true);
      return std::nullopt;
    case E::ArmyCreated: return OnArmyCreated(s, c);
    case E::FirstBattleFrame:
      if (c.boss != 0) return std::nullopt;
      if (s == S(9)) return To(10);
      if (s == S(24)) return To(25);
      return std::nullopt;
    case E::CommanderSelected:
      if (c.boss == 0 && s == S(10)) return To(10.5);
      if (c.boss == 0 && s == S(25)) return To(26);
      if (c.boss == 2 && s == S(13.5)) return To(13.6);
      return std::nullopt;
    case E::DoubleTap: return s == S(10.6) ? To(10.7) : std::nullopt;
    // An expired skill goes back a step, so the player is told to double click again.
    case E::SkillExpired: return s == S(10.7) ? To(10.6) : std::nullopt;
    case E::SkillLaunched: return s == S(10.7) ? To(10.8) : std::nullopt;
    // Through 11 within the same moment.
    case E::TauntFired: return s == S(10.8) ? To(12) : std::nullopt;
    case E::ArmyFrame:
      // Positions count only from deployStep 2 on; before that an army may stand beyond the limit
      // without moving the lesson.
      if (c.deployStep < 2) return std::nullopt;
      if (s == S(13.6) && c.boss == 2 && c.x > 275) return To(13.7);
      if (s == S(26) && c.boss == 0 && c.x > 188) return To(27);
      return std::nullopt;
    case E::BattleCreated:
      return (s == S(17.5) || s == S(18)) && c.level == 3 ? To(21) : std::nullopt;
    case E::ControllerFrame: return s == S(14) ? To(15) : std::nullopt;
    // The timer cuts the first lesson short from wherever it stands, for example from 12 straight
    // to 16. Step 16 is left out so that it does not move to itself.
    case E::TipTimer: return s < kFirstDone && s != S(16) ? To(16) : std::nullopt;
    case E::LineFinished:
      if (s == S(17.1) && c.level == 2) return To(17.2);
      if (s == S(22) && c.level == 3) return To(23);
      return std::nullopt;
    case E::Release: return OnRelease(s, c);
    case E::PathApplied: return s == S(12) ? To(c.hold ? 13 : 13.5) : std::nullopt;
    case E::HoldTap:
      if (s == S(7)) return To(8);
      if (s == S(13)) return To(13.5);
      if (s == S(17.2) && c.level == 2) return To(17.5);
      return std::nullopt;
    case E::StartTap:
      // Starting early skips the deployment steps that are left: a tap at step 2 goes to 9 just as
      // one at 8 does.
      if (s <= S(8)) return To(9);
      if (s == S(23)) return To(24);
      if (s == S(17) || s == S(17.5)) return To(18, true);
      return std::nullopt;
    case E::Undo: {
      if (s >= kFirstDone) return std::nullopt;
      const double d = c.deployStep;
      // The step follows the deployment stage that undo returned to: stage 1 gives step 2, stage 3
      // gives 4 and stage 4 gives 6. Any other stage keeps the step, and an unchanged step counts
      // as no move, so no second pointer is created.
      const int to = d == 0 ? S(0) : d == 1 ? S(2) : d == 3 ? S(4) : d == 4 ? S(6) : s;
      return to == s ? std::nullopt : std::optional<BattleMove>(BattleMove{to, false});
    }
    case E::UndoButtonFrame:
      // The result, 3.5, lies below the range tested here, so the rule does not fire again on the
      // next frame.
      return s >= S(4) && s < S(10) && !c.playerLine ? To(3.5) : std::nullopt;
    case E::BattleLeft:
      // Leaving at any step up to 16 counts the first lesson as over. From a later step up to 28
      // only a level 3 battle ends the lessons; leaving a level 2 battle at 17.1 changes nothing.
      if (s <= S(16)) return To(17, true);
      if (s <= S(28) && c.level == 3) return To(29, true);
      return std::nullopt;
  }
  return std::nullopt;
}

std::optional<std::pair<double, double>> BattlePointerPoint(int s) {
  struct P { double step, x, y; };
  static constexpr P points[] = {
      {1, 50, 280},     {3, 150, 200},     {5, 150, 150},    {6, 150, 450},     {7, 36, 497},
      {8, 319, 497},    {10.5, 122, 272},  {12, 170, 80},    {13, 36, 497},     {13.6, 300, 109},
      {13.7, 305, 222}, {17.1, 170, 200},  {17.2, 36, 497},  {21, 166, 168},    {22, 166, 200},
      {23, 319, 497},   {26, 198, 136},    {27, 198, 400},
  };
  // A step without an entry gives no point. Steps 10 and 25 are among these, and Apply places
  // their pointer on an army instead.
  for (const P& p : points)
    if (S(p.step) == s) return std::pair{p.x, p.y};
  return std::nullopt;
}

bool BattlePointerSwipes(int s) { return s == S(3) || s == S(12) || s == S(17.1) || s == S(22); }

// ---------------------------------------------------------------- applying a move

namespace {

bool PlayerHasLine(const Global& g, const eng::Engine& e) {
  for (eng::Handle h : g.Battle.ArmyAllOL)
    if (const ArmyO* a = e.get<ArmyO>(h))
      if (a->BossV == 1) return true;
  return false;
}

bool SecondClassRanged(Global& g) {
  const CountryRow* row = g.country(g.MyCountryV);
  // Index 1 is the second class, so a list with fewer than two entries, like a missing country or
  // class record, counts as not ranged.
  if (!row || row->TroopsClassIndexL.size() < 2) return false;
  const econ::ClassRec* rec = econ::EconomyTables(g).klass(row->TroopsClassIndexL[1]);
  return rec && (rec->UnitClass == "Archers" || rec->UnitClass == "Wizards");
}

// Applies EVENT; AT is the army a step of the general points at.
bool Apply(Game& game, BattleEvent event, const BattleContext& c, const ArmyO* at = nullptr) {
  Global& g = game.global();
  const std::optional<BattleMove> m = NextBattleStep(BattleStep(g), event, c);
  if (!m) return false;
  // The step has to be stored before the pointer is created: the pointer notes the current step in
  // onCreate and destroys itself as soon as the two differ.
  SetBattleStep(g, m->to);
  // The step's own marked army, if any, marks itself when next drawn.
  g.Meta.NavigationArmyOid = {};
  eng::Engine& e = game.engine();
  if (m->saved) StoreSetting(g, e.ini(), "Velmorrow", "NavigationKey_Battle", g.NavigationKey_Battle);
  // Outside the battle room the move still counts and true is returned, but no pointer is created.
  if (e.roomIndex() != kRoomBattle) return true;
  std::optional<std::pair<double, double>> p = BattlePointerPoint(m->to);
  // The army is used only when the table has no point for the step, and only by events that pass
  // one.
  if (!p && at && (m->to == S(10) || m->to == S(25))) p = std::pair{at->x, at->y};
  if (p) e.create<NavigationO_Battle>(p->first, p->second, kNavigationLayer);
  return true;
}

// Fills in what holds for the whole battle. The army, release and class fields keep their defaults
// until a caller sets them.
BattleContext Level(const Global& g) {
  BattleContext c;
  c.level = g.Battle.AILeverV;
  c.deployStep = g.Battle.BattleStartStepV;
  c.hold = g.Battle.OurHoldKey == 1;
  return c;
}

BattleContext Of(const Global& g, const ArmyO& a) {
  BattleContext c = Level(g);
  c.boss = a.BossV;
  c.lineArmy = a.ArmyKindV == 1;
  c.x = a.x;
  return c;
}

}  // namespace

void BattleTutorialClassTap(Game& game, bool backMark) {
  Global& g = game.global();
  BattleContext c = Level(g);
  c.backMark = backMark;
  // The class lookup is made only at step 29, the one step where a class tap depends on it.
  c.ranged = BattleStep(g) == kAllDone && SecondClassRanged(g);
  Apply(game, E::ClassTap, c);
}

void BattleTutorialArmyCreated(Game& game, const ArmyO& army) {
  // Armies of the other side are ignored, so an enemy deployment cannot advance the player's
  // lesson.
  if (army.OurV != 1) return;
  Apply(game, E::ArmyCreated, Of(game.global(), army));
}

void BattleTutorialFirstFrame(Game& game, const ArmyO& army) {
  if (army.OurV != 1) return;
  Apply(game, E::FirstBattleFrame, Of(game.global(), army), &army);
}

void BattleTutorialSelected(Game& game, const ArmyO& army) {
  if (army.OurV != 1) return;
  Apply(game, E::CommanderSelected, Of(game.global(), army));
}

void BattleTutorialDoubleTap(Game& game) { Apply(game, E::DoubleTap, Level(game.global())); }
void BattleTutorialSkillExpired(Game& game) { Apply(game, E::SkillExpired, Level(game.global())); }
void BattleTutorialSkillLaunched(Game& game) { Apply(game, E::SkillLaunched, Level(game.global())); }
void BattleTutorialTaunt(Game& game) { Apply(game, E::TauntFired, Level(game.global())); }

void BattleTutorialArmyFrame(Game& game, const ArmyO& army) {
  const Global& g = game.global();
  // Only two steps watch a position: the test costs nothing at the others.
  const int s = BattleStep(g);
  if (army.OurV != 1 || (s != S(13.6) && s != S(26))) return;
  Apply(game, E::ArmyFrame, Of(g, army));
}

void BattleTutorialBattleCreated(Game& game) {
  // Cleared even when no move follows, so that a handle from the previous battle is not used for
  // drawing in this one.
  game.global().Meta.NavigationArmyOid = {};
  Apply(game, E::BattleCreated, Level(game.global()));
}

void BattleTutorialControllerFrame(Game& game, SystemO_Battle& controller) {
  // Apply succeeds only on the frame that goes from 14 to 15. On later frames it returns false, so
  // the timer is not started over and over.
  if (Apply(game, E::ControllerFrame, Level(game.global())))
    controller.setTimer(7, static_cast<int>(game.global().Battle.BattleFps * 2));
}

void BattleTutorialTipTimer(Game& game) { Apply(game, E::TipTimer, Level(game.global())); }
void BattleTutorialLineFinished(Game& game) { Apply(game, E::LineFinished, Level(game.global())); }

void BattleTutorialRelease(Game& game, bool onField, bool commanderOrder) {
  BattleContext c = Level(game.global());
  c.onField = onField;
  c.commanderOrder = commanderOrder;
  Apply(game, E::Release, c);
}

void Navigation13SC(Game& game) { Apply(game, E::PathApplied, Level(game.global())); }
void BattleTutorialHoldTap(Game& game) { Apply(game, E::HoldTap, Level(game.global())); }
void BattleTutorialStartTap(Game& game) { Apply(game, E::StartTap, Level(game.global())); }
void BattleTutorialUndo(Game& game) { Apply(game, E::Undo, Level(game.global())); }

void BattleTutorialUndoButtonFrame(Game& game) {
  const Global& g = game.global();
  const int s = BattleStep(g);
  // The range is tested first so that the army list is searched only during the steps that need
  // it, not on every frame.
  if (s < S(4) || s >= S(10)) return;
  BattleContext c = Level(g);
  c.playerLine = PlayerHasLine(g, game.engine());
  Apply(game, E::UndoButtonFrame, c);
}

void BattleTutorialBattleLeft(Game& game) { Apply(game, E::BattleLeft, Level(game.global())); }

// ---------------------------------------------------------------- drawing

namespace {

const eng::Colour kTipGrey = eng::MakeColour(204, 204, 204);

// A tip: grey text at x 20 whose last line ends on Y, and its red pointer
// line and ring when given.
void Tip(eng::Draw& d, double y, const char* text, eng::HAlign align = eng::HAlign::Left) {
  d.setAlpha(1);
  d.setColour(kTipGrey);
  d.setFont("font12");
  d.setHAlign(align);
  d.setVAlign(eng::VAlign::Bottom);
  d.textExt(align == eng::HAlign::Center ? 170 : 20, y, text, 15, 300);
  d.setHAlign(eng::HAlign::Left);
  d.setVAlign(eng::VAlign::Top);
}

void RedLine(eng::Draw& d, double x1, double y1, double x2, double y2, bool ring) {
  d.setAlpha(1);
  d.setColour(eng::kRed);
  d.line(x1, y1, x2, y2);
  // The ring goes round the second point, so callers give the text's end first and the target
  // last.
  if (ring) d.circle(x2, y2, 20, true);
}

constexpr const char* kFlankText = "Attack a back or sides rather than the front.";

}  // namespace

void BattleTutorialDrawGui(Global& g, eng::Draw& d) {
  const int s = BattleStep(g);
  if (s > S(30)) return;
  // This only hides the tips; the step itself stays as it is.
  if (g.Battle.VictoryBoardKey == 1) return;  // the end board has the last word
  const bool early = g.TurnNumberV < 10;
  if (s == S(0)) {
    Tip(d, 400,
        "Click a service button for General troop. The swordsman is strong to the spearman. The cavalry is "
        "strong to the swordsman. The spearman is strong to the cavalry.");
    RedLine(d, 170, 400, 28, 520, false);
  } else if (s == S(2)) {
    Tip(d, 400,
        "Click a service button for a back row of your formation troops. If you want to change a front row, "
        "click another button one more time.");
    RedLine(d, 170, 400, 28, 520, false);
  } else if (s == S(4)) {
    Tip(d, 400, "Click a service button for a reserve troop of twos.", eng::HAlign::Center);
    RedLine(d, 170, 400, 28, 520, false);
  } else if (s == S(7)) {
    Tip(d, 400,
        "It's the hold button. You can make your formation troops stop to click this button. But it will "
        "consume more the will.");
  } else if (s == S(8)) {
    Tip(d, 200, "The will decreases over time. If it becomes zero, you will lose your whole troops.");
    RedLine(d, 170, 200, 30, 20, true);
  } else if (s == S(10.5)) {
    Tip(d, 200, "The brighter tile is the higher place having the advantage to attack.");
    RedLine(d, 170, 200, 101, 261, true);
  } else if (s == S(12)) {
    d.setAlpha(1);
    d.setColour(kTipGrey);
    d.setFont("font12");
    d.setHAlign(eng::HAlign::Left);
    d.setVAlign(eng::VAlign::Top);
    d.textExt(20, 180, "A unit's class should be the same as a class of a troop to use a skill.", 15, 260);
  } else if (s == S(13.7)) {
    DrawNavigationLineSc(d, 154, 124, 296, 168, kFlankText);
  } else if (s >= S(14) && s <= S(16) && early) {
    // The tip spans steps 14 to 16, so it stays in place when the controller or the tip timer
    // moves the step within them.
    Tip(d, 184, "You will win! When HP of your enemy's castle becomes zero.");
    RedLine(d, 154, 184, 295, 262, true);
  } else if (s == S(17) && g.Battle.AILeverV == 2 && early) {
    DrawNavigationLineSc(d, 154, 108, 117, 148,
            "If armies are in the forest, the opposing side cannot see them until attacking or attacked.");
    DrawNavigationLineSc(d, 154, 243, 174, 193, "Armies will get disadvantages in the water.");
  } else if (s == S(17.1)) {
    d.setAlpha(1);
    d.setColour(eng::kWhite);
    d.setFont("font12");
    d.setHAlign(eng::HAlign::Left);
    d.setVAlign(eng::VAlign::Top);
    d.textExt(20, 116, "Deploy your troops on the banks of the river, forcing the enemy to fight in the river.", 15,
              260);
  } else if (s == S(27)) {
    DrawNavigationLineSc(d, 154, 92, 190, 178, kFlankText);
  }
  // This stands apart from the chain above, so at 17.1 it is drawn together with the river advice.
  // The class lookup comes last and is made only when the step and the deployment stage fit.
  if ((s == S(17.1) || s == S(18) || s == kAllDone) && g.Battle.BattleStartStepV == 1 && SecondClassRanged(g))
    DrawNavigationLineSc(d, 154, 440, 82, 522, "It is recommended to deploy ranged units in the back row.");
}

void BattleTutorialDrawField(Game& game, eng::Draw& d) {
  Global& g = game.global();
  const int s = BattleStep(g);
  eng::Engine& e = game.engine();
  if (g.Battle.VictoryBoardKey == 1) return;  // nothing written across the end board
  if (s == S(10.6) || s == S(10.7)) {
    // The handle is set by BattleTutorialMark when the army is drawn. Until then, or once the army
    // is gone, the lookup gives null and no text appears.
    if (const ArmyO* a = e.get<ArmyO>(g.Meta.NavigationArmyOid)) {
      d.setAlpha(1);
      d.setColour(eng::kWhite);
      d.setFont("font12");
      d.setHAlign(eng::HAlign::Center);
      d.setVAlign(eng::VAlign::Bottom);
      // Centred over the army, kept whole on the screen near its edges.
      const double cx = std::clamp(a->x, 100.0, 260.0);
      // An army at x 300 has its text centred at 260 and one at 40 has it at 100; the text ends 26
      // above the army.
      d.text(cx, a->y - 26, s == S(10.6) ? "Double click to use a skill." : "Click a target.");
      d.setHAlign(eng::HAlign::Left);
      d.setVAlign(eng::VAlign::Top);
    }
  }
  // The undo button's pointer while the line is missing.
  if (s >= S(3.5) && s < S(10) && g.Battle.BattleStartKey == 0 && !PlayerHasLine(g, e))
    d.spriteExt("NavigationS", 0.3 * g.Battle.BattleTimeV, 319, 539, 1, 1, 0, eng::kWhite, 1);
}

void DrawBattlePointer(const Global& g, eng::Draw& d, double& t, double x, double y) {
  // The image advances by 10 a second whatever the frame rate, for example by a third per draw at
  // FPS 30. An FPS of zero or less is taken as 30, which avoids a division by zero.
  t += 10 / (g.FPS > 0 ? g.FPS : 30);
  d.spriteExt("NavigationS", t, x, y, 1, 1, 0, eng::kWhite, 1);
}

void BattleTutorialMark(Global& g, const ArmyO& army, eng::Draw& d, double& t) {
  const int s = BattleStep(g);
  // Step 10.6 marks the player's army with BossV 0, 10.7 the other side's with BossV 3, and 13.5
  // the player's with BossV 2.
  const bool marked = (s == S(10.6) && army.OurV == 1 && army.BossV == 0) ||
                      (s == S(10.7) && army.OurV == 0 && army.BossV == 3) ||
                      (s == S(13.5) && army.OurV == 1 && army.BossV == 2);
  if (!marked) return;
  // Noted before the end board is tested, so the handle is kept up to date even when no pointer is
  // drawn. If several armies fit, the last one drawn is kept.
  g.Meta.NavigationArmyOid = army.handle();
  if (g.Battle.VictoryBoardKey == 1) return;  // the battle is over: no pointer across its end board
  DrawBattlePointer(g, d, t, army.x, army.y);
}

}  // namespace meta

// ---------------------------------------------------------------- the pointer

void NavigationO_Battle::onCreate() {
  // Holds the step in hundredths at creation, for comparison with the current one in onStep.
  NavigationKey = meta::BattleStep(global());
  startY = y;
}

void NavigationO_Battle::onStep() {
  // This is how old pointers go away: Apply creates new ones but removes none.
  if (meta::BattleStep(global()) != NavigationKey) {
    engine().destroy(handle());
    return;
  }
  if (!meta::BattlePointerSwipes(NavigationKey)) return;
  y += 2;
  // A pointer that starts at y 200 moves down 2 a step, reaches 400 after 100 steps and jumps back
  // to 200 on the next.
  if (y > 400) y = startY;
}

void NavigationO_Battle::onDraw(eng::Draw& d) { meta::DrawBattlePointer(global(), d, t, x, y); }

void RegisterBattleTutorialKinds(eng::Engine& e) { e.registerKind<NavigationO_Battle>("NavigationO_Battle"); }
