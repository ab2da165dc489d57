// Titles: the board's order, the scroll clamp (fewer than four titles
// included), the flick that coasts without friction, the hold that stops
// it; and the will multiplier of the two will titles.
#include <gtest/gtest.h>

#include "../map/running_game.h"
#include "map/map.h"
#include "meta/achievement_check.h"
#include "economy/titles.h"
#include "meta/titles_scroll.h"

namespace {

using meta::TitleScroll;

TEST(TitleScrollClamp, StaysInItsRangeForEveryListLength) {
  struct Case { double offset; int titles; double want; };
  const Case cases[] = {
      {50, 5, 0},     {-50, 5, -50},   {-200, 5, -116}, {-116, 5, -116},
      {-300, 6, -232}, {-400, 6, -232},
      {-50, 4, 0},    {-50, 3, 0},     {-50, 1, 0},     {30, 2, 0},  // fewer than four: never moves
      {-50, 0, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(meta::TextPositionSc(c.offset, c.titles), c.want) << c.offset << " with " << c.titles;
}

TEST(TitleScrollFlick, CoastsAtItsReleaseSpeedToTheEndAndRests) {
  TitleScroll s;
  s.press(400);
  for (double y : {387.5, 375.0, 362.5, 350.0}) s.step(y, 5);
  s.release();
  EXPECT_EQ(s.MovingSpeedV, -10) << "50 units up over the last four frames";
  EXPECT_EQ(s.TextPostionV, -50);
  double last = s.TextPostionV;
  for (int f = 0; f < 5; ++f) {
    s.step(0, 5);
    EXPECT_EQ(s.TextPostionV, std::max(-116.0, last - 10)) << "no friction";
    last = s.TextPostionV;
  }
  for (int f = 0; f < 20; ++f) s.step(0, 5);
  EXPECT_EQ(s.TextPostionV, -116);
  EXPECT_EQ(s.MovingSpeedV, -10) << "it rests at the end with its speed";
}

TEST(TitleScrollFlick, AHeldPressStopsTheCoastAndItsReleaseLeavesItStill) {
  TitleScroll s;
  s.press(400);
  for (double y : {395.0, 390.0, 385.0, 380.0}) s.step(y, 6);
  s.release();
  ASSERT_LT(s.MovingSpeedV, 0);
  s.step(0, 6);
  s.press(300);
  for (int f = 0; f < meta::kTitleHoldStopFrames; ++f) s.step(300, 6);
  EXPECT_EQ(s.MovingKey, 0);
  EXPECT_EQ(s.MovingSpeedV, 0);
  s.release();
  const double at = s.TextPostionV;
  for (int f = 0; f < 10; ++f) s.step(0, 6);
  EXPECT_EQ(s.TextPostionV, at);
  // The next press turns coasting on again for its own release.
  s.press(300);
  EXPECT_EQ(s.MovingKey, 1);
}

class TitlesGame : public ::testing::Test {
 protected:
  void SetUp() override {
    s.open();
    ASSERT_TRUE(s.run(mapt::TitleScript()));
  }
  mapt::GameSession s;
};

TEST_F(TitlesGame, HeldTitlesComeFirstByLevelThenTheOthersInRecordOrder) {
  Global& g = s.g();
  g.Meta.AchievementIndexGetL = {"the King", "the Emperor", "the Great"};
  EXPECT_EQ(meta::TitleDisplayOrder(g), (std::vector<int>{2, 1, 0, 3, 4}));
  g.Meta.AchievementIndexGetL.clear();
  EXPECT_EQ(meta::TitleDisplayOrder(g), (std::vector<int>{0, 1, 2, 3, 4}));
  std::vector<int> list{4, 0, 2};
  EXPECT_EQ(meta::AlignMaxAchievementSc(g, list), (std::vector<int>{4, 2, 0}));
  EXPECT_TRUE(list.empty());
}

TEST_F(TitlesGame, TheWillMultiplierIsOneTwoOrFour) {
  Global& g = s.g();
  struct Case { NameList held; double want; };
  const Case cases[] = {
      {{}, 1}, {{"the King"}, 2}, {{"the Great"}, 2}, {{"the King", "the Great"}, 4},
      {{"the Lion King", "the Emperor"}, 1},
  };
  for (const Case& c : cases) {
    g.Meta.AchievementIndexGetL = c.held;
    const double m = econ::AchievementMultipleSc(g, econ::kTitleGreat,
                                                 econ::AchievementMultipleSc(g, econ::kTitleKing, 1, 2), 2);
    EXPECT_EQ(m, c.want) << c.held.size();
  }
}

}  // namespace

namespace {

TEST_F(TitlesGame, TitlesWonTogetherAreAllGrantedAndAnnouncedOneAtATime) {
  ASSERT_TRUE(s.run(mapt::ChooseCountryScript("France", "Aldric") + "frames 3\n"));
  Global& g = s.g();
  CountryRow& me = *g.country("France");
  // 15 lands: "the King" (5) and "the Great" (15) at once.
  for (int r = 0; me.OcupationCountriesL.size() < 15 && r < g.CountryNumberV; ++r) {
    const std::string& name = g.OrvaneGameInforG[r].CountryNameV;
    if (!Contains(me.OcupationCountriesL, name)) me.OcupationCountriesL.push_back(name);
  }
  g.OrvaneGameInforG.noteChanged();
  g.Meta.AchievementIndexGetL.clear();
  g.FlashKey = 0;
  CheckAchievementSc(*s.game);
  EXPECT_EQ(g.Meta.AchievementIndexGetL, (NameList{"the King", "the Great"}));
  EXPECT_EQ(s.engine().ini().readString("AchievementL", "0", "-1"), "the King");
  EXPECT_EQ(s.engine().ini().readString("AchievementL", "1", "-1"), "the Great");
  EXPECT_EQ(s.engine().ini().readReal("AchievementL", "AchievementIndexGetLC", 0), 2);
  EXPECT_EQ(g.Quests.AchievementID, 0);
  EXPECT_EQ(g.FlashKey, 1);
  EXPECT_EQ(g.DialogueKindV, "Achievement");
  EXPECT_EQ(s.engine().count("DialogueO"), 1);
  EXPECT_EQ(g.DialogueKey, 1);
  // A second check grants nothing new and opens nothing over the first.
  g.FlashKey = 0;
  CheckAchievementSc(*s.game);
  EXPECT_EQ(g.Meta.AchievementIndexGetL.size(), 2u);
  EXPECT_EQ(g.FlashKey, 0);
  EXPECT_EQ(s.engine().count("DialogueO"), 1);

  // A finger already down when the box came up does not turn its page,
  // however long it is held.
  ASSERT_TRUE(s.run("press 170 206\nframes 20\nrelease 170 206\nframes 1\n"));
  EXPECT_EQ(g.Quests.textN, 0);
  EXPECT_EQ(s.guiText("Congratulations!\nYou got the new title!"), 1);
  // While the box shows, End Turn and the options take no tap.
  ASSERT_EQ(g.Turn.MyTurnKey, 1);
  ASSERT_TRUE(s.run("tap-instance EndTurnO\ntap-instance OptionO\nframes 15\n"));
  EXPECT_EQ(g.Turn.MyTurnKey, 1);
  EXPECT_EQ(g.MenuKey, 0);
  // Under the help board the box is hidden and takes no tap; it shows again after.
  g.ExplanationBoardKey = 1;
  ASSERT_TRUE(s.run("frames 1\ntap 170 206\nframes 1\n"));
  EXPECT_EQ(g.Quests.textN, 0);
  EXPECT_EQ(s.guiText("Congratulations!\nYou got the new title!"), 0);
  g.ExplanationBoardKey = 0;
  ASSERT_TRUE(s.run("frames 1\n"));
  // Two pages a title, the second naming the ruler, the title and (record 0) the country.
  ASSERT_TRUE(s.run("tap 170 206\nframes 16\n"));
  EXPECT_EQ(g.Quests.textN, 1);
  EXPECT_EQ(s.guiText("Now! People call you,\nAldric the King of France!"), 1);
  ASSERT_TRUE(s.run("tap 170 206\nframes 2\n"));
  // The first closes: the second title is announced.
  EXPECT_EQ(g.Quests.AchievementID, 1);
  EXPECT_EQ(g.Quests.textN, 0);
  EXPECT_EQ(s.engine().count("DialogueO"), 1);
  ASSERT_TRUE(s.run("frames 16\n"));
  EXPECT_EQ(s.guiText("Congratulations!\nYou got the new title!"), 1);
  ASSERT_TRUE(s.run("tap 170 206\nframes 16\n"));
  EXPECT_EQ(s.guiText("Now! People call you,\nAldric the Great!"), 1);
  ASSERT_TRUE(s.run("tap 170 206\nframes 2\n"));
  EXPECT_EQ(s.engine().count("DialogueO"), 0);
  EXPECT_EQ(g.DialogueKey, 0);
  EXPECT_EQ(g.DialogueKindV, "-1");
  EXPECT_TRUE(g.Meta.AchievementQueueL.empty());
  EXPECT_EQ(g.Meta.TitleShowingKey, 0);
}

TEST_F(TitlesGame, ATitleWhoseDialogueARoomChangeCutShortIsAnnouncedAgain) {
  ASSERT_TRUE(s.run(mapt::ChooseCountryScript("France") + "frames 3\n"));
  Global& g = s.g();
  CountryRow& me = *g.country("France");
  for (int r = 0; me.OcupationCountriesL.size() < 5 && r < g.CountryNumberV; ++r) {
    const std::string& name = g.OrvaneGameInforG[r].CountryNameV;
    if (!Contains(me.OcupationCountriesL, name)) me.OcupationCountriesL.push_back(name);
  }
  g.OrvaneGameInforG.noteChanged();
  g.Meta.AchievementIndexGetL.clear();
  CheckAchievementSc(*s.game);
  ASSERT_EQ(g.DialogueKey, 1);
  s.engine().gotoRoom("TechTreeRoom");
  s.frames(2);
  EXPECT_EQ(g.DialogueKey, 0) << "nothing stays blocked";
  EXPECT_EQ(g.Meta.AchievementQueueL, (std::vector<double>{0}));
  s.engine().gotoRoom("room0");
  s.frames(2);
  CheckAchievementSc(*s.game);
  EXPECT_EQ(g.Meta.AchievementIndexGetL, (NameList{"the King"})) << "granted once";
  EXPECT_EQ(s.engine().count("DialogueO"), 1);
  EXPECT_EQ(g.Quests.AchievementID, 0);
}

}  // namespace
