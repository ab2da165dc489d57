// A battle fought by taps through the real binary, and the skill screen.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "../battle/battle_fixture.h"

namespace {

TEST(ArmyScripts, ABattleByTaps) {
  const std::filesystem::path dir = std::filesystem::path(ORVANE_TEST_DIR);
  const mapt::ScratchDir save("save");
  std::string text =
      mapt::ReadFile(dir / ".." / "battle" / "scripts" / "prefix.txt") + mapt::ReadFile(dir / "scripts" / "taps.txt");
  for (std::size_t at; (at = text.find("@DIR@")) != std::string::npos;) text.replace(at, 5, save.path().string());
  const auto script = save / "taps.txt";
  std::ofstream(script) << text;
  const auto out = save / "out.txt";
  const std::string cmd = std::string("\"") + ORVANE_BINARY + "\" --headless --seed 5 --script \"" + script.string() +
                          "\" --save-dir \"" + save.path().string() + "\" > \"" + out.string() + "\" 2>&1";
  const int rc = std::system(cmd.c_str());
  EXPECT_EQ(WIFEXITED(rc) ? WEXITSTATUS(rc) : -1, 0) << mapt::ReadFile(out);
  for (const char* png : {"deployment.png", "melee.png"}) {
    ASSERT_TRUE(std::filesystem::exists(save / png)) << png;
    EXPECT_GT(std::filesystem::file_size(save / png), 10000u) << png;
  }
}

class SkillScreen : public battlet::BattleRoom {};

TEST_F(SkillScreen, DarkensTheFieldAndFadesOut) {
  enter({.troops = 100, .enemyTroops = 100, .lands = 4});
  CountryRow* land = g().country("Spain");
  land->UnitV = 3;
  land->LvV = 1;
  land->ClassIndexV = "Warriors";
  g().country("France")->UnitsOrderBattleL = {"Spain"};
  deployCommanderAndStart();
  frames(1);
  ArmyO* boss = army(g().ArmyBossOL.at(0));
  const double bx = boss->x, by = boss->y;
  tapRoom(bx, by);
  frames(3);
  tapRoom(bx, by);
  const eng::Handle screen = e().first<SkillScreenO>();
  ASSERT_TRUE(screen);
  frames(38);
  EXPECT_EQ(e().get<SkillScreenO>(screen)->DarknessV, 78);
  // The lapse at 1.5 s asks it to end; it fades out to nothing and clears both keys.
  frames(120);
  EXPECT_EQ(e().get<SkillScreenO>(screen)->DarknessV, 0);
  EXPECT_EQ(g().SpecialSkillScreenKey, 0);
  EXPECT_EQ(g().SpecialSkillScreenEndKey, 0);
}

}  // namespace
