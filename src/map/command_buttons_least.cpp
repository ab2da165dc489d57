/*
 * Shows a map button while the quest, titles and STAT boards are closed, and draws its sprite and
 * label at its pinned point.
 */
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
  if (sprite_.empty()) sprite_ = kind() + "S";
  d.spriteExt(sprite_, 0, CameraMoveX, CameraMoveY, 1, 1, 0, eng::kWhite, 1);
  d.setColour(eng::kBlack);
  d.setFont("font10");
  // A box with a half height over 20 has its label 22 below the centre, as with setUp's 30; a
  // smaller one has it in the middle.
  CentredText(d, CameraMoveX, CameraMoveY + (boxHalfH > 20 ? 22 : 0), label_);
}

