/*
 * Totals technologies over the eras, using an era's place in PeriodL as the last index into
 * PeriodNL.
 */
#include "data/ai_tech_count.h"

#include "data/global.h"

namespace ai {

double AITechPNumberSc(const Global& g, std::string_view era) {
  for (std::size_t e = 0; e < g.PeriodL.size(); ++e) {
    if (g.PeriodL[e] != era) continue;
    double n = 0;
    // With counts 5, 7 and 9 the second era gives 12.
    for (std::size_t i = 0; i <= e && i < g.AI.PeriodNL.size(); ++i) n += g.AI.PeriodNL[i];
    return n;
  }
  return 0;
}

}  // namespace ai
