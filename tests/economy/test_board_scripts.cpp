// Every board of the economy driven through the real binary by taps, with
// a picture of each board and tab.
#include <gtest/gtest.h>

#include <string>

#include "../map/map_fixture.h"

namespace {

TEST(BoardScripts, EveryBoardOpensByTapsAndIsPictured) {
  const mapt::ScratchDir save("save");
  std::string text = mapt::ReadFile(std::filesystem::path(ORVANE_TEST_DIR) / "scripts" / "boards.txt");
  ASSERT_FALSE(text.empty());
  const mapt::RunResult r = mapt::RunScriptText(save.path(), text, "boards.txt", 5);
  ASSERT_GE(r.status, 0);
  EXPECT_EQ(r.status, 0) << r.out;
  for (const char* shot : {"management_units", "management_unit_sheet", "management_draft", "management_class_sheet",
                           "stat_board", "titles_board", "storage_resource", "storage_citizen", "industry_titles",
                           "industry_cards", "army_cards", "tech_room_storage"}) {
    const auto file = save / (std::string(shot) + ".png");
    ASSERT_TRUE(std::filesystem::exists(file)) << shot;
    EXPECT_GT(std::filesystem::file_size(file), 5000u) << shot;
  }
}

}  // namespace
