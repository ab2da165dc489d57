/*
 * Moves the tutorial step NavigationKey through the research lesson, from 7 up to 10. The
 * functions advance it only from the exact step they expect, so a call out of turn changes
 * nothing. Leaving is the one place that also saves the step.
 */
#include "meta/tutorial_tech.h"

#include "data/global.h"
#include "data/stores.h"

namespace meta {

void TechNavigationSc(Global& g, std::string_view idx) {
  const double k = g.NavigationKey;
  if (k == 7 && idx == "Agriculture") g.NavigationKey = 8;
  else if (k == 9.6 && idx == "Bow") g.NavigationKey = 9.7;
  else if (k == 9.7 && idx == "Logging") g.NavigationKey = 9.8;
  else if (k == 9.85 && idx == "Iron Working") g.NavigationKey = 9.9;
}

void TechLevelUpStep(Global& g, double newLevel) {
  if (g.NavigationKey == 9) g.NavigationKey = 9.5;
  else if (g.NavigationKey == 9.8 && newLevel >= 2) g.NavigationKey = 9.85;
}

void TechViewStep(Global& g, double viewLeft, double roomWidth) {
  if (g.NavigationKey == 9.5 && viewLeft >= roomWidth / 2 + 170) g.NavigationKey = 9.6;
}

void TechCardLeaveStep(Global& g) {
  if (g.NavigationKey == 8) g.NavigationKey = 9;
}

void TutorialStorageOpened(Global& g) {
  if (g.NavigationKey == 9.9) g.NavigationKey = 9.95;
}

void TutorialCitizenTabChosen(Global& g) {
  if (g.NavigationKey == 9.95) g.NavigationKey = 10;
}

// Both ends count: leaving at 7, 9.6 or 10 jumps to 12, while 6 or 12 itself stays as it is.
void TechExitStep(Global& g, eng::IniStore& ini) {
  if (g.NavigationKey < 7 || g.NavigationKey > 10) return;
  g.NavigationKey = 12;
  StoreSetting(ini, "Velmorrow", "NavigationKey", 12);
}

}  // namespace meta
