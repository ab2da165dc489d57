// Seeded battles fought through the real binary by taps and drags: a win,
// a loss and a retreat, each after the same new game and ATTACK.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "../map/map_fixture.h"

namespace {

TEST(BattleScripts, WinLossAndRetreat) {
  const std::filesystem::path dir = std::filesystem::path(ORVANE_TEST_DIR) / "scripts";
  for (const char* name : {"win.txt", "loss.txt", "retreat.txt"}) {
    SCOPED_TRACE(name);
    const mapt::ScratchDir save("save");
    const auto script = save / name;
    // Screenshots taken along the way go into the save folder.
    std::string text = mapt::ReadFile(dir / "prefix.txt") + mapt::ReadFile(dir / name);
    for (std::size_t at; (at = text.find("@DIR@")) != std::string::npos;) text.replace(at, 5, save.path().string());
    std::ofstream(script) << text;
    const auto shot = save / "end.png";
    const auto out = save / "out.txt";
    const std::string cmd = std::string("\"") + ORVANE_BINARY + "\" --headless --seed 5 --script \"" + script.string() +
                            "\" --save-dir \"" + save.path().string() + "\" --screenshot \"" + shot.string() + "\" > \"" +
                            out.string() + "\" 2>&1";
    const int rc = std::system(cmd.c_str());
    EXPECT_EQ(WIFEXITED(rc) ? WEXITSTATUS(rc) : -1, 0) << mapt::ReadFile(out);
    EXPECT_TRUE(std::filesystem::exists(shot));
    if (std::string(name) == "win.txt")
      for (const char* png : {"deployment.png", "running.png"}) {
        ASSERT_TRUE(std::filesystem::exists(save / png)) << png;
        EXPECT_GT(std::filesystem::file_size(save / png), 10000u) << png;
      }
  }
}

}  // namespace
