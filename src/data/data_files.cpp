/*
 * Reads the game's text data files into the name lists, grids and counts of Global, and reports
 * files that are missing, damaged or too long. A file is a flat run of lines cut into blocks of
 * recordSize: the first block names the fields and each later one is a record. The per-file
 * loaders hand a FileDef to Load, which clears the targets, lets LoadDataFile cut the lines into
 * cells and then lets CheckShape look for damage. Everything found goes into one DataFileReport,
 * which problem() puts into words. Afterwards FIndVariableSc and IDFindSc read the grids by field
 * name and by Index.
 */
#include "data/data_files.h"

#include <algorithm>
#include <initializer_list>

#include "data/text_helpers.h"
#include "engine/text_file.h"

namespace {

constexpr int kLineLimit = 10000;
// The country file needs the higher limit: its 55 lines of names and 200 records of 55 make 11055
// lines, more than kLineLimit. The next largest, Tech.txt, stays at 47 x 177 = 8319.
constexpr int kCountryLineLimit = 20000;

// How a file's records are told apart: by an "Index" field whose texts are
// unique, one that several records share, or no Index at all.
enum class IndexRule { kUnique, kShared, kNone };

// recordSize is both the number of fields and the number of lines in a block. The numbers member
// does not own its elements, so a copy must not outlive the FileDef it was written in; the
// constants below live as long as the program.
struct FileDef {
  const char* file;
  int recordSize;
  int capacity;
  const char* firstField;  // the field the game's files start with
  IndexRule index;
  // Fields that hold a number in every record (those the file has): a line
  // lost or repeated shifts a text into one of them soon after.
  std::initializer_list<const char*> numbers = {};
};

// Record sizes, grid capacities and the fields each file must have.
const FileDef kOrvane{"Orvane.txt", 55, 200, "CountryName", IndexRule::kUnique,
                         {"Longitude", "Latitude", "Unit", "Map", "Distribution", "Variance", "Att", "Hp",
                          "Luck", "Altitude", "Hills", "Forest", "Swamp", "River", "Volcano"}};
const FileDef kTech{"Tech.txt", 47, 176, "Index", IndexRule::kUnique,
                        {"Importance", "IncreaseResourceCoefficient", "IncreaseResourceCoefficientIndex",
                         "IndustryProductivity", "TradeVolumeRate", "ClassIncreaseCoefficient", "CitizenLevel",
                         "CitizenNumber", "HappyCoefficient", "House", "EInterval", "NeedCoefficient1",
                         "NeedCoefficient2", "NeedCoefficient3", "NeedIndexNumber1", "NeedIndexNumber2",
                         "NeedIndexNumber3", "PrerequisitesLv1", "PrerequisitesLv2", "PrerequisitesLv3",
                         "Reason", "Emotion", "Idea", "Sense", "Radius", "Angle", "Radius1", "Angle1",
                         "Radius2", "Angle2"}};
const FileDef kClass{"Class.txt", 30, 41, "Index", IndexRule::kUnique,
                         {"Hp", "PhysicalShortDamage", "PhysicalLongDamage", "Range", "BasicSpeed",
                          "Maneuverability", "Increase", "AdvantageTile1", "AdvantageTile2", "DrawX", "DrawY",
                          "LSDrawSame", "NeedCoefficient1", "NeedCoefficient2", "NeedCoefficient3", "Reason",
                          "Emotion", "Idea", "Sense"}};
const FileDef kResource{"Resource.txt", 7, 68, "Index", IndexRule::kUnique, {"ProductKey", "Value"}};
const FileDef kBuilding{"Building.txt", 27, 30, "Index", IndexRule::kUnique,
                            {"Landmark", "Color", "CitizenLevel", "CitizenNumber", "IncreaseResourceCoefficient",
                             "NeedCoefficient1", "NeedCoefficient2", "NeedCoefficient3", "NeedCoefficient4",
                             "TradeVolume", "Industry", "Happy1", "Happy2", "Happy3", "Happy4", "Happy5",
                             "Happy6"}};
// Several records may carry the same Index here, so the duplicate test is off, and IDFindSc gives
// the first of them.
const FileDef kIndustry{"Industry.txt", 13, 52, "Index", IndexRule::kShared,
                            {"X", "Y", "NeedCoefficient1", "NeedCoefficient2", "NeedCoefficient3",
                             "IncreaseResourceCoefficient"}};
const FileDef kQuest{"Quest.txt", 6, 15, "Index", IndexRule::kUnique, {"QuestKind"}};
const FileDef kAchievement{"Achievement.txt", 6, 5, "Index", IndexRule::kUnique, {"Lv", "CountriesN"}};
const FileDef kConference{"Conference.txt", 2, 5, "Index", IndexRule::kUnique, {"ConferenceKind"}};
const FileDef kItem{"Item.txt", 5, 11, "Index", IndexRule::kUnique, {"Lv", "Attack", "Defence"}};
// With no Index to test, a shifted line shows mainly through these number fields.
const FileDef kMonsters{"Monsters.txt", 8, 32, "Strength", IndexRule::kNone,
                            {"Strength", "Intellect", "Perception", "Endurance", "Speed", "Charisma", "Luck"}};
// Neither an Index nor a number field is declared, so little more than the field names and the
// count of lines can reveal damage in this file.
const FileDef kBattleDialogue{"BattleDialogue.txt", 4, 3, "Greeting", IndexRule::kNone};

// A country's Index is a short code of capitals and digits ("AFG").
bool IsCountryCode(const std::string& s) {
  // Lower-case letters and spaces are refused, so a country's written name that slips into the
  // Index field, such as "France", is caught.
  if (s.empty() || s.size() > 8) return false;
  for (char c : s)
    if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_')) return false;
  return true;
}

// The checks that stop start-up: the field names are the game's, there are
// records, every record's Index is an Index, every number field holds a
// number and every "Period" an era (a lost or repeated line shifts every
// later record, which shows in the first such field after it: that line is
// named) and the last record is whole. A file ends after its last value;
// one line break after it is no value. A file cut inside its last value
// cannot be told from a whole one unless a field check catches the value.
void CheckShape(const FileDef& def, const NameList& names, const DataGrid& grid, int count,
                const NameList& eras, DataFileReport& r) {
  // Holds one finding at a time. The checks return at the first damage, so the line named is the
  // earliest one that the field checks catch, and a later general finding cannot replace it.
  auto damaged = [&](int line, std::string what) {
    r.damageLine = line;
    r.damage = std::move(what);
  };
  if (names.empty() || names[0] != def.firstField)
    return damaged(1, std::string("the first field name is \"") + (names.empty() ? "" : names[0]) +
                          "\", not \"" + def.firstField + "\"");
  // ListFind returns the first match, so a repeated name would hide the later column from every
  // lookup. Starting at 1 is enough, because names[0] has just been matched with firstField.
  for (std::size_t i = 1; i < names.size(); ++i)
    for (std::size_t j = 0; j < i; ++j)
      if (names[i] == names[j] || names[i].empty())
        return damaged(static_cast<int>(i) + 1, "the field name \"" + names[i] + "\" is " +
                                                    (names[i].empty() ? "empty" : "repeated"));
  const int p = ListFind(names, "Index");
  if (def.index != IndexRule::kNone && p < 0) return damaged(1, "there is no \"Index\" field");
  // Records begin right after the names, hence recordSize + 1. A file shorter than one block of
  // names ends up here as well, if its names pass the tests above.
  if (count == 0)
    return damaged(def.recordSize + 1, "there are no records after the field names");
  // What each field must hold.
  enum class Kind { kAny, kIndex, kNumber, kEra };
  std::vector<Kind> kinds(names.size(), Kind::kAny);
  // A declared field that the file lacks is skipped, not reported.
  for (const char* n : def.numbers)
    if (const int f = ListFind(names, n); f >= 0) kinds[static_cast<std::size_t>(f)] = Kind::kNumber;
  // With an empty era list the Period field goes unchecked, so the eras have to be filled in
  // before the files are loaded.
  if (const int f = ListFind(names, "Period"); f >= 0 && !eras.empty()) kinds[static_cast<std::size_t>(f)] = Kind::kEra;
  // Written last, so the Index check wins over another kind set for the same column.
  if (p >= 0) kinds[static_cast<std::size_t>(p)] = Kind::kIndex;
  std::vector<std::string> seen;
  for (int rec = 0; rec < count; ++rec) {
    for (std::size_t f = 0; f < kinds.size(); ++f) {
      if (kinds[f] == Kind::kAny) continue;
      const std::string& v = grid.at(rec, static_cast<int>(f)).text();
      const int line = (rec + 1) * def.recordSize + static_cast<int>(f) + 1;
      double number = 0;
      if (kinds[f] == Kind::kNumber && !eng::ParseNumber(v, number))
        return damaged(line, "the field \"" + names[f] + "\" holds \"" + v +
                                 "\", which is no number (records out of step?)");
      if (kinds[f] == Kind::kEra && ListFind(eras, v) < 0)
        return damaged(line, "the field \"Period\" holds \"" + v + "\", which is no era (records out of step?)");
      if (kinds[f] != Kind::kIndex) continue;
      // A number or a field's name in this place means the lines have slipped. The country test
      // compares the address of DEF, so it works only while the constant itself is passed by
      // reference, not a copy. Duplicates count only under kUnique.
      const bool bad = v.empty() || eng::ParseNumber(v, number) || ListFind(names, v) >= 0 ||
                       (&def == &kOrvane && !IsCountryCode(v)) ||
                       (def.index == IndexRule::kUnique &&
                        std::find(seen.begin(), seen.end(), v) != seen.end());
      if (bad)
        return damaged(line, "the Index field holds \"" + v + "\", which is no Index (records out of step?)");
      seen.push_back(v);
    }
  }
  // Whole records only: a lost or repeated line anywhere leaves a part.
  if (r.partial)
    damaged((count + 1) * def.recordSize + 1,
            "the file ends inside this record: a line is missing or repeated before it");
}

DataFileReport Load(const FileDef& def, const std::filesystem::path& dir, const NameList& eras,
                    NameList& names, DataGrid& grid, int& count, int lineLimit = kLineLimit,
                    const std::function<std::string(const std::string&)>& transform = {}) {
  // The targets are emptied before the file is opened, so a missing file leaves no names, a fresh
  // grid and a count of 0 instead of the data of an earlier load.
  names.clear();
  grid.reset(def.capacity, def.recordSize);
  count = 0;
  DataFileReport r =
      LoadDataFile(dir / def.file, def.recordSize, def.capacity, lineLimit, names, grid, count,
                   transform);
  r.file = def.file;
  // A missing file has no content to check, and its report already says what is wrong.
  if (!r.missing) CheckShape(def, names, grid, count, eras, r);
  return r;
}

}  // namespace

// A missing file outranks damage, and damage outranks the two milder notes, which may appear
// together joined by "; ". An empty text means there is nothing to report.
std::string DataFileReport::problem() const {
  if (missing) return "missing data file " + file;
  if (!damage.empty()) return file + ", line " + std::to_string(damageLine) + ": " + damage;
  std::string p;
  if (truncated)
    p = file + " holds more records than the game reads; only the first " +
        std::to_string(records) + " were loaded";
  if (partial) {
    if (!p.empty()) p += "; ";
    p += file + " ends inside a record; that record was left out";
  }
  return p;
}

DataFileReport LoadDataFile(const std::filesystem::path& path, int recordSize, int capacity,
                            int lineLimit, NameList& names, DataGrid& grid, int& count,
                            const std::function<std::string(const std::string&)>& transform) {
  DataFileReport report;
  report.file = path.filename().string();
  eng::TextReader in;
  if (!std::filesystem::is_regular_file(path) || !in.open(path)) {
    report.missing = true;
    return report;
  }
  std::vector<std::string> lines;
  // One line more than the limit is read on purpose: it shows that the file goes on, and is cut
  // off again below.
  while (!in.eof() && static_cast<int>(lines.size()) < lineLimit + 1) {
    std::string line = in.readLine();
    // Files with Windows line ends leave a carriage return on each line, which would make every
    // comparison of names and values fail.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(std::move(line));
  }
  // Asked before the reader is closed, while its position in the file still counts.
  bool more = !in.eof();
  in.close();
  // A byte-order mark is no part of the first field name.
  if (!lines.empty() && lines[0].rfind("\xEF\xBB\xBF", 0) == 0) lines[0].erase(0, 3);
  if (static_cast<int>(lines.size()) > lineLimit) {
    lines.resize(static_cast<std::size_t>(lineLimit));
    more = true;
  }

  const int n = recordSize;
  const int total = static_cast<int>(lines.size());
  // One block is taken off for the names: 30 lines in blocks of 6 give 4 records. An empty file
  // would give -1 and is raised to 0.
  int records = total / n - 1;
  if (records < 0) records = 0;
  // Lines left over after the last whole block mark a broken record: 27 lines in blocks of 6 hold
  // the names, 3 records and 3 spare lines. A file shorter than one block is not marked here, as
  // it has no record to break.
  if (total > n && total % n != 0) report.partial = true;
  if (more) report.truncated = true;
  // The grid has room for CAPACITY records, so the surplus is dropped and reported, not written
  // past its end.
  if (records > capacity) {
    records = capacity;
    report.truncated = true;
  }
  // A short file gives fewer names than recordSize, so the list may end early.
  for (int L = 0; L < total && L < n; ++L) names.push_back(lines[static_cast<std::size_t>(L)]);
  for (int rec = 0; rec < records; ++rec) {
    for (int f = 0; f < n; ++f) {
      // The + 1 steps over the names: field 2 of record 0 in blocks of 6 is lines[8].
      const std::string& v = lines[static_cast<std::size_t>((rec + 1) * n + f)];
      // The transform sees values only; field names are stored as read, so lookups by name still
      // match.
      grid.cell(rec, f) = eng::Cell(transform ? transform(v) : v);
    }
  }
  count = records;
  report.records = records;
  return report;
}

DataFileReport OrvaneStringFileSc(Global& g, const std::filesystem::path& dir) {
  DataFileReport r =
      Load(kOrvane, dir, g.PeriodL, g.OrvaneItemL, g.OrvaneG, g.CountryNumberV, kCountryLineLimit);
  // The country table's last row is the monsters' row, built from the empty
  // record after the last country: at most 199 countries fit.
  const int maxCountries = kCountryRows - 1;
  // The grid takes 200 records but the table keeps its last row for the monsters. With 200
  // countries, record 199 is blanked and the count falls to 199, so row 199 is built from an empty
  // record as it must be.
  if (g.CountryNumberV > maxCountries) {
    for (int f = 0; f < g.OrvaneG.fields; ++f) g.OrvaneG.cell(maxCountries, f) = eng::Cell();
    g.CountryNumberV = maxCountries;
    r.records = maxCountries;
    r.truncated = true;
  }
  return r;
}
// This loader and its neighbours differ only in the FileDef and in the members of Global they
// fill. A further file needs its own FileDef and loader, and a place in DataFileNames so that its
// absence is noticed.
DataFileReport TechStringFileSc(Global& g, const std::filesystem::path& dir) {
  return Load(kTech, dir, g.PeriodL, g.TechItemL, g.TechRawDataG, g.TechNumberV);
}
DataFileReport OrvaneClassStringFileSc(Global& g, const std::filesystem::path& dir) {
  return Load(kClass, dir, g.PeriodL, g.ClassItemL, g.ClassRawDataG, g.ClassNumberV);
}
DataFileReport OrvaneResourceStringFileSc(Global& g, const std::filesystem::path& dir) {
  return Load(kResource, dir, g.PeriodL, g.ResourceItemL, g.ResourceRawG, g.ResourceIndexNumberV);
}
DataFileReport OrvaneBuildingStringFileSc(Global& g, const std::filesystem::path& dir) {
  return Load(kBuilding, dir, g.PeriodL, g.BuildingItemL, g.BuildingInfG, g.BuildingNumberV);
}
DataFileReport OrvaneIndustryStringFileSc(Global& g, const std::filesystem::path& dir) {
  return Load(kIndustry, dir, g.PeriodL, g.IndustryItemL, g.IndustryRawG, g.IndustryIndexNumberV);
}
DataFileReport OrvaneQuestStringFileSc(Global& g, const std::filesystem::path& dir) {
  return Load(kQuest, dir, g.PeriodL, g.QuestItemL, g.QuestInfG, g.QuestNumberV);
}
DataFileReport OrvaneAchievementStringFileSc(Global& g, const std::filesystem::path& dir) {
  return Load(kAchievement, dir, g.PeriodL, g.AchievementItemL, g.AchievementInfG, g.AchievementNumberV);
}
DataFileReport OrvaneConferenceStringFileSc(Global& g, const std::filesystem::path& dir) {
  return Load(kConference, dir, g.PeriodL, g.ConferenceItemL, g.ConferenceInfG, g.ConferenceNumberV);
}
DataFileReport OrvaneItemsStringFileSc(Global& g, const std::filesystem::path& dir) {
  return Load(kItem, dir, g.PeriodL, g.ItemsItemL, g.ItemsRawDataG, g.ItemsNumberV);
}
DataFileReport OrvaneMonstersStringFileSc(Global& g, const std::filesystem::path& dir) {
  return Load(kMonsters, dir, g.PeriodL, g.MonstersItemL, g.MonstersRawDataG, g.MonstersNumberV);
}
DataFileReport OrvaneBattleDialogueFileSc(Global& g, const std::filesystem::path& dir) {
  // Speech is expanded once, here: only the line-break placeholder matters
  // this early (no ruler's name, no player country yet).
  const Global& cg = g;
  // kLineLimit is spelled out only because the transform comes after it in the parameter list. The
  // lambda holds a reference to the global state, which is sound because it runs only during this
  // call.
  return Load(kBattleDialogue, dir, g.PeriodL, g.BattleDialogueItemL, g.BattleDialogueG,
              g.BattleDialogueNumberV, kLineLimit,
              [&cg](const std::string& v) { return TextExchangeSc(cg, v, "", ""); });
}

// Built on the first call from the FileDefs themselves, so the list and the loaders cannot
// disagree on a file's name.
const std::vector<std::string>& DataFileNames() {
  static const std::vector<std::string> names = {
      kClass.file,    kItem.file,        kMonsters.file,       kQuest.file,
      kConference.file, kBuilding.file,  kTech.file,           kIndustry.file,
      kAchievement.file, kBattleDialogue.file, kOrvane.file,   kResource.file};
  return names;
}

// Tests presence only; content is judged when a file is loaded. The result is empty when all files
// are there.
std::vector<std::string> MissingDataFiles(const std::filesystem::path& dir) {
  std::vector<std::string> missing;
  for (const auto& f : DataFileNames())
    if (!std::filesystem::is_regular_file(dir / f)) missing.push_back(f);
  return missing;
}

// An exact, case-sensitive search from the front, so the first of equal entries is returned.
int ListFind(const NameList& list, std::string_view name) {
  for (std::size_t i = 0; i < list.size(); ++i)
    if (list[i] == name) return static_cast<int>(i);
  return -1;
}

// The result refers to a cell and not to a copy, so it must not be kept across a reset of the
// grid.
const eng::Cell& FIndVariableSc(std::string_view name, const NameList& list, const DataGrid& grid,
                                int ID) {
  int p = ListFind(list, name);
  // A missing field and a record outside the grid both read -1.
  return grid.at(p < 0 ? -1 : ID, p);
}

// Compares the "Index" field record by record and returns the record's number, which can be passed
// on to FIndVariableSc as ID. A grid without that field gives -1, the same as a value that is not
// found.
int IDFindSc(std::string_view value, const NameList& list, const DataGrid& grid, int count) {
  int p = ListFind(list, "Index");
  if (p < 0) return -1;
  // COUNT keeps the search to loaded records, and the capacity test keeps it inside the grid
  // should COUNT be larger.
  for (int r = 0; r < count && r < grid.capacity; ++r)
    if (grid.at(r, p) == value) return r;
  return -1;
}
