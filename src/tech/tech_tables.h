#pragma once
// "Tech.txt" read once into typed records: every field the level-up engine,
// the cards and the panel use, with the names it refers to resolved to
// record numbers (prerequisites, resources, industries, buildings, classes).
// Rebuilt whenever the data tables it comes from change.
#include <string>
#include <string_view>
#include <vector>

#include "economy/tables.h"

struct Global;

namespace tech {

// What a need or a raised rate names.
enum class Target : std::uint8_t { None, Mony, Resource, Kind1, Kind2 };

struct TechPrereq {
  std::string Index;
  int record = -1;   // its tech number, -1 when no record has that Index
  int era = -1;      // era position of that record's "Period"
  double lv = 0;     // the level demanded
};

struct TechNeed {
  std::string resource;
  Target target = Target::None;
  int resourceRecord = -1;  // Resource.txt record of a resource Index
  int kindPos = -1;         // position in ResourceKindL1 / ResourceKindL2 of a kind name
  double K = 0, n = 0;
};

struct TechRec {
  std::string Index, Name, Period, Explanation;
  int era = -1;                 // position of "Period" in global.PeriodL
  bool golden = false;          // "Importance" 1
  double Importance = 0;
  std::string font = "font12";  // the card's name font

  // Requirements.
  TechPrereq pre[3];
  int preCount = 0;
  TechNeed need[3];
  int needCount = 0;
  double CitizenLevel = -1, CitizenNumber = -1;

  // Raised rate and the industry that comes with it.
  std::string IncreaseResource = "-1";
  Target increase = Target::None;
  int increaseRecord = -1;        // resource record of a resource Index
  int increaseKindPos = -1;
  std::string increaseIndustry;   // industry added by the raised rate, "" none
  double IncreaseResourceCoefficient = -1, IncreaseResourceCoefficientIndex = -1;

  // Industries, multipliers and the rest.
  std::string IndustryIndex1 = "-1", IndustryIndex2 = "-1";
  int industryRecord1 = -1, industryRecord2 = -1;
  double IndustryProductivity = -1, House = -1, TradeVolumeRate = -1, Granary = -1;
  std::string HappyIndex = "-1";
  double HappyCoefficient = -1;
  std::string BuildingIndex[2] = {"-1", "-1"};
  int buildingRecord[2] = {-1, -1};   // a building Index's record; -1 for a Kind or none
  std::vector<std::string> buildingAdds[2];  // the Indexes each building field unlocks
  std::string ClassIncreaseIndex = "-1";
  int classRecord = -1;
  double ClassIncreaseCoefficient = -1;
  double EInterval = -1;
  double grant[4] = {0, 0, 0, 0};     // Reason, Emotion, Idea, Sense

  // Place on the tree, from the room centre.
  double dx = 0, dy = 0;
  // TechColorL position (0..15), or -1 for a class technology (grey).
  int colourIndex = 0;
};

struct TechTables {
  std::vector<TechRec> recs;
  econ::NameIndex byIndex;     // "Index" -> tech number (lowest wins)
  // "IndustryIndex1" / "IndustryIndex2" -> the first tech number carrying
  // that industry: the computer's resource searches ask this for every
  // missing resource, instead of walking every record's name.
  econ::NameIndex byIndustry1, byIndustry2;
  int stirrups = -1;           // tech number of "Stirrups"
  int lastEra = -1;            // position of the last era of global.PeriodL
  std::uint64_t stamp = 0;

  int record(std::string_view index) const { return econ::RecordOf(byIndex, index); }
  // The first technology whose "IndustryIndex1" (or "IndustryIndex2") is
  // NAME, -1 for none.
  int firstWithIndustry1(std::string_view name) const { return econ::RecordOf(byIndustry1, name); }
  int firstWithIndustry2(std::string_view name) const { return econ::RecordOf(byIndustry2, name); }
};

// The tables for this shared state, rebuilt when their sources changed.
const TechTables& GetTechTables(Global& g);
// Drops the cached tables (a test that edits a grid in place calls this).
void ResetTechTables(Global& g);

}  // namespace tech
