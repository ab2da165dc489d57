#include "data/quest_block.h"

#include "engine/registry.h"

namespace quests {

void QuestBlock::registerNames(eng::Registry& reg) const {
#define B(name) reg.add(#name, [this] { return eng::ToScript(name); })
  B(ProductionAllNumberV); B(QuestTradeCountryL); B(QuestNumberInPageV); B(QuestYesNoButtonNumberV);
  B(OcupationCountryV); B(BoardQuestID); B(BoardQuestBuildingIndexV); B(DialogueCloseKey); B(AdventureSuccessKey);
#undef B
  reg.add("DialogueQueueLC", [this] { return eng::ToScript(static_cast<double>(DialogueQueue.size())); });
}

}  // namespace quests
