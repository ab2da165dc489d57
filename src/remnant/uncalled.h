#pragma once
// Small routines that nothing in the game calls, most of them earlier forms
// of routines that live elsewhere, each over the values handed to it.
#include <string>
#include <vector>

#include "data/global.h"
#include "engine/ini_store.h"
#include "engine/random.h"

namespace remnant {

double InterpolationSc(double a, double b, double t);
// ListSortSc: a new list of the entries in descending order.
std::vector<double> ListSortSc(const std::vector<double>& list);

// TimeCalculationSc: the whole span from FROM to TO (seconds), each figure
// the full span in its unit, rounded down.
struct TimeSpan {
  double DayV = 0, HourV = 0, MinV = 0, SecV = 0;
};
TimeSpan TimeCalculationSc(double fromSeconds, double toSeconds);
// TimeDrawSc's label: "99~ d" above 99 days, else the largest whole unit.
std::string TimeDrawSc(const TimeSpan& s);

// HappyProductValueSc "Judge": the value class floor(ln(v / 500) / 2.5), at
// least 0 (and 0 for a value of 0 or below).
double ResourceValueJudgeSc(double value);
// "Value": the bounds of class K.
struct ValueBounds {
  double HappyResourceValueMinV = 0, HappyResourceValueMaxV = 0;
};
ValueBounds HappyResourceValueSc(double k);

// PeopleIncreaseSc: troop growth of ROW at the turn's growth rate RATE,
// doubled for the player's country while the player holds the title
// "the Lion King".
double PeopleIncreaseSc(const Global& g, int row, double rate);

// DrawProductionResourceLCSc: nine bins of the caller's producible resources
// (their Index texts) by the resource kinds; a kind pair of no bin counts in none.
std::vector<double> DrawProductionResourceLCSc(const Global& g, const NameList& ProductionResourceL);

// Background drag: the object's position after it moved and the kept one.
struct DraggedBackground {
  double x = 0, y = 0, XX2 = 0, YY2 = 0, spriteHeight = 605;
};
void MapBackgroundCaseXSc(DraggedBackground& b);
void MapBackgroundCaseYSc(DraggedBackground& b);

// CountryColorScCopy's filled bars for the land of row ROW whose colour code
// is COLOURCODE.
struct ColourBar {
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  eng::Colour colour = 0;
};
std::vector<ColourBar> CountryColorScCopy(const Global& g, int row, double colourCode, double x1, double y1,
                                          double x2, double y2, double scale);

// CountrySelectionYesSc: confirms the country choice.
void CountrySelectionYesSc(Global& g);

// NavigationSaveSc1: the map tutorial's step becomes STEP, whatever it was,
// and is written to the settings store (the running game's store is closed
// meanwhile and reopened after, as every settings write does).
void NavigationSaveSc1(Global& g, eng::IniStore& ini, double step);

// The Quest.txt cell of field NAME of record QUESTID (-1 when none), and the
// record whose "Index" is INDEX (-1 when none).
const eng::Cell& QuestFIndVariableSc(const Global& g, std::string_view name, double questID);
int QuestIDFindSc(const Global& g, std::string_view index);

// QuestLandMarkSc in the quest maker's context.
struct LandmarkQuest {
  double MyLandmarkQuestKey = 0;
  double SelectionQuestID = -1;
  std::string QuestCountryV = "-1";
  std::string MyLandmarkIndexV = "-1";
};
void QuestLandMarkSc(Global& g, eng::Random& rng, LandmarkQuest& q);
inline constexpr double kLandmarkQuestID = 14;

// AISillTargetSc: the skill target of an enemy commander that has decided to
// use its skill: the middle visible player line army, else the first of all
// visible player armies, else none. Returns the commander's new AITargetID.
eng::Handle AISillTargetSc(double AiSkillTriggerKey, const HandleList& AttentionArmyOL,
                           const HandleList& AttentionArmyAllOL, eng::Handle AITargetID);

}  // namespace remnant
