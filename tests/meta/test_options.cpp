// The options board's rows: which button a setting selects, what a choice
// sets, and the labels.
#include <gtest/gtest.h>

#include "meta/options.h"

namespace {

// Fills only the values behind the buttons, five a row from left to right. The chosen settings
// keep the start values of Global, which the tests below rely on.
Global WithLists() {
  Global g;
  g.AttackRateVL = {0.05, 0.1, 0.2, 0.3, 0.5};
  g.RevoltingRateVL = {0.1, 0.3, 0.5, 0.8, 1};
  g.TimeVL = {5, 15, 20, 30, 60};
  g.ResourceGetRateVL = {1, 3, 5, 7, 10};
  return g;
}

TEST(OptionRows, StartValuesSelectLv3Lv2FifteenSecondsAndX1) {
  const Global g = WithLists();
  // Columns count from 0, so Lv.3 is column 2 and fifteen seconds is column 1.
  const int want[] = {2, 1, 1, 0};
  for (int r = 0; r < meta::kOptionRows; ++r)
    EXPECT_EQ(meta::SelectedOptionColumn(g, meta::kOptionRowsTable[r]), want[r]) << meta::kOptionRowsTable[r].label;
}

TEST(OptionRows, ASavedValueMatchingNoButtonSelectsNothing) {
  Global g = WithLists();
  // 0.25 lies between the buttons for 0.2 and 0.3, and 45 between 30 and 60; neither is rounded to
  // a neighbour.
  g.AttackRateV = 0.25;
  g.RevoltingTimeV = 45;
  EXPECT_EQ(meta::SelectedOptionColumn(g, *meta::FindOptionRow("AttackRate")), -1);
  EXPECT_EQ(meta::SelectedOptionColumn(g, *meta::FindOptionRow("Time")), -1);
  EXPECT_EQ(meta::SelectedOptionColumn(g, *meta::FindOptionRow("ResourceGet")), 0);
}

TEST(OptionRows, AChoiceSetsItsRowAndTimeSetsBothCountdowns) {
  // The member pointer lets one loop read a different setting for each row.
  struct Case { const char* sort; int column; double Global::*setting; double value; };
  const Case cases[] = {
      {"AttackRate", 4, &Global::AttackRateV, 0.5},
      {"RevoltingRate", 0, &Global::RevoltingRateV, 0.1},
      {"Time", 4, &Global::RevoltingTimeV, 60},
      {"ResourceGet", 4, &Global::ResourceGetRateV, 10},
  };
  for (const Case& c : cases) {
    Global g = WithLists();
    meta::ChooseOption(g, *meta::FindOptionRow(c.sort), c.column);
    EXPECT_EQ(g.*c.setting, c.value) << c.sort;
    // Checked for every row, so a choice in another row that touched the attack countdown would
    // show up here.
    EXPECT_EQ(g.AttackTimeV, std::string_view(c.sort) == "Time" ? 60 : 15) << c.sort;
  }
  Global g = WithLists();
  meta::ChooseOption(g, *meta::FindOptionRow("Time"), 7);  // no such column
  EXPECT_EQ(g.RevoltingTimeV, 15);
}

// The two rate rows show the column plus one as a level, not the rate itself, while the time and
// resource rows show the listed value: column 4 of the last row holds 10 and reads "x10".
TEST(OptionRows, Labels) {
  const Global g = WithLists();
  EXPECT_EQ(meta::OptionButtonLabel(g, *meta::FindOptionRow("AttackRate"), 2), "Lv.3");
  EXPECT_EQ(meta::OptionButtonLabel(g, *meta::FindOptionRow("RevoltingRate"), 0), "Lv.1");
  EXPECT_EQ(meta::OptionButtonLabel(g, *meta::FindOptionRow("Time"), 1), "15s");
  EXPECT_EQ(meta::OptionButtonLabel(g, *meta::FindOptionRow("ResourceGet"), 4), "x10");
  // An unknown name gives null, so the lookups dereferenced directly above depend on names that
  // exist.
  EXPECT_EQ(meta::FindOptionRow("Speed"), nullptr);
}

}  // namespace
