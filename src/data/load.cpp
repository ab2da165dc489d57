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
#include "data/save_tables.h"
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
    // The row's sections in their order: the single fields and the open
    // lists alone, the counted lists with the lists that share their
    // positions (the first section of such a group reads it whole).
    for (std::size_t k = 0; k < kRowSectionCount; ++k) {
      const RowSection& e = kRowSections[k];
      switch (e.kind) {
        case RowSection::kIndexNames: readIndexList(e.name, row.*e.names); break;  // Index texts back to names
        case RowSection::kOpenNames: readOpenNames(e.name, row.*e.names); break;
        case RowSection::kNumber:
          row.*e.number = num(e.name, key(e.suffix), row.*e.number, e.range);
          break;
        case RowSection::kText: {
          std::string t = text(e.name, key(e.suffix), row.*e.text);
          row.*e.text = e.era ? ValidEra(g_, std::move(t)) : std::move(t);
          break;
        }
        case RowSection::kNumberTexts: {
          // A fixed list, replaced in place.
          NumberList& l = row.*e.numbers;
          const std::size_t n = (row.*e.alongNumbers).size();
          for (std::size_t h = 0; h < n && h < l.size(); ++h) l[h] = num(e.name, pos(h), l[h], e.range);
          break;
        }
        default: readGroup(static_cast<RowSectionId>(k), row); break;
      }
    }
  }

 private:
  const RowSection& S(RowSectionId k) const { return kRowSections[k]; }
  // The counted lists, at their group's first section.
  void readGroup(RowSectionId k, CountryRow& row) {
    switch (k) {
      case kRow_Resource: {  // stock: Index texts, amounts and rates
        const RowSection &amounts = S(kRow_Resource), &ids = S(kRow_ResourceIndex), &rates = S(kRow_ResourceRate);
        if (!has(amounts.name, key(amounts.suffix))) break;
        const int c = count(amounts.name, key(amounts.suffix), resources_.size());
        row.ResourceIndexCN = c;
        row.ResourceL.clear();
        row.ResourceRateL.clear();
        row.ResourceIndexL.clear();
        for (int j = 0; j < c; ++j) {
          std::string id = text(ids.name, pos(j), kNone);
          if (!resources_.count(id)) continue;
          row.ResourceIndexL.push_back(id);
          row.ResourceL.push_back(num(amounts.name, pos(j), amounts.fill, amounts.range));
          row.ResourceRateL.push_back(num(rates.name, pos(j), rates.fill, rates.range));
        }
        break;
      }
      case kRow_KindCounts: {
        const RowSection& counts = S(kRow_KindCounts);
        readKinds(key(counts.suffix2), S(kRow_Kind2), S(kRow_KindRate2), g_.ResourceKindL2, row);
        readKinds(key(counts.suffix), S(kRow_Kind1), S(kRow_KindRate1), g_.ResourceKindL1, row);
        break;
      }
      case kRow_Troops: {  // classes and counts stay paired
        const RowSection& troops = S(kRow_Troops);
        if (has(troops.name, I_))
          readPairs(count(troops.name, I_, classes_.size()), S(kRow_TroopsClass), classes_, troops, row);
        break;
      }
      case kRow_ClassRate: {  // classes ever held and their rates
        const RowSection& n = S(kRow_ClassSaveCount);
        if (has(n.name, I_))
          readPairs(count(n.name, I_, classes_.size()), S(kRow_ClassSave), classes_, S(kRow_ClassRate), row);
        break;
      }
      case kRow_Tech: {
        // The first five are always the data's first five records.
        const RowSection &n = S(kRow_TechCount), &ids = S(kRow_Tech), &levels = S(kRow_TechLv);
        const int c = has(n.name, I_) ? count(n.name, I_, techs_.size()) : 5;
        int pIndex = ListFind(g_.TechItemL, "Index");
        row.TechIndexL.clear();
        row.TechLvL.clear();
        for (int t = 0; t < c; ++t) {
          std::string id = t < 5 ? g_.TechRawDataG.at(pIndex < 0 ? -1 : t, pIndex).text() : text(ids.name, pos(t), kNone);
          if (!techs_.count(id)) continue;
          row.TechIndexL.push_back(id);
          row.TechLvL.push_back(num(levels.name, pos(t), levels.fill, levels.range));
        }
        break;
      }
      case kRow_Industry: {
        const RowSection& n = S(kRow_IndustryCount);
        if (has(n.name, I_))
          readPairs(count(n.name, I_, industries_.size()), S(kRow_Industry), industries_, S(kRow_Productivity), row);
        break;
      }
      // Buildings (empty at this point).
      case kRow_TechBuilding: readCountedKnown(S(kRow_TechBuildingCount), S(kRow_TechBuilding), row); break;
      case kRow_Building: readCountedKnown(S(kRow_BuildingCount), S(kRow_Building), row); break;
      default: break;  // read with its group
    }
  }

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
  void readKinds(const std::string& countKey, const RowSection& names, const RowSection& rates,
                 const NameList& known, CountryRow& row) {
    const RowSection& counts = S(kRow_KindCounts);
    if (!has(counts.name, countKey)) return;
    KeySet kinds(known.begin(), known.end());
    readPairs(count(counts.name, countKey, kinds.size()), names, kinds, rates, row);
  }
  // Entries 0..n-1 of a counted list of names (KEYS) with their paired
  // numbers (NUMS). An absent key, or one that KNOWN lacks, is dropped with
  // its number, so the two stay aligned.
  void readPairs(int n, const RowSection& keys, const KeySet& known, const RowSection& nums, CountryRow& row) {
    NameList& outKeys = row.*keys.names;
    NumberList& outNums = row.*nums.numbers;
    outKeys.clear();
    outNums.clear();
    for (int t = 0; t < n; ++t) {
      std::string k = text(keys.name, pos(t), kNone);
      if (!known.count(k)) continue;
      outKeys.push_back(std::move(k));
      outNums.push_back(num(nums.name, pos(t), nums.fill, nums.range));
    }
  }
  void readCountedKnown(const RowSection& counted, const RowSection& names, CountryRow& row) {
    const int n = count(counted.name, I_, buildings_.size());
    NameList& out = row.*names.names;
    for (int t = 0; t < n; ++t) {
      std::string id = text(names.name, pos(t), kNone);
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

namespace {

// One saved list back into the shared state.
void ReadSavedList(Global& g, eng::IniStore& ini, DamageReport& damage, const SavedList& l) {
  NameList& out = l.list(g);
  if (l.fixed > 0) {
    // Slots replaced in place; one naming neither an item nor a resource
    // the data has is emptied (and written back so), rather than kept and
    // drawn as some other item.
    out.resize(l.fixed, std::string(l.startText));
    for (std::size_t i = 0; i < l.fixed; ++i) {
      const std::string k = std::to_string(i);
      std::string slot = ini.readString(l.section, k, l.startText);
      if (l.keep == SavedList::kItemOrResource && slot != l.startText &&
          IDFindSc(slot, g.ItemsItemL, g.ItemsRawDataG, g.ItemsNumberV) < 0 &&
          IDFindSc(slot, g.ResourceItemL, g.ResourceRawG, g.ResourceIndexNumberV) < 0) {
        damage.noteUnknown(l.section, k, slot, "item or resource", "the slot is emptied");
        slot = std::string(l.startText);
        ini.writeString(l.section, k, slot);
      }
      out[i] = std::move(slot);
    }
    return;
  }
  out.clear();
  const int n = Count(ini, damage, l.countSection, l.countKey, static_cast<std::size_t>(std::max(l.records(g), 0)));
  for (int i = 0; i < n; ++i) {
    const std::string k = std::to_string(i);
    switch (l.keep) {
      case SavedList::kPresent:
        if (ini.keyExists(l.section, k)) out.push_back(ini.readString(l.section, k, kNone));
        break;
      case SavedList::kNamed:  // an entry that reads -1 names nothing
        if (std::string t = ini.readString(l.section, k, kNone); t != kNone) out.push_back(std::move(t));
        break;
      case SavedList::kBuilding:
        if (std::string b = ini.readString(l.section, k, kNone);
            IDFindSc(b, g.BuildingItemL, g.BuildingInfG, g.BuildingNumberV) >= 0)
          out.push_back(std::move(b));
        break;
      case SavedList::kItemOrResource: break;  // a fixed list's rule
    }
  }
}

}  // namespace

void LoadSc(Global& g, eng::IniStore& ini) {
  DamageReport damage(ini.openName());
  // 1.-4., 8. The single values.
  for (const SavedValue& v : GameValues()) ReadSavedValue(g, ini, damage, v);
  g.HighPeriodV = ValidEra(g, g.HighPeriodV);
  // The player's country by its Index.
  int me = IDFindSc(g.Map.MyCountryIndexV, g.OrvaneItemL, g.OrvaneG, g.CountryNumberV);
  g.MyCountryV = me < 0 ? std::string(kNone)
                        : FIndVariableSc("CountryName", g.OrvaneItemL, g.OrvaneG, me).text();
  g.Adventure.MainKingLvV = lv_expSC("lv", g.Adventure.MainKingExperienceV);
  // 5.-7., 9., 11. The bag ("-1" is an empty slot), titles in the order
  // won, the conference's resources and the player's landmarks.
  for (const SavedList& l : SavedLists()) ReadSavedList(g, ini, damage, l);
  // 10. Notes of the landmarks the current data has.
  g.LandmarkNoteL.resize(g.LandmarkL.size(), kLandmarkNoteStart);
  for (std::size_t i = 0; i < g.LandmarkL.size(); ++i)
    g.LandmarkNoteL[i] = StoredNumber(ini, damage, kLandmarkNoteSection, g.LandmarkL[i], kLandmarkNoteStart, kCount);
  // 12. Options.
  for (const SavedValue& v : OptionValues()) ReadSavedValue(g, ini, damage, v);
  g.AttackTimeV = g.RevoltingTimeV;
  // 13.
  GameStartSc(g);

  RowReader rows(g, ini, damage);
  for (int r = 0; r < g.CountryNumberV; ++r) rows.read(r);
  g.OrvaneGameInforG.noteChanged();  // every row as saved
}
