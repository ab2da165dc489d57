// The battle room as the player meets it: set-up, deployment, START, the
// running battle, orders, the castle and the three ends.
#include <algorithm>
#include <cmath>

#include "battle_fixture.h"
#include "battle/battle_field.h"
#include "data/stores.h"

namespace battlet {
namespace {

TEST_F(BattleRoom, SetUpOfAnAttack) {
  enter({.lands = 4});
  EXPECT_EQ(e().roomName(), "BattleR");
  EXPECT_EQ(e().fps(), 30);
  EXPECT_EQ(g().Battle.AILeverV, 4);
  EXPECT_EQ(g().Battle.EWillV, g().country("Germany")->WillV);
  auto buttons = e().all("ServiceButtonO");
  ASSERT_EQ(buttons.size(), 1u);
  EXPECT_EQ(e().get(buttons[0])->x, 38);
  EXPECT_EQ(e().get(buttons[0])->y, 533);
  EXPECT_EQ(castle().x, 304);
  EXPECT_EQ(castle().y, 272);
  for (const char* k : {"BattleStartButtonO", "ResetBattleButtonO", "HoldButtonO", "FormationButtonO", "ServiceButton_BoardO"})
    EXPECT_EQ(e().count(k), 1) << k;
  // No buildings or techs at level 2 and above: 10000 + 10000.
  EXPECT_DOUBLE_EQ(castle().MaxHpV1, 10000);
  EXPECT_DOUBLE_EQ(castle().HpV, 20000);
  EXPECT_EQ(g().Battle.BattleStartStepV, 0);
  // The enemy stands on the right half inside the band.
  for (eng::Handle h : g().Battle.EnemyAllOL) EXPECT_GT(army(h)->x, 180);
}

TEST_F(BattleRoom, SetUpOfAMonsterBattle) {
  enter({.lands = 3, .attack = false});
  EXPECT_EQ(g().Battle.AILeverV, 20);
  EXPECT_EQ(g().Battle.EWillV, 590);
  EXPECT_EQ(sys().ECastleLvV, 1);
  ASSERT_FALSE(g().Battle.EnemyAllOL.empty());
  for (eng::Handle h : g().Battle.EnemyAllOL) EXPECT_LT(army(h)->x, 180);
  // The player deploys on the right half.
  tapRoom(100, 272);
  EXPECT_EQ(g().Battle.BattleStartStepV, 0);
  tapRoom(250, 272);
  EXPECT_EQ(g().Battle.BattleStartStepV, 1);
}

TEST_F(BattleRoom, TutorialStepFollowsTheLevelInForce) {
  // Three lands: the third tutorial battle when attacking, level 20 when defending.
  g().NavigationKey_Battle = 18;
  enter({.lands = 3, .attack = false});
  EXPECT_EQ(g().NavigationKey_Battle, 18);
  g().NavigationKey_Battle = 18;
  e().gotoRoom("room0");
  frames(2);
  enter({.lands = 3, .attack = true});
  EXPECT_EQ(g().Battle.AILeverV, 3);
  EXPECT_EQ(g().NavigationKey_Battle, 21);
}

TEST_F(BattleRoom, MonsterLevelAbove50IsAlwaysClever) {
  enter({.attack = false, .monsterDefeats = 31});
  EXPECT_EQ(g().Battle.AILeverV, 51);
  EXPECT_EQ(sys().AICleverKey, 1);
}

TEST_F(BattleRoom, TutorialLevelCastleHasTwoAndTwo) {
  enter({.lands = 1});
  EXPECT_DOUBLE_EQ(castle().HpV1, 2);
  EXPECT_DOUBLE_EQ(castle().HpV2, 2);
}

TEST_F(BattleRoom, CommanderPlacement) {
  enter();
  tapRoom(200, 300);  // the enemy's half
  EXPECT_EQ(g().Battle.BattleStartStepV, 0);
  tapRoom(10, 300);   // clamped to x 26
  ASSERT_EQ(g().Battle.BattleStartStepV, 1);
  ASSERT_EQ(g().Battle.ArmyBossOL.size(), 1u);
  EXPECT_EQ(army(g().Battle.ArmyBossOL[0])->x, 26);
  EXPECT_EQ(army(g().Battle.ArmyBossOL[0])->y, 300);
  // The main commander keeps a soldier in each half whatever the stock.
  EXPECT_GE(army(g().Battle.ArmyBossOL[0])->NewSaveToopsNumberV, 2);
}

TEST_F(BattleRoom, ALineFromASlowDragAndTheReserves) {
  enter();
  tapRoom(100, 300);
  // 200 units, slowly: 9 points at least 20 apart, 9 line armies.
  ASSERT_TRUE(run("drag-room-path 100 140 100 140 300"));
  EXPECT_EQ(g().Battle.BattleStartStepV, 3);
  EXPECT_EQ(g().Battle.OurArmyPositionXL.size(), 9u);
  EXPECT_EQ(g().Battle.ArmyOL.size(), 9u);
  for (std::size_t k = 1; k < g().Battle.OurArmyPositionYL.size(); ++k)
    EXPECT_GE(g().Battle.OurArmyPositionYL[k] - g().Battle.OurArmyPositionYL[k - 1], 20);
  // Too near a commander (20 units): nothing; far enough: the second commander.
  tapRoom(100, 320);
  EXPECT_EQ(g().Battle.BattleStartStepV, 3);
  tapRoom(40, 400);
  EXPECT_EQ(g().Battle.BattleStartStepV, 4);
  tapRoom(40, 150);
  EXPECT_EQ(g().Battle.BattleStartStepV, 5);
  EXPECT_EQ(g().Battle.ArmyBossOL.size(), 3u);
  // 100 Warriors shared by 9 x 2 + 2 x 2 halves (the main commander counts too): floor(100 / 24) each.
  frames(1);
  EXPECT_EQ(army(g().Battle.ArmyOL[0])->NewSaveToopsNumberV, 2 * std::floor(100.0 / 24));
  // Undo at step 5 removes only the third commander; at 3 the whole line.
  ASSERT_TRUE(run("tap-instance ResetBattleButtonO"));
  frames(1);
  EXPECT_EQ(g().Battle.BattleStartStepV, 4);
  EXPECT_EQ(g().Battle.ArmyBossOL.size(), 2u);
  ASSERT_TRUE(run("tap-instance ResetBattleButtonO"));
  ASSERT_TRUE(run("tap-instance ResetBattleButtonO"));
  frames(1);
  EXPECT_EQ(g().Battle.BattleStartStepV, 1);
  EXPECT_TRUE(g().Battle.ArmyOL.empty());
  EXPECT_TRUE(g().Battle.OurArmyPositionXL.empty());
  EXPECT_EQ(g().Battle.MakeSaveV, 0);
}

TEST_F(BattleRoom, FirstStrokeAndCloseFormation) {
  struct Case { bool close; double stroke; std::size_t points; } cases[] = {
      {false, 25, 2},   // 25 units in one frame: two points and two armies at once
      {false, 9, 1},    // within D/2: one point, no army
      {true, 7, 1},     // D 13: the first army once the finger is 6.5 away
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stroke);
    enter();
    if (c.close) { ASSERT_TRUE(run("tap-instance FormationButtonO")); }
    EXPECT_EQ(g().Battle.DrawArmyDistanceV, c.close ? 13 : 20);
    tapRoom(100, 300);
    ASSERT_TRUE(run("drag-room-path 1 100 200 100 " + std::to_string(200 + c.stroke)));
    EXPECT_EQ(g().Battle.OurArmyPositionXL.size(), c.points);
    EXPECT_EQ(g().Battle.MakeSaveV, c.stroke >= (c.close ? 6.5 : 10) ? c.points : 0);
  }
}

TEST_F(BattleRoom, ClassMarksAndTheBarEdge) {
  Global& gl = g();
  CountryRow& fr = *gl.country("France");
  fr.TroopsClassIndexL = {"Warriors", "Spear", "Bow", "Sword", "Horseback Riding", "Chariot", "Crusader"};
  fr.TroopsL = {0, 50, 30, 20, 10, 10, 10};
  gl.SelectionCountryV = "Germany";
  gl.MyCountryAttackKey = 1;
  e().gotoRoom("BattleR");
  frames(2);
  auto b = e().all("ServiceButtonO");
  ASSERT_EQ(b.size(), 7u);
  EXPECT_EQ(e().get(b[6])->x, 368);
  auto* spear = e().get<ServiceButtonO>(b[1]);
  // The first class with troops is the basic one, with both marks.
  EXPECT_EQ(spear->SelectionKey1, 1);
  EXPECT_EQ(spear->SelectionKey2, 1);
  tapRoom(60, 272);
  ASSERT_EQ(gl.Battle.BattleStartStepV, 1);
  // Back, front, back in turn.
  tapRoom(e().get(b[2])->x, 533);
  EXPECT_EQ(e().get<ServiceButtonO>(b[2])->SelectionKey2, 1);
  EXPECT_EQ(spear->SelectionKey2, 0);
  tapRoom(e().get(b[3])->x, 533);
  EXPECT_EQ(e().get<ServiceButtonO>(b[3])->SelectionKey1, 1);
  EXPECT_EQ(spear->SelectionKey1, 0);
  frames(1);
  EXPECT_EQ(gl.Battle.ClassIndexTV1, "Sword");
  EXPECT_EQ(gl.Battle.ClassIndexTV2, "Bow");
  // A button at x 280 or beyond takes no tap.
  auto* far = e().get<ServiceButtonO>(b[5]);
  ASSERT_GE(far->x, 280);
  tapRoom(std::min(far->x, 330.0), 533);
  EXPECT_EQ(far->SelectionKey1 + far->SelectionKey2, 0);
}

TEST_F(BattleRoom, AClassWithoutTroopsStillGivesTheMarksToTheFirst) {
  enter({.troops = 0});
  auto b = e().all("ServiceButtonO");
  ASSERT_EQ(b.size(), 1u);
  EXPECT_EQ(e().get<ServiceButtonO>(b[0])->SelectionKey1, 1);
  tapRoom(60, 272);
  ASSERT_EQ(g().Battle.ArmyBossOL.size(), 1u);
  EXPECT_EQ(army(g().Battle.ArmyBossOL[0])->ServiceIndexV1, "Warriors");
}

TEST_F(BattleRoom, StartTakesStocksAndManpowerAndAnUntouchedRetreatGivesThemBack) {
  enter({.troops = 100, .people = 500});
  tapRoom(60, 272);
  ASSERT_TRUE(run("drag-room-path 60 100 150 100 250"));
  ASSERT_EQ(g().Battle.BattleStartStepV, 3);
  frames(1);
  double deployed = 0;
  for (eng::Handle h : g().Battle.ArmyAllOL) deployed += army(h)->NewSaveToopsNumberV;
  ASSERT_GT(deployed, 0);
  ASSERT_TRUE(run("tap-instance BattleStartButtonO"));
  EXPECT_EQ(g().Battle.BattleStartKey, 1);
  const CountryRow& fr = *g().country("France");
  EXPECT_EQ(fr.TroopsL[0], 100 - deployed);
  EXPECT_EQ(fr.PeopleV, 500 - deployed);
  frames(1);
  EXPECT_EQ(e().count("BattleStartButtonO"), 0);
  EXPECT_EQ(e().count("RetreatBattleButtonO"), 1);
  // Retreat at once: the board, YES, "Fail", every troop back where it came from.
  ASSERT_TRUE(run("tap-instance RetreatBattleButtonO"));
  ASSERT_EQ(e().count("RetreatYesBoardO"), 1);
  const double willBefore = g().WillV;
  ASSERT_TRUE(run("tap-instance RetreatYesBoardO"));
  EXPECT_EQ(g().Battle.VictoryBoardKey, 1);
  EXPECT_EQ(g().VictoryKey, 0);
  EXPECT_EQ(fr.TroopsL[0], 100);
  EXPECT_EQ(fr.PeopleV, 500);
  EXPECT_EQ(fr.WillV, std::round(willBefore));
  // The YES tap gave no order.
  EXPECT_TRUE(g().Battle.OurArmyPositionXL_Move.empty());
  EXPECT_EQ(s.guiText("Fail"), 1);
  // After the board the retreat takes no taps.
  ASSERT_TRUE(run("tap-instance RetreatBattleButtonO"));
  EXPECT_EQ(e().count("RetreatSelectionBoardO"), 0);
  // One tap leaves after a loss; the map's first frame saves.
  ASSERT_TRUE(run("tap 170 223\nframes 2"));
  EXPECT_EQ(e().roomName(), "room0");
  EXPECT_EQ(g().Battle.VictoryBoardKey, 0);
}

TEST_F(BattleRoom, WillDrain) {
  enter({.troops = 200});
  tapRoom(60, 272);
  // Never before START.
  const double atDeployment = g().WillV;
  frames(90);
  EXPECT_EQ(g().WillV, atDeployment);
  ASSERT_TRUE(run("tap-instance BattleStartButtonO"));
  g().WillV = 500;
  g().Battle.EWillV = 500;
  // Fix the troop totals the drain reads: 100 a side.
  for (int n = 0; n < 40; ++n) {
    sys().AllHpV = sys().AllEHpV = 100;
    const double w = g().WillV;
    frames(1);
    if (g().WillV != w) {
      EXPECT_NEAR(w - g().WillV, 1.1, 1e-9);
      break;
    }
  }
  const double w0 = g().WillV, e0 = g().Battle.EWillV;
  g().Battle.OurHoldKey = 1;
  frames(30);
  EXPECT_NEAR(w0 - g().WillV, 2 * (sys().AllHpV * 0.001 + 1), 0.2);
  // The first attack's enemy holds, so its will drains twice as fast.
  EXPECT_NEAR(e0 - g().Battle.EWillV, (g().Battle.EnemyHoldKey == 1 ? 2 : 1) * (sys().AllEHpV * 0.001 + 1) / 2, 0.1);
  // Never under the end board.
  sys().endBattle(0, true, false, false);
  const double atEnd = g().WillV;
  frames(90);
  EXPECT_EQ(g().WillV, atEnd);
}

TEST_F(BattleRoom, LineSpacingFollowsThePushSide) {
  enter({.troops = 100});
  tapRoom(60, 272);
  ASSERT_TRUE(run("drag-room-path 40 60 200 60 290"));
  ASSERT_EQ(g().Battle.ArmyOL.size(), 5u);
  ASSERT_TRUE(run("tap-instance BattleStartButtonO"));
  struct Case { std::vector<double> keys; bool melee; double from, after; } cases[] = {
      {{1, 1, 1, -1, 0}, true, 20, 20},        // p exactly 0.4: back toward 20
      {{1, 1, 1, 1, 0}, true, 20, 20.05},      // p 0.8 in melee: wider
      {{-1, -1, -1, -1, 0}, true, 20, 19.95},  // p -0.8 in melee: narrower
      {{1, 1, 1, 1, 0}, false, 32, 31.95},     // not in melee: back toward 20
  };
  for (const Case& c : cases) {
    for (std::size_t k = 0; k < 5; ++k) {
      ArmyO* a = army(g().Battle.ArmyOL[k]);
      a->ArmyDistanceKey = c.keys[k];
      a->ShortAttackOnKey = c.melee ? 1 : 0;
      a->ArmyFormDistanceV = c.from;
    }
    battle::ArmyFormDistanceSc(e(), g().Battle.ArmyOL, false);
    EXPECT_NEAR(army(g().Battle.ArmyOL[0])->ArmyFormDistanceV, c.after, 1e-12) << c.from;
  }
}

TEST_F(BattleRoom, OrdersByPathAndCommanderTapAreClamped) {
  enter({.troops = 100});
  tapRoom(60, 272);
  ASSERT_TRUE(run("drag-room-path 40 60 200 60 290"));
  ASSERT_EQ(g().Battle.ArmyOL.size(), 5u);
  ASSERT_TRUE(run("tap-instance BattleStartButtonO\nframes 75"));
  // A path covering 100 units records 5 points and sends the line, each to its own point.
  ASSERT_TRUE(run("drag-room-path 30 120 150 120 250"));
  ASSERT_EQ(g().Battle.OurArmyPositionXL_Move.size(), 5u);
  EXPECT_EQ(g().Battle.FreeMoveKey, 0);
  // A short path of 60 units is dropped at the release.
  const auto before = g().Battle.OurArmyPositionXL_Move;
  ASSERT_TRUE(run("drag-room-path 10 20 150 20 210"));
  EXPECT_EQ(g().Battle.OurArmyPositionXL_Move, before);
  // Select the main commander and order it beyond the field's edge: clamped.
  const eng::Handle boss = g().Battle.ArmyBossOL[0];
  tapRoom(army(boss)->x, army(boss)->y);
  ASSERT_EQ(g().Battle.PressID, boss);
  tapRoom(8, 470);
  EXPECT_EQ(army(boss)->MoveX, 26);
  EXPECT_EQ(army(boss)->MoveY, g().Battle.BattleControlBottomV - 16);
}

TEST_F(BattleRoom, AReleaseOverHoldEndsRecordingAndGivesNoOrder) {
  enter({.troops = 100});
  tapRoom(60, 272);
  ASSERT_TRUE(run("drag-room-path 40 60 200 60 300"));
  ASSERT_TRUE(run("tap-instance BattleStartButtonO\nframes 75"));
  // The very first press on HOLD is no field press.
  ASSERT_TRUE(run("tap 26 487"));
  EXPECT_EQ(g().Battle.OurHoldKey, 1);
  EXPECT_EQ(g().Battle.PositionSaveStartKey, 0);
  // A path begun on the field and released over HOLD: recording ends there, no order.
  ASSERT_TRUE(run("press 120 200\nframes 1\nmove 120 215\nframes 1\nmove 26 487\nframes 1"));
  EXPECT_EQ(g().Battle.PositionSaveStartKey, 1);
  ASSERT_TRUE(run("release 26 487\nframes 1"));
  EXPECT_EQ(g().Battle.PositionSaveStartKey, 0);
  EXPECT_TRUE(g().Battle.OurArmyPositionXL_Move.empty());
}

TEST_F(BattleRoom, ACastleFallWinsTheLandAndTwoTapsLeave) {
  enter({.troops = 100, .enemyTroops = 0, .lands = 1});
  const double exp0 = g().Adventure.MainKingExperienceV;
  deployCommanderAndStart();
  const eng::Handle boss = g().Battle.ArmyBossOL[0];
  tapRoom(army(boss)->x, army(boss)->y);
  ASSERT_EQ(g().Battle.PressKey1, 1);
  tapRoom(280, 272);
  ASSERT_TRUE(s.until([&] { return g().Battle.VictoryBoardKey == 1; }, 3000));
  EXPECT_EQ(g().VictoryKey, 1);
  EXPECT_EQ(castle().CastleBurnKey + (castle().NewSaveHpV <= 0 ? 1 : 0), 2);
  EXPECT_EQ(g().country("Germany")->CapitalCountryV, "France");
  EXPECT_EQ(g().Map.MyOcupationKey, 1);
  EXPECT_EQ(g().Adventure.MainKingExperienceV, exp0 + 30000);
  // The end test may not turn the conquest into a loss once the board is up.
  for (eng::Handle h : HandleList(g().Battle.ArmyAllOL)) e().destroy(h);
  frames(3);
  EXPECT_EQ(g().VictoryKey, 1);
  EXPECT_EQ(s.guiText("Victory"), 1);
  ASSERT_TRUE(run("tap 170 223\nframes 2"));
  EXPECT_EQ(e().roomName(), "BattleR");
  ASSERT_TRUE(run("tap 170 223\nframes 3"));
  EXPECT_EQ(e().roomName(), "room0");
  EXPECT_EQ(g().Battle.MonsterArmyDefeatV, 0);
  // The map's first frame saved the king's experience with the game.
  EXPECT_TRUE(run("expect ini Orvane.ini OrvaneExp Exp == " + eng::NumberText(exp0 + 30000)));
}

TEST_F(BattleRoom, AnnihilationLosesTheAttack) {
  enter({.troops = 0, .enemyTroops = 400, .lands = 4});
  deployCommanderAndStart();
  ASSERT_TRUE(s.until([&] { return g().Battle.VictoryBoardKey == 1; }, 6000));
  EXPECT_EQ(g().VictoryKey, 0);
  EXPECT_TRUE(g().Battle.ArmyAllOL.empty());
  EXPECT_EQ(e().count("VictoryBoardO"), 1);
  ASSERT_TRUE(run("tap 170 223\nframes 2"));
  EXPECT_EQ(e().roomName(), "room0");
}

TEST_F(BattleRoom, AWonDefenceRaisesTheDefeats) {
  enter({.troops = 300, .attack = false});
  // Only the monsters' main commander is left to fight.
  for (eng::Handle h : HandleList(g().Battle.EnemyAllOL))
    if (army(h)->BossV != 0) e().destroy(h);
  tapRoom(300, 272);
  ASSERT_TRUE(run("tap-instance BattleStartButtonO"));
  for (eng::Handle h : HandleList(g().Battle.EnemyAllOL)) e().destroy(h);
  ASSERT_TRUE(s.until([&] { return g().Battle.VictoryBoardKey == 1; }, 10));
  EXPECT_EQ(g().VictoryKey, 1);
  ASSERT_TRUE(run("tap 170 223\nframes 1\ntap 170 223\nframes 2"));
  EXPECT_EQ(g().Battle.MonsterArmyDefeatV, 1);
  EXPECT_EQ(e().roomName(), "room0");
}

TEST_F(BattleRoom, AnInterstitialOnlyAfterAWinAbove25Lands) {
  for (int lands : {25, 26}) {
    enter({.lands = lands});
    auto* ads = dynamic_cast<eng::ScriptedAds*>(&e().ads());
    ASSERT_NE(ads, nullptr);
    const auto shown = [&] { return std::count(ads->calls().begin(), ads->calls().end(), "interstitialShow"); };
    const auto before = shown();
    for (int n = 0; n < 100; ++n) {
      g().VictoryKey = n % 2 == 0 ? 1 : 0;
      e().destroy(e().create<VictoryBoardO>(0, 0, kVictoryLayer));
    }
    const auto made = shown() - before;
    if (lands == 25) { EXPECT_EQ(made, 0); }
    else { EXPECT_TRUE(made >= 1 && made <= 15) << made; }
    e().gotoRoom("room0");
    frames(2);
  }
}

TEST_F(BattleRoom, ThePushIsRolledOnBeatFrame54Only) {
  enter({.troops = 100, .lands = 4});
  deployCommanderAndStart();
  int pushes = 0;
  for (int beat = 0; beat < 30; ++beat) {
    for (int f = 1; f <= 70; ++f) {
      g().Battle.AttackOnKey = 1;
      frames(1);
      if (g().Battle.AttackPushKey != 0) {
        ++pushes;
        EXPECT_EQ(sys().beat.n, 20);
        EXPECT_DOUBLE_EQ(g().Battle.AttackFrameV, 12);
      }
    }
  }
  EXPECT_GT(pushes, 0);
  EXPECT_LE(pushes, 30);
}

// A line drawn after START ahead of the line: each army steers to its slot at
// its base speed times the facing factor (1.2 head on) and the level-ground
// factor (0.5); the middle army arrives and the order completes.
TEST_F(BattleRoom, ALineDrawnAfterStartMarchesToItsSlots) {
  enter({.troops = 100});
  for (int i = 0; i < 23; ++i)
    for (int j = 0; j < 39; ++j) e().tiles("Tiles_1")->setCell(i, j, 0);
  for (int i = 0; i < 12; ++i)
    for (int j = 0; j < 20; ++j) e().tiles("Tiles_2")->setCell(i, j, battle::Tile2Open);
  tapRoom(60, 330);
  ASSERT_TRUE(run("drag-room-path 40 60 180 60 270"));
  ASSERT_EQ(g().Battle.ArmyOL.size(), 5u);
  ASSERT_TRUE(run("tap-instance BattleStartButtonO\nframes 75"));
  ASSERT_TRUE(run("drag-room-path 30 140 180 140 280"));
  ASSERT_EQ(g().Battle.FreeMoveKey, 0);
  ASSERT_EQ(g().Battle.OurArmyPositionXL_Move.size(), 5u);
  ArmyO* mid = army(g().Battle.ArmyOL[2]);
  ASSERT_NE(mid, nullptr);
  const double sx = g().Battle.OurArmyPositionXL_Move[2], sy = g().Battle.OurArmyPositionYL_Move[2];
  auto gap = [&] { return std::hypot(mid->x - sx, mid->y - sy); };
  frames(10);   // the turn toward the slot
  const double before = gap();
  frames(30);
  const double speed = (before - gap()) / 30;
  EXPECT_NEAR(speed, mid->BasicSpeedV * 1.2 * 0.5, 0.06);
  int n = 0;
  while (mid->ManualEndKey == 0 && n < 400) frames(1), ++n;
  EXPECT_LE(gap(), 3);
  EXPECT_LT(n, 1.5 * before / (mid->BasicSpeedV * 0.6));
  ASSERT_TRUE(s.until([&] { return g().Battle.FreeMoveKey == 1; }, 200));
  EXPECT_TRUE(g().Battle.OurArmyPositionXL_Move.empty());
  // Its slots reached, the line marches on in the path's direction.
  const double x0 = mid->x;
  frames(30);
  EXPECT_GT(mid->x - x0, 10);
  // A quick slanting swipe: slots farther apart than the line's spacing, so
  // each army must leave the old line's shape to reach its own, and the order
  // completes once all five have.
  const double ax = mid->x + 30;
  ASSERT_TRUE(run("drag-room-path 5 " + std::to_string(ax) + " 150 " + std::to_string(ax + 60) + " 320"));
  ASSERT_EQ(g().Battle.FreeMoveKey, 0);
  ASSERT_EQ(g().Battle.OurArmyPositionXL_Move.size(), 5u);
  EXPECT_GT(std::hypot(g().Battle.OurArmyPositionXL_Move[1] - g().Battle.OurArmyPositionXL_Move[0],
                       g().Battle.OurArmyPositionYL_Move[1] - g().Battle.OurArmyPositionYL_Move[0]), 30);
  ASSERT_TRUE(s.until([&] { return g().Battle.FreeMoveKey == 1; }, 900));
  for (std::size_t k = 0; k < 5; ++k)
    if (ArmyO* a = army(g().Battle.ArmyOL[k])) {
      EXPECT_EQ(a->ManualEndKey, 1) << k;
    }
}

// In the frame of a push won by the player's line, the struck enemy army is
// driven away from the army that strikes it (4 units, and the spacing of the
// two that follows), out of contact.
TEST_F(BattleRoom, APushFrameDrivesTheStruckArmyAway) {
  enter({.troops = 100, .enemyTroops = 100, .lands = 4});
  deployCommanderAndStart();
  for (eng::Handle h : HandleList(g().Battle.EnemyAllOL)) e().destroy(h);
  auto field = [&](double our, double x) {
    const eng::Handle h = MakeArmy(*s.game, our, 1, 1, "Warriors", "Warriors", x, 272);
    ArmyO* a = army(h);
    a->HpV1 = a->MaxHpV1 = 50 * a->OneHpV1;
    a->HpV2 = a->MaxHpV2 = 50 * a->OneHpV2;
    a->HpV = a->MaxHpV = a->NewSaveHpV = a->OldSaveHpV = a->HpV1 + a->HpV2;
    return h;
  };
  const eng::Handle oursH = field(1, 150), theirsH = field(0, 166);
  frames(2);
  ArmyO* ours = army(oursH);
  ArmyO* theirs = army(theirsH);
  ASSERT_TRUE(ours && theirs);
  ASSERT_EQ(ours->AttackOID, theirsH);
  const double D = std::hypot(theirs->x - ours->x, theirs->y - ours->y);
  ASSERT_LT(D, 20);   // in contact
  const double ux = (theirs->x - ours->x) / D, uy = (theirs->y - ours->y) / D;
  const double tx = theirs->x, ty = theirs->y;
  g().Battle.AttackPushKey = 1;
  frames(1);
  EXPECT_GT((theirs->x - tx) * ux + (theirs->y - ty) * uy, 4);
  EXPECT_GT(std::hypot(theirs->x - ours->x, theirs->y - ours->y), 20);
}

TEST_F(BattleRoom, FortCounterAndShownCastleHitPoints) {
  enter({.lands = 4});
  // A fort under a standing army moves only once the battle runs.
  eng::TileLayer* t2 = e().tiles("Tiles_2");
  t2->setCell(2, 8, battle::Tile2FortNeutral);
  g().Battle.TileMap2M["2_8"] = 0;
  tapRoom(80, 272);
  frames(5);
  EXPECT_EQ(g().Battle.TileMap2M["2_8"], 0);
  ASSERT_TRUE(run("tap-instance BattleStartButtonO"));
  frames(10);
  EXPECT_GT(g().Battle.TileMap2M["2_8"], 0);
  g().Battle.TileMap2M["2_8"] = 700;
  frames(1);
  EXPECT_EQ(g().Battle.TileMap2M["2_8"], 600);
  // The castle's shown hit points change only on an impact frame.
  castle().HpV1 -= 500;
  frames(1);
  EXPECT_EQ(castle().NewSaveHpV, 20000);
  g().Battle.AttackOnKey = 1;
  while (g().Battle.AttackDrawKey != 2) frames(1);
  frames(1);
  EXPECT_EQ(castle().NewSaveHpV, 19500);
  EXPECT_EQ(castle().GetDamageV, 500);
}

// Each of the three ends of an attack writes both sides' will back to the
// country table, rounded: the player's from the will the battle left, the
// defending capital's from the enemy's will as it stood at the end.
struct WillEnd {
  const char* what;
  const char* script;        // what ends the battle, after START
  bool annihilate, castleFalls;
  double victory;
};
void PrintTo(const WillEnd& c, std::ostream* os) { *os << c.what; }

class WillWrittenBack : public BattleRoom, public ::testing::WithParamInterface<WillEnd> {};

TEST_P(WillWrittenBack, ForBothSides) {
  const WillEnd& c = GetParam();
  g().country("Germany")->WillV = 5000;
  enter({.troops = 100, .enemyTroops = 100, .lands = 4});
  ASSERT_EQ(g().Battle.EWillV, 5000);
  deployCommanderAndStart();
  frames(1);
  g().WillV = 1234.4;
  g().Battle.EWillV = 4321.6;
  if (c.script) {
    ASSERT_TRUE(run(c.script));
  }
  if (c.annihilate) {
    for (eng::Handle h : HandleList(g().Battle.ArmyAllOL)) e().destroy(h);
  }
  if (c.castleFalls) castle().NewSaveHpV = 0;
  ASSERT_TRUE(s.until([&] { return g().Battle.VictoryBoardKey == 1; }, 60));
  EXPECT_EQ(g().VictoryKey, c.victory);
  const double will = g().WillV, enemyWill = g().Battle.EWillV;
  ASSERT_GT(enemyWill, 4000);
  frames(5);
  EXPECT_EQ(g().country("France")->WillV, std::round(will));
  EXPECT_EQ(g().country("Germany")->WillV, std::round(enemyWill));
}

INSTANTIATE_TEST_SUITE_P(
    AttackEnds, WillWrittenBack,
    ::testing::Values(WillEnd{"Retreat", "tap-instance RetreatBattleButtonO\ntap-instance RetreatYesBoardO", false, false, 0},
                      WillEnd{"Annihilation", nullptr, true, false, 0},
                      WillEnd{"CastleFall", nullptr, false, true, 1}),
    [](const auto& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace battlet
