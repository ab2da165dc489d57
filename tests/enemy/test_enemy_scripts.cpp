// The player's Taunt by taps, through the real binary: a new game of Korea
// (its own general is of the swordsmen) attacks, a double tap readies the
// main commander's Taunt, a tap on an enemy commander fires it, and the
// taunt runs its ten seconds.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "../map/map_fixture.h"

namespace {

TEST(EnemyScripts, TauntByTaps) {
  const mapt::ScratchDir save("save");
  std::string text = mapt::ReadFile(std::filesystem::path(ORVANE_TEST_DIR) / "scripts" / "taunt.txt");
  for (std::size_t at; (at = text.find("@DIR@")) != std::string::npos;) text.replace(at, 5, save.path().string());
  const auto script = save / "taunt.txt";
  std::ofstream(script) << text;
  const auto out = save / "out.txt";
  const std::string cmd = std::string("\"") + ORVANE_BINARY + "\" --headless --seed 5 --script \"" + script.string() +
                          "\" --save-dir \"" + save.path().string() + "\" > \"" + out.string() + "\" 2>&1";
  const int rc = std::system(cmd.c_str());
  EXPECT_EQ(WIFEXITED(rc) ? WEXITSTATUS(rc) : -1, 0) << mapt::ReadFile(out);
  EXPECT_TRUE(std::filesystem::exists(save / "taunt_over.png"));
}

}  // namespace
