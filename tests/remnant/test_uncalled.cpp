// The uncalled routines: interpolation, the descending sort, time-span
// labels, value classes, troop growth with the Lion King, the production
// bins, the background drag, the colour bars, the country confirmation, the
// quest look-ups, the landmark quest and the enemy commander's skill target.
#include <gtest/gtest.h>

#include <cmath>

#include "../data/data_fixture.h"
#include "../map/map_fixture.h"
#include "data/stores.h"
#include "data/data_files.h"
#include "economy/titles.h"
#include "remnant/uncalled.h"

namespace {

using namespace remnant;

// Checks small calculation and look-up routines against results worked out by hand. The Uncalled
// tests pass plain values, or build what little state they need, while the Loaded tests start a
// game from the real data and edit its Global record before each call. Those edits stay in g for
// the rest of the test, so later expectations rest on earlier steps and lines can't be reordered
// freely.
TEST(Uncalled, InterpolationAndSort) {
  // A quarter of the way from 2 to 10 is 2 + 8 * 0.25 = 4.
  EXPECT_EQ(InterpolationSc(2, 10, 0.25), 4);
  EXPECT_EQ(InterpolationSc(2, 10, 1), 10);
  EXPECT_EQ(ListSortSc({3, -1, 7, 3}), (std::vector<double>{7, 3, 3, -1}));
  EXPECT_TRUE(ListSortSc({}).empty());
}

TEST(Uncalled, TimeSpanLabels) {
  struct Row {
    double seconds;
    const char* label;
  } rows[] = {
      {100 * 86400.0, "99~ d"}, {99 * 86400.0, "99d"}, {86400 + 5 * 3600.0, "1d"},
      {3 * 3600 + 59 * 60.0, "3h"}, {61, "1m"},       {59, "59s"},
  };
  // The largest unit that fits gives the label and the rest is dropped: 3 h 59 min reads "3h". The
  // day figure is capped only past 99, so 99 days still reads "99d". Starting at 1000 shows that
  // only the difference counts.
  for (const Row& r : rows) EXPECT_EQ(TimeDrawSc(TimeCalculationSc(1000, 1000 + r.seconds)), r.label) << r.seconds;
  const TimeSpan s = TimeCalculationSc(0, 86400 + 5 * 3600);
  EXPECT_EQ(s.DayV, 1);
  EXPECT_EQ(s.HourV, 29) << "each figure is the whole span in its unit";
  EXPECT_EQ(s.MinV, 29 * 60);
}

TEST(Uncalled, ValueClasses) {
  struct Row {
    double value, cls;
  } rows[] = {{500, 0}, {6091, 0}, {6092, 1}, {100, 0}, {0, 0}, {-5, 0}, {1e9, 5}};
  // Class 0 ends at 500 * e^2.5, about 6091.25, so 6091 and 6092 fall on either side of it. Values
  // under 500, zero and negatives stay in class 0 as well.
  for (const Row& r : rows) EXPECT_EQ(ResourceValueJudgeSc(r.value), r.cls) << r.value;
  EXPECT_EQ(HappyResourceValueSc(0).HappyResourceValueMinV, 0);
  EXPECT_NEAR(HappyResourceValueSc(0).HappyResourceValueMaxV, 500 * std::exp(2.5), 1e-9);
  EXPECT_NEAR(HappyResourceValueSc(2).HappyResourceValueMinV, 500 * std::exp(5.0), 1e-9);
  // The top class ends at a fixed figure, not at 500 * e^15, which would be about 1634508686.
  EXPECT_EQ(HappyResourceValueSc(5).HappyResourceValueMaxV, 1972173910);
}

TEST(Uncalled, BackgroundDragKeepsTheOtherAxis) {
  DraggedBackground b{30, -40, 10, -20, 800};
  // The horizontal case takes the new 30 into XX2 and puts y back from -40 to -20.
  MapBackgroundCaseXSc(b);
  EXPECT_EQ(b.XX2, 30);
  EXPECT_EQ(b.y, -20);
  struct Row {
    double y, keptY;
  } rows[] = {{-100, -100}, {5, -20}, {-300, -20}, {0, 0}, {-195, -195}};
  // The vertical case keeps y from 0 down to at least -195. Outside the range, as with 5 or -300,
  // y returns to -20. Either way x goes from 99 back to 10.
  for (const Row& r : rows) {
    DraggedBackground d{99, r.y, 10, -20, 800};
    MapBackgroundCaseYSc(d);
    EXPECT_EQ(d.y, r.keptY) << r.y;
    EXPECT_EQ(d.x, 10);
  }
}

TEST(Uncalled, SkillTargetIsTheMiddleVisibleLineArmy) {
  const eng::Handle a{1}, b{2}, c{3}, none{};
  EXPECT_EQ(AISillTargetSc(1, {a, b, c}, {c}, none), b);
  EXPECT_EQ(AISillTargetSc(1, {a, b}, {}, none), b) << "floor(2 / 2) = 1";
  // With the first list empty, the second gives its first entry, not its middle one: floor(2 / 2)
  // = 1 would be a.
  EXPECT_EQ(AISillTargetSc(1, {}, {c, a}, none), c);
  // With a skill decided but both lists empty, the target is cleared; the a passed in isn't kept.
  EXPECT_EQ(AISillTargetSc(1, {}, {}, a), none);
  EXPECT_EQ(AISillTargetSc(0, {a, b, c}, {c}, a), a) << "no skill decided: unchanged";
}

// g refers into s, so s must be declared first: members are built in declaration order.
struct Loaded : ::testing::Test {
  Started s{FreshDir("uncalled"), RealDataDir()};
  Global& g = *s.g;
};

TEST_F(Loaded, TroopGrowthDoubledForThePlayerWithTheLionKing) {
  ASSERT_GE(g.CountryNumberV, 2);
  CountryRow& mine = g.OrvaneGameInforG[0];
  CountryRow& other = g.OrvaneGameInforG[1];
  // The player's country is known by name, so row 0 becomes the player's through this assignment.
  g.MyCountryV = mine.CountryNameV;
  mine.PeopleIncreaseRateV = other.PeopleIncreaseRateV = 3;
  EXPECT_EQ(PeopleIncreaseSc(g, 0, 2), 6);
  g.Meta.AchievementIndexGetL.push_back(std::string(econ::kTitleLionKing));
  // 3 * 2 = 6 is the plain growth; the title just added doubles it to 12.
  EXPECT_EQ(PeopleIncreaseSc(g, 0, 2), 12);
  EXPECT_EQ(PeopleIncreaseSc(g, 1, 2), 6) << "only the player's country";
  EXPECT_EQ(PeopleIncreaseSc(g, -1, 2), 0);
}

TEST_F(Loaded, ProductionBinsByKind) {
  EXPECT_EQ(DrawProductionResourceLCSc(g, {}), std::vector<double>(9, 0));
  const std::vector<double> bins = DrawProductionResourceLCSc(g, {"Rice", "Wheat", "NoSuchResource"});
  EXPECT_EQ(bins[0], 2) << "Food and Crop";
  double total = 0;
  for (double v : bins) total += v;
  // A total equal to bins[0] shows that the unknown name was skipped and put nothing in another
  // bin.
  EXPECT_EQ(total, 2);
}

TEST_F(Loaded, ColourBarsOfThePlayerAndOfAnotherEmpire) {
  ASSERT_GE(g.ColorList.size(), 4u);
  CountryRow& land = g.OrvaneGameInforG[0];
  CountryRow& cap = g.OrvaneGameInforG[1];
  // Row 0 now belongs to the empire of row 1, so its bars come from the colour number of row 1.
  // The digits of 321, read from the right, pick entries 1, 2 and 3 of ColorList.
  land.CapitalCountryV = cap.CountryNameV;
  cap.CountryColorV = 321;
  g.OrvaneGameInforG.noteChanged();
  // A third country plays here, so that neither the land nor its capital counts as the player's.
  g.MyCountryV = g.OrvaneGameInforG[2].CountryNameV;
  EXPECT_TRUE(CountryColorScCopy(g, 0, -1, 0, 0, 10, 5, 1).empty());
  const auto bars = CountryColorScCopy(g, 0, 4, 0, 0, 10, 5, 1);
  ASSERT_EQ(bars.size(), 3u);
  EXPECT_EQ(bars[0].colour, g.ColorList[1]) << "ones digit";
  EXPECT_EQ(bars[1].colour, g.ColorList[2]);
  EXPECT_EQ(bars[2].colour, g.ColorList[3]) << "hundreds digit";
  EXPECT_EQ(bars[2].x1, 20);
  EXPECT_EQ(bars[2].x2, 40);
  // Once the capital is the player's own, a single bar in MyColorV replaces the three digit bars,
  // and 321 isn't used.
  g.MyCountryV = cap.CountryNameV;
  g.MyColorV = 77;
  const auto mine = CountryColorScCopy(g, 0, 4, 0, 0, 10, 5, 2);
  ASSERT_EQ(mine.size(), 1u);
  EXPECT_EQ(mine[0].x2, 70);
  EXPECT_EQ(mine[0].colour, 77u);
}

TEST_F(Loaded, CountryConfirmationTakesThePlayersColourOut) {
  ASSERT_FALSE(g.ColorList.empty());
  const std::size_t n = g.ColorList.size();
  g.MyColorV = g.ColorList[0];
  CountrySelectionYesSc(g);
  EXPECT_EQ(g.ColorList.size(), n - 1);
  EXPECT_EQ(g.GameStartKey, 1);
  EXPECT_EQ(g.MenuKey, -1);
  // MyColorV still holds the removed colour, so this call finds nothing to take out and must leave
  // the list as it is.
  CountrySelectionYesSc(g);
  EXPECT_EQ(g.ColorList.size(), n - 1) << "a colour no longer listed";
}

// Any step becomes the given one, stored in the settings; a running game's
// store stays open and keeps what was written to it.
TEST(Uncalled, NavigationStepSetAndStored) {
  struct Case { double from, to; bool running; };
  const Case cases[] = {{0, 12, true}, {19, 3, false}, {20, 0.5, true}, {4, 4, false}};
  for (const Case& c : cases) {
    const mapt::ScratchDir save("save");
    eng::IniStore ini(save.path());
    // Only a running case has a store open, with a value in it, before the step is saved. Saving
    // has to visit the settings store and then come back to this one.
    if (c.running) {
      ini.open(kRunningStore);
      ini.writeReal("Brannoc", "GoldV", 9);
    }
    Global g;
    g.NavigationKey = c.from;
    NavigationSaveSc1(g, ini, c.to);
    EXPECT_EQ(g.NavigationKey, c.to) << c.from;
    EXPECT_EQ(ini.isOpen() && ini.openName() == kRunningStore, c.running) << c.from;
    if (ini.isOpen()) ini.close();
    // A commit may still be waiting for the writer thread; flushing lets it land before the
    // settings are read back.
    ini.flush();
    ini.open(kSettingsStore);
    EXPECT_EQ(ini.readReal("Velmorrow", "NavigationKey", -1), c.to) << c.from;
    ini.close();
    if (c.running) {
      ini.open(kRunningStore);
      EXPECT_EQ(ini.readReal("Brannoc", "GoldV", -1), 9) << c.from;
      ini.close();
    }
    ini.flush();
  }
}

TEST_F(Loaded, QuestLookUps) {
  EXPECT_EQ(QuestIDFindSc(g, "Tribute"), 0);
  EXPECT_EQ(QuestIDFindSc(g, "NoSuchQuest"), -1);
  EXPECT_EQ(QuestFIndVariableSc(g, "QuestKind", 0).text(), "0");
  // An unknown field gives the number -1, where a known one gives the cell's stored text.
  EXPECT_EQ(QuestFIndVariableSc(g, "NoSuchField", 0), -1.0);
}

TEST_F(Loaded, TheLandmarkQuestForALandmarkBuiltThreeTimes) {
  ASSERT_FALSE(g.LandmarkL.empty());
  const std::string mark = g.LandmarkL[0];
  eng::Random rng(3);
  LandmarkQuest q;
  QuestLandMarkSc(g, rng, q);
  EXPECT_EQ(q.MyLandmarkQuestKey, 0) << "no landmark of the player";
  // LandmarkL and LandmarkNoteL run in parallel: entry 0 of the second is the build count of mark.
  // Owning the landmark isn't enough while that count is below 3.
  g.Map.MyLandmarkL = {mark};
  g.LandmarkNoteL[0] = 2;
  QuestLandMarkSc(g, rng, q);
  EXPECT_EQ(q.MyLandmarkQuestKey, 0) << "built twice";
  g.LandmarkNoteL[0] = 3;
  QuestLandMarkSc(g, rng, q);
  EXPECT_EQ(q.MyLandmarkQuestKey, 1);
  EXPECT_EQ(q.SelectionQuestID, 14);
  EXPECT_EQ(q.MyLandmarkIndexV, mark);
  // The expected country is read from the building record directly, so the test doesn't depend on
  // which landmark the data lists first.
  const int b = IDFindSc(mark, g.BuildingItemL, g.BuildingInfG, g.BuildingNumberV);
  EXPECT_EQ(q.QuestCountryV, FIndVariableSc("Country", g.BuildingItemL, g.BuildingInfG, b).text());
  g.Quests.QuestsIDL = {3, 14};
  // A fresh record is needed, as q already holds a key of 1 from the successful call.
  LandmarkQuest again;
  QuestLandMarkSc(g, rng, again);
  EXPECT_EQ(again.MyLandmarkQuestKey, 0) << "quest 14 already listed";
}

}  // namespace
