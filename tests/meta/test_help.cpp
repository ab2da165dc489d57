// The help button's choice of text, the board's scroll clamp, and the board
// in a running game: it opens and closes from the button and hides the
// other interface objects while it is open.
#include <gtest/gtest.h>

#include "../map/running_game.h"
#include "meta/help.h"
#include "meta/help_texts.h"

namespace {

TEST(HelpText, FirstMatchingPlaceWins) {
  struct Case { const char* what; double storage, quest, menu; const char* main; bool tech; const char* want; };
  const Case cases[] = {
      {"map", 0, 0, 0, "-1", false, meta::kHelpMap},
      {"storage over the tech room", 1, 0, 0, "-1", true, meta::kHelpStorage},
      {"tech room", 0, 0, 0, "-1", true, meta::kHelpTechRoom},
      {"quest board", 0, 1, 1, "-1", false, meta::kHelpQuestBoard},
      {"draft menu", 0, 0, 1, "Draft", false, meta::kHelpDraft},
      {"another menu: no help", 0, 0, 1, "Units", false, nullptr},
      {"shop or options: no help", 0, 0, 1, "-1", false, nullptr},
  };
  for (const Case& c : cases) {
    Global g;
    g.StorageBoardKey = c.storage;
    g.QuestBoardKey = c.quest;
    g.MenuKey = c.menu;
    g.MainButtonV = c.main;
    EXPECT_STREQ(meta::HelpTextFor(g, c.tech), c.want) << c.what;
  }
}

TEST(HelpText, DragIsClampedAtTheTopOnlyAndKeepsFromTheLastRelease) {
  struct Case { double last, pressY, pointerY, want; };
  const Case cases[] = {
      {0, 300, 400, 0},        // down at the top: nothing
      {0, 300, 100, -200},     // up: no limit
      {-200, 300, 350, -150},  // down again, from where it was left
      {-200, 300, 700, 0},     // past the top: back to 0
      {-5000, 300, 0, -5300},
  };
  for (const Case& c : cases) EXPECT_EQ(meta::HelpDragOffset(c.last, c.pressY, c.pointerY), c.want);
}

class HelpGame : public mapt::RunningGame {};

TEST_F(HelpGame, OpensFromTheButtonHidesTheOthersAndClosesFromIt) {
  ASSERT_TRUE(s.run("tap 322 20\nframes 1\nexpect global.ExplanationBoardKey == 1\n"
                    "expect count ExplanationBoardO == 1\n"));
  EXPECT_EQ(g().Meta.ExplanationTextV, meta::kHelpMap);
  EXPECT_EQ(s.sprite(eng::Space::Gui, "ShopO1S"), 0);
  EXPECT_EQ(s.sprite(eng::Space::Gui, "OptionOS"), 0);
  // Taps on the hidden buttons do nothing.
  ASSERT_TRUE(s.run("tap 71 489\ntap 137 425\nframes 1\nexpect global.MenuKey == 0\n"
                    "expect count ShopMenuO == 0\nexpect count OptionBoardO == 0\n"));
  // Drag up, then down past the top.
  ASSERT_TRUE(s.run("press 170 400\nframes 1\nmove 170 250\nframes 2\nrelease 170 250\nframes 1\n"
                    "expect instance ExplanationBoardO 0 ExplanationTextPositionV == -150\n"
                    "press 170 200\nframes 1\nmove 170 500\nframes 2\nrelease 170 500\nframes 1\n"
                    "expect instance ExplanationBoardO 0 ExplanationTextPositionV == 0\n"));
  ASSERT_TRUE(s.run("tap 322 20\nframes 2\nexpect global.ExplanationBoardKey == 0\n"
                    "expect count ExplanationBoardO == 0\n"));
  EXPECT_EQ(s.sprite(eng::Space::Gui, "ShopO1S"), 1);
}

// The map's help names the four menus by the labels their buttons show.
TEST_F(HelpGame, TheMapHelpNamesTheMenusAsTheirButtonsRead) {
  ASSERT_TRUE(s.run("frames 1\n"));
  const std::string help = meta::kHelpMap;
  for (const char* label : {"Shop", "Quest", "Manage", "End Turn"}) {
    EXPECT_EQ(s.guiText(label), 1) << label << " is not a button's label";
    EXPECT_NE(help.find(label), std::string::npos) << label << " is not in the help";
  }
  EXPECT_EQ(help.find("Turn End"), std::string::npos);
  EXPECT_EQ(help.find("Management"), std::string::npos);
}

// A board without help hides the button; once it closes the button is drawn
// again (the country choice of the game's start is such a board too).
TEST_F(HelpGame, TheButtonIsDrawnAgainAfterABoardWithoutHelpCloses) {
  ASSERT_TRUE(s.run("frames 1\n"));
  EXPECT_EQ(s.sprite(eng::Space::Gui, "ExplanationButtonOS"), 1) << "after the country choice";
  struct Case { const char* board; const char* open; const char* close; };
  const Case cases[] = {
      {"options", "tap 137 425\n", "tap-instance OptionXButtonO\n"},
      {"shop", "tap 71 489\n", "tap-instance ShopXButtonO\n"},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(s.run(std::string(c.open) + "frames 2\nexpect global.MenuKey == 1\n")) << c.board;
    EXPECT_EQ(s.sprite(eng::Space::Gui, "ExplanationButtonOS"), 0) << c.board;
    ASSERT_TRUE(s.run(std::string(c.close) + "frames 2\nexpect global.MenuKey == 0\n")) << c.board;
    EXPECT_EQ(s.sprite(eng::Space::Gui, "ExplanationButtonOS"), 1) << c.board;
  }
}

TEST_F(HelpGame, WithTheShopOpenTheButtonOffersNothingButStillMovesStep18) {
  g().NavigationKey = 18;
  ASSERT_TRUE(s.run("tap 71 489\nframes 2\nexpect global.ShopKey == 1\n"
                    "tap 322 20\nframes 1\nexpect global.ExplanationBoardKey == 0\n"
                    "expect global.NavigationKey == 19\n"
                    "expect ini OrvaneOpen.ini Velmorrow NavigationKey == 19\n"));
}

}  // namespace
