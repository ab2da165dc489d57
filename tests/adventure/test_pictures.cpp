// Pictures of the fight, the doors, the chest board and the status board,
// drawn through the offscreen back end with the real art. The pictures go
// to ORVANE_SHOT_DIR when it is set, so they can be looked at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "../map/running_game.h"
#include "adventure/adventure_room.h"
#include "engine/engine.h"
#include "engine/sdl_backend.h"

namespace {

// Plays one adventure from the fight to the status board and takes a picture at each stage. The
// chest picture is taken only when the first right door shows a chest.
TEST(AdventurePictures, FightDoorsChestAndStatusBoard) {
  mapt::GameSession s;
  std::string err;
  const bool pictures = s.openPainted(11, err);
  ASSERT_TRUE(s.run(mapt::StartScript("France")));
  // The start script is checked even without a back end; only the drawing part is skipped.
  if (!pictures) GTEST_SKIP() << "no offscreen back end: " << err;
  const mapt::ScratchDir own("shots");
  const char* env = std::getenv("ORVANE_SHOT_DIR");
  const std::filesystem::path dir = env ? std::filesystem::path(env) : own.path();
  eng::Engine& e = s.engine();
  auto shot = [&](const char* name) {
    const auto file = dir / name;
    // A failed ASSERT returns from the lambda only, so the steps after the shot still run.
    ASSERT_TRUE(e.screenshot(file, err)) << err;
    EXPECT_GT(std::filesystem::file_size(file), 3000u) << name;
  };
  s.g().Adventure.MainItemsBagL[0] = "Bronze Dagger";
  s.g().Adventure.MainItemsBagL[9] = "Leather Vest";
  e.gotoRoom("AdventureRoom");
  s.frames(32);
  auto* m = e.get<AdventureMonO>(e.first<AdventureMonO>());
  // The press is not released until after the shot, so the picture shows the frame right after the
  // blow.
  ASSERT_TRUE(s.run("press " + std::to_string(m->RestX) + " " + std::to_string(m->RestY) + "\nframes 1"));
  shot("adventure_fight.png");
  ASSERT_TRUE(s.run("release 5 5\nframes 1"));
  // The monster is looked up again for each tap, as the last one may have died; 400 taps is the
  // limit.
  for (int i = 0; i < 400 && e.count("AdventureMonO") > 0; ++i) {
    auto* mon = e.get<AdventureMonO>(e.first<AdventureMonO>());
    ASSERT_TRUE(s.run("tap " + std::to_string(mon->RestX) + " " + std::to_string(mon->RestY)));
  }
  s.frames(40);
  shot("adventure_doors.png");
  for (eng::Handle h : e.all("DoorO")) {
    auto* d = e.get<DoorO>(h);
    if (!d->Odd()) {
      ASSERT_TRUE(s.run("tap " + std::to_string(d->x) + " " + std::to_string(d->y)));
      break;
    }
  }
  // Behind the first right door is a chest or the end board. With a chest, its board is closed
  // again and the other right door, whose ChestOpenKey is still 0, leads to the end.
  if (e.count("AdventureChestO") == 1) {
    auto* c = e.get<AdventureChestO>(e.first<AdventureChestO>());
    ASSERT_TRUE(s.run("tap " + std::to_string(c->x) + " " + std::to_string(c->y) + "\nframes 1"));
    shot("adventure_chest.png");
    ASSERT_TRUE(s.run("tap 310 385\nframes 1"));
    for (eng::Handle h : e.all("DoorO")) {
      auto* d = e.get<DoorO>(h);
      if (!d->Odd() && d->ChestOpenKey == 0) {
        ASSERT_TRUE(s.run("tap " + std::to_string(d->x) + " " + std::to_string(d->y)));
        break;
      }
    }
  }
  ASSERT_EQ(e.count("AdventureSuccessBoardO"), 1);
  // The end board ignores taps during its first 30 frames, so the tap that leaves the room has to
  // wait.
  s.frames(31);
  shot("adventure_end.png");
  ASSERT_TRUE(s.run("tap 170 200\nuntil room == room0 10\nframes 3\ntap 203 489\nframes 2\ntap 45 406\nframes 2"));
  ASSERT_TRUE(s.run("drag 32 271 203 104 12\nframes 2"));
  EXPECT_EQ(s.g().Adventure.EquipIndexV["RightHand"], "Bronze Dagger");
  shot("status_board.png");
}

}  // namespace
