#pragma once
// The battle room's shared values that no other subsystem reads, held by the
// shared state as one block and read by scripts under their flat names
// ("global.TileMaxX").
#include <vector>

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
  X(NAMED, double, TileMaxY_F2, 0)

struct BattleBlock {
  ORVANE_BATTLE_FIELDS(ORVANE_DECLARE_FIELD)

  void registerNames(eng::Registry& reg) const;
};
