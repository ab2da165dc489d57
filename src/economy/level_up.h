#pragma once
// Level-ups paid with resources and will, meant for the management board:
// a country's castle level, its resource level, three stat levels, one
// troop level shared by five troop keys, and the level of a unit. Each is a
// check that fills a LevelUpCheck and an apply that reads it. No button of
// the game sets a level key, so nothing in play runs them.
#include <string>
#include <string_view>

#include "data/country_table.h"

namespace econ {

// What a check leaves for the apply that follows it.
struct LevelUpCheck {
  double LvUpOk = 0;              // 1 = the level-up may be paid
  double level = 0;               // the level read
  double DemandingResourceV = 0;  // cost per resource
  double willCost = 0;            // castle and resource level-ups only
  int ResourceIndexLID = -1;      // castle: its basic resource in the stock, -1 none
  double MyResourceV = 0;         // castle: the stock of its basic resource
};

// The three basic resources in the order the castle's land kind picks them.
inline constexpr std::string_view kCastleBasics[3] = {"Meat", "Hide", "Wood"};

// Costs by level L.
double CastleDemandingResourceSc(double L);    // round(4 L^1.5)
double LevelWillRateSc(double L);              // min(10 L, 50)
double LevelWillCostSc(double L);              // rate x L
double StrengthDemandingResourceSc(double L);  // 2 ceil(L^3)
double ResourceDemandingResourceSc(double m);  // 5 + ceil(m^1.5), m the mean technology level
// The unit level-up's cost at stock position I for a unit of level L whose
// land reads MAP, DISTRIBUTION, VARIANCE.
double DemandingResourceSc(double L, int i, double map, double distribution, double variance);

// LvUpWillSc: any country but the player's may; the player's when its will
// covers LEVEL.
double LvUpWillSc(bool playerCountry, double will, double level);

// The level field a level key raises ("FootLv" to "MagicLv" share ServiceLv);
// nullptr for a key that is no level key.
double* LevelField(CountryRow& row, std::string_view key);
const double* LevelField(const CountryRow& row, std::string_view key);
// Whether KEY is one of the five troop keys.
bool TroopLevelKey(std::string_view key);
// The panel's level line, "Castle Lv: " and so on ("Foot Lv: " for all
// five troop keys); empty for no level key.
std::string LevelLineSc(std::string_view key, double level);

// Checks and applies. PLAYER says whether ROW is the player's country; the
// will tests compare the player's WILL for every country, as the panels do,
// and only the player's country pays it.
LevelUpCheck CastleLvUpCSc(const CountryRow& row, bool player, double will);
void CastleLvUpLSc(CountryRow& row, bool player, double& will, const LevelUpCheck& c);
LevelUpCheck ResourceLevelUpBCSc(const CountryRow& row, bool player, double will, double meanTechLevel);
void ResourceLevelUpBLSc(CountryRow& row, bool player, double& will, const LevelUpCheck& c);
// The stat and troop levels; KEY is the caller's MainButtonSubV.
LevelUpCheck StrengthLevelUpBCSc(const CountryRow& row, std::string_view key);
void StrengthLevelUpBLSc(CountryRow& row, std::string_view key, const LevelUpCheck& c);
// The unit level-up: LVUPOK is set by the caller; UNITLAND is the unit's
// land (its level and cost figures), STOCK the row that pays.
void LevelBLSc(double LvUpOk, CountryRow& unitLand, CountryRow& stock);

}  // namespace econ
