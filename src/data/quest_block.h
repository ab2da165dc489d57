#pragma once
// The quests' values: the quests made at End Turn and the one under way, the
// run state's buyer list and stock, the board's tabs, row and explanation
// state, the merchant's replies, the dialogue requests waiting their turn and
// the auction's scratch. Held by the shared state as one block and read under
// their flat names.
#include <cstdint>
#include <string>
#include <vector>

#include "data/country_table.h"
#include "data/fields.h"

namespace eng { class Registry; }

// One dialogue box asked for while another was showing.
struct DialogueRequest {
  std::string DialogueKindV = "-1";  // "Quest" or "Achievement"
  double AchievementID = -1;
  double DialogueCloseKey = 0;
  // 1 once a cleared adventure's last dialogue page closed (the SUCCESS board).
  double AdventureSuccessKey = 0;
};

// The rows of the offers' buyer names (by offer slot, in each list's order,
// -1 where not found yet), as the country table's name index of generation
// GENERATION gave them: kept in step with the lists by the auction's clock.
struct BuyerRows {
  std::uint64_t generation = 0;
  std::vector<std::vector<int>> rows;
};

#define ORVANE_QUEST_FIELDS(X) \
  X(NAMED, double, LosingTerritoryV, 0) \
  X(NAMED, double, textN, 0) \
  X(NAMED, double, QuestPageNumberV, 0) \
  X(NAMED, std::string, QuestCountrySaveV, "-1") \
  X(NAMED, NameList, NeighbouringBoundL) \
  /* resource records, -1 none */ \
  X(NAMED, double, ProductionV1, -1) \
  X(NAMED, double, ProductionV2, -1) \
  X(NAMED, double, ProductionNumberV1, -1) \
  X(NAMED, double, ProductionNumberV2, -1) \
  X(NAMED, double, AchievementID, -1) \
  /* The accepted trade offer: its stock and buyer list (empty for other */ \
  /* quests and for an offer without buyers). */ \
  X(NAMED, double, ProductionAllNumberV, -1) \
  X(NAMED, NameList, QuestTradeCountryL) \
  /* The quest board. */ \
  X(NAMED, double, QuestNumberInPageV, 4) \
  X(NAMED, double, QuestYesNoButtonNumberV, 0) \
  X(NAMED, std::string, OcupationCountryV, "-1") \
  X(NAMED, double, BoardQuestID, -1) \
  X(NAMED, std::string, BoardQuestBuildingIndexV, "-1") \
  /* The dialogue box: which text of a quest ("OpenDialogueText" 0, "EndDialogueText" 1). */ \
  X(NAMED, double, DialogueCloseKey, 0) \
  /* 1 once a cleared adventure's last dialogue page closed (the SUCCESS board). */ \
  X(NAMED, double, AdventureSuccessKey, 0) \
  /* Boxes asked for while one shows; each opens when the one before closes. */ \
  X(UNNAMED, std::vector<DialogueRequest>, DialogueQueue) \
  /* Buyers served by one sell-out, copied so a purchase may change the list. */ \
  X(UNNAMED, NameList, ServedBuyersScratch) \
  /* Each row's trade volume from its buildings during one sell-out (NaN not yet found). */ \
  X(UNNAMED, NumberList, BuyerTradeVolumeScratch) \
  X(UNNAMED, BuyerRows, BuyerRowsScratch) \
  /* The trade offer's undo and change, the run state's lists. */ \
  X(NAMED, double, TradeUndoKey, 0) \
  X(NAMED, double, QuestChangeEndFrameV, 0) \
  X(NAMED, double, QuestChangeKeyTunr1, 0) \
  X(NAMED, NumberList, QuestSelectionL) \
  X(NAMED, NumberList, QuestsIDL) \
  X(NAMED, NameList, QuestsCountryL) \
  X(NAMED, NumberList, QuestSoldOutL) \
  X(NAMED, std::vector<NameList>, QuestTradeCountryLL) \
  X(NAMED, NumberList, QuestTradeAllNumberL) \
  X(NAMED, NameList, QuestBuildingIndexL) \
  /* resource records, -1 none */ \
  X(NAMED, NumberList, QuestChangeL1) \
  X(NAMED, NumberList, QuestChangeL2) \
  X(NAMED, NumberList, QuestChangeNumberL1) \
  X(NAMED, NumberList, QuestChangeNumberL2) \
  /* The merchant's replies. */ \
  X(NAMED, NameList, TradeTextL_surplus) \
  X(NAMED, NameList, TradeTextL) \
  X(NAMED, NameList, TradeTextL_deficit) \
  /* The quest under way and the quest board's tabs. */ \
  X(NAMED, double, QuestWinKey, 0) \
  X(NAMED, double, QuestID, -1) \
  X(NAMED, double, QuestCountNumberV, 0) \
  X(NAMED, std::string, QuestExplanationV, "-1") \
  X(NAMED, double, MakeQuestsKey, 0) \
  X(NAMED, double, CitizenKey, 0) \
  X(NAMED, double, ConferenceKey, 0) \
  X(NAMED, double, ConferenceQuestKey, 0) \
  /* tag of the accepted conference offer */ \
  X(NAMED, double, IndustryBuildingMakeKey, 0) \
  X(NAMED, double, ArmyKey, 0)

struct QuestBlock {
  ORVANE_QUEST_FIELDS(ORVANE_DECLARE_FIELD)

  void registerNames(eng::Registry& reg) const;
};
