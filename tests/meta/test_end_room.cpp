// The end room after a win: victory text until the flash has faded, the
// score and the table each at least 140 frames, then a restart; the score
// enters the table once and the won game is gone.
#include <gtest/gtest.h>

#include "../map/running_game.h"

namespace {

class EndRoom : public mapt::RunningGame {
 protected:
  // What the map controller does on a win.
  void win() {
    Global& G = g();
    G.FlashKey = G.Map.GameWinTextHoldKey = G.Map.GameWinTextKey = G.Map.GameWinKey = 1;
    s.engine().gotoRoom("EndR");
    s.frames(2);
  }
  void tapFor(int frames) {
    for (int i = 0; i < frames; ++i) ASSERT_TRUE(s.run("tap 170 300\n"));
  }
};

TEST_F(EndRoom, ScreensFollowOneAnotherNoFasterThanTheirWaits) {
  Global& G = g();
  G.TurnNumberV = 1;
  win();
  ASSERT_EQ(s.engine().roomIndex(), kRoomEnd);
  const double total = 5 * static_cast<double>(G.country("France")->OcupationCountriesL.size()) - 1 +
                       static_cast<double>(G.country("France")->TechIndexL.size());
  EXPECT_EQ(G.Meta.HighScoreScoreL.back(), total);
  EXPECT_EQ(G.Meta.HighScoreNameL.back(), G.MyNameV);
  EXPECT_EQ(G.Meta.HighScoreCountryL.back(), "France");
  EXPECT_TRUE(s.run("expect ini OrvaneOpen.ini HighScoreScore 4 == " + eng::NumberText(total) + "\n"));
  EXPECT_FALSE(s.engine().ini().fileExists("Orvane.ini")) << "the won game is deleted";

  // Taps while the flash fades keep the victory text.
  tapFor(20);
  EXPECT_EQ(G.Map.GameWinTextKey, 1);
  EXPECT_EQ(G.Meta.EndScoreKey, 0);
  ASSERT_TRUE(s.until([&] { return G.Map.GameWinTextHoldKey == 0; }, 400));
  EXPECT_GT(s.guiText(G.MyCountryV + "'s Peace"), 0);
  tapFor(1);
  EXPECT_EQ(G.Meta.EndScoreKey, 1);
  s.frame();
  EXPECT_EQ(s.guiText("TOTAL SCORE\n" + eng::NumberText(total)), 1) << s.engine().frame();
  // Rapid taps cannot skip the score screen (a tap takes two frames).
  tapFor(65);
  EXPECT_EQ(G.Meta.HighScoreKey, 0);
  s.frames(12);
  tapFor(1);
  EXPECT_EQ(G.Meta.HighScoreKey, 1);
  s.frame();
  EXPECT_EQ(s.guiText("HIGH SCORE"), 1);
  EXPECT_EQ(s.guiText("France"), 1) << "one named row";
  tapFor(65);
  EXPECT_EQ(s.engine().roomIndex(), kRoomEnd);
  s.frames(12);
  tapFor(1);
  s.frames(3);
  EXPECT_NE(s.engine().roomIndex(), kRoomEnd) << "the game restarted";
}

TEST_F(EndRoom, StartAfterAWinBeginsANewGameAndTheScoreIsNotEnteredTwice) {
  win();
  Global& G = g();
  ASSERT_TRUE(s.until([&] { return G.Map.GameWinTextHoldKey == 0; }, 400));
  s.engine().restart();
  ASSERT_TRUE(s.run(mapt::TitleScript() + "tap-instance StartO\nuntil room == room0 60\nframes 3\n"));
  Global& after = g();
  EXPECT_EQ(after.OrvaneStartKey, 0) << "a new game, not the won one";
  EXPECT_EQ(after.Map.GameWinKey, 0);
  int named = 0;
  for (const std::string& n : after.Meta.HighScoreNameL) named += n != "-1";
  EXPECT_EQ(named, 1);
}

}  // namespace
