#pragma once
// The quest amount rule, as far as the per-turn pass uses it: kind 0 is a
// delivery of one basic resource in an amount of the territory's land count.
#include <string>

#include "data/global.h"
#include "engine/random.h"

namespace quests {

struct QuestAmount {
  double QuestKindV = 0;
  int OcupationCountriesLC = 0;
  double QuestResourceID = -1;  // Resource.txt record
  double QuestResourceV = 0;
};

// MODE is -1 from the territory pass.
void QuestHowMuchSc(Global& g, eng::Random& rng, QuestAmount& q, double mode = -1);

}  // namespace quests
