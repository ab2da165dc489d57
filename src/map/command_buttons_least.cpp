#include "map/command_buttons_least.h"

#include "engine/draw.h"
#include "map/services.h"

void LeastMapButton::onStep() {
  const Global& g = global();
  visible = !(g.QuestBoardKey == 1 || g.AchievementBoardKey == 1 || g.STATBoardKey == 1);
}

void LeastMapButton::onDrawGui(eng::Draw& d) {
  const Global& g = global();
  if (!visible || g.StorageBoardKey == 1 || g.ExplanationBoardKey == 1) return;
  d.spriteExt(kind() + "S", 0, CameraMoveX, CameraMoveY, 1, 1, 0, eng::kWhite, 1);
  d.setColour(eng::kBlack);
  d.setFont("font10");
  CentredText(d, CameraMoveX, CameraMoveY + (boxHalfH > 20 ? 22 : 0), label_);
}

void ManagementO::onEnter() { global().InMenuManagementKey = 1; }
void ManagementO::onLeave() { global().InMenuManagementKey = 0; }
// Once the game is over the management button restarts the game; else it
// opens the management board.
void ManagementO::onTap() {
  Global& g = global();
  if (g.GameOverKey == 1) {
    engine().restart();
    return;
  }
  if (g.GameStartKey == 1 && g.MenuKey == 0 && g.StorageBoardKey == 0 && g.ExplanationBoardKey == 0 &&
      g.QuestWaitingKey == 0) {
    g.MenuKey = 1;
    if (g.NavigationKey == 6) mapsvc::NavigationSave(game(), 6, 7);
    engine().create("ManagementBoardO", 0, 0, "SelectionBoardLayer");
  }
}

void ShopO1::onEnter() { global().InMenuShopKey = 1; }
void ShopO1::onLeave() { global().InMenuShopKey = 0; }
