#pragma once
// The battle room's shared values that no other subsystem reads, held by the
// shared state as one block and read by scripts under their flat names
// ("global.TileMaxX").
#include <vector>

#include "data/country_table.h"
#include "engine/instance.h"

namespace eng { class Registry; }

struct BattleBlock {
  double MainKingMaxHpV = 0;  // the king's full hit points
  // The battle menu and the class picker.
  std::vector<eng::Handle> BattleMenuL, ClassButtonL;
  double InMenuBattleKey = 0;
  double SelectionClassFrontKey = 0, ClassButtonNumberV = 0, TroopsClassIndexLC = 0;
  // The deployment and the saved formation.
  NumberList OurArmyPositionXL, OurArmyPositionYL;
  double BattleGUITopV = 0, BattleGUIBottomV = 0;
  double MakeSaveV = 0, CloseFormationKey = 0, PositionSaveStartKey = 0;
  // Distances each class keeps from its target.
  double DrawArmyDistanceV = 0;
  double SwordsmanDistanceFromTV = 0, CavalryDistanceFromTV = 0, SpearmenDistanceFromTV = 0;
  double SpearmenPushDistanceFromTV = 0, ArchersDistanceFromTV = 0, WizardsDistanceFromTV = 96;
  double FortOcupationTime = 0;
  // The field's size in tiles.
  double TileMaxX = 0, TileMaxY = 0, TileMaxX_F2 = 0, TileMaxY_F2 = 0;

  void registerNames(eng::Registry& reg) const;
};
