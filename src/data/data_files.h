#pragma once
// The twelve data files: each becomes a field-name list, a record grid and a
// record count, read once at start-up. Lookups read a named field of a record
// (FIndVariableSc) or find a record by its "Index" text (IDFindSc).
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "data/global.h"

// What loading one file found. Problems are for the start-up report.
struct DataFileReport {
  std::string file;
  bool missing = false;     // no such file: start-up stops
  bool truncated = false;   // more records than the grid holds, or past the line limit
  bool partial = false;     // the last record lacks some of its fields
  int records = 0;
  // Damage that stops start-up: field names that are not the game's, no
  // records, or records out of step. DAMAGE_LINE is the file's line (from 1).
  std::string damage;
  int damageLine = 0;
  std::string problem() const;  // "" when the file loaded cleanly
};

// The shared loader: lines 0..N-1 are the field names; line L >= N is field
// L mod N of record L div N - 1. A file ends after its last value; one line
// break after it is read as no more than the end (the reader gives no empty
// line for it), a second one is an empty value. A byte-order mark before the
// first line and a trailing CR on any line are ignored; loading stops at the
// grid's capacity and at the line limit. TRANSFORM, when given, rewrites
// every value before it is stored.
DataFileReport LoadDataFile(const std::filesystem::path& path, int recordSize, int capacity,
                            int lineLimit, NameList& names, DataGrid& grid, int& count,
                            const std::function<std::string(const std::string&)>& transform = {});

// One loader per file; each creates its list and grid empty first.
DataFileReport OrvaneStringFileSc(Global& g, const std::filesystem::path& dir);
DataFileReport TechStringFileSc(Global& g, const std::filesystem::path& dir);
DataFileReport OrvaneClassStringFileSc(Global& g, const std::filesystem::path& dir);
DataFileReport OrvaneResourceStringFileSc(Global& g, const std::filesystem::path& dir);
DataFileReport OrvaneBuildingStringFileSc(Global& g, const std::filesystem::path& dir);
DataFileReport OrvaneIndustryStringFileSc(Global& g, const std::filesystem::path& dir);
DataFileReport OrvaneQuestStringFileSc(Global& g, const std::filesystem::path& dir);
DataFileReport OrvaneAchievementStringFileSc(Global& g, const std::filesystem::path& dir);
DataFileReport OrvaneConferenceStringFileSc(Global& g, const std::filesystem::path& dir);
DataFileReport OrvaneItemsStringFileSc(Global& g, const std::filesystem::path& dir);
DataFileReport OrvaneMonstersStringFileSc(Global& g, const std::filesystem::path& dir);
DataFileReport OrvaneBattleDialogueFileSc(Global& g, const std::filesystem::path& dir);

// The twelve file names, in the order start-up reads them.
const std::vector<std::string>& DataFileNames();
// Names of the data files missing from DIR (empty when all twelve are there).
std::vector<std::string> MissingDataFiles(const std::filesystem::path& dir);

// The cell of field NAME of record ID, or -1 when the list lacks the name or
// ID lies outside the grid.
const eng::Cell& FIndVariableSc(std::string_view name, const NameList& list, const DataGrid& grid,
                                int ID);
// Number of the first record 0..count-1 whose "Index" cell equals VALUE, or -1.
int IDFindSc(std::string_view value, const NameList& list, const DataGrid& grid, int count);

// Position of NAME in LIST, or -1.
int ListFind(const NameList& list, std::string_view name);
