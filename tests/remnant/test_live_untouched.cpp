// Nothing in play reaches the dormant code: ten End Turns of a headless game
// leave the live values its routines name as start-up and play set them,
// and its routines, run beside a live game, change nothing of it.
#include <gtest/gtest.h>

#include "../map/running_game.h"
#include "remnant/gears.h"
#include "remnant/provisions_routes.h"
#include "remnant/quick_battle.h"
#include "remnant/quiz.h"

namespace {

const char* kLiveValues = R"(expect global.GameStartKey == 1
expect global.MapKey == 0
expect global.CastleAttackedKey == 0
expect global.EventNumberV == 1
)";

TEST(RemnantDormant, TenEndTurnsLeaveTheNamedLiveValuesAsPlayLeavesThem) {
  mapt::GameSession s;
  ASSERT_TRUE(s.start("France"));
  s.g().AttackRateV = 0;  // no countdown holds the computer's half
  ASSERT_TRUE(s.run(kLiveValues));
  const double firstTurn = s.g().TurnNumberV;
  for (int turn = 0; turn < 10; ++turn) {
    ASSERT_TRUE(s.run("tap-instance EndTurnO\n")) << "turn " << turn;
    ASSERT_TRUE(s.until([&] { return s.g().Turn.MyTurnKey == 1; }, 6000)) << "turn " << turn;
    ASSERT_TRUE(s.run("frames 20\n"));
    ASSERT_TRUE(s.run(kLiveValues)) << "after End Turn " << turn + 1;
  }
  EXPECT_EQ(s.g().TurnNumberV, firstTurn + 10);
}

TEST(RemnantDormant, DirectCallsBesideARunningGameChangeNothingOfIt) {
  mapt::GameSession s;
  ASSERT_TRUE(s.start("France"));
  const Global before = s.g();
  // The quiz stage zeroes and sets its stage flags, the provisions battle
  // clears its attack flag and the quick battle may end its game: each in
  // its own state.
  remnant::QuizStage quiz;
  SystemOCreate(quiz, 0);
  SystemOStep(quiz, 0);
  remnant::ProvisionsBattle battle;
  remnant::ComputerChoice choice;
  choice.CastleAttackedKey = 1;
  choice.RAndomV = 2;
  remnant::Draws draws(s.engine().random());
  AICommonSc(choice, battle, draws);
  remnant::QuickBattle quick;
  quick.MyCountryV = s.g().MyCountryV;
  const NameList& neighbours = s.g().OrvaneGameInforG[s.g().countryRow(s.g().MyCountryV)].NeighbouringL;
  ASSERT_FALSE(neighbours.empty());
  const std::string neighbour = neighbours.front();
  BattleJudgmentScCopy(quick, s.g(), neighbour, s.g().MyCountryV, draws);
  EXPECT_EQ(s.g().GameStartKey, before.GameStartKey);
  EXPECT_EQ(s.g().Remnant.MapKey, before.Remnant.MapKey);
  EXPECT_EQ(s.g().Battle.CastleAttackedKey, before.Battle.CastleAttackedKey);
  EXPECT_EQ(s.g().GameOverKey, before.GameOverKey);
  EXPECT_EQ(s.g().Turn.MyBattleTurnKey, before.Turn.MyBattleTurnKey);
  EXPECT_EQ(s.g().Remnant.EventNumberV, before.Remnant.EventNumberV);
  ASSERT_TRUE(s.run(kLiveValues));
}

}  // namespace
