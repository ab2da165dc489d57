/*
 * Tests by exact text whether the player has won a title, and scales a multiplier only if so.
 */
#include "economy/titles.h"

namespace econ {

bool HasTitle(const Global& g, std::string_view title) {
  for (const std::string& t : g.Meta.AchievementIndexGetL)
    if (t == title) return true;
  return false;
}

double AchievementMultipleSc(const Global& g, std::string_view title, double multiplier, double factor) {
  return HasTitle(g, title) ? multiplier * factor : multiplier;
}

}  // namespace econ
