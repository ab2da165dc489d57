// The turn cycle in the real game, in process: one economy pass per turn,
// the hand-back re-armed after leaving the map room, End Turn's guards.
#include <gtest/gtest.h>

#include "data/game.h"
#include "map/map.h"
#include "map/territory.h"
#include "running_game.h"

namespace {

// A game of France running, and Germany's will one economy pass ahead.
class TurnCycle : public mapt::RunningGame {
 protected:
  // No attack on the player holds the computer half with a countdown.
  void SetUp() override {
    RunningGame::SetUp();
    g().AttackRateV = 0;
  }
  // Germany's will after one economy pass of every country from now.
  double willAfterOnePass() {
    Global copy = g();
    eng::Random rng = s.engine().random();
    EconomyPassSc(copy, rng);
    return copy.country("Germany")->WillV;
  }
};

TEST_F(TurnCycle, EconomyRunsOncePerTurn) {
  for (int turn = 0; turn < 2; ++turn) {
    ASSERT_TRUE(s.run("tap-instance EndTurnO\n"));
    ASSERT_TRUE(s.until([&] { return g().Turn.TurnStartKey == 1; }, 2000));
    const double expected = willAfterOnePass();
    const double turnNumber = g().TurnNumberV;
    ASSERT_TRUE(s.until([&] { return g().Turn.MyTurnKey == 1; }, 3));
    EXPECT_EQ(g().TurnNumberV, turnNumber + 1);
    EXPECT_EQ(g().country("Germany")->WillV, expected) << "turn " << turn;
    for (int i = 0; i < 20; ++i) s.frame();
  }
}

TEST_F(TurnCycle, LeavingTheMapBeforeTheHandBackStillHandsBack) {
  ASSERT_TRUE(s.run("tap-instance EndTurnO\n"));
  ASSERT_TRUE(s.until([&] { return g().Turn.TurnStartKey == 1; }, 2000));
  const double expected = willAfterOnePass();
  const double turnNumber = g().TurnNumberV;
  // The room is left at the end of the next frame, whose map pass runs
  // this request's economy; the hand-back timer leaves with the room.
  s.engine().gotoRoom("TechTreeRoom");
  s.frame();
  ASSERT_EQ(s.engine().roomName(), "TechTreeRoom");
  for (int i = 0; i < 5; ++i) s.frame();
  EXPECT_EQ(g().Turn.MyTurnKey, 0) << "the hand-back timer left with the room";
  s.engine().gotoRoom("room0");
  s.frame();
  ASSERT_TRUE(s.until([&] { return g().Turn.MyTurnKey == 1; }, 4));
  EXPECT_EQ(g().TurnNumberV, turnNumber + 1);
  EXPECT_EQ(g().Turn.TurnStartKey, 0);
  EXPECT_EQ(g().country("Germany")->WillV, expected) << "the economy ran once, not again on return";
}

TEST_F(TurnCycle, EndTurnIgnoresPressesOutsideThePlayersTurnOrUnderABoard) {
  // Under an open board nothing happens.
  g().MenuKey = 1;
  ASSERT_TRUE(s.run("tap-instance EndTurnO\n"));
  EXPECT_EQ(g().Turn.MyTurnKey, 1);
  g().MenuKey = 0;
  ASSERT_TRUE(s.run("tap-instance EndTurnO\nframes 1\n"));
  ASSERT_EQ(g().Turn.MyTurnKey, 0);
  // A second press during the computer half changes nothing.
  g().Economy.TradeResourceL = {"Silver"};
  g().Quests.QuestPageNumberV = 3;
  const double cursor = g().Turn.AICountryi;
  ASSERT_TRUE(s.run("tap-instance EndTurnO\n"));
  // Computer research may register demand meanwhile; the press empties nothing.
  ASSERT_FALSE(g().Economy.TradeResourceL.empty());
  EXPECT_EQ(g().Economy.TradeResourceL.front(), "Silver");
  EXPECT_EQ(g().Quests.QuestPageNumberV, 3);
  EXPECT_GE(g().Turn.AICountryi, cursor);
  EXPECT_EQ(g().Turn.MyTurnKey, 0);
}

TEST_F(TurnCycle, DownArrowReachesTheLastZoomStepOnlyFromStep17) {
  struct Case {
    double from, to;
  };
  for (const Case& c : {Case{20, 20}, Case{5, 5}, Case{17, 18}}) {
    g().NavigationKey = c.from;
    ASSERT_TRUE(s.run("key Down\n"));
    EXPECT_EQ(g().NavigationKey, c.to) << "from " << c.from;
  }
}

TEST_F(TurnCycle, AttackIsTestedAgainOnThePress) {
  ASSERT_TRUE(s.run("tap-country Germany\nframes 1\nexpect count AttackSelectionBoardO == 1\n"));
  // The board enabled ATTACK when it opened; the will is spent underneath.
  g().WillV = 0;
  ASSERT_TRUE(s.run("tap-instance AttackYesBoardO\nframes 2\n"));
  EXPECT_EQ(s.engine().roomName(), "room0");
  EXPECT_EQ(g().WillV, 0);
  EXPECT_EQ(g().Map.AttackSelectionBoardKey, 1);
}

TEST_F(TurnCycle, AttackCostsOneWillPerHundredOfManpowerRoundedUp) {
  g().country("France")->PeopleV = 501;
  const double will = g().WillV;
  ASSERT_TRUE(s.run("tap-country Germany\nframes 1\ntap-instance AttackYesBoardO\nuntil room == BattleR 3\n"));
  EXPECT_EQ(g().WillV, will - 6);
}

TEST_F(TurnCycle, TheMusicGoesOnInTheMapRoom) {
  ASSERT_EQ(s.engine().roomName(), "room0");
  ASSERT_EQ(s.engine().all("MusicPlayO").size(), 1u);
  g().MusicOnKey = 1;
  s.engine().audio().stopAll();
  s.frame();
  EXPECT_TRUE(s.engine().audio().isPlaying(g().Meta.MusicL.at(0))) << "the track starts again once it ends";
  g().MusicOnKey = 0;
  s.engine().audio().stopAll();
  s.frame();
  EXPECT_FALSE(s.engine().audio().isPlaying(g().Meta.MusicL.at(0))) << "music switched off stays off";
}

TEST_F(TurnCycle, EveryLandHeldWithFullLoyaltyWinsEvenWithTheHudHidden) {
  // The player holds every land; one of them has been visited twice only.
  CountryRow& me = *g().country("France");
  me.OcupationCountriesL.clear();
  for (int r = 0; r < g().CountryNumberV; ++r) {
    CountryRow& row = g().OrvaneGameInforG[r];
    row.CapitalCountryV = "France";
    row.ClickNumberV = 3;
    me.OcupationCountriesL.push_back(row.CountryNameV);
  }
  g().OrvaneGameInforG.noteChanged();
  g().country("Germany")->ClickNumberV = 2;
  // The quest board hides the HUD, which would otherwise leave the count.
  g().QuestBoardKey = 1;
  s.frame();
  s.frame();
  EXPECT_EQ(s.engine().roomName(), "room0");
  EXPECT_LT(g().Map.PopularityV, 100);
  g().country("Germany")->ClickNumberV = 3;
  s.frame();
  s.frame();
  EXPECT_EQ(g().Map.PopularityV, 100);
  EXPECT_EQ(g().Map.GameWinKey, 1);
  EXPECT_EQ(s.engine().roomName(), "EndR");
}

}  // namespace
