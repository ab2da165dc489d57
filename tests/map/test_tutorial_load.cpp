// The tutorial steps come back from the settings store on every run: a
// skipped or finished tutorial stays so, and a tutorial under way resumes
// from its last stored step.
#include <gtest/gtest.h>

#include <string>

#include "engine/ini_store.h"
#include "data/screen_object.h"
#include "map/services.h"
#include "meta/tutorial.h"
#include "running_game.h"

namespace {

// From the title room on: START into the map room of the saved game.
const char* const kContinue = R"(
tap-instance StartO
until room == room0 60
frames 3
)";

TEST(TutorialLoad, SkippedStepsComeBackInTheTitleRoomAndOnTheMap) {
  const mapt::ScratchDir saveDir("save");
  {
    mapt::GameSession first(saveDir);
    first.open(3);
    ASSERT_TRUE(first.run(mapt::StartScript("France") + R"(
expect ini OrvaneOpen.ini Velmorrow NavigationKey == 20
expect ini OrvaneOpen.ini Velmorrow NavigationKey_Battle == 29
)"));
  }
  mapt::GameSession second(saveDir);
  second.open(4);
  ASSERT_TRUE(second.run(mapt::TitleScript() + R"(
expect global.NavigationKey == 20
expect global.NavigationKey_Battle == 29
expect global.NavigationKey1 == 0
expect global.SelectionKey == 0
expect global.BalanceKey == 0
)" + kContinue + R"(
expect global.MyCountryV == France
expect global.NavigationKey == 20
expect global.NavigationKey_Battle == 29
)"));
}

TEST(TutorialLoad, AKoreaGameStoppedAtStepThreeComesBackAtStepThree) {
  const mapt::ScratchDir saveDir("save");
  {
    mapt::GameSession first(saveDir);
    first.open(3);
    ASSERT_TRUE(first.run(mapt::StartScript("Korea") + "expect global.NavigationKey == 1\n"));
    first.g().NavigationKey = 2;
    meta::NavigationSaveSc(*first.game, 2, 3);
    ASSERT_TRUE(first.run("expect ini OrvaneOpen.ini Velmorrow NavigationKey == 3\n"));
  }
  mapt::GameSession second(saveDir);
  second.open(4);
  ASSERT_TRUE(second.run(mapt::TitleScript() + "expect global.NavigationKey == 3\n" + kContinue + R"(
expect global.MyCountryV == Korea
expect global.NavigationKey == 3
expect ini OrvaneOpen.ini Velmorrow NavigationKey == 3
)"));
}

// A finished tutorial and no running game (the settings file outlives it):
// the new game's Korea shows no first pointer and its YES keeps the step.
// Korea asks whether to replay the tutorial; NO keeps it finished.
TEST(TutorialLoad, AFinishedTutorialStaysFinishedOnANewKoreaGame) {
  const mapt::ScratchDir saveDir("save");
  {
    eng::IniStore ini(saveDir.path());
    ini.open("OrvaneOpen.ini");
    ini.writeReal("Velmorrow", "GuideOn", 0);
    ini.writeReal("Velmorrow", "NavigationKey", 19);
    ini.writeReal("Velmorrow", "NavigationKey1", 2);
    ini.writeReal("Velmorrow", "NavigationKey_Battle", 30);
    ASSERT_TRUE(ini.close());
  }
  mapt::GameSession s(saveDir);
  s.open(5);
  ASSERT_TRUE(s.run(mapt::TitleScript() + R"(
expect global.NavigationKey == 19
expect global.NavigationKey1 == 2
expect global.NavigationKey_Battle == 30
tap-instance StartO
until room == room0 60
frames 3
)"));
  EXPECT_EQ(s.sprite(eng::Space::Room, "NavigationS"), 0);
  ASSERT_TRUE(s.run(R"(
tap-country Korea
frames 1
expect count TutorialBoradO == 1
tap-instance TutorialNoBoardO
frames 3
tap 108 452
frames 2
expect global.NavigationKey == 19
expect ini OrvaneOpen.ini Velmorrow NavigationKey == 19
expect ini OrvaneOpen.ini Velmorrow NavigationKey_Battle == 30
)"));
}

// The first run: the settings file holds only the guide flag, so all three
// steps are 0, and a country other than Korea offers to skip the tutorial
// in a white box with a red outline above YES and NO, clear of the map's
// buttons below the board.
TEST(TutorialLoad, AFirstRunStartsAtStepZeroAndOffersTheSkipAboveTheButtons) {
  mapt::GameSession s;
  s.open(6);
  ASSERT_TRUE(s.run(mapt::TitleScript() + R"(
expect global.NavigationKey == 0
expect global.NavigationKey1 == 0
expect global.NavigationKey_Battle == 0
tap-instance StartO
until room == room0 60
frames 3
tap-country France
frames 2
)"));
  const eng::DrawCommand* outline = nullptr;
  const eng::DrawCommand* fill = nullptr;
  const eng::DrawCommand* text = nullptr;
  for (const eng::DrawCommand& c : s.drawn()) {
    if (c.space != eng::Space::Gui) continue;
    if (c.op == eng::DrawOp::Rect && c.outline && (c.state.colour & 0xFFFFFFu) == (eng::kRed & 0xFFFFFFu)) outline = &c;
    if (c.op == eng::DrawOp::Rect && !c.outline && (c.state.colour & 0xFFFFFFu) == (eng::kWhite & 0xFFFFFFu) &&
        outline == nullptr)
      fill = &c;
    if (c.op == eng::DrawOp::Text && c.text.rfind("Korea is a tutorial country.", 0) == 0) text = &c;
  }
  ASSERT_NE(outline, nullptr);
  ASSERT_NE(text, nullptr);
  ASSERT_NE(fill, nullptr);
  const auto* yes = s.engine().get<ScreenObject>(s.engine().all("YesBoardOCountrySelection").at(0));
  const auto* shop = s.engine().get<ScreenObject>(s.engine().all("ShopO1").at(0));
  ASSERT_NE(yes, nullptr);
  ASSERT_NE(shop, nullptr);
  const double yesY = yes->CameraMoveY;
  const double buttonsY = shop->CameraMoveY - shop->boxHalfH;
  EXPECT_LT(outline->y2, yesY - 20) << "the box stands above YES and NO";
  EXPECT_LT(outline->y2, buttonsY) << "and does not cover the map's buttons";
  EXPECT_GE(text->y, outline->y);
  EXPECT_LE(text->y, outline->y2);
}

}  // namespace
