// The map room driven through the real binary by taps: a new game from the
// country choice to ATTACK, then NEW GAME over the saved game.
#include "map_fixture.h"

namespace {

TEST(MapScripts, NewGameThreeTurnsAndAttackThenNewGameButton) {
  const mapt::ScratchDir save("save");
  const auto shot = save / "map.png";
  mapt::RunResult first = mapt::RunScript(save.path(), "new_game_to_attack.txt");
  ASSERT_EQ(first.status, 0) << first.out;
  // The same save folder: the title room offers NEW GAME, which throws the
  // game away and keeps the settings.
  mapt::RunResult second = mapt::RunScript(save.path(), "new_game_button.txt");
  EXPECT_EQ(second.status, 0) << second.out;
  EXPECT_FALSE(std::filesystem::exists(save / "Orvane.ini"));
}

TEST(MapScripts, ScreenshotOfARunningGame) {
  const mapt::ScratchDir save("save");
  const auto shot = save / "map.png";
  mapt::RunResult r = mapt::RunScript(save.path(), "running_map.txt", "--screenshot \"" + shot.string() + "\"");
  ASSERT_EQ(r.status, 0) << r.out;
  ASSERT_TRUE(std::filesystem::exists(shot));
  EXPECT_GT(std::filesystem::file_size(shot), 10000u);
}

}  // namespace
