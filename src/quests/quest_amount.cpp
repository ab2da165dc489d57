/*
 * Gives a kind 0 quest a random basic resource, or -1 when the pick yields none.
 */
#include "quests/quest_amount.h"

namespace quests {

void QuestHowMuchSc(Global& g, eng::Random& rng, QuestAmount& q, double /*mode*/) {
  if (q.QuestKindV != 0) return;
  const auto* id = rng.pick(g.BasicResourceIDL);
  q.QuestResourceID = id ? *id : -1;
  q.QuestResourceV = q.OcupationCountriesLC;
}

}  // namespace quests
