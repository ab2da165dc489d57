// The effects of the skills on the armies: run inside the caster when its
// skill fires, they mark the target, which the target's own frame then
// carries out (marching on the caster, shoved toward the push point, shot at
// by every archer near the caster), or set the ground on fire.
#include <algorithm>
#include <cmath>

#include "army/army.h"
#include "army/battle_skills.h"
#include "data/battle_tiles.h"
#include "engine/engine.h"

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
  ArmyO* t = ArmyAt(c.engine(), c.SpecialSkillEnemyid);
  if (!t) {
    c.SkillResetSc();
    return;
  }
  Complete(c);
  // From near the full taunt distance the trial hit's distance factor is 0,
  // so the roll always succeeds there; closer in it is a true chance.
  const double d = std::hypot(t->x - c.x, t->y - c.y);
  if (d < army::kTauntFreeDistance && !c.PenetrationRollSc(*t)) {
    c.SkillFailSc();
    return;
  }
  t->SpecialSkillTauntKey = 1;
  t->SpecialSkillCasterid = c.handle();
  t->ControlKey = 1;
  t->MoveX = c.x;
  t->MoveY = c.y;
  t->StopKey = 0;
  t->setTimer(4, army::kTauntSeconds * g.Battle.BattleFps);
}

void SpecialSkillChargeUseSc(ArmyO& c, const Global& g) {
  ArmyO* t = ArmyAt(c.engine(), c.SpecialSkillEnemyid);
  if (!t) {
    c.SkillResetSc();
    return;
  }
  Complete(c);
  if (!c.PenetrationRollSc(*t)) {
    c.SkillFailSc();
    return;
  }
  const army::Point p = army::PushPoint({c.x, c.y}, {t->x, t->y}, c.AngleV_Adjust);
  t->SpecialSkillChargeKey = 1;
  t->ControlKey = 1;
  t->MoveX = p.x;
  t->MoveY = p.y;
  t->StopKey = 0;
  const double fps = g.Battle.BattleFps;
  t->setTimer(4, army::kPushStateSeconds * fps);
  t->setTimer(8, fps * 0.3 * 2);
}

void SpecialSkillArcherUseSc(ArmyO& c, const Global& g) {
  eng::Engine& e = c.engine();
  // The target is an enemy army or, against the castle, the castle itself.
  if (!e.exists(c.SpecialSkillEnemyid)) {
    c.SkillResetSc();
    return;
  }
  Complete(c);
  const eng::Handle target = c.SpecialSkillEnemyid;
  for (eng::Handle h : c.ownAll()) {
    ArmyO* a = ArmyAt(e, h);
    if (!a || !army::TakesCrossfireFocus(a->ClassUnitClassV1, a->HpV1, a->ClassUnitClassV2, a->HpV2,
                                           std::hypot(a->x - c.x, a->y - c.y)))
      continue;
    a->SpecialSkillOnePointAttackKey = 1;
    a->SpecialSkillEnemyid = target;
    a->setTimer(4, army::kCrossfireSeconds * g.Battle.BattleFps);
  }
}

void SpecialSkillWizardMoveSc(ArmyO& w, const Global& g) {
  if (w.SpecialSkillWizard_PositionXL.empty() || w.SpecialSkillWizard_PositionYL.empty()) return;
  const army::Point P{w.SpecialSkillWizard_PositionXL.front(), w.SpecialSkillWizard_PositionYL.front()};
  w.SpecialSkillWizard_PositionXL.erase(w.SpecialSkillWizard_PositionXL.begin());
  w.SpecialSkillWizard_PositionYL.erase(w.SpecialSkillWizard_PositionYL.begin());
  w.TileChangeX = P.x;
  w.TileChangeY = P.y;
  army::Point goal = army::FireBallGoal({w.x, w.y}, P);
  // A point laid off the field is still the ball's; the wizard's own goal stays inside.
  goal.x = std::clamp(goal.x, 26.0, 334.0);
  goal.y = std::clamp(goal.y, g.Battle.BattleControlTopV + 16, g.Battle.BattleControlBottomV - 16);
  if (w.SpecialSkillReadyKey == 1) SkillStartSc(w, g);
  w.ControlKey = 1;
  w.MoveX = goal.x;
  w.MoveY = goal.y;
  w.StopKey = 0;
}

void SpecialSkillWizardUseSc(ArmyO& w, const Global& g) {
  if (g.Battle.SpecialSkillWizardPositionSaveKey == 1 && g.Battle.SpecialSkillTargetid_Our == w.handle()) return;
  w.SpecialSkillKey = 1;
  w.SpecialSkillIngKey = 0;
  w.SpecialSkillCheckKey = 0;
  w.setTimer(5, g.Battle.BattleFps);
}

void SpecialSkillWizardSubSc(ArmyO& w, Global& g) {
  w.SpecialSkillKey = 0;
  w.SpecialSkillWizardSubtractKey = 1;
  eng::Engine& e = w.engine();
  eng::TileLayer* t2 = e.tiles("Tiles_2");
  const eng::TileLayer* t1 = e.tiles("Tiles_1");
  if (!t2 || !std::isfinite(w.TileChangeX) || !std::isfinite(w.TileChangeY)) return;
  const int col = static_cast<int>(std::floor(w.TileChangeX / 32)), row = static_cast<int>(std::floor(w.TileChangeY / 32));
  const std::optional<int> code = t2->cell(col, row);
  if (!code) return;
  double quarters[4] = {-1, -1, -1, -1};
  for (int q = 0; q < 4; ++q)
    if (t1)
      if (std::optional<int> v = t1->cell(2 * col + q % 2, 2 * row + q / 2)) quarters[q] = battle::GetTileMapSc(*v);
  if (!army::FireBallBurns(quarters, *code)) return;
  t2->setCell(col, row, battle::Tile2Fire);
  g.Battle.TileMap2M[battle::CellKey(col, row)] = g.Battle.BattleTimeV;
}

void SkillCancelSc(Global& g, ArmyO& c, double px, double py) {
  c.ControlKey = 1;
  c.MoveX = px;
  c.MoveY = py;
  c.StopKey = 0;
  if (c.SpecialSkillIngKey == 1 || c.SpecialSkillCheckKey == 1) {
    c.SkillResetSc();
    g.Battle.SpecialSkillScreenEndKey = 1;
  }
}

void SkillArmyTargetSc(eng::Engine& e, Global& g, double px, double py) {
  ArmyO* c = ArmyAt(e, g.Battle.SpecialSkillTargetid_Our);
  if (!c) return;
  // The army under the pointer: the nearest whose shape holds it.
  ArmyO* hit = nullptr;
  double best = 0;
  for (const HandleList* l : {&g.Battle.ArmyAllOL, &g.Battle.EnemyAllOL})
    for (eng::Handle h : *l)
      if (ArmyO* a = ArmyAt(e, h); a && a->hitTest(px, py)) {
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
  const double s = army::SkillDistance(c->ClassSkillV1);
  c->SpecialSkillEnemyid = hit->handle();
  if (c->ClassSkillV1 == "Taunt") hit->SpecialSkillCasterid = c->handle();
  const army::Point p = army::ApproachPoint({c->x, c->y}, {hit->x, hit->y}, s);
  ArmyControlSc(*c, std::clamp(p.x, 26.0, 334.0), std::clamp(p.y, g.Battle.BattleControlTopV + 16, g.Battle.BattleControlBottomV - 16));
}
