// The computer half through the real binary, driven by taps as a player
// would, with pictures of the countdown box, the compass arrow and the
// revolt box.
#include <gtest/gtest.h>

#include <fstream>

#include "../map/map_fixture.h"
#include "../map/running_game.h"
#include "engine/sdl_backend.h"

namespace {

// The template under tests/ai/scripts with its pictures sent to DIR.
std::filesystem::path ScriptFor(const mapt::ScratchDir& dir, const std::string& name) {
  std::string text = mapt::ReadFile(std::filesystem::path(ORVANE_TEST_DIR) / "scripts" / name);
  for (std::size_t at; (at = text.find("SHOT_DIR")) != std::string::npos;) text.replace(at, 8, dir.path().string());
  const auto file = dir / name;
  std::ofstream(file) << text;
  return file;
}

TEST(AIScripts, TenTurnsAsFranceWithTheCountdownsAnswered) {
  const mapt::ScratchDir save("save");
  const mapt::RunResult r = mapt::RunScript(save.path(), "ten_turns.txt");
  EXPECT_EQ(r.status, 0) << r.out;
}

TEST(AIScripts, AnAttackLeftToRunOutAndTheCompassAtNoCrystal) {
  const mapt::ScratchDir save("save");
  std::ofstream(save / "OrvaneOpen.ini") << "[Velmorrow]\nDiamond=0\n";
  // The seed whose first computer half attacks France.
  const mapt::RunResult r = mapt::RunScript(save.path(), ScriptFor(save, "attack_runs_out.txt").string(), "--seed 2");
  ASSERT_EQ(r.status, 0) << r.out;
  for (const char* shot : {"held_attack.png", "compass_arrow.png", "attack_notice.png"})
    EXPECT_GT(std::filesystem::file_size(save / shot), 10000u) << shot;
}

TEST(AIScripts, ARevoltBoxInAPicture) {
  mapt::GameSession s;
  std::string err;
  const bool pictures = s.openPainted(5, err);
  ASSERT_TRUE(s.run(mapt::StartScript("France")));
  s.g().country("Belgium")->CapitalCountryV = "France";
  s.g().OrvaneGameInforG.noteChanged();
  s.g().AttackRateV = 0;
  ASSERT_TRUE(s.run("tap-instance EndTurnO\nuntil global.RevoltingKey == 1 6000\nframes 40\n"));
  EXPECT_EQ(s.guiText("rebels."), 1);
  EXPECT_EQ(s.guiText("15s"), 1);
  if (!pictures) GTEST_SKIP() << "no picture backend: " << err;
  const auto shot = s.dir / "revolt_box.png";
  ASSERT_TRUE(s.engine().screenshot(shot, err)) << err;
  EXPECT_GT(std::filesystem::file_size(shot), 10000u);
}

}  // namespace
