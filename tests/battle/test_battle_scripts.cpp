// Seeded battles fought through the real binary by taps and drags: a win,
// a loss and a retreat, each after the same new game and ATTACK.
#include <gtest/gtest.h>

#include <filesystem>

#include "../map/map_fixture.h"

namespace {

TEST(BattleScripts, WinLossAndRetreat) {
  const std::filesystem::path dir = std::filesystem::path(ORVANE_TEST_DIR) / "scripts";
  for (const char* name : {"win.txt", "loss.txt", "retreat.txt"}) {
    SCOPED_TRACE(name);
    const mapt::ScratchDir save("save");
    // Screenshots taken along the way go into the save folder.
    const std::string text = mapt::ReadFile(dir / "prefix.txt") + mapt::ReadFile(dir / name);
    const auto shot = save / "end.png";
    const mapt::RunResult r =
        mapt::RunScriptText(save.path(), text, name, 5, "--screenshot \"" + shot.string() + "\"");
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_TRUE(std::filesystem::exists(shot));
    if (std::string(name) == "win.txt")
      for (const char* png : {"deployment.png", "running.png"}) {
        ASSERT_TRUE(std::filesystem::exists(save / png)) << png;
        EXPECT_GT(std::filesystem::file_size(save / png), 10000u) << png;
      }
  }
}

}  // namespace
