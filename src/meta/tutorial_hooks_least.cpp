// The tutorial hooks of the computer half. The steps' rules for the rolls
// and the countdown lengths are in force; the notes drawn in the countdown
// box wait for the tutorial's own pointers and callouts.
#include "meta/tutorial_hooks.h"

#include "data/global.h"

namespace meta {

double TutorialAttackChance(const Global& g, double normal) {
  if (g.NavigationKey == 4) return 1;
  if (g.NavigationKey == 6 || g.NavigationKey == 7) return -1;
  return normal;
}

double TutorialRevoltChance(const Global& g, double normal) {
  if (g.NavigationKey == 6 || g.NavigationKey == 7) return -1;
  return normal;
}

double TutorialCountdownSeconds(const Global& g, double seconds) {
  if (g.NavigationKey == 4 || g.NavigationKey == 12 || g.NavigationKey == 3.5) return 600;
  return seconds;
}

double TutorialQuestSeconds(const Global& g, double seconds) { return g.NavigationKey == 3.7 ? 600 : seconds; }

void NavigationSc(Game&, eng::Draw&) {}

}  // namespace meta
