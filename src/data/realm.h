#pragma once
// The realm rules: who holds which land, what a capital is, the player's
// realm and its loyalty, and the one way a land changes hands. The map, the
// economy, the computer countries, the battle and the quests all stand on them.
#include <string_view>

#include "data/country_table.h"
#include "engine/same_text.h"

struct Global;

// Turn phases of the computer half (global.MyBattleTurnKey).
inline constexpr double kBattleTurnCountries = 0;
inline constexpr double kBattleTurnAttacks = 1;
inline constexpr double kBattleTurnRevolts = 2;
inline constexpr double kBattleTurnEnd = 3;

// The player's realm (OcupationCountriesL of the player's row), or null.
const NameList* PlayerRealm(const Global& g);
// Size of the player's realm, 0 without a country.
double PlayerLandCount(const Global& g);
bool Contains(const NameList& list, std::string_view name);
// A land that is its own ruler (asked of every marker and row in every frame).
inline bool IsCapital(const CountryRow& row) { return eng::SameText(row.CapitalCountryV, row.CountryNameV); }

// Loyalty: percent of the possible visits (three per land) made in the
// player's lands; 0 over an empty realm. Sets global.PopularityV and
// returns the player's land count.
double GetHappyVSc(Global& g);

// The one way a land changes hands: conquest, merger or a revolt that ran
// out (winner == target).
void CountryOcupationSc(Global& g, std::string_view winner, std::string_view target);
