// The player's Taunt by taps, through the real binary: a new game of Korea
// (its own general is of the swordsmen) attacks, a double tap readies the
// main commander's Taunt, a tap on an enemy commander fires it, and the
// taunt runs its ten seconds.
#include <gtest/gtest.h>

#include <filesystem>

#include "../map/map_fixture.h"

namespace {

TEST(EnemyScripts, TauntByTaps) {
  const mapt::ScratchDir save("save");
  const std::string text = mapt::ReadFile(std::filesystem::path(ORVANE_TEST_DIR) / "scripts" / "taunt.txt");
  const mapt::RunResult r = mapt::RunScriptText(save.path(), text, "taunt.txt", 5);
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_TRUE(std::filesystem::exists(save / "taunt_over.png"));
}

}  // namespace
