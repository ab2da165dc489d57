// The skills' rules on their own: the ground each skill may be used on, the
// distances, the approach and push points (also with caster and target on
// one spot) and the rolls.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "army/battle_skills.h"

namespace {

using army::Ground;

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
  for (const Row& r : rows) EXPECT_EQ(army::GroundAllows(r.skill, r.g), r.ok) << r.skill << " " << r.g.G << " " << r.g.F;
}

TEST(SkillUse, DistancesAndPoints) {
  struct D { const char* skill; double d; } ds[] = {{"Taunt", 96}, {"Crossfire", 64}, {"Push", 24}, {"Fire ball", 96}, {"Charge", 24}, {"-1", 0}};
  for (const D& d : ds) EXPECT_EQ(army::SkillDistance(d.skill), d.d) << d.skill;
  // 96 short of a target 200 to the right; a caster nearer than 96 backs away.
  army::Point p = army::ApproachPoint({0, 0}, {200, 0}, 96);
  EXPECT_NEAR(p.x, 104, 1e-9);
  EXPECT_NEAR(p.y, 0, 1e-9);
  p = army::ApproachPoint({150, 0}, {200, 0}, 96);
  EXPECT_NEAR(p.x, 104, 1e-9);
  // Standing on the target: the target's own point, never NaN.
  p = army::ApproachPoint({50, 60}, {50, 60}, 64);
  EXPECT_EQ(p.x, 50);
  EXPECT_EQ(p.y, 60);
  // The push point 192 beyond; on one spot 192 along the caster's facing.
  p = army::PushPoint({0, 0}, {30, 40}, 0);
  EXPECT_NEAR(p.x, 30 + 192 * 0.6, 1e-9);
  EXPECT_NEAR(p.y, 40 + 192 * 0.8, 1e-9);
  struct F { double facing, x, y; } fs[] = {{0, 292, 100}, {90, 100, -92}, {180, -92, 100}, {270, 100, 292}};
  for (const F& f : fs) {
    p = army::PushPoint({100, 100}, {100, 100}, f.facing);
    EXPECT_NEAR(p.x, f.x, 1e-9) << f.facing;
    EXPECT_NEAR(p.y, f.y, 1e-9) << f.facing;
    EXPECT_NEAR(std::hypot(p.x - 100, p.y - 100), 192, 1e-9);
  }
}

TEST(SkillUse, Rolls) {
  // A zero distance factor (a Taunt from near 96) or an empty pool: always a success.
  for (double u : {0.0, 0.5, 0.999999}) {
    EXPECT_TRUE(army::PenetrationRoll(army::TauntComponent(1, 5, 0, 100), army::TauntComponent(1, 5, 0.5, 100), u));
    EXPECT_TRUE(army::PenetrationRoll(army::PushComponent(1, 5, 0), army::PushComponent(1, 5, 100), u));
  }
  struct Row { double R1, R2, u; bool ok; } rows[] = {
      {0, 0, 0, true},          // 1 - e^0 = 0 >= 0
      {0, 0, 0.01, false},      {0.5, 0.5, 0.63, true}, {0.5, 0.5, 0.64, false}, {2, 0, 0.86, true}, {2, 0, 0.87, false}};
  for (const Row& r : rows) EXPECT_EQ(army::PenetrationRoll(r.R1, r.R2, r.u), r.ok) << r.R1 << " " << r.u;
  EXPECT_DOUBLE_EQ(army::TauntComponent(1, 2, 4, 10), 50 * 9 * 2 / 40.0);
  EXPECT_DOUBLE_EQ(army::PushComponent(1, 2, 10), 50 * 9 * 2 / 10.0);
}

}  // namespace

#include "../battle/battle_fixture.h"
#include "battle/battle_field.h"
#include "enemy/enemy_fire_ball.h"

namespace {

// Stocks of the archer and wizard classes beside the fixture's "Warriors".
void AddStocks(Global& g) {
  for (const char* land : {"France", "Germany"}) {
    CountryRow& row = *g.country(land);
    for (const char* cls : {"Bow", "Wand"}) {
      row.TroopsClassIndexL.push_back(cls);
      row.TroopsL.push_back(200);
    }
  }
}

// A battle under way with the enemy's own armies cleared, so that only the
// armies a fixture makes take part.
class SkillField : public battlet::BattleRoom {
 protected:
  // Enters the battle room (with the archer and wizard stocks when STOCKS)
  // and clears the enemy's side; the fixture then makes its armies.
  void enterCleared(bool stocks) {
    enter({.troops = 200, .enemyTroops = 200, .lands = 1});
    if (stocks) AddStocks(g());
    for (eng::Handle h : HandleList(g().Battle.EnemyAllOL)) e().destroy(h);
    frames(1);
    g().Battle.BattleStartStepV = 5;
  }
  // With the fixture's armies made, the battle begins.
  void beginBattle() {
    frames(1);
    g().Battle.BattleStartKey = 1;
    g().Battle.FomationReadyKey = 0;
  }
  // Level open ground over the whole field.
  void levelGround() {
    for (int i = 0; i < 23; ++i)
      for (int j = 0; j < 39; ++j) e().tiles("Tiles_1")->setCell(i, j, 0);
  }
};

// A commander of ours, of class CASTERCLASS at CASTERX, its skill under way on
// an enemy line army of "Warriors" at TARGETX, both at y 272; the skill's
// general is France's.
class SkillDuel : public SkillField {
 protected:
  void duel(const char* casterClass, double casterX, double targetX) {
    casterH = MakeArmy(*s.game, 1, 2, 0, casterClass, casterClass, casterX, 272);
    targetH = MakeArmy(*s.game, 0, 1, 1, "Warriors", "Warriors", targetX, 272);
    beginBattle();
    caster().SpecialSkillEnemyid = targetH;
    caster().SpecialSkillIngKey = 1;
    caster().ArmyUnitL = {"France"};
    caster().SkillUsedCountryNameV = "France";
  }
  ArmyO& caster() { return *army(casterH); }
  ArmyO& target() { return *army(targetH); }
  eng::Handle casterH, targetH;
};

class SkillEffects : public SkillDuel {
 protected:
  void SetUp() override {
    SkillDuel::SetUp();
    enterCleared(false);
    duel("Warriors", 100, 190);
  }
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

// A taunted line army turns to its caster every frame and closes on it;
// once the caster has fallen the taunt and its other effects end two frames later.
TEST_F(SkillEffects, ATauntedLineArmyMarchesOnItsCasterUntilTheCasterFalls) {
  levelGround();
  caster().x = 110;
  caster().y = 190;   // off the target's axis: it has to turn to reach the caster
  SpecialSkillTauntUseSc(caster(), g());
  ASSERT_EQ(target().SpecialSkillTauntKey, 1);
  EXPECT_EQ(target().SpecialSkillCasterid, casterH);
  auto gap = [&] { return std::hypot(target().x - caster().x, target().y - caster().y); };
  const double start = gap();
  for (int k = 0; k < 90; ++k) {
    frames(1);
    const double towards = army::Direction(target().x, target().y, caster().x, caster().y);
    ASSERT_NEAR(AngleSC(target().direction), AngleSC(towards), 1e-6) << "frame " << k;
  }
  // At the speed of a line army on level ground: well over 10 units in 3 seconds.
  EXPECT_LT(gap(), start - 10);
  e().destroy(casterH);
  target().SpecialSkillEnemyid = casterH;   // an effect the end of the taunt clears
  frames(1);
  EXPECT_EQ(target().SpecialSkillTauntKey, 1);
  frames(1);
  EXPECT_EQ(target().SpecialSkillTauntKey, 1);
  frames(1);
  EXPECT_EQ(target().SpecialSkillTauntKey, 0);
  EXPECT_FALSE(target().SpecialSkillEnemyid);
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
  ArmyO* boss = army(g().Battle.ArmyBossOL.front());
  ASSERT_EQ(boss->ClassSkillV1, "Taunt");
  const double bx = boss->x, by = boss->y;
  tapRoom(bx, by);
  frames(3);
  tapRoom(bx, by);
  frames(2);
  ASSERT_EQ(boss->SpecialSkillReadyKey, 1);
  ASSERT_EQ(e().count("SkillScreenO"), 1u);
  // The third enemy commander stands at (204, 272).
  ArmyO* third = army(g().Battle.EnemyBossOL[2]);
  ASSERT_EQ(third->BossV, 3);
  tapRoom(third->x, third->y);
  EXPECT_EQ(boss->SpecialSkillEnemyid, third->handle());
  EXPECT_NEAR(std::hypot(boss->MoveX - third->x, boss->MoveY - third->y), 96, 1e-6);
  ASSERT_TRUE(s.until([&] { return third->SpecialSkillTauntKey == 1; }, 300));
  frames(2);
  EXPECT_TRUE(boss->ArmyUnitL.empty());   // the general is spent
  EXPECT_EQ(boss->SpecialSkillEndKey + boss->SpecialSkillIngKey, 0);
  // The taunt runs its 10 seconds to the end.
  ASSERT_TRUE(s.until([&] { return !army(g().Battle.EnemyBossOL[2]) || army(g().Battle.EnemyBossOL[2])->SpecialSkillTauntKey == 0; }, 320));
}

}  // namespace

namespace {

// Crossfire and Fire ball rules on their own.
TEST(SkillUse, CrossfireFocusTakers) {
  struct Row { const char *c1; double hp1; const char* c2; double hp2, d; bool takes; } rows[] = {
      {"Archers", 10, "Archers", 10, 0, true},        // the caster itself
      {"Archers", 10, "Swordsmen", 10, 95.9, true},   {"Archers", 10, "Swordsmen", 10, 96, false},
      {"Swordsmen", 10, "Archers", 5, 40, true},      // a living archer back half
      {"Archers", 0, "Swordsmen", 10, 40, false},     // its archer front is gone
      {"Swordsmen", 10, "Archers", 0, 40, false},     {"Wizards", 10, "Cavalry", 10, 10, false},
  };
  for (const Row& r : rows)
    EXPECT_EQ(army::TakesCrossfireFocus(r.c1, r.hp1, r.c2, r.hp2, r.d), r.takes) << r.c1 << " " << r.c2 << " " << r.d;
}

TEST(SkillUse, FireBallPointsGoalsAndBurning) {
  // The release fills up to three points, adding itself at most twice.
  const std::size_t fills[][2] = {{0, 2}, {1, 2}, {2, 1}, {3, 0}, {4, 0}};
  for (const auto& f : fills) EXPECT_EQ(army::ReleaseFills(f[0]), f[1]) << f[0];
  // 96 short of a point farther than 96; where the wizard stands otherwise.
  army::Point p = army::FireBallGoal({0, 0}, {0, 200});
  EXPECT_NEAR(p.x, 0, 1e-9);
  EXPECT_NEAR(p.y, 104, 1e-9);
  for (double d : {0.0, 50.0, 96.0}) {
    p = army::FireBallGoal({10, 20}, {10 + d, 20});
    EXPECT_EQ(p.x, 10) << d;
    EXPECT_EQ(p.y, 20) << d;
  }
  // The cell burns unless a quarter is ground 2, 3, 5, lava or water, or it is a fort.
  struct Row { double q[4]; int code; bool burns; } rows[] = {
      {{0, 0, 0, 0}, 0, true},   {{1, 4, 0, 1}, 2, true},  {{0, 0, 0, 0}, 1, true},  {{0, 0, 0, 0}, 6, true},
      {{0, 0, 0, 0}, 12, true},  {{-1, -1, 0, 0}, 0, true},   // unreadable quarters at the field's edge
      {{2, 0, 0, 0}, 0, false},  {{0, 3, 0, 0}, 0, false}, {{0, 0, 5, 0}, 0, false}, {{0, 0, 0, 6}, 0, false},
      {{64, 0, 0, 0}, 2, false}, {{0, 0, 0, 0}, 3, false}, {{0, 0, 0, 0}, 4, false}, {{0, 0, 0, 0}, 5, false},
  };
  for (const Row& r : rows)
    EXPECT_EQ(army::FireBallBurns(r.q, r.code), r.burns) << r.q[0] << r.q[1] << r.q[2] << r.q[3] << " code " << r.code;
}



// An army made after the start skips the sizing of deployment: give it troops.
eng::Handle Fielded(Game& game, double our, const char* front, const char* back, double x, double y, double kind = 1,
                    double boss = 1) {
  const eng::Handle h = MakeArmy(game, our, kind, boss, front, back, x, y);
  if (ArmyO* a = game.engine().get<ArmyO>(h)) {
    a->HpV1 = a->MaxHpV1 = 50 * a->OneHpV1;
    a->HpV2 = a->MaxHpV2 = 50 * a->OneHpV2;
    a->HpV = a->MaxHpV = a->NewSaveHpV = a->OldSaveHpV = a->HpV1 + a->HpV2;
  }
  return h;
}

// Crossfire in the battle room: the focus, its five seconds, its cost.
class Crossfire : public SkillDuel {
 protected:
  void SetUp() override {
    SkillDuel::SetUp();
    enterCleared(true);
    duel("Bow", 100, 250);
    // Level open ground: ranges are as the class table gives them.
    levelGround();
  }
};

TEST_F(Crossfire, FocusesNearbyArchersForFiveSeconds) {
  struct Own { const char *front, *back; double dx, dy; bool frontDead; bool takes; } own[] = {
      {"Bow", "Bow", 50, 0, false, true},            {"Bow", "Bow", 0, 97, false, false},
      {"Warriors", "Warriors", 0, 30, false, false}, {"Warriors", "Bow", -40, 0, false, true},
      {"Bow", "Warriors", 0, -60, true, false},
  };
  std::vector<eng::Handle> hs;
  for (const Own& o : own) hs.push_back(Fielded(*s.game, 1, o.front, o.back, 100 + o.dx, 272 + o.dy));
  frames(1);
  for (std::size_t k = 0; k < hs.size(); ++k) {
    ASSERT_NE(army(hs[k]), nullptr) << k;
    army(hs[k])->x = 100 + own[k].dx;   // no formation drift before the skill fires
    army(hs[k])->y = 272 + own[k].dy;
    if (own[k].frontDead) army(hs[k])->HpV1 = 0;
  }
  caster().x = 100;
  caster().y = 272;
  SpecialSkillArcherUseSc(caster(), g());
  EXPECT_EQ(caster().SpecialSkillEndKey, 1);
  EXPECT_EQ(caster().SpecialSkillIngKey, 0);
  EXPECT_EQ(caster().SpecialSkillOnePointAttackKey, 1);   // the caster's own archers too
  for (std::size_t k = 0; k < hs.size(); ++k) {
    EXPECT_EQ(army(hs[k])->SpecialSkillOnePointAttackKey, own[k].takes ? 1 : 0) << k;
    if (own[k].takes) {
      EXPECT_EQ(army(hs[k])->SpecialSkillEnemyid, targetH) << k;
    }
  }
  frames(1);
  EXPECT_TRUE(caster().ArmyUnitL.empty());   // used: the general is spent
  frames(147);
  EXPECT_EQ(army(hs[0])->SpecialSkillOnePointAttackKey, 1);
  frames(3);
  EXPECT_EQ(army(hs[0])->SpecialSkillOnePointAttackKey, 0);
  EXPECT_FALSE(army(hs[0])->SpecialSkillEnemyid);
}

// The focus re-arms the shared effect timer: a running taunt ends with it.
TEST_F(Crossfire, TheFocusEndsATauntOnTheSameArmy) {
  const eng::Handle a = Fielded(*s.game, 1, "Bow", "Bow", 130, 272);
  frames(1);
  army(a)->SpecialSkillTauntKey = 1;
  army(a)->setTimer(4, 300);
  army(a)->x = 130;
  army(a)->y = caster().y = 272;
  caster().x = 100;
  SpecialSkillArcherUseSc(caster(), g());
  frames(152);
  EXPECT_EQ(army(a)->SpecialSkillTauntKey, 0);
}

TEST_F(Crossfire, CostsNothingWithoutItsTarget) {
  e().destroy(targetH);
  frames(1);
  caster().SpecialSkillIngKey = 1;
  SpecialSkillArcherUseSc(caster(), g());
  EXPECT_EQ(caster().SpecialSkillEndKey + caster().SpecialSkillIngKey, 0);
  EXPECT_EQ(caster().SpecialSkillOnePointAttackKey, 0);
  frames(2);
  EXPECT_EQ(caster().ArmyUnitL, NameList{"France"});
}

// While the player attacks, a Crossfire may be aimed at the castle; a second
// tap on it while the skill is under way calls the skill off, spending nothing.
TEST_F(Crossfire, AimedAtTheCastleByATap) {
  caster().SpecialSkillIngKey = 0;
  caster().SpecialSkillEnemyid = {};
  caster().SkillUsePossibilitySc();
  caster().SpecialSkillReadyKey = 1;
  caster().setTimer(3, 45);
  g().Battle.SpecialSkillTargetid_Our = casterH;
  g().Battle.SpecialSkillTargetKey_Our = 1;
  g().Battle.PressKey1 = 1;
  g().Battle.PressID = casterH;
  const double cx = castle().x, cy = castle().y;
  tapRoom(cx, cy);
  EXPECT_EQ(caster().SpecialSkillEnemyid, castle().handle());
  EXPECT_EQ(caster().SpecialSkillIngKey + caster().SpecialSkillCheckKey > 0, true);
  EXPECT_NEAR(std::hypot(caster().MoveX - cx, caster().MoveY - cy), 64, 1e-6);
  g().Battle.PressKey1 = 1;
  tapRoom(cx, cy);
  EXPECT_EQ(caster().SpecialSkillIngKey + caster().SpecialSkillCheckKey, 0);
  EXPECT_EQ(caster().ArmyUnitL, NameList{"France"});
}

// Under the focus an archer shoots at nothing but the focus, at twice its range.
TEST_F(Crossfire, FocusedArchersShootOnlyTheFocus) {
  const eng::Handle other = Fielded(*s.game, 0, "Warriors", "Warriors", 160, 200);
  const eng::Handle archer = Fielded(*s.game, 1, "Bow", "Bow", 100, 200);
  frames(1);
  ArmyO& a = *army(archer);
  auto place = [&](eng::Handle h, double x, double y) { army(h)->x = army(h)->PreviousX = x, army(h)->y = army(h)->PreviousY = y; };
  place(archer, 100, 200);
  place(other, 160, 200);   // in plain range
  place(targetH, 100, 372); // beyond the plain range of 110, within twice it (but for a steep hill)
  a.SpecialSkillOnePointAttackKey = 1;
  a.SpecialSkillEnemyid = targetH;
  a.setTimer(4, 300);
  for (eng::Handle h : {archer, other, targetH}) army(h)->StopKey = 1, army(h)->speed = 0;
  int onFocus = 0, onOther = 0;
  for (int k = 0; k < 20; ++k) {
    place(archer, 100, 200);
    place(other, 160, 200);
    place(targetH, 100, 372);
    frames(1);
    onFocus += a.AttackOID == targetH;
    onOther += a.AttackOID == other;
  }
  EXPECT_EQ(onOther, 0);
  EXPECT_GT(onFocus, 0);
  // Out of even the doubled range: no volley at all, though another enemy is in range.
  for (int k = 0; k < 5; ++k) {
    place(archer, 100, 200);
    place(other, 160, 200);
    place(targetH, 330, 460);
    frames(1);
    EXPECT_NE(a.AttackOID, other);
  }
}

// A focused archer first settles its melee: an enemy in reach is struck and
// the castle check runs as for any attacker (here the castle is in doubled
// range); a melee partner that stepped away no longer holds it back from the
// focus, which then comes before the castle.
TEST_F(Crossfire, FocusedArchersStrikeInReachBeforeTheFocus) {
  const eng::Handle next = Fielded(*s.game, 0, "Warriors", "Warriors", 165, 200);
  const eng::Handle archer = Fielded(*s.game, 1, "Bow", "Bow", 150, 200);
  frames(1);
  struct Row {
    const char* what;
    double nextDx;     // the enemy beside the archer, reach is 20
    int meleeBefore;   // the archer's melee flag left from the last frame
    bool castleFocus;
    int shot;          // 0 the focus, 1 the castle
    bool struck;       // the enemy beside took a melee strike
  } rows[] = {
      {"an enemy in reach", 15, 0, false, 1, true},
      {"the partner stepped away", 40, 1, false, 0, false},
      {"nothing in reach", 40, 0, false, 0, false},
      {"the castle as focus", 40, 0, true, 1, false},
  };
  auto place = [&](eng::Handle h, double x, double y) {
    ArmyO& a = *army(h);
    a.x = a.PreviousX = a.HoldX = x, a.y = a.PreviousY = a.HoldY = y;
    a.StopKey = 1, a.speed = 0;
  };
  // The caster stands aside, its skill spent, out of bow reach of both enemies.
  caster().SpecialSkillIngKey = 0;
  caster().SpecialSkillEnemyid = {};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    place(casterH, 30, 272);
    place(archer, 150, 200);      // the castle at (304, 272) is 170 off: beyond 110, within 220
    place(next, 150 + r.nextDx, 200);
    place(targetH, 150, 330);     // the focus 130 off: likewise
    ArmyO& a = *army(archer);
    a.SpecialSkillOnePointAttackKey = 1;
    a.SpecialSkillEnemyid = r.castleFocus ? castle().handle() : targetH;
    a.setTimer(4, 300);
    a.ShortAttackOnKey = r.meleeBefore;
    a.OldAttackOID = r.meleeBefore ? next : eng::Handle{};
    const double hp = army(next)->HpV1 + army(next)->HpV2;
    // The castle on the levelled ground, its walls whole for every row.
    castle().Tile1AltitudeV = 0;
    castle().HpV1 = castle().HpV2 = 1e6;
    castle().HpV = castle().NewSaveHpV = castle().OldSaveHpV = 2e6;
    frames(1);
    EXPECT_EQ(a.AttackOID, r.shot == 1 ? castle().handle() : targetH);
    EXPECT_EQ(a.CastleAttackOnKey_Long, r.shot);
    EXPECT_EQ(army(next)->HpV1 + army(next)->HpV2 < hp, r.struck);
    if (r.struck) {
      EXPECT_EQ(a.OldAttackOID, next);
    }
  }
}

}  // namespace

namespace {

// Fire ball in the battle room: the points laid by the finger, the walk, the
// landings one second after each arrival, the burning and the cost.
class FireBall : public SkillField {
 protected:
  void SetUp() override {
    SkillField::SetUp();
    enterCleared(true);
    wizardH = MakeArmy(*s.game, 1, 2, 0, "Wand", "Wand", 60, 272);
    // An enemy far off keeps the battle going.
    MakeArmy(*s.game, 0, 2, 0, "Warriors", "Warriors", 330, 140);
    beginBattle();
    frames(1);   // the first battle frame hands the main commander the battle order's generals
    CountryRow* land = g().country("Spain");
    land->UnitV = 3;
    land->LvV = 1;
    land->ClassIndexV = "Wand";
    wizard().ArmyUnitL = {"Spain"};
    // Open level ground everywhere, so every cell can burn.
    levelGround();
    for (int i = 0; i < 12; ++i)
      for (int j = 0; j < 20; ++j) e().tiles("Tiles_2")->setCell(i, j, battle::Tile2Open);
  }
  ArmyO& wizard() { return *army(wizardH); }
  int cell(double x, double y) { return e().tiles("Tiles_2")->at(x, y).value_or(-1); }
  // The skill readied and aimed as a double tap leaves it, the wizard selected.
  void ready() {
    wizard().SkillUsePossibilitySc();
    ASSERT_EQ(wizard().SkillOkKey, 1);
    wizard().SpecialSkillReadyKey = 1;
    wizard().setTimer(3, 45);
    g().Battle.SpecialSkillTargetid_Our = wizardH;
    g().Battle.SpecialSkillTargetKey_Our = 0;
    g().Battle.PressKey1 = 1;
    g().Battle.PressID = wizardH;
  }
  eng::Handle wizardH;
};

TEST_F(FireBall, TheFingerLaysThreePoints) {
  struct Row { int held; int moveAt; std::size_t distinct; } rows[] = {
      {1, -1, 2},    // a quick tap: the press point, then the release point twice
      {12, 5, 3},    // one sample at 0.3 s after the finger moved: press, sample, release
      {25, 5, 2},    // samples at 0.3 s and 0.6 s fill the three; the release adds nothing
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.held);
    ready();
    ASSERT_TRUE(run("press 250 150"));
    frames(1);
    const double x0 = e().pointerRoomX(), y0 = e().pointerRoomY();
    for (int k = 1; k < r.held; ++k) {
      if (k == r.moveAt) {
        ASSERT_TRUE(run("move 250 100"));
      }
      frames(1);
    }
    ASSERT_TRUE(run("move 280 100"));
    ASSERT_TRUE(run("release 280 100"));
    frames(1);
    const NumberList& xs = wizard().SpecialSkillWizard_PositionXL_Draw;
    const NumberList& ys = wizard().SpecialSkillWizard_PositionYL_Draw;
    ASSERT_EQ(xs.size(), 3u);
    EXPECT_EQ(xs[0], x0);
    EXPECT_EQ(ys[0], y0);
    std::vector<std::pair<double, double>> pts;
    for (std::size_t k = 0; k < 3; ++k) pts.emplace_back(xs[k], ys[k]);
    std::sort(pts.begin(), pts.end());
    EXPECT_EQ(static_cast<std::size_t>(std::unique(pts.begin(), pts.end()) - pts.begin()), r.distinct);
    // The first point is taken at once: the skill starts and the wizard walks.
    EXPECT_EQ(wizard().SpecialSkillWizard_PositionXL.size(), 2u);
    EXPECT_EQ(wizard().TileChangeX, x0);
    EXPECT_EQ(wizard().SpecialSkillIngKey + wizard().SpecialSkillCheckKey > 0, true);
    EXPECT_EQ(g().Battle.SpecialSkillWizardPositionSaveKey, 0);
    // Called off by an order before any ball landed: nothing spent.
    ArmyControlSc(wizard(), 60, 272);
    EXPECT_TRUE(wizard().SpecialSkillWizard_PositionXL_Draw.empty());
    EXPECT_EQ(wizard().ArmyUnitL, NameList{"Spain"});
    frames(2);
  }
}

// A press for a readied fire ball samples points and draws no line path:
// a long drag over a line of three leaves the line's orders as they were.
TEST_F(FireBall, ADragForTheBallNeverOrdersTheLine) {
  for (double y : {220.0, 240.0, 260.0}) Fielded(*s.game, 1, "Warriors", "Warriors", 40, y);
  frames(1);
  ASSERT_EQ(g().Battle.ArmyOL.size(), 3u);
  ASSERT_EQ(g().Battle.FreeMoveKey, 1);
  ready();
  ASSERT_TRUE(run("press 250 150"));
  // 30 frames across 120 units: far more than the three line points a path would take.
  for (int k = 1; k <= 30; ++k) {
    ASSERT_TRUE(run("move 250 " + std::to_string(150 + 4 * k)));
    frames(1);
    ASSERT_EQ(g().Battle.PositionSaveStartKey, 0) << k;
  }
  ASSERT_TRUE(run("release 250 270"));
  frames(1);
  EXPECT_TRUE(g().Battle.OurArmyPositionXL_Move.empty());
  EXPECT_TRUE(g().Battle.OurArmyPositionYL_Move.empty());
  EXPECT_EQ(g().Battle.FreeMoveKey, 1);
  // The press point and two samples 0.3 s apart: three points, all different.
  const NumberList& ys = wizard().SpecialSkillWizard_PositionYL_Draw;
  ASSERT_EQ(ys.size(), 3u);
  EXPECT_LT(ys[0], ys[1]);
  EXPECT_LT(ys[1], ys[2]);
  EXPECT_EQ(wizard().SpecialSkillIngKey + wizard().SpecialSkillCheckKey > 0, true);
}

TEST_F(FireBall, ThreeBallsLandASecondAfterEachArrival) {
  ready();
  // Three points in three cells, the first beyond 96 from the wizard.
  const double px[3] = {200, 170, 150}, py[3] = {272, 240, 208};
  for (int k = 0; k < 3; ++k) wizard().addFireBallPoint(px[k], py[k]);
  SpecialSkillWizardMoveSc(wizard(), g());
  EXPECT_EQ(wizard().SpecialSkillIngKey, 1);
  EXPECT_EQ(wizard().SkillUsedCountryNameV, "Spain");
  EXPECT_NEAR(std::hypot(wizard().MoveX - 200, wizard().MoveY - 272), 96, 1e-6);
  // The walk, the arrival (Key) and the first landing one second later.
  ASSERT_TRUE(s.until([&] { return wizard().SpecialSkillKey == 1; }, 140));
  EXPECT_NEAR(std::hypot(wizard().x - 200, wizard().y - 272), 96, 4);
  int n = 0;
  while (cell(200, 272) != battle::Tile2Fire && n < 60) frames(1), ++n;
  EXPECT_NEAR(n, 30, 1);
  EXPECT_NEAR(g().Battle.TileMap2M.at(battle::CellKey(200 / 32, 272 / 32)), g().Battle.BattleTimeV, 1);   // burning since it landed
  EXPECT_EQ(wizard().SpecialSkillWizardSubtractKey, 1);
  // The next two points lie within 96: the wizard stays and each lands about a second later.
  const double wx = wizard().x, wy = wizard().y;
  ASSERT_TRUE(s.until([&] { return cell(170, 240) == battle::Tile2Fire; }, 45));
  ASSERT_TRUE(s.until([&] { return cell(150, 208) == battle::Tile2Fire; }, 45));
  EXPECT_NEAR(wizard().x, wx, 1);
  EXPECT_NEAR(wizard().y, wy, 1);
  frames(2);
  EXPECT_TRUE(wizard().ArmyUnitL.empty());   // the skill is over: the general is spent
  EXPECT_EQ(wizard().SpecialSkillEndKey + wizard().SpecialSkillKey + wizard().SpecialSkillIngKey, 0);
  EXPECT_TRUE(wizard().SpecialSkillWizard_PositionXL_Draw.empty());
}

TEST_F(FireBall, GroundThatDoesNotBurn) {
  struct Row { int quarterKind; int code; } rows[] = {
      {2, battle::Tile2Open}, {3, battle::Tile2Open}, {5, battle::Tile2Forest}, {6, battle::Tile2Open},
      {-64, battle::Tile2Open}, {0, battle::Tile2FortNeutral}, {0, battle::Tile2FortOurs}, {0, battle::Tile2FortEnemy}};
  int col = 2;
  for (const Row& r : rows) {
    SCOPED_TRACE(r.quarterKind * 100 + r.code);
    const int row = 8;
    if (r.quarterKind != 0) e().tiles("Tiles_1")->setCell(2 * col + 1, 2 * row + 1, r.quarterKind < 0 ? 64 : r.quarterKind + 7);
    e().tiles("Tiles_2")->setCell(col, row, r.code);
    const std::string key = battle::CellKey(col, row);
    g().Battle.TileMap2M[key] = 42;   // a fort's capture counter stays as it is
    wizard().TileChangeX = col * 32 + 5;
    wizard().TileChangeY = row * 32 + 5;
    SpecialSkillWizardSubSc(wizard(), g());
    EXPECT_EQ(e().tiles("Tiles_2")->cell(col, row), r.code);
    EXPECT_EQ(g().Battle.TileMap2M[key], 42);
    ++col;
  }
  // Every other code burns, fire included.
  for (int code : {battle::Tile2Fire, battle::Tile2Barricade, battle::Tile2Swamp, battle::Tile2Trench}) {
    e().tiles("Tiles_2")->setCell(1, 12, code);
    wizard().TileChangeX = 40;
    wizard().TileChangeY = 400;
    SpecialSkillWizardSubSc(wizard(), g());
    EXPECT_EQ(e().tiles("Tiles_2")->cell(1, 12), battle::Tile2Fire) << code;
    EXPECT_EQ(g().Battle.TileMap2M[battle::CellKey(1, 12)], g().Battle.BattleTimeV);
  }
}

TEST_F(FireBall, ATimeOutSpendsNothingAMoveAfterALandingSpendsTheGeneral) {
  ready();
  for (double x : {300.0, 300.0, 300.0}) {
    wizard().SpecialSkillWizard_PositionXL.push_back(x);
    wizard().SpecialSkillWizard_PositionYL.push_back(272);
  }
  wizard().BasicSpeedV = wizard().RawSpeedV = 0;   // it never gets there
  SpecialSkillWizardMoveSc(wizard(), g());
  frames(149);
  EXPECT_EQ(wizard().SpecialSkillIngKey + wizard().SpecialSkillCheckKey, 1 + 1);
  frames(2);
  EXPECT_EQ(wizard().SpecialSkillIngKey + wizard().SpecialSkillCheckKey + wizard().SpecialSkillKey, 0);
  EXPECT_TRUE(wizard().SpecialSkillWizard_PositionXL.empty());
  EXPECT_EQ(cell(300, 272), battle::Tile2Open);
  EXPECT_EQ(wizard().ArmyUnitL, NameList{"Spain"});
  // Once a ball has landed, an order that calls the skill off spends the general.
  ready();
  for (double x : {80.0, 140.0, 140.0}) {
    wizard().SpecialSkillWizard_PositionXL.push_back(x);
    wizard().SpecialSkillWizard_PositionYL.push_back(wizard().y);
  }
  SpecialSkillWizardMoveSc(wizard(), g());
  ASSERT_TRUE(s.until([&] { return wizard().SpecialSkillWizardSubtractKey == 1; }, 60));
  ArmyControlSc(wizard(), 60, 300);
  EXPECT_TRUE(wizard().ArmyUnitL.empty());
  EXPECT_TRUE(wizard().SpecialSkillWizard_PositionXL.empty());
}

// The enemy wizard keeps its two side points through its approach orders and
// lands three balls: on the target and 34 to either side of it.
TEST_F(FireBall, TheEnemyWizardLandsThree) {
  const eng::Handle eh = Fielded(*s.game, 0, "Wand", "Wand", 300, 272, 2, 2);
  const eng::Handle th = Fielded(*s.game, 1, "Warriors", "Warriors", 150, 272);
  frames(1);
  // Out of the command's own passes: this test runs them by hand.
  std::erase(g().Battle.EnemyBossOL, eh);
  ArmyO& w = *army(eh);
  ArmyO& t = *army(th);
  w.ArmyUnitL = {"Spain"};
  w.SkillUsePossibilitySc();
  w.AiSkillTriggerKey = 1;
  // Passes of the skill approach as the enemy command runs them: orders, then the points.
  const double tx = t.x, ty = t.y;
  ArmyControlSc(w, tx + 96, ty);
  EnemyFireBallPointsSc(w, tx, ty);
  EXPECT_EQ(w.TileChangeX, tx);
  ASSERT_EQ(w.SpecialSkillWizard_PositionXL, (NumberList{tx + 34, tx - 34}));
  // The readied skill's order empties the lists; the next call records them again.
  w.SpecialSkillReadyKey = 1;
  ArmyControlSc(w, tx + 96, ty);
  EXPECT_TRUE(w.SpecialSkillWizard_PositionXL.empty());
  EnemyFireBallPointsSc(w, t.x + 20, t.y);   // the target moved: the first point stays
  EXPECT_EQ(w.TileChangeX, tx);
  ASSERT_EQ(w.SpecialSkillWizard_PositionXL, (NumberList{tx + 34, tx - 34}));
  ASSERT_EQ(w.SpecialSkillIngKey, 1);
  for (eng::Handle h : {th}) army(h)->StopKey = 1;
  ASSERT_TRUE(s.until([&] { return cell(tx - 34, ty) == battle::Tile2Fire; }, 600));
  for (double x : {tx, tx + 34}) EXPECT_EQ(cell(x, ty), battle::Tile2Fire) << x;
  frames(1);
  EXPECT_TRUE(w.ArmyUnitL.empty());
  EXPECT_EQ(w.SpecialSkillIngKey + w.SpecialSkillKey + w.AiSkillTriggerEndKey, 0);
}

}  // namespace
