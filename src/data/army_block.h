#pragma once
// The values a new army takes at its creation (its side, kind and whether it
// is a boss), set just before it is made; held by the shared state as one
// block and read by scripts under their flat names ("global.OurV").
#include <string>
#include <vector>

#include "data/country_table.h"
#include "data/fields.h"

namespace eng { class Registry; }

#define ORVANE_ARMY_FIELDS(X) \
  X(NAMED, double, OurV, 0) \
  X(NAMED, double, ArmyKindV, 0) \
  X(NAMED, double, BossV, 0)

struct ArmyBlock {
  ORVANE_ARMY_FIELDS(ORVANE_DECLARE_FIELD)

  void registerNames(eng::Registry& reg) const;
};
