// The skills' rules on their own: the ground each skill may be used on, the
// distances, the approach and push points (also with caster and target on
// one spot) and the rolls.
#include <gtest/gtest.h>

#include <cmath>

#include "army/battle_skills.h"

namespace {

using skills::Ground;

TEST(SkillUse, GroundRules) {
  struct Row { const char* skill; Ground g; bool ok; } rows[] = {
      {"Taunt", {64, 0}, false},          {"Crossfire", {64, 0}, false},   {"Fire ball", {64, 0}, false},
      {"Charge", {64, 0, 64, 64, 0, 0}, false},
      {"Taunt", {6, 2}, true},            {"Crossfire", {3, 2}, true},     {"Fire ball", {2, 0}, true},
      {"Charge", {1, 0}, true},           {"Charge", {2, 0}, false},       {"Charge", {3, 0}, false},
      {"Charge", {6, 0}, false},          {"Charge", {6, 0, 6, 6}, true},  {"Charge", {6, 0, 6, 1}, false},
      {"Charge", {1, 2}, false},          {"Charge", {1, 2, -1, -1, 2, 2}, true},
      {"Charge", {2, 2, 2, 2, 0, 0}, false},   // at home on the ground, not in the forest
      {"Push", {2, 0}, false},            {"Push", {6, 0, 6, 6}, true},    {"Push", {6, 0, 1, 6}, false},
      {"Push", {1, 2}, true},             {"Push", {4, 0}, true},
  };
  for (const Row& r : rows) EXPECT_EQ(skills::GroundAllows(r.skill, r.g), r.ok) << r.skill << " " << r.g.G << " " << r.g.F;
}

TEST(SkillUse, DistancesAndPoints) {
  struct D { const char* skill; double d; } ds[] = {{"Taunt", 96}, {"Crossfire", 64}, {"Push", 24}, {"Fire ball", 96}, {"Charge", 24}, {"-1", 0}};
  for (const D& d : ds) EXPECT_EQ(skills::SkillDistance(d.skill), d.d) << d.skill;
  // 96 short of a target 200 to the right; a caster nearer than 96 backs away.
  skills::Point p = skills::ApproachPoint({0, 0}, {200, 0}, 96);
  EXPECT_NEAR(p.x, 104, 1e-9);
  EXPECT_NEAR(p.y, 0, 1e-9);
  p = skills::ApproachPoint({150, 0}, {200, 0}, 96);
  EXPECT_NEAR(p.x, 104, 1e-9);
  // Standing on the target: the target's own point, never NaN.
  p = skills::ApproachPoint({50, 60}, {50, 60}, 64);
  EXPECT_EQ(p.x, 50);
  EXPECT_EQ(p.y, 60);
  // The push point 192 beyond; on one spot 192 along the caster's facing.
  p = skills::PushPoint({0, 0}, {30, 40}, 0);
  EXPECT_NEAR(p.x, 30 + 192 * 0.6, 1e-9);
  EXPECT_NEAR(p.y, 40 + 192 * 0.8, 1e-9);
  struct F { double facing, x, y; } fs[] = {{0, 292, 100}, {90, 100, -92}, {180, -92, 100}, {270, 100, 292}};
  for (const F& f : fs) {
    p = skills::PushPoint({100, 100}, {100, 100}, f.facing);
    EXPECT_NEAR(p.x, f.x, 1e-9) << f.facing;
    EXPECT_NEAR(p.y, f.y, 1e-9) << f.facing;
    EXPECT_NEAR(std::hypot(p.x - 100, p.y - 100), 192, 1e-9);
  }
}

TEST(SkillUse, Rolls) {
  // A zero distance factor (a Taunt from near 96) or an empty pool: always a success.
  for (double u : {0.0, 0.5, 0.999999}) {
    EXPECT_TRUE(skills::PenetrationRoll(skills::TauntComponent(1, 5, 0, 100), skills::TauntComponent(1, 5, 0.5, 100), u));
    EXPECT_TRUE(skills::PenetrationRoll(skills::PushComponent(1, 5, 0), skills::PushComponent(1, 5, 100), u));
  }
  struct Row { double R1, R2, u; bool ok; } rows[] = {
      {0, 0, 0, true},          // 1 - e^0 = 0 >= 0
      {0, 0, 0.01, false},      {0.5, 0.5, 0.63, true}, {0.5, 0.5, 0.64, false}, {2, 0, 0.86, true}, {2, 0, 0.87, false}};
  for (const Row& r : rows) EXPECT_EQ(skills::PenetrationRoll(r.R1, r.R2, r.u), r.ok) << r.R1 << " " << r.u;
  EXPECT_DOUBLE_EQ(skills::TauntComponent(1, 2, 4, 10), 50 * 9 * 2 / 40.0);
  EXPECT_DOUBLE_EQ(skills::PushComponent(1, 2, 10), 50 * 9 * 2 / 10.0);
}

}  // namespace

#include "../battle/battle_fixture.h"

namespace {

class SkillEffects : public battlet::BattleRoom {
 protected:
  void SetUp() override {
    BattleRoom::SetUp();
    enter({.troops = 200, .enemyTroops = 200, .lands = 1});
    for (eng::Handle h : HandleList(g().EnemyAllOL)) e().destroy(h);
    frames(1);
    g().BattleStartStepV = 5;
    casterH = MakeArmy(*s.game, 1, 2, 0, "Warriors", "Warriors", 100, 272);
    targetH = MakeArmy(*s.game, 0, 1, 1, "Warriors", "Warriors", 190, 272);
    frames(1);
    g().BattleStartKey = 1;
    g().FomationReadyKey = 0;
    caster().SpecialSkillEnemyid = targetH;
    caster().SpecialSkillIngKey = 1;
    caster().ArmyUnitL = {"France"};
    caster().SkillUsedCountryNameV = "France";
  }
  ArmyO& caster() { return *army(casterH); }
  ArmyO& target() { return *army(targetH); }
  eng::Handle casterH, targetH;
};

TEST_F(SkillEffects, TauntFromNearItsDistanceAlwaysHolds) {
  ASSERT_NE(army(casterH), nullptr);
  ASSERT_NE(army(targetH), nullptr);
  SpecialSkillTauntUseSc(caster(), g());
  EXPECT_EQ(caster().SpecialSkillEndKey, 1);
  EXPECT_EQ(caster().SpecialSkillIngKey, 0);
  EXPECT_EQ(target().SpecialSkillTauntKey, 1);
  EXPECT_EQ(target().MoveX, caster().x);
  EXPECT_EQ(target().MoveY, caster().y);
  EXPECT_EQ(target().StopKey, 0);
  // The taunt lasts 10 seconds.
  frames(299);
  EXPECT_EQ(target().SpecialSkillTauntKey, 1);
  frames(3);
  EXPECT_EQ(target().SpecialSkillTauntKey, 0);
}

TEST_F(SkillEffects, AVanishedTargetSpendsNothing) {
  e().destroy(targetH);
  frames(1);
  caster().SpecialSkillIngKey = 1;
  SpecialSkillTauntUseSc(caster(), g());
  EXPECT_EQ(caster().SpecialSkillEndKey, 0);
  EXPECT_EQ(caster().SpecialSkillIngKey, 0);
  EXPECT_EQ(caster().ArmyUnitL, NameList{"France"});
  caster().SpecialSkillIngKey = 1;
  SpecialSkillChargeUseSc(caster(), g());
  EXPECT_EQ(caster().ArmyUnitL, NameList{"France"});
}

TEST_F(SkillEffects, PushShovesAboutNinetyUnitsOnLevelGround) {
  // An empty front pool: the push roll always succeeds.
  target().HpV1 = 0;
  const double x0 = target().x;
  SpecialSkillChargeUseSc(caster(), g());
  ASSERT_EQ(target().SpecialSkillChargeKey, 1);
  EXPECT_NEAR(target().MoveX, x0 + 192, 1e-9);
  EXPECT_NEAR(target().MoveY, 272, 1e-9);
  frames(40);
  const double moved = target().x - x0;
  // On level ground 5 units a frame for 0.6 s: about 90 units, short of the point.
  EXPECT_NEAR(moved, 90, 5);
  EXPECT_EQ(target().SpecialSkillChargeEndKey, 1);
}

}  // namespace

namespace {

// The player's Taunt by taps: a double tap readies it, a tap on an enemy
// commander sends the caster to 96 short of it, where the Taunt fires and
// spends the general; the taunted commander marches on the caster.
class PlayerSkills : public battlet::BattleRoom {};

TEST_F(PlayerSkills, TauntByTaps) {
  enter({.troops = 100, .enemyTroops = 100, .lands = 1});
  CountryRow* land = g().country("Spain");
  ASSERT_NE(land, nullptr);
  land->UnitV = 3;
  land->LvV = 1;
  land->ClassIndexV = "Warriors";
  g().country("France")->UnitsOrderBattleL = {"Spain"};
  deployCommanderAndStart();
  frames(1);
  ArmyO* boss = army(g().ArmyBossOL.front());
  ASSERT_EQ(boss->ClassSkillV1, "Taunt");
  const double bx = boss->x, by = boss->y;
  tapRoom(bx, by);
  frames(3);
  tapRoom(bx, by);
  frames(2);
  ASSERT_EQ(boss->SpecialSkillReadyKey, 1);
  ASSERT_EQ(e().count("SkillScreenO"), 1u);
  // The third enemy commander stands at (204, 272).
  ArmyO* third = army(g().EnemyBossOL[2]);
  ASSERT_EQ(third->BossV, 3);
  tapRoom(third->x, third->y);
  EXPECT_EQ(boss->SpecialSkillEnemyid, third->handle());
  EXPECT_NEAR(std::hypot(boss->MoveX - third->x, boss->MoveY - third->y), 96, 1e-6);
  ASSERT_TRUE(s.until([&] { return third->SpecialSkillTauntKey == 1; }, 300));
  frames(2);
  EXPECT_TRUE(boss->ArmyUnitL.empty());   // the general is spent
  EXPECT_EQ(boss->SpecialSkillEndKey + boss->SpecialSkillIngKey, 0);
  // The taunt runs its 10 seconds to the end.
  ASSERT_TRUE(s.until([&] { return !army(g().EnemyBossOL[2]) || army(g().EnemyBossOL[2])->SpecialSkillTauntKey == 0; }, 320));
}

}  // namespace
