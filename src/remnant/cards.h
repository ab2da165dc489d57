#pragma once
// Records of a dormant card game: units, cities and story events read from
// text files into parallel lists, unit and hero levels, defences and a
// card's attribute list. A missing file leaves every list as it was.
#include <filesystem>
#include <string>
#include <vector>

namespace eng { class IniStore; }

namespace remnant {

struct CardGame {
  // Unit records, one entry per unit in file order.
  std::vector<std::string> UnitNameL, UnitRankL;
  std::vector<double> UnitSpriteL, UnitLvL, UnitMaxHpL, UnitPhysicalDamageL, UnitPhysicalDefenseL,
      UnitMagicDamageL, UnitMagicDefenseL, UnitSpeedRateL, UnitAttackRangeL, UnitElementL, UnitExpL;
  // City records.
  std::vector<std::string> MapCityIndexL, MapCityNameL;
  std::vector<double> MapCityXL, MapCityYL;
  // Event index and headers.
  std::vector<double> EventNumberL, EventNameV, EventValidityL;
  std::vector<std::string> EventCityL1, EventCityL2;
  double EventNumberV = 1;  // the current event, from 1
  // Attribute lists indexed by unit number.
  std::vector<std::vector<double>> UnitCharacterL;
  double HeroLv = 0, OurUnitNumberV = 0;
};

// Lines a reader reads at most.
constexpr int kCardFileLines = 80000;

// The three readers (appending). Each returns false when the file is absent.
bool UnitStringListSc(CardGame& c, const std::filesystem::path& file);
bool MapStringListSc(CardGame& c, const std::filesystem::path& file);
bool EventNumberStringListSc(CardGame& c, const std::filesystem::path& file);
// Adds the pages of event EventNumberV of FILE to LIST, the first "#" of a
// page made a line break. An event with no next marker adds nothing.
void EventDialogueStringListSc(const CardGame& c, const std::filesystem::path& file,
                               std::vector<std::string>& list);

// Raises unit N's stored level to the level its experience gives; LvV, the
// caller's, takes it when it rises.
void UnitLvUpSc(CardGame& c, int n, double& LvV);
// Writes the player's unit experience and levels to the open store.
void UnitLvSaveSc(const CardGame& c, eng::IniStore& store);

struct Hero {
  double ExpV = 0, AttackSV = 0, LvV = 0, AttackV = 0;
};
void HeroesLvSc(const CardGame& c, Hero& h);

struct Defences {
  double PhysicalDefenseV = 0, PhysicalDefenseVI = 0, MagicDefenseV = 0, MagicDefenseVI = 0;
};
void SetDefenceSc(Defences& d, double a, double b);

// The attributes of the unit an enemy card shows: entry CARD of
// SELECTION names the unit; -1 (or a card outside the list) gives none.
std::vector<double> UnitInformationTransferSc(const CardGame& c, const std::vector<double>& selection,
                                              int card);

}  // namespace remnant
