// A won game through the real binary: a prepared save in which the player
// holds every land with full loyalty is continued with START and played by
// taps through the victory text, the score and the high-score table to the
// restart, with a picture of each screen.
#include <gtest/gtest.h>

#include <string>

#include "../map/map_fixture.h"

namespace {

namespace fs = std::filesystem;

TEST(WonGameScript, PreparedSaveReachesTheEndScreensAndTheTable) {
  const mapt::ScratchDir save("save");
  const fs::path here(ORVANE_TEST_DIR);
  fs::copy_file(here / "fixtures" / "won_game_Orvane.ini", save / "Orvane.ini");
  std::string text = mapt::ReadFile(here / "scripts" / "won_game.txt");
  ASSERT_FALSE(text.empty());
  const mapt::RunResult r = mapt::RunScriptText(save.path(), text, "won_game.txt", 5);
  ASSERT_GE(r.status, 0);
  EXPECT_EQ(r.status, 0) << r.out;
  for (const char* shot : {"victory", "score", "high_scores"}) {
    const auto file = save / (std::string(shot) + ".png");
    ASSERT_TRUE(fs::exists(file)) << shot;
    EXPECT_GT(fs::file_size(file), 3000u) << shot;
  }
}

}  // namespace
