/*
 * Publishes the adventure block's fields to scripts; the equipment slots are looked up afresh at
 * each read through the captured block.
 */
#include "data/adventure_block.h"

#include "engine/registry.h"

void AdventureBlock::registerNames(eng::Registry& reg) const {
  ORVANE_ADVENTURE_FIELDS(ORVANE_REGISTER_FIELD)
  // Named parts of the equipment map.
  reg.add("EquipIndexV.RightHand", [this] { return ScriptShow(EquipIndexV.at("RightHand")); });
  reg.add("EquipIndexV.Chest", [this] { return ScriptShow(EquipIndexV.at("Chest")); });
}
