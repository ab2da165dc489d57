// The replay prompt on the country board: offered for Korea once the guide
// has begun; YES sets both steps to 0 and saves them, NO changes nothing;
// the board's own YES waits until the prompt has closed.
#include <gtest/gtest.h>

#include "../map/running_game.h"

namespace {

class ReplayPrompt : public ::testing::TestWithParam<bool> {};

TEST_P(ReplayPrompt, AnswersAndTheBoardsOwnYesWaits) {
  const bool yes = GetParam();
  mapt::GameSession s;
  s.open();
  ASSERT_TRUE(s.run(mapt::TitleScript()));
  s.g().NavigationKey = 20;
  s.g().NavigationKey_Battle = 29;
  ASSERT_TRUE(s.run("tap-instance StartO\nuntil room == room0 60\nframes 3\ntap-country Korea\nframes 1\n"
                    "expect count TutorialBoradO == 1\nexpect global.TutorialBoardKey == 1\n"
                    "expect count TutorialYesBoardO == 1\nexpect count TutorialNoBoardO == 1\n"));
  // The country board's YES (below the prompt's buttons) does nothing while
  // the prompt is up.
  ASSERT_TRUE(s.run("tap 108 452\nframes 1\nexpect global.GameStartKey == 0\nexpect global.NavigationKey == 20\n"));
  ASSERT_TRUE(s.run(std::string(yes ? "tap-instance TutorialYesBoardO" : "tap-instance TutorialNoBoardO") +
                    "\nframes 3\nexpect global.TutorialBoardKey == 0\n"
                    "frames 1\nexpect count TutorialBoradO == 0\nexpect count TutorialYesBoardO == 0\n"));
  if (yes) {
    ASSERT_TRUE(s.run("expect global.NavigationKey == 0\nexpect global.NavigationKey_Battle == 0\n"
                      "expect ini OrvaneOpen.ini Velmorrow NavigationKey == 0\n"
                      "expect ini OrvaneOpen.ini Velmorrow NavigationKey_Battle == 0\n"
                      // The board's YES acts again: Korea starts the guide from 0.3.
                      "tap 108 452\nframes 2\nexpect global.GameStartKey == 1\nexpect global.NavigationKey == 0.3\n"));
  } else {
    ASSERT_TRUE(s.run("expect global.NavigationKey == 20\nexpect global.NavigationKey_Battle == 29\n"));
  }
}

INSTANTIATE_TEST_SUITE_P(YesAndNo, ReplayPrompt, ::testing::Bool());

TEST(ReplayPromptOffer, NotOfferedOnAFirstRunOrForAnotherCountry) {
  for (const char* country : {"Korea", "France"}) {
    mapt::GameSession s;
    s.open();
    ASSERT_TRUE(s.run(mapt::TitleScript()));
    if (std::string(country) == "France") s.g().NavigationKey = 20;
    ASSERT_TRUE(s.run(std::string("tap-instance StartO\nuntil room == room0 60\nframes 3\ntap-country ") + country +
                      "\nframes 1\nexpect count TutorialBoradO == 0\n"));
  }
}

}  // namespace
