// NEW GAME over a saved game, in process: after the deletion nothing writes
// the running store, a settings write included, until the new game's
// country is confirmed.
#include <gtest/gtest.h>

#include <string>

#include "data/game.h"
#include "map/services.h"
#include "meta/tutorial.h"
#include "running_game.h"

namespace {

// The first game, France, whose start writes the running store.
std::string FirstGameScript() {
  return mapt::ChooseCountryScript("France") + R"(frames 3
expect global.OrvaneStartKey == 1
expect ini Orvane.ini OrvaneStart OrvaneStart == 1
)";
}

TEST(NewGame, NoRunningStoreIsWrittenBetweenTheDeletionAndTheNewCountry) {
  const mapt::ScratchDir saveDir("save");
  const std::filesystem::path& save = saveDir.path();
  {
    mapt::GameSession first(saveDir);
    first.open(3);
    ASSERT_TRUE(first.run(mapt::TitleScript() + FirstGameScript()));
  }
  mapt::GameSession second(saveDir);
  second.open(3);
  ASSERT_TRUE(second.run(mapt::TitleScript() + R"(
expect count NewGameO == 1
tap-instance NewGameO
frames 1
tap-instance NewGameYesBoardO
until room == room0 5
frames 3
expect global.GameStartKey == 0
)"));
  Game& game = *second.game;
  ASSERT_FALSE(std::filesystem::exists(save / "Orvane.ini"));
  // A settings write, a save request and a commit before a country is
  // chosen: none of them brings a running store back.
  game.global().NavigationKey = 5;
  meta::SaveNavigation(game, false);
  mapsvc::TurnSave(game);
  mapsvc::CommitRunning(game);
  for (int i = 0; i < 30; ++i) game.engine().runFrame();
  EXPECT_FALSE(std::filesystem::exists(save / "Orvane.ini"));
  EXPECT_FALSE(game.engine().ini().isOpen());
  EXPECT_TRUE(second.run("expect ini OrvaneOpen.ini Velmorrow NavigationKey == 5\n"));

  // The new game's country: the store is written from here on, the game's
  // random offset with it.
  const double offset = game.global().Map.GameStartRandomV;
  ASSERT_TRUE(second.run(R"(
tap-country Japan
frames 1
tap-instance YesBoardOCountrySelection
frames 1
expect ini Orvane.ini OrvaneStart OrvaneStart == 1
expect ini Orvane.ini OrvaneMyCountryIndexV OrvaneMyCountryIndexV == JPN
expect global.OrvaneStartKey == 1
)"));
  EXPECT_TRUE(
      second.run("expect ini Orvane.ini GameStartRandomV GameStartRandomV == " + eng::NumberText(offset) + "\n"));
}

}  // namespace
