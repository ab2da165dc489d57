// The dormant word-study pieces: the vocabulary loader, page lines and the
// study achievements' start.
#include <gtest/gtest.h>

#include "../map/map_fixture.h"
#include "engine/ini_store.h"
#include "remnant/vocabulary.h"

namespace {

using namespace remnant;
// Checks a vocabulary loader, a page-line collector and the start values of the study
// achievements, three pieces that share no state here. The loader fills several maps under the
// same word numbers from a fixture file, the collector moves a current line into a list, and the
// start routine reads from an optional store. Each test builds its own objects, so the order of
// the tests doesn't matter.
const std::filesystem::path kFixtures = std::filesystem::path(ORVANE_TEST_DIR) / "fixtures";

TEST(VocabularyLoad, OneRecordGivesTwoWordsWithItsKeyAndClass) {
  Vocabulary v;
  ASSERT_TRUE(StringListSc(v, kFixtures / "QuennicVocabulary.txt"));
  // The length counts words, not records: one record gives words 0 and 1, and both repeat its key
  // and class.
  EXPECT_EQ(v.MapE_LengthV, 2);
  EXPECT_EQ(v.MapE, (std::map<int, std::string>{{0, "ember"}, {1, "ember glow"}}));
  EXPECT_EQ(v.MapEKey, (std::map<int, std::string>{{0, "k17"}, {1, "k17"}}));
  EXPECT_EQ(v.MapEClass, (std::map<int, std::string>{{0, "noun"}, {1, "noun"}}));
  // at() throws on a missing number, so these lines also show that the loader made the counter
  // entries.
  EXPECT_EQ(v.MapE_C.at(1), 0);
  EXPECT_EQ(v.MapReview_S.at(0), 0);
}

TEST(VocabularyLoad, WithoutTheFileNothingChanges) {
  Vocabulary v;
  // An entry set beforehand shows that a failed load doesn't clear the maps.
  v.MapE[0] = "kept";
  EXPECT_FALSE(StringListSc(v, kFixtures / "no_vocabulary.txt"));
  EXPECT_EQ(v.MapE.size(), 1u);
  EXPECT_EQ(v.MapE_LengthV, 0);
}

TEST(VocabularyPages, TheCurrentLineJoinsThePage) {
  PageLines p;
  p.SrtingCopyLongV = "a line";
  p.ParaStringLengthV = 6;
  StringPutlistSc(p);
  EXPECT_EQ(p.list, (std::vector<std::string>{"a line"}));
  // The length, 6 for "a line", goes back to 0 once the line has joined the page.
  EXPECT_EQ(p.ParaStringLengthV, 0);
}

struct StartRow {
  const char* name;
  bool file;
  // Left empty when file is false; calling an empty std::function would throw, so the loop calls
  // it only for rows with a file.
  std::function<void(eng::IniStore&)> write;
  double state, goal, maxLv, lastDay, correct;
};

TEST(StudyAchievementsStart, DefaultsWithAndWithoutTheRunningGame) {
  const StartRow rows[] = {
      {"no running game: every state 0", false, {}, 0, 0, 0, -1, 0},
      {"a game without the sections: states 1, goals 0", true, [](eng::IniStore&) {}, 1, 0, 0, -1, 0},
      {"saved values are read", true,
       [](eng::IniStore& s) {
         // The values lie in four sections, and a section or key spelt differently here would
         // leave the default in place.
         s.writeReal("AchevementKeyV", "Achievement_StoneKey", 4);
         s.writeReal("global.AchievementGoalNumVMap", "Achievement_StoneKey", 30);
         s.writeReal("Corvel", "global.MaxLv", 12);
         s.writeReal("Corvel", "global.LastDayV", 26);
         s.writeReal("AchevementV", "CorrectAnswerV", 9);
       },
       4, 30, 12, 26, 9},
  };
  for (const StartRow& r : rows) {
    mapt::ScratchDir dir("study");
    eng::IniStore store(dir.path());
    if (r.file) {
      store.open("Orvane.ini");
      r.write(store);
    }
    StudyAchievements a;
    // A null store stands for no running game, which gives states of 0 instead of the 1 used for a
    // key missing from an open store.
    AchievementStartSc(a, r.file ? &store : nullptr);
    ASSERT_EQ(a.AchievementKeyL.size(), 10u);
    EXPECT_EQ(a.AchievementKeyMap.at("Achievement_StoneKey"), r.state) << r.name;
    // No row writes this key, so even the row with saved values shows the default of 1 here.
    EXPECT_EQ(a.AchievementKeyMap.at("global.DayPassKey"), r.file ? 1 : 0) << r.name;
    EXPECT_EQ(a.AchievementGoalNumVMap.at("Achievement_StoneKey"), r.goal) << r.name;
    EXPECT_EQ(a.MaxLv, r.maxLv) << r.name;
    EXPECT_EQ(a.LastDayV, r.lastDay) << r.name;
    EXPECT_EQ(a.LastMonthV, -1) << r.name;
    EXPECT_EQ(a.AchievementVMap.at("CorrectAnswerV"), r.correct) << r.name;
    EXPECT_EQ(a.AchievementVMap.at("DayReviewKey_CorrectAnswerV"), 0) << r.name;
  }
}

}  // namespace
