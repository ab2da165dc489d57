// NEW GAME over a saved game, in process: after the deletion nothing writes
// the running store, a settings write included, until the new game's
// country is confirmed.
#include <gtest/gtest.h>

#include <sstream>

#include "data/game.h"
#include "engine/script.h"
#include "map/map_script.h"
#include "map/services.h"
#include "map_fixture.h"

namespace {

constexpr const char* kToTitle = R"(
frames 5
tap 170 302
frames 12
tap 170 302
until room == TitleRoom 400
frames 3
)";

constexpr const char* kFirstGame = R"(
tap-instance StartO
until room == room0 60
frames 3
tap-country France
frames 1
tap-instance YesBoardOCountrySelection
frames 1
tap-instance CONFIRMButtonO
frames 3
expect global.OrvaneStartKey == 1
expect ini Orvane.ini OrvaneStart OrvaneStart == 1
)";

struct GameRun {
  explicit GameRun(const std::filesystem::path& save) {
    GameOptions o;
    o.headless = true;
    o.seed = 3;
    o.saveDir = save;
    o.dataDir = std::filesystem::path(ORVANE_ASSET_DIR) / "data";
    o.assetDir = ORVANE_ASSET_DIR;
    game = std::make_unique<Game>(o);
    game->engine().start();
    runner = std::make_unique<eng::ScriptRunner>(game->engine(), out, out);
    AddMapScriptCommands(*game, *runner);
  }
  int run(const std::string& text) { return runner->runText(text); }
  std::ostringstream out;
  std::unique_ptr<Game> game;
  std::unique_ptr<eng::ScriptRunner> runner;
};

TEST(NewGame, NoRunningStoreIsWrittenBetweenTheDeletionAndTheNewCountry) {
  const mapt::ScratchDir saveDir("save");
  const std::filesystem::path& save = saveDir.path();
  {
    GameRun first(save);
    ASSERT_EQ(first.run(std::string(kToTitle) + kFirstGame), 0) << first.out.str();
  }
  GameRun second(save);
  ASSERT_EQ(second.run(std::string(kToTitle) + R"(
expect count NewGameO == 1
tap-instance NewGameO
frames 1
tap-instance NewGameYesBoardO
until room == room0 5
frames 3
expect global.GameStartKey == 0
)"), 0) << second.out.str();
  Game& game = *second.game;
  ASSERT_FALSE(std::filesystem::exists(save / "Orvane.ini"));
  // A settings write, a save request and a commit before a country is
  // chosen: none of them brings a running store back.
  game.global().NavigationKey = 5;
  mapsvc::SaveNavigation(game, false);
  mapsvc::TurnSave(game);
  mapsvc::CommitRunning(game);
  for (int i = 0; i < 30; ++i) game.engine().runFrame();
  EXPECT_FALSE(std::filesystem::exists(save / "Orvane.ini"));
  EXPECT_FALSE(game.engine().ini().isOpen());
  EXPECT_EQ(second.run("expect ini OrvaneOpen.ini Velmorrow NavigationKey == 5\n"), 0) << second.out.str();

  // The new game's country: the store is written from here on, the game's
  // random offset with it.
  const double offset = game.global().GameStartRandomV;
  ASSERT_EQ(second.run(R"(
tap-country Japan
frames 1
tap-instance YesBoardOCountrySelection
frames 1
expect ini Orvane.ini OrvaneStart OrvaneStart == 1
expect ini Orvane.ini OrvaneMyCountryIndexV OrvaneMyCountryIndexV == JPN
expect global.OrvaneStartKey == 1
)"), 0) << second.out.str();
  EXPECT_EQ(second.run("expect ini Orvane.ini GameStartRandomV GameStartRandomV == " + eng::NumberText(offset) +
                       "\n"),
            0)
      << second.out.str();
}

}  // namespace
