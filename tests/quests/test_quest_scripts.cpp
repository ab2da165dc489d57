// The quest board and quest visits driven through the real binary by taps,
// with a picture of each step.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "../map/map_fixture.h"

namespace {

TEST(QuestScripts, BoardTributeTradeTimeoutAndRestoreByTaps) {
  const mapt::ScratchDir save("save");
  std::string text = mapt::ReadFile(std::filesystem::path(ORVANE_TEST_DIR) / "scripts" / "quests.txt");
  ASSERT_FALSE(text.empty());
  for (std::size_t p; (p = text.find("@DIR@")) != std::string::npos;) text.replace(p, 5, save.path().string());
  const auto script = save / "quests.txt";
  std::ofstream(script) << text;
  const auto out = save / "quests.out";
  const std::string cmd = std::string("\"") + ORVANE_BINARY + "\" --headless --seed 5 --script \"" + script.string() +
                          "\" --save-dir \"" + save.path().string() + "\" > \"" + out.string() + "\" 2>&1";
  const int rc = std::system(cmd.c_str());
  ASSERT_TRUE(WIFEXITED(rc));
  EXPECT_EQ(WEXITSTATUS(rc), 0) << mapt::ReadFile(out);
  EXPECT_EQ(mapt::ReadFile(out).find("expect failed"), std::string::npos) << mapt::ReadFile(out);
  for (const char* shot : {"quest_board_empty", "quest_board_main", "quest_board_industry", "quest_board_army",
                           "quest_notice", "quest_board_sold_out", "quest_board_restored", "quest_merchant"}) {
    const auto file = save / (std::string(shot) + ".png");
    ASSERT_TRUE(std::filesystem::exists(file)) << shot;
    EXPECT_GT(std::filesystem::file_size(file), 5000u) << shot;
  }
}

}  // namespace
