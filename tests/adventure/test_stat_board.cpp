// The king's status board driven by taps and drags on a running game.
#include <gtest/gtest.h>

#include "../map/running_game.h"
#include "adventure/adventure_rules.h"
#include "data/stores.h"
#include "engine/engine.h"

namespace {

class StatBoard : public mapt::RunningGame {
 protected:
  void open() {
    Global& gl = g();
    gl.Adventure.MainItemsBagL.assign(40, "-1");
    gl.Adventure.MainItemsBagL[0] = "Bronze Dagger";
    gl.Adventure.MainItemsBagL[1] = "Leather Vest";
    gl.Adventure.MainItemsBagL[2] = "Linen Shirt";
    ASSERT_TRUE(s.run("tap 203 489\nframes 2\nexpect global.MenuKey == 1\ntap 45 406\nframes 2\n"
                      "expect global.STATBoardKey == 1\nexpect global.MainButtonV == STAT\nexpect count AdventureItemO == 3"));
  }
  void drag(double x1, double y1, double x2, double y2) {
    ASSERT_TRUE(s.run("drag " + std::to_string(x1) + " " + std::to_string(y1) + " " + std::to_string(x2) + " " +
                      std::to_string(y2) + " 12\nframes 2"));
  }
  std::string saved(const char* section, const char* key) {
    return s.engine().ini().readString(section, key, "absent");
  }
};

TEST_F(StatBoard, WearRefuseDiscardAndSave) {
  open();
  Global& gl = g();
  const double attack = adv::KingNow(gl).FinalPhysicalAttackV;
  drag(32, 271, 203, 104);  // the dagger onto the hand
  EXPECT_EQ(gl.Adventure.EquipIndexV["RightHand"], "Bronze Dagger");
  EXPECT_EQ(gl.Adventure.MainItemsBagL[0], "-1");
  EXPECT_EQ(adv::KingNow(gl).FinalPhysicalAttackV, attack + 2);
  drag(203, 104, 255, 80);  // a dagger is refused on Chest: worn again on the hand
  EXPECT_EQ(gl.Adventure.EquipIndexV["RightHand"], "Bronze Dagger");
  EXPECT_EQ(gl.Adventure.EquipIndexV["Chest"], "-1");
  drag(72, 271, 203, 104);  // the vest onto the taken hand: back to its cell
  EXPECT_EQ(gl.Adventure.MainItemsBagL[1], "Leather Vest");
  drag(72, 271, 255, 80);   // and onto Chest: worn
  EXPECT_EQ(gl.Adventure.EquipIndexV["Chest"], "Leather Vest");
  EXPECT_EQ(gl.Adventure.MainItemsBagL[1], "-1");
  // A tap on a worn item leaves it worn and at rest.
  ASSERT_TRUE(s.run("tap 255 80\nframes 6"));
  EXPECT_EQ(gl.Adventure.EquipIndexV["Chest"], "Leather Vest");
  // A worn item dragged onto an empty cell is taken off.
  drag(255, 80, 192, 351);  // cell (4, 2) is slot 20
  EXPECT_EQ(gl.Adventure.EquipIndexV["Chest"], "-1");
  EXPECT_EQ(gl.Adventure.MainItemsBagL[20], "Leather Vest");
  // Discard the shirt.
  ASSERT_TRUE(s.run("tap 50 224\nframes 1\nexpect global.DiscardKey == 1\ntap 112 271\nframes 1\ntap 50 224\nframes 1"));
  EXPECT_EQ(gl.Adventure.MainItemsBagL[2], "-1");
  EXPECT_EQ(s.engine().count("AdventureItemO"), 2);
  ASSERT_TRUE(s.run("tap 311 496\nframes 2\nexpect global.STATBoardKey == 0\nexpect global.MainButtonV == -1"));
  EXPECT_EQ(saved("MainKingEquip", "RightHand"), "Bronze Dagger");
  EXPECT_EQ(saved("MainKingEquip", "Chest"), "-1");
  EXPECT_EQ(saved("ItemsBag", "2"), "-1");
  EXPECT_EQ(saved("ItemsBag", "20"), "Leather Vest");
  ASSERT_TRUE(s.run("frames 2\nexpect count AdventureItemO == 0"));
}

// Released over the close button, a held worn item goes back on its slot
// and the board stays open: nothing is saved with the item in neither place.
TEST_F(StatBoard, ClosingWhileATokenIsHeldWaitsForIt) {
  open();
  Global& gl = g();
  drag(32, 271, 203, 104);
  ASSERT_EQ(gl.Adventure.EquipIndexV["RightHand"], "Bronze Dagger");
  drag(203, 104, 311, 496);
  EXPECT_EQ(gl.Adventure.STATBoardKey, 1);
  EXPECT_EQ(gl.Adventure.EquipIndexV["RightHand"], "Bronze Dagger");
  ASSERT_TRUE(s.run("tap 311 496\nframes 2"));
  EXPECT_EQ(gl.Adventure.STATBoardKey, 0);
  EXPECT_EQ(saved("MainKingEquip", "RightHand"), "Bronze Dagger");
}

// A token stands a pixel lower than its cell: a release on its lowest edge
// lies in the cell below, yet the token's own slot is the one emptied.
TEST_F(StatBoard, DiscardEmptiesTheTokensOwnSlot) {
  open();
  Global& gl = g();
  ASSERT_EQ(adv::BagCellAt(72, 286.5), 9);
  ASSERT_TRUE(s.run("tap 50 224\nframes 1\ntap 72 286.5\nframes 1"));
  EXPECT_EQ(gl.Adventure.MainItemsBagL[1], "-1");
  EXPECT_EQ(gl.Adventure.MainItemsBagL[9], "-1");
  EXPECT_EQ(gl.Adventure.MainItemsBagL[0], "Bronze Dagger");
  EXPECT_EQ(s.engine().count("AdventureItemO"), 2);
}

TEST_F(StatBoard, TheButtonWaitsWhileAnotherSideBoardIsOpen) {
  ASSERT_TRUE(s.run("tap 203 489\nframes 2"));
  g().StorageBoardKey = 1;
  ASSERT_TRUE(s.run("tap 45 406\nframes 2\nexpect count STATBoardO == 0"));
  g().StorageBoardKey = 0;
  ASSERT_TRUE(s.run("tap 45 406\nframes 2\nexpect count STATBoardO == 1\ntap 45 406\nframes 2\nexpect count STATBoardO == 1"));
}

}  // namespace
