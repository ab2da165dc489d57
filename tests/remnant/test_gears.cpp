// The dormant gear train puzzle: the mesh rule, the jam list, the reset, the
// automatic placement and its bound, the stamp timing test.
#include <gtest/gtest.h>

#include <cmath>

#include "remnant/gears.h"

namespace {

using remnant::Gear;
using remnant::GearPuzzle;

// A puzzle holding gears of the given radii, gear 0 turning at 2 degrees a
// frame, driven first in the chain.
GearPuzzle WithGears(std::initializer_list<double> radii) {
  // The list needs at least one radius, because gear 0 is set up after the loop without a check.
  // The other gears keep their default chain number and are not linked.
  GearPuzzle p;
  GearPuzzleCreate(p);
  for (double r : radii) {
    Gear g;
    g.RadiusV = r;
    // A gear's radius in pixels is half its sprite height, so 10 times RadiusV.
    g.spriteHeight = 20 * r;
    // The size is read before the gear is added, so it is the new gear's own index. Centres stand
    // 30 apart whatever the radii: ChangeSc is called directly and no contact is needed.
    g.x = 100 + 30 * static_cast<double>(p.gears.size());
    g.y = 300;
    p.gears.push_back(g);
  }
  p.gears[0].GearNumberV = 0;
  p.gears[0].DirectionV = 1;
  p.gears[0].AngularVelocityV = 2;
  return p;
}

struct MeshRow {
  const char* name;
  double driverRadius, drivenRadius, expectedSpeed;
};

TEST(GearMesh, ADrivenGearTurnsTheOtherWayAtTheRadiusRatio) {
  // The driven speed is the driver's speed times driver radius over driven radius: 2 x 6 / 3 = 4
  // and 2 x 3 / 6 = 1. A driven radius of 0 must give 0 and not a division.
  const MeshRow rows[] = {
      {"radii 6 and 3: twice as fast", 6, 3, 4},
      {"radii 3 and 6: half as fast", 3, 6, 1},
      {"equal radii: same speed", 4, 4, 2},
      {"a driven gear of no radius keeps still", 4, 0, 0},
  };
  for (const MeshRow& r : rows) {
    GearPuzzle p = WithGears({r.driverRadius, r.drivenRadius});
    // The arguments are the gear to be driven and then its neighbour. The driven gear's chain
    // number becomes the neighbour's plus one.
    ChangeSc(p, 1, 0);
    const Gear& g = p.gears[1];
    EXPECT_DOUBLE_EQ(g.AngularVelocityV, r.expectedSpeed) << r.name;
    EXPECT_EQ(g.DirectionV, -1) << r.name;
    EXPECT_EQ(g.ParentID, 0) << r.name;
    EXPECT_EQ(g.Key, 1) << r.name;
    EXPECT_EQ(g.GearNumberV, 1) << r.name;
    EXPECT_DOUBLE_EQ(g.motionDirection, 180) << r.name << ": it points at its driver on its left";
  }
}

TEST(GearMesh, AGearLinksOnceAndLaterNeighboursOnlyJamIt) {
  GearPuzzle p = WithGears({6, 3, 2});
  ChangeSc(p, 1, 0);
  // A second driver turning the other way: no new link, but a jam.
  p.gears[2].GearNumberV = 0;
  // Gear 1 already turns at -1 for gear 0, while gear 2 at -1 would have it turn at +1. The link
  // stays as it is and gear 1 goes on the jam list.
  p.gears[2].DirectionV = -1;
  p.gears[2].AngularVelocityV = 9;
  ChangeSc(p, 1, 2);
  EXPECT_EQ(p.gears[1].ParentID, 0);
  EXPECT_DOUBLE_EQ(p.gears[1].AngularVelocityV, 4);
  EXPECT_EQ(p.StopL, (std::vector<int>{1}));
  ChangeSc(p, 1, 2);
  EXPECT_EQ(p.StopL.size(), 1u) << "joins the jam list once";
  // The second request stops differing: it leaves the list.
  p.gears[2].DirectionV = 1;
  ChangeSc(p, 1, 2);
  EXPECT_TRUE(p.StopL.empty());
}

TEST(GearMesh, FixedGearsAndSmallerChainNumbersAreLeftAlone) {
  GearPuzzle p = WithGears({6, 3});
  // A gear with this key set takes no link, and the direction asked of it is not recorded either.
  p.gears[1].SecGearLastKey = 1;
  ChangeSc(p, 1, 0);
  EXPECT_EQ(p.gears[1].Key, 0);
  EXPECT_EQ(p.gears[1].OldDirectionV, 0);
  GearPuzzle q = WithGears({6, 3});
  ChangeSc(q, 0, 1);  // the driver does not follow a gear later in the chain
  EXPECT_EQ(q.gears[0].Key, 0);
  EXPECT_DOUBLE_EQ(q.gears[0].AngularVelocityV, 2);
}

TEST(GearMesh, ToothPhaseIsTakenWhenLinked) {
  GearPuzzle p = WithGears({6, 3});
  p.gears[1].imageAngle = 200;  // 20 past the direction to its driver
  // The 20 degrees are less than one tooth of 360 / 12 = 30, so the count of whole teeth is 0 and
  // the angle of 200 is kept. With RepeatV at 0 there is no tooth angle to divide by, and the
  // gear's own angle is kept too.
  p.gears[1].RepeatV = 12;      // 30 degrees a tooth
  ChangeSc(p, 1, 0);
  EXPECT_EQ(p.gears[1].RepeatStartV, 0);
  EXPECT_DOUBLE_EQ(p.gears[1].StartCorrectionV, 200);
  GearPuzzle q = WithGears({6, 3});
  q.gears[1].imageAngle = 250;
  q.gears[1].RepeatV = 0;  // no teeth: no phase
  ChangeSc(q, 1, 0);
  EXPECT_EQ(q.gears[1].RepeatStartV, 0);
  EXPECT_DOUBLE_EQ(q.gears[1].StartCorrectionV, 250);
}

TEST(GearReset, UnlinksAndLeavesTheJamList) {
  GearPuzzle p = WithGears({6, 3});
  ChangeSc(p, 1, 0);
  p.StopL = {1, 0};
  ResetSc(p, 1);
  const Gear& g = p.gears[1];
  EXPECT_EQ(g.Key, 0);
  EXPECT_EQ(g.ParentID, -1);
  // 10000 stands above the chain numbers of linked gears, so a loose gear can take a link from
  // them while they do not follow it.
  EXPECT_EQ(g.GearNumberV, 10000);
  EXPECT_EQ(g.DirectionV, 0);
  // Only the gear's own entry goes; gear 0 stays jammed.
  EXPECT_EQ(p.StopL, (std::vector<int>{0}));
  ResetSc(p, 1);
  EXPECT_EQ(p.StopL, (std::vector<int>{0})) << "a gear off the list leaves it unchanged";
}

struct StampRow {
  const char* name;
  double SPV, AV0, RV0, LRV, SAVV, fail;
};

TEST(GearStamps, PassJuScTakesPiAs314) {
  GearPuzzle p;
  GearPuzzleCreate(p);
  // v = AV0 x RV0 / LRV x 10 x 3.14 / 180; AV0 = 18 / 3.14 gives v = 1.
  const double one = 18 / 3.14;
  // A result of 0 is a pass and 1 a failure. With v = 1 the named entry times fit 32 x SPV - 16:
  // 29 gives 912, 28 gives 880, 25.5 gives 800 and 28.625 gives 900. The last row and the 912 row
  // hold the cut-off between 900 and 912 frames.
  const StampRow rows[] = {
      {"passes between the first and the second stamp", 2, one, 1, 1, 10, 0},
      {"caught by the second stamp of a short period", 2, one, 1, 1, 0, 1},
      {"caught under the first stamp", 0, one, 1, 1, 10, 1},
      {"an entry at 912 frames fails though no stamp would catch it", 29, one, 1, 1, 1000, 1},
      {"the same timing entering at 880 frames passes", 28, one, 1, 1, 1000, 0},
      {"no speed: fails", 2, 0, 1, 1, 10, 1},
      {"a carrier of no radius: fails, no division", 2, one, 1, 0, 10, 1},
      {"turning backwards: fails", 2, -one, 1, 1, 10, 1},
      {"enters at 800 frames in the gap after the sixth stamp", 25.5, one, 1, 1, 10, 0},
      {"enters at 900 frames: judged by the stamps, caught", 28.625, one, 1, 1, 10, 1},
  };
  for (const StampRow& r : rows) EXPECT_EQ(PassJuSc(p, r.SPV, r.AV0, r.RV0, r.LRV, r.SAVV), r.fail) << r.name;
}

// The driving gear at the bottom of a band, the target at its top.
GearPuzzle Band(double width) {
  GearPuzzle p;
  GearPuzzleCreate(p);
  Gear drive, target;
  drive.x = 170, drive.y = 500, drive.RadiusV = 2, drive.spriteHeight = 40;
  target.x = 170, target.y = 150, target.RadiusV = 2, target.spriteHeight = 40;
  p.gears = {drive, target};
  // GearL holds indexes into gears, so both lists must be filled together.
  p.GearL = {0, 1};
  p.IntervalV = width;
  p.barY = 100;
  p.GameStartKey = 1;
  return p;
}

TEST(GearPlacement, PlacesAGearClearOfTheOthersInsideTheBand) {
  GearPuzzle p = Band(300);
  // A fixed seed keeps the placement repeatable. The checks test rules and not exact positions, so
  // they do not depend on which spot is drawn.
  eng::Random rng(5);
  remnant::Draws draws(rng);
  ASSERT_TRUE(PlaceGearSc(p, draws));
  ASSERT_EQ(p.GearL.size(), 3u);
  const Gear& g = p.gears[2];
  const double d = std::hypot(g.x - 170, g.y - 500);
  // The new gear's radius in pixels, plus 20 for half the driver's sprite of 40, plus a gap of 7.
  EXPECT_NEAR(d, 10 * g.RadiusV + 20 + 7, 1e-9);
  // 150 is half the band's width of 300, measured from its middle at x 170; the rim must keep 5
  // clear of the edge.
  EXPECT_LT(std::fabs(g.x - 170) + 10 * g.RadiusV + 5, 150);
  EXPECT_GT(g.y, p.barY);
  EXPECT_EQ(g.GearNumberV, 10000);
  EXPECT_EQ(p.timer0, 30);
  EXPECT_EQ(p.RadiusV, g.RadiusV);
}

TEST(GearPlacement, DoesNothingOutsideARunningStage) {
  GearPuzzle p = Band(300);
  p.GameStartKey = 0;
  remnant::Draws draws(std::vector<double>{0.5});
  EXPECT_FALSE(PlaceGearSc(p, draws));
  // A stage that is not running is no failure: neither the fail key nor the timer may change.
  EXPECT_EQ(p.AutoFailKey, 0);
  EXPECT_EQ(p.timer0, -1);
}

TEST(GearPlacement, NoRoomStopsAtTheTryBoundAndEndsTheStage) {
  // Even in the middle a gear of radius 1 needs 10 + 5 = 15 to each side, and half the band is 10.
  // Without the try bound the search would not end.
  GearPuzzle p = Band(20);  // largest radius 1, but nothing fits in the band
  eng::Random rng(3);
  remnant::Draws draws(rng);
  EXPECT_FALSE(PlaceGearSc(p, draws));
  EXPECT_EQ(p.lastTries, remnant::kPlacementTries);
  EXPECT_EQ(p.AutoFailKey, 1);
  EXPECT_EQ(p.MapKey, 1);
  EXPECT_EQ(p.timer1, 3);
  EXPECT_EQ(p.timer0, -1) << "timer 0 is not set again";
}

TEST(GearPlacement, ANarrowBandOrAnExhaustedSweepFailsEarly) {
  // One less than the width of 20 that still allows radius 1, so no radius is left to try.
  GearPuzzle narrow = Band(19);
  remnant::Draws draws(std::vector<double>{0.5});
  EXPECT_FALSE(PlaceGearSc(narrow, draws));
  EXPECT_EQ(narrow.AutoFailKey, 1);
  GearPuzzle closing = Band(40);
  closing.LastGearKey = 1;
  EXPECT_FALSE(PlaceGearSc(closing, draws));
  EXPECT_LT(closing.lastTries, remnant::kPlacementTries);
  // The lower limit asks for at least six sweeps' worth of tries, so the search cannot simply have
  // given up at once; the check above shows that it ended before the try bound.
  EXPECT_GT(closing.lastTries, 6 * 17000) << "about 18,000 angles per radius";
  EXPECT_EQ(closing.AutoFailKey, 1);
}

TEST(GearPointerTest, LeavesWithItsStepAndHidesUnderBoards) {
  remnant::PointerFlags f;
  f.NavigationKey = 1;
  remnant::GearPointer p = remnant::NavigationOCreate(f);
  EXPECT_TRUE(p.pinned);
  for (double remnant::PointerFlags::*flag : {&remnant::PointerFlags::ShopKey, &remnant::PointerFlags::MenuKey,
                                              &remnant::PointerFlags::StorageBoardKey,
                                              &remnant::PointerFlags::ExplanationBoardKey}) {
    // Each round copies the clean flags, so one board alone is open and must hide the pointer by
    // itself. The same pointer is used throughout, which also shows that hiding is undone.
    remnant::PointerFlags under = f;
    under.*flag = 1;
    NavigationOStep(p, under);
    EXPECT_FALSE(p.visible);
    NavigationOStep(p, f);
    EXPECT_TRUE(p.visible);
  }
  f.NavigationKey = 2;
  NavigationOStep(p, f);
  EXPECT_FALSE(p.alive);
  EXPECT_FALSE(remnant::NavigationOCreate(f).pinned);
}

}  // namespace
