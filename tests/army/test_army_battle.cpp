// Armies in the battle room: removal and its causes, the player's skill aim,
// the double tap and its lapse, and the tap area.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <random>
#include <vector>

#include "../battle/battle_fixture.h"
#include "army/army_helpers.h"
#include "army/battle_skills.h"

namespace {

class ArmyBattle : public battlet::BattleRoom {
 protected:
  // France holds one general, the land "Spain", of the "Warriors" class.
  void giveGeneral() {
    CountryRow* land = g().country("Spain");
    ASSERT_NE(land, nullptr);
    land->UnitV = 3;
    land->LvV = 1;
    land->ClassIndexV = "Warriors";
    g().country("France")->UnitsOrderBattleL = {"Spain"};
  }
  ArmyO* ourBoss() { return g().Battle.ArmyBossOL.empty() ? nullptr : army(g().Battle.ArmyBossOL[0]); }
  ArmyO* enemyBoss() {
    for (eng::Handle h : g().Battle.EnemyBossOL)
      if (ArmyO* a = army(h)) return a;
    return nullptr;
  }
};

TEST_F(ArmyBattle, ASpentWillRemovesTheSideWithoutABeat) {
  enter({.troops = 100, .enemyTroops = 100, .lands = 4});
  deployCommanderAndStart();
  ASSERT_FALSE(g().Battle.EnemyAllOL.empty());
  g().Battle.EWillV = 0;
  frames(2);
  EXPECT_EQ(g().Battle.AttackDrawKey, 0);
  EXPECT_TRUE(g().Battle.EnemyAllOL.empty());
  EXPECT_GT(e().count("ExtinctionO"), 0u);
}

TEST_F(ArmyBattle, AFallInBattleHalvesWillAndTakesItsGeneralsTheRoomEndDoesNot) {
  enter({.troops = 100, .enemyTroops = 100, .lands = 4});
  giveGeneral();
  deployCommanderAndStart();
  frames(1);
  ArmyO* boss = ourBoss();
  ASSERT_NE(boss, nullptr);
  ASSERT_EQ(boss->ArmyUnitL, NameList{"Spain"});
  const double will = g().WillV;
  // The room ends: no halving, no generals lost.
  e().gotoRoom("room0");
  frames(1);
  EXPECT_EQ(g().WillV, will);
  EXPECT_EQ(g().country("France")->UnitsOrderBattleL, NameList{"Spain"});
}

TEST_F(ArmyBattle, AMainCommandersDeathHalvesTheWillAndDropsItsGenerals) {
  enter({.troops = 100, .enemyTroops = 100, .lands = 4});
  giveGeneral();
  deployCommanderAndStart();
  frames(1);
  ArmyO* boss = ourBoss();
  ASSERT_NE(boss, nullptr);
  const double will = g().WillV;
  const std::size_t marks = e().count("ExtinctionO");
  g().Battle.PressID = boss->handle();
  g().Battle.PressKey1 = 1;
  e().destroy(boss->handle());
  EXPECT_DOUBLE_EQ(g().WillV, will / 2);
  EXPECT_TRUE(g().country("France")->UnitsOrderBattleL.empty());
  EXPECT_TRUE(g().Battle.ArmyBossOL.empty());
  EXPECT_FALSE(g().Battle.PressID);
  EXPECT_EQ(g().Battle.PressKey1, 0);
  EXPECT_EQ(g().Battle.AIOperationKey, 1);
  EXPECT_EQ(e().count("ExtinctionO"), marks + 1);
}

TEST_F(ArmyBattle, AMonsterArmysFallDeletesNoCountrysGenerals) {
  enter({.troops = 100, .lands = 4, .attack = false, .monsterDefeats = 3});
  g().country("France")->UnitsOrderBattleL = {"Spain"};
  tapRoom(250, 200);  // the defender deploys on the right half
  ASSERT_TRUE(run("tap-instance BattleStartButtonO"));
  ASSERT_EQ(g().Battle.BattleStartKey, 1);
  ArmyO* monster = enemyBoss();
  ASSERT_NE(monster, nullptr);
  monster->ArmyUnitL = {"Spain"};
  e().destroy(monster->handle());
  EXPECT_EQ(g().country("France")->UnitsOrderBattleL, NameList{"Spain"});
}

TEST_F(ArmyBattle, OnlyThePlayersOwnArmiesClearThePlayersAim) {
  enter({.troops = 100, .enemyTroops = 100, .lands = 4});
  deployCommanderAndStart();
  ArmyO* ours = ourBoss();
  ArmyO* theirs = enemyBoss();
  ASSERT_TRUE(ours && theirs);
  auto aim = [&] {
    g().Battle.SpecialSkillTargetid_Our = ours->handle();
    g().Battle.SpecialSkillTargetKey_Our = 1;
  };
  // An enemy commander's order while its skill runs, its skill end and its time-out.
  aim();
  theirs->SpecialSkillIngKey = 1;
  ArmyControlSc(*theirs, 200, 272);
  EXPECT_EQ(g().Battle.SpecialSkillTargetKey_Our, 1);
  theirs->SpecialSkillIngKey = 1;
  theirs->setTimer(6, 1);
  frames(1);
  EXPECT_EQ(g().Battle.SpecialSkillTargetKey_Our, 1);
  EXPECT_EQ(theirs->SpecialSkillIngKey, 0);
  // The player's own commander clears it.
  ours->SpecialSkillIngKey = 1;
  ArmyControlSc(*ours, 100, 272);
  EXPECT_EQ(g().Battle.SpecialSkillTargetKey_Our, 0);
  EXPECT_FALSE(g().Battle.SpecialSkillTargetid_Our);
}

TEST_F(ArmyBattle, ADoubleTapReadiesTheSkillThatLapsesUnspent) {
  enter({.troops = 100, .enemyTroops = 100, .lands = 4});
  giveGeneral();
  deployCommanderAndStart();
  frames(1);
  ArmyO* boss = ourBoss();
  ASSERT_NE(boss, nullptr);
  const double bx = boss->x, by = boss->y;
  tapRoom(bx, by);
  EXPECT_EQ(boss->SpecialSkillOnKey, 1);
  EXPECT_EQ(g().Battle.PressID, boss->handle());
  frames(3);  // a finger's pause between the two taps, inside 30/70 of a second
  tapRoom(bx, by);
  frames(2);
  EXPECT_EQ(boss->SpecialSkillReadyKey, 1);
  EXPECT_EQ(g().Battle.SpecialSkillScreenKey, 1);
  EXPECT_EQ(g().Battle.SpecialSkillScreenArmyOID, boss->handle());
  EXPECT_EQ(g().Battle.SpecialSkillTargetid_Our, boss->handle());
  EXPECT_EQ(g().Battle.SpecialSkillTargetKey_Our, 1);  // "Taunt" waits for a target tap
  EXPECT_EQ(e().count("SkillScreenO"), 1u);
  // The field says which army holds the skill, how far it reaches and what
  // it waits for, so that a tap that misses is not a silent one.
  auto asked = [&] {
    int n = 0;
    for (const eng::DrawCommand& c : s.drawn())
      if (c.op == eng::DrawOp::Text && c.text == "Taunt: tap an enemy") ++n;
    return n;
  };
  auto reachRing = [&] {
    for (const eng::DrawCommand& c : s.drawn())
      if (c.op == eng::DrawOp::Circle && std::abs(c.x - boss->x) < 1e-9 && std::abs(c.y - boss->y) < 1e-9 &&
          std::abs(c.radius - army::SkillDistance("Taunt")) < 1e-9)
        return true;
    return false;
  };
  EXPECT_EQ(boss->ClassSkillV1, "Taunt");
  EXPECT_GT(asked(), 0);
  EXPECT_TRUE(reachRing());
  // 1.5 s with no order: the skill lapses, the screen is asked to end, nothing is spent.
  frames(45);
  EXPECT_EQ(asked(), 0) << "gone with the skill";
  EXPECT_FALSE(reachRing());
  EXPECT_EQ(boss->SpecialSkillReadyKey, 0);
  EXPECT_EQ(g().Battle.SpecialSkillScreenEndKey, 1);
  EXPECT_EQ(boss->ArmyUnitL, NameList{"Spain"});
}

// Two lines locked in melee still read as two sides: every army stands on a
// ring in its side's colour, and its health bar is a readable band framed
// in that colour.
TEST_F(ArmyBattle, EachSideIsDrawnInItsOwnColour) {
  enter({.troops = 100, .enemyTroops = 100, .lands = 4});
  deployCommanderAndStart();
  frames(2);
  const eng::Colour blue = eng::MakeColour(40, 90, 255), red = eng::MakeColour(230, 30, 30);
  auto ringOf = [&](const ArmyO& a) {
    for (const eng::DrawCommand& c : s.drawn())
      if (c.op == eng::DrawOp::Ellipse && c.outline && std::abs((c.x + c.x2) / 2 - a.x) < 1e-6 &&
          std::abs((c.y + c.y2) / 2 - a.y) < 1e-6)
        return (c.state.colour & 0xFFFFFF);
    return eng::Colour{0};
  };
  auto barHeight = [&](const ArmyO& a) {
    for (const eng::DrawCommand& c : s.drawn())
      if (c.op == eng::DrawOp::HealthBar && std::abs((c.x + c.x2) / 2 - a.x) < 0.2 * a.CollisionWidthV + 4)
        return c.y2 - c.y;
    return 0.0;
  };
  int sides[2] = {0, 0};
  for (const auto* list : {&g().Battle.ArmyAllOL, &g().Battle.EnemyAllOL})
    for (eng::Handle h : *list) {
      const ArmyO* a = army(h);
      if (!a || (a->OurV == 0 && a->VisibleKey == 0)) continue;
      SCOPED_TRACE(a->OurV == 1 ? "ours" : "theirs");
      EXPECT_EQ(ringOf(*a), (a->OurV == 1 ? blue : red) & 0xFFFFFF);
      EXPECT_GE(barHeight(*a), 4);
      ++sides[a->OurV == 1 ? 0 : 1];
    }
  EXPECT_GT(sides[0], 0);
  EXPECT_GT(sides[1], 0);
}

// The double-tap window is 30/70 of a second, 12.86 frames: a second release
// 12 frames after the first readies the skill; one 13 or more frames after is
// a new first tap, which opens a new window.
TEST_F(ArmyBattle, TheDoubleTapWindowEdge) {
  enter({.troops = 100, .enemyTroops = 100, .lands = 4});
  giveGeneral();
  deployCommanderAndStart();
  frames(1);
  ArmyO* boss = ourBoss();
  ASSERT_NE(boss, nullptr);
  const double bx = boss->x, by = boss->y;
  // Frames from the first release to the second; a tap is a press frame and a release frame.
  struct Row { int gap; bool readies; } rows[] = {{5, true}, {12, true}, {13, false}, {16, false}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.gap);
    ASSERT_EQ(boss->SpecialSkillOnKey + boss->SpecialSkillReadyKey, 0);
    tapRoom(bx, by);
    ASSERT_EQ(boss->SpecialSkillOnKey, 1);
    frames(r.gap - 2);
    tapRoom(bx, by);
    frames(2);
    EXPECT_EQ(boss->SpecialSkillReadyKey, r.readies ? 1 : 0);
    EXPECT_EQ(boss->SpecialSkillOnKey, r.readies ? 0 : 1);   // a late tap opens a new window
    frames(60);   // the ready skill lapses, the new window closes
  }
  EXPECT_EQ(boss->ArmyUnitL, NameList{"Spain"});
}

TEST_F(ArmyBattle, NoGeneralOfTheClassOpensNoWindow) {
  enter({.troops = 100, .enemyTroops = 100, .lands = 4});
  deployCommanderAndStart();
  frames(1);
  ArmyO* boss = ourBoss();
  ASSERT_NE(boss, nullptr);
  tapRoom(boss->x, boss->y);
  EXPECT_EQ(boss->SpecialSkillOnKey, 0);
  EXPECT_EQ(g().Battle.PressID, boss->handle());  // still selected
}

TEST_F(ArmyBattle, TapAreaAndSpeedFollowTheRecordNotTheArt) {
  enter({.troops = 100, .enemyTroops = 100, .lands = 4});
  deployCommanderAndStart();
  ArmyO* boss = ourBoss();
  ASSERT_NE(boss, nullptr);
  EXPECT_EQ(boss->CollisionWidthV, 24);
  EXPECT_TRUE(boss->hitTest(boss->x + 12, boss->y - 12));
  EXPECT_FALSE(boss->hitTest(boss->x + 12.5, boss->y));
  for (eng::Handle h : g().Battle.EnemyOL)
    if (ArmyO* a = army(h)) {
      EXPECT_EQ(a->CollisionWidthV, 16);
      EXPECT_TRUE(a->hitTest(a->x + 8, a->y));
      EXPECT_FALSE(a->hitTest(a->x + 8.5, a->y));
      break;
    }
  // A commander whose front half is gone takes the back half's base speed.
  boss->BasicSpeedV2 = 0.7;
  boss->HpV1 = 0;
  frames(1);
  EXPECT_EQ(boss->BasicSpeedV, 0.7);
}

TEST_F(ArmyBattle, PenetrationRollAndTheChargesEnd) {
  enter({.troops = 100, .enemyTroops = 100, .lands = 4});
  deployCommanderAndStart();
  ArmyO* boss = ourBoss();
  ArmyO* foe = enemyBoss();
  ASSERT_TRUE(boss && foe);
  // An empty front pool always lets the charge through; a wall of hit points never.
  foe->HpV1 = 0;
  for (int i = 0; i < 20; ++i) EXPECT_TRUE(boss->PenetrationRollSc(*foe));
  foe->HpV1 = foe->HpV2 = 1e15;
  for (int i = 0; i < 20; ++i) EXPECT_FALSE(boss->PenetrationRollSc(*foe));
  EXPECT_EQ(foe->HpV1, 1e15);  // a trial changes no pool
  // A charge ends once farther than twice its footprint from where it began.
  boss->ClassSkillV1 = "Charge";
  boss->SpecialSkillKey = 1;
  boss->SpecialSkillStartX = boss->x - 64.5;
  boss->SpecialSkillStartY = boss->y;
  boss->ArmySpeedSc(boss->RawSpeedV);
  EXPECT_EQ(boss->SpecialSkillKey, 0);
  EXPECT_EQ(boss->SpecialSkillEndKey, 1);
}

TEST_F(ArmyBattle, AStrikeAfterAChangeIsTheFreshStrike) {
  // An army keeps the costly terms of its last strikes with their inputs;
  // once its soldiers, its target's place or its facing change, the strike
  // must be the one an army that never struck before would make.
  enter({.troops = 100, .enemyTroops = 100, .lands = 4});
  deployCommanderAndStart();
  ArmyO* boss = ourBoss();
  ArmyO* foe = enemyBoss();
  ASSERT_TRUE(boss && foe);
  foe->x = boss->x + 12;
  foe->y = boss->y;
  foe->HpV1 = foe->HpV2 = 1e6;
  struct Strike {
    double damage, attackAngle, defenceAngle;
  };
  auto strike = [&] {
    boss->PenetrationRollSc(*foe);
    return Strike{boss->AttackDamageV, boss->AttackAngleV, boss->DeffAngleV};
  };
  auto forget = [&] {
    for (auto& half : boss->troopTermMemo)
      for (auto& kind : half) kind = {};
    boss->directionTo = {};
    boss->distanceTo = {};
    boss->kingAttackMemo = {};
  };
  const Strike before = strike();
  struct Change {
    const char* what;
    std::function<void()> apply;
  } changes[] = {
      {"soldiers", [&] { boss->HpV1 *= 3, boss->HpV2 *= 3; }},
      {"target's place", [&] { foe->y += 5; }},
      {"facing", [&] { boss->AngleV_Adjust = AngleSC(boss->AngleV_Adjust + 40); }},
      {"king's attack", [&] { g().Adventure.MainKingAttackV += 5000; }},
  };
  Strike last = before;
  for (const Change& c : changes) {
    c.apply();
    const Strike warm = strike();
    forget();
    const Strike fresh = strike();
    EXPECT_EQ(warm.damage, fresh.damage) << c.what;
    EXPECT_EQ(warm.attackAngle, fresh.attackAngle) << c.what;
    EXPECT_EQ(warm.defenceAngle, fresh.defenceAngle) << c.what;
    EXPECT_NE(warm.damage, last.damage) << c.what << " changed nothing to test";
    last = warm;
  }
}

TEST_F(ArmyBattle, TheSpeakersFallFreesTheSpeechLock) {
  enter({.troops = 100, .enemyTroops = 100, .lands = 4});
  deployCommanderAndStart();
  ArmyO* foe = enemyBoss();
  ASSERT_NE(foe, nullptr);
  g().Battle.BattleDalogueKey = foe->BattleDalogueKey = 1;
  e().destroy(foe->handle());
  EXPECT_EQ(g().Battle.BattleDalogueKey, 0);
}

// A speech bubble ends above its army's health bar and banner, for armies of
// either size, ours and the enemy's when in sight.
TEST_F(ArmyBattle, ASpeechStandsAboveTheHealthBarAndTheBanner) {
  enter({.troops = 100, .enemyTroops = 100, .lands = 4});
  deployCommanderAndStart();
  frames(1);
  std::vector<ArmyO*> speakers{ourBoss()};
  ASSERT_NE(speakers.front(), nullptr);
  for (eng::Handle h : g().Battle.EnemyAllOL)
    if (ArmyO* a = army(h); a && a->VisibleKey == 1) {
      speakers.push_back(a);
      break;
    }
  const std::string words = "For the crown and the land";
  for (ArmyO* who : speakers) {
    for (double width : {16.0, 40.0}) {
      SCOPED_TRACE(testing::Message() << (who->OurV == 1 ? "ours " : "enemy ") << width);
      who->CollisionWidthV = width;
      who->ShortAttackOnKey = who->LongAttackOnKey = 0;
      g().Battle.BattleDalogueKey = who->BattleDalogueKey = 1;
      who->DialogueTextV = words;
      frames(1);
      double bottom = -1, top = 1e9;
      int bars = 0;
      for (const eng::DrawCommand& c : e().draw().commands()) {
        if (c.space != eng::Space::Room) continue;
        if (c.op == eng::DrawOp::Text && c.text == words && (c.state.colour & 0xFFFFFF) == 0) bottom = c.y;
        const bool near = std::abs(c.x - who->x) < width + 12 && std::abs(c.y - who->y) < width + 12;
        if (!near || (c.op != eng::DrawOp::Rect && c.op != eng::DrawOp::Triangle)) continue;
        top = std::min({top, c.y, c.op == eng::DrawOp::Rect ? c.y2 : std::min(c.y2, c.y3)});
        bars += c.op == eng::DrawOp::Rect;
      }
      ASSERT_GE(bottom, 0) << "no speech drawn";
      ASSERT_GT(bars, 0) << "no health bar drawn";
      EXPECT_LE(bottom, top) << "the speech ends at " << bottom << ", under the bar or banner from " << top;
      g().Battle.BattleDalogueKey = who->BattleDalogueKey = 0;
    }
  }
}

// Before the battle the castle's hit points stand above the castle and above
// the health bar and banner of a commander standing on it, small or large,
// at its middle or on its battlements.
TEST_F(ArmyBattle, TheCastlesHitPointsStandAboveACommanderOnIt) {
  enter({.troops = 100, .enemyTroops = 100, .lands = 4});
  frames(1);
  ASSERT_EQ(g().Battle.BattleStartKey, 0);
  ASSERT_FALSE(g().Battle.EnemyAllOL.empty());
  ArmyO* foe = army(g().Battle.EnemyAllOL.front());
  ASSERT_NE(foe, nullptr);
  Castle_BattleRO& keep = castle();
  struct Case {
    double dy, width;  // the commander's place above the castle's centre, its size
  } cases[] = {{0, 16}, {0, 40}, {0, 64}, {-30, 24}, {-30, 40}};
  for (const Case& k : cases) {
    const double width = k.width;
    SCOPED_TRACE(testing::Message() << k.dy << " " << width);
    foe->x = keep.x;
    foe->y = keep.y + k.dy;
    foe->CollisionWidthV = width;
    foe->VisibleKey = 1;
    frames(1);
    const std::string hp = eng::NumberText(std::ceil(keep.HpV));
    double bottom = 1e9, top = 1e9;
    for (const eng::DrawCommand& c : e().draw().commands()) {
      if (c.space != eng::Space::Room) continue;
      if (c.op == eng::DrawOp::Text && c.text == hp && std::abs(c.x - keep.x) < 40) bottom = std::min(bottom, c.y);
      if (c.y > foe->y) continue;
      // The commander's own bar (centred on it) and banner (right of it).
      if (c.op == eng::DrawOp::Rect && std::abs((c.x + c.x2) / 2 - foe->x) < width / 4)
        top = std::min(top, c.y);
      if (c.op == eng::DrawOp::Triangle && c.x >= foe->x - 2 && c.x <= foe->x + width)
        top = std::min({top, c.y, c.y2, c.y3});
    }
    ASSERT_LT(bottom, 1e9) << "no hit points drawn";
    ASSERT_LT(top, 1e9) << "no health bar drawn";
    EXPECT_LE(bottom + 1, top) << "the label ends at " << bottom << ", under the bar or banner from " << top;
    EXPECT_LE(bottom + 1, keep.y - 36) << "on the castle";
  }
}

// The generals of the battle order are shared out during deployment: each
// army of a general's unit class holds at most ceil(G / (H / 2)) of them (G
// generals of that class, H halves of it on the side); a commander takes one
// from the line, a line army from one farther from the middle of the line.
class Generals : public ArmyBattle {
 protected:
  struct General { const char* land; const char* cls; };
  struct Army { double kind, boss; const char *front, *back; NameList holds; };
  // Sizes every army the deployment way for a few frames and gives the
  // generals each holds, in creation order.
  std::vector<NameList> deploy(const std::vector<General>& order, const std::vector<Army>& armies) {
    enter({.troops = 200, .enemyTroops = 100, .lands = 1});
    CountryRow& fr = *g().country("France");
    for (const char* cls : {"Bow", "Spear"}) {
      fr.TroopsClassIndexL.push_back(cls);
      fr.TroopsL.push_back(200);
    }
    fr.UnitsOrderBattleL.clear();
    for (const General& gen : order) {
      CountryRow* land = g().country(gen.land);
      EXPECT_NE(land, nullptr) << gen.land;
      if (!land) return {};
      land->UnitV = 3;
      land->LvV = 1;
      land->ClassIndexV = gen.cls;
      fr.UnitsOrderBattleL.push_back(gen.land);
    }
    g().Battle.BattleStartStepV = 5;   // every step placed: no undo removes an army
    std::vector<eng::Handle> hs;
    double y = 150;
    for (const Army& a : armies) {
      hs.push_back(MakeArmy(*s.game, 1, a.kind, a.boss, a.front, a.back, 60, y += 25));
      if (ArmyO* made = army(hs.back())) {
        made->ArmyUnitL = a.holds;
        made->ArmyUnitSkillL.assign(a.holds.size(), 0);
      }
    }
    frames(3);
    std::vector<NameList> held;
    for (eng::Handle h : hs) held.push_back(army(h) ? army(h)->ArmyUnitL : NameList{"(removed)"});
    return held;
  }
};

TEST_F(Generals, SharedByTheCapRuleAtDeployment) {
  const double kLine = 1, kBoss = 2;
  struct Case {
    const char* what;
    std::vector<General> order;
    std::vector<Army> armies;
    std::vector<NameList> held;
  } cases[] = {
      {"three sword lines: cap 1, the second general to the middle army",
       {{"Spain", "Warriors"}, {"Italy", "Warriors"}},
       {{kBoss, 0, "Warriors", "Warriors", {}}, {kLine, 1, "Warriors", "Warriors", {}},
        {kLine, 1, "Warriors", "Warriors", {}}, {kLine, 1, "Warriors", "Warriors", {}}},
       {{"Spain"}, {}, {"Italy"}, {}}},
      {"a second commander takes its class's general from the line",
       {{"Spain", "Warriors"}, {"Italy", "Bow"}},
       {{kBoss, 0, "Warriors", "Warriors", {}}, {kLine, 1, "Bow", "Bow", {}}, {kLine, 1, "Bow", "Bow", {}},
        {kBoss, 2, "Bow", "Bow", {}}},
       {{"Spain"}, {}, {}, {"Italy"}}},
      {"the main commander holds the first general whatever its class; cap 2 over three archer halves",
       {{"Spain", "Warriors"}, {"Italy", "Bow"}, {"Poland", "Bow"}},
       {{kBoss, 0, "Bow", "Bow", {}}, {kLine, 1, "Warriors", "Bow", {}}},
       {{"Spain", "Italy"}, {"Poland"}}},
      {"an army over its cap drops its last general; a commander's is never taken by a line army",
       {{"Spain", "Warriors"}, {"Italy", "Warriors"}, {"Poland", "Warriors"}},
       {{kBoss, 0, "Warriors", "Warriors", {}}, {kLine, 1, "Warriors", "Warriors", {"Italy", "Poland"}},
        {kLine, 1, "Warriors", "Warriors", {}}, {kLine, 1, "Warriors", "Warriors", {}},
        {kLine, 1, "Warriors", "Warriors", {}}},
       {{"Spain"}, {}, {}, {"Italy"}, {"Poland"}}},
      {"a general of no army's class stays unheld",
       {{"Spain", "Warriors"}, {"Italy", "Spear"}},
       {{kBoss, 0, "Warriors", "Warriors", {}}, {kLine, 1, "Bow", "Bow", {}}},
       {{"Spain"}, {}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(deploy(c.order, c.armies), c.held);
  }
}

// With its general shared out at deployment, a second commander readies its
// skill by a double tap once the battle runs.
TEST_F(Generals, ASecondCommanderHoldingItsGeneralCanUseItsSkill) {
  const std::vector<NameList> held = deploy({{"Spain", "Warriors"}, {"Italy", "Bow"}},
                                            {{2, 0, "Warriors", "Warriors", {}}, {2, 2, "Bow", "Bow", {}}});
  ASSERT_EQ(held, (std::vector<NameList>{{"Spain"}, {"Italy"}}));
  ASSERT_TRUE(run("tap-instance BattleStartButtonO"));
  frames(1);
  ArmyO* second = nullptr;
  for (eng::Handle h : g().Battle.ArmyBossOL)
    if (army(h) && army(h)->BossV == 2) second = army(h);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->ArmyUnitL, NameList{"Italy"});
  const double x = second->x, y = second->y;
  tapRoom(x, y);
  frames(3);
  tapRoom(x, y);
  frames(2);
  EXPECT_EQ(second->SpecialSkillReadyKey, 1);
  EXPECT_EQ(g().Battle.SpecialSkillScreenArmyOID, second->handle());
}

// The distance comparisons that mostly skip the square root answer as the
// distance itself would: on both sides of the limit down to the last place,
// and where squares would mislead (a limit at zero, negative, tiny or huge,
// coordinates not a number or infinite); so does the spacing pass's
// comparison of two distances.
TEST(ArmyDistance, ComparisonsAnswerAsTheDistanceWould) {
  struct Point : eng::Instance {};
  Point a, b;
  auto check = [&](double limit) {
    const double d = std::hypot(a.x - b.x, a.y - b.y);
    EXPECT_EQ(DistBelow(a, b, limit), d < limit) << a.x << " " << a.y << " " << b.x << " " << b.y << " " << limit;
    EXPECT_EQ(DistAtMost(a, b, limit), d <= limit) << limit;
    EXPECT_EQ(DistAbove(a, b, limit), d > limit) << limit;
    EXPECT_EQ(DistAtLeast(a, b, limit), d >= limit) << limit;
  };
  // The spacing pass's "farther than": two offsets against each other.
  auto checkFarther = [](double ax, double ay, double bx, double by) {
    EXPECT_EQ(FartherThan(ax, ay, bx, by), std::hypot(ax, ay) > std::hypot(bx, by))
        << ax << " " << ay << " " << bx << " " << by;
    EXPECT_EQ(FartherThan(bx, by, ax, ay), std::hypot(bx, by) > std::hypot(ax, ay));
  };
  // Points a distance from the limit of a few units in the last place to a
  // thousandth, either way, at the field's scale.
  std::mt19937_64 rng(7);
  std::uniform_real_distribution<double> place(0, 600), angle(0, 6.283185307179586), limit(0.5, 200);
  for (int i = 0; i < 20000; ++i) {
    const double L = limit(rng), t = angle(rng), rel = std::ldexp(1.0, -static_cast<int>(rng() % 50 + 2));
    const double r = L * (rng() % 2 ? 1 + rel : 1 - rel);
    a.x = place(rng), a.y = place(rng);
    b.x = a.x + r * std::cos(t), b.y = a.y + r * std::sin(t);
    check(L);
    check(std::hypot(a.x - b.x, a.y - b.y));  // exactly at the limit
    check(std::nextafter(std::hypot(a.x - b.x, a.y - b.y), 0.0));
    // The same length turned another way, a few units in the last place to
    // a thousandth longer or shorter.
    const double u = angle(rng);
    checkFarther(b.x - a.x, b.y - a.y, L * std::cos(u), L * std::sin(u));
    checkFarther(b.x - a.x, b.y - a.y, b.y - a.y, b.x - a.x);
  }
  const double inf = std::numeric_limits<double>::infinity(), nan = std::numeric_limits<double>::quiet_NaN();
  struct Case { double ax, ay, bx, by, limit; } cases[] = {
      {0, 0, 0, 0, 0},       {0, 0, 3, 4, 5},      {0, 0, 3, 4, -1},   {0, 0, 3, 4, 1e-200}, {0, 0, 1e-160, 0, 1e-160},
      {0, 0, 1e200, 0, 1e300}, {0, 0, 1e200, 1e200, 1e99}, {nan, 0, 0, 0, 5}, {0, 0, inf, nan, 5},
      {0, 0, inf, 0, inf},   {0, 0, 3, 4, nan},    {0, 0, 3, 4, inf},  {-inf, 0, inf, 0, 1e50}};
  for (const Case& c : cases) {
    a.x = c.ax, a.y = c.ay, b.x = c.bx, b.y = c.by;
    check(c.limit);
    checkFarther(c.ax - c.bx, c.ay - c.by, c.limit, 0);
  }
}

// The army type test by exact type: armies are armies, the castle and the
// controller are not, nor is no instance.
TEST_F(ArmyBattle, TheArmyTestKnowsArmiesFromTheCastleAndTheController) {
  enter({.troops = 100, .enemyTroops = 100, .lands = 4});
  ASSERT_FALSE(g().Battle.EnemyAllOL.empty());
  for (eng::Handle h : g().Battle.EnemyAllOL) EXPECT_EQ(ArmyAt(e(), h), army(h));
  EXPECT_NE(ArmyAt(e(), g().Battle.EnemyAllOL.front()), nullptr);
  EXPECT_EQ(AsArmy(static_cast<eng::Instance*>(&castle())), nullptr);
  EXPECT_EQ(AsArmy(static_cast<const eng::Instance*>(&sys())), nullptr);
  EXPECT_EQ(AsArmy(static_cast<eng::Instance*>(nullptr)), nullptr);
  EXPECT_EQ(ArmyAt(e(), castle().handle()), nullptr);
}

// An army's body pictures are named by number through interned names kept
// for the number: a picture changed in battle (a wiped-out front takes the
// back class's) draws under its new name from the next frame.
TEST_F(ArmyBattle, AChangedBodyPictureDrawsUnderItsNewName) {
  enter({.troops = 100, .enemyTroops = 100, .lands = 4});
  deployCommanderAndStart();
  frames(2);
  ArmyO* a = ourBoss();
  ASSERT_NE(a, nullptr);
  auto named = [&](int number) {
    const std::string name = army::PictureName(number);
    int n = 0;
    for (const eng::DrawCommand& c : s.drawn()) n += c.op == eng::DrawOp::Sprite && c.sprite == name;
    return n;
  };
  const int before = a->pictures.ArmySpriteV1, shown = named(before);
  EXPECT_GT(shown, 0);
  EXPECT_EQ(named(9876), 0);
  a->pictures.ArmySpriteV1 = 9876;
  frames(1);
  EXPECT_GT(named(9876), 0);
  EXPECT_LT(named(before), shown);
  // Drawn through another Draw, the army names its sprites in that Draw's
  // table, and the engine's kept names outlive it.
  {
    eng::Draw other;
    a->onDraw(other);
    int covers = 0, bodies = 0;
    for (const eng::DrawCommand& c : other.commands()) {
      covers += c.sprite == "ArmyS_Cover";
      bodies += c.sprite == army::PictureName(9876);
    }
    EXPECT_EQ(covers, 1);
    EXPECT_GT(bodies, 0);
  }
  frames(1);
  EXPECT_GT(named(9876), 0);
}

TEST(ArmyOrder, MiddleOut) {
  struct Case { int count; std::vector<int> order; } cases[] = {
      {9, {4, 3, 5, 2, 6, 1, 7, 0, 8}}, {4, {2, 1, 3, 0}}, {2, {1, 0}}, {1, {0}}};
  for (const Case& c : cases) {
    std::vector<int> got;
    for (int n = 0; n < c.count; ++n) got.push_back(CountMiddleSc(n, c.count));
    EXPECT_EQ(got, c.order) << c.count;
  }
}

}  // namespace
