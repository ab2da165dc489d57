#pragma once
// How many technologies the eras up to a given era hold.
#include <string_view>

struct Global;

namespace ai {
// The sum of global.PeriodNL from "Ancient" up to and including ERA; 0 for a
// name that global.PeriodL does not hold.
double AITechPNumberSc(const Global& g, std::string_view era);
}  // namespace ai
