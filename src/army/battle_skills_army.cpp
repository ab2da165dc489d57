// The effects of "Taunt" and "Push" on the armies: run inside the caster when
// its skill fires, they mark the target, which the target's own frame then
// carries out (marching on the caster, or shoved toward the push point).
#include <cmath>

#include "army/army.h"
#include "army/battle_skills.h"

namespace {

// The caster's skill is completed; the next frame clears it and spends the unit.
void Complete(ArmyO& c) {
  c.SpecialSkillKey = 0;
  c.SpecialSkillEndKey = 1;
  c.SpecialSkillIngKey = 0;
  c.SpecialSkillCheckKey = 0;
}

}  // namespace

void SpecialSkillTauntUseSc(ArmyO& c, const Global& g) {
  ArmyO* t = c.engine().get<ArmyO>(c.SpecialSkillEnemyid);
  if (!t) {
    c.SkillResetSc();
    return;
  }
  Complete(c);
  // From near the full taunt distance the trial hit's distance factor is 0,
  // so the roll always succeeds there; closer in it is a true chance.
  const double d = std::hypot(t->x - c.x, t->y - c.y);
  if (d < skills::kTauntFreeDistance && !c.PenetrationRollSc(*t)) {
    c.SkillFailSc();
    return;
  }
  t->SpecialSkillTauntKey = 1;
  t->ControlKey = 1;
  t->MoveX = c.x;
  t->MoveY = c.y;
  t->StopKey = 0;
  t->setTimer(4, skills::kTauntSeconds * g.BattleFps);
}

void SpecialSkillChargeUseSc(ArmyO& c, const Global& g) {
  ArmyO* t = c.engine().get<ArmyO>(c.SpecialSkillEnemyid);
  if (!t) {
    c.SkillResetSc();
    return;
  }
  Complete(c);
  if (!c.PenetrationRollSc(*t)) {
    c.SkillFailSc();
    return;
  }
  const skills::Point p = skills::PushPoint({c.x, c.y}, {t->x, t->y}, c.AngleV_Adjust);
  t->SpecialSkillChargeKey = 1;
  t->ControlKey = 1;
  t->MoveX = p.x;
  t->MoveY = p.y;
  t->StopKey = 0;
  const double fps = g.BattleFps;
  t->setTimer(4, skills::kPushStateSeconds * fps);
  t->setTimer(8, fps * 0.3 * 2);
}
