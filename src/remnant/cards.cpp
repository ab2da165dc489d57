/*
 * Loads units, cities and events from line-based text into parallel lists, and works out levels,
 * attack, defences and attribute rows. A unit's number is its position in those lists, so they
 * must keep equal lengths. Events take two passes over the same file: the index pass records the
 * marker lines, and the dialogue pass then cuts out the pages between two neighbouring markers.
 * The index must therefore be read before any dialogue is asked for.
 */
#include "remnant/cards.h"

#include <cmath>

#include "data/level.h"
#include "engine/ini_store.h"
#include "engine/text_file.h"
#include "engine/value.h"

namespace remnant {

namespace {

// Text that does not parse counts as 0, so a bad field still fills its place in the record.
double Number(const std::string& text) {
  double v = 0;
  return eng::ParseNumber(text, v) ? v : 0;
}

// Dropping the carriage return lets files with Windows line ends match the end markers, which are
// compared exactly.
std::string Line(eng::TextReader& in) {
  std::string line = in.readLine();
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return line;
}

}  // namespace

bool UnitStringListSc(CardGame& c, const std::filesystem::path& file) {
  eng::TextReader in;
  if (!in.open(file)) return false;
  std::vector<std::string> record;
  // Twelve lines make one unit. With 30 lines before the end marker, two units are stored and the
  // last 6 lines are dropped.
  for (int k = 0; k < kCardFileLines && !in.eof(); ++k) {
    const std::string line = Line(in);
    if (line == "UnitEnd") break;
    record.push_back(line);
    if (record.size() < 12) continue;
    // A record joins the lists only when whole, so they stay parallel.
    c.UnitNameL.push_back(record[0]);
    c.UnitSpriteL.push_back(Number(record[1]));
    c.UnitLvL.push_back(Number(record[2]));
    c.UnitMaxHpL.push_back(Number(record[3]));
    c.UnitPhysicalDamageL.push_back(Number(record[4]));
    c.UnitPhysicalDefenseL.push_back(Number(record[5]));
    c.UnitMagicDamageL.push_back(Number(record[6]));
    c.UnitMagicDefenseL.push_back(Number(record[7]));
    c.UnitSpeedRateL.push_back(Number(record[8]));
    c.UnitAttackRangeL.push_back(Number(record[9]));
    c.UnitRankL.push_back(record[10]);
    c.UnitElementL.push_back(Number(record[11]));
    // The file holds no experience. The 0 keeps this list as long as the level list, which is read
    // with the same unit number.
    c.UnitExpL.push_back(0);
    record.clear();
  }
  return true;
}

bool MapStringListSc(CardGame& c, const std::filesystem::path& file) {
  eng::TextReader in;
  if (!in.open(file)) return false;
  std::vector<std::string> record;
  for (int k = 0; k < kCardFileLines && !in.eof(); ++k) {
    const std::string line = Line(in);
    if (line == "MapEnd") break;
    // Blank lines are not skipped: each counts as a field, so a stray one shifts all the records
    // after it.
    record.push_back(line);
    if (record.size() < 4) continue;
    c.MapCityIndexL.push_back(record[0]);
    c.MapCityNameL.push_back(record[1]);
    c.MapCityXL.push_back(Number(record[2]));
    c.MapCityYL.push_back(Number(record[3]));
    record.clear();
  }
  return true;
}

bool EventNumberStringListSc(CardGame& c, const std::filesystem::path& file) {
  eng::TextReader in;
  if (!in.open(file)) return false;
  int header = 4;  // header fields still expected; 4 = none
  for (int k = 0; k < kCardFileLines && !in.eof(); ++k) {
    const std::string line = Line(in);
    if (header < 4) {
      // The four lines after an "&" go to one list each; the fourth brings the counter back to 4,
      // which ends the header.
      switch (header++) {
        case 0: c.EventNameV.push_back(Number(line)); break;
        case 1: c.EventValidityL.push_back(Number(line)); break;
        case 2: c.EventCityL1.push_back(line); break;
        default: c.EventCityL2.push_back(line); break;
      }
    }
    if (line == "EventEnd") {
      c.EventNumberL.push_back(k);
      break;
    }
    if (line == "&") {
      c.EventNumberL.push_back(k);
      header = 0;
    }
  }
  return true;
}

void EventDialogueStringListSc(const CardGame& c, const std::filesystem::path& file,
                               std::vector<std::string>& list) {
  const double e = c.EventNumberV;
  if (e < 1 || e >= static_cast<double>(c.EventNumberL.size())) return;
  const double s = c.EventNumberL[static_cast<std::size_t>(e) - 1];
  const double t = c.EventNumberL[static_cast<std::size_t>(e)];
  eng::TextReader in;
  if (!in.open(file)) return;
  for (int k = 0; k < t && k < kCardFileLines && !in.eof(); ++k) {
    std::string line = Line(in);
    if (k <= s + 4) continue;
    if (auto at = line.find('#'); at != std::string::npos) line[at] = '\n';
    list.push_back(line);
  }
}

void UnitLvUpSc(CardGame& c, int n, double& LvV) {
  if (n < 0 || static_cast<std::size_t>(n) >= c.UnitExpL.size() ||
      static_cast<std::size_t>(n) >= c.UnitLvL.size())
    return;
  // A stored level never falls here: one already at or above what the experience gives is kept,
  // and the caller's LvV is then left alone.
  const double lv = lv_expSC("lv", c.UnitExpL[static_cast<std::size_t>(n)]);
  if (lv > c.UnitLvL[static_cast<std::size_t>(n)]) {
    c.UnitLvL[static_cast<std::size_t>(n)] = lv;
    LvV = lv;
  }
}

void UnitLvSaveSc(const CardGame& c, eng::IniStore& store) {
  for (int i = 0; i < c.OurUnitNumberV; ++i) {
    // Slot 2 saves unit 3, as every later slot does: unit 2 is never saved.
    const int unit = i == 0 ? 0 : i == 1 ? 1 : 3;
    const auto u = static_cast<std::size_t>(unit);
    const std::string key = std::to_string(unit);
    store.writeReal("Brannoc_UnitExpL", key, u < c.UnitExpL.size() ? c.UnitExpL[u] : 0);
    store.writeReal("Brannoc_UnitLv", key, u < c.UnitLvL.size() ? c.UnitLvL[u] : 0);
  }
}

void HeroesLvSc(const CardGame& c, Hero& h) {
  // The clamp keeps a negative experience out of the square root. Experience 0 gives ceil(0.1) =
  // 1, the lowest result, and 1000000 gives ceil(1.4 + 0.1) = 2.
  h.LvV = std::ceil(0.0014 * std::sqrt(std::max(h.ExpV, 0.0)) + 0.1);
  if (h.LvV >= c.HeroLv) {
    h.LvV = c.HeroLv;
    // With level 1 and AttackSV 10 this is ceil(10 x 172.75 x 0.01 + 1) = 19.
    h.AttackV = std::ceil(h.AttackSV * (168.75 * std::pow(h.LvV, 1.1) + 4) * 0.01 + 1);
  }
}

// Both results come from the unchanged VI values, so repeated calls replace the factor instead of
// compounding it.
void SetDefenceSc(Defences& d, double a, double b) {
  d.PhysicalDefenseV = a * d.PhysicalDefenseVI;
  d.MagicDefenseV = b * d.MagicDefenseVI;
}

std::vector<double> UnitInformationTransferSc(const CardGame& c, const std::vector<double>& selection,
                                              int card) {
  std::vector<double> out;
  if (card < 0 || static_cast<std::size_t>(card) >= selection.size()) return out;
  const double unit = selection[static_cast<std::size_t>(card)];
  if (unit < 0) return out;
  // The outer list runs over attributes and the inner one over units. A unit missing from an
  // attribute gets 0, so the positions in the result still match the attributes.
  for (const std::vector<double>& attribute : c.UnitCharacterL)
    out.push_back(static_cast<std::size_t>(unit) < attribute.size() ? attribute[static_cast<std::size_t>(unit)] : 0);
  return out;
}

}  // namespace remnant
