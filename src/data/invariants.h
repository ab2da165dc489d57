#pragma once
// What must hold of the shared state after every turn, whatever was played:
// no country number is NaN or infinite, amounts that cannot be negative are
// not, and lists that run in parallel keep equal lengths. The reliability
// checks (monkey, soak, kill test) run it after each turn.
#include <string>

#include "data/global.h"

// "" when everything holds, else what broke first ("Korea: TroopsL").
std::string BrokenInvariant(const Global& g);
