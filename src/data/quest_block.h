#pragma once
// The quests' shared values that the rest of the game does not already hold:
// the run state's buyer list and stock, the board's row and explanation
// state, the dialogue requests waiting their turn and the auction's scratch.
// Held by the shared state as one block and read under their flat names.
#include <string>
#include <vector>

#include "data/country_table.h"

namespace eng { class Registry; }

namespace quests {

// One dialogue box asked for while another was showing.
struct DialogueRequest {
  std::string DialogueKindV = "-1";  // "Quest" or "Achievement"
  double AchievementID = -1;
  double DialogueCloseKey = 0;
  // 1 once a cleared adventure's last dialogue page closed (the SUCCESS board).
  double AdventureSuccessKey = 0;
};

struct QuestBlock {
  // The accepted trade offer: its stock and buyer list (empty for other
  // quests and for an offer without buyers).
  double ProductionAllNumberV = -1;
  NameList QuestTradeCountryL;
  // The quest board.
  double QuestNumberInPageV = 4;
  double QuestYesNoButtonNumberV = 0;
  std::string OcupationCountryV = "-1";
  double BoardQuestID = -1;
  std::string BoardQuestBuildingIndexV = "-1";
  // The dialogue box: which text of a quest ("OpenDialogueText" 0, "EndDialogueText" 1).
  double DialogueCloseKey = 0;
  // 1 once a cleared adventure's last dialogue page closed (the SUCCESS board).
  double AdventureSuccessKey = 0;
  // Boxes asked for while one shows; each opens when the one before closes.
  std::vector<DialogueRequest> DialogueQueue;
  // Buyers served by one sell-out, copied so a purchase may change the list.
  NameList ServedBuyersScratch;

  void registerNames(eng::Registry& reg) const;
};

}  // namespace quests
