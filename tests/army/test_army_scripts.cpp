// A battle fought by taps through the real binary, and the skill screen.
#include <gtest/gtest.h>

#include <filesystem>

#include "../battle/battle_fixture.h"

namespace {

TEST(ArmyScripts, ABattleByTaps) {
  const std::filesystem::path dir = std::filesystem::path(ORVANE_TEST_DIR);
  const mapt::ScratchDir save("save");
  std::string text =
      mapt::ReadFile(dir / ".." / "battle" / "scripts" / "prefix.txt") + mapt::ReadFile(dir / "scripts" / "taps.txt");
  const mapt::RunResult r = mapt::RunScriptText(save.path(), text, "taps.txt", 5);
  EXPECT_EQ(r.status, 0) << r.out;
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
  ArmyO* boss = army(g().Battle.ArmyBossOL.at(0));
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
  EXPECT_EQ(g().Battle.SpecialSkillScreenKey, 0);
  EXPECT_EQ(g().Battle.SpecialSkillScreenEndKey, 0);
}

}  // namespace
