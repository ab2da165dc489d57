#pragma once
// The battle room's state: the menus, the field, both sides' army lists and
// positions, the battle's phase, commands and skills, the armies in the
// making and the enemy command's test switches. The armies (army/), the
// enemy command (enemy/) and the battle controller (battle/) share it as one
// room. Held by the shared state as one block and read by scripts under
// their flat names ("global.TileMaxX").
#include <cstdint>
#include <string>
#include <vector>

#include "data/army_block.h"

#include "data/country_table.h"
#include "data/fields.h"
#include "engine/instance.h"

namespace eng { class Registry; }

#define ORVANE_BATTLE_FIELDS(X) \
  /* the king's full hit points */ \
  X(NAMED, double, MainKingMaxHpV, 0) \
  /* The battle menu and the class picker. */ \
  X(NAMED, std::vector<eng::Handle>, BattleMenuL) \
  X(NAMED, std::vector<eng::Handle>, ClassButtonL) \
  X(NAMED, double, InMenuBattleKey, 0) \
  X(NAMED, double, SelectionClassFrontKey, 0) \
  X(NAMED, double, ClassButtonNumberV, 0) \
  X(NAMED, double, TroopsClassIndexLC, 0) \
  /* The deployment and the saved formation. */ \
  X(NAMED, NumberList, OurArmyPositionXL) \
  X(NAMED, NumberList, OurArmyPositionYL) \
  X(NAMED, double, BattleGUITopV, 0) \
  X(NAMED, double, BattleGUIBottomV, 0) \
  X(NAMED, double, MakeSaveV, 0) \
  X(NAMED, double, CloseFormationKey, 0) \
  X(NAMED, double, PositionSaveStartKey, 0) \
  /* Distances each class keeps from its target. */ \
  X(NAMED, double, DrawArmyDistanceV, 0) \
  X(NAMED, double, SwordsmanDistanceFromTV, 0) \
  X(NAMED, double, CavalryDistanceFromTV, 0) \
  X(NAMED, double, SpearmenDistanceFromTV, 0) \
  X(NAMED, double, SpearmenPushDistanceFromTV, 0) \
  X(NAMED, double, ArchersDistanceFromTV, 0) \
  X(NAMED, double, WizardsDistanceFromTV, 96) \
  X(NAMED, double, FortOcupationTime, 0) \
  /* The field's size in tiles. */ \
  X(NAMED, double, TileMaxX, 0) \
  X(NAMED, double, TileMaxY, 0) \
  X(NAMED, double, TileMaxX_F2, 0) \
  X(NAMED, double, TileMaxY_F2, 0) \
  /* the battle room's frame rate */ \
  X(NAMED, double, BattleFps, 30) \
  /* monster armies beaten, which a title counts */ \
  X(NAMED, double, MonsterArmyDefeatV, 0) \
  /* the enemy side's troop points */ \
  X(NAMED, NumberList, AITroopPointL) \
  /* Battle feature cells by cell key. */ \
  X(NAMED, CellNumbers, TileMap2M) \
  /* ---- Both sides' army lists and move targets (BattleVariablesSc) ---- */ \
  X(NAMED, HandleList, ArmyOL) \
  X(NAMED, HandleList, ArmyAllOL) \
  X(NAMED, HandleList, ArmyBossOL) \
  X(NAMED, HandleList, EnemyOL) \
  X(NAMED, HandleList, EnemyAllOL) \
  X(NAMED, HandleList, EnemyBossOL) \
  X(NAMED, NumberList, OurArmyPositionXL_Move) \
  X(NAMED, NumberList, OurArmyPositionYL_Move) \
  X(NAMED, NumberList, EnemyArmyPositionXL_Move) \
  X(NAMED, NumberList, EnemyArmyPositionYL_Move) \
  /* ---- The computer side's level and moves ---- */ \
  X(NAMED, double, AILeverV, 0) \
  X(NAMED, double, AIForestMoveKey, 0) \
  X(NAMED, double, AIOperationKey, 0) \
  /* ---- The battle's phase, commands and skills (reset by the battle controller) ---- */ \
  X(NAMED, double, BattleStartStepV, 0) \
  X(NAMED, double, BattleStartKey, 0) \
  X(NAMED, double, VictoryBoardKey, 0) \
  X(NAMED, double, BattleControlTopV, 0) \
  X(NAMED, double, BattleControlBottomV, 0) \
  X(NAMED, double, BattleTimeV, 0) \
  X(NAMED, double, BattleWidthIntegerV, 0) \
  X(NAMED, double, EWillV, 0) \
  X(NAMED, std::string, ClassIndexTV1, "-1") \
  X(NAMED, std::string, ClassIndexTV2, "-1") \
  X(NAMED, double, AttackFrameV, 0) \
  X(NAMED, double, AttackOnKey, 0) \
  X(NAMED, double, AttackDrawKey, 0) \
  X(NAMED, double, AttackRepeatV, 0) \
  X(NAMED, double, AttackPushKey, 0) \
  X(NAMED, double, OurHoldKey, 0) \
  X(NAMED, double, EnemyHoldKey, 0) \
  X(NAMED, double, FomationReadyKey, 0) \
  X(NAMED, double, FreeMoveKey, 0) \
  X(NAMED, double, EFreeMoveKey, 0) \
  X(NAMED, double, FormationMinV, 0) \
  X(NAMED, double, TacticsV, 0) \
  X(NAMED, double, Boss0PressKey, 0) \
  X(NAMED, double, PressKey1, 0) \
  X(NAMED, double, PressKey2, 0) \
  X(NAMED, eng::Handle, PressID) \
  X(NAMED, eng::Handle, SpecialSkillTargetid_Our) \
  X(NAMED, double, SpecialSkillTargetKey_Our, 0) \
  X(NAMED, double, SpecialSkillScreenKey, 0) \
  X(NAMED, double, SpecialSkillScreenEndKey, 0) \
  X(NAMED, eng::Handle, SpecialSkillScreenArmyOID) \
  X(NAMED, double, SpecialSkillWizardPositionSaveKey, 0) \
  X(NAMED, double, SpecialSkillWizardMagicSaveTimeV, 0) \
  X(NAMED, double, SkillCancelTimeV, 0) \
  X(NAMED, double, CastleAttackedKey, 0) \
  X(NAMED, double, BattleDalogueKey, 0) \
  X(NAMED, double, BattleDalogueKey_Stand, 0) \
  X(NAMED, double, BattleDialogueID, -1) \
  X(NAMED, double, AllHpRateV, 0) \
  X(NAMED, double, MeanSpeedRateV, 0) \
  X(NAMED, double, EMeanSpeedRateV, 0) \
  X(NAMED, double, Framet, 0) \
  /* ---- An army in the making: the values a new army takes at its creation */ \
  /* (its side, kind and whether it is a boss), set just before it is made ---- */ \
  X(NAMED, double, OurV, 0) \
  X(NAMED, double, ArmyKindV, 0) \
  X(NAMED, double, BossV, 0) \
  /* Counts every army that joins or leaves the side lists. */ \
  X(UNNAMED, std::uint64_t, ListVersion, 0) \
  X(UNNAMED, ArmyGridState, Grid) \
  /* ---- Test switches of the enemy battle harness: a tactic to force (-1 */ \
  /* draws it) and whether enemy commanders decide on their skills. Not */ \
  /* design values, so scripts do not see them. ---- */ \
  X(UNNAMED, int, EnemyTacticTestV, -1) \
  X(UNNAMED, bool, EnemySkillsTestKey, true)

struct BattleBlock {
  ORVANE_BATTLE_FIELDS(ORVANE_DECLARE_FIELD)

  void registerNames(eng::Registry& reg) const;
};
