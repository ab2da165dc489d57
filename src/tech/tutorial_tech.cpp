/*
 * Moves the tutorial's step number forward as the player acts in the technology room. The step
 * routines test the current step first and do nothing when it is not one they wait for, so callers
 * can report events without checking the step themselves. Steps are doubles compared exactly, so
 * the value one routine sets must be the same literal the next one tests.
 */
#include "tech/tutorial_tech.h"

#include "data/global.h"
#include "data/stores.h"

namespace tech {

std::string TechStep97Text(std::string_view bow, std::string_view logging) {
  std::string s = "In order to develop ";
  s += bow;
  s += ", the conditions in the red square must be satisfied.\nYou need to develop required techs up to a certain "
       "level. In this case, ";
  s += logging;
  s += " tech should be developed up to Lv 2.\nResources are needed. In this case, you need a log. The log can be "
       "obtained by developing ";
  s += logging;
  s += " Tech. It can also be purchased through quests.";
  return s;
}

void TechNavigationSc(Global& g, std::string_view idx) {
  const double k = g.NavigationKey;
  // At most one branch runs per selection: "Bow" at 9.6 gives 9.7, and 9.8 needs a further call.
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

void TechExitStep(Global& g, eng::IniStore& ini) {
  // Fractional steps such as 9.85 count too; 12 lies outside, so a second exit writes nothing.
  if (g.NavigationKey < 7 || g.NavigationKey > 10) return;
  g.NavigationKey = 12;
  StoreSetting(g, ini, "Velmorrow", "NavigationKey", 12);
}

}  // namespace tech
