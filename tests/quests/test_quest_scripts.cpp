// The quest board and quest visits driven through the real binary by taps,
// with a picture of each step.
#include <gtest/gtest.h>

#include <string>

#include "../map/map_fixture.h"

namespace {

TEST(QuestScripts, BoardTributeTradeTimeoutAndRestoreByTaps) {
  const mapt::ScratchDir save("save");
  std::string text = mapt::ReadFile(std::filesystem::path(ORVANE_TEST_DIR) / "scripts" / "quests.txt");
  ASSERT_FALSE(text.empty());
  const mapt::RunResult r = mapt::RunScriptText(save.path(), text, "quests.txt", 5);
  ASSERT_GE(r.status, 0);
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_EQ(r.out.find("expect failed"), std::string::npos) << r.out;
  for (const char* shot : {"quest_board_empty", "quest_board_main", "quest_board_industry", "quest_board_army",
                           "quest_notice", "quest_board_sold_out", "quest_board_restored", "quest_merchant"}) {
    const auto file = save / (std::string(shot) + ".png");
    ASSERT_TRUE(std::filesystem::exists(file)) << shot;
    EXPECT_GT(std::filesystem::file_size(file), 5000u) << shot;
  }
}

}  // namespace
