// The high-score table: where a total goes, which entry falls off and which
// entry is framed; and the score's parts.
#include <gtest/gtest.h>

#include "meta/high_scores.h"

namespace {

// One insertion to try: the table before it, the total offered, and the scores and index expected
// afterwards.
struct InsertCase {
  const char* what;
  std::vector<double> before;   // scores, lowest first; named "p<score>" unless 0
  double total;
  std::vector<double> after;
  int framed;                   // the new entry's index, -1 not framed
};

// Builds the three parallel lists, where one index is one entry. A score of 0 stands for an empty
// place and gets "-1" as name and country, while 30 becomes "p30" from "Land", so a moved entry
// can still be recognised by its name.
Global TableOf(const std::vector<double>& scores) {
  Global g;
  for (double s : scores) {
    g.Meta.HighScoreScoreL.push_back(s);
    g.Meta.HighScoreNameL.push_back(s == 0 ? "-1" : "p" + std::to_string(static_cast<int>(s)));
    g.Meta.HighScoreCountryL.push_back(s == 0 ? "-1" : "Land");
  }
  return g;
}

TEST(HighScores, InsertionKeepsFiveAndFramesOnlyAnEntryThatStays) {
  const InsertCase cases[] = {
      {"first win, empty table", {0, 0, 0, 0, 0}, 37, {0, 0, 0, 0, 37}, 4},
      {"a tie goes below the equal score", {10, 20, 30, 40, 50}, 30, {20, 30, 30, 40, 50}, 1},
      {"a new best", {10, 20, 30, 40, 50}, 60, {20, 30, 40, 50, 60}, 4},
      {"equal to the lowest: dropped", {10, 20, 30, 40, 50}, 10, {10, 20, 30, 40, 50}, -1},
      {"below the lowest: dropped", {10, 20, 30, 40, 50}, 5, {10, 20, 30, 40, 50}, -1},
      {"zero never enters", {0, 0, 0, 0, 0}, 0, {0, 0, 0, 0, 0}, -1},
      {"a negative total never enters", {0, 0, 0, 0, 37}, -12, {0, 0, 0, 0, 37}, -1},
  };
  for (const InsertCase& c : cases) {
    SCOPED_TRACE(c.what);
    Global g = TableOf(c.before);
    // The returned index counts from the lowest score: 60 offered to 10..50 pushes out the 10 and
    // lands at 4, the last place.
    const int at = meta::InsertHighScoreSc(g, c.total, "Sejong", "Korea");
    EXPECT_EQ(g.Meta.HighScoreScoreL, c.after);
    // The sizes are asserted because the returned index is used on both lists below.
    ASSERT_EQ(g.Meta.HighScoreNameL.size(), 5u);
    ASSERT_EQ(g.Meta.HighScoreCountryL.size(), 5u);
    EXPECT_EQ(at, c.framed);
    if (at >= 0) {
      EXPECT_EQ(g.Meta.HighScoreNameL[static_cast<std::size_t>(at)], "Sejong");
      EXPECT_EQ(g.Meta.HighScoreCountryL[static_cast<std::size_t>(at)], "Korea");
    } else {
      // Scores alone can't show this: had a total of 10 replaced the old 10, the list would read
      // the same, but "p10" would have become "Sejong".
      EXPECT_EQ(g.Meta.HighScoreNameL, TableOf(c.before).Meta.HighScoreNameL) << "the table is unchanged";
    }
  }
}

TEST(HighScores, TheOldEntryOfATieStaysAboveTheNewOne) {
  Global g = TableOf({10, 20, 30, 40, 50});
  meta::InsertHighScoreSc(g, 30, "Sejong", "Korea");
  // The scores read 20, 30, 30, 40, 50 whichever 30 is higher, so the names decide: the new one
  // sits at index 1, below "p30".
  EXPECT_EQ(g.Meta.HighScoreNameL, (NameList{"p20", "Sejong", "p30", "p40", "p50"}));
}

TEST(HighScores, AShortTableReadBackIsPaddedWithEmptyPlaces) {
  Global g = TableOf({40});
  // The padding goes in at the low end, so 40 stays last and 30 takes index 3 just below it.
  EXPECT_EQ(meta::InsertHighScoreSc(g, 30, "Sejong", "Korea"), 3);
  EXPECT_EQ(g.Meta.HighScoreScoreL, (NumberList{0, 0, 0, 30, 40}));
  EXPECT_EQ(g.Meta.HighScoreNameL[0], "-1");
}

// The second row works out as 193 * 5 + 3 * 10 + 12 - 200 + 40 = 847.
TEST(HighScores, ScoreIsFiveALandTenALandmarkOneAMonsterArmyAndATechLessTheTurns) {
  struct Row { double lands, landmarks, monsters, turns, techs, total; };
  const Row rows[] = {
      {193, 0, 0, 1, 0, 964},
      {193, 3, 12, 200, 40, 965 + 30 + 12 - 200 + 40},
      {1, 0, 0, 40, 0, -35},  // a long game can end below zero
  };
  for (const Row& r : rows) {
    const meta::ScoreParts p = meta::ComputeScore(r.lands, r.landmarks, r.monsters, r.turns, r.techs);
    EXPECT_EQ(p.total(), r.total);
    // The turns part already carries its minus sign.
    EXPECT_EQ(p.turns, -r.turns);
  }
}

}  // namespace
