#include "enemy/enemy_fire_ball.h"

#include "army/army.h"
#include "army/battle_skills.h"

void EnemyFireBallPointsSc(ArmyO& w, double tx, double ty) {
  if (w.ClassSkillV1 != "Fire ball") return;
  if (w.AiSkillTriggerEndKey == 0) {
    w.AiSkillTriggerEndKey = 1;
    w.TileChangeX = tx;
    w.TileChangeY = ty;
  }
  // Once a ball is due or has landed the lists are the skill's own.
  if (w.SpecialSkillCheckKey != 0 || w.SpecialSkillKey != 0 || w.SpecialSkillEndKey != 0) return;
  if (!w.SpecialSkillWizard_PositionXL.empty()) return;
  for (double side : {army::kFireBallSideStep, -army::kFireBallSideStep}) w.addFireBallPoint(w.TileChangeX + side, w.TileChangeY);
}
