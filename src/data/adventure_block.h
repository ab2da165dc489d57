#pragma once
// The adventure room's values and the king's (his level, stats, bag,
// equipment and status board), held by the shared state as one block and
// read by scripts under their flat names ("global.MonNumberV").
#include <cstdint>
#include <string>
#include <vector>

#include "data/country_table.h"
#include "data/fields.h"

namespace eng { class Registry; }

#define ORVANE_ADVENTURE_FIELDS(X) \
  /* adventure level, set when the room opens */ \
  X(NAMED, double, AdventureLvV, 0) \
  /* monsters placed when the room opened */ \
  X(NAMED, double, MonNumberV, 0) \
  /* the current press has struck */ \
  X(NAMED, double, MonAttackedKey, 0) \
  /* a press on a monster is in progress */ \
  X(NAMED, double, TouchMonKey, 0) \
  /* a monster was struck: kick the view */ \
  X(NAMED, double, HitKey, 0) \
  /* the king was hit: flash the border */ \
  X(NAMED, double, AdventureFlashKey, 0) \
  /* a chest appeared in this adventure */ \
  X(NAMED, double, AdventureChestOpenKey, 0) \
  /* "RGB" or "CMY": the right family */ \
  X(NAMED, std::string, DoorTopicV, "-1") \
  /* Door colours as 32-bit alpha, blue, green, red values. */ \
  X(UNNAMED, std::vector<std::uint32_t>, DoorRGBColorL) \
  X(UNNAMED, std::vector<std::uint32_t>, DoorCMYColorL) \
  X(NAMED, std::vector<std::uint32_t>, DoorColorL) \
  /* The king's bag: 40 slots, "-1" empty; the chest's and the drag's lists. */ \
  X(NAMED, NameList, MainItemsBagL, NameList(40, "-1")) \
  X(NAMED, NameList, MainItemsTemporaryBagL) \
  X(NAMED, NumberList, ItemMousePXSpanAFrameL) \
  X(NAMED, NumberList, ItemMousePYSpanAFrameL) \
  X(NAMED, NameList, ChestIndexL) \
  /* The king: level, hit points, battle strength and the six stats. */ \
  X(NAMED, double, MainKingExperienceV, 0) \
  X(NAMED, double, MainKingLvV, 1) \
  X(NAMED, double, MainKingHpV, 0) \
  X(NAMED, double, MainKingAttackV, 0) \
  X(NAMED, double, MainKingDefenceV, 0) \
  X(NAMED, double, StrengthV, 6) \
  X(NAMED, double, IntellectV, 8) \
  X(NAMED, double, PerceptionV, 7) \
  X(NAMED, double, EnduranceV, 5) \
  X(NAMED, double, SpeedV, 10) \
  X(NAMED, double, CharismaV, 9) \
  X(NAMED, double, LuckV, 10) \
  /* Keys "RightHand" and "Chest": an Item Index text, "-1" for an empty slot. */ \
  X(NAMED, EquipSlots, EquipIndexV, {{"RightHand", "-1"}, {"Chest", "-1"}}) \
  /* His status board on the map, the chest's items, the quest visit's entry */ \
  /* and exit, the bag's drag. */ \
  X(NAMED, double, STATBoardKey, 0) \
  X(NAMED, NumberList, ChestItemIDL) \
  X(NAMED, double, QuestRoomStartKey, 0) \
  X(NAMED, double, AdventurRoomOutKey, 0) \
  X(NAMED, double, DiscardKey, 0) \
  X(NAMED, double, PressKey, 0)

struct AdventureBlock {
  ORVANE_ADVENTURE_FIELDS(ORVANE_DECLARE_FIELD)

  void registerNames(eng::Registry& reg) const;
};
