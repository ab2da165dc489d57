#include <algorithm>
#include <cmath>

#include "adventure_fixture.h"
#include "data/level.h"

namespace {

using advt::AdventureRoomTest;

TEST_F(AdventureRoomTest, SetUpPlacesMonstersByNumberAndDrawsTheChest) {
  enter(3);
  const Global& gl = g();
  EXPECT_GE(gl.Adventure.AdventureLvV, 3);
  EXPECT_LE(gl.Adventure.AdventureLvV, 5);
  EXPECT_GE(gl.Adventure.ChestIndexL.size(), 18u);
  EXPECT_EQ(gl.Adventure.MainItemsTemporaryBagL, gl.Adventure.MainItemsBagL);
  const int n = static_cast<int>(gl.Adventure.MonNumberV);
  ASSERT_EQ(e().count("AdventureMonO"), n);
  const std::vector<double> bases = n == 3 ? std::vector<double>{270, 180, 90}
                                    : n == 2 ? std::vector<double>{270, 180} : std::vector<double>{180};
  auto monsters = e().all("AdventureMonO");
  for (std::size_t i = 0; i < monsters.size(); ++i) {
    auto* m = e().get<AdventureMonO>(monsters[i]);
    EXPECT_NEAR(m->RestX, bases[i], 10);
    EXPECT_NEAR(m->RestY, 312.5, 10);
  }
  EXPECT_EQ(e().count("DoorO"), 3);
}

TEST_F(AdventureRoomTest, MonstersStrikeAtFrame30ThenEvery40) {
  enter();
  Global& gl = g();
  const double full = gl.Adventure.MainKingHpV;
  s.frames(29);  // 30 frames in the room: the first strike is due 30 frames after creation
  EXPECT_EQ(gl.Adventure.MainKingHpV, full);
  s.frame();
  const double defence = adv::KingNow(gl).FinalPhysicalDefenceV;
  double blow = 0;
  for (eng::Handle h : e().all("AdventureMonO"))
    blow += std::max(1.0, e().get<AdventureMonO>(h)->M.MonAttackV - defence);
  EXPECT_EQ(gl.Adventure.MainKingHpV, std::max(0.0, full - blow));
  EXPECT_EQ(gl.Adventure.AdventureFlashKey, 0);  // taken by the controller: the border flashes
  EXPECT_GT(first<AdventureSystemO>()->FlashAlphaV, 0);
  s.frames(39);
  EXPECT_EQ(gl.Adventure.MainKingHpV, std::max(0.0, full - blow));
  s.frame();
  EXPECT_EQ(gl.Adventure.MainKingHpV, std::max(0.0, full - 2 * blow));
}

TEST_F(AdventureRoomTest, APressStrikesOnceAndTheViewKicksBackExactly) {
  enter();
  Global& gl = g();
  auto* m = first<AdventureMonO>();
  const double hp = m->HpV;
  const double blow = std::max(1.0, adv::KingNow(gl).FinalPhysicalAttackV - m->M.MonDefenceV);
  const eng::View start = e().view();
  ASSERT_TRUE(run("press " + std::to_string(m->RestX) + " " + std::to_string(m->RestY) + "\nframes 1"));
  EXPECT_EQ(m->HpV, hp - blow);
  s.frame();
  EXPECT_NEAR(e().view().w, start.w * 1.1 * 0.995, 1e-9);
  // Held, then slid: no second blow.
  ASSERT_TRUE(run("frames 3\nmove " + std::to_string(m->RestX + 5) + " " + std::to_string(m->RestY) + "\nframes 2"));
  if (e().exists(e().first<AdventureMonO>()) && first<AdventureMonO>() == m) {
    EXPECT_EQ(m->HpV, hp - blow);
  }
  ASSERT_TRUE(run("release 10 10\nframes 30"));
  EXPECT_EQ(e().view().x, start.x);
  EXPECT_EQ(e().view().y, start.y);
  EXPECT_EQ(e().view().w, start.w);
  EXPECT_EQ(e().view().h, start.h);
}

TEST_F(AdventureRoomTest, ADeathGivesExperienceAtOnceAndTheLevelOnlyAtTheEnd) {
  enter();
  Global& gl = g();
  const double exp0 = gl.Adventure.MainKingExperienceV, lv0 = gl.Adventure.MainKingLvV;
  double reward = 0;
  for (eng::Handle h : e().all("AdventureMonO")) reward += e().get<AdventureMonO>(h)->M.MonExpV;
  killMonsters();
  EXPECT_EQ(gl.Adventure.MainKingExperienceV, exp0 + reward);
  EXPECT_EQ(gl.Adventure.MainKingLvV, lv0);
  EXPECT_EQ(e().count("AdventureMonO"), 0);
}

TEST(DeadMonster, LastsThirtySevenFramesFromScaleFour) {
  int t = 0;
  while (4 * std::exp(-0.1 * ++t) > 0.1) {}
  EXPECT_EQ(t, 37);
}

TEST_F(AdventureRoomTest, TheOddDoorFailsAtOnceAndKeepsTheMonstersExperience) {
  enter(2);
  Global& gl = g();
  killMonsters();
  const double exp = gl.Adventure.MainKingExperienceV;
  const NameList bag = gl.Adventure.MainItemsBagL;
  DoorO* odd = door(true);
  ASSERT_NE(odd, nullptr);
  tap(odd->x, odd->y);
  EXPECT_EQ(gl.Adventure.MainKingHpV, 0);
  ASSERT_EQ(e().count("AdventureSuccessBoardO"), 1);
  EXPECT_EQ(first<AdventureSuccessBoardO>()->Result, 0);
  EXPECT_EQ(gl.Adventure.MainKingExperienceV, exp);
  EXPECT_EQ(gl.Adventure.MainItemsBagL, bag);
  EXPECT_EQ(e().ini().readString("OrvaneExp", "Exp", "-"), eng::NumberText(exp));
  // Another door now does nothing: at most one board.
  tap(door(false)->x, door(false)->y);
  EXPECT_EQ(e().count("AdventureSuccessBoardO"), 1);
  tap(170, 200);
  EXPECT_EQ(e().roomName(), "AdventureRoom");  // in the first 30 frames
  s.frames(30);
  tap(170, 200);
  s.frame();
  EXPECT_EQ(e().roomName(), "room0");
  EXPECT_EQ(gl.Adventure.MainKingHpV, adv::KingNow(gl).FinalMaxHpV);
}

TEST_F(AdventureRoomTest, DoorsWaitForTheMonsters) {
  enter();
  tap(door(true)->x, door(true)->y);
  EXPECT_EQ(e().count("AdventureSuccessBoardO"), 0);
}

// A player tapping the last monster goes on tapping where it stood: taps
// begun while it or its death animation was there are not a door's choice,
// however late they are let go; a fresh tap on the door is.
TEST_F(AdventureRoomTest, ExtraTapsOnTheLastMonsterDoNotOpenTheDoorBehindIt) {
  enter();
  // Down to one monster, over the middle door.
  while (e().count("AdventureMonO") > 1) {
    auto* m = e().get<AdventureMonO>(e().all("AdventureMonO").front());
    if (m->RestX > 150 && m->RestX < 210) m = e().get<AdventureMonO>(e().all("AdventureMonO").back());
    tap(m->RestX, m->RestY);
  }
  ASSERT_TRUE(s.until([&] { return e().count("DeadMonO") == 0; }, 60));
  auto* last = first<AdventureMonO>();
  ASSERT_NEAR(last->RestX, 180, 10) << "the middle monster stands over door 0";
  const std::string at = std::to_string(last->RestX) + " " + std::to_string(last->RestY);
  while (e().count("AdventureMonO") > 0) tap(last->RestX, last->RestY);
  // Quick taps through the death animation, and one pressed during it and
  // let go after it.
  for (int i = 0; i < 10 && e().count("DeadMonO") > 0; ++i) tap(180, 312.5);
  ASSERT_TRUE(run("press " + at + "\nuntil count DeadMonO == 0 60\nframes 3\nrelease " + at + "\nframes 2"));
  EXPECT_EQ(e().count("AdventureChestO") + e().count("AdventureSuccessBoardO"), 0);
  for (eng::Handle h : e().all("DoorO")) EXPECT_EQ(e().get<DoorO>(h)->imageIndex, 0) << "every door still shut";
  // The next tap is the player's choice.
  tap(180, 312.5);
  EXPECT_EQ(e().count("AdventureChestO") + e().count("AdventureSuccessBoardO"), 1);
}

TEST_F(AdventureRoomTest, ARightDoorGivesAChestOrSuccessAndAFlungFindReachesTheBag) {
  enter(3);
  Global& gl = g();
  killMonsters();
  DoorO* right = door(false);
  tap(right->x, right->y);
  ASSERT_EQ(e().count("AdventureChestO"), 1) << "seed 11 shows the chest behind the first right door";
  EXPECT_EQ(right->ChestOpenKey, 1);
  // The chest's own door does nothing again.
  tap(right->x, right->y);
  EXPECT_EQ(e().count("AdventureSuccessBoardO"), 0);
  gl.Adventure.ChestIndexL.assign(30, "-1");
  gl.Adventure.ChestIndexL[0] = "Bronze Dagger";
  gl.Adventure.ChestIndexL[4] = "Leather Vest";
  gl.Adventure.ChestIndexL[18] = "Iron Dagger";
  auto* chest = first<AdventureChestO>();
  tap(chest->x, chest->y);
  ASSERT_EQ(e().count("AdventureChestBoardO"), 1);
  ASSERT_EQ(e().count("AdventureItemO"), 2);
  // Doors wait while the chest board is open.
  DoorO* other = door(false);
  tap(other->x, other->y);
  EXPECT_EQ(e().count("AdventureSuccessBoardO"), 0);
  // Drag the find at entry 4 (column 4, row 0: (240, 60)) down onto the panel.
  // Slow enough (under the token's half width a frame) that the pointer never leaves it.
  ASSERT_TRUE(run("drag 240 60 240 330 25\nframes 2"));
  EXPECT_EQ(std::count(gl.Adventure.MainItemsTemporaryBagL.begin(), gl.Adventure.MainItemsTemporaryBagL.end(), "Leather Vest"), 1);
  EXPECT_EQ(gl.Adventure.ChestIndexL.size(), 29u);
  EXPECT_EQ(gl.Adventure.ChestIndexL[17], "Iron Dagger");
  // Close and open again: the entry that was at 18 shows in the last cell.
  tap(310, 385);
  EXPECT_EQ(e().count("AdventureChestBoardO"), 0);
  tap(chest->x, chest->y);
  EXPECT_EQ(e().count("AdventureItemO"), 2);
  bool lastCell = false;
  for (eng::Handle h : e().all("AdventureItemO")) {
    auto* t = e().get<AdventureItemO>(h);
    if (t->Index == "Iron Dagger") lastCell = t->x == 10 + 70 + 200 && t->y == 20 + 40 + 80;
  }
  EXPECT_TRUE(lastCell);
  tap(310, 385);
  const double exp = gl.Adventure.MainKingExperienceV;
  tap(other->x, other->y);
  ASSERT_EQ(e().count("AdventureSuccessBoardO"), 1);
  EXPECT_EQ(first<AdventureSuccessBoardO>()->Result, 1);
  EXPECT_EQ(gl.Adventure.MainKingExperienceV, exp + 600);
  EXPECT_EQ(std::count(gl.Adventure.MainItemsBagL.begin(), gl.Adventure.MainItemsBagL.end(), "Leather Vest"), 1);
  EXPECT_EQ(e().ini().readString("ItemsBag", "0", "-"), gl.Adventure.MainItemsBagL[0]);
}

TEST_F(AdventureRoomTest, AFlingSlowsOverTheBoardAndFallsOffIt) {
  enter();
  Global& gl = g();
  killMonsters();
  gl.Adventure.AdventureChestOpenKey = 1;
  e().create("AdventureChestO", 180, 342.5, "GameBoardChestLayer");
  gl.Adventure.ChestIndexL.assign(18, "-1");
  gl.Adventure.ChestIndexL[0] = "Bronze Dagger";
  gl.Adventure.ChestIndexL[1] = "Leather Vest";
  tap(180, 342.5);
  ASSERT_EQ(e().count("AdventureItemO"), 2);
  // A flick to the right from (80, 60): 20 units over the last four frames.
  ASSERT_TRUE(run("press 80 60\nframes 1\nmove 85 60\nframes 1\nmove 90 60\nframes 1\nmove 95 60\nframes 1\n"
                  "move 100 60\nframes 1\nrelease 100 60\nframes 1"));
  AdventureItemO* flung = nullptr;
  for (eng::Handle h : e().all("AdventureItemO"))
    if (e().get<AdventureItemO>(h)->Index == "Bronze Dagger") flung = e().get<AdventureItemO>(h);
  ASSERT_NE(flung, nullptr);
  EXPECT_NEAR(flung->MoveAngleV, 0, 1e-9);
  EXPECT_LT(flung->MovingSpeedV, 4);
  EXPECT_GT(flung->MovingSpeedV, 3.5);
  // It runs into the vest resting at (120, 60) and pushes it.
  ASSERT_TRUE(s.until([&] {
    for (eng::Handle h : e().all("AdventureItemO"))
      if (e().get<AdventureItemO>(h)->Index == "Leather Vest" && e().get<AdventureItemO>(h)->MovingKey == 1) return true;
    return false;
  }, 30));
  EXPECT_EQ(gl.Adventure.PressKey, 0);
}

// A find held over the bag panel goes in only once it is below y 230, at
// once and while still held; above that line it stays out though it
// overlaps the panel.
TEST_F(AdventureRoomTest, AHeldFindIsCaughtOnlyBelowTheLineAt230) {
  enter();
  Global& gl = g();
  killMonsters();
  gl.Adventure.AdventureChestOpenKey = 1;
  e().create("AdventureChestO", 180, 342.5, "GameBoardChestLayer");
  gl.Adventure.ChestIndexL.assign(18, "-1");
  gl.Adventure.ChestIndexL[0] = "Bronze Dagger";
  tap(180, 342.5);
  ASSERT_EQ(e().count("AdventureItemO"), 1);
  auto inBag = [&] { return std::count(gl.Adventure.MainItemsTemporaryBagL.begin(), gl.Adventure.MainItemsTemporaryBagL.end(), "Bronze Dagger"); };
  // Down from (80, 60) ten units a frame, the finger never off the find.
  std::string path = "press 80 60\nframes 1\n";
  for (int y = 70; y <= 230; y += 10) path += "move 80 " + std::to_string(y) + "\nframes 1\n";
  ASSERT_TRUE(run(path));
  ASSERT_EQ(e().count("AdventureItemO"), 1);
  EXPECT_EQ(first<AdventureItemO>()->y, 230) << "held at the line";
  EXPECT_EQ(first<AdventureItemO>()->PressKey, 1);
  EXPECT_EQ(inBag(), 0) << "over the panel, not below the line";
  ASSERT_TRUE(run("move 80 236\nframes 1\n"));
  EXPECT_EQ(inBag(), 1) << "below the line, still held";
  EXPECT_EQ(e().count("AdventureItemO"), 0);
  EXPECT_EQ(gl.Adventure.ChestIndexL[0], "-1") << "the entry left the chest";
  ASSERT_TRUE(run("release 80 236\nframes 1\n"));
}

TEST_F(AdventureRoomTest, TheBagCopyIsTakenOnEveryRoomStart) {
  g().Adventure.QuestRoomStartKey = 0;
  g().Adventure.MainItemsTemporaryBagL.assign(40, "Stale");
  g().Adventure.MainItemsBagL[3] = "Bronze Dagger";
  enter();
  EXPECT_EQ(g().Adventure.MainItemsTemporaryBagL, g().Adventure.MainItemsBagL);
}

TEST_F(AdventureRoomTest, LeftAloneTheKingFails) {
  enter();
  ASSERT_TRUE(s.until([&] { return e().count("AdventureSuccessBoardO") == 1; }, 3000));
  EXPECT_EQ(g().Adventure.MainKingHpV, 0);
  EXPECT_EQ(first<AdventureSuccessBoardO>()->Result, 0);
  const double hp = g().Adventure.MainKingHpV;
  s.frames(200);  // no monster strikes again
  EXPECT_EQ(g().Adventure.MainKingHpV, hp);
}

}  // namespace
