// The enemy commanders on a field set by hand: the flank manoeuvre with its
// memory, the diagonal line's flank, the cavalry's detour and rear charge,
// and path mode round a fellow commander.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "../battle/battle_fixture.h"
#include "enemy_harness.h"
#include "enemy/enemy.h"
#include "enemy/enemy_build.h"
#include "../build_kind.h"
#include "battle/battle_field.h"

namespace {

class EnemyCommand : public battlet::BattleRoom {
 protected:
  // The battle room at level 20 emptied of armies, so the test places its own.
  void SetUp() override {
    BattleRoom::SetUp();
    for (const char* land : {"France", "Germany"}) {
      CountryRow& row = *g().country(land);
      row.TroopsClassIndexL = {"Warriors", "Horseback Riding", "Bow"};
      row.TroopsL = {1000, 1000, 1000};
      row.PeopleV = 5000;
    }
    Global& gl = g();
    CountryRow& fr = *gl.country("France");
    fr.OcupationCountriesL.resize(1);
    for (int i = 1; i < 20; ++i) fr.OcupationCountriesL.push_back("Land" + std::to_string(i));
    gl.OrvaneGameInforG.noteChanged();
    gl.SelectionCountryV = "Germany";
    gl.MyCountryAttackKey = 1;
    e().gotoRoom("BattleR");
    frames(2);
    for (eng::Handle h : HandleList(gl.Battle.ArmyAllOL)) e().destroy(h);
    for (eng::Handle h : HandleList(gl.Battle.EnemyAllOL)) e().destroy(h);
    gl.Battle.BattleStartStepV = 5;
    top = gl.Battle.BattleControlTopV;
    bottom = gl.Battle.BattleControlBottomV;
    ASSERT_LT(top + 40, 200);
    ASSERT_GT(bottom - 40, 340);
  }
  ArmyO& make(double our, double kind, double boss, double x, double y, const std::string& cls = "Warriors") {
    ArmyO* a = army(MakeArmy(*s.game, our, kind, boss, cls, cls, x, y));
    EXPECT_NE(a, nullptr);
    return *a;
  }
  // The player's line of three down the screen at x 120, facing east, with
  // the directions formation keeping records toward the neighbours; the
  // last army keeps a stale direction toward a next army it once had.
  void playerLine() {
    for (double y : {240.0, 272.0, 304.0}) make(1, 1, 1, 120, y);
  }
  // Sizes the armies, then starts the battle without running its frames: the
  // test runs the enemy command's passes itself over a still field.
  void start() {
    frames(1);
    g().Battle.BattleStartKey = 1;
    g().Battle.FomationReadyKey = 0;
    SystemO_Battle& c = sys();
    c.ai.AIBoss0Key = c.ai.AIBoss2Key = c.ai.AIBoss3Key = 1;
    c.ai.skillsOn = false;
    c.AISystemStartedKey = 1;
    for (eng::Handle h : g().Battle.ArmyAllOL)
      if (ArmyO* a = army(h)) {
        a->AttentionKey = 1;
        a->AngleV_Adjust = a->imageAngle = 0;
        a->NextAngleV = 270;
        a->OldAngleV = 90;
        if (a->ArmyKindV == 1 && h == g().Battle.ArmyOL.back()) a->NextAngleV = 45;
      }
    for (eng::Handle h : g().Battle.EnemyAllOL)
      if (ArmyO* a = army(h)) a->AngleV_Adjust = a->imageAngle = 180;
  }
  void pass() { AISystemSc(*s.game, sys()); }
  static void ExpectGoal(const ArmyO& a, double x, double y, const char* what) {
    EXPECT_NEAR(a.MoveX, x, 1e-6) << what;
    EXPECT_NEAR(a.MoveY, y, 1e-6) << what;
  }
  const enemy::EnemyMemory::Rank& rank(double boss) { return sys().ai.ranks[enemy::EnemyMemory::RankIndex(boss)]; }
  double top = 0, bottom = 0;
};

// A lone free commander rounds the nearer end of the player's line in three
// steps, each advancing once it stands within 3 units of the step's point;
// when that end army dies it starts again at the new end.
TEST_F(EnemyCommand, FlankInThreeStepsAndAgainAtANewEnd) {
  playerLine();
  ArmyO& boss = make(0, 2, 2, 250, 200);
  start();
  g().Battle.TacticsV = 1;
  pass();
  ExpectGoal(boss, 120, 204, "step 0: 36 beyond the first end");
  EXPECT_EQ(rank(2).AIMoveMidKey, 1);
  EXPECT_EQ(rank(2).AIMoveTargetID, g().Battle.ArmyOL.front());
  boss.x = 121, boss.y = 206;
  boss.MoveX = -1;
  pass();
  EXPECT_EQ(boss.MoveX, -1) << "no order in the pass that advances the step";
  EXPECT_EQ(rank(2).AIMoveStep, 1);
  pass();
  ExpectGoal(boss, 84, 240, "step 1: 36 behind the end army");
  boss.x = 84, boss.y = 240;
  pass();
  EXPECT_EQ(rank(2).AIMoveStep, 2);
  pass();
  ExpectGoal(boss, 120, 240, "step 2: onto it");
  e().destroy(g().Battle.ArmyOL.front());
  pass();
  EXPECT_EQ(rank(2).AIMoveStep, 0);
  EXPECT_EQ(rank(2).AIMoveTargetID, g().Battle.ArmyOL.front());
  ExpectGoal(boss, 120, 236, "the new first end");
}

// Which end each commander takes: the third the end the second's memory does
// not name (the first end while that memory is new), whatever is nearer;
// two weak commanders in a centre melee under AttackDetailKey share rank 0's
// memory and go for one point.
TEST_F(EnemyCommand, FlankEndsAndTheSharedMemory) {
  playerLine();
  ArmyO& third = make(0, 2, 3, 250, 330);
  start();
  g().Battle.TacticsV = 1;
  pass();
  EXPECT_EQ(rank(3).AIMoveMidKey, 1);
  ExpectGoal(third, 120, 204, "the first end though the last is nearer");

  ArmyO& second = make(0, 2, 2, 250, 250);
  second.HpV = third.HpV = 500;
  second.AngleV_Adjust = 180;
  sys().ai.AttackDetailKey = 1;
  sys().CenterAttackOnKey = 1;
  second.MoveX = third.MoveX = -1;
  pass();
  EXPECT_TRUE(rank(0).AIMoveTargetID);
  EXPECT_NEAR(second.MoveX, third.MoveX, 1e-9);
  EXPECT_NEAR(second.MoveY, third.MoveY, 1e-9);
  EXPECT_NE(second.MoveX, -1);
}

// Under the diagonal line the flank goes round the last visible army; a
// commander that chose the first end takes its outward direction from the
// previous army to the last, not from the last army's stale NextAngleV.
TEST_F(EnemyCommand, DiagonalFlankTakesTheDirectionFromThePreviousArmy) {
  playerLine();
  ArmyO& boss = make(0, 2, 2, 250, 200);
  start();
  g().Battle.TacticsV = 3;
  boss.MoveX = -1;
  pass();
  EXPECT_EQ(boss.MoveX, -1) << "no order before a centre melee";
  sys().CenterAttackOnKey = 1;
  pass();
  EXPECT_EQ(rank(2).AIMoveMidKey, 1);
  ExpectGoal(boss, 120, 340, "36 beyond the last army, along the line");
}

// A cavalry commander close to a player commander gets detour waypoints in
// path mode; standing more than 170 degrees round toward its rear it charges.
TEST_F(EnemyCommand, CavalryDetoursThenChargesTheRear) {
  ArmyO& ours = make(1, 2, 2, 150, 272);
  ArmyO& cav = make(0, 2, 2, 210, 272, "Horseback Riding");
  start();
  g().Battle.TacticsV = 1;
  ASSERT_EQ(cav.ClassUnitClassV1, "Cavalry");
  // In front of the player's commander (facing east): theta 0, detour 40 degrees.
  pass();
  ExpectGoal(cav, 150 + 64 * std::cos(40 * std::numbers::pi / 180), 272 - 64 * std::sin(40 * std::numbers::pi / 180), "detour");
  EXPECT_EQ(rank(2).MovingKey_Path, 1);
  EXPECT_EQ(rank(2).AITargetIDV, ours.handle());
  EXPECT_EQ(rank(2).AICavalryBackAttackTrigerKey, 0);
  // Straight behind it: armed and charging in the same pass.
  cav.x = 90;
  pass();
  EXPECT_EQ(rank(2).AICavalryBackAttackKey, 1);
  EXPECT_EQ(rank(2).AICavalryBackAttackTrigerKey, 0);
  EXPECT_EQ(rank(2).MovingKey_Path, 0);
  ExpectGoal(cav, 150, 272, "straight at the target");
  // Its target gone before the charge: the armed attack is dropped.
  cav.x = 210;
  sys().ai.ranks[1].AICavalryBackAttackKey = 0;
  pass();
  sys().ai.ranks[1].AICavalryBackAttackTrigerKey = 1;
  e().destroy(ours.handle());
  pass();
  EXPECT_EQ(rank(2).AICavalryBackAttackTrigerKey, 0);
  EXPECT_FALSE(rank(2).AITargetIDV);
  EXPECT_EQ(rank(2).MovingKey_Path, 0);
}

// An archer commander stands off at its range from a player commander.
TEST_F(EnemyCommand, ArcherStandsOffAtItsRange) {
  make(1, 2, 2, 150, 272);
  ArmyO& archer = make(0, 2, 2, 200, 272, "Bow");
  start();
  g().Battle.TacticsV = 1;
  ASSERT_EQ(archer.ClassUnitClassV1, "Archers");
  pass();
  ExpectGoal(archer, 150 + archer.LongAttackRangeV1, 272, "at its range");
  EXPECT_EQ(rank(2).MovingKey_Path, 1);
  EXPECT_EQ(archer.AIMoveingShotKey, 1);
  EXPECT_EQ(sys().ai.AINonExtrapolationKey, 1);
  // On the player commander's last seen point: a finite goal.
  archer.x = 150;
  pass();
  EXPECT_TRUE(std::isfinite(archer.MoveX) && std::isfinite(archer.MoveY));
}

// A commander in path mode walks round a fellow commander standing on its
// way, never entering the cells that commander blocks nor cutting their
// corners, and arrives.
TEST_F(EnemyCommand, PathModeWalksRoundAFellowCommander) {
  make(1, 1, 1, 40, 300);   // a player's army far off, so the enemy command runs
  ArmyO& mover = make(0, 2, 3, 300, 272);
  ArmyO& block = make(0, 2, 2, 250, 272);
  start();
  g().Battle.TacticsV = 1;
  // The blocking commander holds where it stands; the mover is free with
  // nothing to hunt, so only its own order moves it.
  sys().ai.AIBoss2Key = 0;
  frames(1);
  sys().ai.ranks[2].MovingKey_Path = 1;
  ArmyControlSc(mover, 200, 272);
  double l = 0, t = 0, r = 0, b = 0;
  ASSERT_TRUE(block.boundingBox(l, t, r, b));
  bool pathed = false;
  for (int i = 0; i < 400 && !(mover.StopKey == 1); ++i) {
    frames(1);
    pathed = pathed || !mover.path.empty();
    // Inside the box of cells the other commander blocks, never.
    const double cl = std::floor((l - 4) / 16) * 16 + 4, cr = std::floor((r - 4) / 16) * 16 + 20;
    EXPECT_FALSE(mover.x > cl + 1 && mover.x < cr - 1 && mover.y > t + 1 && mover.y < b - 1)
        << "frame " << i << " at " << mover.x << ", " << mover.y;
  }
  EXPECT_TRUE(pathed);
  EXPECT_EQ(mover.StopKey, 1);
  EXPECT_NEAR(mover.x, 200, 3.01);
  EXPECT_NEAR(mover.y, 272, 3.01);
}

// Two commanders touching while neither fights: the higher rank number
// dodges. Standing on the very point of the other, its start cell lies under
// the other's box, so no path is found, not even to the ring, and it steps
// 16 units aside: behind its facing (it faces west), the two points being one.
TEST_F(EnemyCommand, TheHigherRankDodgesAndStepsAside) {
  make(1, 1, 1, 40, 300);
  ArmyO& second = make(0, 2, 2, 250, 272);
  ArmyO& third = make(0, 2, 3, 250, 272);
  start();
  g().Battle.TacticsV = 1;
  sys().ai.AIBoss2Key = sys().ai.AIBoss3Key = 0;
  ArmyControlSc(third, 200, 300);
  ArmyControlSc(second, 250, 200);
  pass();
  EXPECT_EQ(rank(2).MovingKey_Path, 0) << "the lower rank number keeps its way";
  EXPECT_EQ(rank(3).MovingKey_Path, 1);
  EXPECT_EQ(rank(3).DodgeID, second.handle());
  ExpectGoal(third, 266, 272, "16 aside, behind its facing");
  EXPECT_TRUE(third.path.empty());
  // A fighting comrade is dodged by the main commander too.
  ArmyO& main = make(0, 2, 0, 250, 262);
  main.AngleV_Adjust = 180;
  second.ShortAttackOnKey = 1;
  ArmyControlSc(main, 250, 100);
  pass();
  EXPECT_EQ(rank(0).DodgeID, second.handle());
}

// A goal under a fellow commander: the path leads to the first free point of
// the ring of eight 16 units round it, tried from east counter-clockwise.
TEST_F(EnemyCommand, ABlockedGoalIsReachedThroughTheRing) {
  make(1, 1, 1, 40, 300);
  ArmyO& mover = make(0, 2, 3, 300, 240);
  ArmyO& block = make(0, 2, 2, 200, 300);
  start();
  g().Battle.TacticsV = 1;
  sys().ai.AIBoss2Key = 0;
  sys().ai.ranks[2].MovingKey_Path = 1;
  ArmyControlSc(mover, block.x, block.y);
  pass();
  ASSERT_FALSE(mover.path.empty());
  const eng::PathGrid& grid = rank(3).gridG;
  auto cell = [&](double v, double origin) { return static_cast<int>(std::floor((v - origin) / 16)); };
  ASSERT_TRUE(grid.blocked(cell(block.x, grid.left()), cell(block.y, grid.top())));
  int first = -1;
  for (int k = 0; k < 8 && first < 0; ++k) {
    const double f = 45.0 * k * std::numbers::pi / 180;
    if (!grid.blocked(cell(block.x + 16 * std::cos(f), grid.left()), cell(block.y - 16 * std::sin(f), grid.top())))
      first = k;
  }
  ASSERT_GE(first, 0);
  const double f = 45.0 * first * std::numbers::pi / 180;
  EXPECT_NEAR(mover.path.back().first, block.x + 16 * std::cos(f), 1e-9);
  EXPECT_NEAR(mover.path.back().second, block.y - 16 * std::sin(f), 1e-9);
  EXPECT_EQ(rank(3).MovingKey_Path_On, 1);
  // Taunted, it drops the path for the taunt's steering and stays in path mode.
  mover.SpecialSkillTauntKey = 1;
  pass();
  EXPECT_TRUE(mover.path.empty());
  EXPECT_EQ(rank(3).MovingKey_Path, 1);
}

// Under river defence the nearest enemy commander falls on a player
// commander that crossed the river line; a farther one keeps its own rules.
TEST_F(EnemyCommand, RiverDefenceSendsTheNearestCommander) {
  playerLine();
  ArmyO& ours = make(1, 2, 2, 190, 230);
  ArmyO& nearer = make(0, 2, 2, 240, 230);
  ArmyO& farther = make(0, 2, 3, 300, 330);
  start();
  g().Battle.TacticsV = 0;
  sys().ai.ParabolaRateV = 0;
  sys().AIRiverProtectKey = 1;
  g().Battle.AIOperationKey = 1;
  farther.MoveX = -1;
  pass();
  EXPECT_EQ(sys().ai.AIRiverAttackKey_Boss, 1);
  EXPECT_EQ(sys().ai.AIRiverAttackBossID, ours.handle());
  pass();
  ExpectGoal(nearer, 190, 230, "onto the crossing commander, unclamped");
  EXPECT_EQ(rank(2).PXX, 190);
  EXPECT_NE(farther.MoveX, 190);
  // Back behind the line: no crossing at the next order.
  ours.x = 150;
  g().Battle.AIOperationKey = 1;
  pass();
  EXPECT_EQ(sys().ai.AIRiverAttackKey_Boss, 0);
}

// The reach rule's reach: 1000 with no player line army in sight, 64 with
// one, 144 under the diagonal line before a centre melee; within 72 a
// commander closes 4 units at a time, beyond it (its own line gone) it
// locks on and makes for 4 units past the player's commander.
TEST_F(EnemyCommand, ReachByLineAndTactic) {
  ArmyO& line = make(1, 1, 1, 40, 420);
  make(1, 2, 2, 150, 272);   // the player's commander the enemy hunts
  ArmyO& boss = make(0, 2, 3, 200, 272);
  start();
  struct Row { bool lineSeen; int tactic; double melee, d; bool hunted; double goalX; } rows[] = {
      {false, 1, 0, 900, true, 146},   {false, 1, 0, 1001, false, -1}, {true, 1, 0, 64, true, 210},
      {true, 1, 0, 65, false, -1},     {true, 3, 0, 144, true, 146},   {true, 3, 0, 145, false, -1},
      {true, 3, 1, 100, false, -1},    {false, 1, 0, 72, true, 218},   {false, 1, 0, 73, true, 146},
  };
  for (const Row& r : rows) {
    line.AttentionKey = r.lineSeen ? 1 : 0;
    g().Battle.TacticsV = r.tactic;
    sys().CenterAttackOnKey = r.melee;
    sys().ai.ranks[2].AIAttackKey = 0;
    boss.x = 150 + r.d;
    boss.MoveX = -1;
    pass();
    EXPECT_EQ(sys().ai.PointAttackKey == 1, r.hunted) << r.d << " tactic " << r.tactic;
    if (r.hunted) {
      EXPECT_NEAR(boss.MoveX, r.goalX, 1e-9) << r.d;
    }
  }
}

// The strength bar: a commander flanks on its own strength only with at
// least twice the mean hit points of all commanders.
TEST_F(EnemyCommand, OnlyAStrongCommanderFlanksOutsideAMelee) {
  playerLine();
  ArmyO& strong = make(0, 2, 0, 250, 200);
  ArmyO& weak2 = make(0, 2, 2, 250, 272);
  ArmyO& weak3 = make(0, 2, 3, 250, 330);
  start();
  g().Battle.TacticsV = 1;
  struct Row { double hp[3]; bool flanks[3]; } rows[] = {
      {{1000, 100, 100}, {true, false, false}},   // bar 800
      {{1000, 900, 0}, {false, false, false}},    // bar about 1267
  };
  ArmyO* all[3] = {&strong, &weak2, &weak3};
  for (const Row& r : rows) {
    for (int i = 0; i < 3; ++i) all[i]->HpV = r.hp[i], all[i]->MoveX = -1;
    pass();
    for (int i = 0; i < 3; ++i) EXPECT_EQ(all[i]->MoveX != -1, r.flanks[i]) << r.hp[0] << " " << i;
  }
}

// Below 7 line armies the player's line is small to the enemy command: once
// the battle goes against the player (70 % of the troops or less on its
// side) the enemy line turns its advance straight on the player's middle
// army in sight; against a full line an order leaves the line turned away.
// Only the armies in sight count, unless the enemy is clever.
TEST_F(EnemyCommand, TheEnemyLineClosesOnASmallPlayerLine) {
  for (int i = 0; i < 7; ++i) make(1, 1, 1, 120, 188 + 28 * i);
  for (double y : {252.0, 272.0, 292.0}) make(0, 1, 1, 250, y);
  start();
  sys().AIRiverProtectKey = 0;  // no river defence, whatever the field drew
  struct Row { std::size_t seen, whole; double clever; bool small; } const rows[] = {
      {7, 7, 0, false}, {6, 7, 0, true}, {6, 7, 1, false}, {6, 6, 1, true}, {3, 6, 0, true},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::to_string(r.seen) + " of " + std::to_string(r.whole) + (r.clever ? ", clever" : ""));
    while (g().Battle.ArmyOL.size() > r.whole) {
      e().destroy(g().Battle.ArmyOL.back());
      frames(1);
    }
    ASSERT_EQ(g().Battle.ArmyOL.size(), r.whole);
    for (std::size_t i = 0; i < r.whole; ++i) army(g().Battle.ArmyOL[i])->AttentionKey = i < r.seen ? 1 : 0;
    g().Battle.TacticsV = 0;
    g().Battle.AllHpRateV = 0.5;
    sys().AICleverKey = r.clever;
    sys().ai.Target_alone_CloseKey = 0;
    g().Battle.AIOperationKey = 1;
    pass();
    ASSERT_EQ(sys().AttentionArmyOL.size(), r.seen);
    EXPECT_EQ(sys().ai.Target_alone_CloseKey, r.small ? 1 : 0);
    const ArmyO& M = *army(g().Battle.EnemyOL[1]);
    const ArmyO& T = *army(sys().AttentionArmyOL[r.seen / 2]);
    const double toward = enemy::Direction(M.x, M.y, T.x, T.y);
    for (eng::Handle h : g().Battle.EnemyOL) {
      const double off = std::fmod(army(h)->StartDirectionV - toward + 720, 360);
      EXPECT_NEAR(std::min(off, 360 - off), r.small ? 0 : 180, 1e-6);
    }
  }
}

// The diagonal line, in a centre melee it is winning against a small player
// line, aims 16 units past the middle player army's rear flank (its facing
// + 165 degrees) and lets go of its hold; otherwise it aims at that army.
TEST_F(EnemyCommand, TheDiagonalLineAimsPastASmallLinesFlank) {
  playerLine();
  for (double y : {252.0, 272.0, 292.0}) make(0, 1, 1, 250, y);
  start();
  const ArmyO& T = *army(g().Battle.ArmyOL[1]);
  const ArmyO& M = *army(g().Battle.EnemyOL[1]);
  auto towards = [&](double x, double y) {
    const double d = std::atan2(-(y - M.y), x - M.x) * 180 / std::numbers::pi;
    return d < 0 ? d + 360 : d;
  };
  const double a = 165 * std::numbers::pi / 180;   // T faces 0
  const double aimX = T.x + 16 * std::cos(a), aimY = T.y - 16 * std::sin(a);
  struct Row { double tactic, melee, rate; bool aims; } rows[] = {
      {3, 1, 0.8, true}, {3, 0, 0.8, false}, {3, 1, 0.6, false}, {0, 1, 0.8, false}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.tactic * 100 + r.melee * 10 + r.rate);
    g().Battle.TacticsV = r.tactic;
    army(g().Battle.EnemyOL[0])->ShortAttackOnKey = r.melee;   // the order finds the centre melee by it
    g().Battle.AllHpRateV = r.rate;
    sys().ai.FormationRotationKey = 0;
    sys().ai.Target_alone_CloseKey = 1;
    g().Battle.AIOperationKey = 1;
    pass();
    const double plus = sys().ai.RotationPlusV;
    EXPECT_EQ(sys().ai.FormationRotationKey, r.aims ? 1 : 0);
    EXPECT_NEAR(std::fmod(sys().ai.RotationV - plus + 720, 360), r.aims ? towards(aimX, aimY) : towards(T.x, T.y), 1e-6);
    if (r.aims) {
      EXPECT_EQ(sys().ai.Target_alone_CloseKey, 0);
    }
  }
}

// A commander that decided on its skill and sees no player army heads for
// its skill's distance short of the castle when the player defends it; when
// the player attacks it has no target and gets no order. Each case starts
// from a battle of its own (a commander deployed once has spent its land's
// troops).
class CastleSkillTarget : public EnemyCommand, public ::testing::WithParamInterface<std::pair<double, bool>> {};

TEST_P(CastleSkillTarget, WithNothingInSightTheDefendedCastleIsTheSkillTarget) {
  const auto [attack, ordered] = GetParam();
  for (eng::Handle h : HandleList(g().Battle.EnemyAllOL)) e().destroy(h);
  const eng::Handle bossId = make(0, 2, 2, 150, 272).handle();
  CountryRow* land = g().country("Spain");
  ASSERT_NE(land, nullptr);
  land->UnitV = 3;
  land->LvV = 1;
  land->ClassIndexV = "Warriors";
  army(bossId)->ArmyUnitL = {"Spain"};
  army(bossId)->ArmyUnitSkillL = {0};
  for (int i = 0; i < 23; ++i)
    for (int j = 0; j < 39; ++j) e().tiles("Tiles_1")->setCell(i, j, 0);
  start();
  ASSERT_NE(army(bossId), nullptr);
  ArmyO& boss = *army(bossId);
  g().MyCountryAttackKey = attack;
  sys().ai.skillsOn = true;
  sys().ai.Target_alone_CloseKey = 0;
  enemy::EnemyMemory::Rank& rk = sys().ai.ranks[enemy::EnemyMemory::RankIndex(2)];
  rk.AISpecialSkillDecided = 1;
  rk.AISpecialSkillUse = 1;
  boss.MoveX = boss.MoveY = -1;
  castle().SpecialSkillCasterid = {};
  pass();
  ASSERT_NE(army(bossId), nullptr);
  ASSERT_EQ(boss.AiSkillTriggerKey, 1);
  if (ordered) {
    ExpectGoal(boss, castle().x - 96, castle().y, "96 short of the castle");
    EXPECT_EQ(boss.SpecialSkillEnemyid, castle().handle());
    EXPECT_EQ(castle().SpecialSkillCasterid, boss.handle());
  } else {
    EXPECT_EQ(boss.MoveX, -1);
    EXPECT_FALSE(castle().SpecialSkillCasterid);
  }
}

INSTANTIATE_TEST_SUITE_P(PlayerDefendsOrAttacks, CastleSkillTarget,
                         ::testing::Values(std::pair{0.0, true}, std::pair{1.0, false}));

// An enemy swordsmen commander on a forest field bends a straight move toward
// the corner of a forest cell diagonally next to its own, within 45 degrees
// of its goal; a cell in the row below wins over one above.
TEST_F(EnemyCommand, TheSwordsmensForestDetour) {
  // Who takes the detour: enemy swordsmen commanders on a forest field only.
  struct Who { double forestField, our, kind; const char* cls; double key; } who[] = {
      {1, 0, 2, "Warriors", 1}, {0, 0, 2, "Warriors", 0}, {1, 1, 2, "Warriors", 0},
      {1, 0, 2, "Bow", 0},      {1, 0, 1, "Warriors", 0}};
  for (const Who& w : who) {
    g().Battle.AIForestMoveKey = w.forestField;
    EXPECT_EQ(make(w.our, w.kind, 2, 100, 200, w.cls).AIForestMoveKey, w.key) << w.cls << w.our << w.kind;
  }
  // From (162, 272), cell (5, 8), toward a goal 15 degrees up: the corners of
  // (6, 7) at 58 degrees and of (6, 9) at -28 both lie within 45 of it; the
  // left cells lie behind.
  eng::TileLayer& t2 = *e().tiles("Tiles_2");
  const double x = 162, y = 272, f = 15 * std::numbers::pi / 180;
  const double gx = x + 100 * std::cos(f), gy = y - 100 * std::sin(f);
  auto corner = [&](int c, int r) {
    const double d = std::atan2(-(r * 32.0 - y), c * 32.0 - x) * 180 / std::numbers::pi;
    return d < 0 ? d + 360 : d;
  };
  struct Row { std::vector<std::pair<int, int>> forest; double heading; } rows[] = {
      {{}, 15},
      {{{6, 7}}, corner(6, 7)},
      {{{6, 9}}, corner(6, 9)},
      {{{6, 7}, {6, 9}}, corner(6, 9)},
      {{{4, 7}, {4, 9}}, 15},           // behind it
      {{{6, 8}, {5, 7}}, 15},           // beside and above: not diagonal
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.forest.size());
    for (int c = 3; c <= 7; ++c)
      for (int j = 6; j <= 10; ++j) t2.setCell(c, j, battle::Tile2Open);
    for (auto [c, j] : r.forest) t2.setCell(c, j, battle::Tile2Forest);
    EXPECT_NEAR(ForestDetourSc(t2, x, y, gx, gy, 15), r.heading, 1e-9);
  }
  // Inside the frame: a commander so marked walks off toward the forest corner.
  for (eng::Handle h : HandleList(g().Battle.EnemyAllOL)) e().destroy(h);
  g().Battle.AIForestMoveKey = 1;
  ArmyO& boss = make(0, 2, 2, x, y);
  make(1, 2, 0, 40, 400);   // the player's side keeps the battle going
  start();
  sys().stopTimer(5);
  sys().ai.AIBoss2Key = 0;   // held: the enemy command gives it no order
  for (int c = 3; c <= 7; ++c)
    for (int j = 6; j <= 10; ++j) t2.setCell(c, j, battle::Tile2Open);
  t2.setCell(6, 9, battle::Tile2Forest);
  ArmyControlSc(boss, gx, gy);
  sys().ai.ranks[enemy::EnemyMemory::RankIndex(2)].PXX = boss.x;
  sys().ai.ranks[enemy::EnemyMemory::RankIndex(2)].PYY = boss.y;
  frames(1);
  EXPECT_NEAR(boss.direction, corner(6, 9), 1e-6);
}

// A player's commander moving about once the player's line is gone asks the
// enemy command to re-plan, unless an enemy commander or the middle enemy
// line army already stands within 40 of it.
TEST_F(EnemyCommand, AMovingCommanderWithoutALineAsksForANewPlan) {
  ArmyO& ours = make(1, 2, 0, 150, 272);
  ArmyO& boss = make(0, 2, 2, 300, 150);
  std::vector<ArmyO*> line;
  for (double y : {400.0, 420.0, 440.0}) line.push_back(&make(0, 1, 1, 300, y));
  start();
  sys().stopTimer(5);
  sys().ai.AIBoss2Key = 0;
  struct Row { double bossGap, middleGap, firstGap; double key; } rows[] = {
      {35, 0, 0, 0}, {60, 0, 0, 1}, {60, 35, 0, 0}, {60, 0, 35, 1}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.bossGap * 10000 + r.middleGap * 100 + r.firstGap);
    auto place = [&](ArmyO& a, double gap, double fx, double fy) {
      a.x = a.PreviousX = a.HoldX = gap > 0 ? ours.x + gap : fx;
      a.y = a.PreviousY = a.HoldY = gap > 0 ? ours.y : fy;
      a.StopKey = 1;
    };
    place(boss, r.bossGap, 300, 150);
    place(*line[0], r.firstGap, 300, 400);
    place(*line[1], r.middleGap, 300, 420);
    place(*line[2], 0, 300, 440);
    ours.x += 1;   // it moved since its last frame
    g().Battle.AIOperationKey = 0;
    frames(1);
    EXPECT_EQ(g().Battle.AIOperationKey, r.key);
  }
}

// Whole battles under every tactic with an advancing player: every enemy
// army's place and goal stays a number through flanks, detours, stand-offs
// and path steps. Under the sanitizers the first 1200 frames of each.
TEST(EnemyCommandBattles, GoalsStayFiniteUnderEveryTactic) {
  for (int tactic = 0; tactic <= 4; ++tactic) {
    enemyt::Battle b;
    enemyt::HarnessOptions o{.seed = 7u + static_cast<unsigned>(tactic), .level = 30, .tactic = tactic,
                             .player = enemyt::Player::Advance, .maxFrames = buildkind::FullOr(2500, 1200)};
    int bad = 0;
    o.eachFrame = [&] {
      for (eng::Handle h : b.g().Battle.EnemyAllOL)
        if (const ArmyO* a = b.s->engine().get<ArmyO>(h))
          if (!std::isfinite(a->x) || !std::isfinite(a->y) || !std::isfinite(a->MoveX) || !std::isfinite(a->MoveY) ||
              !std::isfinite(a->direction))
            ++bad;
    };
    enemyt::HarnessReport r;
    ASSERT_TRUE(b.open(o, r));
    ASSERT_TRUE(b.fight(o, r));
    EXPECT_EQ(r.tactic, tactic);
    EXPECT_EQ(bad, 0) << "tactic " << tactic;
    std::printf("tactic %d %s\n", tactic, r.line().c_str());
  }
}

}  // namespace
