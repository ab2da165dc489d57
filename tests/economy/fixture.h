/*
 * Builds small, fully controlled worlds for tests by writing records straight into the shared
 * Global state that the economy code reads. A World starts with the constant tables and four empty
 * data tables; a test then replaces the tables it needs, adds countries and adjusts their rows.
 * Each change of a data table, and each added country, ends with a reset of the economy's tables,
 * so lookups do not go on using earlier data. Turns are then run on the same Global and random
 * generator.
 */
#pragma once
// A small world for the economy tests: the constant tables of start-up, a few
// data records written as tables, and country rows with their start values.
#include <initializer_list>
#include <string>
#include <vector>

#include "data/global.h"
#include "data/startup.h"
#include "economy/economy.h"
#include "economy/tables.h"
#include "engine/random.h"
#include "map/territory.h"

namespace fx {

using Record = std::vector<std::string>;

// Fills a field-name list, a grid and a count from FIELDS and RECORDS.
inline void SetTable(NameList& names, DataGrid& grid, int& count, const Record& fields,
                     const std::vector<Record>& records) {
  names = fields;
  // The grid gets two rows more than there are records, and the count leaves them out: 3 records
  // give 5 rows and a count of 3.
  grid.reset(static_cast<int>(records.size()) + 2, static_cast<int>(fields.size()));
  // Values are matched to fields by position. A short record leaves its remaining cells as the
  // reset made them, and values beyond the last field are dropped.
  for (std::size_t r = 0; r < records.size(); ++r)
    for (std::size_t f = 0; f < fields.size() && f < records[r].size(); ++f)
      grid.cell(static_cast<int>(r), static_cast<int>(f)) = eng::Cell(records[r][f]);
  count = static_cast<int>(records.size());
}

inline const Record kResourceFields = {"Index", "Name", "Kind1", "Kind2", "Period", "ProductKey", "Value"};
// "Landmark" has to stay second, because buildings() reads it from the record by position.
inline const Record kBuildingFields = {"Index", "Landmark", "IncreaseResource", "IncreaseResourceCoefficient",
                                       "Industry", "TradeVolume", "NeedResource1", "NeedCoefficient1",
                                       "NeedResource2", "NeedCoefficient2", "NeedResource3", "NeedCoefficient3",
                                       "NeedResource4", "NeedCoefficient4", "CitizenLevel", "CitizenNumber"};
inline const Record kIndustryFields = {"Index", "Period", "Board", "X", "Y", "NeedResource1", "NeedCoefficient1",
                                       "NeedResource2", "NeedCoefficient2", "NeedResource3", "NeedCoefficient3",
                                       "IncreaseResource", "IncreaseResourceCoefficient"};
inline const Record kClassFields = {"Index", "Name", "UnitClass", "Period", "Hp", "PhysicalShortDamage",
                                    "PhysicalLongDamage", "Range", "BasicSpeed", "Maneuverability", "Increase",
                                    "Direct", "Skill", "Specialty", "AdvantageTile1", "AdvantageTile2",
                                    "DrawClass", "DrawX", "DrawY", "LSDrawSame", "NeedResource1",
                                    "NeedCoefficient1", "NeedResource2", "NeedCoefficient2", "NeedResource3",
                                    "NeedCoefficient3", "Reason", "Emotion", "Idea", "Sense"};

// One turn in which nobody acts: the map pass with the economy due, then the
// trade demand emptied as End Turn does.
inline void IdleTurn(Global& g, eng::Random& rng) {
  // The key is raised for this one pass only, so a later direct call of the map step does not find
  // the economy due again.
  g.Turn.TurnStartKey = 1;
  MapSystemStepSc(g, rng);
  g.Turn.TurnStartKey = 0;
  g.Economy.TradeResourceL.clear();
  g.Economy.TradeCountriesLL.clear();
}

// Names "L0", "L1", ... of N lands.
inline NameList Lands(int n) {
  // Lands(3) gives "L0", "L1", "L2"; zero or a negative number gives an empty list.
  NameList names;
  for (int i = 0; i < n; ++i) names.push_back(std::string("L").append(std::to_string(i)));
  return names;
}

struct World {
  Global g;
  // The fixed seed makes a test draw the same random numbers on every run.
  eng::Random rng{7};
  econ::EconomyContext c;

  World() {
    SetConstantTables(g);
    g.ColorList = {1, 2, 3, 4, 5, 6, 7};
    g.ResourceKindL1 = {"Food", "Natural", "Animal", "Metal", "Jewelry", "Precious metal"};
    g.ResourceKindL2 = {"Crop", "Pasture", "Livestock", "Quarrying"};
    g.CountryNumberV = 0;
    // An empty list still sets the field names: here the grid gets 2 rows of 7 columns and the
    // count is 0.
    resources({});
    buildings({});
    industries({});
    classes({});
  }

  // Replaces the whole table, so a test must pass all its records in one call; a second call does
  // not add to the first.
  void resources(const std::vector<Record>& r) {
    SetTable(g.ResourceItemL, g.ResourceRawG, g.ResourceIndexNumberV, kResourceFields, r);
    econ::ResetEconomyTables(g);
  }
  void buildings(const std::vector<Record>& r) {
    SetTable(g.BuildingItemL, g.BuildingInfG, g.BuildingNumberV, kBuildingFields, r);
    // Both landmark lists are rebuilt in step, one zero note per landmark. Records {"A", "1"} and
    // {"B", "0"} leave only "A" with a single 0.
    g.LandmarkL.clear();
    g.LandmarkNoteL.clear();
    for (const Record& b : r)
      if (b.size() > 1 && b[1] == "1") {
        g.LandmarkL.push_back(b[0]);
        g.LandmarkNoteL.push_back(0);
      }
    econ::ResetEconomyTables(g);
  }
  void industries(const std::vector<Record>& r) {
    SetTable(g.IndustryItemL, g.IndustryRawG, g.IndustryIndexNumberV, kIndustryFields, r);
    econ::ResetEconomyTables(g);
  }
  void classes(const std::vector<Record>& r) {
    SetTable(g.ClassItemL, g.ClassRawDataG, g.ClassNumberV, kClassFields, r);
    econ::ResetEconomyTables(g);
  }

  // Adds a country row with the start values of a new game; returns its row.
  int country(const std::string& name, const NameList& neighbours = {}, const NameList& produces = {}) {
    // The new row takes the old count. In an empty world the first country gets row 0 and the
    // blank row goes to 1; the next country overwrites row 1 and the blank row moves to 2.
    int row = g.CountryNumberV++;
    CountryRow& r = g.OrvaneGameInforG[row];
    r = CountryRow{};
    r.CountryNameV = name;
    r.CountryIndexV = name;
    r.ONeighbouringL = neighbours;
    r.OLandNeighbouringL = neighbours;
    r.CountryColorV = -1;
    r.CapitalCountryV = name;
    r.LvV = 1;
    r.UnitsOrderL = {name};
    r.CastleLvV = 1;
    r.ResourceLvV = 1;
    // The troop lists run in parallel: one troop of size 0, its class and its increase rate share
    // position 0.
    r.TroopsL = {0};
    r.TroopsClassIndexL = {"Warriors"};
    r.PeopleV = 500;
    r.PeopleIncreaseRateV = 1;
    r.TroopsClassIncreaseRateL = {1};
    r.PeopleMaxV = 500;
    r.ClassIndexSaveL = {"Warriors"};
    r.TechIndexL = {"Chiefdom", "Pastoralism", "Agriculture", "Religion", "Warriors"};
    r.TechLvL = {1, 1, 1, 1, 1};
    r.WillV = 350;
    r.ProductionResourceL = produces;
    r.IndustryIndexL = {"Crop", "Pasture", "Jewelry", "Cloth", "Clothes", "Meat"};
    r.ResourceGetKindIndex1L = {"Jewelry"};
    r.ResourceGetRateKind1L = {1};
    r.ResourceGetKindIndex2L = {"Crop", "Pasture"};
    r.ResourceGetRateKind2L = {1, 1};
    r.PopulationL = {1000, 0, 0, 0, 0, 0};
    // One productivity for each of the six industries listed above, matched by position, so both
    // lists must change length together.
    r.IndustryProductivityL = NumberList(6, 1);
    r.TradeVolumeRateV = 1;
    r.HappyL = NumberList(6, 0);
    r.HappyProvideL = NumberList(6, 1);
    r.ElementsL = NumberList(4, 0);
    r.PeriodV = "Ancient";
    r.TechIndustryProductivityV = 1;
    r.OcupationCountriesL = {name};
    // The monsters' row follows the last country.
    g.OrvaneGameInforG[g.CountryNumberV] = CountryRow{};
    // The fields were written through a reference to the row, so the table is told of the change
    // explicitly.
    g.OrvaneGameInforG.noteChanged();
    econ::ResetEconomyTables(g);
    return row;
  }

  // The name must belong to a country already added, since the row found is used directly as the
  // index.
  CountryRow& row(const std::string& name) { return g.OrvaneGameInforG[econ::FindCountryRow(g, name)]; }

  // Gives the capital a stock entry.
  static void stock(CountryRow& r, const std::string& index, double amount, double rate = 0) {
    // Sets the amount and does not add to it: 5 followed by 3 leaves one entry of 3. Leaving out
    // the rate on a later call puts it back to 0. A new index is appended to all three lists to
    // keep their positions aligned.
    int p = econ::StockPos(r.ResourceIndexL, index);
    if (p < 0) {
      r.ResourceIndexL.push_back(index);
      r.ResourceL.push_back(amount);
      r.ResourceRateL.push_back(rate);
    } else {
      r.ResourceL[static_cast<std::size_t>(p)] = amount;
      r.ResourceRateL[static_cast<std::size_t>(p)] = rate;
    }
  }
  static double amount(const CountryRow& r, const std::string& index) {
    // A missing entry gives -1, which tells it apart from a stock that is held but empty.
    int p = econ::StockPos(r.ResourceIndexL, index);
    return p < 0 ? -1 : r.ResourceL[static_cast<std::size_t>(p)];
  }
};

}  // namespace fx
