// The battle tutorial: the step rule as a table of moves (each step left
// only by what it waits for, the saved steps marked), the pointers' points,
// and the first lesson played through in a battle by taps.
#include <gtest/gtest.h>

#include "../map/running_game.h"
#include "army/army.h"
#include "economy/tables.h"
#include "engine/engine.h"
#include "engine/sdl_backend.h"
#include "meta/battle_tutorial.h"

namespace {

using meta::BattleContext;
using meta::BattleEvent;
using E = meta::BattleEvent;

// Steps are compared as whole hundredths, so 10.6 becomes 1060. The added 0.5 rounds a product
// that falls just under a whole number, which the cast would otherwise cut down by one. It rounds
// correctly for positive steps only, so the -1 of a row without a move must not be passed through
// it.
constexpr int S(double step) { return static_cast<int>(step * 100 + 0.5); }

// One row of the step table. A row that leaves out saved claims that the move is not written to
// the file, because the flag is compared for every row that moves.
struct Move {
  const char* what;
  double from;
  BattleEvent event;
  BattleContext c;
  double to;  // -1: no move
  bool saved = false;
};

// The context of an event about one army: boss 0 is the general, 2 and 3 are the later commanders,
// and line marks an army of the drawn line. The level matters to the rows of the second and third
// battles.
BattleContext Army(double boss, bool line = false, double level = 1) {
  BattleContext c;
  c.boss = boss;
  c.lineArmy = line;
  c.level = level;
  return c;
}
// For events that depend on the battle's level and not on an army; boss -1 keeps the context from
// passing for the general's.
BattleContext At(double level) { return Army(-1, false, level); }
BattleContext Deploy(double step) {
  BattleContext c;
  c.deployStep = step;
  return c;
}
// field tells a release on the battlefield from one on a button, and order says that the release
// gave a commander an order. Step 10.5 needs both, step 12 needs the field and then chooses by
// hold, and steps 13.7 and 27 accept a release with neither.
BattleContext Release(bool field, bool order, bool hold = false) {
  BattleContext c;
  c.onField = field;
  c.commanderOrder = order;
  c.hold = hold;
  return c;
}
// Sets deployStep to 5 because an army's x does not count during deployment: the row with the
// general at x 189 and deployStep 1 expects no move.
BattleContext Frame(double boss, double x) {
  BattleContext c = Army(boss);
  c.deployStep = 5;
  c.x = x;
  return c;
}
// The default deployStep 1 is the stage at which the line is set up, where the ranged-units hint
// applies. The row that passes 0 shows that the same tap then moves nothing.
BattleContext BackTap(bool back, bool ranged, double deployStep = 1) {
  BattleContext c;
  c.deployStep = deployStep;
  c.backMark = back;
  c.ranged = ranged;
  return c;
}

TEST(BattleTutorialSteps, EachStepMovesOnlyOnWhatItWaitsFor) {
  // The rows do not build on one another: each gives its own starting step, so a row can be added
  // or moved freely. Where a step has a threshold or a condition, a pair of rows holds both sides,
  // such as x 276, which moves 13.6 to 13.7, and x 275, which does not. Undo maps the deployment
  // step reached to a lesson step: 0 to 0, 1 to 2, 3 to 4 and 4 to 6.
  const Move moves[] = {
      // The first battle: deployment.
      {"class tap at 0", 0, E::ClassTap, {}, 1},
      {"class tap at 1 waits for the general", 1, E::ClassTap, {}, -1},
      {"general placed at 0", 0, E::ArmyCreated, Army(0), 2},
      {"general placed at 1", 1, E::ArmyCreated, Army(0), 2},
      {"class tap at 2", 2, E::ClassTap, {}, 3},
      {"line army at 3", 3, E::ArmyCreated, Army(1, true), 4},
      {"line army at 2", 2, E::ArmyCreated, Army(1, true), 4},
      {"line army placed first of all", 0, E::ArmyCreated, Army(1, true), 4},
      {"class tap at 4", 4, E::ClassTap, {}, 5},
      {"commander at 5", 5, E::ArmyCreated, Army(2), 6},
      {"commander at 3.5", 3.5, E::ArmyCreated, Army(2), 6},
      {"line army does not leave 3.5", 3.5, E::ArmyCreated, Army(1, true), -1},
      {"next commander at 6", 6, E::ArmyCreated, Army(3), 7},
      {"commander at 7 changes nothing", 7, E::ArmyCreated, Army(3), -1},
      {"HOLD at 7", 7, E::HoldTap, {}, 8},
      {"HOLD at 6 changes nothing", 6, E::HoldTap, {}, -1},
      {"start at 8", 8, E::StartTap, {}, 9},
      {"start early at 3 skips the tips", 3, E::StartTap, {}, 9},
      // The first battle: orders and the skill.
      {"general's first frame at 9", 9, E::FirstBattleFrame, Army(0), 10},
      {"a reserve's first frame does not count", 9, E::FirstBattleFrame, Army(2), -1},
      {"general selected at 10", 10, E::CommanderSelected, Army(0), 10.5},
      {"second commander selected at 10", 10, E::CommanderSelected, Army(2), -1},
      {"field release without an order at 10.5", 10.5, E::Release, Release(true, false), -1},
      {"an order at 10.5", 10.5, E::Release, Release(true, true), 10.6},
      {"double tap at 10.6", 10.6, E::DoubleTap, {}, 10.7},
      {"ready skill runs out at 10.7", 10.7, E::SkillExpired, {}, 10.6},
      {"skill launched at 10.7", 10.7, E::SkillLaunched, {}, 10.8},
      {"skill launched at 10.6 changes nothing", 10.6, E::SkillLaunched, {}, -1},
      {"Taunt at 10.8, through 11", 10.8, E::TauntFired, {}, 12},
      {"an order at 11", 11, E::Release, Release(true, true), 12},
      {"field release at 12, HOLD on", 12, E::Release, Release(true, false, true), 13},
      {"field release at 12, HOLD off", 12, E::Release, Release(true, false, false), 13.5},
      {"release on a button at 12", 12, E::Release, Release(false, false), -1},
      {"line starts along a path at 12", 12, E::PathApplied, {}, 13.5},
      {"HOLD at 13", 13, E::HoldTap, {}, 13.5},
      {"second commander selected at 13.5", 13.5, E::CommanderSelected, Army(2), 13.6},
      {"general selected at 13.5", 13.5, E::CommanderSelected, Army(0), -1},
      {"second commander at x 276", 13.6, E::ArmyFrame, Frame(2, 276), 13.7},
      {"second commander at x 275", 13.6, E::ArmyFrame, Frame(2, 275), -1},
      {"general at x 300 at 13.6", 13.6, E::ArmyFrame, Frame(0, 300), -1},
      {"any release at 13.7", 13.7, E::Release, Release(false, false), 14},
      {"controller frame at 14", 14, E::ControllerFrame, {}, 15},
      {"tip timer at 15", 15, E::TipTimer, {}, 16},
      {"tip timer after the lesson", 17, E::TipTimer, {}, -1},
      {"release on a button at 16", 16, E::Release, Release(false, false), -1},
      {"field release at 16", 16, E::Release, Release(true, false), 17},
      // Leaving the battle.
      {"end board at 16", 16, E::BattleLeft, At(1), 17, true},
      {"end board at 3", 3, E::BattleLeft, At(1), 17, true},
      {"end board at 17, level 1", 17, E::BattleLeft, At(1), -1},
      {"end board at 17, level 3", 17, E::BattleLeft, At(3), 29, true},
      {"end board at 28, level 3", 28, E::BattleLeft, At(3), 29, true},
      {"end board at 29", 29, E::BattleLeft, At(3), -1},
      // The second battle.
      {"general at level 2", 17, E::ArmyCreated, Army(0, false, 2), 17.1},
      {"general at level 4", 17, E::ArmyCreated, Army(0, false, 4), -1},
      {"line finished at level 2", 17.1, E::LineFinished, At(2), 17.2},
      {"line finished at 17.1, level 3", 17.1, E::LineFinished, At(3), -1},
      {"HOLD at 17.2, level 2", 17.2, E::HoldTap, At(2), 17.5},
      {"start at 17.5", 17.5, E::StartTap, {}, 18, true},
      {"start at 17, any battle", 17, E::StartTap, At(5), 18, true},
      // The third battle.
      {"level 3 battle at 18", 18, E::BattleCreated, At(3), 21},
      {"level 3 battle at 17.5", 17.5, E::BattleCreated, At(3), 21},
      {"level 3 battle at 17 skips the lesson", 17, E::BattleCreated, At(3), -1},
      {"level 2 battle at 18", 18, E::BattleCreated, At(2), -1},
      {"general at level 3", 21, E::ArmyCreated, Army(0, false, 3), 22},
      {"line finished at level 3", 22, E::LineFinished, At(3), 23},
      {"start at 23", 23, E::StartTap, {}, 24},
      {"general's first frame at 24", 24, E::FirstBattleFrame, Army(0), 25},
      {"general selected at 25", 25, E::CommanderSelected, Army(0), 26},
      {"general at x 189", 26, E::ArmyFrame, Frame(0, 189), 27},
      {"general at x 189 before the line", 26, E::ArmyFrame, [] { BattleContext c = Frame(0, 189); c.deployStep = 1; return c; }(), -1},
      {"any release at 27", 27, E::Release, Release(false, false), 28},
      // The ranged-units hint.
      {"back-row tap at 29, ranged", 29, E::ClassTap, BackTap(true, true), 30, true},
      {"back-row tap at 29, spearmen", 29, E::ClassTap, BackTap(true, false), -1},
      {"front-row tap at 29", 29, E::ClassTap, BackTap(false, true), -1},
      {"back-row tap at 29 outside the line step", 29, E::ClassTap, BackTap(true, true, 0), -1},
      {"class tap at 30", 30, E::ClassTap, BackTap(true, true), -1},
      // Undo, only before the first lesson ends.
      {"undo to deployment 0", 5, E::Undo, Deploy(0), 0},
      {"undo to deployment 1", 5, E::Undo, Deploy(1), 2},
      {"undo to deployment 3", 6, E::Undo, Deploy(3), 4},
      {"undo to deployment 4", 7, E::Undo, Deploy(4), 6},
      {"undo after the first lesson", 17.1, E::Undo, Deploy(0), -1},
      {"no line at 5", 5, E::UndoButtonFrame, [] { BattleContext c; c.playerLine = false; return c; }(), 3.5},
      {"no line at 10", 10, E::UndoButtonFrame, [] { BattleContext c; c.playerLine = false; return c; }(), -1},
      {"a line at 5", 5, E::UndoButtonFrame, {}, -1},
  };
  for (const Move& m : moves) {
    const auto got = meta::NextBattleStep(S(m.from), m.event, m.c);
    // Rows without a move are settled here, before their negative step could reach S.
    if (m.to < 0) {
      EXPECT_FALSE(got.has_value()) << m.what << ": moved to " << (got ? got->to : 0);
      continue;
    }
    // Must stop the test when there is no move, since the next lines read through got.
    ASSERT_TRUE(got.has_value()) << m.what;
    EXPECT_EQ(got->to, S(m.to)) << m.what;
    EXPECT_EQ(got->saved, m.saved) << m.what;
  }
}

TEST(BattleTutorialSteps, PointersStandWhereTheirStepsSayAndFourSwipe) {
  // Points are in the coordinates the pointer object takes in the played lessons below, for
  // example 50, 280 at step 1. Steps 3, 12, 17.1 and 22 are the four that swipe.
  struct Case { double step; double x, y; bool swipes; };
  const Case cases[] = {{1, 50, 280, false},    {3, 150, 200, true},   {12, 170, 80, true},
                        {13, 36, 497, false},   {17.1, 170, 200, true}, {22, 166, 200, true},
                        {23, 319, 497, false},  {27, 198, 400, false}};
  for (const Case& c : cases) {
    const auto p = meta::BattlePointerPoint(S(c.step));
    ASSERT_TRUE(p.has_value()) << c.step;
    EXPECT_EQ(p->first, c.x) << c.step;
    EXPECT_EQ(p->second, c.y) << c.step;
    EXPECT_EQ(meta::BattlePointerSwipes(S(c.step)), c.swipes) << c.step;
  }
  // No fixed point does not mean no pointer: at steps 10 and 25 the played lessons find it at x
  // 60, where the general was placed. A missing value here leaves its place to the army.
  for (double none : {0.0, 2.0, 9.0, 10.0, 25.0, 29.0}) EXPECT_FALSE(meta::BattlePointerPoint(S(none))) << none;
}

}  // namespace

namespace {

// A Korea game (its general can taunt) in a battle against North Korea at
// a given battle step and land count, played by taps, with pictures of the
// main tips.
class LessonBattle : public ::testing::Test {
 protected:
  // Brings the game to the battle's deployment. The step has to be set before the attack, because
  // creating the battle is itself an event: the third lesson enters with 18 and is at 21 by the
  // time this returns.
  void enter(const NameList& moreLands, double step) {
    std::string err;
    s.openPainted(5, err);
    ASSERT_TRUE(s.run(mapt::StartScript("Korea")));
    // A first run: the battle lesson not begun. The map's guide is set
    // aside so that only the battle's lesson leads.
    ASSERT_EQ(s.g().NavigationKey_Battle, 0);
    s.g().NavigationKey = 20;
    // Two turns are ended before the attack, each with up to 2000 frames for the other countries
    // to finish.
    ASSERT_TRUE(s.run(R"(countdowns answer
tap-instance EndTurnO
until global.MyTurnKey == 1 2000
frames 20
tap-instance EndTurnO
until global.MyTurnKey == 1 2000
frames 20
)"));
    Global& g = s.g();
    g.NavigationKey_Battle = step;
    for (const std::string& land : moreLands) {
      // A land's owner is kept in two places, the land's own row and the owner's list, and both
      // must agree. The lands are handed over before the attack because the battle's level depends
      // on their number.
      g.country(land)->CapitalCountryV = "Korea";
      g.country("Korea")->OcupationCountriesL.push_back(land);
    }
    g.OrvaneGameInforG.noteChanged();
    ASSERT_TRUE(s.run(R"(tap-country "North Korea"
frames 1
tap-instance AttackYesBoardO
until room == BattleR 3
frames 2
)"));
    // The level decides which lesson can run: no further land gives 1, Japan gives 2, Japan and
    // Russia give 3.
    ASSERT_EQ(g.Battle.AILeverV, static_cast<double>(1 + moreLands.size()));
  }
  // The position of the player's main commander among the live armies.
  std::string general() {
    // The index counts the armies of both sides, as the index of "tap-instance ArmyO" does. It
    // holds for the moment only, so ask for it right before the tap. Without a living general the
    // answer is "-1".
    const auto all = s.engine().all<ArmyO>();
    for (std::size_t i = 0; i < all.size(); ++i)
      if (const ArmyO* a = s.engine().get<ArmyO>(all[i]); a && a->OurV == 1 && a->BossV == 0) return std::to_string(i);
    return "-1";
  }
  // Retreats and leaves the battle by the end board.
  ::testing::AssertionResult leave() {
    // Returns the script's result rather than asserting, so that a failure is reported at the
    // caller's line and stops the calling test.
    return s.run(R"(tap-instance RetreatBattleButtonO
frames 1
tap-instance RetreatYesBoardO
frames 2
tap-instance VictoryBoardO
until room == room0 3
)");
  }
  // A picture of the frame, when a picture back end is at hand.
  void shot(const char* name) {
    std::string err;
    // With the variable set the pictures go to that directory and can be looked at afterwards;
    // otherwise they go to the scratch directory.
    const char* env = std::getenv("ORVANE_SHOT_DIR");
    const auto file = (env ? std::filesystem::path(env) : dir.path()) / name;
    // A back end that cannot take pictures is no failure: the size check is passed over and the
    // lesson goes on. The floor of 3000 bytes catches a file that was written with next to nothing
    // in it.
    if (s.engine().screenshot(file, err)) {
      EXPECT_GT(std::filesystem::file_size(file), 3000u) << name;
    }
  }
  mapt::GameSession s;
  mapt::ScratchDir dir{"shots"};
};

class FirstLesson : public LessonBattle {
 protected:
  // No further land means a level 1 battle, and step 0 is a lesson not yet begun.
  void SetUp() override { enter({}, 0); }
};

TEST_F(FirstLesson, EveryStepByTaps) {
  // Deployment: each tip's action moves the step on and raises its pointer.
  ASSERT_TRUE(s.run(R"(frames 1
expect global.NavigationKey_Battle == 0
expect count NavigationO_Battle == 0
)"));
  // guiText counts the drawn texts, so 1 also rules out a tip drawn twice. The whole text must
  // match, and a change to the tip's wording has to be made here too.
  EXPECT_EQ(s.guiText("Click a service button for General troop. The swordsman is strong to the spearman. The "
                      "cavalry is strong to the swordsman. The spearman is strong to the cavalry."),
            1);
  shot("battle_tutorial_0.png");
  ASSERT_TRUE(s.run(R"(tap-instance ServiceButtonO
expect global.NavigationKey_Battle == 1
expect count NavigationO_Battle == 1
expect instance NavigationO_Battle 0 x == 50
expect instance NavigationO_Battle 0 y == 280
tap-room 60 272
expect global.NavigationKey_Battle == 2
expect count NavigationO_Battle == 0
tap-instance ServiceButtonO
expect global.NavigationKey_Battle == 3
frames 10
expect instance NavigationO_Battle 0 y > 200
drag-room-path 20 112 226 112 326
frames 1
expect global.NavigationKey_Battle == 4
expect global.BattleStartStepV == 3
tap-instance ServiceButtonO
expect global.NavigationKey_Battle == 5
tap-room 60 200
expect global.NavigationKey_Battle == 6
expect instance NavigationO_Battle 0 y == 450
tap-room 60 360
expect global.NavigationKey_Battle == 7
expect global.BattleStartStepV == 5
tap-instance HoldButtonO
expect global.NavigationKey_Battle == 8
expect instance NavigationO_Battle 0 x == 319
)"));
  EXPECT_EQ(s.guiText("The will decreases over time. If it becomes zero, you will lose your whole troops."), 1);
  shot("battle_tutorial_8.png");
  // Orders and the skill: the general is selected, ordered, readied by a
  // double tap and aimed at the enemy's third commander; its Taunt moves
  // the lesson on.
  ASSERT_TRUE(s.run(R"(tap-instance BattleStartButtonO
frames 2
expect global.NavigationKey_Battle == 10
expect army 3 OurV == 1
expect army 3 BossV == 0
expect instance NavigationO_Battle 0 x == 60
tap-instance ArmyO 3
expect global.NavigationKey_Battle == 10.5
tap-room 150 200
expect global.NavigationKey_Battle == 10.6
frames 30
)"));
  // The general is the marked army, with the hint over it on the field.
  EXPECT_EQ(s.countDrawn([](const eng::DrawCommand& c) {
              return c.space == eng::Space::Room && c.op == eng::DrawOp::Text && c.text == "Double click to use a skill.";
            }),
            1);
  shot("battle_tutorial_10_6.png");
  // The two taps lie one frame apart to count as a double tap. Step 10.7 lasts while the skill is
  // ready; if it ran out, the lesson would fall back to 10.6, so the aiming tap has to follow
  // soon.
  ASSERT_TRUE(s.run(R"(tap-instance ArmyO 3
frames 1
tap-instance ArmyO 3
expect global.NavigationKey_Battle == 10.7
frames 2
expect army 3 SpecialSkillReadyKey == 1
expect army 2 OurV == 0
expect army 2 BossV == 3
)"));
  // The pointer and the hint stand on the enemy's third commander, the army
  // the skill is to be aimed at.
  {
    // Found by side and rank instead of by index, because the handle and the position are needed
    // below.
    const ArmyO* third = nullptr;
    for (eng::Handle h : s.engine().all<ArmyO>())
      if (const ArmyO* a = s.engine().get<ArmyO>(h); a && a->OurV == 0 && a->BossV == 3) third = a;
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(s.g().Meta.NavigationArmyOid, third->handle());
    // The sprite must stand on the army's exact position in the frame just drawn, so no frame may
    // be run between finding the army and this count.
    EXPECT_EQ(s.countDrawn([&](const eng::DrawCommand& c) {
                return c.space == eng::Space::Room && c.op == eng::DrawOp::Sprite && c.sprite == "NavigationS" &&
                       c.x == third->x && c.y == third->y;
              }),
              1);
  }
  // Army 2 is the enemy's third commander, as checked above. The tap launches the skill and gives
  // 10.8; the Taunt fires later, for which up to 600 frames are allowed, and goes straight to 12
  // without resting at 11.
  ASSERT_TRUE(s.run(R"(tap-instance ArmyO 2
expect global.NavigationKey_Battle == 10.8
until global.NavigationKey_Battle == 12 600
expect instance NavigationO_Battle 0 y >= 80
)"));
  shot("battle_tutorial_12.png");
  // HOLD is on: the release goes to 13 and the pointer on HOLD; HOLD off
  // marks the second commander, sent past x 275.
  ASSERT_TRUE(s.run(R"(expect global.OurHoldKey == 1
tap-room 150 420
expect global.NavigationKey_Battle == 13
expect instance NavigationO_Battle 0 x == 36
tap-instance HoldButtonO
expect global.NavigationKey_Battle == 13.5
expect army 10 OurV == 1
expect army 10 BossV == 2
tap-instance ArmyO 10
expect global.NavigationKey_Battle == 13.6
tap-room 300 150
until global.NavigationKey_Battle == 13.7 900
expect instance NavigationO_Battle 0 x == 305
)"));
  shot("battle_tutorial_13_7.png");
  // The win tip for two seconds, then a release on the field ends the lesson.
  ASSERT_TRUE(s.run(R"(tap-room 150 420
expect global.NavigationKey_Battle == 15
frames 58
expect global.NavigationKey_Battle == 15
frames 2
expect global.NavigationKey_Battle == 16
tap-instance HoldButtonO
expect global.NavigationKey_Battle == 16
tap-room 150 420
expect global.NavigationKey_Battle == 17
expect count NavigationO_Battle == 0
)"));
  // Reached during the fight, 17 lives in memory only: the end board saves
  // only a lesson left unfinished.
  ASSERT_TRUE(s.run(R"(tap-instance RetreatBattleButtonO
frames 1
tap-instance RetreatYesBoardO
frames 2
tap-instance VictoryBoardO
until room == room0 3
expect global.NavigationKey_Battle == 17
expect ini OrvaneOpen.ini Velmorrow NavigationKey_Battle == -
)"));
}

TEST_F(FirstLesson, UndoFollowsDeploymentAndABattleLeftEarlyStillEndsTheLesson) {
  // Undoing the line goes back to its lesson; START before the other tips
  // skips them; a retreat at once leaves 17 saved.
  ASSERT_TRUE(s.run(R"(tap-room 60 272
expect global.NavigationKey_Battle == 2
drag-room-path 20 112 226 112 326
frames 1
expect global.NavigationKey_Battle == 4
tap-instance ResetBattleButtonO
expect global.BattleStartStepV == 1
expect global.NavigationKey_Battle == 2
tap-instance BattleStartButtonO
expect global.NavigationKey_Battle == 10
tap-instance RetreatBattleButtonO
frames 1
tap-instance RetreatYesBoardO
frames 2
tap-instance VictoryBoardO
until room == room0 3
expect global.NavigationKey_Battle == 17
expect ini OrvaneOpen.ini Velmorrow NavigationKey_Battle == 17
)"));
}

}  // namespace

namespace {

// A step at which the battle can be ended, with what the lesson shows on the field at that moment.
struct HintOnTheField {
  double step;
  const char* text;  // the step's words, drawn while the battle runs
  bool onArmy;       // the step also marks an army with the pointer
};

// FirstLesson already derives from ::testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in a second Test base.
class EndBoardOverTheLesson : public FirstLesson, public ::testing::WithParamInterface<HintOnTheField> {};

// The end board is the last word of a battle: a lesson's words and its
// pointer on the marked army give way to it, whatever step the battle ended
// at (they were once drawn across the banner).
TEST_P(EndBoardOverTheLesson, TheLessonGivesWayToTheEndBoard) {
  const HintOnTheField& h = GetParam();
  // Counts the text in whichever space it is drawn, because the hint at 10.6 stands in the room.
  // Looking at one space alone could report 0 while the words are still on the screen.
  auto textDrawn = [this, &h] {
    return s.countDrawn([&](const eng::DrawCommand& c) { return c.op == eng::DrawOp::Text && c.text == h.text; });
  };
  // Set before the general is placed and START is tapped, neither of which may move these two
  // steps. The assertion after the script confirms that, so that the words looked for are still
  // the current step's.
  s.g().NavigationKey_Battle = h.step;
  ASSERT_TRUE(s.run(R"(tap-room 60 272
tap-instance BattleStartButtonO
frames 10
)"));
  ASSERT_EQ(s.g().NavigationKey_Battle, h.step);
  // Shows that the text is found at all; without this the count of 0 under the end board would
  // prove nothing.
  EXPECT_EQ(textDrawn(), 1) << "the lesson speaks while the battle runs";
  if (h.onArmy) {
    EXPECT_EQ(s.sprite(eng::Space::Room, "NavigationS"), 1);
  }
  // The 30 frames let the end board come up after the retreat, and the script confirms that it is
  // there before the drawn words are counted again.
  ASSERT_TRUE(s.run(R"(tap-instance RetreatBattleButtonO
frames 1
tap-instance RetreatYesBoardO
frames 30
expect global.VictoryBoardKey == 1
expect count VictoryBoardO == 1
)"));
  EXPECT_EQ(textDrawn(), 0);
  EXPECT_EQ(s.sprite(eng::Space::Room, "NavigationS"), 0);
  EXPECT_TRUE(s.run("tap-instance VictoryBoardO\nuntil room == room0 3\n"));
}

// One step with a pointer on an army and one with words alone, so both kinds of drawing have to
// give way.
INSTANTIATE_TEST_SUITE_P(Steps, EndBoardOverTheLesson,
                         ::testing::Values(HintOnTheField{10.6, "Double click to use a skill.", true},
                                           HintOnTheField{16, "You will win! When HP of your enemy's castle becomes zero.",
                                                          false}));

TEST_F(FirstLesson, TheRangedUnitsHintShowsUntilABackRowClassIsChosen) {
  Global& g = s.g();
  CountryRow& korea = *g.country("Korea");
  // A precondition: the hint is about ranged units, so the class added below has to be one of
  // archers.
  ASSERT_EQ(econ::EconomyTables(g).klass("Bow")->UnitClass, "Archers");
  // A country whose second class shoots, past the three lessons.
  korea.TroopsClassIndexL.push_back("Bow");
  korea.TroopsL.push_back(0);
  g.NavigationKey_Battle = 29;
  const std::string hint = "It is recommended to deploy ranged units in the back row.";
  s.frame();
  EXPECT_EQ(s.guiText(hint), 0) << "only while the line is set up";
  // Placing the general takes deployment to 1, the stage the hint waits for; step 29 itself stays,
  // since the lessons are over.
  ASSERT_TRUE(s.run("tap-room 60 272\nexpect global.BattleStartStepV == 1\n"));
  EXPECT_EQ(s.guiText(hint), 1);
  // One tap gives 30 and saves it at once, so the hint is gone for later games as well.
  ASSERT_TRUE(s.run(R"(tap-instance ServiceButtonO
expect global.NavigationKey_Battle == 30
expect ini OrvaneOpen.ini Velmorrow NavigationKey_Battle == 30
)"));
  EXPECT_EQ(s.guiText(hint), 0);
}

}  // namespace

namespace {

TEST_F(LessonBattle, SecondLessonTerrainOnTwoLands) {
  // Korea with Japan gives a level 2 battle; at level 1 or 3 the general placed at 17 would not
  // open this lesson.
  enter({"Japan"}, 17);
  s.frame();
  EXPECT_EQ(s.guiText("Armies will get disadvantages in the water."), 1);
  shot("battle_tutorial_17.png");
  ASSERT_TRUE(s.run(R"(tap-room 60 272
expect global.NavigationKey_Battle == 17.1
expect instance NavigationO_Battle 0 x == 170
)"));
  EXPECT_EQ(s.guiText("Deploy your troops on the banks of the river, forcing the enemy to fight in the river."), 1);
  // The finished line gives 17.2, HOLD 17.5 and START 18. START is the move that saves here, so
  // the lesson counts as done even if the fight is broken off.
  ASSERT_TRUE(s.run(R"(drag-room-path 20 112 226 112 326
frames 1
expect global.NavigationKey_Battle == 17.2
expect instance NavigationO_Battle 0 x == 36
tap-instance HoldButtonO
expect global.NavigationKey_Battle == 17.5
tap-instance BattleStartButtonO
expect global.NavigationKey_Battle == 18
expect ini OrvaneOpen.ini Velmorrow NavigationKey_Battle == 18
)"));
  ASSERT_TRUE(leave());
  // Leaving changes nothing: 18 is past the first lesson, and the end board's move to 29 needs a
  // level 3 battle.
  EXPECT_EQ(s.g().NavigationKey_Battle, 18);
}

TEST_F(LessonBattle, ThirdLessonFlankingOnThreeLandsEndsTheGuide) {
  enter({"Japan", "Russia"}, 18);
  // Step 21 is already reached before the first tap, because the creation of a level 3 battle
  // moves 18 on. START passes through 24, which the general's first frame turns into 25, so 24 is
  // not seen between the commands.
  ASSERT_TRUE(s.run(R"(expect global.NavigationKey_Battle == 21
frames 1
expect instance NavigationO_Battle 0 x == 166
expect instance NavigationO_Battle 0 y == 168
tap-room 60 272
expect global.NavigationKey_Battle == 22
drag-room-path 20 112 226 112 326
frames 1
expect global.NavigationKey_Battle == 23
expect instance NavigationO_Battle 0 x == 319
tap-instance BattleStartButtonO
expect global.NavigationKey_Battle == 25
expect instance NavigationO_Battle 0 x == 60
)"));
  // The index is looked up after START, when the armies of both sides stand on the field, and used
  // at once.
  ASSERT_TRUE(s.run("tap-instance ArmyO " + general() + "\n"));
  // The general is sent from x 60 towards x 260. The step table has him move the lesson on at x
  // 189, so he need not arrive; 900 frames are the limit for the walk.
  ASSERT_TRUE(s.run(R"(expect global.NavigationKey_Battle == 26
tap-room 260 272
until global.NavigationKey_Battle == 27 900
expect instance NavigationO_Battle 0 y == 400
)"));
  shot("battle_tutorial_27.png");
  // At 27 a release is enough, with or without an order, so the place of the tap does not matter.
  ASSERT_TRUE(s.run("tap-room 150 420\nexpect global.NavigationKey_Battle == 28\n"));
  ASSERT_TRUE(leave());
  // The end board turns 28 into 29 and saves it. A lesson broken off earlier in a level 3 battle
  // ends the same way, as the table's row from 17 to 29 shows.
  ASSERT_TRUE(s.run("expect global.NavigationKey_Battle == 29\nexpect ini OrvaneOpen.ini Velmorrow NavigationKey_Battle == 29\n"));
}

}  // namespace
