#pragma once
// A small world for the technology tests: the economy fixture's countries
// and data records, a handful of technologies written as field maps, and a
// running-game store in a scratch folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "../economy/fixture.h"
#include "data/stores.h"
#include "engine/ini_store.h"
#include "tech/tech_engine.h"
#include "tech/tech_tables.h"

namespace tfx {

// The field names of the shipped "Tech.txt" (it has no "Granary").
inline const fx::Record kTechFields = {
    "Index", "Name", "Period", "Importance", "Explanation", "IncreaseResource", "IncreaseResourceCoefficient",
    "IncreaseResourceCoefficientIndex", "IndustryIndex1", "IndustryIndex2", "IndustryProductivity",
    "TradeVolumeRate", "ClassIncreaseIndex", "ClassIncreaseCoefficient", "CitizenLevel", "CitizenNumber",
    "HappyIndex", "HappyCoefficient", "House", "EInterval", "BuildingIndex1", "BuildingIndex2", "NeedResource1",
    "NeedResource2", "NeedResource3", "NeedCoefficient1", "NeedCoefficient2", "NeedCoefficient3",
    "NeedIndexNumber1", "NeedIndexNumber2", "NeedIndexNumber3", "Prerequisites1", "Prerequisites2",
    "Prerequisites3", "PrerequisitesLv1", "PrerequisitesLv2", "PrerequisitesLv3", "Reason", "Emotion", "Idea",
    "Sense", "Radius", "Angle", "Radius1", "Angle1", "Radius2", "Angle2"};

using Fields = std::map<std::string, std::string>;

// One technology: every field -1 unless given, elements and places 0.
inline fx::Record Tech(const std::string& index, const std::string& period, const Fields& f = {}) {
  fx::Record r;
  for (const std::string& name : kTechFields) {
    std::string v = "-1";
    if (name == "Index" || name == "Name") v = index;
    if (name == "Period") v = period;
    if (name == "Importance" || name == "Reason" || name == "Emotion" || name == "Idea" || name == "Sense" ||
        name.rfind("Radius", 0) == 0 || name.rfind("Angle", 0) == 0)
      v = "0";
    auto it = f.find(name);
    if (it != f.end()) v = it->second;
    r.push_back(v);
  }
  return r;
}

class ScratchStore {
 public:
  ScratchStore() {
    std::string pattern = (std::filesystem::temp_directory_path() / "orvane-tech-XXXXXX").string();
    if (::mkdtemp(pattern.data())) dir_ = pattern;
    ini.setDirectory(dir_);
    ini.open(kRunningStore);
  }
  ~ScratchStore() {
    ini.discard();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  // The committed value on disk, once a commit waiting for the writer
  // thread has landed (as it does when the next frame begins).
  std::string committed(const std::string& section, const std::string& key) {
    ini.flush();
    eng::IniStore reader(dir_);
    reader.open(kRunningStore);
    std::string v = reader.readString(section, key, "-");
    reader.discard();
    return v;
  }
  eng::IniStore ini;

 private:
  std::filesystem::path dir_;
};

struct TechWorld : fx::World {
  ScratchStore store;
  bool treeRoom = false;

  TechWorld() {
    g.HighPeriodV = "Ancient";
    g.ResourceHappyIndexL.assign(6, {});
  }

  // The technologies, with the era counts start-up derives from them.
  void techs(const std::vector<fx::Record>& records) {
    fx::SetTable(g.TechItemL, g.TechRawDataG, g.TechNumberV, kTechFields, records);
    g.AI.PeriodNL.assign(g.PeriodL.size(), 0);
    g.Tech.PeriodImportanceNL.assign(g.PeriodL.size(), 0);
    g.TechIncreaseResourceL.clear();
    for (const fx::Record& r : records) {
      const int e = econ::StockPos(g.PeriodL, r[2]);
      if (e >= 0) {
        g.AI.PeriodNL[static_cast<std::size_t>(e)] += 1;
        if (r[3] == "1") g.Tech.PeriodImportanceNL[static_cast<std::size_t>(e)] += 1;
      }
      g.TechIncreaseResourceL.push_back(r[5]);
    }
    g.TechIncreaseResourceL_Period = g.TechIncreaseResourceL;
    econ::ResetEconomyTables(g);
    tech::ResetTechTables(g);
  }
  int techNo(const std::string& index) { return tech::GetTechTables(g).record(index); }

  tech::TechEnv env() {
    tech::TechEnv e{g, store.ini};
    e.treeRoom = treeRoom;
    return e;
  }
  // One call of the engine on ROW for INDEX, as a caller makes it.
  void run(tech::TechItemContext& c, tech::TechMode mode, int row, const std::string& index) {
    tech::TechEnv e = env();
    tech::TechCSc(e, c, row);
    tech::TechStepSc(e, c, row, techNo(index));
    tech::TechItemSc(e, c, mode, row, techNo(index));
  }
  double level(int row, const std::string& index) { return tech::TechLevelOf(g, row, index); }
  void setLevel(int row, const std::string& index, double lv) {
    CountryRow& r = g.OrvaneGameInforG[row];
    const int p = econ::StockPos(r.TechIndexL, index);
    if (p < 0) {
      r.TechIndexL.push_back(index);
      r.TechLvL.push_back(lv);
    } else {
      r.TechLvL[static_cast<std::size_t>(p)] = lv;
    }
  }
};

}  // namespace tfx
