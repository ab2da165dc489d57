#pragma once
// The country table: one row per country of "Orvane.txt" in file order, plus
// the monsters' row just after the last country. Every row field has one
// name; code reaches a field by member, or by its number where rules count
// fields. Lists belong to their row and are edited in place.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/instance.h"
#include "engine/registry.h"

using NameList = std::vector<std::string>;
using NumberList = std::vector<double>;

// "-1" is the text of a name or key that is none (an empty slot, no country).
inline constexpr std::string_view kNone = "-1";

struct CountryRow {
  std::string CountryNameV = "0";            // 0
  double CountryX = 0;                       // 1
  double CountryY = 0;                       // 2
  NameList ONeighbouringL;                   // 3
  NameList NeighbouringL;                    // 4
  NameList OcupationCountriesL;              // 5
  double CountryColorV = 0;                  // 6
  std::string CapitalCountryV = "0";         // 7
  eng::Handle CountryPointOID;               // 8
  double UnitV = 0;                          // 9
  double MapV = 0;                           // 10
  NameList UnitsL;                           // 11
  double CastleHpV = 0;                      // 12
  double LvV = 0;                            // 13
  NameList UnitsOrderL;                      // 14
  NumberList ResourceL;                      // 15
  double DistributionV = 0;                  // 16
  double VarianceV = 0;                      // 17
  double Spare18V = 0, Spare19V = 0, Spare20V = 0, Spare21V = 0, Spare22V = 0;  // 18-22
  double CastleLvV = 0;                      // 23
  double ResourceLvV = 0;                    // 24
  double AttackV = 0;                        // 25
  double HpV = 0;                            // 26
  double LuckV = 0;                          // 27
  std::string ClassIndexV = "0";             // 28
  NameList UnitsOrderBattleL;                // 29
  double Spare30V = 0;                       // 30
  NumberList TroopsL;                        // 31
  double StrengthLv = 0;                     // 32
  double PerceptionLv = 0;                   // 33
  double IntelligenceLv = 0;                 // 34
  double ServiceLv = 0;                      // 35
  NameList TroopsClassIndexL;                // 36
  double Spare37V = 0, Spare38V = 0, Spare39V = 0;  // 37-39
  double PeopleV = 0;                        // 40
  NumberList ResourceRateL;                  // 41
  double PeopleIncreaseRateV = 0;            // 42
  NumberList TroopsClassIncreaseRateL;       // 43
  double PeopleMaxV = 0;                     // 44
  NameList ClassIndexSaveL;                  // 45
  NameList TechIndexL;                       // 46
  NumberList TechLvL;                        // 47
  double WillV = 0;                          // 48
  std::string CountryIndexV = "0";           // 49
  NameList ResourceIndexL;                   // 50
  double UnitExpV = 0;                       // 51
  double ClickNumberV = 0;                   // 52
  NameList OLandNeighbouringL;               // 53
  double AltitudeRangeV = 0;                 // 54
  double HillsNumberV = 0;                   // 55
  double ForestRateV = 0;                    // 56
  double SwampKey = 0;                       // 57
  double RiverV = 0;                         // 58
  double VolcanoKey = 0;                     // 59
  NameList ProductionResourceL;              // 60
  double ResourceIndexCN = 0;                // 61
  double MyNeighbouringCountryKey = 0;       // 62
  NameList IndustryIndexL;                   // 63
  NameList ResourceGetKindIndex1L;           // 64
  NumberList ResourceGetRateKind1L;          // 65
  NameList ResourceGetKindIndex2L;           // 66
  NumberList ResourceGetRateKind2L;          // 67
  NumberList PopulationL;                    // 68
  NumberList IndustryProductivityL;          // 69
  double TradeVolumeRateV = 0;               // 70
  NumberList HappyL;                         // 71
  NumberList HappyProvideL;                  // 72
  NumberList ElementsL;                      // 73
  NameList InformationL;                     // 74
  NameList TechBuildingIndexL;               // 75
  NameList BuildingIndexL;                   // 76
  NameList ProductsIndexL;                   // 77
  std::string PeriodV = "0";                 // 78
  double MonyV = 0;                          // 79
  double TechIndustryProductivityV = 0;      // 80

  // A field by number, for the rules that count fields. Empty for a number
  // outside 0..80.
  using FieldPtr = std::variant<std::monostate, double*, std::string*, NameList*, NumberList*,
                                eng::Handle*>;
  FieldPtr field(int number);
  // The field as a script sees it; nullopt for an unknown number.
  std::optional<eng::ScriptValue> scriptField(int number) const;
};

inline constexpr int kCountryFields = 81;
inline constexpr int kCountryRows = 200;

// The field's number for its name ("CapitalCountryV" -> 7), or -1.
int CountryFieldNumber(std::string_view name);
// The name of field NUMBER, or "" outside 0..80.
std::string_view CountryFieldName(int number);

// global.OrvaneGameInforG: 200 rows of 81 fields.
struct CountryTable {
  std::vector<CountryRow> rows = std::vector<CountryRow>(kCountryRows);

  CountryRow& operator[](int r) { return rows[static_cast<std::size_t>(r)]; }
  const CountryRow& operator[](int r) const { return rows[static_cast<std::size_t>(r)]; }
  int size() const { return static_cast<int>(rows.size()); }
  bool valid(int r) const { return r >= 0 && r < size(); }
  // Row of the country named NAME among rows 0..lastRow (the monsters' row
  // is lastRow when given the country count); lowest row wins; -1 if none.
  // Goes through the name index once it is built, else searches the rows.
  int find(std::string_view name, int lastRow) const;

  // Builds the name -> row index that find() uses. Start-up calls it once
  // the rows are named; rows are never renamed afterwards (a secession,
  // conquest or merger changes a land's ruler, not its name). Code that
  // renames a row drops the index first and builds it again after.
  void indexNames();
  void dropIndex() { indexed_ = false; }
  bool indexed() const { return indexed_; }
  // Changes with every build of the index, so that a cache of rows found by
  // name can tell it is out of date.
  std::uint64_t indexGeneration() const { return generation_; }

 private:
  // Open addressing over the rows' own names: each used slot holds a row
  // and its name's hash, so a lookup compares with the row's name itself.
  std::vector<int> slotRow_;
  std::vector<std::uint32_t> slotHash_;
  bool indexed_ = false;
  std::uint64_t generation_ = 0;
};
