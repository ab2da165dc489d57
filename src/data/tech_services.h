#pragma once
// The technology rules that the realm rules and the economy use: the copy of
// a ruler's technology state onto a land that breaks away and the cavalry
// factor of "Stirrups".
#include <string_view>

#include "data/global.h"

namespace tech {

// Gives land LAND fresh copies of OLD_RULER's technologies and levels,
// classes (held and ever held) with their rates, industries and
// productivities, resource indexes and rates, the two kind lists with their
// rates, happiness supply, tech buildings and elements; its troops (one 0 per
// class) and stock amounts (one 0 per resource) start at 0; the troop cap and
// trade volume rate are copied. Nothing happens when either row is missing.
void TechMoveSc(Global& g, std::string_view oldRuler, std::string_view land);

// 1 + the square root of the "Stirrups" level.
double StirrupsRateSc(double level);

}  // namespace tech
