// The end of the battle: the end board and its way back to the map, the
// end flash, the interface bands and the mark of a destroyed army.
#include <algorithm>
#include <cmath>

#include "battle/battle.h"
#include "data/level.h"
#include "data/screen.h"
#include "data/stores.h"
#include "engine/draw.h"
#include "engine/engine.h"

// The reward for a win is given here, when the board appears, and not when it is tapped away.
// Creating a second board for the same win would therefore pay the experience twice.
void VictoryBoardO::onCreate() {
  Global& g = global();
  sprite = "WinSpriteS";
  imageIndex = g.VictoryKey == 1 ? 0 : 1;
  imageSpeed = 0;
  imageAlpha = 0.5;
  CameraMoveSc(engine().view(), *this, 1, 1, CameraMoveX, CameraMoveY);
  if (g.VictoryKey == 1) {
    g.Adventure.MainKingExperienceV += 30000;
    eng::IniStore& ini = engine().ini();
    // The total in memory rises even when no store is open; it is then just not written out. The
    // level is worked out afterwards from the new total.
    if (ini.isOpen()) ini.writeReal("OrvaneExp", "Exp", g.Adventure.MainKingExperienceV);
    g.Adventure.MainKingLvV = lv_expSC("lv", g.Adventure.MainKingExperienceV);
  }
}

void VictoryBoardO::onDrawBegin(eng::Draw&) { CameraMoveSc(engine().view(), *this, 1, 1, CameraMoveX, CameraMoveY); }

void VictoryBoardO::onTap() {
  Global& g = global();
  // A won battle needs two taps: the first one sets EndBattleKey and stops here. A lost one is
  // left at the first tap.
  if (g.VictoryKey == 1 && EndBattleKey == 0) {
    EndBattleKey = 1;
    return;
  }
  // Counts a successful defence. This comes before the destroy because onRemove resets VictoryKey
  // to 0.
  if (g.VictoryKey == 1 && g.MyCountryAttackKey == 0) g.Battle.MonsterArmyDefeatV += 1;
  game().hooks().battle().BattleTutorialBattleLeft(game());
  engine().destroy(handle());
  engine().gotoRoom("room0");
}

void VictoryBoardO::onRemove(eng::RemoveCause cause) {
  // The flags are reset on an explicit destroy alone; removal for another cause leaves them as
  // they are.
  if (cause != eng::RemoveCause::Destroy) return;
  Global& g = global();
  // VictoryKey has to be read before it is cleared below. The hook receives the number of lands
  // the player holds, and is skipped if the player's row is not found.
  if (g.VictoryKey == 1) {
    const int me = g.countryRow(g.MyCountryV);
    if (me >= 0)
      game().hooks().battle().AdAfterWonBattle(game(), static_cast<double>(g.OrvaneGameInforG[me].OcupationCountriesL.size()));
  }
  g.Battle.VictoryBoardKey = 0;
  g.VictoryKey = 0;
  g.MenuKey = 0;
  game().hooks().battle().TutorialBattleBoardRemoved(game());
}

void VictoryBoardO::onDrawGui(eng::Draw& d) {
  const Global& g = global();
  d.setAlpha(1);
  d.setFont("font14");
  d.setHAlign(eng::HAlign::Center);
  d.setVAlign(eng::VAlign::Middle);
  d.setColour(g.VictoryKey == 1 ? eng::kWhite : eng::kBlack);
  d.text(CameraMoveX, CameraMoveY, g.VictoryKey == 1 ? "Victory" : "Fail");
}

void VictoryScreenO::onDraw(eng::Draw& d) {
  const Global& g = global();
  if (g.Battle.VictoryBoardKey != 1 || StopKey == 1) return;
  const double divide = g.Battle.BattleFps == 30 ? 4 : 8;
  // t counts draws. With divide 4 the screen is clear for t 0 to 3, filled for 4 to 7, and so on;
  // other frame rates use 8, so the blink lasts about as long.
  if (std::fmod(t, 2 * divide) >= divide) {
    d.setAlpha(1);
    d.setColour(g.VictoryKey == 1 ? eng::kWhite : eng::kRed);
    d.rect(0, 0, 360, 625, false);
  }
  // Stops after one and a half seconds of draws: at 30 the last one is t = 46.
  if (t > g.Battle.BattleFps * 1.5) StopKey = 1;
  t += 1;
}

void GUIDrawO::onDraw(eng::Draw& d) {
  // The inner edges 65 and 475 are the same limits to which BandOf clamps the playable band.
  for (auto [top, bottom] : {std::pair{0.0, 65.0}, {475.0, 625.0}}) {
    d.setColour(eng::kWhite);
    d.setAlpha(138.0 / 255);
    d.rect(0, top, 360, bottom, false);
    d.setColour(eng::kBlack);
    d.setAlpha(1);
    d.rect(0, top, 360, bottom, true);
  }
}
