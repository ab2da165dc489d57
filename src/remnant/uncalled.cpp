/*
 * Holds independent routines that keep no state between calls: arithmetic and label helpers,
 * lookups into the game's tables, drawing data for the map, and steps that change the global
 * record or a quest. The table searches answer -1 when no record matches, and callers test for it
 * where they must skip. Two pairs belong together: the time label is built from the span's four
 * figures, and the value class is the inverse of its bounds.
 */
#include "remnant/uncalled.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "data/data_files.h"
#include "data/stores.h"
#include "engine/value.h"
#include "economy/titles.h"

namespace remnant {

double InterpolationSc(double a, double b, double t) { return a + t * (b - a); }

std::vector<double> ListSortSc(const std::vector<double>& list) {
  std::vector<double> sorted = list;
  std::stable_sort(sorted.begin(), sorted.end(), std::greater<>());
  return sorted;
}

TimeSpan TimeCalculationSc(double fromSeconds, double toSeconds) {
  const double span = toSeconds - fromSeconds;
  // Each figure is the whole span, not a remainder: 90061 seconds give 1 day, 25 hours, 1501
  // minutes and 90061 seconds. The label therefore tests from the largest unit down.
  return {std::floor(span / 86400), std::floor(span / 3600), std::floor(span / 60), std::floor(span)};
}

std::string TimeDrawSc(const TimeSpan& s) {
  if (s.DayV > 99) return "99~ d";
  if (s.DayV >= 1) return eng::NumberText(s.DayV) + "d";
  if (s.HourV >= 1) return eng::NumberText(s.HourV) + "h";
  if (s.MinV >= 1) return eng::NumberText(s.MinV) + "m";
  return eng::NumberText(s.SecV) + "s";
}

double ResourceValueJudgeSc(double value) {
  // Written as a negation so that NaN also returns 0 before the logarithm is taken.
  if (!(value > 0)) return 0;
  // Values below 500 give a negative logarithm and are raised to class 0; 7000 gives ln(14) / 2.5
  // = 1.06, class 1.
  return std::max(0.0, std::floor(std::log(value / 500) / 2.5));
}

ValueBounds HappyResourceValueSc(double k) {
  ValueBounds b;
  // Class 1 runs from about 6091 to about 74207. Class 0 starts at 0 because the judge puts small
  // values there too, and from class 5 up the upper bound is a fixed number.
  b.HappyResourceValueMinV = k <= 0 ? 0 : 500 * std::exp(2.5 * k);
  b.HappyResourceValueMaxV = k >= 5 ? 1972173910 : 500 * std::exp(2.5 * (k + 1));
  return b;
}

double PeopleIncreaseSc(const Global& g, int row, double rate) {
  if (row < 0 || row >= g.OrvaneGameInforG.size()) return 0;
  const CountryRow& r = g.OrvaneGameInforG[row];
  const bool doubled = r.CountryNameV == g.MyCountryV && econ::HasTitle(g, econ::kTitleLionKing);
  return rate * r.PeopleIncreaseRateV * (doubled ? 2 : 1);
}

std::vector<double> DrawProductionResourceLCSc(const Global& g, const NameList& ProductionResourceL) {
  std::vector<double> bins(9, 0);
  for (const std::string& index : ProductionResourceL) {
    const int rec = IDFindSc(index, g.ResourceItemL, g.ResourceRawG, g.ResourceIndexNumberV);
    if (rec < 0) continue;
    const std::string& k1 = FIndVariableSc("Kind1", g.ResourceItemL, g.ResourceRawG, rec).text();
    const std::string& k2 = FIndVariableSc("Kind2", g.ResourceItemL, g.ResourceRawG, rec).text();
    int bin = -1;
    if (k1 == "Food" && k2 == "Crop") bin = 0;
    else if (k1 == "Natural" && k2 == "Crop") bin = 1;
    else if (k1 == "Food" && k2 == "Fish") bin = 2;
    else if (k1 == "Natural" && k2 == "Wood") bin = 3;
    else if (k1 == "Natural" && k2 == "Stone") bin = 4;
    else if (k1 == "Animal") bin = 5;
    else if (k1 == "Metal" && k2 == "Ore") bin = 6;
    else if (k1 == "Jewelry") bin = 7;
    else if (k1 == "Metal" && k2 == "Precious metal") bin = 8;
    if (bin >= 0) bins[static_cast<std::size_t>(bin)] += 1;
  }
  return bins;
}

void MapBackgroundCaseXSc(DraggedBackground& b) {
  b.XX2 = b.x;
  b.y = b.YY2;
}

void MapBackgroundCaseYSc(DraggedBackground& b) {
  // A sprite 1000 high may stand at y from -395 to 0; outside that range the last kept y returns.
  if (605 - b.spriteHeight <= b.y && b.y <= 0) b.YY2 = b.y;
  else b.y = b.YY2;
  b.x = b.XX2;
}

std::vector<ColourBar> CountryColorScCopy(const Global& g, int row, double colourCode, double x1, double y1,
                                          double x2, double y2, double scale) {
  std::vector<ColourBar> bars;
  if (colourCode == -1 || row < 0 || row >= g.OrvaneGameInforG.size()) return bars;
  const CountryRow& land = g.OrvaneGameInforG[row];
  if (land.CapitalCountryV == g.MyCountryV) {
    bars.push_back({x1, y1, x2 + 30 * scale, y2, static_cast<eng::Colour>(g.MyColorV)});
    return bars;
  }
  const int cap = g.countryRow(land.CapitalCountryV);
  const CountryRow* capital = cap >= 0 ? &g.OrvaneGameInforG[cap] : nullptr;
  const auto code = static_cast<long long>(capital ? capital->CountryColorV : 0);
  // The code is read as decimal digits from the right, one colour index per bar: 352 paints
  // entries 2, 5 and 3 from left to right. A missing capital counts as code 0, and a digit past
  // the list paints colour 0.
  long long digits = code < 0 ? 0 : code;
  for (int i = 0; i < 3; ++i) {
    const auto d = static_cast<std::size_t>(digits % 10);
    digits /= 10;
    const eng::Colour c = d < g.ColorList.size() ? g.ColorList[d] : 0;
    bars.push_back({x1 + 10 * i * scale, y1, x2 + 10 * (i + 1) * scale, y2, c});
  }
  return bars;
}

void CountrySelectionYesSc(Global& g) {
  const auto mine = static_cast<eng::Colour>(g.MyColorV);
  const auto at = std::find(g.ColorList.begin(), g.ColorList.end(), mine);
  // Removing the entry moves later colours down by one, so digit codes that index ColorList
  // afterwards meet the shortened list.
  if (g.MyColorV >= 0 && at != g.ColorList.end()) g.ColorList.erase(at);
  g.GameStartKey = 1;
  g.MenuKey = -1;
}

void NavigationSaveSc1(Global& g, eng::IniStore& ini, double step) {
  g.NavigationKey = step;
  StoreSetting(g, ini, "Velmorrow", "NavigationKey", g.NavigationKey);
}

const eng::Cell& QuestFIndVariableSc(const Global& g, std::string_view name, double questID) {
  return FIndVariableSc(name, g.QuestItemL, g.QuestInfG, static_cast<int>(questID));
}

int QuestIDFindSc(const Global& g, std::string_view index) {
  return IDFindSc(index, g.QuestItemL, g.QuestInfG, g.QuestNumberV);
}

void QuestLandMarkSc(Global& g, eng::Random& rng, LandmarkQuest& q) {
  q.MyLandmarkQuestKey = 0;
  if (g.Map.MyLandmarkL.empty()) return;
  // At most five draws, and the same landmark may come up again. A draw counts only if its note is
  // 3 and the quest is not already held; if none does, the key stays 0 and the other fields keep
  // their values.
  for (int tries = 0; tries < 5; ++tries) {
    const std::string& mark = *rng.pick(g.Map.MyLandmarkL);
    const int k = ListFind(g.LandmarkL, mark);
    if (k < 0 || static_cast<std::size_t>(k) >= g.LandmarkNoteL.size() || g.LandmarkNoteL[k] != 3) continue;
    if (std::find(g.Quests.QuestsIDL.begin(), g.Quests.QuestsIDL.end(), kLandmarkQuestID) != g.Quests.QuestsIDL.end()) continue;
    q.SelectionQuestID = kLandmarkQuestID;
    q.MyLandmarkQuestKey = 1;
    const int b = IDFindSc(mark, g.BuildingItemL, g.BuildingInfG, g.BuildingNumberV);
    q.QuestCountryV = FIndVariableSc("Country", g.BuildingItemL, g.BuildingInfG, b).text();
    q.MyLandmarkIndexV = mark;
    return;
  }
}

eng::Handle AISillTargetSc(double AiSkillTriggerKey, const HandleList& AttentionArmyOL,
                           const HandleList& AttentionArmyAllOL, eng::Handle AITargetID) {
  if (AiSkillTriggerKey != 1) return AITargetID;
  // Four armies give index 2, the later of the two in the middle.
  if (!AttentionArmyOL.empty()) return AttentionArmyOL[AttentionArmyOL.size() / 2];
  if (!AttentionArmyAllOL.empty()) return AttentionArmyAllOL.front();
  return {};
}

}  // namespace remnant
