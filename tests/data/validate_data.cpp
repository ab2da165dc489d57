// Checks the shipped data files against every rule the game relies on.
// Each failure names the rule, the file, the record and the field, so a
// broken edit points at its own line. The reader here is deliberately its
// own: one value per line, nothing trimmed, exactly as the game reads.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#ifndef ORVANE_DATA_DIR
#error "ORVANE_DATA_DIR must name the folder of the data files"
#endif

namespace {

// ----------------------------------------------------------------- reading

struct Failure {
  // The rule carries a code such as "V7" and the file its bare name. BrokenData matches on rule,
  // file, record and field together, so changing the place at which a check reports also means
  // changing the expectation in breakages().
  std::string rule, file;
  int record = -1;  // -1: the file as a whole
  // An empty field means that the failure belongs to the whole file or record. The wording in what
  // is free for the cases in breakages(), but FormFaults searches for parts of the V1 messages.
  std::string field, what;
};
using Report = std::vector<Failure>;

std::string describe(const Failure& f) {
  std::ostringstream s;
  s << f.rule << " " << f.file;
  if (f.record >= 0) s << " record " << f.record;
  if (!f.field.empty()) s << " field \"" << f.field << "\"";
  s << ": " << f.what;
  return s.str();
}

// One data file held as text. The first n lines of the file are the field names, and each
// following group of n lines is one record, so every row that parseTable builds is exactly n
// values wide and a column number from col() fits it.
struct Table {
  std::string file;
  std::size_t n = 0;
  std::vector<std::string> names;
  std::vector<std::vector<std::string>> rec;

  int size() const { return static_cast<int>(rec.size()); }
  // Gives the first match when a name stands twice in the header, so the second column cannot be
  // reached by name. V2 reports such doubled names.
  int col(const std::string& name) const {
    for (std::size_t i = 0; i < names.size(); ++i)
      if (names[i] == name) return static_cast<int>(i);
    return -1;
  }
  bool has(const std::string& name) const { return col(name) >= 0; }
  // A missing field reads -1, as in the game.
  std::string at(int r, const std::string& name) const {
    // A record number outside the table also reads "-1", not just an unknown field. Checks that
    // name fixed records, such as technology 7 or quest 11, rely on this: on a short file they
    // compare with "-1" instead of reading past the end.
    const int c = col(name);
    if (c < 0 || r < 0 || r >= size()) return "-1";
    return rec[r][c];
  }
  // Looks for an exact match in "Index" and gives the first one. Callers pass slot values straight
  // in, "-1" included: V4 bars numbers as key text, so an unused slot finds nothing and gives -1,
  // just as an unknown name does.
  int find(const std::string& index) const {
    const int c = col("Index");
    if (c < 0) return -1;
    for (int r = 0; r < size(); ++r)
      if (rec[r][c] == index) return r;
    return -1;
  }
};

// Splits text as the loader does and checks the form rules (V1).
Table parseTable(const std::string& file, std::size_t n, const std::string& text, Report& out) {
  // Faults are added to the report and parsing goes on, so one run shows as many form faults as it
  // can and the later checks still get a table to work on.
  Table t;
  t.file = file;
  t.n = n;
  std::vector<std::string> lines;
  std::size_t start = 0;
  // Cuts at each line feed and keeps the last piece even when it is empty. Text without a line
  // feed gives one line, an empty text gives one empty line, and a final line feed leaves an empty
  // piece that is dealt with below.
  while (true) {
    const std::size_t nl = text.find('\n', start);
    if (nl == std::string::npos) {
      lines.push_back(text.substr(start));
      break;
    }
    lines.push_back(text.substr(start, nl - start));
    start = nl + 1;
  }
  // A file ends where its last value does. The game reads one line break
  // after it as the end, but the shipped files have none.
  if (!text.empty() && text.back() == '\n') {
    // The empty piece after the final break is dropped so that it is not reported a second time as
    // an empty value and does not upset the record count. "Index\nConferenceKind\nSummit\n0\n"
    // splits into five pieces and keeps four. Only one break is taken off; a second one stays as
    // an empty value.
    lines.pop_back();
    out.push_back({"V1", file, -1, "", "a line break after the last value"});
  }
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string& v = lines[i];
    // The first n lines are the header and count as record -1. After them the division gives the
    // block number and the 1 takes off the header block: with n = 2, index 2 gives 2 / 2 - 1 =
    // record 0 and index 5 gives 5 / 2 - 1 = record 1.
    const int r = i < n ? -1 : static_cast<int>(i / n) - 1;
    const std::string field = "line " + std::to_string(i + 1);
    // A file with CR LF line ends fails here on each line that ends so, because readFile keeps the
    // carriage returns. Such a line fails the edge test below as well, since a carriage return
    // counts as space.
    if (v.find('\r') != std::string::npos) out.push_back({"V1", file, r, field, "carriage return in value"});
    if (v.empty()) out.push_back({"V1", file, r, field, "empty value"});
    // The empty test has to come first, as front() and back() need at least one character. The
    // casts are needed because isspace is undefined for negative char values, which bytes above
    // 127 can be where char is signed.
    if (!v.empty() && (std::isspace(static_cast<unsigned char>(v.front())) ||
                       std::isspace(static_cast<unsigned char>(v.back()))))
      out.push_back({"V1", file, r, field, "space at the edge of \"" + v + "\""});
  }
  // A value too many or too few shifts all later values into the wrong fields, so this one message
  // may come with many others from later rules. Three lines with n = 2 leave a remainder of 1 and
  // are reported.
  if (lines.size() % n != 0 || lines.size() < n) {
    out.push_back({"V1", file, -1, "",
                   std::to_string(lines.size()) + " lines is not a whole number of " + std::to_string(n) +
                       "-value records"});
  }
  for (std::size_t i = 0; i < std::min(n, lines.size()); ++i) t.names.push_back(lines[i]);
  // Only whole records are taken; a part record at the end is left out after being reported above.
  // With three lines and n = 2, i starts at 2 and 2 + 2 is more than 3, so the table gets its
  // names but no record.
  for (std::size_t i = n; i + n <= lines.size(); i += n)
    t.rec.emplace_back(lines.begin() + static_cast<long>(i), lines.begin() + static_cast<long>(i + n));
  return t;
}

// Binary mode keeps the bytes as they are on each platform, without which the carriage return
// check in parseTable could miss its target on Windows. A file that cannot be opened gives an
// empty text.
std::string readFile(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// ----------------------------------------------------------------- the rules' vocabulary

const std::vector<std::string> kEras = {"Ancient",
                                        "Middle",
                                        "Renaissance",
                                        "Industrial Revolution",
                                        "Steam Power and Railroad",
                                        "Electricity",
                                        "Mass Production",
                                        "Information and Communications"};
// These are the broad classes, used by a country's "Class" and a unit's "UnitClass". They are a
// different vocabulary from the "Index" values in kClassIndexes: "Sword" is an index and fails
// where a unit class is wanted.
const std::set<std::string> kUnitClasses = {"Swordsmen", "Cavalry", "Spearmen", "Archers", "Wizards"};
// The first and second kinds serve twice: V31 allows them as the kinds of a resource, and V11 also
// accepts their names as costs or products of technologies and buildings. A new kind here is
// therefore accepted in both places.
const std::set<std::string> kKind1 = {"Food", "Natural", "Animal", "Metal", "Jewelry", "Precious metal"};
const std::set<std::string> kKind2 = {"Crop", "Pasture", "Livestock", "Quarrying"};
// The one skill that each unit class may have. V30 accepts either this skill or "-1", so a
// swordsman may have "Taunt" or none, but not "Charge".
const std::map<std::string, std::string> kSkillOf = {
    {"Swordsmen", "Taunt"}, {"Archers", "Crossfire"}, {"Spearmen", "Push"}, {"Wizards", "Fire ball"}, {"Cavalry", "Charge"}};
// Holds 41 names, the same number that V3 demands of Class.txt and V20 of the class technologies.
// With V5 keeping each index single, the file must contain exactly this set; V18 does not look at
// the order. Adding a class means changing the list and those numbers together.
const std::vector<std::string> kClassIndexes = {
    "Warriors", "Sword", "Crusader", "Angel", "Dragon", "Horseback Riding", "Knights", "War elephant",
    "Light Cavalry", "Mounted Archers", "Crossbowman", "Bombard", "Longbowman", "Camelry", "Spear",
    "Halberdier", "Bow", "Wand", "Chariot", "Musketeer", "Dragoon", "Field gun", "Rifleman", "Machine gun",
    "Infantry", "Mark 1", "Mortar", "SPA", "Sniper", "Mechanized infantry", "Bazooka", "Tank", "Flamethrower",
    "Guerrilla", "Helicopter", "MRL", "Iron men", "Modern Armor", "HEL", "Dinosaurs", "Railgun"};
// V26 reads this in both directions: a class in the set needs a range above 5, and one outside it
// must have range 0. A new shooting class that is not entered here is reported as a melee class
// with a range.
const std::set<std::string> kProjectile = {
    "Mounted Archers", "Crossbowman", "Bombard", "Longbowman", "Bow", "Wand", "Musketeer", "Dragoon", "Field gun",
    "Rifleman", "Machine gun", "Infantry", "Mark 1", "Mortar", "SPA", "Sniper", "Mechanized infantry", "Bazooka",
    "Tank", "Flamethrower", "Guerrilla", "Helicopter", "MRL", "Modern Armor", "HEL", "Railgun"};
// The order matters, because V18 compares title r with achievement record r.
const std::vector<std::string> kTitles = {"the King", "the Great", "the Emperor", "the Lion King", "the King of Kings"};
// Where the tutorial's first pointer hands over, in map-room units, and the
// width of the starting view.
constexpr double kTutorialEdgeX = 6112.3;
constexpr double kViewWidth = 680;

// Both ends are included, and firstBare puts the name without a number in front.
// numbered("NearbyCountries", 1, 13, true) gives "NearbyCountries", then "NearbyCountries1" to
// "NearbyCountries13", 14 names in all.
std::vector<std::string> numbered(const std::string& base, int from, int to, bool firstBare = false) {
  std::vector<std::string> v;
  if (firstBare) v.push_back(base);
  for (int i = from; i <= to; ++i) v.push_back(base + std::to_string(i));
  return v;
}
// Joins the lists in the order given, which the layouts need because a field's place in the list
// is its place in the file. Literal lists have to be written as V{...}, since a bare brace list
// gives the template no type to deduce.
template <typename... L>
std::vector<std::string> cat(const L&... lists) {
  std::vector<std::string> out;
  (out.insert(out.end(), lists.begin(), lists.end()), ...);
  return out;
}
using V = std::vector<std::string>;

struct FileLayout {
  std::string file;
  // The order is the order of the lines in the file, and the length is the record width handed to
  // parseTable. One name too many or too few moves the borders of every record, not just one
  // column.
  std::vector<std::string> names;
  std::set<std::string> numeric;  // plain decimal in every record
};

// The single description of the files' shape: loadAll takes the record width from it, V2 the
// header names and V4 the numeric fields. Orvane.txt, for example, has 19 leading fields, 14 land
// slots, 2 sea slots, 18 resources and 2 notes, so 55 lines to a record. A new field must be put
// in at its exact place.
std::vector<FileLayout> fileLayouts() {
  const V orvane = cat(V{"CountryName", "Index", "Longitude", "Latitude", "Unit", "Map", "Distribution", "Variance",
                         "Att", "Hp", "Luck", "Class", "Altitude", "Hills", "Forest", "Swamp", "River", "Volcano",
                         "Information1"},
                       numbered("NearbyCountries", 1, 13, true), V{"Islands", "Islands1"}, numbered("Resource", 1, 18),
                       V{"Note1", "Note2"});
  const V tech = cat(V{"Index", "Name", "Period", "Importance", "Explanation", "IncreaseResource",
                       "IncreaseResourceCoefficient", "IncreaseResourceCoefficientIndex", "IndustryIndex1",
                       "IndustryIndex2", "IndustryProductivity", "TradeVolumeRate", "ClassIncreaseIndex",
                       "ClassIncreaseCoefficient", "CitizenLevel", "CitizenNumber", "HappyIndex", "HappyCoefficient",
                       "House", "EInterval", "BuildingIndex1", "BuildingIndex2"},
                     numbered("NeedResource", 1, 3), numbered("NeedCoefficient", 1, 3), numbered("NeedIndexNumber", 1, 3),
                     numbered("Prerequisites", 1, 3), numbered("PrerequisitesLv", 1, 3),
                     V{"Reason", "Emotion", "Idea", "Sense", "Radius", "Angle", "Radius1", "Angle1", "Radius2", "Angle2"});
  const V cls = cat(V{"Index", "Name", "UnitClass", "Period", "Hp", "PhysicalShortDamage", "PhysicalLongDamage", "Range",
                      "BasicSpeed", "Maneuverability", "Increase", "Direct", "Skill", "Specialty", "AdvantageTile1",
                      "AdvantageTile2", "DrawClass", "DrawX", "DrawY", "LSDrawSame"},
                    numbered("NeedResource", 1, 3), numbered("NeedCoefficient", 1, 3),
                    V{"Reason", "Emotion", "Idea", "Sense"});
  const V building = cat(V{"Index", "Name", "Kind", "Landmark", "Country", "Color", "Explanation", "CitizenLevel",
                           "CitizenNumber", "IncreaseResource", "IncreaseResourceCoefficient"},
                         numbered("NeedResource", 1, 4), numbered("NeedCoefficient", 1, 4), V{"TradeVolume", "Industry"},
                         numbered("Happy", 1, 6));
  const V industry = cat(V{"Index", "Period", "Board", "X", "Y"}, numbered("NeedResource", 1, 3),
                         numbered("NeedCoefficient", 1, 3), V{"IncreaseResource", "IncreaseResourceCoefficient"});
  // Merges several lists into one set, so that literal names and numbered runs can be given
  // together. The order is lost, which does not matter for numeric fields.
  auto setOf = [](std::initializer_list<V> lists) {
    std::set<std::string> s;
    for (const auto& l : lists) s.insert(l.begin(), l.end());
    return s;
  };
  return {
      {"Orvane.txt", orvane,
       setOf({{"Longitude", "Latitude", "Unit", "Map", "Distribution", "Variance", "Att", "Hp", "Luck", "Altitude",
               "Hills", "Forest", "Swamp", "River", "Volcano"}})},
      {"Tech.txt", tech,
       setOf({{"Importance", "IncreaseResourceCoefficient", "IncreaseResourceCoefficientIndex", "IndustryProductivity",
               "TradeVolumeRate", "ClassIncreaseCoefficient", "CitizenLevel", "CitizenNumber", "HappyCoefficient",
               "House", "EInterval", "Reason", "Emotion", "Idea", "Sense", "Radius", "Angle", "Radius1", "Angle1",
               "Radius2", "Angle2"},
              numbered("NeedCoefficient", 1, 3), numbered("NeedIndexNumber", 1, 3), numbered("PrerequisitesLv", 1, 3)})},
      {"Class.txt", cls,
       setOf({{"Hp", "PhysicalShortDamage", "PhysicalLongDamage", "Range", "BasicSpeed", "Maneuverability", "Increase",
               "AdvantageTile1", "AdvantageTile2", "DrawX", "DrawY", "LSDrawSame", "Reason", "Emotion", "Idea", "Sense"},
              numbered("NeedCoefficient", 1, 3)})},
      {"Resource.txt", {"Index", "Name", "Kind1", "Kind2", "Period", "ProductKey", "Value"}, {"ProductKey", "Value"}},
      {"Building.txt", building,
       setOf({{"Landmark", "Color", "CitizenLevel", "CitizenNumber", "IncreaseResourceCoefficient", "TradeVolume",
               "Industry"},
              numbered("NeedCoefficient", 1, 4), numbered("Happy", 1, 6)})},
      {"Industry.txt", industry, setOf({{"X", "Y", "IncreaseResourceCoefficient"}, numbered("NeedCoefficient", 1, 3)})},
      {"Quest.txt", {"Index", "QuestKind", "Text", "Explanation", "OpenDialogueText", "EndDialogueText"}, {"QuestKind"}},
      {"Achievement.txt", {"Index", "Name", "Lv", "CountriesN", "ConditionText", "Explanation"}, {"Lv", "CountriesN"}},
      {"Conference.txt", {"Index", "ConferenceKind"}, {"ConferenceKind"}},
      {"Item.txt", {"Index", "Lv", "Kind", "Attack", "Defence"}, {"Lv", "Attack", "Defence"}},
      {"Monsters.txt", {"Strength", "Intellect", "Perception", "Endurance", "Speed", "Charisma", "Luck", "Note"},
       {"Strength", "Intellect", "Perception", "Endurance", "Speed", "Charisma", "Luck"}},
      {"BattleDialogue.txt", {"Greeting", "Attack", "Death", "Note"}, {}},
  };
}

// Plain decimal: optional minus, digits, optional fraction. No exponent,
// separators or spaces.
bool isNumber(const std::string& s) {
  // Walks through the text once. "-0.5" skips the minus, reads the 0, steps over the point and
  // reads the 5 up to the end, so it passes. "5." fails for want of a digit after the point, ".5"
  // for want of one before it, and "1e-2" stops at the e.
  std::size_t i = s.size() > 0 && s[0] == '-' ? 1 : 0;
  const std::size_t intStart = i;
  while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i;
  if (i == intStart) return false;
  if (i == s.size()) return true;
  if (s[i] != '.') return false;
  // Steps over the point and remembers where the fraction begins, so that the last line can ask
  // for at least one digit after it.
  const std::size_t fracStart = ++i;
  while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i;
  return i == s.size() && i > fracStart;
}
// Text that is no number becomes NaN, and any ordering comparison with NaN is false. Write
// conditions as what must hold, such as !(num(v) > 0): then bad text is reported. Turned round to
// num(v) <= 0, the same check would let it pass in silence. "-1" is an ordinary number here, so an
// absent value compares as below zero.
double num(const std::string& s) { return isNumber(s) ? std::stod(s) : std::nan(""); }
// Judged by the writing, not by the value: "2" is whole and "2.0" is not.
bool isInt(const std::string& s) { return isNumber(s) && s.find('.') == std::string::npos; }
// Gives the place in kEras, which runs from the earliest era to the latest, so eras can be
// compared as numbers. Unknown text gives -1 and so sorts before "Ancient"; callers that must not
// treat it as an early era test for it.
int eraOf(const std::string& s) {
  auto it = std::find(kEras.begin(), kEras.end(), s);
  return it == kEras.end() ? -1 : static_cast<int>(it - kEras.begin());
}

// ----------------------------------------------------------------- the data set

struct Data {
  // The tables are held by value, so copying a Data gives an independent set. BrokenData depends
  // on this when it edits its copy of the shared shipped data.
  std::map<std::string, Table> t;
  // Uses at(), so a file name that was not loaded throws instead of quietly adding an empty table.
  const Table& operator[](const std::string& f) const { return t.at(f); }
  Table& operator[](const std::string& f) { return t.at(f); }
};

Data loadAll(const std::filesystem::path& dir, Report& out) {
  Data d;
  for (const auto& layout : fileLayouts()) {
    const auto p = dir / layout.file;
    // A missing file is reported but still parsed as empty text. That adds further V1 failures and
    // leaves an empty table under its name, so the checks can look it up without throwing.
    if (!std::filesystem::exists(p)) out.push_back({"V1", layout.file, -1, "", "file is missing"});
    d.t[layout.file] = parseTable(layout.file, layout.names.size(), readFile(p), out);
  }
  return d;
}

// Shorthands for one check pass over a file.
struct Checker {
  // Both members are references: the data and the report must outlive the checker. Failures go
  // directly into the caller's report.
  const Data& d;
  Report& out;
  // The code put on each failure from now on. A check function moves it forward as it goes from
  // rule to rule, so a check placed under the wrong assignment is reported under the wrong rule.
  std::string rule;
  // Puts the record's own name before the message, since a record number alone is hard to find in
  // a file with one value per line. A country is named by "CountryName" although it also has an
  // "Index"; tables with neither, such as Monsters.txt, get no name.
  void fail(const Table& t, int r, const std::string& field, const std::string& what) {
    std::string w = what;
    if (r >= 0 && t.has("CountryName")) w = "(" + t.at(r, "CountryName") + ") " + w;
    else if (r >= 0 && t.has("Index")) w = "(" + t.at(r, "Index") + ") " + w;
    out.push_back({rule, t.file, r, field, w});
  }
  void failFile(const Table& t, const std::string& what) { out.push_back({rule, t.file, -1, "", what}); }
  // Every record: pred(value) or report.
  void each(const Table& t, const std::string& field, const std::function<bool(const std::string&)>& ok,
            const std::string& what) {
    // A field that the table lacks is tested as "-1" in every record, so whether it is reported
    // depends on the predicate accepting "-1".
    for (int r = 0; r < t.size(); ++r)
      if (!ok(t.at(r, field))) fail(t, r, field, "\"" + t.at(r, field) + "\" " + what);
  }
};

// The set holds whatever stands in the column, "-1" included, and a field that is unknown gives
// just "-1" when the table has records. Lookups for optional references therefore test for "-1" on
// their own.
std::set<std::string> column(const Table& t, const std::string& field) {
  std::set<std::string> s;
  for (int r = 0; r < t.size(); ++r) s.insert(t.at(r, field));
  return s;
}
bool in(const std::set<std::string>& s, const std::string& v) { return s.count(v) != 0; }

// Land and sea slots are kept apart because V24 wants a link returned in the same kind of slot,
// and V15 counts only land slots for the neighbour that can be attacked.
const V kLandSlots = numbered("NearbyCountries", 1, 13, true);
const V kSeaSlots = {"Islands", "Islands1"};

// ----------------------------------------------------------------- form (V2-V5)

void checkForm(const Data& d, Report& out) {
  Checker c{d, out, "V2"};
  for (const auto& layout : fileLayouts()) {
    const Table& t = d[layout.file];
    for (std::size_t i = 0; i < layout.names.size(); ++i) {
      const std::string got = i < t.names.size() ? t.names[i] : "<none>";
      if (got != layout.names[i])
        c.fail(t, -1, layout.names[i], "field name " + std::to_string(i) + " is \"" + got + "\"");
    }
    std::set<std::string> seen;
    for (const auto& n : t.names)
      if (!seen.insert(n).second) c.fail(t, -1, n, "field name appears twice");
  }

  c.rule = "V3";
  // The smallest and largest record count for each file, both allowed. Equal numbers demand an
  // exact count, as with the 41 classes. The lower limit of 27 technologies fits V17, which needs
  // record 26 to exist.
  const std::map<std::string, std::pair<int, int>> limits = {
      {"Orvane.txt", {1, 199}},     {"Tech.txt", {27, 175}},       {"Class.txt", {41, 41}},
      {"Resource.txt", {1, 68}},    {"Building.txt", {1, 30}},     {"Industry.txt", {1, 52}},
      {"Quest.txt", {15, 15}},      {"Achievement.txt", {5, 5}},   {"Conference.txt", {1, 5}},
      {"Item.txt", {1, 11}},        {"Monsters.txt", {32, 32}},    {"BattleDialogue.txt", {1, 3}}};
  for (const auto& [file, lim] : limits) {
    const Table& t = d[file];
    if (t.size() < lim.first || t.size() > lim.second)
      c.failFile(t, std::to_string(t.size()) + " records, allowed " + std::to_string(lim.first) + " to " +
                        std::to_string(lim.second));
  }

  c.rule = "V4";
  static const std::string unsafe = "_=[];{}\n\r";
  // Applied to names that other records refer to. Numbers are refused as well as the listed
  // characters, and that includes "-1": the text thus stays free to mean "none" in every slot that
  // holds a reference.
  auto checkKey = [&](const Table& t, int r, const std::string& field) {
    const std::string v = t.at(r, field);
    if (v.find_first_of(unsafe) != std::string::npos)
      c.fail(t, r, field, "key text \"" + v + "\" holds one of _ = [ ] ; { }");
    if (isNumber(v)) c.fail(t, r, field, "key text \"" + v + "\" is a number");
  };
  for (const auto& layout : fileLayouts()) {
    const Table& t = d[layout.file];
    for (const auto& f : layout.numeric) c.each(t, f, isNumber, "is not a plain decimal number");
    for (int r = 0; r < t.size(); ++r) {
      if (t.has("Index")) checkKey(t, r, "Index");
      if (t.has("CountryName")) checkKey(t, r, "CountryName");
      // The country of a building is optional, so "-1" has to be let through before the key test,
      // which would reject it as a number.
      if (layout.file == "Building.txt" && t.at(r, "Country") != "-1") checkKey(t, r, "Country");
    }
  }

  c.rule = "V5";
  for (const auto& layout : fileLayouts()) {
    const Table& t = d[layout.file];
    for (const std::string key : {"Index", "CountryName"}) {
      if (!t.has(key)) continue;
      // Maps each key to the last record that used it, so the message can name the earlier one. It
      // starts empty for each key field, so an "Index" may equal a "CountryName".
      std::map<std::string, int> last;
      for (int r = 0; r < t.size(); ++r) {
        const std::string v = t.at(r, key);
        auto it = last.find(v);
        // One industry may have several recipes, written as neighbouring records with the same
        // "Index". For the keys A, A, A, B, A the second and third A follow directly on the one
        // before and pass; the last, at record 4, finds record 2 and is reported.
        const bool recipe = layout.file == "Industry.txt" && it != last.end() && it->second == r - 1;
        if (it != last.end() && !recipe)
          c.fail(t, r, key, "\"" + v + "\" already used by record " + std::to_string(it->second));
        // Moved on after a match too. If it kept the first record, the third recipe of a run would
        // look as if it stood apart.
        last[v] = r;
      }
    }
  }
}

// ----------------------------------------------------------------- references (V6-V14)

void checkReferences(const Data& d, Report& out) {
  const Table& o = d["Orvane.txt"];
  const Table& tech = d["Tech.txt"];
  const Table& cls = d["Class.txt"];
  const Table& res = d["Resource.txt"];
  const Table& bld = d["Building.txt"];
  const Table& ind = d["Industry.txt"];
  const auto names = column(o, "CountryName");
  const auto resIdx = column(res, "Index");
  Checker c{d, out, "V6"};
  for (int r = 0; r < o.size(); ++r) {
    // Shared by the land and sea slots of one country, so a neighbour entered once as land and
    // once as island counts as listed twice.
    std::set<std::string> listed;
    for (const auto& f : cat(kLandSlots, kSeaSlots)) {
      const std::string v = o.at(r, f);
      if (v == "-1") continue;
      if (!in(names, v)) c.fail(o, r, f, "\"" + v + "\" is no CountryName");
      else if (v == o.at(r, "CountryName")) c.fail(o, r, f, "lists the country itself");
      if (!listed.insert(v).second) c.fail(o, r, f, "\"" + v + "\" listed twice");
    }
  }

  c.rule = "V7";
  const auto conf = column(d["Conference.txt"], "Index");
  for (const auto& f : numbered("Resource", 1, 18))
    c.each(o, f, [&](const std::string& v) { return v == "-1" || in(resIdx, v); }, "is no Resource Index");
  c.each(o, "Information1", [&](const std::string& v) { return v == "-1" || in(conf, v); }, "is no Conference Index");

  c.rule = "V8";
  // Covers the country's own "Class" as well as the units' "UnitClass", so both files draw on the
  // same five words.
  auto unitClass = [](const std::string& v) { return in(kUnitClasses, v); };
  c.each(o, "Class", unitClass, "is not a unit class");
  c.each(cls, "UnitClass", unitClass, "is not a unit class");

  c.rule = "V9";
  const auto techIdx = column(tech, "Index");
  for (const auto& f : numbered("Prerequisites", 1, 3))
    c.each(tech, f, [&](const std::string& v) { return v == "-1" || in(techIdx, v); }, "is no Tech Index");
  {
    // Depth-first search for a cycle through the prerequisite slots.
    std::vector<int> state(tech.size(), 0);
    // Depth-first search with three states: 0 is not visited, 1 is on the path now being followed,
    // 2 is finished without finding a cycle. Meeting a 1 means the path has come back to itself.
    // With "Logging" needing "Bow" and "Bow" needing "Logging", a search from either reaches its
    // own start again.
    std::function<bool(int)> cyclic = [&](int r) {
      if (state[r] == 1) return true;
      if (state[r] == 2) return false;
      state[r] = 1;
      for (const auto& f : numbered("Prerequisites", 1, 3)) {
        // An unused slot and an unknown name both give -1 and end the path here; the unknown name
        // has already been reported above.
        const int p = tech.find(tech.at(r, f));
        if (p >= 0 && cyclic(p)) return true;
      }
      // Marked as finished only after all three slots came back without a cycle. A technology that
      // several others need is then searched once, and reaching it a second time is not taken for
      // a cycle.
      state[r] = 2;
      return false;
    };
    for (int r = 0; r < tech.size(); ++r)
      if (state[r] == 0 && cyclic(r)) c.fail(tech, r, "Prerequisites1", "lies on a prerequisite cycle");
  }

  c.rule = "V10";
  const auto clsIdx = column(cls, "Index");
  const auto indIdx = column(ind, "Index");
  // A technology may name one building or a whole "Kind", so both columns go into the same set.
  // V13 keeps the two sets of names apart, which is what makes a name in these slots clear.
  auto bldOk = column(bld, "Index");
  for (const auto& k : column(bld, "Kind")) bldOk.insert(k);
  c.each(tech, "ClassIncreaseIndex", [&](const std::string& v) { return v == "-1" || in(clsIdx, v); }, "is no Class Index");
  for (const std::string f : {"IndustryIndex1", "IndustryIndex2"})
    c.each(tech, f, [&](const std::string& v) { return v == "-1" || in(indIdx, v); }, "is no Industry Index");
  for (const std::string f : {"BuildingIndex1", "BuildingIndex2"})
    c.each(tech, f, [&](const std::string& v) { return v == "-1" || in(bldOk, v); }, "is no Building Index or Kind");

  c.rule = "V11";
  // Technologies and buildings may name a single resource, a whole kind such as "Metal" or "Crop",
  // or money. The recipes and unit costs under V12 are narrower and take no kind names.
  auto anyCost = [&](const std::string& v) {
    return v == "-1" || v == "Mony" || in(resIdx, v) || in(kKind1, v) || in(kKind2, v);
  };
  for (const auto& f : cat(numbered("NeedResource", 1, 3), V{"IncreaseResource"}))
    c.each(tech, f, anyCost, "is no Resource Index, kind name or \"Mony\"");
  for (const auto& f : cat(numbered("NeedResource", 1, 4), V{"IncreaseResource"}))
    c.each(bld, f, anyCost, "is no Resource Index, kind name or \"Mony\"");
  {
    // A building is paid from the stock, where money stands only when a
    // money recipe makes more than nothing; otherwise it is never built.
    bool moneyInStock = false;
    for (int r = 0; r < ind.size(); ++r)
      moneyInStock = moneyInStock || (ind.at(r, "IncreaseResource") == "Mony" &&
                                      num(ind.at(r, "IncreaseResourceCoefficient")) > 0);
    // Stricter than the test above, which lets "Mony" through. It depends on the whole of
    // Industry.txt: one recipe that makes money with a coefficient above 0 lifts it.
    // BuildingPaidInMoney expects this failure, so adding such a recipe to the shipped file makes
    // that case fail.
    if (!moneyInStock)
      for (const auto& f : numbered("NeedResource", 1, 4))
        c.each(bld, f, [](const std::string& v) { return v != "Mony"; },
               "is money, which no recipe puts into a stock: the building can never be paid");
  }

  c.rule = "V12";
  auto resOrMony = [&](const std::string& v) { return v == "-1" || v == "Mony" || in(resIdx, v); };
  for (const auto& f : numbered("NeedResource", 1, 3)) {
    c.each(ind, f, resOrMony, "is no Resource Index or \"Mony\"");
    c.each(cls, f, resOrMony, "is no Resource Index or \"Mony\"");
  }
  // Here "-1" is not accepted, unlike in the need slots: each recipe must name what it makes.
  c.each(ind, "IncreaseResource", [&](const std::string& v) { return v == "Mony" || in(resIdx, v); },
         "is no Resource Index or \"Mony\"");

  c.rule = "V13";
  c.each(bld, "Country", [&](const std::string& v) { return v == "-1" || in(names, v); }, "is no CountryName");
  const auto bldIdx = column(bld, "Index");
  // V10 accepts an index or a kind in the same slot, so a word that was both would leave open
  // whether one building or a group is meant.
  c.each(bld, "Kind", [&](const std::string& v) { return !in(bldIdx, v); }, "is also a Building Index");

  c.rule = "V14";
  c.each(d["Item.txt"], "Index", [&](const std::string& v) { return !in(resIdx, v) && v != "-1"; },
         "is also a Resource Index");
  // A resource called "Mony" could not be told from money in the cost slots, where both are looked
  // up by the same text.
  c.each(res, "Index", [](const std::string& v) { return v != "Mony"; }, "is the money token");
}

// ----------------------------------------------------------------- named records (V15-V18)

void checkNamed(const Data& d, Report& out) {
  const Table& o = d["Orvane.txt"];
  const Table& tech = d["Tech.txt"];
  Checker c{d, out, "V15"};
  // Gives -1 for an unknown country. The absence is reported once just below, and each later block
  // tests its row first, so one lost name does not bring a string of follow-up failures.
  auto country = [&](const std::string& n) {
    for (int r = 0; r < o.size(); ++r)
      if (o.at(r, "CountryName") == n) return r;
    return -1;
  };
  for (const std::string n : {"Korea", "Japan", "Tajikistan"})
    if (country(n) < 0) c.failFile(o, "no country \"" + n + "\"");
  const int korea = country("Korea"), japan = country("Japan"), taj = country("Tajikistan");
  if (korea >= 0) {
    // "Japan" may stand in any of Korea's slots, land or sea, while the forced attack needs a
    // neighbour in a land slot. A failure of the first is placed at "Islands" wherever the name
    // was expected, and the KoreaWithoutJapan case counts on that place.
    bool lists = false, hasLand = false;
    for (const auto& f : cat(kLandSlots, kSeaSlots)) lists = lists || o.at(korea, f) == "Japan";
    for (const auto& f : kLandSlots) hasLand = hasLand || o.at(korea, f) != "-1";
    if (!lists) c.fail(o, korea, "Islands", "does not list \"Japan\"");
    if (!hasLand) c.fail(o, korea, "NearbyCountries", "has no land neighbour for the tutorial's forced attack");
    // With a negative "Unit" for Korea the Taunt step looks at Tajikistan's class instead. "-1"
    // picks Tajikistan, "0" or more picks Korea. If Tajikistan is needed but absent, general is -1
    // and the test is skipped.
    const int general = num(o.at(korea, "Unit")) < 0 ? taj : korea;
    if (general >= 0 && o.at(general, "Class") != "Swordsmen")
      c.fail(o, general, "Class", "must be \"Swordsmen\" for the tutorial's Taunt step");
    // The view is centred on the country, so its left edge lies half a width, 340, to the west.
    // The largest longitude allowed stays below 6112.3 + 340 = 6452.3; from there on the view
    // would begin at or beyond the edge.
    if (num(o.at(korea, "Longitude")) >= kTutorialEdgeX + kViewWidth / 2)
      c.fail(o, korea, "Longitude", "starting view would begin east of the tutorial's hand-over edge");
  }
  if (japan >= 0) {
    // Allowed are values strictly between 6112.3 and 6112.3 + 680 = 6792.3. Because the condition
    // is negated as a whole, text that is no number is reported too.
    const double x = num(o.at(japan, "Longitude"));
    if (!(x > kTutorialEdgeX && x < kTutorialEdgeX + kViewWidth))
      c.fail(o, japan, "Longitude", "must lie east of the tutorial edge within one view width");
  }
  if (taj >= 0) {
    if (!in(kUnitClasses, o.at(taj, "Class"))) c.fail(o, taj, "Class", "is not a unit class");
    for (const std::string f : {"Att", "Hp", "Luck"})
      if (!(num(o.at(taj, f)) >= 0)) c.fail(o, taj, f, "needs a number of 0 or more");
  }

  c.rule = "V16";
  const Table& res = d["Resource.txt"];
  for (const std::string n : {"Meat", "Hide", "Wood", "Coal", "Silver", "Tin ore", "Copper ore", "Iron ore", "Diamond",
                              "Iron", "Gunpowder"})
    if (res.find(n) < 0) c.failFile(res, "no resource \"" + n + "\"");

  c.rule = "V17";
  // Position counts here: these must be records 0 to 4 in this order. The names in the next list
  // need only be present, anywhere in the file. In a file with fewer records the absent ones read
  // "-1" and are reported.
  const V start = {"Chiefdom", "Pastoralism", "Agriculture", "Religion", "Warriors"};
  for (int r = 0; r < 5; ++r) {
    if (tech.at(r, "Index") != start[r]) c.fail(tech, r, "Index", "must be \"" + start[r] + "\"");
    if (tech.at(r, "Period") != "Ancient") c.fail(tech, r, "Period", "must be \"Ancient\"");
  }
  for (const std::string n :
       {"Road", "Stirrups", "Bronze Working", "Iron Working", "Masonry", "Castles", "Construction", "Monarchy",
        "Currency", "Republic", "Spear", "Agriculture", "Bow", "Logging", "Condensed Matter Physics",
        "Room-temperature Superconductor", "Electromagnetism", "Superconductors"})
    if (tech.find(n) < 0) c.failFile(tech, "no technology \"" + n + "\"");
  // Records 1 and 26 are picks of the computer's research on its origin.
  if (tech.size() <= 26) c.failFile(tech, "needs records 1 and 26 (27 technologies or more)");
  if (tech.at(2, "IncreaseResource") != "Crop") c.fail(tech, 2, "IncreaseResource", "must be \"Crop\" (crop fallback)");
  if (tech.at(3, "HappyIndex") == "-1") c.fail(tech, 3, "HappyIndex", "must be set (first-era happiness fallback)");
  {
    // Record 7 feeds small countries that have no crop land.
    const std::string v = tech.at(7, "IncreaseResource");
    // Crop land can be named in two ways: by the kind "Crop" itself, or by a resource whose second
    // kind is "Crop". Another kind name that is no resource gives rr = -1 and passes, and "-1" is
    // refused because the record must raise something.
    const int rr = res.find(v);
    const bool crop = v == "Crop" || (rr >= 0 && res.at(rr, "Kind2") == "Crop");
    if (v == "-1" || crop) c.fail(tech, 7, "IncreaseResource", "\"" + v + "\" must be food without crop land");
  }
  for (const std::string n : {"Chiefdom", "Masonry", "Monarchy", "Republic"}) {
    // An absent technology is skipped, since the lists above have already reported it. For one
    // that is present, "-1" or 0 in "House" fails, as neither is above 0.
    const int r = tech.find(n);
    if (r >= 0 && !(num(tech.at(r, "House")) > 0)) c.fail(tech, r, "House", "must raise the troop limit");
  }

  c.rule = "V18";
  const Table& cls = d["Class.txt"];
  const auto clsIdx = column(cls, "Index");
  for (const auto& n : kClassIndexes)
    if (!in(clsIdx, n)) c.failFile(cls, "no class \"" + n + "\"");
  const Table& ind = d["Industry.txt"];
  for (const std::string n : {"Crop", "Pasture", "Jewelry", "Cloth", "Clothes", "Meat"})
    if (ind.find(n) < 0) c.failFile(ind, "no industry \"" + n + "\"");
  {
    // Finds the first record of that industry. Its first need slot must be filled, which is how a
    // recipe is told from an industry that takes nothing in.
    const int m = ind.find("Mony");
    if (m < 0) c.failFile(ind, "no industry \"Mony\"");
    else if (ind.at(m, "NeedResource1") == "-1") c.fail(ind, m, "NeedResource1", "the money industry must be a recipe");
  }
  const Table& bld = d["Building.txt"];
  for (const std::string n : {"Walls", "Fort", "Castle"})
    if (bld.find(n) < 0) c.failFile(bld, "no building \"" + n + "\"");
  const Table& ach = d["Achievement.txt"];
  // Compares record by record, so the titles must keep their order as well as their names.
  for (int r = 0; r < 5; ++r)
    if (ach.at(r, "Index") != kTitles[r]) c.fail(ach, r, "Index", "must be \"" + kTitles[r] + "\"");
  const Table& q = d["Quest.txt"];
  // Quests 0 and 1 are fixed by position. The kind is compared as text, so a form such as "0.0"
  // fails although it is the same number.
  if (q.at(0, "QuestKind") != "0") c.fail(q, 0, "QuestKind", "quest 0 must be kind 0 (tribute)");
  if (q.at(1, "QuestKind") != "1") c.fail(q, 1, "QuestKind", "quest 1 must be kind 1 (trade)");
}

// ----------------------------------------------------------------- eras and classes (V19-V23)

void checkEras(const Data& d, Report& out) {
  const Table& tech = d["Tech.txt"];
  const Table& cls = d["Class.txt"];
  Checker c{d, out, "V19"};
  {
    // Holds the highest era met so far, and a record may stay in it or go one further. For the
    // eras 0, 0, 1, 3 the last is above 1 + 1 and is reported as a skip; for 0, 1, 0 the last is
    // below 1 and is reported as split. After a skip the run continues from the higher era, so the
    // records that follow are not reported again.
    int era = 0;
    std::set<int> seen;
    for (int r = 0; r < tech.size(); ++r) {
      const int e = eraOf(tech.at(r, "Period"));
      if (e < 0) continue;  // reported by V31
      if (r == 0 && e != 0) c.fail(tech, r, "Period", "the first technology must be \"Ancient\"");
      if (e < era) c.fail(tech, r, "Period", "era run \"" + kEras[e] + "\" is split or out of order");
      else if (e > era + 1 && r > 0) c.fail(tech, r, "Period", "an era is skipped before \"" + kEras[e] + "\"");
      era = std::max(era, e);
      seen.insert(e);
    }
    for (std::size_t e = 0; e < kEras.size(); ++e)
      if (!seen.count(static_cast<int>(e))) c.failFile(tech, "no technology of era \"" + kEras[e] + "\"");
    // Classes are held to less than technologies: their eras may not go back, but a skip passes
    // here. An unknown era is -1 and leaves last as it was.
    int last = 0;
    for (int r = 0; r < cls.size(); ++r) {
      const int e = eraOf(cls.at(r, "Period"));
      if (e >= 0 && e < last) c.fail(cls, r, "Period", "class eras must not go back");
      last = std::max(last, e);
    }
  }

  c.rule = "V20";
  {
    // Counts for each era the technologies that open a class and the classes themselves. Moving a
    // class to another era without its technology upsets two eras at once, so two messages can
    // come from a single edit.
    std::vector<int> techs(kEras.size(), 0), classes(kEras.size(), 0);
    for (int r = 0; r < tech.size(); ++r) {
      const int e = eraOf(tech.at(r, "Period"));
      if (e >= 0 && tech.at(r, "ClassIncreaseIndex") != "-1") ++techs[e];
    }
    for (int r = 0; r < cls.size(); ++r) {
      const int e = eraOf(cls.at(r, "Period"));
      if (e >= 0) ++classes[e];
    }
    int total = 0;
    for (std::size_t e = 0; e < kEras.size(); ++e) {
      total += techs[e];
      if (techs[e] != classes[e])
        c.failFile(tech, "era \"" + kEras[e] + "\" has " + std::to_string(techs[e]) + " class technologies but " +
                             std::to_string(classes[e]) + " classes");
      // The first era needs at least 4 class technologies and each later one at least 1. This is
      // separate from the balance above: equal counts of 0 would match and still fail here.
      if (techs[e] < (e == 0 ? 4 : 1))
        c.failFile(tech, "era \"" + kEras[e] + "\" has too few class technologies (" + std::to_string(techs[e]) + ")");
    }
    // The total is summed over known eras only, so a class technology with a misspelt "Period" is
    // lacking from it and shows up here as well as under V31.
    if (total != 41) c.failFile(tech, std::to_string(total) + " class technologies, 41 needed");
  }

  c.rule = "V21";
  for (int r = 0; r < cls.size(); ++r) {
    const std::string idx = cls.at(r, "Index");
    // Counts how many technologies open this class and keeps the last one found. With none or
    // several there is no single partner to compare with, so the two comparisons further down are
    // left out.
    int count = 0, found = -1;
    for (int t = 0; t < tech.size(); ++t)
      if (tech.at(t, "ClassIncreaseIndex") == idx) ++count, found = t;
    if (count != 1) {
      c.fail(cls, r, "Index", "is opened by " + std::to_string(count) + " technologies, must be one");
      continue;
    }
    // The link is by name on both sides: the technology's own "Index" must be the same text as its
    // "ClassIncreaseIndex", as with "Bow" opening "Bow".
    if (tech.at(found, "Index") != idx) c.fail(tech, found, "Index", "must equal the class it opens, \"" + idx + "\"");
    if (tech.at(found, "Period") != cls.at(r, "Period"))
      c.fail(cls, r, "Period", "differs from its technology's \"" + tech.at(found, "Period") + "\"");
  }

  c.rule = "V22";
  // Every technology's whole prerequisite chain lies in eras no later than
  // its own; for golden ones this keeps era advancement from deadlocking.
  for (int r = 0; r < tech.size(); ++r) {
    const int era = eraOf(tech.at(r, "Period"));
    // Notes prerequisites already taken up, so shared ones are followed once and the walk ends
    // even when the data holds a cycle. It starts afresh for each technology, because each is
    // measured against its own era.
    std::set<int> seen;
    std::vector<int> todo = {r};
    while (!todo.empty()) {
      const int t = todo.back();
      todo.pop_back();
      for (const auto& f : numbered("Prerequisites", 1, 3)) {
        const int p = tech.find(tech.at(t, f));
        if (p < 0 || !seen.insert(p).second) continue;
        // Compares with the era of the technology the walk began at, not with that of the direct
        // successor. A failure carries that starting record, while the field is the slot of the
        // link at which the later era was met. A prerequisite of unknown era counts as -1 and is
        // not reported here.
        if (eraOf(tech.at(p, "Period")) > era)
          c.fail(tech, r, f, "needs \"" + tech.at(p, "Index") + "\" of a later era" +
                                 (tech.at(r, "Importance") == "1" ? " (golden technology)" : ""));
        todo.push_back(p);
      }
    }
  }

  c.rule = "V23";
  const Table& ind = d["Industry.txt"];
  for (int r = 0; r < ind.size(); ++r) {
    // True for record 0 and wherever the industry changes from the record before. This relies on
    // V5, which keeps the recipes of one industry next to each other.
    const bool first = r == 0 || ind.at(r - 1, "Index") != ind.at(r, "Index");
    if (first && eraOf(ind.at(r, "Period")) < 0) c.fail(ind, r, "Period", "the first recipe must carry the era");
    const std::string idx = ind.at(r, "Index");
    // Applies to three metals only. From a recipe that needs wood first, the inner loop goes
    // forward through the same industry and reports the wood record for each later one that starts
    // with coal. Coal before wood passes, because the loop never looks back.
    if ((idx == "Iron" || idx == "Bronze" || idx == "Copper") && ind.at(r, "NeedResource1") == "Wood") {
      for (int n = r + 1; n < ind.size() && ind.at(n, "Index") == idx; ++n)
        if (ind.at(n, "NeedResource1") == "Coal")
          c.fail(ind, r, "NeedResource1", "a Wood-first recipe stands before the Coal-first one of record " +
                                              std::to_string(n));
    }
  }
}

// ----------------------------------------------------------------- graph (V24-V25)

void checkGraph(const Data& d, Report& out) {
  const Table& o = d["Orvane.txt"];
  Checker c{d, out, "V24"};
  // Looks up a country's record by name. If a name stands twice the last record wins; V5 reports
  // the double.
  std::map<std::string, int> row;
  for (int r = 0; r < o.size(); ++r) row[o.at(r, "CountryName")] = r;
  auto lists = [&](int r, const V& slots, const std::string& name) {
    for (const auto& f : slots)
      if (o.at(r, f) == name) return true;
    return false;
  };
  for (int r = 0; r < o.size(); ++r) {
    // Runs once for land and once for sea, handing the same slot list to the reverse lookup. A
    // neighbour that returns a land link only as an island therefore counts as not returning it.
    for (const auto* slots : {&kLandSlots, &kSeaSlots}) {
      for (const auto& f : *slots) {
        const std::string v = o.at(r, f);
        auto it = row.find(v);
        // Unknown names are left to V6, as there is no record in which to look for the way back.
        if (v == "-1" || it == row.end()) continue;
        if (!lists(it->second, *slots, o.at(r, "CountryName")))
          c.fail(o, r, f, "lists \"" + v + "\", which does not list it back in the same kind of slot");
      }
    }
  }

  c.rule = "V25";
  // With no country there is no record 0 to start from, and marking it would write outside the
  // vector. V3 reports the empty file.
  if (o.size() == 0) return;
  std::vector<bool> seen(o.size(), false);
  // Spreads from record 0 over land and sea links alike until nothing new turns up. Links are
  // followed in the direction in which they are written, so a one-sided link reported by V24 can
  // change the result here too.
  std::vector<int> todo = {0};
  seen[0] = true;
  while (!todo.empty()) {
    const int r = todo.back();
    todo.pop_back();
    for (const auto& f : cat(kLandSlots, kSeaSlots)) {
      auto it = row.find(o.at(r, f));
      // The country is marked as it is put on the list, not when taken off, so it cannot be added
      // twice.
      if (it != row.end() && !seen[it->second]) seen[it->second] = true, todo.push_back(it->second);
    }
  }
  for (int r = 0; r < o.size(); ++r)
    if (!seen[r]) c.fail(o, r, "NearbyCountries", "cannot be reached from \"" + o.at(0, "CountryName") + "\"");
}

// ----------------------------------------------------------------- domains (V26-V34)

void checkDomains(const Data& d, Report& out) {
  const Table& o = d["Orvane.txt"];
  const Table& tech = d["Tech.txt"];
  const Table& cls = d["Class.txt"];
  const Table& res = d["Resource.txt"];
  const Table& bld = d["Building.txt"];
  const Table& ind = d["Industry.txt"];
  // These small tests give false for text that is no number, because it becomes NaN. An amount
  // that cannot be read is thus reported as out of range as well as by V4.
  auto positive = [](const std::string& v) { return num(v) > 0; };
  auto nonNeg = [](const std::string& v) { return num(v) >= 0; };
  auto posOrNone = [](const std::string& v) { return v == "-1" || num(v) > 0; };
  // Accepts whole numbers from lo to hi, both included, and refuses "2.0" for its writing. The
  // limits are captured by value because the returned function is used after between() has ended.
  auto between = [](double lo, double hi) {
    return [lo, hi](const std::string& v) { return isInt(v) && num(v) >= lo && num(v) <= hi; };
  };
  auto oneOf = [](std::set<std::string> s) { return [s](const std::string& v) { return s.count(v) != 0; }; };
  // Slot pairs: a used slot (name set) needs a positive amount.
  Checker c{d, out, "V26"};
  c.each(res, "Value", positive, "must be above 0");
  c.each(cls, "Hp", [](const std::string& v) { return num(v) >= 10; }, "must be at least 10");
  for (int r = 0; r < cls.size(); ++r) {
    const double range = num(cls.at(r, "Range"));
    const bool projectile = in(kProjectile, cls.at(r, "Index"));
    // A range of 0 means none, and anything up to and including 5 is refused, so "5" fails and
    // "5.5" would pass. Only a range that is valid in itself goes on to the comparison with
    // kProjectile, which keeps it to one message per class.
    if (!(range == 0 || range > 5)) c.fail(cls, r, "Range", "must be 0 or above 5");
    else if (projectile != (range > 0))
      c.fail(cls, r, "Range", projectile ? "a projectile class needs a range" : "a melee class has range 0");
  }

  c.rule = "V27";
  for (int r = 0; r < tech.size(); ++r) {
    for (int i = 1; i <= 3; ++i) {
      const std::string s = std::to_string(i);
      // Amounts are tested only for slots that name something; what stands beside an unused slot
      // is free as long as it is a number. A used slot needs both a coefficient above 0 and an
      // index number of at least 1.
      if (tech.at(r, "NeedResource" + s) != "-1") {
        if (!(num(tech.at(r, "NeedCoefficient" + s)) > 0)) c.fail(tech, r, "NeedCoefficient" + s, "must be above 0");
        if (!(num(tech.at(r, "NeedIndexNumber" + s)) >= 1)) c.fail(tech, r, "NeedIndexNumber" + s, "must be 1 or more");
      }
      if (tech.at(r, "Prerequisites" + s) != "-1" && !(num(tech.at(r, "PrerequisitesLv" + s)) >= 1))
        c.fail(tech, r, "PrerequisitesLv" + s, "must be 1 or more");
    }
    const std::string cl = tech.at(r, "CitizenLevel");
    // "-1" means that the technology serves no citizen level. Otherwise the level must be a whole
    // number from 0 to 5 and a number of citizens has to go with it.
    if (cl != "-1" && (!between(0, 5)(cl) || !(num(tech.at(r, "CitizenNumber")) > 0)))
      c.fail(tech, r, "CitizenLevel", "needs a level 0..5 and a \"CitizenNumber\" above 0");
    const std::string hi = tech.at(r, "HappyIndex");
    const bool happySet = hi != "-1";
    if (happySet && hi != "AllNumber" && !between(0, 5)(hi)) c.fail(tech, r, "HappyIndex", "\"" + hi + "\" is not a level");
    // Works in both directions: an index without a positive coefficient fails, and so does a
    // positive coefficient without an index. With the index at "-1", a coefficient of "-1" or 0
    // passes.
    if (happySet != (num(tech.at(r, "HappyCoefficient")) > 0))
      c.fail(tech, r, "HappyCoefficient", "set it above 0 exactly when \"HappyIndex\" is set");
    const std::string ei = tech.at(r, "EInterval");
    if (!(ei == "-1" || (isInt(ei) && num(ei) >= 1))) c.fail(tech, r, "EInterval", "must be a whole number of 1 or more, or -1");
    if (tech.at(r, "IncreaseResource") != "-1") {
      for (const std::string f : {"IncreaseResourceCoefficient", "IncreaseResourceCoefficientIndex"})
        if (!(num(tech.at(r, f)) > 0)) c.fail(tech, r, f, "must be above 0");
    }
    if (!(tech.at(r, "Importance") == "0" || tech.at(r, "Importance") == "1"))
      c.fail(tech, r, "Importance", "must be 0 or 1");
  }
  for (const std::string f : {"House", "IndustryProductivity", "TradeVolumeRate", "ClassIncreaseCoefficient"})
    c.each(tech, f, posOrNone, "must be above 0, or -1");
  // Unlike most optional numbers in this table, an unused radius is written 0, so the usual "-1"
  // is reported.
  for (const std::string f : {"Radius", "Radius1", "Radius2"})
    c.each(tech, f, nonNeg, "must be 0 or more (an unused step is 0)");
  for (const std::string f : {"Reason", "Emotion", "Idea", "Sense"}) c.each(tech, f, nonNeg, "must be 0 or more");

  c.rule = "V28";
  // The same rule for recipes, units and buildings, which differ only in having three or four need
  // slots. Slots without a name are skipped.
  auto usedNeeds = [&](const Table& t, int slots) {
    for (int r = 0; r < t.size(); ++r)
      for (int i = 1; i <= slots; ++i) {
        const std::string s = std::to_string(i);
        if (t.at(r, "NeedResource" + s) != "-1" && !(num(t.at(r, "NeedCoefficient" + s)) > 0))
          c.fail(t, r, "NeedCoefficient" + s, "must be above 0");
      }
  };
  usedNeeds(ind, 3);
  usedNeeds(cls, 3);
  usedNeeds(bld, 4);
  for (const std::string f : {"TradeVolume", "Industry"}) c.each(bld, f, posOrNone, "must be above 0 (1 is neutral)");
  c.each(bld, "Color", between(0, 9), "must be 0..9");
  // For a technology "-1" is a valid level; for a building it is not.
  c.each(bld, "CitizenLevel", between(0, 5), "must be 0..5 for a building that can be built");
  c.each(bld, "CitizenNumber", positive, "must be above 0");
  c.each(bld, "Landmark", oneOf({"0", "1"}), "must be 0 or 1");
  for (int r = 0; r < bld.size(); ++r) {
    const double k = num(bld.at(r, "IncreaseResourceCoefficient"));
    // Picks the condition by whether the building raises anything. Without a resource the
    // coefficient must be exactly 1, so 0 and "-1" fail; with one, any amount above 0 will do.
    // Unreadable text fails either way.
    if (bld.at(r, "IncreaseResource") == "-1" ? k != 1 : !(k > 0))
      c.fail(bld, r, "IncreaseResourceCoefficient", "must be 1 with no resource, else above 0");
  }
  c.each(ind, "Board", oneOf({"Resource1", "Resource2", "Industry1", "Industry2", "Industry3"}), "is not a board page");
  c.each(ind, "X", [](const std::string& v) { return num(v) >= -170 && num(v) <= 170; }, "puts the card off the board");
  c.each(ind, "Y", [](const std::string& v) { return num(v) >= -279 && num(v) <= 326; }, "puts the card off the board");
  c.each(ind, "IncreaseResourceCoefficient", nonNeg, "must be 0 or more");

  c.rule = "V29";
  // Several of these fields are stricter than the plain number test of V4: "Map" and "Altitude"
  // must be whole, and "River" must be one of four written values, so "2" fails although it lies
  // inside their span. "Forest" alone is a share from 0 to 1.
  c.each(o, "Map", between(1, 6), "must be 1..6");
  c.each(o, "River", oneOf({"0", "1", "3", "5"}), "must be 0, 1, 3 or 5");
  c.each(o, "Swamp", oneOf({"0", "1"}), "must be 0 or 1");
  c.each(o, "Volcano", oneOf({"0", "1"}), "must be 0 or 1");
  c.each(o, "Forest", [](const std::string& v) { return num(v) >= 0 && num(v) <= 1; }, "must be 0..1");
  c.each(o, "Altitude", between(0, 8), "must be 0..8");
  c.each(o, "Hills", [](const std::string& v) { return isInt(v) && num(v) >= 0; }, "must be a whole number of 0 or more");
  // Whole but with no lower limit, because a negative "Unit" has a meaning: V15 looks at it when
  // choosing the country whose class is tested.
  c.each(o, "Unit", isInt, "must be a whole number");
  for (const std::string f : {"Att", "Hp", "Luck"}) c.each(o, f, nonNeg, "must be 0 or more");
  c.each(o, "Longitude", [](const std::string& v) { return num(v) >= 0 && num(v) <= 7200; }, "lies off the map room");
  c.each(o, "Latitude", [](const std::string& v) { return num(v) >= 0 && num(v) <= 3600; }, "lies off the map room");

  c.rule = "V30";
  c.each(cls, "AdvantageTile1", [&](const std::string& v) { return v == "-1" || between(1, 6)(v); }, "must be -1 or 1..6");
  // The two tile fields have different ranges: the first allows 1 to 6, the second 0 to 12. A 0 is
  // thus a tile in the second field but a fault in the first.
  c.each(cls, "AdvantageTile2", [&](const std::string& v) { return v == "-1" || between(0, 12)(v); }, "must be -1 or 0..12");
  c.each(cls, "Specialty", oneOf({"Air", "Siege", "Chariot", "-1"}), "is not a specialty");
  c.each(cls, "DrawClass", oneOf({"Car", "Gun", "Field", "-1"}), "is not a drawing class");
  c.each(cls, "Direct", oneOf({"Indirect", "-1"}), "must be \"Indirect\" or -1");
  c.each(cls, "LSDrawSame", oneOf({"0", "1"}), "must be 0 or 1");
  c.each(cls, "BasicSpeed", positive, "must be above 0");
  c.each(cls, "Maneuverability", [](const std::string& v) { return num(v) > 0 && num(v) <= 1; }, "must be in (0, 1]");
  for (const std::string f : {"Increase", "PhysicalShortDamage", "PhysicalLongDamage", "Reason", "Emotion", "Idea", "Sense"})
    c.each(cls, f, nonNeg, "must be 0 or more");
  for (int r = 0; r < cls.size(); ++r) {
    const std::string skill = cls.at(r, "Skill");
    auto it = kSkillOf.find(cls.at(r, "UnitClass"));
    // Having no skill is allowed. Otherwise it must be the one kSkillOf gives for the unit class:
    // "Charge" on a swordsman finds "Taunt" and fails. An unknown unit class has no entry, so any
    // skill with it is reported too.
    if (skill != "-1" && (it == kSkillOf.end() || it->second != skill))
      c.fail(cls, r, "Skill", "\"" + skill + "\" does not belong to its unit class");
    if (cls.at(r, "Index") == "Dinosaurs" && cls.at(r, "DrawClass") == "Car")
      c.fail(cls, r, "DrawClass", "\"Dinosaurs\" must not be drawn as \"Car\"");
  }

  c.rule = "V31";
  c.each(res, "Kind1", [&](const std::string& v) { return v == "-1" || in(kKind1, v); }, "is not a first kind");
  c.each(res, "Kind2", [&](const std::string& v) { return v == "-1" || in(kKind2, v); }, "is not a second kind");
  c.each(res, "ProductKey", [&](const std::string& v) { return v == "-1" || between(0, 5)(v); }, "must be -1 or 0..5");
  for (const auto* t : {&tech, &cls, &res, &ind})
    c.each(*t, "Period", [](const std::string& v) { return eraOf(v) >= 0; }, "is not an era");

  c.rule = "V32";
  const Table& q = d["Quest.txt"];
  c.each(q, "QuestKind", between(0, 6), "must be 0..6");
  {
    int adventures = 0;
    // Each comparison adds 1 when true. Quests beyond the end of the file read "-1" and add
    // nothing, so a short file is reported here rather than read out of bounds.
    for (int r = 2; r <= 10; ++r) adventures += q.at(r, "QuestKind") == "3";
    if (adventures < 2) c.failFile(q, "quests 2..10 need at least two of kind 3");
    // Works together with V18, which demands kind 1 of quest 1: between them there is exactly one
    // trade quest, at a fixed place.
    for (int r = 0; r < q.size(); ++r)
      if (r != 1 && q.at(r, "QuestKind") == "1") c.fail(q, r, "QuestKind", "only quest 1 may be a trade (kind 1)");
    if (q.at(11, "QuestKind") == "4") c.fail(q, 11, "QuestKind", "the neighbour quest must not be kind 4");
  }

  c.rule = "V33";
  const Table& ach = d["Achievement.txt"];
  // The upper limit is the number of countries actually loaded, so taking countries out of
  // Orvane.txt can make a title impossible to reach.
  c.each(ach, "CountriesN", [&](const std::string& v) { return num(v) >= 0 && num(v) <= o.size(); },
         "is more than the " + std::to_string(o.size()) + " countries");
  // Compares each title with the one before. Equal counts pass; only a fall is reported.
  for (int r = 1; r < ach.size(); ++r)
    if (num(ach.at(r, "CountriesN")) < num(ach.at(r - 1, "CountriesN")))
      c.fail(ach, r, "CountriesN", "titles must need ascending land counts");

  c.rule = "V34";
  const Table& item = d["Item.txt"];
  c.each(item, "Kind", oneOf({"Dagger", "Clothes", "Leather Armor"}), "cannot be worn");
  bool dagger = false, chest = false;
  // Looks at records 6 to 10 and stops sooner if the file does. One early dagger and one early
  // chest item are needed, and a single record cannot be both. A level that is no number does not
  // count as early.
  for (int r = 6; r < item.size() && r <= 10; ++r) {
    const std::string k = item.at(r, "Kind");
    const bool early = num(item.at(r, "Lv")) <= 2;
    dagger = dagger || (k == "Dagger" && early);
    chest = chest || ((k == "Clothes" || k == "Leather Armor") && early);
  }
  if (!dagger || !chest) c.failFile(item, "records 6..10 need a \"Dagger\" and a chest item of \"Lv\" 2 or less");
}

// ----------------------------------------------------------------- start and tutorial (V35-V39)

void checkStart(const Data& d, Report& out) {
  const Table& o = d["Orvane.txt"];
  const Table& tech = d["Tech.txt"];
  const Table& cls = d["Class.txt"];
  const Table& res = d["Resource.txt"];
  Checker c{d, out, "V35"};
  // An empty slot finds no resource and gives false, so callers can pass slot values unchecked.
  auto staple = [&](const std::string& idx) {
    const int r = res.find(idx);
    return r >= 0 && res.at(r, "Period") == "Ancient" && res.at(r, "Kind1") == "Food" &&
           (res.at(r, "Kind2") == "Crop" || res.at(r, "Kind2") == "Pasture");
  };
  // A luxury a new country collects at once: of the first era, served to a
  // citizen level, and of a kind gathered from the start.
  auto startLuxury = [&](const std::string& idx) {
    const int r = res.find(idx);
    return r >= 0 && res.at(r, "Period") == "Ancient" && res.at(r, "ProductKey") != "-1" &&
           (res.at(r, "Kind1") == "Jewelry" || res.at(r, "Kind2") == "Crop" || res.at(r, "Kind2") == "Pasture");
  };
  // Every land, not only the tutorial's, is given a staple food and a
  // luxury, so any new game grows and its commoners can rise.
  for (int r = 0; r < o.size(); ++r) {
    // One resource may meet both needs: an Ancient food crop with a "ProductKey" is a staple and a
    // luxury at once. The failures are placed at "Resource1" and "Resource2" merely to tell them
    // apart, since the lack concerns all 18 slots.
    bool food = false, luxury = false;
    for (const auto& f : numbered("Resource", 1, 18)) {
      food = food || staple(o.at(r, f));
      luxury = luxury || startLuxury(o.at(r, f));
    }
    if (!food) c.fail(o, r, "Resource1", "lists no Ancient staple food (Food with Crop or Pasture)");
    if (!luxury) c.fail(o, r, "Resource2", "lists no luxury collected from the first turn");
  }

  c.rule = "V36";
  if (!in(column(res, "Period"), "Ancient")) c.failFile(res, "no resource of era \"Ancient\"");

  c.rule = "V37";
  {
    const int w = cls.find("Warriors");
    int korea = -1;
    for (int r = 0; r < o.size(); ++r)
      if (o.at(r, "CountryName") == "Korea") korea = r;
    if (w >= 0) {
      if (cls.at(w, "UnitClass") != "Swordsmen") c.fail(cls, w, "UnitClass", "must be \"Swordsmen\"");
      if (cls.at(w, "Skill") != "Taunt") c.fail(cls, w, "Skill", "must be \"Taunt\"");
      if (!(num(cls.at(w, "Increase")) > 0)) c.fail(cls, w, "Increase", "must be above 0");
      // Everything Korea lists in its 18 slots counts as produced. A cost of "Mony" fails here
      // although V12 allows it, because money is no listed resource.
      std::set<std::string> produced;
      for (const auto& f : numbered("Resource", 1, 18)) produced.insert(o.at(korea, f));
      for (const auto& f : numbered("NeedResource", 1, 3)) {
        const std::string v = cls.at(w, f);
        if (v != "-1" && !in(produced, v)) c.fail(cls, w, f, "\"" + v + "\" is not produced by Korea at start");
      }
    }
  }

  c.rule = "V38";
  {
    const int bow = tech.find("Bow"), logging = tech.find("Logging"), iron = tech.find("Iron Working");
    if (bow >= 0 && logging >= 0) {
      bool pre = false, log = false;
      for (int i = 1; i <= 3; ++i) {
        const std::string s = std::to_string(i);
        // The name and the level must stand in the same slot: "Logging" in slot 1 with the 2 in
        // slot 2 does not count. The level is compared as text.
        pre = pre || (tech.at(bow, "Prerequisites" + s) == "Logging" && tech.at(bow, "PrerequisitesLv" + s) == "2");
        log = log || tech.at(bow, "NeedResource" + s) == tech.at(logging, "IncreaseResource");
      }
      if (!pre) c.fail(tech, bow, "Prerequisites1", "must need \"Logging\" at level 2");
      // The second half is needed because two unused fields would otherwise match each other: with
      // "-1" on both sides log becomes true although no resource is shared.
      if (!log || tech.at(logging, "IncreaseResource") == "-1")
        c.fail(tech, bow, "NeedResource1", "must need the resource that \"Logging\" raises");
    }
    if (iron >= 0 && tech.at(iron, "CitizenLevel") == "-1") c.fail(tech, iron, "CitizenLevel", "must be set");
  }

  c.rule = "V39";
  // Texts expanded by the game may use {0}..{4}; battle speech only {0};
  // texts shown as written must hold no braces at all.
  static const std::regex token("\\{([0-4])\\}");
  for (const auto& [file, t] : d.t) {
    for (int r = 0; r < t.size(); ++r) {
      for (const auto& f : t.names) {
        const std::string v = t.at(r, f);
        if (v.find_first_of("{}") == std::string::npos) continue;
        const bool literal = (file == "Tech.txt" && f == "Explanation") || file == "Achievement.txt";
        if (literal) {
          c.fail(t, r, f, "is shown as written and must hold no placeholder");
          continue;
        }
        // Takes out all valid placeholders and looks for braces that are left. "Ruins in {3" has
        // no closed placeholder, so its brace remains and is reported; "{5}" remains too, because
        // only 0 to 4 are known.
        std::string rest = std::regex_replace(v, token, "");
        if (rest.find_first_of("{}") != std::string::npos)
          c.fail(t, r, f, "has an unknown or unclosed placeholder in \"" + v + "\"");
        if (file == "BattleDialogue.txt") {
          // Needed on top of the test above, which accepts 0 to 4 everywhere. "For {2}!" leaves no
          // brace behind, yet its captured digit is 2 and not 0, so it fails in battle speech
          // only.
          for (std::sregex_iterator it(v.begin(), v.end(), token), end; it != end; ++it)
            if ((*it)[1] != "0") c.fail(t, r, f, "battle speech may use only {0}");
        }
      }
    }
  }
}

// ----------------------------------------------------------------- tests

struct Group {
  // Also becomes part of the test's name, where GoogleTest allows only letters, digits and
  // underscores, and must differ from the other names in the table.
  const char* name;
  void (*run)(const Data&, Report&);
};
// Test names carry the case; print only that.
void PrintTo(const Group& c, std::ostream* os) { *os << c.name; }
// A new check function has no effect until it is entered here: both the tests on the shipped data
// and validate() run from this table. V1 is not among them because it is checked while loading.
const Group kGroups[] = {{"Form", checkForm},       {"References", checkReferences}, {"NamedRecords", checkNamed},
                         {"ErasAndClasses", checkEras}, {"Graph", checkGraph},         {"Domains", checkDomains},
                         {"StartAndTutorial", checkStart}};

Report validate(const Data& d) {
  Report r;
  for (const auto& g : kGroups) g.run(d, r);
  return r;
}

const Data& shipped(Report* loadReport = nullptr) {
  // Declared before the data because loading fills it. Both are function statics, so the files are
  // read once, on the first call, and the form faults stay available to later callers.
  static Report report;
  static const Data data = loadAll(ORVANE_DATA_DIR, report);
  // Hands out a copy, so a caller can add to its own report without changing the stored one.
  if (loadReport) *loadReport = report;
  return data;
}

std::string listing(const Report& r) {
  std::string s;
  for (const auto& f : r) s += describe(f) + "\n";
  return s;
}

// The only test that looks at the V1 faults of the shipped files. The other tests call shipped()
// without a report, so form faults do not appear in their lists.
TEST(ShippedData, FilesKeepTheirForm) {
  Report r;
  shipped(&r);
  EXPECT_TRUE(r.empty()) << listing(r);
}

class ShippedRules : public ::testing::TestWithParam<Group> {};
TEST_P(ShippedRules, Hold) {
  Report r;
  GetParam().run(shipped(), r);
  EXPECT_TRUE(r.empty()) << listing(r);
}
INSTANTIATE_TEST_SUITE_P(AllGroups, ShippedRules, ::testing::ValuesIn(kGroups),
                         [](const auto& info) { return std::string(info.param.name); });

// Form faults are made on the raw text of a tiny file.
struct FormCase {
  const char* name;
  std::string text;
  std::string what;  // part of the expected message
};
// Test names carry the case; print only that.
void PrintTo(const FormCase& c, std::ostream* os) { *os << c.name; }
class FormFaults : public ::testing::TestWithParam<FormCase> {};
TEST_P(FormFaults, AreReported) {
  Report r;
  // Two fields, as in the real layout of that file, so each case needs only a few lines of text.
  // The table returned is not used; only the report counts.
  parseTable("Conference.txt", 2, GetParam().text, r);
  ASSERT_FALSE(r.empty());
  bool hit = false;
  // Looks for the expected words anywhere in the described failure. Other failures may stand
  // beside it: a carriage return, for instance, is also reported as a space at the edge.
  for (const auto& f : r) hit = hit || (f.rule == "V1" && f.file == "Conference.txt" && describe(f).find(GetParam().what) != std::string::npos);
  EXPECT_TRUE(hit) << listing(r);
}
INSTANTIATE_TEST_SUITE_P(
    Text, FormFaults,
    ::testing::Values(FormCase{"FinalLineBreak", "Index\nConferenceKind\nSummit\n0\n", "a line break after the last value"},
                      FormCase{"CarriageReturn", "Index\r\nConferenceKind\nSummit\n0", "carriage return"},
                      FormCase{"EdgeSpace", "Index\nConferenceKind\nSummit \n0", "space at the edge"},
                      FormCase{"PartRecord", "Index\nConferenceKind\nSummit", "not a whole number"},
                      FormCase{"EmptyValue", "Index\nConferenceKind\n\n0", "empty value"}),
    [](const auto& info) { return std::string(info.param.name); });

// The counterpart to the cases above: text that ends right after its last value gives no failure.
// Six lines with two fields make one header and two records, and an unknown field reads "-1".
TEST(FormFaults, CleanTextPasses) {
  Report r;
  const Table t = parseTable("Conference.txt", 2, "Index\nConferenceKind\nSummit\n0\nUnion\n0", r);
  EXPECT_TRUE(r.empty()) << listing(r);
  EXPECT_EQ(t.size(), 2);
  EXPECT_EQ(t.at(1, "Index"), "Union");
  EXPECT_EQ(t.at(1, "Missing"), "-1");
}

// Every other rule: break one cell of the shipped data and expect the
// validator to name that rule, file, record and field.
struct Breakage {
  const char* name;
  // Gets a copy of the shipped data and changes it in memory, so the files on disk are not touched
  // and the cases do not affect each other.
  std::function<void(Data&)> edit;
  std::string rule, file;
  int record;
  // Empty for failures that concern a whole file, which then go with record -1.
  std::string field;
};
// Test names carry the case; print only that.
void PrintTo(const Breakage& c, std::ostream* os) { *os << c.name; }

// Unlike Table::find, this treats an unknown name as a test failure. Execution goes on with record
// 0, so the message appears but the edit then lands on the first record.
int row(const Table& t, const std::string& key, const std::string& value) {
  for (int r = 0; r < t.size(); ++r)
    if (t.at(r, key) == value) return r;
  ADD_FAILURE() << "no record with " << key << " " << value << " in " << t.file;
  return 0;
}
void set(Data& d, const std::string& file, int r, const std::string& field, const std::string& v) {
  Table& t = d[file];
  // Both lookups use at(), so a wrong record or a misspelt field throws. The -1 that col() gives
  // for an unknown field turns into a huge index and is caught the same way.
  t.rec.at(r).at(t.col(field)) = v;
}
int country(const Data& d, const std::string& n) { return row(d["Orvane.txt"], "CountryName", n); }
int techRow(const Data& d, const std::string& n) { return row(d["Tech.txt"], "Index", n); }
int classRow(const Data& d, const std::string& n) { return row(d["Class.txt"], "Index", n); }

// Builds the list of faults. The edits capture the short file names by value, since those are gone
// when the function returns and the edits run much later. Nothing is read from the data at this
// point, which is why records found by name are written as negative numbers.
std::vector<Breakage> breakages() {
  const std::string O = "Orvane.txt", T = "Tech.txt", C = "Class.txt", R = "Resource.txt", B = "Building.txt",
                    I = "Industry.txt", Q = "Quest.txt";
  return {
      {"FieldNameChanged", [](Data& d) { d["Resource.txt"].names[6] = "Price"; }, "V2", R, -1, "Value"},
      {"TooManyTitles", [](Data& d) { d["Achievement.txt"].rec.push_back(d["Achievement.txt"].rec[0]); }, "V3",
       "Achievement.txt", -1, ""},
      {"NumberWithExponent", [=](Data& d) { set(d, R, 0, "Value", "1e-2"); }, "V4", R, 0, "Value"},
      {"KeyWithUnderscore", [=](Data& d) { set(d, O, 3, "CountryName", "Cote_d"); }, "V4", O, 3, "CountryName"},
      {"DuplicateIndex", [=](Data& d) { set(d, C, 2, "Index", "Warriors"); }, "V5", C, 2, "Index"},
      {"IndustryRecipesApart", [=](Data& d) { set(d, I, 2, "Index", "Crop"); }, "V5", I, 2, "Index"},
      {"UnknownNeighbour", [=](Data& d) { set(d, O, country(d, "Korea"), "NearbyCountries", "Atlantis"); }, "V6", O,
       -3, "NearbyCountries"},
      {"UnknownResourceSlot", [=](Data& d) { set(d, O, 5, "Resource1", "Unobtainium"); }, "V7", O, 5, "Resource1"},
      {"GeneralClassIsClassIndex", [=](Data& d) { set(d, O, 7, "Class", "Sword"); }, "V8", O, 7, "Class"},
      {"UnknownPrerequisite", [=](Data& d) { set(d, T, techRow(d, "Bow"), "Prerequisites2", "Telepathy"); }, "V9", T,
       -4, "Prerequisites2"},
      {"PrerequisiteCycle",
       [=](Data& d) { set(d, T, techRow(d, "Logging"), "Prerequisites1", "Bow"), set(d, T, techRow(d, "Logging"), "PrerequisitesLv1", "1"); },
       "V9", T, -5, "Prerequisites1"},
      {"UnknownBuildingUnlock", [=](Data& d) { set(d, T, techRow(d, "Masonry"), "BuildingIndex1", "Moat"); }, "V10", T,
       -6, "BuildingIndex1"},
      {"MisspeltTechCost", [=](Data& d) { set(d, T, techRow(d, "Bow"), "NeedResource1", "wood"); }, "V11", T, -4,
       "NeedResource1"},
      {"BuildingPaidInMoney", [=](Data& d) { set(d, B, row(d[B], "Index", "Castle"), "NeedResource3", "Mony"); }, "V11",
       B, -18, "NeedResource3"},
      {"KindNameInRecipe", [=](Data& d) { set(d, I, row(d[I], "Index", "Cloth"), "NeedResource1", "Natural"); }, "V12",
       I, -7, "NeedResource1"},
      {"LandmarkInUnknownCountry", [=](Data& d) { set(d, B, row(d[B], "Index", "Pyramids"), "Country", "Egypt Land"); },
       "V13", B, -8, "Country"},
      {"ItemNamedLikeResource", [=](Data& d) { set(d, "Item.txt", 6, "Index", "Wood"); }, "V14", "Item.txt", 6, "Index"},
      {"KoreaWithoutJapan",
       [=](Data& d) {
         // Clears the link on Korea's side only. Japan's link back then goes unreturned, so V24
         // may report as well; the case needs only the V15 failure.
         const int k = country(d, "Korea");
         for (const auto& f : cat(kLandSlots, kSeaSlots))
           if (d[O].at(k, f) == "Japan") set(d, O, k, f, "-1");
       },
       "V15", O, -3, "Islands"},
      {"NoCoal", [=](Data& d) { set(d, R, row(d[R], "Index", "Coal"), "Index", "Charcoal"); }, "V16", R, -1, ""},
      {"StartTechsReordered", [=](Data& d) { set(d, T, 1, "Index", "Herding"); }, "V17", T, 1, "Index"},
      {"RecordSevenIsCrop", [=](Data& d) { set(d, T, 7, "IncreaseResource", "Crop"); }, "V17", T, 7, "IncreaseResource"},
      {"MoneyIndustryRaw", [=](Data& d) { set(d, I, row(d[I], "Index", "Mony"), "NeedResource1", "-1"); }, "V18", I, -9,
       "NeedResource1"},
      {"EraSplit", [=](Data& d) { set(d, T, 30, "Period", "Ancient"); }, "V19", T, 30, "Period"},
      {"ClassTechMissing", [=](Data& d) { set(d, T, techRow(d, "Spear"), "ClassIncreaseIndex", "-1"); }, "V21", C, -10,
       "Index"},
      {"ClassTechEraDiffers", [=](Data& d) { set(d, C, classRow(d, "Bow"), "Period", "Middle"); }, "V21", C, -11,
       "Period"},
      {"GoldenNeedsLaterEra", [=](Data& d) { set(d, T, techRow(d, "Monarchy"), "Prerequisites2", "Castles"), set(d, T, techRow(d, "Monarchy"), "PrerequisitesLv2", "1"); },
       "V22", T, -12, "Prerequisites2"},
      {"WoodBeforeCoal",
       [=](Data& d) {
         // Takes the first "Iron" recipe and the record after it. The case works only while that
         // industry has at least two recipes in a row, as the second must belong to the same
         // "Index" to be compared.
         const int r = row(d[I], "Index", "Iron");
         set(d, I, r, "NeedResource1", "Wood");
         set(d, I, r + 1, "NeedResource1", "Coal");
       },
       "V23", I, -13, "NeedResource1"},
      {"OneSidedLandLink", [=](Data& d) { set(d, O, country(d, "Japan"), "NearbyCountries13", "China"); }, "V24", O, -14,
       "NearbyCountries13"},
      {"IslandCutOff",
       [=](Data& d) {
         // Removes the sea link on both sides. With one side left, V24 would report it, and the
         // island might still be reached through the link that remains.
         const int i = country(d, "Iceland"), n = country(d, "Norway");
         for (const auto& f : kSeaSlots) {
           if (d[O].at(i, f) == "Norway") set(d, O, i, f, "-1");
           if (d[O].at(n, f) == "Iceland") set(d, O, n, f, "-1");
         }
       },
       "V25", O, -15, "NearbyCountries"},
      {"MeleeWithRange", [=](Data& d) { set(d, C, classRow(d, "Knights"), "Range", "100"); }, "V26", C, -16, "Range"},
      {"RangeFive", [=](Data& d) { set(d, C, classRow(d, "Bow"), "Range", "5"); }, "V26", C, -11, "Range"},
      {"ZeroResourceValue", [=](Data& d) { set(d, R, 0, "Value", "0"); }, "V26", R, 0, "Value"},
      {"UnusedRadiusMinusOne", [=](Data& d) { set(d, T, 0, "Radius2", "-1"); }, "V27", T, 0, "Radius2"},
      {"EIntervalZero", [=](Data& d) { set(d, T, 3, "EInterval", "0"); }, "V27", T, 3, "EInterval"},
      {"NeedExponentBelowOne", [=](Data& d) { set(d, T, techRow(d, "Bow"), "NeedIndexNumber1", "0.5"); }, "V27", T, -4,
       "NeedIndexNumber1"},
      {"BuildingTradeZero", [=](Data& d) { set(d, B, 0, "TradeVolume", "0"); }, "V28", B, 0, "TradeVolume"},
      {"BuildingNeverBuildable", [=](Data& d) { set(d, B, 0, "CitizenLevel", "-1"); }, "V28", B, 0, "CitizenLevel"},
      {"RiverTwo", [=](Data& d) { set(d, O, 0, "River", "2"); }, "V29", O, 0, "River"},
      {"MapZero", [=](Data& d) { set(d, O, 0, "Map", "0"); }, "V29", O, 0, "Map"},
      {"DinosaurCar", [=](Data& d) { set(d, C, classRow(d, "Dinosaurs"), "DrawClass", "Car"); }, "V30", C, -17,
       "DrawClass"},
      {"SkillOfOtherClass", [=](Data& d) { set(d, C, 0, "Skill", "Charge"); }, "V30", C, 0, "Skill"},
      {"UnknownKind", [=](Data& d) { set(d, R, 0, "Kind2", "Field"); }, "V31", R, 0, "Kind2"},
      {"TradeOnOtherId", [=](Data& d) { set(d, Q, 5, "QuestKind", "1"); }, "V32", Q, 5, "QuestKind"},
      {"TitleOutOfReach", [=](Data& d) { set(d, "Achievement.txt", 4, "CountriesN", "500"); }, "V33", "Achievement.txt",
       4, "CountriesN"},
      {"NoEarlyDagger", [=](Data& d) { for (int r = 6; r <= 10; ++r) if (d["Item.txt"].at(r, "Kind") == "Dagger") set(d, "Item.txt", r, "Lv", "9"); },
       "V34", "Item.txt", -1, ""},
      {"LandWithoutStaple",
       [=](Data& d) {
         // Clearing all 18 slots takes away the staple and the luxury alike. The case looks only
         // for the failure at "Resource1"; the one at "Resource2" has its own case next.
         const int k = country(d, "Korea");
         for (const auto& f : numbered("Resource", 1, 18)) set(d, O, k, f, "-1");
       },
       "V35", O, -3, "Resource1"},
      {"LandWithoutLuxury",
       [=](Data& d) {
         const int k = country(d, "Korea");
         for (const auto& f : numbered("Resource", 1, 18)) {
           // Only resources with a "ProductKey" are taken out. The others stay, since without that
           // key they could not count as a luxury.
           const int r = d[R].find(d[O].at(k, f));
           if (r >= 0 && d[R].at(r, "ProductKey") != "-1") set(d, O, k, f, "-1");
         }
       },
       "V35", O, -3, "Resource2"},
      {"WarriorsNeedIron", [=](Data& d) { set(d, C, 0, "NeedResource1", "Iron"), set(d, C, 0, "NeedCoefficient1", "1"); },
       "V37", C, 0, "NeedResource1"},
      {"BowAtLevelOne", [=](Data& d) { set(d, T, techRow(d, "Bow"), "PrerequisitesLv1", "1"); }, "V38", T, -4,
       "Prerequisites1"},
      {"UnclosedPlaceholder", [=](Data& d) { set(d, Q, 3, "Text", "Ruins in {3"); }, "V39", Q, 3, "Text"},
      {"SpeechWithCountry", [=](Data& d) { set(d, "BattleDialogue.txt", 0, "Greeting", "For {2}!"); }, "V39",
       "BattleDialogue.txt", 0, "Greeting"},
  };
}

// Negative record numbers in the table stand for a record found by name,
// resolved against the shipped data.
int resolve(const Breakage& b) {
  // Looks names up in the unedited data, because an edit may have changed the very name being
  // sought. The edits set cells and do not move records, so the number found holds for the edited
  // copy too.
  const Data& d = shipped();
  switch (b.record) {
    case -3: return country(d, "Korea");
    case -4: return techRow(d, "Bow");
    case -5: return techRow(d, "Logging");
    case -6: return techRow(d, "Masonry");
    case -7: return row(d["Industry.txt"], "Index", "Cloth");
    case -8: return row(d["Building.txt"], "Index", "Pyramids");
    case -9: return row(d["Industry.txt"], "Index", "Mony");
    case -10: return classRow(d, "Spear");
    case -11: return classRow(d, "Bow");
    case -12: return techRow(d, "Monarchy");
    case -13: return row(d["Industry.txt"], "Index", "Iron");
    case -14: return country(d, "Japan");
    case -15: return country(d, "Iceland");
    case -16: return classRow(d, "Knights");
    case -17: return classRow(d, "Dinosaurs");
    case -18: return row(d["Building.txt"], "Index", "Castle");
    // Ordinary record numbers pass through, and so does -1, which keeps its meaning of the file as
    // a whole. Codes for named records must therefore start below -1.
    default: return b.record;
  }
}

class BrokenData : public ::testing::TestWithParam<Breakage> {};
TEST_P(BrokenData, IsReportedAtItsPlace) {
  const Breakage& b = GetParam();
  // Without this a fault already in the shipped files could be taken for the one the case makes,
  // and the case would pass for the wrong reason.
  ASSERT_TRUE(validate(shipped()).empty()) << "the shipped data must pass first";
  Data d = shipped();
  b.edit(d);
  const Report r = validate(d);
  const int record = resolve(b);
  bool hit = false;
  // One failure with the right place is enough and others may stand beside it, because a single
  // changed cell can break several rules: a class technology without its class upsets V20 along
  // with V21.
  for (const auto& f : r) hit = hit || (f.rule == b.rule && f.file == b.file && f.record == record && f.field == b.field);
  EXPECT_TRUE(hit) << "expected " << b.rule << " " << b.file << " record " << record << " field " << b.field
                   << ", got:\n"
                   << listing(r);
}
INSTANTIATE_TEST_SUITE_P(OneFaultEach, BrokenData, ::testing::ValuesIn(breakages()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
