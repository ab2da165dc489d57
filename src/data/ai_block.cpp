/*
 * Publishes the AI block's fields from the list that declares them.
 */
#include "data/ai_block.h"

#include "engine/registry.h"

void AIBlock::registerNames(eng::Registry& reg) const {
  ORVANE_AI_FIELDS(ORVANE_REGISTER_FIELD)
}
