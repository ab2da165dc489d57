#include "quests/quest_amount.h"

namespace quests {

void QuestHowMuchSc(Global& g, eng::Random& rng, QuestAmount& q, double /*mode*/) {
  if (q.QuestKindV != 0) return;
  q.QuestResourceID = g.BasicResourceIDL.empty() ? -1 : rng.pick(g.BasicResourceIDL);
  q.QuestResourceV = q.OcupationCountriesLC;
}

}  // namespace quests
