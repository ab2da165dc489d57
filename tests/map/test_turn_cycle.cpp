// The turn cycle in the real game, in process: one economy pass per turn,
// the hand-back re-armed after leaving the map room, End Turn's guards.
#include <gtest/gtest.h>

#include <sstream>

#include "data/game.h"
#include "engine/script.h"
#include "map/map.h"
#include "map/map_script.h"
#include "map/territory.h"
#include "map_fixture.h"

namespace {

constexpr const char* kStart = R"(
frames 5
tap 170 302
frames 12
tap 170 302
until room == TitleRoom 400
frames 3
tap-instance StartO
until room == room0 60
frames 3
tap-country France
frames 1
tap-instance YesBoardOCountrySelection
frames 1
tap-instance CONFIRMButtonO
frames 3
expect global.MenuKey == 0
expect global.GameStartKey == 1
)";

class TurnCycle : public ::testing::Test {
 protected:
  void SetUp() override {
    GameOptions o;
    o.headless = true;
    o.seed = 11;
    o.saveDir = saveDir.path();
    o.dataDir = std::filesystem::path(ORVANE_ASSET_DIR) / "data";
    o.assetDir = ORVANE_ASSET_DIR;
    game = std::make_unique<Game>(o);
    game->engine().start();
    runner = std::make_unique<eng::ScriptRunner>(game->engine(), out, out);
    AddMapScriptCommands(*game, *runner);
    ASSERT_EQ(runner->runText(kStart), 0) << out.str();
  }
  Global& g() { return game->global(); }
  void frame() { game->engine().runFrame(); }
  // Runs frames until PRED holds, at most MAX.
  template <class P>
  bool until(P pred, int max) {
    for (int i = 0; i < max; ++i) {
      if (pred()) return true;
      frame();
    }
    return pred();
  }
  int run(const std::string& text) { return runner->runText(text); }
  // Germany's will after one economy pass of every country from now.
  double willAfterOnePass() {
    Global copy = g();
    eng::Random rng = game->engine().random();
    EconomyPassSc(copy, rng);
    return copy.country("Germany")->WillV;
  }

  mapt::ScratchDir saveDir{"save"};  // outlives the game that writes into it
  std::ostringstream out;
  std::unique_ptr<Game> game;
  std::unique_ptr<eng::ScriptRunner> runner;
};

TEST_F(TurnCycle, EconomyRunsOncePerTurn) {
  for (int turn = 0; turn < 2; ++turn) {
    ASSERT_EQ(run("tap-instance EndTurnO\n"), 0) << out.str();
    ASSERT_TRUE(until([&] { return g().TurnStartKey == 1; }, 2000));
    const double expected = willAfterOnePass();
    const double turnNumber = g().TurnNumberV;
    ASSERT_TRUE(until([&] { return g().MyTurnKey == 1; }, 3));
    EXPECT_EQ(g().TurnNumberV, turnNumber + 1);
    EXPECT_EQ(g().country("Germany")->WillV, expected) << "turn " << turn;
    for (int i = 0; i < 20; ++i) frame();
  }
}

TEST_F(TurnCycle, LeavingTheMapBeforeTheHandBackStillHandsBack) {
  ASSERT_EQ(run("tap-instance EndTurnO\n"), 0) << out.str();
  ASSERT_TRUE(until([&] { return g().TurnStartKey == 1; }, 2000));
  const double expected = willAfterOnePass();
  const double turnNumber = g().TurnNumberV;
  // The room is left at the end of the next frame, whose map pass runs
  // this request's economy; the hand-back timer leaves with the room.
  game->engine().gotoRoom("TechTreeRoom");
  frame();
  ASSERT_EQ(game->engine().roomName(), "TechTreeRoom");
  for (int i = 0; i < 5; ++i) frame();
  EXPECT_EQ(g().MyTurnKey, 0) << "the hand-back timer left with the room";
  game->engine().gotoRoom("room0");
  frame();
  ASSERT_TRUE(until([&] { return g().MyTurnKey == 1; }, 4));
  EXPECT_EQ(g().TurnNumberV, turnNumber + 1);
  EXPECT_EQ(g().TurnStartKey, 0);
  EXPECT_EQ(g().country("Germany")->WillV, expected) << "the economy ran once, not again on return";
}

TEST_F(TurnCycle, EndTurnIgnoresPressesOutsideThePlayersTurnOrUnderABoard) {
  // Under an open board nothing happens.
  g().MenuKey = 1;
  ASSERT_EQ(run("tap-instance EndTurnO\n"), 0) << out.str();
  EXPECT_EQ(g().MyTurnKey, 1);
  g().MenuKey = 0;
  ASSERT_EQ(run("tap-instance EndTurnO\nframes 1\n"), 0) << out.str();
  ASSERT_EQ(g().MyTurnKey, 0);
  // A second press during the computer half changes nothing.
  g().TradeResourceL = {"Silver"};
  g().QuestPageNumberV = 3;
  const double cursor = g().AICountryi;
  ASSERT_EQ(run("tap-instance EndTurnO\n"), 0) << out.str();
  EXPECT_EQ(g().TradeResourceL, NameList{"Silver"});
  EXPECT_EQ(g().QuestPageNumberV, 3);
  EXPECT_GE(g().AICountryi, cursor);
  EXPECT_EQ(g().MyTurnKey, 0);
}

TEST_F(TurnCycle, DownArrowReachesTheLastZoomStepOnlyFromStep17) {
  struct Case {
    double from, to;
  };
  for (const Case& c : {Case{20, 20}, Case{5, 5}, Case{17, 18}}) {
    g().NavigationKey = c.from;
    ASSERT_EQ(run("key Down\n"), 0) << out.str();
    EXPECT_EQ(g().NavigationKey, c.to) << "from " << c.from;
  }
}

TEST_F(TurnCycle, AttackIsTestedAgainOnThePress) {
  ASSERT_EQ(run("tap-country Germany\nframes 1\nexpect count AttackSelectionBoardO == 1\n"), 0) << out.str();
  // The board enabled ATTACK when it opened; the will is spent underneath.
  g().WillV = 0;
  ASSERT_EQ(run("tap-instance AttackYesBoardO\nframes 2\n"), 0) << out.str();
  EXPECT_EQ(game->engine().roomName(), "room0");
  EXPECT_EQ(g().WillV, 0);
  EXPECT_EQ(g().AttackSelectionBoardKey, 1);
}

TEST_F(TurnCycle, TheMusicGoesOnInTheMapRoom) {
  ASSERT_EQ(game->engine().roomName(), "room0");
  ASSERT_EQ(game->engine().all("MusicPlayO").size(), 1u);
  g().MusicOnKey = 1;
  game->engine().audio().stopAll();
  frame();
  EXPECT_TRUE(game->engine().audio().isPlaying(g().MusicL.at(0))) << "the track starts again once it ends";
  g().MusicOnKey = 0;
  game->engine().audio().stopAll();
  frame();
  EXPECT_FALSE(game->engine().audio().isPlaying(g().MusicL.at(0))) << "music switched off stays off";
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
  g().country("Germany")->ClickNumberV = 2;
  // The quest board hides the HUD, which would otherwise leave the count.
  g().QuestBoardKey = 1;
  frame();
  frame();
  EXPECT_EQ(game->engine().roomName(), "room0");
  EXPECT_LT(g().PopularityV, 100);
  g().country("Germany")->ClickNumberV = 3;
  frame();
  frame();
  EXPECT_EQ(g().PopularityV, 100);
  EXPECT_EQ(g().GameWinKey, 1);
  EXPECT_EQ(game->engine().roomName(), "EndR");
}

}  // namespace
