/*
 * Registers the technology fields by name from the list that declares them.
 */
#include "data/tech_block.h"

#include "engine/registry.h"

void TechBlock::registerNames(eng::Registry& reg) const {
  ORVANE_TECH_FIELDS(ORVANE_REGISTER_FIELD)
}
