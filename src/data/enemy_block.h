#pragma once
// Test switches of the enemy battle harness: a tactic to force (-1 draws
// it) and whether enemy commanders decide on their skills. Not design values,
// so scripts do not see them.
#include <string>
#include <vector>

#include "data/country_table.h"
#include "data/fields.h"

namespace eng { class Registry; }

#define ORVANE_ENEMY_FIELDS(X) \
  X(UNNAMED, int, EnemyTacticTestV, -1) \
  X(UNNAMED, bool, EnemySkillsTestKey, true)

struct EnemyBlock {
  ORVANE_ENEMY_FIELDS(ORVANE_DECLARE_FIELD)

  void registerNames(eng::Registry& reg) const;
};
