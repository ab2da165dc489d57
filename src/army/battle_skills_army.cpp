// The effects of "Taunt" and "Push" on the armies: run inside the caster when
// its skill fires, they mark the target, which the target's own frame then
// carries out (marching on the caster, or shoved toward the push point).
#include <algorithm>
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

namespace {

// A missed target tap: the aiming commander walks to the pointer; a skill
// under way is called off without spending its general, a ready one stays ready.
void SkillCancelSc(Global& g, ArmyO& c, double px, double py) {
  c.ControlKey = 1;
  c.MoveX = px;
  c.MoveY = py;
  c.StopKey = 0;
  if (c.SpecialSkillIngKey == 1 || c.SpecialSkillCheckKey == 1) {
    c.SkillResetSc();
    g.SpecialSkillScreenEndKey = 1;
  }
}

}  // namespace

void SkillArmyTargetSc(eng::Engine& e, Global& g, double px, double py) {
  ArmyO* c = e.get<ArmyO>(g.SpecialSkillTargetid_Our);
  if (!c) return;
  // The army under the pointer: the nearest whose shape holds it.
  ArmyO* hit = nullptr;
  double best = 0;
  for (const HandleList* l : {&g.ArmyAllOL, &g.EnemyAllOL})
    for (eng::Handle h : *l)
      if (ArmyO* a = e.get<ArmyO>(h); a && a->hitTest(px, py)) {
        const double d = std::hypot(a->x - px, a->y - py);
        if (!hit || d < best) {
          hit = a;
          best = d;
        }
      }
  if (hit == c) return;
  if (!hit || hit->OurV == 1 || c->SpecialSkillIngKey == 1 || c->SpecialSkillCheckKey == 1) {
    SkillCancelSc(g, *c, px, py);
    return;
  }
  const double s = skills::SkillDistance(c->ClassSkillV1);
  c->SpecialSkillEnemyid = hit->handle();
  const skills::Point p = skills::ApproachPoint({c->x, c->y}, {hit->x, hit->y}, s);
  ArmyControlSc(*c, std::clamp(p.x, 26.0, 334.0), std::clamp(p.y, g.BattleControlTopV + 16, g.BattleControlBottomV - 16));
}
