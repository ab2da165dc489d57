/*
 * Turns the lesson step in NavigationKey into attack and revolt chances and countdown lengths,
 * handing back the caller's value at other steps.
 */
#include "ai/tutorial_rules.h"

#include "data/global.h"

namespace ai {

double TutorialAttackChance(const Global& g, double normal) {
  const double k = g.NavigationKey;
  if (k == 4) return 1;
  if (k == 6 || k == 7) return -1;
  return normal;
}

double TutorialRevoltChance(const Global& g, double normal) {
  const double k = g.NavigationKey;
  return k == 6 || k == 7 ? -1 : normal;
}

double TutorialCountdownSeconds(const Global& g, double seconds) {
  const double k = g.NavigationKey;
  return k == 3.5 || k == 4 || k == 12 ? 600 : seconds;
}

// Exact equality holds for a key assigned this same literal.
double TutorialQuestSeconds(const Global& g, double seconds) { return g.NavigationKey == 3.7 ? 600 : seconds; }

}  // namespace ai
