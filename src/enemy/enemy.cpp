#include "enemy/enemy.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "army/army.h"
#include "battle/battle.h"
#include "economy/economy.h"
#include "economy/tables.h"
#include "engine/engine.h"

namespace {

// Classes the enemy fights with: those its capital holds troops of, or for
// monsters the first classes of the class table.
NameList EnemyClasses(Global& g, const SystemO_Battle& c) {
  NameList out;
  const econ::Tables& t = econ::EconomyTables(g);
  if (g.MyCountryAttackKey == 1) {
    if (!g.OrvaneGameInforG.valid(c.CountryCapitalIndexV)) return out;
    const CountryRow& row = g.OrvaneGameInforG[c.CountryCapitalIndexV];
    for (std::size_t p = 0; p < row.TroopsClassIndexL.size(); ++p)
      if (econ::At(row.TroopsL, static_cast<int>(p), 0.0) > 0 && t.klass(row.TroopsClassIndexL[p]))
        out.push_back(row.TroopsClassIndexL[p]);
    if (out.empty() && !row.TroopsClassIndexL.empty() && t.klass(row.TroopsClassIndexL.front()))
      out.push_back(row.TroopsClassIndexL.front());
  } else {
    for (const econ::ClassRec& r : t.classes) {
      if (out.size() >= 3) break;
      if (std::find(out.begin(), out.end(), r.Index) == out.end()) out.push_back(r.Index);
    }
  }
  return out;
}

}  // namespace

void MakeEnemySc(Game& game, SystemO_Battle& c) {
  Global& g = game.global();
  g.TacticsV = 0;
  g.EnemyHoldKey = 0;
  c.EnemyClassIndexL = EnemyClasses(g, c);
  if (c.EnemyClassIndexL.empty()) return;
  const NameList& cls = c.EnemyClassIndexL;
  // The enemy stands on the half the player does not deploy on.
  const bool right = g.MyCountryAttackKey == 1;
  const double side = right ? 1 : -1;
  const double cy = c.Boss1_Center_YY;
  MakeArmy(game, 0, 2, 0, cls[0], cls[0], 180 + side * 75, cy);
  for (int k = 0; k < 9; ++k) {
    const std::string& front = cls[static_cast<std::size_t>(k) % cls.size()];
    MakeArmy(game, 0, 1, 1, front, front, 180 + side * 50, cy + (k - 4) * 20);
  }
  const std::string& flank = cls[cls.size() > 1 ? 1 : 0];
  MakeArmy(game, 0, 2, 2, flank, flank, 180 + side * 70, std::max(g.BattleControlTopV + 20, cy - 110));
  MakeArmy(game, 0, 2, 3, flank, flank, 180 + side * 70, std::min(g.BattleControlBottomV - 20, cy + 110));
}

void AISystemSc(Game& game, SystemO_Battle& c) {
  Global& g = game.global();
  eng::Engine& e = game.engine();
  if (c.AISystemStartedKey == 0) {
    c.AISystemStartedKey = 1;
    c.setTimer(5, g.BattleFps * 3);
  }
  c.AttentionArmyAllOL.clear();
  c.AttentionArmyOL.clear();
  c.AttentionBossArmyOL.clear();
  double attacked = 0;
  for (eng::Handle h : g.ArmyAllOL) {
    const ArmyO* a = e.get<ArmyO>(h);
    if (!a || a->AttentionKey != 1) continue;
    c.AttentionArmyAllOL.push_back(h);
    (a->ArmyKindV == 1 ? c.AttentionArmyOL : c.AttentionBossArmyOL).push_back(h);
    if (a->CastleAttackOnKey_Short == 1 || a->CastleAttackOnKey_Long == 1) attacked = 1;
  }
  g.CastleAttackedKey = attacked;

  // The nearest seen player army to a point, or none.
  auto nearest = [&](double x, double y) -> const ArmyO* {
    const ArmyO* best = nullptr;
    double bd = std::numeric_limits<double>::max();
    for (eng::Handle h : c.AttentionArmyAllOL)
      if (const ArmyO* a = e.get<ArmyO>(h)) {
        const double d = std::hypot(a->x - x, a->y - y);
        if (d < bd) {
          bd = d;
          best = a;
        }
      }
    return best;
  };
  const Castle_BattleRO* castle = e.get<Castle_BattleRO>(c.castleH);
  const bool goForCastle = g.MyCountryAttackKey == 0 && castle;
  auto clampX = [](double x) { return std::clamp(x, 26.0, 334.0); };
  auto clampY = [&](double y) { return std::clamp(y, g.BattleControlTopV + 16, g.BattleControlBottomV - 16); };

  if (g.AIOperationKey == 1) {
    g.AIOperationKey = 0;
    g.EnemyArmyPositionXL_Move.clear();
    g.EnemyArmyPositionYL_Move.clear();
    for (eng::Handle h : g.EnemyOL) {
      const ArmyO* a = e.get<ArmyO>(h);
      if (!a) continue;
      double tx = a->x, ty = a->y;
      if (const ArmyO* t = nearest(a->x, a->y)) {
        tx = t->x;
        ty = t->y;
      } else if (goForCastle) {
        tx = castle->x + (a->y - castle->y) * 0.2;
        ty = castle->y + (a->y - castle->y) * 0.5;
      }
      g.EnemyArmyPositionXL_Move.push_back(clampX(tx));
      g.EnemyArmyPositionYL_Move.push_back(clampY(ty));
    }
    g.EFreeMoveKey = 0;
    battle::ArmyMoveStartSubSc(e, g.EnemyOL, g.EnemyArmyPositionXL_Move, g.EnemyArmyPositionYL_Move);
    c.ReformationKey = 0;
  }

  // Commanders: the flanks hunt the nearest player army near them; the main
  // commander follows once its line is gone; against the castle all go for it.
  for (eng::Handle h : g.EnemyBossOL) {
    ArmyO* a = e.get<ArmyO>(h);
    if (!a) continue;
    const ArmyO* t = nearest(a->x, a->y);
    const double reach = a->BossV == 0 && !g.EnemyOL.empty() ? 60 : 400;
    if (t && std::hypot(t->x - a->x, t->y - a->y) <= reach) ArmyControlSc(*a, clampX(t->x), clampY(t->y));
    else if (goForCastle && (a->BossV != 0 || g.EnemyOL.empty())) ArmyControlSc(*a, castle->x, castle->y);
  }
}
