/*
 * Registers the quest field list, plus the dialogue queue's length, computed when asked for.
 */
#include "data/quest_block.h"

#include "engine/registry.h"

void QuestBlock::registerNames(eng::Registry& reg) const {
  ORVANE_QUEST_FIELDS(ORVANE_REGISTER_FIELD)
  reg.add("DialogueQueueLC", [this] { return eng::ToScript(static_cast<double>(DialogueQueue.size())); });
}
