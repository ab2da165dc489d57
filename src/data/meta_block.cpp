/*
 * Expands the meta field list into one registration per entry.
 */
#include "data/meta_block.h"

#include "engine/registry.h"

void MetaBlock::registerNames(eng::Registry& reg) const {
  ORVANE_META_FIELDS(ORVANE_REGISTER_FIELD)
}
