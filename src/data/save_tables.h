#pragma once
// The running-game store's layout, each saved field written down once: the
// game's single values (section, key, kind, start value, range), its saved
// lists, and every section of a country row in the order a row writes them.
// Start-up takes the start values from here, the full save writes by these
// tables and loading reads by them, so a key cannot be spelt two ways nor a
// start value differ between the three.
#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "data/country_table.h"
#include "data/stored_values.h"

namespace eng { class IniStore; }
struct Global;

// ---- The game's single values ----

// Who writes a value into the open store: the full save, or the moment it
// changes (the country's confirmation, the name board, the king's boards,
// the options board), by its own write of the same section and key.
enum class SavedBy { kTurnSave, kElsewhere };

struct SavedValue {
  enum Kind { kNumber, kText };
  std::string_view section, key;
  Kind kind;
  // The member, reached through the shared state (one of the two, by kind).
  double& (*number)(Global&);
  std::string& (*text)(Global&);
  double start;                // a number's start value
  std::string_view startText;  // a text's
  // What a number whose key is absent loads as: its start value, but for
  // the player's will, whose start is that of a new game.
  double absent;
  Range range;
  // The range when it depends on the data (the start pick among the
  // countries), else null.
  Range (*rangeOf)(const Global&);
  SavedBy savedBy;
};

// A member of the shared state as a table entry reaches it.
#define ORVANE_SAVED_NUMBER_AT(expr) [](Global & g) -> double& { return expr; }
#define ORVANE_SAVED_TEXT_AT(expr) [](Global & g) -> std::string& { return expr; }

// The running game's single values, in the order the full save writes its
// own, then the rest. The options are a table of their own: start-up sets
// them after the running store has been looked at.
std::span<const SavedValue> GameValues();
std::span<const SavedValue> OptionValues();

// ---- The game's saved lists of names ----

struct SavedList {
  // How loading keeps an entry: any entry whose key is there, any that
  // names something, one naming a building or one naming an item or a
  // resource of the data (else the slot is emptied and written back so).
  enum Keep { kPresent, kNamed, kBuilding, kItemOrResource };
  std::string_view section;                 // the entries, keys "0" onward
  std::string_view countSection, countKey;  // the count; empty for a fixed list
  std::size_t fixed;                        // a fixed list's length
  std::string_view startText;               // a fixed list's empty slot
  NameList& (*list)(Global&);
  int (*records)(const Global&);  // a counted list's bound: the records of its kind
  Keep keep;
  SavedBy savedBy;
};

#define ORVANE_SAVED_LIST_AT(expr) [](Global & g) -> NameList& { return expr; }

// The lists in SavedLists()' order: the king's bag (written by
// MainItemsBagSaveSc), the titles won, the conference's resources and the
// player's landmarks (the last two by the full save).
enum class SavedListId : std::size_t { kBag, kTitles, kConference, kMyLandmarks };
std::span<const SavedList> SavedLists();
const SavedList& SavedListAt(SavedListId id);

// Each landmark's construction count, keyed by the landmark's Index text
// (the landmarks of the current data, parallel to global.LandmarkL).
inline constexpr std::string_view kLandmarkNoteSection = "GameInfor_LandmarkNoteL";
inline constexpr double kLandmarkNoteStart = 0;

// Start values into the shared state: every value of TABLE, or every list.
void SetStartValues(Global& g, std::span<const SavedValue> table);
void SetStartLists(Global& g);
// One value written into the open store, as its kind is.
void WriteSavedValue(const Global& g, eng::IniStore& ini, const SavedValue& v);
// One value read back: an absent key gives its absent value, a damaged one is
// mended (StoredNumber).
void ReadSavedValue(Global& g, eng::IniStore& ini, DamageReport& damage, const SavedValue& v);
// A value of GameValues() or OptionValues() by its section and key (for the
// writers elsewhere and the tests); null when none is.
const SavedValue* FindSavedValue(std::string_view section, std::string_view key);

// ---- A country row's sections ----
// With I the row's Index text (CountryIndexV): a single field under I +
// SUFFIX, entry j of a list under I + "_" + j, a count under I + SUFFIX.

struct RowSection {
  enum Kind {
    kIndexNames,  // an open list of country names, stored as their rows' Index texts
    kOpenNames,   // an open list of names: entries up to the first missing key
    kTexts,       // a counted list's names (its count stands in another section)
    kNumbers,     // a counted list's numbers, after its count under SUFFIX when COUNTED
    kNumbersAlong,  // NUMBERS at the positions of ALONG, FILL past NUMBERS' end;
                    // after ALONG's count under SUFFIX when COUNTED
    kNumberTexts,   // a fixed list: NUMBERS as texts at the positions of ALONG
    kNumber,        // one number under SUFFIX
    kText,          // one text under SUFFIX
    kCount,         // NAMES' count under SUFFIX, and ALONG's under SUFFIX2 if given
  };
  std::string_view name;
  Kind kind;
  std::string_view suffix = {}, suffix2 = {};
  NameList CountryRow::*names = nullptr;
  NumberList CountryRow::*numbers = nullptr;
  double CountryRow::*number = nullptr;
  std::string CountryRow::*text = nullptr;
  NameList CountryRow::*alongNames = nullptr;
  NumberList CountryRow::*alongNumbers = nullptr;
  bool counted = false;
  double fill = 0;      // a position with no entry: written and loaded as this
  Range range = kAmount;  // a number's sane values
  bool era = false;     // a text that names an era ("Ancient" when it names none)
};

// Every row section: id, then the entry's fields after its name and kind.
#define ORVANE_ROW_SECTIONS(X)                                                                            \
  X(Neighbouring, "GameInfor_NeighbouringL", kIndexNames, .names = &CountryRow::NeighbouringL)            \
  X(Ocupation, "GameInfor_OcupationCountriesL", kIndexNames, .names = &CountryRow::OcupationCountriesL)   \
  X(CountryColor, "GameInfor_CountryColorV", kNumber, .suffix = "_6", .number = &CountryRow::CountryColorV, \
    .range = kColour)                                                                                     \
  X(Capital, "GameInfor_CapitalCountry", kText, .suffix = "_7", .text = &CountryRow::CapitalCountryV)     \
  X(Units, "GameInfor_UnitsL", kOpenNames, .names = &CountryRow::UnitsL)                                  \
  X(CastleHp, "GameInfor_CastleHp", kNumber, .suffix = "_12", .number = &CountryRow::CastleHpV)           \
  X(Lv, "GameInfor_Lv", kNumber, .suffix = "_13", .number = &CountryRow::LvV, .range = kLevel)            \
  X(UnitExp, "UnitExp", kNumber, .number = &CountryRow::UnitExpV)                                         \
  X(UnitsOrder, "GameInfor_UnitsOrderL", kOpenNames, .names = &CountryRow::UnitsOrderL)                   \
  X(Resource, "GameInfor_ResourceL", kNumbersAlong, .suffix = "_ResourceIndexCN",                         \
    .numbers = &CountryRow::ResourceL, .alongNames = &CountryRow::ResourceIndexL, .counted = true)        \
  X(ResourceIndex, "GameInfor_ResourceIndexL", kTexts, .names = &CountryRow::ResourceIndexL)              \
  X(ResourceRate, "GameInfor_ResourceRateL", kNumbersAlong, .numbers = &CountryRow::ResourceRateL,        \
    .alongNames = &CountryRow::ResourceIndexL, .range = kRate)                                            \
  X(KindCounts, "GameInfor_KindIndexLC", kCount, .suffix = "_1", .suffix2 = "_2",                         \
    .names = &CountryRow::ResourceGetKindIndex1L, .alongNames = &CountryRow::ResourceGetKindIndex2L)      \
  X(Kind1, "GameInfor_KindIndexL1", kTexts, .names = &CountryRow::ResourceGetKindIndex1L)                 \
  X(KindRate1, "GameInfor_ResourceGetRateKind1L", kNumbers, .numbers = &CountryRow::ResourceGetRateKind1L, \
    .range = kRate)                                                                                       \
  X(Kind2, "GameInfor_KindIndexL2", kTexts, .names = &CountryRow::ResourceGetKindIndex2L)                 \
  X(KindRate2, "GameInfor_ResourceGetRateKind2L", kNumbers, .numbers = &CountryRow::ResourceGetRateKind2L, \
    .range = kRate)                                                                                       \
  X(CastleLv, "GameInfor_CastleLvV", kNumber, .suffix = "_23", .number = &CountryRow::CastleLvV,          \
    .range = kLevel)                                                                                      \
  X(ResourceLv, "GameInfor_ResourceLvV", kNumber, .suffix = "_24", .number = &CountryRow::ResourceLvV,    \
    .range = kLevel)                                                                                      \
  X(UnitsOrderBattle, "GameInfor_UnitsOrderBattleL", kOpenNames, .names = &CountryRow::UnitsOrderBattleL) \
  X(Troops, "GameInfor_TroopsL", kNumbers, .numbers = &CountryRow::TroopsL, .counted = true)              \
  X(TroopsClass, "GameInfor_TroopsClassIndexL", kTexts, .names = &CountryRow::TroopsClassIndexL)          \
  X(ClassRate, "GameInfor_ClassIncreaseRateL", kNumbers, .numbers = &CountryRow::TroopsClassIncreaseRateL, \
    .fill = 1, .range = kRate)                                                                            \
  X(ClassSave, "GameInfor_ClassIndexSaveL", kTexts, .names = &CountryRow::ClassIndexSaveL)                \
  X(ClassSaveCount, "GameInfor_ClassIndexSaveLC", kCount, .names = &CountryRow::ClassIndexSaveL)          \
  X(Tech, "GameInfor_TechIndexL", kTexts, .names = &CountryRow::TechIndexL)                               \
  X(TechCount, "GameInfor_TechIndexLC", kCount, .names = &CountryRow::TechIndexL)                         \
  X(TechLv, "GameInfor_TechLvL", kNumbersAlong, .numbers = &CountryRow::TechLvL,                          \
    .alongNames = &CountryRow::TechIndexL, .fill = 1, .range = kLevel)                                    \
  X(PeopleMax, "Battle_PeopleMax", kNumber, .number = &CountryRow::PeopleMaxV)                            \
  X(PeopleRate, "Battle_PeopleIncreaseRate", kNumber, .number = &CountryRow::PeopleIncreaseRateV,         \
    .range = kRate)                                                                                       \
  X(People, "Battle_People", kNumber, .number = &CountryRow::PeopleV)                                     \
  X(Will, "WillV", kNumber, .number = &CountryRow::WillV, .range = kSigned)                               \
  X(Clicks, "ClickNumberV", kNumber, .number = &CountryRow::ClickNumberV, .range = kClicks)               \
  X(Industry, "GameInfor_IndustryIndexL", kTexts, .names = &CountryRow::IndustryIndexL)                   \
  X(Productivity, "GameInfor_IndustryProductivityL", kNumbersAlong,                                       \
    .numbers = &CountryRow::IndustryProductivityL, .alongNames = &CountryRow::IndustryIndexL,             \
    .range = kRate)                                                                                       \
  X(IndustryCount, "GameInfor_IndustryIndexLC", kCount, .names = &CountryRow::IndustryIndexL)             \
  X(TradeVolume, "TradeVolumeRate", kNumber, .number = &CountryRow::TradeVolumeRateV, .range = kRate)     \
  X(Happy, "GameInfor_HappyL", kNumberTexts, .numbers = &CountryRow::HappyL,                              \
    .alongNumbers = &CountryRow::HappyL, .range = kSigned)                                                \
  X(Population, "GameInfor_PopulationL", kNumberTexts, .numbers = &CountryRow::PopulationL,               \
    .alongNumbers = &CountryRow::HappyL)                                                                  \
  X(HappyProvide, "GameInfor_HappyProvideL", kNumberTexts, .numbers = &CountryRow::HappyProvideL,         \
    .alongNumbers = &CountryRow::HappyL, .range = kSigned)                                                \
  X(Elements, "GameInfor_ElementsL", kNumberTexts, .numbers = &CountryRow::ElementsL,                     \
    .alongNumbers = &CountryRow::ElementsL)                                                               \
  X(TechBuilding, "GameInfor_TechBuildingIndexL", kTexts, .names = &CountryRow::TechBuildingIndexL)       \
  X(TechBuildingCount, "GameInfor_TechBuildingIndexLC", kCount, .names = &CountryRow::TechBuildingIndexL) \
  X(Building, "GameInfor_BuildingIndexL", kTexts, .names = &CountryRow::BuildingIndexL)                   \
  X(BuildingCount, "GameInfor_BuildingIndexLC", kCount, .names = &CountryRow::BuildingIndexL)             \
  X(Period, "Country_Period", kText, .text = &CountryRow::PeriodV, .era = true)                           \
  X(Mony, "Mony", kNumber, .number = &CountryRow::MonyV, .range = kSigned)                                \
  X(TechProductivity, "TechIndustryProductivityV", kNumber, .number = &CountryRow::TechIndustryProductivityV, \
    .range = kRate)

// A row section's place in kRowSections: kRow_Neighbouring, ...
enum RowSectionId : std::size_t {
#define ORVANE_ROW_ID(id, ...) kRow_##id,
  ORVANE_ROW_SECTIONS(ORVANE_ROW_ID)
#undef ORVANE_ROW_ID
  kRowSectionCount
};

inline constexpr RowSection kRowSections[] = {
#define ORVANE_ROW_ENTRY(id, text, shape, ...) RowSection{.name = text, .kind = RowSection::shape, __VA_ARGS__},
    ORVANE_ROW_SECTIONS(ORVANE_ROW_ENTRY)
#undef ORVANE_ROW_ENTRY
};
static_assert(std::size(kRowSections) == kRowSectionCount);
