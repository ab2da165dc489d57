// Pictures of the enemy line in each of its five shapes as it is built, and
// of a fire ball
// burning, as the game draws them. They are written to the folder named by
// ORVANE_SCREENS_DIR (docs/screens keeps the ones looked at), else to a
// scratch folder, and checked to be real pictures.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "../battle/battle_fixture.h"
#include "../map/map_fixture.h"
#include "battle/battle_field.h"
#include "engine/sdl_backend.h"
#include "enemy_harness.h"

namespace {

namespace fs = std::filesystem;

fs::path ScreensDir(const mapt::ScratchDir& scratch) {
  const char* dir = std::getenv("ORVANE_SCREENS_DIR");
  return dir && *dir ? fs::path(dir) : scratch.path();
}

void ExpectPicture(const fs::path& png) {
  ASSERT_TRUE(fs::exists(png)) << png;
  EXPECT_GT(fs::file_size(png), 10000u) << png;
}

TEST(EnemyScreens, TheFiveLineShapes) {
  const mapt::ScratchDir scratch("screens");
  const fs::path dir = ScreensDir(scratch);
  const char* names[] = {"parabola", "circle", "hoof", "diagonal", "rear_parabola"};
  for (int tactic = 0; tactic < 5; ++tactic) {
    SCOPED_TRACE(names[tactic]);
    // The circle shows best in its wide form, drawn on some seeds only
    // and only round a castle of the first level.
    for (unsigned seed = 3; seed < 40; ++seed) {
      enemyt::Battle b;
      enemyt::HarnessOptions o{.seed = seed, .level = 60, .tactic = tactic, .pictures = true,
                                 .enemyCastleLv = tactic == 1 ? 1.0 : -1.0};
      enemyt::HarnessReport r;
      ASSERT_TRUE(b.open(o, r));
      ASSERT_EQ(r.tactic, tactic);
      ASSERT_EQ(r.slots.size(), 9u);
      if (tactic == 1 && b.sys()->ai.BigCircleKey != 1 && seed + 1 < 40) continue;
      if (tactic == 1 && b.sys()->ai.BigCircleKey == 1) {
        // The wide circle: a half circle of radius 64 bulging toward the player.
        EXPECT_NEAR(r.slots[4].first, 240, 1);
        EXPECT_NEAR(r.slots[4].second, 272, 1);
      }
      const fs::path png = dir / ("enemy_line_" + std::string(names[tactic]) + ".png");
      ASSERT_TRUE(b.s->run("screenshot " + png.string()));
      ExpectPicture(png);
      break;
    }
  }
}

class EnemyScreensFire : public battlet::BattleRoom {
 protected:
  void SetUp() override {
    std::string err;
    ASSERT_TRUE(s.openPainted(11, err)) << "no offscreen renderer: " << err;
    ASSERT_TRUE(s.run(mapt::StartScript("France")));
  }
};

// A player's wizard has laid three points: two balls have landed and burn,
// the third point's mark waits.
TEST_F(EnemyScreensFire, AFireBallBurning) {
  const mapt::ScratchDir scratch("screens");
  enter({.troops = 200, .enemyTroops = 200, .lands = 3});
  for (const char* land : {"France"}) {
    CountryRow& row = *g().country(land);
    row.TroopsClassIndexL.push_back("Wand");
    row.TroopsL.push_back(200);
  }
  // The wizard class chosen in the deployment bar.
  tapRoom(100, 272);
  ASSERT_FALSE(g().Battle.ArmyBossOL.empty());
  e().destroy(g().Battle.ArmyBossOL.front());
  frames(1);
  g().Battle.BattleStartStepV = 0;
  ASSERT_TRUE(MakeArmy(*s.game, 1, 2, 0, "Wand", "Wand", 100, 272));
  g().Battle.BattleStartStepV = 1;
  frames(1);
  ASSERT_TRUE(run("tap-instance BattleStartButtonO"));
  frames(2);
  ArmyO* w = army(g().Battle.ArmyBossOL.front());
  ASSERT_NE(w, nullptr);
  ASSERT_EQ(w->ClassSkillV1, "Fire ball");
  CountryRow* land = g().country("Spain");
  land->UnitV = 3;
  land->LvV = 1;
  land->ClassIndexV = "Wand";
  w->ArmyUnitL = {"Spain"};
  w->SkillUsePossibilitySc();
  ASSERT_EQ(w->SkillOkKey, 1);
  w->SpecialSkillReadyKey = 1;
  g().Battle.SpecialSkillTargetid_Our = w->handle();
  // Three cells ahead of the wizard, their ground made burnable at its altitude.
  const double px[3] = {150, 182, 166}, py[3] = {240, 272, 304};
  eng::TileLayer& t1 = *e().tiles("Tiles_1");
  for (int k = 0; k < 3; ++k) {
    const int c = static_cast<int>(px[k] / 32), r = static_cast<int>(py[k] / 32);
    e().tiles("Tiles_2")->setCell(c, r, battle::Tile2Open);
    for (int q = 0; q < 4; ++q) {
      const int i = 2 * c + q % 2, j = 2 * r + q / 2;
      const int v = t1.cell(i, j).value_or(0);
      t1.setCell(i, j, v >= 64 ? 0 : v - v % 7);
    }
    w->addFireBallPoint(px[k], py[k]);
  }
  SpecialSkillWizardMoveSc(*w, g());
  auto burning = [&](int k) { return e().tiles("Tiles_2")->at(px[k], py[k]) == battle::Tile2Fire; };
  ASSERT_TRUE(s.until([&] { return burning(1); }, 200));
  frames(8);
  EXPECT_TRUE(burning(0));
  const fs::path png = ScreensDir(scratch) / "enemy_fire_ball.png";
  ASSERT_TRUE(run("screenshot " + png.string()));
  ExpectPicture(png);
}

}  // namespace
