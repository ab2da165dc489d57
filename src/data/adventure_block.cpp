#include "data/adventure_block.h"

#include "engine/registry.h"

void AdventureBlock::registerNames(eng::Registry& reg) const {
  ORVANE_ADVENTURE_FIELDS(ORVANE_REGISTER_FIELD)
}
