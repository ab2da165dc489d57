#pragma once
// Typed views of the data tables the economy reads every turn. The record
// grids are text; the per-turn pass runs over every country many times a
// second, so the fields it needs are read once into these records. They are
// rebuilt whenever the grids they come from change (start-up, a test fixture).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/same_text.h"

struct Global;
struct CountryTable;

namespace econ {

// Record number by name: an open-addressed table of the names' hashes and
// record numbers over the names themselves. Asked thousands of times a turn
// by the economy and the computers' research, so a lookup hashes the name
// once and compares whole names only where the hashes agree.
class NameIndex {
 public:
  // Records NAME as VALUE unless the name is already there (the first keeps
  // it); true when recorded.
  bool emplace(std::string_view name, int value);
  // The value of NAME, -1 when absent (values are record numbers, 0 up).
  int find(std::string_view name) const {
    const int at = nameOf(name, eng::TextHash(name));
    return at < 0 ? -1 : values_[static_cast<std::size_t>(at)];
  }
  std::size_t size() const { return names_.size(); }

 private:
  struct Slot {
    std::uint32_t hash = 0;
    int name = -1;  // position in names_, -1 for a free slot
  };
  // Position in names_ of NAME of hash H, -1 when absent.
  int nameOf(std::string_view name, std::uint32_t h) const {
    if (slots_.empty()) return -1;
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = h & mask; slots_[i].name >= 0; i = (i + 1) & mask) {
      const Slot& s = slots_[i];
      if (s.hash == h && eng::SameText(names_[static_cast<std::size_t>(s.name)], name)) return s.name;
    }
    return -1;
  }
  void grow();
  std::vector<Slot> slots_;  // a power of two, at most half full
  std::vector<std::string> names_;
  std::vector<int> values_;
};

// One "Resource.txt" record.
struct ResourceRec {
  std::string Index;
  std::string Kind1 = "-1";
  std::string Kind2 = "-1";
  int period = -1;           // era position of "Period" in global.PeriodL, -1 when not found
  bool periodNone = true;    // "Period" is -1
  int productKey = -1;       // citizen level served as a luxury, -1 none
  double value = 0;          // "Value" (divisor of land production)
  // The category used for payments: "Kind1", or "Kind2" when "Kind1" is -1.
  // (Asked per stock entry and recipe slot: compared as a view, whose
  // length is checked first.)
  const std::string& category() const { return std::string_view(Kind1) == "-1" ? Kind2 : Kind1; }
};

// One input slot of a recipe or a class.
struct Need {
  std::string resource = "-1";   // a resource Index, "Mony", a kind name, or -1
  double coefficient = 0;
  bool none() const { return std::string_view(resource) == "-1"; }
};

// One "Building.txt" record.
struct BuildingRec {
  std::string Index;
  bool landmark = false;
  int landmarkSlot = -1;     // position in global.LandmarkL
  std::string IncreaseResource = "-1";
  double IncreaseResourceCoefficient = 1;
  double Industry = -1;      // -1: none
  double TradeVolume = -1;   // -1: none
  Need need[4];
  double CitizenLevel = -1;  // lowest level that may serve, -1: none needed
  double CitizenNumber = 0;
  double Color = 0;
  std::string Explanation = "-1";
};

// One "Industry.txt" record (one recipe).
struct IndustryRec {
  std::string Index;
  int period = -1;
  Need need[3];
  std::string IncreaseResource = "-1";
  double IncreaseResourceCoefficient = 0;
};

// One "Class.txt" record, every field the class record hands to its caller.
struct ClassRec {
  std::string Index, Name, UnitClass, Specialty = "-1", Skill = "-1", Direct = "-1", DrawClass = "-1";
  double DrawX = 0, DrawY = 0, LSDrawSame = 0, BasicSpeed = 0, Maneuverability = 0, Hp = 0;
  double PhysicalShortDamage = 0, PhysicalLongDamage = 0, Range = 0, Increase = 0;
  double AdvantageTile1 = -1, AdvantageTile2 = -1;
  double Reason = 0, Emotion = 0, Idea = 0, Sense = 0;
  Need need[3];
};

// Record number of NAME in INDEX, -1 when absent.
inline int RecordOf(const NameIndex& index, std::string_view name) { return index.find(name); }

struct Tables {
  std::vector<ResourceRec> resources;
  NameIndex resourceByIndex;
  NameIndex resourceByKind1;               // "Kind1" -> first record of that category
  std::vector<BuildingRec> buildings;
  NameIndex buildingByIndex;
  std::vector<IndustryRec> industries;     // file order
  NameIndex industryFirst;                 // Index -> first record
  std::vector<ClassRec> classes;
  NameIndex classByIndex;
  std::vector<int> questKind;              // "QuestKind" per Quest.txt record
  int roadTech = -1;                       // Tech.txt record of "Road"
  NameIndex eraByName;                     // position in global.PeriodL

  // Fixed adjacency ("ONeighbouringL") of each country row as rows, -1 for
  // an entry that names no row.
  std::vector<std::vector<int>> adjacency;

  // Scratch of the territory pass, one entry per row, kept between passes so
  // that a pass allocates nothing.
  struct Scratch {
    std::vector<int> ownerRow, memberOf, neighbourMark, expanded, listMark, playerMark;
    std::vector<char> wasCapital;
    std::vector<int> neighbourRows;
    // Each capital's NeighbouringL as rows, as its empire was last built.
    std::vector<std::vector<int>> capitalNeighbourRows;
    std::vector<char> codeUsed;
    std::vector<const ResourceRec*> stockRecs;  // records of a stock's entries
    std::vector<const BuildingRec*> landBuildings;  // buildings in force of one land
    // Land production's look-ups per resource record for one capital,
    // valid while its entry's mark is the capital's pass number (marks).
    struct Produced {
      int stock = -1;           // position in the capital's stock, -1 not held
      bool listed = false;      // in the capital's products list
      double kind1Rate = 0, kind2Rate = 0;  // the capital's rates of its two kinds
    };
    std::vector<Produced> produced;
    std::vector<std::uint64_t> producedMark;
    std::uint64_t producedPass = 0;
    int epoch = 0;
    // The territory pass's inputs and the shape of what it made, as of its
    // last run that changed none of its inputs: while all are the same, a
    // new pass would make the same again, so it is skipped (a land changes
    // hands a few times a turn; the map runs the pass every frame).
    struct TerritoryRow {
      std::string capital;
      double colour = 0, border = 0;
      std::size_t lands = 0, neighbours = 0, adjacent = 0;
    };
    struct Territory {
      bool settled = false;
      int rows = 0, last = 0;
      double gameStart = 0;
      std::size_t colours = 0;
      std::uint64_t index = 0;
      std::string player;
      std::vector<TerritoryRow> row;
      // The table and its change count the rows were last compared at.
      const CountryTable* table = nullptr;
      std::uint64_t changes = 0;
    } territory;
  } scratch;

  // While above 0 (a pass is running) the sources are taken as unchanged.
  int pinned = 0;

  // A fingerprint of the sources, to notice a rebuilt grid.
  std::uint64_t stamp = 0;

  const ResourceRec* resource(std::string_view index) const { return Find(resources, resourceByIndex, index); }
  int resourceRecord(std::string_view index) const { return RecordOf(resourceByIndex, index); }
  // The first record (in file order) whose "Kind1" is KIND, null for none.
  const ResourceRec* firstOfKind1(std::string_view kind) const { return Find(resources, resourceByKind1, kind); }
  const BuildingRec* building(std::string_view index) const { return Find(buildings, buildingByIndex, index); }
  const ClassRec* klass(std::string_view index) const { return Find(classes, classByIndex, index); }
  int classRecord(std::string_view index) const { return RecordOf(classByIndex, index); }
  int industryRecord(std::string_view index) const { return RecordOf(industryFirst, index); }
  // Position of an era name in global.PeriodL, -1 when absent.
  int era(std::string_view name) const { return RecordOf(eraByName, name); }

 private:
  template <class Rec>
  static const Rec* Find(const std::vector<Rec>& records, const NameIndex& index, std::string_view name) {
    const int r = RecordOf(index, name);
    return r < 0 ? nullptr : &records[static_cast<std::size_t>(r)];
  }
};

// The tables for this shared state, rebuilt when their sources changed.
Tables& EconomyTables(Global& g);
// Holds the tables fixed for the length of a pass, so that the routines it
// calls do not check their sources again and again.
class TablesPin {
 public:
  explicit TablesPin(Global& g) : t_(EconomyTables(g)) { ++t_.pinned; }
  ~TablesPin() { --t_.pinned; }
  TablesPin(const TablesPin&) = delete;
  TablesPin& operator=(const TablesPin&) = delete;
  Tables& tables() { return t_; }

 private:
  Tables& t_;
};

// Drops the cached tables (a test that edits a grid in place calls this).
void ResetEconomyTables(Global& g);

// Row of the country named NAME over rows 0..CountryNumberV (the monsters'
// row included); the lowest row wins; -1 when none.
int FindCountryRow(Global& g, std::string_view name);

}  // namespace econ
