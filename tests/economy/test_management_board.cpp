// The management board as the player meets it: opened and closed by taps,
// its menu state row by row, the generals strip and cards (also on the
// attack board), the Draft menu and the class sheet, and the overlay of the
// storage board.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>

#include "../map/running_game.h"
#include "data/text_helpers.h"
#include "economy/boards.h"
#include "data/manage_end.h"
#include "economy/tables.h"
#include "map/map.h"

namespace {

using mapt::GameSession;
using mapt::RunningGame;

using Management = RunningGame;

// The frame lets the game handle the tap before the next check, and the closing newline lets
// several taps be joined into one script.
std::string Tap(double x, double y) { return "tap " + std::to_string(x) + " " + std::to_string(y) + "\nframes 1\n"; }

// Gives the first instance of a kind. A kind without instances is looked up with a default handle,
// so a test that cannot be sure of the object asserts the result before using it.
const ScreenObject* Object(eng::Engine& e, const std::string& kind) {
  return e.get<ScreenObject>(e.all(kind).empty() ? eng::Handle{} : e.all(kind).front());
}

// Opening and closing are followed through one whole cycle in the player's half of the turn, the
// half in which closing writes the save.
TEST_F(Management, OpensWithItsStripAndRowAndClosesSavingTheTurn) {
  ASSERT_EQ(g().Turn.MyTurnKey, 1);
  ASSERT_TRUE(s.run(Tap(203, 489)));
  EXPECT_EQ(g().MenuKey, 1);
  const ScreenObject* board = Object(s.engine(), "ManagementBoardO");
  ASSERT_TRUE(board);
  EXPECT_EQ(board->CameraMoveX, 170);
  EXPECT_EQ(board->CameraMoveY, 279);
  const ScreenObject* strip = Object(s.engine(), "ManagementSubBO");
  ASSERT_TRUE(strip);
  EXPECT_EQ(strip->CameraMoveX, 0);
  EXPECT_EQ(strip->CameraMoveY, 333);
  const char* row[] = {"MainCharacterInfButtonO", "ManageSubButtonO_UnitInfo1", "ManageSubButtonO_Draft4",
                       "TechnologyTreeButtonO",   "AchievementButtonO",         "XButtonO"};
  // The six buttons stand 50 apart from x 45, which gives the tap points used throughout these
  // tests: 45 for STAT, 95 for Units, 145 for Draft, 245 for Achievement and 295 for the close
  // button, all at y 406.
  for (int k = 0; k < 6; ++k) {
    const ScreenObject* b = Object(s.engine(), row[k]);
    ASSERT_TRUE(b) << row[k];
    EXPECT_EQ(b->CameraMoveX, 45 + 50 * k) << row[k];
    EXPECT_EQ(b->CameraMoveY, 406) << row[k];
  }
  // A second tap on the map button opens nothing more.
  ASSERT_TRUE(s.run(Tap(203, 489)));
  EXPECT_EQ(s.engine().count("ManagementBoardO"), 1);

  // A value that the save cannot hold yet, so finding it in the file after the closing tap proves
  // that the close itself wrote it.
  g().WillV = 777;
  ASSERT_TRUE(s.run(Tap(295, 406)));
  EXPECT_EQ(g().MenuKey, 0);
  EXPECT_EQ(g().MainButtonV, "-1");
  EXPECT_EQ(s.engine().count("ManagementBoardO"), 0);
  EXPECT_NE(mapt::ReadFile(s.dir / "Orvane.ini").find("Will=777"), std::string::npos) << "will written and committed";
  // The board is gone as soon as the closing tap is handled, but its buttons, strip and cards
  // notice that only in their own step, so they need one more frame.
  s.frame();
  for (const char* k : row) EXPECT_EQ(s.engine().count(k), 0) << k << " removes itself with the board";
  EXPECT_EQ(s.engine().count("ManagementSubBO"), 0);
  EXPECT_EQ(s.engine().count("UnitO"), 0);
}

// During the computer half the rows may be only partly worked out, so closing the board must still
// reset the menu but leave the save file as it was.
TEST_F(Management, ClosingInTheComputerHalfCommitsNothing) {
  ASSERT_TRUE(s.run("tap-instance EndTurnO\nframes 2\n"));
  ASSERT_EQ(g().Turn.MyTurnKey, 0);
  ASSERT_TRUE(s.run(Tap(203, 489)));
  ASSERT_EQ(s.engine().count("ManagementBoardO"), 1);
  // Taken before the two values below are changed: if closing wrote either of them, the comparison
  // at the end would differ.
  const std::string before = mapt::ReadFile(s.dir / "Orvane.ini");
  g().WillV = 12345;
  g().OrvaneGameInforG[g().countryRow("Spain")].PeopleV = 4321;  // a computer row half done
  // Called directly, so the test covers the closing routine itself and does not depend on where
  // the close button stands.
  econ::ManageEndSc(*s.game);
  EXPECT_EQ(g().MenuKey, 0);
  EXPECT_EQ(g().MainButtonV, "-1");
  EXPECT_EQ(s.engine().count("ManagementBoardO"), 0);
  EXPECT_EQ(mapt::ReadFile(s.dir / "Orvane.ini"), before);
}

// The steps form one chain, each starting from the state the last one left, so their order
// matters. Three values are followed: the open menu, its sub-choice and the picked general's
// country. A menu change resets the sub-choice to "-1", while the pick is cleared only by certain
// steps.
TEST_F(Management, TheMenuStateFollowsItsTableRowByRow) {
  EXPECT_EQ(g().MainButtonV, "UnitInformation") << "the map room starts on the strip";
  // A pick left over from before, to show that opening the board clears it.
  g().MangeUnitCountryV = "Spain";
  ASSERT_TRUE(s.run(Tap(203, 489)));
  EXPECT_EQ(g().MangeUnitCountryV, "-1") << "board opens";
  ASSERT_TRUE(s.run("tap-instance UnitO\nframes 1\n"));
  EXPECT_EQ(g().MangeUnitCountryV, "France") << "general card tapped";
  ASSERT_TRUE(s.run(Tap(145, 406)));
  EXPECT_EQ(g().MainButtonV, "Draft");
  EXPECT_EQ(g().Economy.MainButtonSubV, "-1");
  EXPECT_EQ(g().MangeUnitCountryV, "France") << "Draft leaves the pick";
  s.frame();
  EXPECT_EQ(s.engine().count("ManagementSubBO"), 0) << "the strip goes on the next frame";
  EXPECT_EQ(s.engine().count("UnitO"), 0);
  // The first class button of the Draft menu. Its sub-choice is the same "Drift" text for a class,
  // so the button number, 0 here, tells which class is shown.
  ASSERT_TRUE(s.run(Tap(85, 259)));
  EXPECT_EQ(g().Economy.MainButtonSubV, "Drift");
  EXPECT_EQ(g().Economy.TroopClassButtonNumberV, 0);
  EXPECT_EQ(g().MangeUnitCountryV, "-1");
  ASSERT_TRUE(s.run(Tap(30, 265)));
  EXPECT_EQ(g().Economy.MainButtonSubV, "People");
  // Going from Draft to STAT needs no closing step in between: the new menu name is set at once
  // and the Draft buttons remove themselves one frame later.
  ASSERT_TRUE(s.run(Tap(45, 406)));
  EXPECT_EQ(g().MainButtonV, "STAT");
  EXPECT_EQ(g().Economy.MainButtonSubV, "-1");
  EXPECT_EQ(g().Adventure.STATBoardKey, 1);
  s.frame();
  EXPECT_EQ(s.engine().count("ManageSubButtonO4_People"), 0) << "the Draft menu goes with its menu";
  ASSERT_TRUE(s.run("tap-instance STAT_XButtonO\nframes 1\n"));
  EXPECT_EQ(g().MainButtonV, "-1");
  EXPECT_EQ(g().Adventure.STATBoardKey, 0);
  ASSERT_TRUE(s.run(Tap(245, 406)));
  EXPECT_EQ(g().MainButtonV, "Achievement");
  EXPECT_EQ(g().Meta.AchievementBoardKey, 1);
  ASSERT_TRUE(s.run("tap-instance Achievement_XButtonO\nframes 1\n"));
  EXPECT_EQ(g().MainButtonV, "-1");
  // Closing the Achievement board left the menu at "-1" with no strip, so this tap has to build
  // one. The next tap finds it there and must not add a second.
  ASSERT_TRUE(s.run(Tap(95, 406)));
  EXPECT_EQ(g().MainButtonV, "UnitInformation") << "Units with no strip makes one";
  EXPECT_EQ(s.engine().count("ManagementSubBO"), 1);
  ASSERT_TRUE(s.run(Tap(95, 406)));
  EXPECT_EQ(s.engine().count("ManagementSubBO"), 1) << "Units with a strip shown does nothing";
}

// The storage board lies over the open management board without closing it. The board and its
// buttons stay alive but are drawn fully transparent and ignore taps, and the picked general is
// dropped.
TEST_F(Management, TheStorageBoardOverTheBoardHidesItAndItsButtonsAndClearsThePick) {
  ASSERT_TRUE(s.run(Tap(203, 489) + "tap-instance UnitO\nframes 1\n"));
  ASSERT_EQ(g().MangeUnitCountryV, "France");
  ASSERT_TRUE(s.run(Tap(272, 23)));
  ASSERT_EQ(g().StorageBoardKey, 1);
  EXPECT_EQ(g().MangeUnitCountryV, "-1");
  // The transparency is set in the objects' own step, so it is read only after another frame.
  s.frame();
  for (const char* k : {"ManagementBoardO", "XButtonO", "ManageSubButtonO_Draft4"})
    EXPECT_EQ(Object(s.engine(), k)->imageAlpha, 0) << k;
  EXPECT_EQ(s.guiText("France"), 0) << "no sheet under the storage board";
  // Both taps land on buttons that still exist under the storage board, at the close and Draft
  // positions. Were they handled, the menu key would fall to 0 or the menu would change to Draft.
  ASSERT_TRUE(s.run(Tap(295, 406) + Tap(145, 406)));
  EXPECT_EQ(g().MenuKey, 1) << "the close button takes no tap";
  EXPECT_EQ(g().MainButtonV, "UnitInformation") << "nor does Draft";
  // The same spot that opened the storage board closes it again.
  ASSERT_TRUE(s.run(Tap(272, 23)));
  ASSERT_EQ(g().StorageBoardKey, 0);
  s.frame();
  EXPECT_EQ(Object(s.engine(), "ManagementBoardO")->imageAlpha, 1);
  EXPECT_EQ(s.guiText("France"), 1) << "the sheet falls back to the country name";
}

// The map button changes its role once the game is over: the tap point that otherwise opens the
// board restarts the game.
TEST_F(Management, AfterTheCapitalIsLostTheButtonShowsExitAndRestarts) {
  g().GameOverKey = 1;
  s.frame();
  EXPECT_EQ(s.sprite(eng::Space::Gui, "ExitS"), 1);
  ASSERT_TRUE(s.run(Tap(203, 489)));
  s.frame();
  EXPECT_EQ(s.engine().count("ManagementBoardO"), 0);
  EXPECT_NE(s.engine().roomName(), "room0") << "the game restarted";
}

// ---- Generals ----

TEST(UnitBasicInfor, StatsComeFromTheLandOrTheBasicCountry) {
  Global g;
  // The function searches the rows by country name for the basic country, so the count has to
  // cover all three filled rows.
  g.CountryNumberV = 3;
  auto& t = g.OrvaneGameInforG;
  // Own stats are multiplied by the level: attack 5 x 3 = 15, hit points 7 x 3 = 21, luck 2 x 3 =
  // 6.
  t[0].CountryNameV = "Own";   t[0].UnitV = 4;  t[0].LvV = 3; t[0].MapV = -2; t[0].AttackV = 5; t[0].HpV = 7;
  t[0].LuckV = 2;              t[0].ClassIndexV = "Bow";
  t[1].CountryNameV = "Basic"; t[1].UnitV = 1;  t[1].LvV = 9; t[1].AttackV = 10; t[1].HpV = 20; t[1].LuckV = 1;
  t[1].ClassIndexV = "Spear";
  // UnitV -1 marks a land without unit data. Its attack of 99 must then be ignored: the basic
  // country's 10 is taken times this land's level 2, giving 20, and not times the basic country's
  // own level 9. The unit number is reported as 0.
  t[2].CountryNameV = "None";  t[2].UnitV = -1; t[2].LvV = 2; t[2].MapV = 3; t[2].AttackV = 99;
  struct Case {
    const char* name;
    int row;
    std::string basic;
    econ::UnitInfo want;
  } cases[] = {
      {"own unit data", 0, "Basic", {4, 3, -2, 15, 21, 6, "Bow"}},
      {"no unit data: the basic country's stats times the land's level", 2, "Basic", {0, 2, 3, 20, 40, 2, "Spear"}},
      {"no unit data and no basic row: nothing", 2, "Missing", {0, 2, 3, 0, 0, 0, "-1"}},
  };
  for (const Case& c : cases) {
    g.Map.BasicCountryV = c.basic;
    const econ::UnitInfo u = econ::UnitBasicInforSc(g, c.row);
    EXPECT_EQ(u.UnitV, c.want.UnitV) << c.name;
    EXPECT_EQ(u.LvV, c.want.LvV) << c.name;
    EXPECT_EQ(u.MapV, c.want.MapV) << c.name;
    EXPECT_EQ(u.AttackV, c.want.AttackV) << c.name;
    EXPECT_EQ(u.HpV, c.want.HpV) << c.name;
    EXPECT_EQ(u.LuckV, c.want.LuckV) << c.name;
    EXPECT_EQ(u.ClassIndexV, c.want.ClassIndexV) << c.name;
  }
}

// The generals' tests share a board that is already open over a strip of known length, long enough
// to need dragging and with one card the player may not pick.
class Generals : public RunningGame {
 protected:
  // Twelve generals of the player's own lands, and one of another owner.
  void SetUp() override {
    RunningGame::SetUp();
    CountryRow& me = *g().country("France");
    me.UnitsOrderL = {"France"};
    const char* lands[] = {"Spain", "Portugal", "Italy", "Belgium", "Netherlands", "Switzerland", "Austria",
                           "Denmark", "Ireland", "Greece", "Poland"};
    for (const char* l : lands) {
      // Both changes are needed: the capital makes the land the player's, and the entry in the
      // order list gives it a card.
      g().country(l)->CapitalCountryV = "France";
      me.UnitsOrderL.push_back(l);
    }
    g().country("Germany")->CapitalCountryV = "Germany";
    // The owners were changed directly in the rows, so the table is told about it before the board
    // opens and reads them.
    g().OrvaneGameInforG.noteChanged();
    me.UnitsOrderL.push_back("Germany");
    ASSERT_TRUE(s.run(Tap(203, 489)));
  }
  ManagementSubBO* strip() { return s.engine().get<ManagementSubBO>(s.engine().first<ManagementSubBO>()); }
  // Collects the cards afresh at each call, so a test sees the ones alive at that moment. Pointers
  // from an earlier call should not be kept over a step that may remove cards.
  std::vector<const UnitO*> cards() {
    std::vector<const UnitO*> out;
    for (eng::Handle h : s.engine().all("UnitO")) out.push_back(s.engine().get<UnitO>(h));
    return out;
  }
};

TEST_F(Generals, CardsFollowTheStripWhichDragsOnlyAfterAHeldPress) {
  ASSERT_EQ(cards().size(), 13u);
  // Nine cards fit on the strip, and each further one adds 32 to the distance it can be dragged:
  // four more give 128.
  EXPECT_EQ(strip()->SubBoardWidthV, (13 - 9) * 32);
  for (const UnitO* c : cards()) EXPECT_EQ(c->CameraMoveX, 35 + 32 * c->UnitOrderV) << c->UnitCountryV;
  // A press released within 4 frames moves nothing.
  ASSERT_TRUE(s.run("press 200 333\nframes 2\nmove 120 333\nframes 1\nrelease 120 333\nframes 1\n"));
  EXPECT_EQ(strip()->SMX, 0);
  // Held 4 frames, the drag follows the finger within -128..0.
  ASSERT_TRUE(s.run("press 300 333\nframes 5\nmove 100 333\nframes 1\n"));
  EXPECT_EQ(strip()->MovingKey, 1);
  EXPECT_EQ(strip()->MX, -128);
  ASSERT_TRUE(s.run("move 330 333\nframes 1\n"));
  EXPECT_EQ(strip()->MX, 0) << "never right of its start";
  // MX is the offset while dragging and SMX the one kept after the release: 250 - 300 = -50 lies
  // within the range and is stored. The cards take it over in their next step.
  ASSERT_TRUE(s.run("move 250 333\nframes 1\nrelease 250 333\nframes 1\n"));
  EXPECT_EQ(strip()->SMX, -50);
  s.frame();
  for (const UnitO* c : cards()) EXPECT_EQ(c->CameraMoveX, -50 + 35 + 32 * c->UnitOrderV) << c->UnitCountryV;
}

// Another owner's card may be shown on the strip, but tapping it must leave the pick alone.
TEST_F(Generals, OnlyThePlayersCardsPickAGeneral) {
  for (const UnitO* c : cards()) {
    if (c->UnitCountryV != "Germany") continue;
    g().MangeUnitCountryV = "-1";
    // The card is thirteenth in the order, beyond the nine that fit, so its handler is called
    // directly instead of through a tap. The cast is needed because cards() hands out const
    // pointers.
    UnitO* card = const_cast<UnitO*>(c);
    card->onTap();
    EXPECT_EQ(g().MangeUnitCountryV, "-1") << "another owner's general";
  }
  ASSERT_TRUE(s.run("tap 67 333\nframes 1\n"));  // the second card
  EXPECT_EQ(g().MangeUnitCountryV, "Spain");
  s.frame();
  EXPECT_EQ(s.guiText("LV: " + NumberChangeSc(g().country("Spain")->LvV)), 1);
  EXPECT_GE(s.countDrawn([](const eng::DrawCommand& c) { return c.text.rfind("Luck: ", 0) == 0; }), 1);
}

// The management board is closed first, so the cards counted later belong to the attack board
// alone. Both sides start 20 from the middle at x 170 and go outward in steps of 33: the player's
// cards stand at 150 and 117, the other side's first at 190.
TEST_F(Generals, TheAttackBoardShowsBothSidesMirroredOutward) {
  ASSERT_TRUE(s.run(Tap(295, 406)));
  g().country("France")->UnitsOrderBattleL = {"France", "Spain"};
  g().country("Germany")->UnitsOrderBattleL = {"Germany"};
  g().country("Germany")->UnitsOrderL = {"Germany"};
  ASSERT_TRUE(s.run("tap-country Germany\nframes 2\nexpect count AttackSelectionBoardO == 1\n"));
  int ours = 0, theirs = 0;
  for (const UnitO* c : cards()) {
    if (c->OurV == 1) {
      ++ours;
      EXPECT_EQ(c->CameraMoveX, 170 - (33 * c->UnitOrderV + 20)) << c->UnitCountryV;
    } else {
      ++theirs;
      EXPECT_EQ(c->CameraMoveX, 170 + (33 * c->UnitOrderV + 20)) << c->UnitCountryV;
    }
  }
  EXPECT_EQ(ours, 2);
  EXPECT_EQ(theirs, 1);
  EXPECT_GE(s.countDrawn([](const eng::DrawCommand& c) { return c.sprite == "UnitsS" && c.xscale < 0; }), 2)
      << "the player's cards are mirrored";
}

// ---- The Draft menu ----

TEST(DraftTexts, PopulationSwitchesToTheExponentFormAtOneHundredMillion) {
  // The last value written in full. The larger number below is tested only by its first digits and
  // its exponent, which leaves the number of decimals open.
  EXPECT_EQ(PopulationText(99999999), "99999999");
  EXPECT_EQ(PopulationText(123456789).substr(0, 4), "1.23");
  EXPECT_EQ(PopulationText(123456789).substr(PopulationText(123456789).size() - 2), "E8");
  // People and happiness are rounded up for display, 10.2 to 11 and 17.1 to 18.
  EXPECT_EQ(PeopleButtonText(10.2, 500, 1000, 17.1), "11\n Max:\n500\nPopulation:\n1000\nHappiness:\n18%");
}

TEST_F(Management, DraftShowsPeopleAndOneButtonPerClassOnce) {
  CountryRow& me = *g().country("France");
  // The menu has room for ten classes, so a country with more gets buttons for the first ten only.
  const std::size_t held = std::min<std::size_t>(me.TroopsClassIndexL.size(), 10);
  ASSERT_TRUE(s.run(Tap(203, 489) + Tap(145, 406)));
  ASSERT_EQ(s.engine().count("ManageSubButtonO4_People"), 1);
  EXPECT_EQ(s.engine().count("ManageSubButtonO4_Foot"), static_cast<int>(held));
  for (eng::Handle h : s.engine().all("ManageSubButtonO4_Foot")) {
    const auto* b = s.engine().get<ManageSubButtonO4_Foot>(h);
    // The button number is the position in the country's class list and also fixes the place: five
    // to a row, so number 7 stands third in the second row, at x 85 + 55 x 2 = 195 and y 320.
    const int k = static_cast<int>(b->TroopClassButtonNumberV);
    EXPECT_EQ(b->CameraMoveX, 85 + 55 * (k % 5));
    EXPECT_EQ(b->CameraMoveY, k < 5 ? 259 : 320);
    EXPECT_EQ(b->ClassIndexV, me.TroopsClassIndexL[static_cast<std::size_t>(k)]);
  }
  ASSERT_TRUE(s.run(Tap(145, 406)));
  EXPECT_EQ(s.engine().count("ManageSubButtonO4_People"), 1) << "a second Draft tap makes nothing new";
  EXPECT_EQ(s.engine().count("ManageSubButtonO4_Foot"), static_cast<int>(held));
}

TEST_F(Management, TheClassSheetShowsRangeOnlyForMissileClassesAndOneBracketPerBonus) {
  CountryRow& me = *g().country("France");
  // One melee and one missile class, in this order, put Warriors on the button at x 85 and Bow on
  // the one at x 140. The elements are set so that both classes have a bonus to show.
  me.TroopsClassIndexL = {"Warriors", "Bow"};
  me.TroopsL = {10, 20};
  me.ElementsL = {1000, 800, 600, 400};
  ASSERT_TRUE(s.run(Tap(203, 489) + Tap(145, 406) + Tap(85, 259)));
  s.frame();
  // Counts texts that begin with the given words. Matching only at the start matters, because
  // "Att: " also occurs inside "R. Att: ".
  auto starts = [&](const std::string& head) {
    return s.countDrawn([&](const eng::DrawCommand& c) { return c.op == eng::DrawOp::Text && c.text.rfind(head, 0) == 0; });
  };
  EXPECT_EQ(starts("HP: "), 1);
  EXPECT_EQ(starts("Att: "), 1);
  EXPECT_EQ(starts("R. Att: "), 0) << "a melee class";
  EXPECT_EQ(starts("Range: "), 0);
  EXPECT_EQ(starts("Skill: "), 1);
  EXPECT_EQ(starts("Speed: "), 1);
  EXPECT_EQ(starts("Maneuverability: "), 1);
  // The last line in the stat line's columns.
  for (const auto& [head, x] : {std::pair{"Skill: ", 10.0}, {"Speed: ", 95.0}, {"Maneuverability: ", 180.0}})
    EXPECT_EQ(s.countDrawn([&](const eng::DrawCommand& c) {
                return c.op == eng::DrawOp::Text && c.x == x && c.y == 226 && c.text.rfind(head, 0) == 0;
              }),
              1)
        << head;
  // Bonus lines stand under their stat (HP x 10, Att x 95, R. Att x 180),
  // each in one pair of brackets.
  auto bonusAt = [&](double x) {
    // A bonus line must begin with "(+", end with a bracket and hold exactly one opening bracket,
    // so two bonuses run together in one text would not be counted.
    return s.countDrawn([&](const eng::DrawCommand& c) {
      return c.op == eng::DrawOp::Text && c.x == x && c.text.rfind("(+", 0) == 0 &&
             std::count(c.text.begin(), c.text.end(), '(') == 1 && c.text.back() == ')';
    });
  };
  EXPECT_EQ(bonusAt(95), 1) << "the melee bonus of a melee class";
  EXPECT_EQ(bonusAt(180), 0);
  ASSERT_TRUE(s.run(Tap(140, 259)));
  s.frame();
  EXPECT_EQ(starts("R. Att: "), 1) << "a missile class";
  EXPECT_EQ(starts("Range: "), 1);
  EXPECT_EQ(bonusAt(95), 0) << "no melee bonus for a missile class";
  EXPECT_EQ(bonusAt(180), 1) << "the missile bonus under R. Att";
  ASSERT_TRUE(s.run(Tap(30, 265)));
  s.frame();
  EXPECT_EQ(starts("HP: "), 0) << "People replaces the sheet";
  EXPECT_EQ(s.guiText("France"), 1);
}

// The bonus arrives as ready text and is not formatted again, as "1.2K" shows. A percentage of 0
// is left out completely, so both class types then look the same.
TEST(DraftBonus, OneBracketWithoutAPercentageAndTheMissileBonusInTwo) {
  struct Case { const char* bonus; double percent; bool missile; const char* want; };
  const Case cases[] = {
      {"12", 0, false, "(+12)"},
      {"12", 0, true, "(+12)"},
      {"12", 5, false, "(+12, +5%)"},
      {"1.2K", 8, true, "(+1.2K), (+8%)"},
  };
  for (const Case& c : cases) EXPECT_EQ(DraftBonusText(c.bonus, c.percent, c.missile), c.want) << c.want;
}

// The displayed bonus parts must explain the final figure: the class's base plus the flat bonus,
// then raised by the percentage. A base of 10 with a flat 2 and 5 percent would be 12 x 1.05 =
// 12.6. Adding the flat part after the percentage would break the match.
TEST_F(Management, ClassValuesLeaveTheBonusPartsTheirFiguresHold) {
  const int row = g().countryRow("France");
  g().OrvaneGameInforG[row].ElementsL = {1000, 800, 600, 400};
  for (const char* cls : {"Warriors", "Bow"}) {
    econ::ClassValues v;
    econ::ClassTransferSc(g(), v, cls, row, nullptr);
    const econ::ClassRec& rec = *econ::EconomyTables(g()).klass(cls);
    EXPECT_DOUBLE_EQ(v.OneHpV, (rec.Hp + v.FClassElementHpPlusV) * (1 + v.ClassElementHpPercentV / 100)) << cls;
    EXPECT_DOUBLE_EQ(v.ClassPhysicalShortDamageV, (rec.PhysicalShortDamage + v.ClassElementShortDamagePlusV) *
                                                      (1 + v.ClassElementShortDamagePercentV / 100))
        << cls;
    EXPECT_DOUBLE_EQ(v.ClassPhysicalLongDamageV, (rec.PhysicalLongDamage + v.ClassElementLongDamagePlusV) *
                                                     (1 + v.ClassElementLongDamagePercentV / 100))
        << cls;
    // A range above 0 is what marks a missile class. Its melee bonus must be zero in both parts,
    // while the long-damage bonus below is expected for either class, even though the sheet shows
    // it only for missile classes.
    if (rec.Range > 0) {
      EXPECT_EQ(v.ClassElementShortDamagePlusV, 0) << "no melee bonus for a missile class";
      EXPECT_EQ(v.ClassElementShortDamagePercentV, 0);
    } else {
      EXPECT_GT(v.ClassElementShortDamagePlusV, 0) << cls;
    }
    EXPECT_GT(v.ClassElementLongDamagePlusV, 0) << cls;
  }
}

// The tutorial step is followed in memory and in the save file side by side, since some steps are
// stored and others are not.
TEST(ManagementTutorial, StepsMoveOnTheBoardsTapsAndTheSavedOnesAreStored) {
  GameSession s;
  ASSERT_TRUE(s.start("Korea"));
  Global& g = s.g();
  auto stored = [&] {
    // The output grows with each print, so the last equals sign belongs to the newest one. Two
    // characters on skip the sign and its space, and the length leaves out the final newline: "=
    // 6" gives "6".
    s.run("print ini OrvaneOpen.ini Velmorrow NavigationKey\n");
    const std::string out = s.out.str();
    return out.substr(out.rfind('=') + 2, out.size() - out.rfind('=') - 3);
  };
  // Setting the key in memory writes nothing to the file; the frame that moves it on to 6 does.
  g.NavigationKey = 5;
  s.frame();
  EXPECT_EQ(g.NavigationKey, 6) << "the map button alone, for Korea";
  EXPECT_EQ(stored(), "6");
  s.frame();
  EXPECT_EQ(s.sprite(eng::Space::Gui, "NavigationS"), 1) << "the pointer at the map button";
  ASSERT_TRUE(s.run(Tap(203, 489)));
  EXPECT_EQ(g.NavigationKey, 7) << "the tap that opens the board";
  EXPECT_EQ(stored(), "7");
  s.frame();
  EXPECT_EQ(s.sprite(eng::Space::Gui, "NavigationS"), 1) << "the pointer at the Technology Tree button";
  // Jumps to a late step by hand. The file therefore still holds 7, and because the move to 9.95
  // is not a stored step, it keeps that value after the tap.
  g.NavigationKey = 9.9;
  ASSERT_TRUE(s.run(Tap(272, 23)));
  EXPECT_EQ(g.NavigationKey, 9.95);
  EXPECT_EQ(stored(), "7") << "not saved";
  ASSERT_TRUE(s.run(Tap(79, 496)));
  EXPECT_EQ(g.NavigationKey, 10);
  s.frame();
  EXPECT_EQ(s.countDrawn([](const eng::DrawCommand& c) {
              return c.op == eng::DrawOp::Text && c.text.rfind("To make citizens happy", 0) == 0 && c.state.colour == eng::kRed;
            }),
            1);
}

}  // namespace
