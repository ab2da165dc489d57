#pragma once
// The country table: one row per country of "Orvane.txt" in file order, plus
// the monsters' row just after the last country. Every row field has one
// name; code reaches a field by member, or by its number where rules count
// fields. Lists belong to their row and are edited in place.
#include <algorithm>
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

// Every field of a row, in number order: its type, its name (the member's
// and the one scripts and rules use) and its start value. The members, the
// names and the by-number access below are all made from this one list, so
// they cannot disagree; the numbers are the order of the saved rows.
#define ORVANE_COUNTRY_FIELDS(X) \
  X(std::string, CountryNameV, "0")            /* 0 */ \
  X(double, CountryX, 0)                       /* 1 */ \
  X(double, CountryY, 0)                       /* 2 */ \
  X(NameList, ONeighbouringL, {})              /* 3 */ \
  X(NameList, NeighbouringL, {})               /* 4 */ \
  X(NameList, OcupationCountriesL, {})         /* 5 */ \
  X(double, CountryColorV, 0)                  /* 6 */ \
  X(std::string, CapitalCountryV, "0")         /* 7 */ \
  X(eng::Handle, CountryPointOID, {})          /* 8 */ \
  X(double, UnitV, 0)                          /* 9 */ \
  X(double, MapV, 0)                           /* 10 */ \
  X(NameList, UnitsL, {})                      /* 11 */ \
  X(double, CastleHpV, 0)                      /* 12 */ \
  X(double, LvV, 0)                            /* 13 */ \
  X(NameList, UnitsOrderL, {})                 /* 14 */ \
  X(NumberList, ResourceL, {})                 /* 15 */ \
  X(double, DistributionV, 0)                  /* 16 */ \
  X(double, VarianceV, 0)                      /* 17 */ \
  X(double, Spare18V, 0)                       /* 18 */ \
  X(double, Spare19V, 0)                       /* 19 */ \
  X(double, Spare20V, 0)                       /* 20 */ \
  X(double, Spare21V, 0)                       /* 21 */ \
  X(double, Spare22V, 0)                       /* 22 */ \
  X(double, CastleLvV, 0)                      /* 23 */ \
  X(double, ResourceLvV, 0)                    /* 24 */ \
  X(double, AttackV, 0)                        /* 25 */ \
  X(double, HpV, 0)                            /* 26 */ \
  X(double, LuckV, 0)                          /* 27 */ \
  X(std::string, ClassIndexV, "0")             /* 28 */ \
  X(NameList, UnitsOrderBattleL, {})           /* 29 */ \
  X(double, Spare30V, 0)                       /* 30 */ \
  X(NumberList, TroopsL, {})                   /* 31 */ \
  X(double, StrengthLv, 0)                     /* 32 */ \
  X(double, PerceptionLv, 0)                   /* 33 */ \
  X(double, IntelligenceLv, 0)                 /* 34 */ \
  X(double, ServiceLv, 0)                      /* 35 */ \
  X(NameList, TroopsClassIndexL, {})           /* 36 */ \
  X(double, Spare37V, 0)                       /* 37 */ \
  X(double, Spare38V, 0)                       /* 38 */ \
  X(double, Spare39V, 0)                       /* 39 */ \
  X(double, PeopleV, 0)                        /* 40 */ \
  X(NumberList, ResourceRateL, {})             /* 41 */ \
  X(double, PeopleIncreaseRateV, 0)            /* 42 */ \
  X(NumberList, TroopsClassIncreaseRateL, {})  /* 43 */ \
  X(double, PeopleMaxV, 0)                     /* 44 */ \
  X(NameList, ClassIndexSaveL, {})             /* 45 */ \
  X(NameList, TechIndexL, {})                  /* 46 */ \
  X(NumberList, TechLvL, {})                   /* 47 */ \
  X(double, WillV, 0)                          /* 48 */ \
  X(std::string, CountryIndexV, "0")           /* 49 */ \
  X(NameList, ResourceIndexL, {})              /* 50 */ \
  X(double, UnitExpV, 0)                       /* 51 */ \
  X(double, ClickNumberV, 0)                   /* 52 */ \
  X(NameList, OLandNeighbouringL, {})          /* 53 */ \
  X(double, AltitudeRangeV, 0)                 /* 54 */ \
  X(double, HillsNumberV, 0)                   /* 55 */ \
  X(double, ForestRateV, 0)                    /* 56 */ \
  X(double, SwampKey, 0)                       /* 57 */ \
  X(double, RiverV, 0)                         /* 58 */ \
  X(double, VolcanoKey, 0)                     /* 59 */ \
  X(NameList, ProductionResourceL, {})         /* 60 */ \
  X(double, ResourceIndexCN, 0)                /* 61 */ \
  X(double, MyNeighbouringCountryKey, 0)       /* 62 */ \
  X(NameList, IndustryIndexL, {})              /* 63 */ \
  X(NameList, ResourceGetKindIndex1L, {})      /* 64 */ \
  X(NumberList, ResourceGetRateKind1L, {})     /* 65 */ \
  X(NameList, ResourceGetKindIndex2L, {})      /* 66 */ \
  X(NumberList, ResourceGetRateKind2L, {})     /* 67 */ \
  X(NumberList, PopulationL, {})               /* 68 */ \
  X(NumberList, IndustryProductivityL, {})     /* 69 */ \
  X(double, TradeVolumeRateV, 0)               /* 70 */ \
  X(NumberList, HappyL, {})                    /* 71 */ \
  X(NumberList, HappyProvideL, {})             /* 72 */ \
  X(NumberList, ElementsL, {})                 /* 73 */ \
  X(NameList, InformationL, {})                /* 74 */ \
  X(NameList, TechBuildingIndexL, {})          /* 75 */ \
  X(NameList, BuildingIndexL, {})              /* 76 */ \
  X(NameList, ProductsIndexL, {})              /* 77 */ \
  X(std::string, PeriodV, "0")                 /* 78 */ \
  X(double, MonyV, 0)                          /* 79 */ \
  X(double, TechIndustryProductivityV, 0)      /* 80 */

struct CountryRow {
#define ORVANE_COUNTRY_MEMBER(type, name, start) type name = start;
  ORVANE_COUNTRY_FIELDS(ORVANE_COUNTRY_MEMBER)
#undef ORVANE_COUNTRY_MEMBER

  // A field by number, for the rules that count fields. Empty for a number
  // outside 0..80.
  using FieldPtr = std::variant<std::monostate, double*, std::string*, NameList*, NumberList*,
                                eng::Handle*>;
  FieldPtr field(int number);
  // The field as a script sees it; nullopt for an unknown number.
  std::optional<eng::ScriptValue> scriptField(int number) const;
};

#define ORVANE_COUNTRY_COUNT(type, name, start) +1
inline constexpr int kCountryFields = 0 ORVANE_COUNTRY_FIELDS(ORVANE_COUNTRY_COUNT);
#undef ORVANE_COUNTRY_COUNT
static_assert(kCountryFields == 81, "a saved row has 81 fields");
inline constexpr int kCountryRows = 200;

// The field's number for its name ("CapitalCountryV" -> 7), or -1.
int CountryFieldNumber(std::string_view name);
// The name of field NUMBER, or "" outside 0..80.
std::string_view CountryFieldName(int number);

// Whether the watchers of the table compare every row even while its change
// count says nothing changed (see CountryTable::checkChanges): on in debug
// builds, which the whole test suite runs in too.
#ifdef NDEBUG
inline constexpr bool kCheckTableChangesByDefault = false;
#else
inline constexpr bool kCheckTableChangesByDefault = true;
#endif

// The change count of a table. It stays with its table: a table assigned
// over another counts as a change of the one assigned to (its count moves
// past both), and keeps that one's check switch, so a watcher that saw the
// old rows cannot take the new ones for them.
struct TableChanges {
  std::uint64_t count = 0;
  bool check = kCheckTableChangesByDefault;

  TableChanges() = default;
  TableChanges(const TableChanges&) = default;
  TableChanges& operator=(const TableChanges& o) {
    count = std::max(count, o.count) + 1;
    return *this;
  }
};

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

  // Counts the writes of the fields the map watches in every frame: a
  // row's point (CountryX, CountryY), ruler (CapitalCountryV), colour
  // (CountryColorV), border flag (MyNeighbouringCountryKey) and its realm
  // and neighbour lists (OcupationCountriesL, NeighbouringL,
  // ONeighbouringL). Code that writes any of them in any row, by member,
  // by number or through a reference, or replaces rows, calls noteChanged()
  // once it is done; the markers and the territory pass then compare the
  // rows again, and while the count holds they do not.
  std::uint64_t changes() const { return changes_.count; }
  void noteChanged() { ++changes_.count; }
  // While on, a watcher that the count tells nothing changed compares the
  // rows anyway and stops the program, naming the row and field, on a
  // difference: a writer that did not call noteChanged().
  bool checkChanges() const { return changes_.check; }
  void setCheckChanges(bool on) { changes_.check = on; }
  // Stops the program with the message of such a miss: WATCHER found FIELD
  // of ROW not as it last saw it while the count held.
  [[noreturn]] void failChange(std::string_view watcher, int row, std::string_view field) const;

 private:
  TableChanges changes_;
  // Open addressing over the rows' own names: each used slot holds a row
  // and its name's hash, so a lookup compares with the row's name itself.
  std::vector<int> slotRow_;
  std::vector<std::uint32_t> slotHash_;
  bool indexed_ = false;
  std::uint64_t generation_ = 0;
};
