/*
 * Ties single values and lists of the running game to a section, a key and the member that holds
 * them, and walks those tables. Entries carry captureless accessors instead of addresses, so the
 * tables are compile-time constants that work on whichever Global is passed in. Setting start
 * values, writing and reading single values all branch on the entry's kind and use the same
 * accessor.
 */
#include "data/save_tables.h"

#include <algorithm>

#include "data/global.h"
#include "engine/ini_store.h"

namespace {

// START fills both the start and the absent field, so a missing key loads the start value unless
// the entry is changed afterwards. EXPR becomes the body of a lambda whose parameter is g.
#define ORVANE_NUMBER(section, key, expr, start, range, by)                                             \
  SavedValue{section, key, SavedValue::kNumber, ORVANE_SAVED_NUMBER_AT(expr), nullptr, start, {}, start, \
             range, nullptr, SavedBy::by}
#define ORVANE_TEXT(section, key, expr, start, by)                                                       \
  SavedValue{section, key, SavedValue::kText, nullptr, ORVANE_SAVED_TEXT_AT(expr), 0, start, 0, kAmount, \
             nullptr, SavedBy::by}

// The start pick names a country: one beyond the countries takes the start value.
Range StartPickRange(const Global& g) { return Range{0, std::max(0.0, g.CountryNumberV - 1.0), true}; }

constexpr SavedValue StartPick() {
  SavedValue v = ORVANE_NUMBER("GameStartRandomV", "GameStartRandomV", g.Map.GameStartRandomV, 0, kCount, kElsewhere);
  // ReadSavedValue prefers rangeOf, so the kCount above does not bound the loaded number. With 12
  // countries the range runs from 0 to 11; with none it is 0 to 0, not 0 to -1.
  v.rangeOf = StartPickRange;
  return v;
}

constexpr SavedValue PlayersWill() {
  // A new game's will is 500; a save that lacks its key loads 100.
  SavedValue v = ORVANE_NUMBER("Will", "Will", g.WillV, 500, kSigned, kTurnSave);
  v.absent = 100;
  return v;
}

constexpr SavedValue kGameValues[] = {
    // The full save's own, in the order it writes them.
    ORVANE_TEXT("HighPeriodV", "HighPeriodV", g.HighPeriodV, "Ancient", kTurnSave),
    ORVANE_NUMBER("BuildingLandmarkV", "BuildingLandmarkV", g.Map.BuildingLandmarkV, 0, kCount, kTurnSave),
    ORVANE_NUMBER("LosingTerritoryV", "LosingTerritoryV", g.Quests.LosingTerritoryV, 0, kCount, kTurnSave),
    ORVANE_NUMBER("MonsterArmyDefeatV", "MonsterArmyDefeatV", g.Battle.MonsterArmyDefeatV, 0, kCount, kTurnSave),
    ORVANE_NUMBER("TurnNumber", "TurnNumber", g.TurnNumberV, 1, kTurn, kTurnSave),
    PlayersWill(),
    ORVANE_NUMBER("ConferenceScoreSave", "ConferenceScoreSave", g.Remnant.ConferenceScoreSaveV, 0, kSigned,
                  kTurnSave),
    ORVANE_NUMBER("ConferenceScore", "ConferenceScore", g.Remnant.ConferenceScoreV, 0, kSigned, kTurnSave),
    // Written when they change.
    ORVANE_NUMBER("OrvaneMyColorV", "OrvaneMyColorV", g.MyColorV, -1, kColour, kElsewhere),
    StartPick(),
    ORVANE_TEXT("OrvaneMyCountryIndexV", "OrvaneMyCountryIndexV", g.Map.MyCountryIndexV, "-1", kElsewhere),
    ORVANE_TEXT("OrvaneMyNameV", "OrvaneMyNameV", g.MyNameV, "", kElsewhere),
    ORVANE_NUMBER("OrvaneExp", "Exp", g.Adventure.MainKingExperienceV, 0, kAmount, kElsewhere),
    ORVANE_TEXT("MainKingEquip", "RightHand", g.Adventure.EquipIndexV["RightHand"], "-1", kElsewhere),
    ORVANE_TEXT("MainKingEquip", "Chest", g.Adventure.EquipIndexV["Chest"], "-1", kElsewhere),
};

constexpr SavedValue kOptionValues[] = {
    ORVANE_NUMBER("OrvaneValue", "AttackRateV", g.AttackRateV, 0.2, kChance, kElsewhere),
    ORVANE_NUMBER("OrvaneValue", "RevoltingRateV", g.RevoltingRateV, 0.3, kChance, kElsewhere),
    ORVANE_NUMBER("OrvaneValue", "RevoltingTimeV", g.RevoltingTimeV, 15, kSeconds, kElsewhere),
    ORVANE_NUMBER("OrvaneValue", "ResourceGetRateV", g.ResourceGetRateV, 1, kRate, kElsewhere),
};

#undef ORVANE_TEXT
#undef ORVANE_NUMBER

// Rows stand in SavedListId's order, because SavedListAt uses the id as an index. The bag has a
// fixed length, so no count key or records function; the others have fixed 0 and a bound taken
// from g.
constexpr SavedList kSavedLists[] = {
    {"ItemsBag", {}, {}, 40, "-1", ORVANE_SAVED_LIST_AT(g.Adventure.MainItemsBagL), nullptr,
     SavedList::kItemOrResource, SavedBy::kElsewhere},
    {"AchievementL", "AchievementL", "AchievementIndexGetLC", 0, {},
     ORVANE_SAVED_LIST_AT(g.Meta.AchievementIndexGetL), [](const Global& g) { return g.AchievementNumberV; },
     SavedList::kNamed, SavedBy::kElsewhere},
    {"ConferenceL", "ConferenceResourceLC", "ConferenceResourceLC", 0, {},
     ORVANE_SAVED_LIST_AT(g.Remnant.ConferenceResourceL), [](const Global& g) { return g.ResourceIndexNumberV; },
     SavedList::kPresent, SavedBy::kTurnSave},
    {"GameInfor_MyLandmarkL", "GameInfor_MyLandmarkLC", "GameInfor_MyLandmarkLC", 0, {},
     ORVANE_SAVED_LIST_AT(g.Map.MyLandmarkL), [](const Global& g) { return g.BuildingNumberV; },
     SavedList::kBuilding, SavedBy::kTurnSave},
};
// This compares lengths only: two swapped rows would still compile, so their order must be kept by
// hand.
static_assert(std::size(kSavedLists) == static_cast<std::size_t>(SavedListId::kMyLandmarks) + 1);

}  // namespace

std::span<const SavedValue> GameValues() { return kGameValues; }
std::span<const SavedValue> OptionValues() { return kOptionValues; }
std::span<const SavedList> SavedLists() { return kSavedLists; }
const SavedList& SavedListAt(SavedListId id) { return kSavedLists[static_cast<std::size_t>(id)]; }

// The kind decides which accessor may be called, since the other one is null. Start is used here,
// not absent, so the player's will becomes 500.
void SetStartValues(Global& g, std::span<const SavedValue> table) {
  for (const SavedValue& v : table) {
    if (v.kind == SavedValue::kNumber) v.number(g) = v.start;
    else v.text(g) = std::string(v.startText);
  }
}

void SetStartLists(Global& g) {
  for (const SavedList& l : kSavedLists) {
    // The old contents are replaced, not extended: the bag ends with exactly 40 entries of "-1",
    // the counted lists with none.
    if (l.fixed > 0) l.list(g).assign(l.fixed, std::string(l.startText));
    else l.list(g).clear();
  }
}

void WriteSavedValue(const Global& g, eng::IniStore& ini, const SavedValue& v) {
  // The accessors reach members for writing too; nothing is changed here.
  Global& shared = const_cast<Global&>(g);
  if (v.kind == SavedValue::kNumber) ini.writeReal(v.section, v.key, v.number(shared));
  else ini.writeString(v.section, v.key, v.text(shared));
}

// A range from rangeOf is worked out from g at the moment of the call, so the country count must
// be set before the start pick is read.
void ReadSavedValue(Global& g, eng::IniStore& ini, DamageReport& damage, const SavedValue& v) {
  if (v.kind == SavedValue::kNumber)
    v.number(g) = StoredNumber(ini, damage, v.section, v.key, v.absent, v.rangeOf ? v.rangeOf(g) : v.range);
  else
    v.text(g) = ini.readString(v.section, v.key, v.startText);
}

// Both parts must match, because entries can share a section: "MainKingEquip" holds RightHand and
// Chest. The pointer leads into a static table and stays valid.
const SavedValue* FindSavedValue(std::string_view section, std::string_view key) {
  for (std::span<const SavedValue> table : {GameValues(), OptionValues()})
    for (const SavedValue& v : table)
      if (v.section == section && v.key == key) return &v;
  return nullptr;
}
