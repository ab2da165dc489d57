// The battle's buttons: START, undo, HOLD, close formation and the retreat
// with its YES / CLOSE board.
#include <algorithm>
#include <cmath>

#include "army/army.h"
#include "battle/battle.h"
#include "data/screen.h"
#include "engine/draw.h"
#include "engine/engine.h"

// ---------------------------------------------------------------- START

void BattleStartButtonO::onCreate() {
  // A negative row index means the country was not found; "-1" then stands in for its capital, so
  // the string is set in either case.
  Global& g = global();
  sprite = "BattleStartS";
  const int t = g.countryRow(g.SelectionCountryV);
  CountryCapitalCountryV = t >= 0 ? g.OrvaneGameInforG[t].CapitalCountryV : "-1";
}

// The button removes itself on the first step that finds BattleStartKey at 1. Until then it is
// half transparent while the deployment step is below 1, the same test that makes onTap ignore it.
void BattleStartButtonO::onStep() {
  Global& g = global();
  if (g.Battle.BattleStartKey == 1) {
    engine().destroy(handle());
    return;
  }
  imageAlpha = g.Battle.BattleStartStepV >= 1 ? 1 : 0.5;
}

void BattleStartButtonO::onTap() {
  Global& g = global();
  // The second test keeps a repeated tap from taking the troops out of the country rows twice
  // before onStep has removed the button.
  if (g.Battle.BattleStartStepV < 1 || g.Battle.BattleStartKey == 1) return;
  g.Battle.BattleStartStepV = 5;
  eng::Engine& e = engine();
  // The player's armies are always charged to the player's country. The enemy's are charged to the
  // row found in onCreate, and just when the player is the attacker.
  battle::BattleStartTroopSc(g, e, g.MyCountryV, g.Battle.ArmyAllOL);
  if (g.MyCountryAttackKey == 1) battle::BattleStartTroopSc(g, e, CountryCapitalCountryV, g.Battle.EnemyAllOL);
  // This flag makes START and undo destroy themselves on their next step, so it is set after the
  // troops are charged, and the retreat button takes over from here.
  g.Battle.BattleStartKey = 1;
  e.create<RetreatBattleButtonO>(319, 497, kGUILayer);
  game().hooks().battle().BattleTutorialStartTap(game());
  if (SystemO_Battle* c = e.get<SystemO_Battle>(e.first<SystemO_Battle>())) c->setTimer(9, 70);
}

// ---------------------------------------------------------------- undo

void ResetBattleButtonO::onCreate() { sprite = "ResetS"; }

void ResetBattleButtonO::onStep() {
  if (global().Battle.BattleStartKey == 1) {
    engine().destroy(handle());
    return;
  }
  game().hooks().battle().BattleTutorialUndoButtonFrame(game());
}

void ResetBattleButtonO::onTap() {
  Global& g = global();
  // Step 0 has nothing left to take back, and a started battle cannot be undone.
  if (g.Battle.BattleStartKey == 1 || g.Battle.BattleStartStepV <= 0) return;
  g.Battle.BattleStartStepV -= 1;
  // Step 2 is no resting place on the way back: an undo from 3 passes through 2 and lands on 1 in
  // a single tap.
  if (g.Battle.BattleStartStepV == 2) g.Battle.BattleStartStepV = 1;
  // Back at the line: it may be drawn again from its first point.
  if (g.Battle.BattleStartStepV == 1) {
    // The drawn points go with the step; old points left in these lists would otherwise run on
    // into the new line.
    g.Battle.OurArmyPositionXL.clear();
    g.Battle.OurArmyPositionYL.clear();
    g.Battle.MakeSaveV = 0;
  }
  game().hooks().battle().BattleTutorialUndo(game());
}

// ---------------------------------------------------------------- HOLD, formation, retreat

void BattleMenuButton::join() {
  // The handle listed here is taken out again in onRemove. The converted position is kept because
  // x and y are rewritten by pin whenever the view moves.
  global().Battle.BattleMenuL.push_back(handle());
  const VirtualPoint p = GetCameraMoveSc(engine().view(), x, y);
  CameraMoveX = p.x;
  CameraMoveY = p.y;
}

// Called first in each onDraw of the menu buttons, before x and y are read, so that the sprite and
// its label follow the current view.
void BattleMenuButton::pin() { CameraMoveSc(engine().view(), *this, 1, 1, CameraMoveX, CameraMoveY); }

// Runs for whatever cause the button is removed, so BattleMenuL keeps no handle of a button that
// is gone.
void BattleMenuButton::onRemove(eng::RemoveCause) { std::erase(global().Battle.BattleMenuL, handle()); }

namespace {
// Sets every draw property it depends on, since the draw state carries over from whatever was
// drawn before.
void Label(eng::Draw& d, double x, double y, const char* text, eng::Colour c) {
  d.setAlpha(1);
  d.setColour(c);
  d.setFont("font8");
  d.setHAlign(eng::HAlign::Center);
  d.setVAlign(eng::VAlign::Middle);
  d.text(x, y, text);
}
}  // namespace

void HoldButtonO::onCreate() {
  sprite = "HoldButtonS";
  join();
}

// The grey blend marks the pressed state; onDraw passes it on to the sprite.
void HoldButtonO::onStep() { imageBlend = global().Battle.OurHoldKey == 1 ? eng::MakeColour(127, 127, 127) : eng::kWhite; }

void HoldButtonO::onTap() {
  Global& g = global();
  if (g.Battle.VictoryBoardKey == 1) return;
  // Any value other than 1 turns into 1, so the key is 0 or 1 after a tap.
  g.Battle.OurHoldKey = g.Battle.OurHoldKey == 1 ? 0 : 1;
  game().hooks().battle().BattleTutorialHoldTap(game());
}

void HoldButtonO::onDraw(eng::Draw& d) {
  pin();
  d.spriteExt(sprite, 0, x, y, imageXscale, imageYscale, 0, imageBlend, 1);
  const bool hold = global().Battle.OurHoldKey == 1;
  // The label names the state the army is in now, not what the next tap will do.
  Label(d, x, y, hold ? "HOLD" : "MOVE", hold ? eng::kWhite : eng::kBlack);
}

void FormationButtonO::onCreate() {
  sprite = "FormationS";
  join();
}

void FormationButtonO::onStep() {
  imageBlend = global().Battle.CloseFormationKey == 1 ? eng::MakeColour(127, 127, 127) : eng::kWhite;
}

void FormationButtonO::onTap() {
  Global& g = global();
  if (g.Battle.VictoryBoardKey == 1) return;
  g.Battle.CloseFormationKey = g.Battle.CloseFormationKey == 1 ? 0 : 1;
  // Open formation goes back to a spacing of 20, the gap at which MeanSpeedOfGap reaches full
  // speed.
  g.Battle.DrawArmyDistanceV = g.Battle.CloseFormationKey == 1 ? g.Battle.FormationMinV : 20;
}

void FormationButtonO::onDraw(eng::Draw& d) {
  pin();
  d.spriteExt(sprite, 0, x, y, imageXscale, imageYscale, 0, imageBlend, 1);
  d.setAlpha(1);
  d.setColour(eng::kBlack);
  const bool close = global().Battle.CloseFormationKey == 1;
  // Close formation draws its arrows from radius 10 in to 3, pointing at the centre; open
  // formation draws them from 7 out to 15.
  const double from = close ? 10 : 7, to = close ? 3 : 15;
  for (int k = 0; k < 8; ++k) {
    // Eight arrows, 45 degrees apart. The sine is subtracted because y grows downwards: k = 2 is
    // 90 degrees and points up.
    const double a = k * 45 * 3.14159265358979 / 180;
    d.arrow(x + from * std::cos(a), y - from * std::sin(a), x + to * std::cos(a), y - to * std::sin(a), 7);
  }
}

void RetreatBattleButtonO::onCreate() {
  sprite = "RetreatS";
  join();
}

void RetreatBattleButtonO::onTap() {
  // Once the end board is up the retreat takes no taps.
  if (global().Battle.VictoryBoardKey == 1) return;
  // The count test keeps repeated taps from stacking several boards.
  if (engine().count("RetreatSelectionBoardO") == 0) engine().create<RetreatSelectionBoardO>(180, 400, kGUILayer);
}

void RetreatBattleButtonO::onDraw(eng::Draw& d) {
  pin();
  d.spriteExt(sprite, 0, x, y, imageXscale, imageYscale, 0, eng::kWhite, 1);
}

void RetreatSelectionBoardO::onCreate() {
  sprite = "RetreatBoardS";
  imageAlpha = 0.9;
  // The scales are 1.26 and 1.2, which bring a 200 by 120 sprite to 252 by 144: 0.7 and 0.4 of the
  // 360 screen width.
  imageXscale = 0.7 * 360 / 200;
  imageYscale = 0.4 * 360 / 120;
  // The two buttons go on kGUILayerF1, whose depth of 290 puts them in front of the board at 300.
  yes = engine().create<RetreatYesBoardO>(x - 59, y + 15, kGUILayerF1);
  no = engine().create<RetreatNoBoardO>(x + 59, y + 15, kGUILayerF1);
}

// Nothing is torn down here: YES and CLOSE watch the number of boards in their own onStep and
// leave when it reaches 0.
void RetreatSelectionBoardO::onRemove(eng::RemoveCause) {}

void RetreatSelectionBoardO::onDraw(eng::Draw& d) {
  d.spriteExt(sprite, 0, x, y, imageXscale, imageYscale, 0, eng::kWhite, imageAlpha);
  d.setAlpha(1);
  d.setColour(eng::kBlack);
  d.setFont("font10");
  d.setHAlign(eng::HAlign::Center);
  d.setVAlign(eng::VAlign::Middle);
  d.text(x, y - 35, "Are you sure you want to retreat?");
}

void RetreatYesBoardO::onCreate() {
  Global& g = global();
  sprite = "RetreatKeyS";
  const int t = g.countryRow(g.SelectionCountryV);
  CountryCapitalCountryV = t >= 0 ? g.OrvaneGameInforG[t].CapitalCountryV : "-1";
}

void RetreatYesBoardO::onStep() {
  if (engine().count("RetreatSelectionBoardO") == 0) engine().destroy(handle());
}

// Ends the battle as a retreat unless the end board is already up, so a battle is not ended a
// second time. The confirmation board closes in both cases, and the two buttons follow it on their
// next step.
void RetreatYesBoardO::onTap() {
  Global& g = global();
  eng::Engine& e = engine();
  if (g.Battle.VictoryBoardKey == 0) {
    const bool attack = g.MyCountryAttackKey == 1;
    if (SystemO_Battle* c = e.get<SystemO_Battle>(e.first<SystemO_Battle>())) c->endBattle(0, attack, attack, false);
  }
  for (eng::Handle h : e.all("RetreatSelectionBoardO")) e.destroy(h);
}

void RetreatYesBoardO::onDraw(eng::Draw& d) {
  d.sprite(sprite, 0, x, y);
  Label(d, x, y, "YES", eng::kBlack);
}

void RetreatNoBoardO::onCreate() { sprite = "RetreatKeyS"; }

void RetreatNoBoardO::onStep() {
  if (engine().count("RetreatSelectionBoardO") == 0) engine().destroy(handle());
}

// Closing just removes the board; no battle state is touched, so the fight goes on.
void RetreatNoBoardO::onTap() {
  for (eng::Handle h : engine().all("RetreatSelectionBoardO")) engine().destroy(h);
}

void RetreatNoBoardO::onDraw(eng::Draw& d) {
  d.sprite(sprite, 0, x, y);
  Label(d, x, y, "CLOSE", eng::kBlack);
}
