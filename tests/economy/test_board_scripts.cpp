// Every board of the economy driven through the real binary by taps, with
// a picture of each board and tab.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "../map/map_fixture.h"

namespace {

TEST(BoardScripts, EveryBoardOpensByTapsAndIsPictured) {
  const mapt::ScratchDir save("save");
  std::string text = mapt::ReadFile(std::filesystem::path(ORVANE_TEST_DIR) / "scripts" / "boards.txt");
  ASSERT_FALSE(text.empty());
  for (std::size_t p; (p = text.find("@DIR@")) != std::string::npos;) text.replace(p, 5, save.path().string());
  const auto script = save / "boards.txt";
  std::ofstream(script) << text;
  const auto out = save / "boards.out";
  const std::string cmd = std::string("\"") + ORVANE_BINARY + "\" --headless --seed 5 --script \"" + script.string() +
                          "\" --save-dir \"" + save.path().string() + "\" > \"" + out.string() + "\" 2>&1";
  const int rc = std::system(cmd.c_str());
  ASSERT_TRUE(WIFEXITED(rc));
  EXPECT_EQ(WEXITSTATUS(rc), 0) << mapt::ReadFile(out);
  for (const char* shot : {"management_units", "management_unit_sheet", "management_draft", "management_class_sheet",
                           "stat_board", "titles_board", "storage_resource", "storage_citizen", "industry_titles",
                           "industry_cards", "army_cards", "tech_room_storage"}) {
    const auto file = save / (std::string(shot) + ".png");
    ASSERT_TRUE(std::filesystem::exists(file)) << shot;
    EXPECT_GT(std::filesystem::file_size(file), 5000u) << shot;
  }
}

}  // namespace
