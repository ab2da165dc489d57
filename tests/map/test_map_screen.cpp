// What the player sees and keeps on the map screen: "GAME OVER" after the
// capital falls (turns go on, nothing is saved), no unit icon for a land
// without a unit, the End Turn wheel while the computer countries act, and
// BUILD on the attack and build board.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "data/screen.h"
#include "engine/value.h"
#include "map/map.h"
#include "data/map_data.h"
#include "map/map_objects.h"
#include "running_game.h"

namespace {

using mapt::GameSession;
using mapt::RunningGame;

using MapScreen = RunningGame;

TEST_F(MapScreen, GameOverIsShownTurnsGoOnAndNothingMoreIsSaved) {
  ASSERT_TRUE(s.run("tap-instance EndTurnO\nframes 2\n"));
  ASSERT_EQ(g().Turn.MyTurnKey, 0);
  // A computer country takes the player's capital during its half.
  CountryOcupationSc(g(), "Germany", "France");
  ASSERT_TRUE(s.until([&] { return g().Turn.MyTurnKey == 1; }, 2000));
  s.frame();
  EXPECT_EQ(s.guiText("GAME OVER"), 1);
  EXPECT_EQ(s.sprite(eng::Space::Gui, "GameOverS"), 1);
  const std::string saved = mapt::ReadFile(s.dir / "Orvane.ini");
  ASSERT_FALSE(saved.empty());
  const double turn = g().TurnNumberV;
  for (int t = 1; t <= 2; ++t) {
    ASSERT_TRUE(s.run("frames 20\ntap-instance EndTurnO\nframes 2\n"));
    EXPECT_EQ(g().Turn.MyTurnKey, 0) << "End Turn still works after the game is over";
    ASSERT_TRUE(s.until([&] { return g().Turn.MyTurnKey == 1; }, 2000));
    EXPECT_EQ(g().TurnNumberV, turn + t);
    s.frame();
    EXPECT_EQ(s.guiText("GAME OVER"), 1) << "shown for the rest of the game";
  }
  EXPECT_EQ(mapt::ReadFile(s.dir / "Orvane.ini"), saved) << "nothing is saved once the game is over";
}

TEST_F(MapScreen, ALandWithANegativeUnitShowsNoUnitIcon) {
  CountryRow& spain = *g().country("Spain");
  spain.UnitV = -1;
  // The markers take the unit from the country table when the room is
  // entered; the view comes back over France, Spain and Germany.
  s.view().x = g().country("France")->CountryX - 340;
  s.view().y = g().country("France")->CountryY - 605;
  RoomMoveSc(*s.game, kRoomTechTree);
  s.frame();
  s.engine().gotoRoom("room0");
  s.frames(3);
  auto iconAt = [&](eng::Space space, double x, double y) {
    return s.countDrawn([&](const eng::DrawCommand& c) {
      return c.space == space && c.op == eng::DrawOp::Sprite && c.sprite == "UnitsS" && c.x == x && c.y == y;
    });
  };
  auto markerOf = [&](const std::string& name) -> const CountryPointO* {
    for (eng::Handle h : s.engine().all("CountryPointO")) {
      const auto* m = s.engine().get<CountryPointO>(h);
      if (m->CountryNameV == name) return m;
    }
    return nullptr;
  };
  const CountryPointO* es = markerOf("Spain");
  const CountryPointO* de = markerOf("Germany");
  ASSERT_TRUE(es && de);
  ASSERT_TRUE(es->visible && de->visible);
  EXPECT_EQ(iconAt(eng::Space::Room, es->x, es->y), 0) << "no icon on the map";
  EXPECT_EQ(iconAt(eng::Space::Room, de->x, de->y), 1) << "a land with a unit keeps its icon";
  // Nor on the country's attack board (the generals' cards below it are
  // the two sides' battle lists).
  ASSERT_TRUE(s.run("tap-country Spain\nframes 1\nexpect count AttackSelectionBoardO == 1\n"));
  EXPECT_EQ(iconAt(eng::Space::Gui, 250, 205), 0);
  ASSERT_TRUE(s.run("tap-instance AttackNoBoardO\nframes 1\ntap-country Germany\nframes 1\n"));
  EXPECT_EQ(iconAt(eng::Space::Gui, 250, 205), 1);
}

TEST_F(MapScreen, EndTurnShowsTheWheelAndTheCountryCountWhileTheComputerActs) {
  g().AttackRateV = 0;  // no countdown holds the computer half
  ASSERT_TRUE(s.run("tap-instance EndTurnO\n"));
  const std::string N = eng::NumberText(g().CountryNumberV);
  int seen = 0;
  double last = -1;
  while (g().Turn.MyTurnKey == 0 && seen < 3000) {
    s.frame();
    ++seen;
    if (g().Turn.MyTurnKey != 0) break;
    const double i = std::min(g().Turn.AICountryi + 1, static_cast<double>(g().CountryNumberV));
    ASSERT_EQ(s.sprite(eng::Space::Gui, "WaitingWheelS"), 1) << "frame " << seen;
    ASSERT_EQ(s.guiText(eng::NumberText(i) + " / " + N), 1) << "frame " << seen;
    ASSERT_EQ(s.guiText("End Turn"), 0);
    last = i;
  }
  EXPECT_EQ(g().Turn.MyTurnKey, 1);
  EXPECT_EQ(last, static_cast<double>(g().CountryNumberV)) << "the count reaches N / N";
  s.frame();
  EXPECT_EQ(s.guiText("End Turn"), 1);
  EXPECT_EQ(s.sprite(eng::Space::Gui, "WaitingWheelS"), 0);
}

// The shield animation's eight arms fly out from the shield: arm k along the
// start angle less 45k degrees, at the animation's reach shortened by the
// arm's tilt, which also widens it. Each animation draws along its own
// angles, the one after it along new ones (an arm without a tilt has none).
TEST_F(MapScreen, TheShieldAnimationsArmsFollowEachAnimationsAngles) {
  MapSystemO* m = nullptr;
  for (eng::Handle h : s.engine().all("MapSystemO")) m = s.engine().get<MapSystemO>(h);
  ASSERT_NE(m, nullptr);
  struct Case {
    double start;
    std::vector<double> tilts;
  } cases[] = {{30, {0, 10, 20, 30, 40, 50, 60, 70}}, {200, {85, 5, 45, 0, 15, 25, 35, 80}}, {120, {40, 50}}};
  constexpr double kDeg = 3.14159265358979323846 / 180;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.start);
    Global& G = g();
    G.Map.MapAnimationKey = G.Map.MapAnimationKey_Sub2 = 1;
    G.Map.MapAnimationKey_Sub1 = G.Map.MapAnimationFrameV = 0;
    G.Map.AnimationPX = G.Map.AnimationPY = 0;
    m->AnimationStartKey = 1;  // started: the angles below are its own
    m->AnimaL = m->AnimaL2 = 1;
    m->AnimationStartAngleV = c.start;
    m->AnimationStartAngleL_Z = c.tilts;
    for (int f = 0; f < 2; ++f) {
      s.frame();
      const eng::DrawCommand* shield = nullptr;
      std::vector<const eng::DrawCommand*> arms;
      for (const eng::DrawCommand& d : s.drawn()) {
        if (d.space != eng::Space::Gui || d.op != eng::DrawOp::Sprite) continue;
        if (d.sprite == "ShieldSetS") shield = &d;
        if (d.sprite == "ShortArmsS") arms.push_back(&d);
      }
      ASSERT_NE(shield, nullptr);
      ASSERT_EQ(arms.size(), 8u);
      for (int k = 0; k < 8; ++k) {
        const double z = k < static_cast<int>(c.tilts.size()) ? c.tilts[static_cast<std::size_t>(k)] : 0;
        const double reach = m->AnimaL * std::cos(z * kDeg), a = (c.start - 45 * k) * kDeg;
        EXPECT_NEAR(arms[static_cast<std::size_t>(k)]->x - shield->x, reach * std::cos(a), 1e-9) << "arm " << k;
        EXPECT_NEAR(shield->y - arms[static_cast<std::size_t>(k)]->y, reach * std::sin(a), 1e-9) << "arm " << k;
        EXPECT_NEAR(arms[static_cast<std::size_t>(k)]->xscale, 1 + 0.003 * m->AnimaL * std::sin(z * kDeg), 1e-12);
      }
    }
  }
}

// Two games from the same seed: one presses End Turn once, the other again
// and again while the computer countries act. The turn they hand back and
// what they save are the same.
TEST(EndTurnTwice, ASecondPressDuringTheComputerHalfChangesNothing) {
  GameSession once("once"), twice("twice");
  ASSERT_TRUE(once.start("France"));
  ASSERT_TRUE(twice.start("France"));
  once.g().AttackRateV = twice.g().AttackRateV = 0;  // no countdown holds either game
  ASSERT_TRUE(once.run("tap-instance EndTurnO\n"));
  ASSERT_TRUE(twice.run("tap-instance EndTurnO\n"));
  // What a press would reset or redo, set alike in both games after the
  // first one: a trade to undo, a quest change under way, the End Turn
  // lesson.
  for (GameSession* game : {&once, &twice}) {
    Global& g = game->g();
    g.Economy.TradeResourceL = {"Silver"};
    g.Quests.TradeUndoKey = 1;
    g.Quests.QuestChangeKeyTunr1 = 1;
    g.NavigationKey = 3;
  }
  for (int press = 0; press < 5; ++press) {
    once.frames(7);
    twice.frames(5);
    ASSERT_EQ(twice.g().Turn.MyTurnKey, 0);
    ASSERT_TRUE(twice.run("tap-instance EndTurnO\n"));  // two frames
  }
  ASSERT_TRUE(once.until([&] { return once.g().Turn.MyTurnKey == 1; }, 3000));
  ASSERT_TRUE(twice.until([&] { return twice.g().Turn.MyTurnKey == 1; }, 3000));
  EXPECT_EQ(twice.engine().frame(), once.engine().frame()) << "the hand-back came on the same frame";
  EXPECT_EQ(twice.g().TurnNumberV, once.g().TurnNumberV);
  EXPECT_EQ(twice.g().WillV, once.g().WillV);
  EXPECT_EQ(twice.g().Economy.TradeResourceL, once.g().Economy.TradeResourceL);
  EXPECT_EQ(twice.g().Quests.TradeUndoKey, once.g().Quests.TradeUndoKey);
  EXPECT_EQ(twice.g().Quests.QuestChangeKeyTunr1, once.g().Quests.QuestChangeKeyTunr1);
  EXPECT_EQ(twice.g().NavigationKey, once.g().NavigationKey);
  EXPECT_EQ(twice.g().Quests.MakeQuestsKey, once.g().Quests.MakeQuestsKey);
  EXPECT_EQ(mapt::ReadFile(twice.dir / "Orvane.ini"), mapt::ReadFile(once.dir / "Orvane.ini"));
}

// ---- BUILD ----

// The player's stock of one resource, added when missing.
double& Stock(CountryRow& row, const std::string& resource) {
  auto at = std::find(row.ResourceIndexL.begin(), row.ResourceIndexL.end(), resource);
  if (at == row.ResourceIndexL.end()) {
    row.ResourceIndexL.push_back(resource);
    row.ResourceL.resize(row.ResourceIndexL.size(), 0);
    row.ResourceRateL.resize(row.ResourceIndexL.size(), 0);
    at = row.ResourceIndexL.end() - 1;
  }
  const auto i = static_cast<std::size_t>(at - row.ResourceIndexL.begin());
  if (row.ResourceL.size() <= i) row.ResourceL.resize(i + 1, 0);
  return row.ResourceL[i];
}

// "Walls" costs Stone 30, Wood 10, 100 citizens of level 0 and up, and
// (buildings already there + 1) x 100 will.
struct BuildCase {
  const char* name;
  double stone, wood, citizens, will;  // when the board opens
  double stoneLater;                   // stone at the press (spent underneath)
  bool built;
};

TEST_F(MapScreen, BuildRaisesTheQuestBuildingAtItsCost) {
  const BuildCase cases[] = {
      {"exactly enough", 30, 10, 100, 100, 30, true},
      {"more than enough", 50, 25, 140, 350, 50, true},
      {"stone spent underneath after the board opened", 30, 10, 100, 100, 20, false},
      {"stone short when the board opens", 29, 10, 100, 100, 29, false},
      {"will short", 30, 10, 100, 99, 30, false},
      {"citizens short", 30, 10, 99, 100, 30, false},
  };
  for (const BuildCase& c : cases) {
    SCOPED_TRACE(c.name);
    CountryRow& me = *g().country("France");
    me.BuildingIndexL.clear();
    Stock(me, "Stone") = c.stone;
    Stock(me, "Wood") = c.wood;
    me.PopulationL.assign(me.PopulationL.size() < 4 ? 4 : me.PopulationL.size(), 0);
    me.PopulationL[0] = c.citizens;
    g().WillV = c.will;
    // A build quest opens the board in its build form.
    g().Map.QuestBuildingIndexV = "Walls";
    g().SelectionCountryV = "France";
    g().Map.AttackSelectionBoardKey = 1;
    g().MenuKey = 1;
    s.engine().create("AttackSelectionBoardO", 0, 0, kSelectionBoardLayer);
    s.frames(2);
    ASSERT_EQ(s.guiText("BUILD"), 1);
    EXPECT_EQ(s.guiText("(Will: -100)"), 1);
    Stock(me, "Stone") = c.stoneLater;
    ASSERT_TRUE(s.run("tap-instance AttackYesBoardO\nframes 1\n"));
    ASSERT_EQ(s.engine().count("AttackSelectionBoardO"), 1u) << "the board stays open";
    if (c.built) {
      EXPECT_EQ(me.BuildingIndexL, NameList{"Walls"});
      EXPECT_EQ(Stock(me, "Stone"), c.stoneLater - 30);
      EXPECT_EQ(Stock(me, "Wood"), c.wood - 10);
      EXPECT_EQ(me.PopulationL[0], c.citizens - 100);
      EXPECT_EQ(g().WillV, c.will - 100);
      EXPECT_EQ(g().Map.QuestBuildingIndexV, "-1");
      // The board now shows the new building and its button is ATTACK.
      const int rec = RecordOf(g().BuildingItemL, g().BuildingInfG, g().BuildingNumberV, "Walls");
      EXPECT_EQ(s.countDrawn([&](const eng::DrawCommand& d) {
        return d.space == eng::Space::Gui && d.sprite == "BuildingS" && d.frame == rec && d.x == 21 &&
               d.y == 293 && d.alpha == 1;
      }), 1);
      EXPECT_EQ(s.guiText("ATTACK"), 1);
      EXPECT_EQ(s.guiText("BUILD"), 0);
    } else {
      EXPECT_TRUE(me.BuildingIndexL.empty());
      EXPECT_EQ(Stock(me, "Stone"), c.stoneLater);
      EXPECT_EQ(Stock(me, "Wood"), c.wood);
      EXPECT_EQ(me.PopulationL[0], c.citizens);
      EXPECT_EQ(g().WillV, c.will);
      EXPECT_EQ(s.guiText("BUILD"), 1);
    }
    EXPECT_GE(Stock(me, "Stone"), 0);
    EXPECT_GE(Stock(me, "Wood"), 0);
    ASSERT_TRUE(s.run("tap-instance AttackNoBoardO\nframes 1\n"));
    ASSERT_EQ(g().MenuKey, 0);
  }
}

}  // namespace
