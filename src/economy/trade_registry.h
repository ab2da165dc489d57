#pragma once
// The trade demand registry: resources computer countries are short of, each
// with the list of countries that want it (global.TradeResourceL and, in
// parallel, global.TradeCountriesLL). Filled during the computer half and the
// economy pass, emptied at End Turn; the quest list turns it into offers.
#include <string_view>

#include "data/global.h"

namespace econ {

// Registers that country COUNTRY (CountryNameV) is short of RESOURCE
// (ResourceIndexV). Only resources of the eras reached count; a full registry
// (QuestCountNumberV - 2 entries) takes no new resource. A shortage of
// "Silver" also leaves a research wish for "Road" in AITechV (its Tech.txt
// record) and AIDemandingTechLvV (10).
void ResourceFailSubSc(Global& g, std::string_view ResourceIndexV, std::string_view CountryNameV,
                       double& AITechV, double& AIDemandingTechLvV);

}  // namespace econ

namespace econ {
// TradeCountriesLLSortSc: splits buyer lists of more than 10 names, the first
// half moving to a new entry at the end, until the registry holds
// QuestCountNumberV - 2 entries.
void TradeCountriesLLSortSc(Global& g);
}  // namespace econ
