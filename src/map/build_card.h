#pragma once
// A building's construction card and its costs: what the attack and build
// board's BUILD checks and pays, and the card that the board (dy 265) and
// the quest board (dy 0) draw.
#include <string_view>

#include "data/global.h"

namespace eng { class Draw; }

// DrawBuildSc: the card of BUILDING (a Building.txt Index) for COUNTRY,
// shifted down by DY, in virtual-screen units on the interface layer. The
// caller's stock (OLDRESOURCEINDEXL, OLDRESOURCEL) and citizens
// (POPULATIONL) decide which costs show red; the will cost is that of the
// next building on COUNTRY and shows red while global.WillV is short.
void DrawBuildSc(Global& g, eng::Draw& d, double dy, std::string_view building, std::string_view country,
                 const NameList& OldResourceIndexL, const NumberList& OldResourceL,
                 const NumberList& PopulationL);

// Whether the stock and citizens of PAYER cover the resource needs (priced
// by the landmark stage) and the citizens of BUILDING. A building without a
// citizen level is never covered: it is never buildable.
bool BuildingCostsCovered(Global& g, const CountryRow& payer, std::string_view building);

// Takes the resource needs and the citizens of BUILDING from the country of
// row PAYERROW: a held resource from its stock entry, a category from the
// resources of that category (staples before luxuries), citizens from the
// building's level upward. The caller has checked the costs are covered.
void PayBuildingCosts(Global& g, int payerRow, std::string_view building);
