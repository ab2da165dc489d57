// Loading a saved game: the open running-game store back into the shared
// state and the country table, which holds its start values at this point.
// Entries naming a record the data no longer has are dropped without leaving
// a gap; a key that is absent leaves the field at its start value. A damaged
// store cannot blow a list up: each list holds at most as many entries as the
// data has records of its kind, and an entry whose key is absent is dropped.
// Every stored number has a sane range by its kind (amounts, rates, levels,
// counts, the turn): one that is no number or not finite takes the field's
// start value, one outside its range the nearer bound, so that the next turn
// runs on sound numbers; each is reported on stderr and written back into the
// open store, which the map room's first save then commits.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "data/data_files.h"
#include "data/global.h"
#include "data/level.h"
#include "data/startup.h"
#include "data/stored_values.h"
#include "data/stores.h"
#include "engine/ini_store.h"

namespace {

using KeySet = std::unordered_set<std::string>;

// The "Index" texts of a data table's records.
KeySet IndexSet(const NameList& list, const DataGrid& grid, int count) {
  KeySet out;
  int p = ListFind(list, "Index");
  if (p < 0) return out;
  for (int r = 0; r < count; ++r) out.insert(grid.at(r, p).text());
  return out;
}

// How many entries of a saved list are read, for a list that can hold at
// most LIMIT (the records of its kind): the saved count, but no more than
// twice LIMIT, room for as many entries that no longer fit the data as
// entries that do. One that is no number of entries 0 or more reads as 0;
// both that and one beyond the bound are reported.
int Count(eng::IniStore& ini, DamageReport& damage, std::string_view s, std::string_view k,
          std::size_t limit) {
  const double cap = static_cast<double>(std::min<std::size_t>(2 * limit, 100000));
  const double v = StoredNumber(ini, damage, s, k, 0, Range{0, cap});
  return static_cast<int>(v);
}

std::string ValidEra(const Global& g, std::string era) {
  return ListFind(g.PeriodL, era) < 0 ? std::string("Ancient") : era;
}

class RowReader {
 public:
  RowReader(Global& g, eng::IniStore& ini, DamageReport& damage) : g_(g), ini_(ini), damage_(damage) {
    int pIndex = ListFind(g.OrvaneItemL, "Index");
    int pName = ListFind(g.OrvaneItemL, "CountryName");
    for (int r = 0; r < g.CountryNumberV; ++r)
      if (pIndex >= 0 && pName >= 0)
        countryByIndex_.emplace(g.OrvaneG.at(r, pIndex).text(), g.OrvaneG.at(r, pName).text());
    resources_ = IndexSet(g.ResourceItemL, g.ResourceRawG, g.ResourceIndexNumberV);
    classes_ = IndexSet(g.ClassItemL, g.ClassRawDataG, g.ClassNumberV);
    techs_ = IndexSet(g.TechItemL, g.TechRawDataG, g.TechNumberV);
    industries_ = IndexSet(g.IndustryItemL, g.IndustryRawG, g.IndustryIndexNumberV);
    buildings_ = IndexSet(g.BuildingItemL, g.BuildingInfG, g.BuildingNumberV);
  }

  void read(int r) {
    CountryRow& row = g_.OrvaneGameInforG[r];
    I_ = row.CountryIndexV;
    // 1. Neighbours and lands: Index texts back to names.
    readIndexList("GameInfor_NeighbouringL", row.NeighbouringL);
    readIndexList("GameInfor_OcupationCountriesL", row.OcupationCountriesL);
    // 2.
    row.CountryColorV = num("GameInfor_CountryColorV", key("_6"), row.CountryColorV, kColour);
    row.CapitalCountryV = text("GameInfor_CapitalCountry", key("_7"), row.CountryNameV);
    // 3.
    readOpenNames("GameInfor_UnitsL", row.UnitsL);
    // 4.
    row.CastleHpV = num("GameInfor_CastleHp", key("_12"), row.CastleHpV, kAmount);
    row.LvV = num("GameInfor_Lv", key("_13"), row.LvV, kLevel);
    row.UnitExpV = num("UnitExp", I_, row.UnitExpV, kAmount);
    // 5.
    readOpenNames("GameInfor_UnitsOrderL", row.UnitsOrderL);
    // 6.-9. Stock and kinds.
    if (has("GameInfor_ResourceL", key("_ResourceIndexCN"))) {
      const int c = count("GameInfor_ResourceL", key("_ResourceIndexCN"), resources_.size());
      row.ResourceIndexCN = c;
      row.ResourceL.clear();
      row.ResourceRateL.clear();
      row.ResourceIndexL.clear();
      for (int k = 0; k < c; ++k) {
        std::string id = text("GameInfor_ResourceIndexL", pos(k), "-1");
        if (!resources_.count(id)) continue;
        row.ResourceIndexL.push_back(id);
        row.ResourceL.push_back(num("GameInfor_ResourceL", pos(k), 0, kAmount));
        row.ResourceRateL.push_back(num("GameInfor_ResourceRateL", pos(k), 0, kRate));
      }
    }
    readKinds(key("_2"), "GameInfor_KindIndexL2", "GameInfor_ResourceGetRateKind2L",
              g_.ResourceKindL2, row.ResourceGetKindIndex2L, row.ResourceGetRateKind2L);
    readKinds(key("_1"), "GameInfor_KindIndexL1", "GameInfor_ResourceGetRateKind1L",
              g_.ResourceKindL1, row.ResourceGetKindIndex1L, row.ResourceGetRateKind1L);
    // 10.
    row.CastleLvV = num("GameInfor_CastleLvV", key("_23"), row.CastleLvV, kLevel);
    row.ResourceLvV = num("GameInfor_ResourceLvV", key("_24"), row.ResourceLvV, kLevel);
    // 11.
    readOpenNames("GameInfor_UnitsOrderBattleL", row.UnitsOrderBattleL);
    // 12. Troops: classes and counts stay paired.
    if (has("GameInfor_TroopsL", I_))
      readPairs(count("GameInfor_TroopsL", I_, classes_.size()), "GameInfor_TroopsClassIndexL",
                classes_, row.TroopsClassIndexL, "GameInfor_TroopsL", 0, row.TroopsL, kAmount);
    // 13.
    row.PeopleV = num("Battle_People", I_, row.PeopleV, kAmount);
    // 14. Classes ever held and their rates.
    if (has("GameInfor_ClassIndexSaveLC", I_))
      readPairs(count("GameInfor_ClassIndexSaveLC", I_, classes_.size()), "GameInfor_ClassIndexSaveL",
                classes_, row.ClassIndexSaveL, "GameInfor_ClassIncreaseRateL", 1,
                row.TroopsClassIncreaseRateL, kRate);
    // 15. Techs: the first five are always the data's first five records.
    {
      const int n =
          has("GameInfor_TechIndexLC", I_) ? count("GameInfor_TechIndexLC", I_, techs_.size()) : 5;
      int pIndex = ListFind(g_.TechItemL, "Index");
      row.TechIndexL.clear();
      row.TechLvL.clear();
      for (int t = 0; t < n; ++t) {
        std::string id = t < 5 ? g_.TechRawDataG.at(pIndex < 0 ? -1 : t, pIndex).text()
                               : text("GameInfor_TechIndexL", pos(t), "-1");
        if (!techs_.count(id)) continue;
        row.TechIndexL.push_back(id);
        row.TechLvL.push_back(num("GameInfor_TechLvL", pos(t), 1, kLevel));
      }
    }
    // 16. Industries.
    if (has("GameInfor_IndustryIndexLC", I_))
      readPairs(count("GameInfor_IndustryIndexLC", I_, industries_.size()), "GameInfor_IndustryIndexL",
                industries_, row.IndustryIndexL, "GameInfor_IndustryProductivityL", 0,
                row.IndustryProductivityL, kRate);
    // 17.
    row.PeopleMaxV = num("Battle_PeopleMax", I_, row.PeopleMaxV, kAmount);
    row.PeopleIncreaseRateV = num("Battle_PeopleIncreaseRate", I_, row.PeopleIncreaseRateV, kRate);
    row.WillV = num("WillV", I_, row.WillV, kSigned);
    row.ClickNumberV = num("ClickNumberV", I_, row.ClickNumberV, kClicks);
    row.TradeVolumeRateV = num("TradeVolumeRate", I_, row.TradeVolumeRateV, kRate);
    // 18. Fixed lists, replaced in place.
    for (std::size_t h = 0; h < row.HappyL.size(); ++h) {
      row.HappyL[h] = num("GameInfor_HappyL", pos(h), row.HappyL[h], kSigned);
      if (h < row.PopulationL.size())
        row.PopulationL[h] = num("GameInfor_PopulationL", pos(h), row.PopulationL[h], kAmount);
      if (h < row.HappyProvideL.size())
        row.HappyProvideL[h] = num("GameInfor_HappyProvideL", pos(h), row.HappyProvideL[h], kSigned);
    }
    for (std::size_t e = 0; e < row.ElementsL.size(); ++e)
      row.ElementsL[e] = num("GameInfor_ElementsL", pos(e), row.ElementsL[e], kAmount);
    // 19. Buildings (empty at this point).
    readCountedKnown("GameInfor_TechBuildingIndexLC", "GameInfor_TechBuildingIndexL",
                     row.TechBuildingIndexL);
    readCountedKnown("GameInfor_BuildingIndexLC", "GameInfor_BuildingIndexL", row.BuildingIndexL);
    // 20.
    row.PeriodV = ValidEra(g_, text("Country_Period", I_, row.PeriodV));
    row.MonyV = num("Mony", I_, row.MonyV, kSigned);
    row.TechIndustryProductivityV = num("TechIndustryProductivityV", I_, row.TechIndustryProductivityV, kRate);
  }

 private:
  std::string key(std::string_view suffix) const { return I_ + std::string(suffix); }
  std::string pos(std::size_t j) const { return I_ + "_" + std::to_string(j); }
  bool has(std::string_view s, const std::string& k) const { return ini_.keyExists(s, k); }
  double num(std::string_view s, const std::string& k, double def, Range range) const {
    return StoredNumber(ini_, damage_, s, k, def, range);
  }
  int count(std::string_view s, const std::string& k, std::size_t limit) const {
    return Count(ini_, damage_, s, k, limit);
  }
  std::string text(std::string_view s, const std::string& k, std::string_view def) const {
    return ini_.readString(s, k, def);
  }
  void readIndexList(std::string_view s, NameList& out) {
    out.clear();
    const int limit = 2 * g_.CountryNumberV;
    for (int j = 0; j < limit && has(s, pos(j)); ++j) {
      auto it = countryByIndex_.find(text(s, pos(j), "-1"));
      if (it != countryByIndex_.end()) out.push_back(it->second);
    }
  }
  void readOpenNames(std::string_view s, NameList& out) {
    out.clear();
    const int limit = 2 * g_.CountryNumberV;
    for (int j = 0; j < limit && has(s, pos(j)); ++j) out.push_back(text(s, pos(j), "-1"));
  }
  void readKinds(const std::string& countKey, std::string_view names, std::string_view rates,
                 const NameList& known, NameList& outNames, NumberList& outRates) {
    if (!has("GameInfor_KindIndexLC", countKey)) return;
    KeySet kinds(known.begin(), known.end());
    readPairs(count("GameInfor_KindIndexLC", countKey, kinds.size()), names, kinds, outNames, rates,
              0, outRates, kRate);
  }
  // Entries 0..n-1 of a counted key list with their paired numbers. An
  // absent key, or one that KNOWN lacks, is dropped with its number, so the
  // two stay aligned. RANGE: the numbers' kind.
  void readPairs(int n, std::string_view keys, const KeySet& known, NameList& outKeys,
                 std::string_view nums, double numDef, NumberList& outNums, Range range) {
    outKeys.clear();
    outNums.clear();
    for (int t = 0; t < n; ++t) {
      std::string k = text(keys, pos(t), "-1");
      if (!known.count(k)) continue;
      outKeys.push_back(std::move(k));
      outNums.push_back(num(nums, pos(t), numDef, range));
    }
  }
  void readCountedKnown(std::string_view countSection, std::string_view section, NameList& out) {
    const int n = count(countSection, I_, buildings_.size());
    for (int t = 0; t < n; ++t) {
      std::string id = text(section, pos(t), "-1");
      if (buildings_.count(id)) out.push_back(id);
    }
  }

  Global& g_;
  eng::IniStore& ini_;
  DamageReport& damage_;
  std::string I_;
  std::unordered_map<std::string, std::string> countryByIndex_;
  KeySet resources_, classes_, techs_, industries_, buildings_;
};

}  // namespace

void LoadSc(Global& g, eng::IniStore& ini) {
  DamageReport damage(ini.openName());
  auto real = [&](std::string_view s, std::string_view k, double def, Range range) {
    return StoredNumber(ini, damage, s, k, def, range);
  };
  auto records = [](int n) { return static_cast<std::size_t>(std::max(n, 0)); };
  // 1.
  g.HighPeriodV = ValidEra(g, ini.readString("HighPeriodV", "HighPeriodV", "Ancient"));
  g.MyColorV = real("OrvaneMyColorV", "OrvaneMyColorV", -1, kColour);
  g.BuildingLandmarkV = real("BuildingLandmarkV", "BuildingLandmarkV", 0, kCount);
  g.MonsterArmyDefeatV = real("MonsterArmyDefeatV", "MonsterArmyDefeatV", 0, kCount);
  g.Quests.LosingTerritoryV = real("LosingTerritoryV", "LosingTerritoryV", 0, kCount);
  g.GameStartRandomV = real("GameStartRandomV", "GameStartRandomV", 0,
                            Range{0, std::max(0.0, g.CountryNumberV - 1.0), true});
  // 2. The player's country by its Index.
  g.Map.MyCountryIndexV = ini.readString("OrvaneMyCountryIndexV", "OrvaneMyCountryIndexV", "-1");
  int me = IDFindSc(g.Map.MyCountryIndexV, g.OrvaneItemL, g.OrvaneG, g.CountryNumberV);
  g.MyCountryV = me < 0 ? std::string(kNone)
                        : FIndVariableSc("CountryName", g.OrvaneItemL, g.OrvaneG, me).text();
  // 3.-4.
  g.MyNameV = ini.readString("OrvaneMyNameV", "OrvaneMyNameV", "");
  g.MainKingExperienceV = real("OrvaneExp", "Exp", 0, kAmount);
  g.MainKingLvV = lv_expSC("lv", g.MainKingExperienceV);
  // 5.-6. Equipment and bag; "-1" is an empty slot.
  g.EquipIndexV["RightHand"] = ini.readString("MainKingEquip", "RightHand", "-1");
  g.EquipIndexV["Chest"] = ini.readString("MainKingEquip", "Chest", "-1");
  // A slot naming neither an item nor a resource the data has is emptied
  // (and written back so), rather than kept and drawn as some other item.
  g.Adventure.MainItemsBagL.resize(40, "-1");
  for (std::size_t i = 0; i < 40; ++i) {
    const std::string k = std::to_string(i);
    std::string slot = ini.readString("ItemsBag", k, "-1");
    if (slot != kNone && IDFindSc(slot, g.ItemsItemL, g.ItemsRawDataG, g.ItemsNumberV) < 0 &&
        IDFindSc(slot, g.ResourceItemL, g.ResourceRawG, g.ResourceIndexNumberV) < 0) {
      damage.noteUnknown("ItemsBag", k, slot, "item or resource", "the slot is emptied");
      slot = "-1";
      ini.writeString("ItemsBag", k, slot);
    }
    g.Adventure.MainItemsBagL[i] = std::move(slot);
  }
  // 7. Titles in the order won; an entry that reads -1 is no title.
  g.AchievementIndexGetL.clear();
  const int titles =
      Count(ini, damage, "AchievementL", "AchievementIndexGetLC", records(g.AchievementNumberV));
  for (int i = 0; i < titles; ++i) {
    std::string t = ini.readString("AchievementL", std::to_string(i), "-1");
    if (t != kNone) g.AchievementIndexGetL.push_back(t);
  }
  // 8.
  g.TurnNumberV = real("TurnNumber", "TurnNumber", 1, kTurn);
  g.WillV = real("Will", "Will", 100, kSigned);
  g.Remnant.ConferenceScoreSaveV = real("ConferenceScoreSave", "ConferenceScoreSave", 0, kSigned);
  g.Remnant.ConferenceScoreV = real("ConferenceScore", "ConferenceScore", 0, kSigned);
  // 9.
  g.Remnant.ConferenceResourceL.clear();
  const int asked =
      Count(ini, damage, "ConferenceResourceLC", "ConferenceResourceLC", records(g.ResourceIndexNumberV));
  for (int i = 0; i < asked; ++i)
    if (ini.keyExists("ConferenceL", std::to_string(i)))
      g.Remnant.ConferenceResourceL.push_back(ini.readString("ConferenceL", std::to_string(i), "-1"));
  // 10. Notes of the landmarks the current data has.
  g.LandmarkNoteL.resize(g.LandmarkL.size(), 0);
  for (std::size_t i = 0; i < g.LandmarkL.size(); ++i)
    g.LandmarkNoteL[i] = real("GameInfor_LandmarkNoteL", g.LandmarkL[i], 0, kCount);
  // 11.
  g.MyLandmarkL.clear();
  const int landmarks =
      Count(ini, damage, "GameInfor_MyLandmarkLC", "GameInfor_MyLandmarkLC", records(g.BuildingNumberV));
  for (int i = 0; i < landmarks; ++i) {
    std::string b = ini.readString("GameInfor_MyLandmarkL", std::to_string(i), "-1");
    if (IDFindSc(b, g.BuildingItemL, g.BuildingInfG, g.BuildingNumberV) >= 0) g.MyLandmarkL.push_back(b);
  }
  // 12. Options.
  g.AttackRateV = real("OrvaneValue", "AttackRateV", kStartAttackRate, kChance);
  g.RevoltingRateV = real("OrvaneValue", "RevoltingRateV", kStartRevoltingRate, kChance);
  g.RevoltingTimeV = real("OrvaneValue", "RevoltingTimeV", kStartTime, kSeconds);
  g.AttackTimeV = g.RevoltingTimeV;
  g.ResourceGetRateV = real("OrvaneValue", "ResourceGetRateV", kStartResourceGetRate, kRate);
  // 13.
  GameStartSc(g);

  RowReader rows(g, ini, damage);
  for (int r = 0; r < g.CountryNumberV; ++r) rows.read(r);
}
