// A won game through the real binary: a prepared save in which the player
// holds every land with full loyalty is continued with START and played by
// taps through the victory text, the score and the high-score table to the
// restart, with a picture of each screen.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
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
  for (std::size_t p; (p = text.find("@DIR@")) != std::string::npos;) text.replace(p, 5, save.path().string());
  const auto script = save / "won_game.txt";
  std::ofstream(script) << text;
  const auto out = save / "won_game.out";
  const std::string cmd = std::string("\"") + ORVANE_BINARY + "\" --headless --seed 5 --script \"" + script.string() +
                          "\" --save-dir \"" + save.path().string() + "\" > \"" + out.string() + "\" 2>&1";
  const int rc = std::system(cmd.c_str());
  ASSERT_TRUE(WIFEXITED(rc));
  EXPECT_EQ(WEXITSTATUS(rc), 0) << mapt::ReadFile(out);
  for (const char* shot : {"victory", "score", "high_scores"}) {
    const auto file = save / (std::string(shot) + ".png");
    ASSERT_TRUE(fs::exists(file)) << shot;
    EXPECT_GT(fs::file_size(file), 3000u) << shot;
  }
}

}  // namespace
