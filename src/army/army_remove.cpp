// An army's removal: it leaves its side's lists and the player's selection
// and aim whatever removes it; only a fall in battle halves its side's will
// (unless it is the main commander), leaves the extinction mark and takes its
// generals out of the battle order.
#include <algorithm>

#include "army/army.h"
#include "army/army_helpers.h"
#include "army/battle_room.h"

void ArmyO::onRemove(eng::RemoveCause cause) {
  Global& g = global();
  if (BattleDalogueKey == 1) g.Battle.BattleDalogueKey = 0;
  if (g.Battle.SpecialSkillScreenArmyOID == handle()) g.Battle.SpecialSkillScreenEndKey = 1;
  const bool lineArmy = ArmyKindV == 1;
  for (HandleList* l : {&g.Battle.ArmyAllOL, &g.Battle.ArmyOL, &g.Battle.ArmyBossOL, &g.Battle.EnemyAllOL, &g.Battle.EnemyOL, &g.Battle.EnemyBossOL})
    std::erase(*l, handle());
  ++g.Battle.ListVersion;
  if (g.Battle.PressID == handle()) {
    g.Battle.PressKey1 = 0;
    g.Battle.PressID = {};
    g.Battle.PressKey2 = 0;
  }
  if (g.Battle.SpecialSkillTargetid_Our == handle()) ClearPlayerAim(g);
  // The battle's own consequences follow only a fall in battle, never the
  // room's end or a restart.
  if (cause != eng::RemoveCause::Destroy || g.Battle.BattleStartKey != 1) return;
  if (!lineArmy || ownLine().size() <= 1) g.Battle.AIOperationKey = 1;
  if (BossV == 0) (OurV == 1 ? g.WillV : g.Battle.EWillV) /= 2;
  engine().create<ExtinctionO>(x, y, kExtinctionLayer);
  // Its generals leave the battle order (a monster army has none).
  if (OurV == 1 || g.MyCountryAttackKey == 1)
    if (CountryRow* row = g.country(CountryV))
      for (const std::string& land : ArmyUnitL) std::erase(row->UnitsOrderBattleL, land);
}
