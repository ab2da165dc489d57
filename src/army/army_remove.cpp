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
  if (BattleDalogueKey == 1) g.BattleDalogueKey = 0;
  if (g.SpecialSkillScreenArmyOID == handle()) g.SpecialSkillScreenEndKey = 1;
  const bool lineArmy = ArmyKindV == 1;
  for (HandleList* l : {&g.ArmyAllOL, &g.ArmyOL, &g.ArmyBossOL, &g.EnemyAllOL, &g.EnemyOL, &g.EnemyBossOL})
    std::erase(*l, handle());
  ++g.Army.ListVersion;
  if (g.PressID == handle()) {
    g.PressKey1 = 0;
    g.PressID = {};
    g.PressKey2 = 0;
  }
  if (g.SpecialSkillTargetid_Our == handle()) ClearPlayerAim(g);
  // The battle's own consequences follow only a fall in battle, never the
  // room's end or a restart.
  if (cause != eng::RemoveCause::Destroy || g.BattleStartKey != 1) return;
  if (!lineArmy || ownLine().size() <= 1) g.AIOperationKey = 1;
  if (BossV == 0) (OurV == 1 ? g.WillV : g.EWillV) /= 2;
  engine().create<ExtinctionO>(x, y, kExtinctionLayer);
  // Its generals leave the battle order (a monster army has none).
  if (OurV == 1 || g.MyCountryAttackKey == 1)
    if (CountryRow* row = g.country(CountryV))
      for (const std::string& land : ArmyUnitL) std::erase(row->UnitsOrderBattleL, land);
}
