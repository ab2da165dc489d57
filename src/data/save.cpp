// The running-game store's writers: one country row, the bag and the full save.
#include <charconv>
#include <cstring>
#include <string>
#include <type_traits>
#include <unordered_map>

#include "data/global.h"
#include "data/stores.h"
#include "engine/ini_store.h"
#include "engine/value.h"

namespace {

// Every section a country row writes, in the order a row writes them. The
// full save rewrites them all, so no key of an earlier, longer list survives
// and a game saved, loaded and saved again gives the same bytes.
constexpr std::string_view kRowSections[] = {
    "GameInfor_NeighbouringL", "GameInfor_OcupationCountriesL", "GameInfor_CountryColorV",
    "GameInfor_CapitalCountry", "GameInfor_UnitsL", "GameInfor_CastleHp", "GameInfor_Lv",
    "UnitExp", "GameInfor_UnitsOrderL", "GameInfor_ResourceL", "GameInfor_ResourceIndexL",
    "GameInfor_ResourceRateL", "GameInfor_KindIndexLC", "GameInfor_KindIndexL1",
    "GameInfor_ResourceGetRateKind1L", "GameInfor_KindIndexL2", "GameInfor_ResourceGetRateKind2L",
    "GameInfor_CastleLvV", "GameInfor_ResourceLvV", "GameInfor_UnitsOrderBattleL",
    "GameInfor_TroopsL", "GameInfor_TroopsClassIndexL", "GameInfor_ClassIncreaseRateL",
    "GameInfor_ClassIndexSaveL", "GameInfor_ClassIndexSaveLC", "GameInfor_TechIndexL",
    "GameInfor_TechIndexLC", "GameInfor_TechLvL", "Battle_PeopleMax", "Battle_PeopleIncreaseRate",
    "Battle_People", "WillV", "ClickNumberV", "GameInfor_IndustryIndexL",
    "GameInfor_IndustryProductivityL", "GameInfor_IndustryIndexLC", "TradeVolumeRate",
    "GameInfor_HappyL", "GameInfor_PopulationL", "GameInfor_HappyProvideL", "GameInfor_ElementsL",
    "GameInfor_TechBuildingIndexL", "GameInfor_TechBuildingIndexLC", "GameInfor_BuildingIndexL",
    "GameInfor_BuildingIndexLC", "Country_Period", "Mony", "TechIndustryProductivityV"};

// Writes one row of ROWS (COUNTRIES of them are countries) into OUT: the
// open store, or a deferred commit's Filler. TRIM (the open store only)
// removes keys past a list's end left by an earlier, longer list (a
// single-row save; the full save starts from clean sections).
template <class Out>
class RowWriter {
 public:
  RowWriter(const CountryTable& rows, int countries, Out& out, bool trim)
      : rows_(rows), countries_(countries), ini_(out), trim_(trim) {}

  void write(int r) {
    const CountryRow& row = rows_[r];
    I_ = row.CountryIndexV;
    if (I_.size() <= sizeof shortKey_) std::memcpy(shortKey_, I_.data(), I_.size());
    // Names stored as their countries' Index texts, without gaps.
    writeIndexList("GameInfor_NeighbouringL", row.NeighbouringL);
    writeIndexList("GameInfor_OcupationCountriesL", row.OcupationCountriesL);
    num("GameInfor_CountryColorV", key("_6"), row.CountryColorV);
    text("GameInfor_CapitalCountry", key("_7"), row.CapitalCountryV);
    writeTexts("GameInfor_UnitsL", row.UnitsL);
    num("GameInfor_CastleHp", key("_12"), row.CastleHpV);
    num("GameInfor_Lv", key("_13"), row.LvV);
    num("UnitExp", I_, row.UnitExpV);
    writeTexts("GameInfor_UnitsOrderL", row.UnitsOrderL);

    const std::size_t nRes = row.ResourceIndexL.size();
    num("GameInfor_ResourceL", key("_ResourceIndexCN"), static_cast<double>(nRes));
    for (std::size_t j = 0; j < nRes; ++j) {
      text("GameInfor_ResourceIndexL", pos(j), row.ResourceIndexL[j]);
      num("GameInfor_ResourceL", pos(j), at(row.ResourceL, j, 0));
      num("GameInfor_ResourceRateL", pos(j), at(row.ResourceRateL, j, 0));
    }
    trimFrom("GameInfor_ResourceIndexL", nRes);
    trimFrom("GameInfor_ResourceL", nRes);
    trimFrom("GameInfor_ResourceRateL", nRes);

    num("GameInfor_KindIndexLC", key("_1"), static_cast<double>(row.ResourceGetKindIndex1L.size()));
    writeTexts("GameInfor_KindIndexL1", row.ResourceGetKindIndex1L);
    writeNumbers("GameInfor_ResourceGetRateKind1L", row.ResourceGetRateKind1L);
    num("GameInfor_KindIndexLC", key("_2"), static_cast<double>(row.ResourceGetKindIndex2L.size()));
    writeTexts("GameInfor_KindIndexL2", row.ResourceGetKindIndex2L);
    writeNumbers("GameInfor_ResourceGetRateKind2L", row.ResourceGetRateKind2L);

    num("GameInfor_CastleLvV", key("_23"), row.CastleLvV);
    num("GameInfor_ResourceLvV", key("_24"), row.ResourceLvV);
    writeTexts("GameInfor_UnitsOrderBattleL", row.UnitsOrderBattleL);

    num("GameInfor_TroopsL", I_, static_cast<double>(row.TroopsL.size()));
    writeNumbers("GameInfor_TroopsL", row.TroopsL);
    writeTexts("GameInfor_TroopsClassIndexL", row.TroopsClassIndexL);
    writeNumbers("GameInfor_ClassIncreaseRateL", row.TroopsClassIncreaseRateL);
    writeTexts("GameInfor_ClassIndexSaveL", row.ClassIndexSaveL);
    num("GameInfor_ClassIndexSaveLC", I_, static_cast<double>(row.ClassIndexSaveL.size()));

    writeTexts("GameInfor_TechIndexL", row.TechIndexL);
    num("GameInfor_TechIndexLC", I_, static_cast<double>(row.TechIndexL.size()));
    for (std::size_t j = 0; j < row.TechIndexL.size(); ++j)
      num("GameInfor_TechLvL", pos(j), at(row.TechLvL, j, 1));
    trimFrom("GameInfor_TechLvL", row.TechIndexL.size());

    num("Battle_PeopleMax", I_, row.PeopleMaxV);
    num("Battle_PeopleIncreaseRate", I_, row.PeopleIncreaseRateV);
    num("Battle_People", I_, row.PeopleV);
    num("WillV", I_, row.WillV);
    num("ClickNumberV", I_, row.ClickNumberV);

    writeTexts("GameInfor_IndustryIndexL", row.IndustryIndexL);
    for (std::size_t j = 0; j < row.IndustryIndexL.size(); ++j)
      num("GameInfor_IndustryProductivityL", pos(j), at(row.IndustryProductivityL, j, 0));
    trimFrom("GameInfor_IndustryProductivityL", row.IndustryIndexL.size());
    num("GameInfor_IndustryIndexLC", I_, static_cast<double>(row.IndustryIndexL.size()));
    num("TradeVolumeRate", I_, row.TradeVolumeRateV);

    for (std::size_t j = 0; j < row.HappyL.size(); ++j) {
      numText("GameInfor_HappyL", pos(j), row.HappyL[j]);
      numText("GameInfor_PopulationL", pos(j), at(row.PopulationL, j, 0));
      numText("GameInfor_HappyProvideL", pos(j), at(row.HappyProvideL, j, 0));
    }
    for (std::size_t j = 0; j < row.ElementsL.size(); ++j)
      numText("GameInfor_ElementsL", pos(j), row.ElementsL[j]);

    writeTexts("GameInfor_TechBuildingIndexL", row.TechBuildingIndexL);
    num("GameInfor_TechBuildingIndexLC", I_, static_cast<double>(row.TechBuildingIndexL.size()));
    writeTexts("GameInfor_BuildingIndexL", row.BuildingIndexL);
    num("GameInfor_BuildingIndexLC", I_, static_cast<double>(row.BuildingIndexL.size()));
    text("Country_Period", I_, row.PeriodV);
    num("Mony", I_, row.MonyV);
    num("TechIndustryProductivityV", I_, row.TechIndustryProductivityV);
  }

 private:
  // Keys are built after the row's "I_" in one buffer, not a new text per
  // key (nor an allocation per row); each is used before the next is built.
  std::string_view key(std::string_view suffix) {
    const std::size_t n = I_.size() + suffix.size();
    if (n <= sizeof shortKey_) {
      std::memcpy(shortKey_ + I_.size(), suffix.data(), suffix.size());
      return {shortKey_, n};
    }
    longKey_.assign(I_);  // an index text too long for the buffer
    longKey_.append(suffix);
    return longKey_;
  }
  std::string_view pos(std::size_t j) {
    char digits[24];
    digits[0] = '_';
    const auto end = std::to_chars(digits + 1, digits + sizeof digits, j).ptr;
    return key({digits, static_cast<std::size_t>(end - digits)});
  }
  static double at(const NumberList& l, std::size_t j, double def) { return j < l.size() ? l[j] : def; }
  void num(std::string_view s, std::string_view k, double v) { ini_.writeReal(s, k, v); }
  void numText(std::string_view s, std::string_view k, double v) {
    char digits[eng::kExactNumberChars];
    ini_.writeString(s, k, eng::ExactNumberText(v, digits));
  }
  void text(std::string_view s, std::string_view k, std::string_view v) { ini_.writeString(s, k, v); }
  void trimFrom(std::string_view s, std::size_t n) {
    if constexpr (std::is_same_v<Out, eng::IniStore>) {
      if (!trim_) return;
      for (std::size_t j = n; ini_.keyExists(s, pos(j)); ++j) ini_.keyDelete(s, pos(j));
    }
  }
  void writeTexts(std::string_view s, const NameList& l) {
    for (std::size_t j = 0; j < l.size(); ++j) text(s, pos(j), l[j]);
    trimFrom(s, l.size());
  }
  void writeNumbers(std::string_view s, const NumberList& l) {
    for (std::size_t j = 0; j < l.size(); ++j) num(s, pos(j), l[j]);
    trimFrom(s, l.size());
  }
  void writeIndexList(std::string_view s, const NameList& names) {
    std::size_t j = 0;
    for (const std::string& name : names) {
      int r = rows_.find(name, countries_);
      if (r < 0 || r >= countries_) continue;  // no such country: no entry, no gap
      text(s, pos(j++), rows_[r].CountryIndexV);
    }
    trimFrom(s, j);
  }

  const CountryTable& rows_;
  int countries_;
  Out& ini_;
  bool trim_;
  std::string_view I_;  // the row's index text, while the row is written
  char shortKey_[64];
  std::string longKey_;
};

// The full save's rows, written on the writer thread from a copy of the
// country table taken at the save (its name index with it, which the
// neighbour lists are resolved by). The copy is kept by the store from save
// to save, so that taking it again reuses the lists' room.
class RowsCopy final : public eng::IniStore::FillJob {
 public:
  void take(const Global& g) {
    rows_ = g.OrvaneGameInforG;
    countries_ = g.CountryNumberV;
  }
  void fill(eng::IniStore::Filler& into) const override {
    RowWriter<eng::IniStore::Filler> rows(rows_, countries_, into, false);
    for (int r = 0; r < countries_; ++r) rows.write(r);
  }

 private:
  CountryTable rows_;
  int countries_ = 0;
};

void WriteCountedTexts(eng::IniStore& ini, std::string_view countSection, std::string_view countKey,
                       std::string_view section, const NameList& list) {
  ini.writeReal(countSection, countKey, static_cast<double>(list.size()));
  for (std::size_t j = 0; j < list.size(); ++j) ini.writeString(section, std::to_string(j), list[j]);
}

}  // namespace

void CommitRunningStore(eng::IniStore& ini) {
  ini.close();
  ini.open(kRunningStore);
}

void DeleteRunningStore(eng::IniStore& ini) {
  if (ini.isOpen() && ini.openName() == kRunningStore) ini.discard();
  if (ini.fileExists(kRunningStore)) ini.fileDelete(kRunningStore);
}

void SaveSubSc(const Global& g, eng::IniStore& ini, int row) {
  if (row < 0 || row >= g.CountryNumberV) return;  // the monsters' row is never saved
  RowWriter<eng::IniStore>(g.OrvaneGameInforG, g.CountryNumberV, ini, true).write(row);
}

void TurnSaveSc(const Global& g, eng::IniStore& ini) {
  if (g.GameOverKey != 0) return;
  // 2. Global keys, each in a section of its own name.
  ini.writeString("HighPeriodV", "HighPeriodV", g.HighPeriodV);
  ini.writeReal("BuildingLandmarkV", "BuildingLandmarkV", g.BuildingLandmarkV);
  ini.writeReal("LosingTerritoryV", "LosingTerritoryV", g.Quests.LosingTerritoryV);
  ini.writeReal("MonsterArmyDefeatV", "MonsterArmyDefeatV", g.MonsterArmyDefeatV);
  ini.writeReal("TurnNumber", "TurnNumber", g.TurnNumberV);
  ini.writeReal("Will", "Will", g.WillV);
  ini.writeReal("ConferenceScoreSave", "ConferenceScoreSave", g.Remnant.ConferenceScoreSaveV);
  ini.writeReal("ConferenceScore", "ConferenceScore", g.Remnant.ConferenceScoreV);
  // 3. Clean sections for everything rewritten below.
  for (std::string_view s : {"ConferenceResourceLC", "ConferenceL", "GameInfor_LandmarkNoteL",
                             "GameInfor_MyLandmarkLC", "GameInfor_MyLandmarkL"})
    ini.sectionDelete(s);
  for (std::string_view s : kRowSections) ini.sectionDelete(s);
  // 4.-6. Conference and landmark lists.
  WriteCountedTexts(ini, "ConferenceResourceLC", "ConferenceResourceLC", "ConferenceL",
                    g.Remnant.ConferenceResourceL);
  for (std::size_t i = 0; i < g.LandmarkL.size(); ++i)
    ini.writeReal("GameInfor_LandmarkNoteL", g.LandmarkL[i],
                  i < g.LandmarkNoteL.size() ? g.LandmarkNoteL[i] : 0);
  WriteCountedTexts(ini, "GameInfor_MyLandmarkLC", "GameInfor_MyLandmarkLC", "GameInfor_MyLandmarkL",
                    g.MyLandmarkL);
  // 7. Every country row: copied here, its thousands of keys written by the
  // writer thread into the closed store as the next frame begins, before it
  // builds the text, so that this frame pays only for the copy. Whatever reads or changes the store meanwhile waits for
  // the keys. 8. Then committed there, so that no frame waits for the disk.
  ini.fillJob<RowsCopy>().take(g);
  ini.closeDeferredFilled();
  ini.open(kRunningStore);
}

void MainItemsBagSaveSc(const Global& g, eng::IniStore& ini) {
  for (std::size_t i = 0; i < 40; ++i)
    ini.writeString("ItemsBag", std::to_string(i), i < g.Adventure.MainItemsBagL.size() ? g.Adventure.MainItemsBagL[i] : "-1");
}
