// Attacks on the player and revolts as countdowns in a running game of
// France: the hold until the first release, the defence by a tap in time,
// a countdown left to run out, the box, the blinking frame, the compass, and
// the faults mended on the way (a stale defence flag, an attacker with no
// land of the player beside it, rolls repeated after a return to the map,
// a visit's seconds lost when the rate changes).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>

#include "../map/layout_boxes.h"
#include "../map/running_game.h"
#include "ai/compass.h"
#include "ai/ai_system.h"
#include "map/map.h"
#include "map/map_objects.h"
#include "quests/notice_board.h"

namespace {

class Countdowns : public mapt::RunningGame {
 protected:
  AISystemO& ai() { return *s.engine().get<AISystemO>(s.engine().all("AISystemO").at(0)); }
  NoticeBoardO* notice() {
    auto all = s.engine().all("NoticeBoardO");
    return all.empty() ? nullptr : s.engine().get<NoticeBoardO>(all.front());
  }
  // End Turn with every rolled capital attacking, up to the first attack.
  void untilAttack() {
    g().AttackRateV = 1;
    ASSERT_TRUE(s.run("tap-instance EndTurnO\n"));
    ASSERT_TRUE(s.until([&] { return g().Turn.WaitingKey == 1; }, 3000));
  }
  // France rules Belgium too, and nobody attacks: the revolt phase rolls it.
  void untilRevolt() {
    g().country("Belgium")->CapitalCountryV = "France";
    g().OrvaneGameInforG.noteChanged();
    g().AttackRateV = 0;
    ASSERT_TRUE(s.run("tap-instance EndTurnO\n"));
    ASSERT_TRUE(s.until([&] { return g().Turn.RevoltingKey == 1; }, 3000));
  }
  double clicks(const std::string& land) { return g().country(land)->ClickNumberV; }
  // Frames, out of EIGHT, in which the red frame is drawn.
  int blinkFrames() {
    int shown = 0;
    for (int i = 0; i < 8; ++i) {
      s.frame();
      shown += s.countDrawn([](const eng::DrawCommand& c) {
                 return c.space == eng::Space::Gui && c.op == eng::DrawOp::Rect && c.x == 0 && c.y == 0 &&
                        c.x2 == 340 && c.y2 == 10 && c.state.alpha > 0;
               }) > 0;
    }
    return shown;
  }
};

TEST_F(Countdowns, AnAttackIsHeldUntilTheFirstReleaseAndATapInTimeProtectsTheLand) {
  untilAttack();
  Global& gl = g();
  EXPECT_EQ(gl.Turn.MyBattleTurnKey, kBattleTurnAttacks);
  EXPECT_EQ(gl.Turn.DefenceCountryV, "France") << "the player's only land";
  const int attacker = gl.countryRow(gl.Turn.AttackCountryV);
  ASSERT_GE(attacker, 0);
  EXPECT_TRUE(IsCapital(gl.OrvaneGameInforG[attacker]));
  EXPECT_TRUE(Contains(gl.OrvaneGameInforG[attacker].NeighbouringL, "France"));
  EXPECT_EQ(gl.Turn.HoldingKey, 1);
  EXPECT_EQ(gl.AI.RevoltNumberTurnV, 1);
  EXPECT_EQ(s.engine().all("CompassO").size(), 1u);
  s.frames(90);
  EXPECT_EQ(ai().timerLeft(0), 450) << "held at 15 seconds of 30 frames";
  EXPECT_EQ(s.guiText("15s"), 1);
  EXPECT_EQ(s.guiText("attacks"), 1);
  EXPECT_EQ(s.guiText(gl.Turn.AttackCountryV), 1);
  // The first release anywhere lets it run.
  ASSERT_TRUE(s.run("tap 300 560\nframes 30\n"));
  EXPECT_EQ(gl.Turn.HoldingKey, 0);
  EXPECT_EQ(s.guiText("14s"), 1);
  const double will = gl.WillV;
  const std::string from = gl.Turn.AttackCountryV;
  ASSERT_TRUE(s.run("tap-country France\nframes 1\n"));
  EXPECT_EQ(gl.Turn.WaitingKey, 0);
  EXPECT_EQ(gl.Turn.AttackCountryV, "-1");
  EXPECT_GT(gl.WillV, will) << "the war will";
  EXPECT_EQ(clicks("France"), 1);
  ASSERT_NE(notice(), nullptr);
  EXPECT_EQ(notice()->text(1), "You protected\nFrance\nfrom\n" + from + ".");
  EXPECT_EQ(gl.Quests.LosingTerritoryV, 0);
}

TEST_F(Countdowns, ACountdownLeftToRunOutFightsTheBattleAndReportsIt) {
  untilAttack();
  Global& gl = g();
  const std::string from = gl.Turn.AttackCountryV;
  ASSERT_TRUE(s.run("countdowns release\nuntil global.WaitingKey == 0 600\n"));
  ASSERT_NE(notice(), nullptr);
  EXPECT_EQ(notice()->WinKey, gl.Turn.NoteWinKey == 1 ? 0 : 1);
  EXPECT_EQ(gl.Quests.LosingTerritoryV, gl.Turn.NoteWinKey);
  if (gl.Turn.NoteWinKey == 1) {
    EXPECT_EQ(notice()->text(1), from + "\noccupied\nFrance.");
  }
  EXPECT_EQ(gl.Turn.NavigationFindingCountryV, "-1");
  EXPECT_EQ(gl.AI.AttackContinueKey, 0);
  EXPECT_EQ(clicks("France"), 0);
}

// Besides the boards (tests/ai/test_countdowns_kept.cpp), a dialogue and a
// quest visit's box, drawn in the attack box's place, hide a running attack:
// it keeps its frames while hidden and counts on once its box is back.
TEST_F(Countdowns, ARunningAttackStandsStillWhileADialogueOrAVisitHidesItsBox) {
  untilAttack();
  Global& gl = g();
  ASSERT_TRUE(s.run("tap 300 560\nframes 30\n"));
  ASSERT_EQ(gl.Turn.HoldingKey, 0);
  const std::string from = gl.Turn.AttackCountryV;
  struct Cover {
    const char* name;
    std::function<void()> cover;
    std::function<bool()> covered;  // run frames while this holds, at most 600
  };
  const Cover covers[] = {
      {"dialogue", [&] { gl.DialogueKey = 1; },
       [&, n = 0]() mutable {
         if (++n < 600) return true;
         gl.DialogueKey = 0;
         return false;
       }},
      // A quest bought during the attack: its visit runs out unanswered.
      {"quest visit",
       [&] {
         gl.Turn.QuestCountryV = "Germany";
         gl.Turn.QuestStartKey = 1;
         s.frame();
       },
       [&] { return gl.Turn.QuestWaitingKey == 1; }},
  };
  for (const Cover& c : covers) {
    SCOPED_TRACE(c.name);
    c.cover();
    s.frame();
    const std::int64_t left = ai().timerLeft(0);
    int frames = 0;
    while (c.covered() && frames < 600) {
      ASSERT_EQ(s.guiText("attacks"), 0);
      s.frame();
      ++frames;
    }
    EXPECT_GT(frames, left) << "long enough to have run out";
    EXPECT_EQ(gl.Turn.WaitingKey, 1);
    EXPECT_EQ(gl.Turn.AttackCountryV, from) << "the same attack, not the next";
    // The frame in which the cover goes shows the box and counts.
    EXPECT_NEAR(static_cast<double>(ai().timerLeft(0)), static_cast<double>(left), 1);
    s.frames(30);
    EXPECT_EQ(s.guiText("attacks"), 1);
    EXPECT_LE(ai().timerLeft(0), left - 30) << "counting again";
  }
}

TEST_F(Countdowns, ATapAfterTheCountdownRanOutIsNoDefenceAndLeavesNoFlag) {
  untilAttack();
  Global& gl = g();
  ASSERT_TRUE(s.run("tap 300 560\nframes 2\n"));
  const eng::Instance* france = nullptr;
  for (eng::Handle h : s.engine().all("CountryPointO"))
    if (auto* m = s.engine().get<CountryPointO>(h); m && m->CountryNameV == "France") france = m;
  ASSERT_NE(france, nullptr);
  const double sx = s.engine().roomToScreenX(france->x), sy = s.engine().roomToScreenY(france->y);
  // The countdown runs out between the press and the release on the land.
  s.runner->press(sx, sy);
  s.frame();
  gl.Turn.WaitingOffLoseKey = 1;
  s.runner->release(sx, sy);
  s.frame();
  EXPECT_EQ(clicks("France"), 0) << "the map refused the defence";
  EXPECT_EQ(gl.Turn.WaitingOffWinKey, 0);
  EXPECT_EQ(gl.Turn.WaitingKey, 0);
}

TEST_F(Countdowns, AFlagLeftByALateTapIsClearedWithTheBattle) {
  untilAttack();
  Global& gl = g();
  ASSERT_TRUE(s.run("tap 300 560\nframes 2\n"));
  gl.Turn.WaitingOffWinKey = 1;
  gl.Turn.WaitingOffLoseKey = 1;
  s.frame();
  EXPECT_EQ(gl.Turn.WaitingKey, 0);
  EXPECT_EQ(gl.Turn.WaitingOffWinKey, 0) << "it would beat the next attack on its first frame";
  ASSERT_NE(notice(), nullptr);
  EXPECT_EQ(notice()->WinKey, gl.Turn.NoteWinKey == 1 ? 0 : 1) << "the battle's outcome, not a defence";
}

TEST_F(Countdowns, AnAttackerWithNoLandOfThePlayerBesideItStartsNothing) {
  Global& gl = g();
  gl.AttackRateV = 1;
  gl.Turn.MyBattleTurnKey = kBattleTurnAttacks;
  gl.country("France")->NeighbouringL = {"Germany"};
  gl.country("Germany")->NeighbouringL = {"Poland"};
  gl.OrvaneGameInforG.noteChanged();
  AISystemO& c = ai();
  c.MyAttackedL.clear();
  AIAttackStep(*s.game, c);
  EXPECT_EQ(c.MyAttackedL, NameList{"Germany"}) << "the roll counts";
  EXPECT_EQ(gl.Turn.WaitingKey, 0);
  EXPECT_EQ(gl.AI.RevoltNumberTurnV, 0);
  AIAttackStep(*s.game, c);
  EXPECT_EQ(gl.Turn.MyBattleTurnKey, kBattleTurnRevolts) << "no candidate left";
}

TEST_F(Countdowns, SixAttacksAndRevoltsATurnAtMost) {
  Global& gl = g();
  gl.AttackRateV = 1;
  gl.AI.RevoltNumberTurnV = 6;
  gl.country("Belgium")->CapitalCountryV = "France";
  gl.country("France")->OcupationCountriesL = {"France", "Belgium"};
  gl.OrvaneGameInforG.noteChanged();
  gl.Turn.MyBattleTurnKey = kBattleTurnAttacks;
  AIAttackStep(*s.game, ai());
  EXPECT_EQ(gl.Turn.WaitingKey, 0);
  EXPECT_EQ(gl.Turn.MyBattleTurnKey, kBattleTurnRevolts);
  AIRevoltStep(*s.game, ai());
  EXPECT_EQ(gl.Turn.RevoltingKey, 0);
  EXPECT_EQ(gl.Turn.MyBattleTurnKey, kBattleTurnEnd);
}

TEST_F(Countdowns, RollsOfThePhaseSurviveAReturnToTheMapRoom) {
  Global& gl = g();
  gl.AttackRateV = 0;
  ASSERT_TRUE(s.run("tap-instance EndTurnO\n"));
  ASSERT_TRUE(s.until([&] { return gl.Turn.MyBattleTurnKey == kBattleTurnAttacks && !ai().MyAttackedL.empty(); }, 3000));
  const NameList rolled = ai().MyAttackedL;
  s.engine().gotoRoom("TechTreeRoom");
  s.frame();
  s.engine().gotoRoom("room0");
  s.frame();
  const NameList after = ai().MyAttackedL;
  for (const std::string& c : rolled) EXPECT_TRUE(Contains(after, c)) << c << " is still rolled";
  NameList last = after;
  while (gl.Turn.MyBattleTurnKey == kBattleTurnAttacks && gl.Turn.MyTurnKey == 0) {
    last = ai().MyAttackedL;
    s.frame();
  }
  EXPECT_EQ(std::set<std::string>(last.begin(), last.end()).size(), last.size()) << "each capital once";
}

TEST(RevoltChance, ByVisits) {
  Global g;
  g.RevoltingRateVL = {0.1, 0.3, 0.5, 0.8, 1};
  const double want[] = {1, 0.5, 0.3, 0.1};
  for (int v = 0; v <= 3; ++v) EXPECT_DOUBLE_EQ(RevoltChanceByVisits(g, v), want[v]) << v << " visits";
}

TEST_F(Countdowns, ARevoltAnsweredInTimeKeepsTheLand) {
  untilRevolt();
  Global& gl = g();
  EXPECT_EQ(gl.Turn.RevoltingCountryV, "Belgium") << "never the capital";
  EXPECT_EQ(gl.Turn.HoldingKey, 1);
  s.frame();
  EXPECT_EQ(s.guiText("rebels."), 1);
  EXPECT_EQ(s.guiText("15s"), 1);
  ASSERT_TRUE(s.run("countdowns answer\nuntil global.RevoltingKey == 0 600\n"));
  EXPECT_EQ(gl.country("Belgium")->CapitalCountryV, "France");
  EXPECT_EQ(clicks("Belgium"), 1);
  ASSERT_NE(notice(), nullptr);
  EXPECT_EQ(notice()->text(1), "The revolt\nwas ceased\nin  Belgium.");
}

TEST_F(Countdowns, ARevoltLeftToRunOutMakesTheLandIndependent) {
  untilRevolt();
  Global& gl = g();
  ASSERT_TRUE(s.run("countdowns release\nuntil global.RevoltingKey == 0 600\nframes 2\n"));
  EXPECT_EQ(gl.country("Belgium")->CapitalCountryV, "Belgium");
  ASSERT_NE(notice(), nullptr);
  EXPECT_EQ(notice()->text(1), "Belgium\ngained\nindependence.");
  EXPECT_EQ(gl.Quests.LosingTerritoryV, 1);
  EXPECT_EQ(gl.Turn.RevoltingCountryV, "-1");
}

TEST_F(Countdowns, TheFrameBlinksInFourOfEightDrawingsAndHidesBehindABoard) {
  untilAttack();
  EXPECT_EQ(blinkFrames(), 4);
  g().MenuKey = 1;
  EXPECT_EQ(blinkFrames(), 0);
  s.frame();
  EXPECT_EQ(s.guiText("attacks"), 0);
  EXPECT_EQ(s.engine().get(s.engine().all("CompassO").at(0))->visible, false);
  g().MenuKey = 0;
}

// The box and the compass keep off the marker of the land to tap, wherever
// the view puts it, and the compass arrow stops short of that marker.
TEST_F(Countdowns, TheBoxAndTheCompassKeepOffTheMarkerToTap) {
  untilAttack();
  Global& gl = g();
  const eng::Instance* marker = s.engine().get(gl.country(gl.Turn.DefenceCountryV)->CountryPointOID);
  ASSERT_TRUE(marker);
  struct Case {
    const char* where;
    double sx, sy;  // the marker's place on the screen
  } cases[] = {{"under the box", 80, 175},      {"under the box's right end", 185, 140},
               {"under the box's foot", 20, 240}, {"under the compass", 29, 250},
               {"where the box goes down to", 80, 350}, {"on the right", 300, 175}};
  eng::View& v = s.view();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    v.x = marker->x - c.sx * v.w / eng::kScreenW;
    v.y = marker->y - c.sy * v.h / eng::kScreenH;
    s.frame();
    const layout::Box spot{c.sx - kMarkerReach, c.sy - kMarkerReach, c.sx + kMarkerReach, c.sy + kMarkerReach};
    int boxes = 0, compasses = 0;
    for (const eng::DrawCommand& d : s.drawn()) {
      if (d.space != eng::Space::Gui) continue;
      if (d.op == eng::DrawOp::Rect && !d.outline && d.x == 0 && d.x2 == kCountdownBoxW) {
        ++boxes;
        EXPECT_FALSE(layout::Overlap({d.x, d.y, d.x2, d.y2}, spot)) << "the box at y " << d.y;
      }
      if (d.op == eng::DrawOp::Sprite && d.sprite == "CompassS") {
        ++compasses;
        const layout::Box b = layout::SpriteBox(s.engine().assets(), d);
        EXPECT_FALSE(layout::Overlap(b, spot)) << "the compass at " << layout::Show(b);
      }
    }
    EXPECT_EQ(boxes, 1);
    EXPECT_EQ(compasses, 1);
  }
  // The compass used, its arrow points at the marker and ends outside it.
  v.x = marker->x - 300 * v.w / eng::kScreenW;
  v.y = marker->y - 300 * v.h / eng::kScreenH;
  s.frame();
  ASSERT_TRUE(s.run("tap-instance CompassO\nframes 1\n"));
  int arrows = 0;
  for (const eng::DrawCommand& d : s.drawn()) {
    if (d.space != eng::Space::Room || d.op != eng::DrawOp::Arrow) continue;
    ++arrows;
    EXPECT_GT(std::hypot(d.x2 - marker->x, d.y2 - marker->y), kMarkerReach * v.w / eng::kScreenW)
        << "the tip on the marker";
    EXPECT_LT(std::hypot(d.x2 - marker->x, d.y2 - marker->y), 2 * kCompassTipGap * v.w / eng::kScreenW)
        << "the tip near the marker";
  }
  EXPECT_EQ(arrows, 1);
}

TEST_F(Countdowns, TheCompassSpendsACrystalEvenAtNone) {
  untilAttack();
  Global& gl = g();
  gl.DiamondV = 0;
  ASSERT_TRUE(s.run("tap-instance CompassO\nframes 1\n"));
  EXPECT_EQ(gl.DiamondV, -1);
  EXPECT_EQ(gl.Turn.NavigationFindingCountryV, gl.Turn.DefenceCountryV);
  EXPECT_EQ(s.engine().all("CompassO").size(), 0u);
  ASSERT_TRUE(s.run("expect ini OrvaneOpen.ini Velmorrow Diamond == -1\n"));
}

TEST_F(Countdowns, AVisitKeepsItsSecondsWhenTheRateRises) {
  Global& gl = g();
  gl.Turn.QuestCountryV = "Germany";
  gl.Turn.QuestStartKey = 1;
  s.frames(31);
  ASSERT_EQ(gl.Turn.QuestWaitingKey, 1);
  EXPECT_NEAR(static_cast<double>(ai().timerLeft(3)), 420, 2) << "not held in the player's turn";
  // The computer half begins: 70 frames a second, and the visit is held.
  gl.Turn.MyTurnKey = 0;
  gl.Turn.MyBattleTurnKey = kBattleTurnCountries;
  gl.Turn.AICountryi = gl.CountryNumberV;  // nothing for the countries to do
  s.frames(3);
  EXPECT_EQ(gl.FPS, 70);
  EXPECT_EQ(ai().timerLeft(3), 1050) << "15 seconds at 70 frames";
  EXPECT_EQ(s.guiText("15s"), 1);
  EXPECT_EQ(s.guiText("Visit"), 1);
  gl.MenuKey = 1;
  s.frame();
  EXPECT_EQ(s.guiText("Visit"), 1) << "the visit box shows over an open board";
  gl.MenuKey = 0;
}

}  // namespace
