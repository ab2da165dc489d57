// The storage board's pages and tabs, the class picker at ten classes, and
// the quest board's Industry and Army tabs with their forecast.
#include <gtest/gtest.h>

#include <string>

#include "../map/running_game.h"
#include "data/map_data.h"
#include "data/stores.h"
#include "data/text_helpers.h"
#include "economy/boards.h"
#include "economy/class_picker.h"
#include "economy/tables.h"
#include "tech/tech_engine.h"
#include "tech/tech_tables.h"

namespace {

using mapt::RunningGame;

std::string Tap(double x, double y) { return "tap " + std::to_string(x) + " " + std::to_string(y) + "\nframes 1\n"; }

// ---- Storage ----

class Storage : public RunningGame {
 protected:
  // The player holds the first N resources of the data, in reverse order.
  void hold(int n) {
    // Rewrites the three parallel stock lists together, so that one position means the same
    // resource in each. hold(3) gives the records 2, 1, 0 with the amounts 102, 101, 100; hold(0)
    // leaves the player with nothing.
    CountryRow& me = *g().country("France");
    me.ResourceIndexL.clear();
    me.ResourceL.clear();
    me.ResourceRateL.clear();
    const auto& t = econ::EconomyTables(g());
    ASSERT_GE(static_cast<int>(t.resources.size()), n);
    for (int i = n - 1; i >= 0; --i) {
      me.ResourceIndexL.push_back(t.resources[static_cast<std::size_t>(i)].Index);
      me.ResourceL.push_back(100 + i);
      me.ResourceRateL.push_back(1);
    }
  }
  // Looks the board up anew at each call, because closing the board removes the instance. The
  // result is null while no board is open, which the tests assert before using it.
  const StorageBoardO* board() { return s.engine().get<StorageBoardO>(s.engine().first<StorageBoardO>()); }
};

TEST_F(Storage, PagesOfTwentySevenInDataOrderWithArrowsThatStopAtTheEnds) {
  // The page label starts at 1 even with nothing held, while the page count after it is 0. With 28
  // held the 27 of the first page leave one entry for the second.
  struct Case {
    int held;
    const char* lastLabel;
    int lastPageEntries;
  } cases[] = {{0, "1 / 0", 0}, {27, "1 / 1", 27}, {28, "2 / 2", 1}};
  for (const Case& c : cases) {
    // The page outlives the board, so each case has to start again from the first one by hand.
    g().Economy.StorageNumberV = 0;
    g().Economy.StorageSubBoardV = "Resource";
    hold(c.held);
    // The same point opens the board and, at the end of the case, closes it.
    ASSERT_TRUE(s.run(Tap(272, 23)));
    ASSERT_TRUE(board()) << c.held;
    s.frame();
    EXPECT_EQ(s.engine().count("ResourceArrowLeftButtonO"), 1);
    EXPECT_EQ(s.engine().count("ResourceArrowRightButtonO"), 1);
    // In Resource.txt order, whatever the held order.
    for (std::size_t i = 1; i < board()->CopyIDL.size(); ++i) EXPECT_LT(board()->CopyIDL[i - 1], board()->CopyIDL[i]);
    ASSERT_TRUE(s.run(Tap(138, 436)));
    EXPECT_EQ(g().Economy.StorageNumberV, 0) << "the left arrow stops on the first page";
    // Three taps are more than any case has pages, so the label below also proves that the right
    // arrow stops on the last page.
    for (int k = 0; k < 3; ++k) ASSERT_TRUE(s.run(Tap(202, 436)));
    s.frame();
    EXPECT_EQ(s.guiText(c.lastLabel), 1) << c.held;
    // The sprite name alone is not enough to pick out the page's entries; the half scale and the
    // Gui space narrow the count to them.
    const int icons = s.countDrawn([](const eng::DrawCommand& d) {
      return d.space == eng::Space::Gui && d.sprite == "ResourcesS1" && d.xscale == 0.5;
    });
    EXPECT_EQ(icons, c.lastPageEntries) << c.held;
    ASSERT_TRUE(s.run(Tap(272, 23)));
    ASSERT_EQ(g().StorageBoardKey, 0);
    s.frame();
    EXPECT_EQ(s.engine().count("StorageBoardO"), 0);
    EXPECT_EQ(s.engine().count("ResourceArrowRightButtonO"), 0);
  }
  // The last case held 28, so the right arrow had stopped on the second page, which is index 1.
  EXPECT_EQ(g().Economy.StorageNumberV, 1) << "the page survives closing";
}

TEST_F(Storage, AResourceTheDataLacksIsLeftOutAndNotCounted) {
  hold(3);
  CountryRow& me = *g().country("France");
  // Put at the front, the unknown resource moves every known one a position further in the held
  // lists. A board that mixed up held positions and record numbers would then show the wrong
  // amounts.
  me.ResourceIndexL.insert(me.ResourceIndexL.begin(), "Moonstone");
  me.ResourceL.insert(me.ResourceL.begin(), 5);
  me.ResourceRateL.insert(me.ResourceRateL.begin(), 1);
  ASSERT_TRUE(s.run(Tap(272, 23) + "frames 1\n"));
  ASSERT_TRUE(board());
  EXPECT_EQ(board()->CopyIDL.size(), 3u);
  EXPECT_EQ(s.guiText("1 / 1"), 1);
  for (int id : board()->CopyIDL) EXPECT_GE(id, 0);
  // The amounts shown are the held amounts of each listed resource.
  const auto& t = econ::EconomyTables(g());
  // heldPos leads from a listed entry back to its place in the player's lists. Here the held order
  // is Moonstone, then records 2, 1, 0, so the listed record 0 has the held position 3.
  for (std::size_t i = 0; i < board()->CopyIDL.size(); ++i)
    EXPECT_EQ(me.ResourceIndexL[static_cast<std::size_t>(board()->heldPos[i])],
              t.resources[static_cast<std::size_t>(board()->CopyIDL[i])].Index);
}

TEST_F(Storage, TheCitizenTabHasNoArrowsAndShowsZeroForAnEmptyLevel) {
  CountryRow& me = *g().country("France");
  me.PopulationL = {500, 0, 0, 0, 0, 0};
  // 12.2 tells rounding up from rounding to the nearest, as the board must show 13%. The second
  // level stores 80 but has no citizens, so it has to show 0% with the four levels after it: five
  // in all.
  me.HappyL = {12.2, 80, 0, 0, 0, 0};
  ASSERT_TRUE(s.run(Tap(272, 23) + Tap(79, 496) + "frames 1\n"));
  EXPECT_EQ(g().Economy.StorageSubBoardV, "Citizen");
  EXPECT_EQ(s.engine().count("ResourceArrowLeftButtonO"), 0);
  EXPECT_EQ(s.guiText("13%"), 1);
  EXPECT_EQ(s.guiText("0%"), 5) << "an empty level shows 0% whatever its stored happiness";
  // Closed and opened again, the tab stays and makes no arrows.
  ASSERT_TRUE(s.run(Tap(272, 23) + Tap(272, 23) + "frames 1\n"));
  EXPECT_EQ(g().Economy.StorageSubBoardV, "Citizen");
  EXPECT_EQ(s.engine().count("ResourceArrowLeftButtonO"), 0);
  // Back on the Resource tab the arrows are made again, one of each and not a second pair; the
  // next tap on Citizen removes them.
  ASSERT_TRUE(s.run(Tap(29, 496) + "frames 1\n"));
  EXPECT_EQ(s.engine().count("ResourceArrowLeftButtonO"), 1);
  ASSERT_TRUE(s.run(Tap(79, 496) + "frames 1\n"));
  EXPECT_EQ(s.engine().count("ResourceArrowLeftButtonO"), 0);
}

TEST_F(Storage, TheLuxuriesOfALevelFollowTheErasNotTheStock) {
  CountryRow& me = *g().country("France");
  const auto& t = econ::EconomyTables(g());
  // Counts the luxury icons the Citizen tab draws in a given era. An open board is closed first,
  // so that each count comes from a board opened after the era was set.
  auto shown = [&](const std::string& era) {
    me.PeriodV = era;
    if (g().StorageBoardKey == 1) {
      // EXPECT and not ASSERT, because a failing ASSERT returns without a value and this lambda
      // returns a count.
      EXPECT_TRUE(s.run(Tap(272, 23)));
    }
    g().Economy.StorageSubBoardV = "Citizen";
    EXPECT_TRUE(s.run(Tap(272, 23) + "frames 1\n"));
    return s.countDrawn([](const eng::DrawCommand& c) { return c.sprite == "ResourcesS1" && c.xscale == 0.5; });
  };
  // Both counts go over every level's list, so a luxury wanted by two levels counts twice, just as
  // it is drawn twice.
  int first = 0, all = 0;
  for (const NameList& level : g().ResourceHappyIndexL)
    for (const std::string& lux : level) {
      const econ::ResourceRec* r = t.resource(lux);
      ++all;
      if (!r || r->period <= 0) ++first;
    }
  // If every luxury were of the first era, the two counts below would be equal and the test could
  // not tell the eras apart.
  ASSERT_LT(first, all) << "the data has luxuries of later eras";
  // With no stock at all, an icon can only come from the level's list of luxuries.
  me.ResourceIndexL.clear();
  me.ResourceL.clear();
  me.ResourceRateL.clear();
  EXPECT_EQ(shown(g().PeriodL.front()), first) << "nothing held, the first era's luxuries";
  EXPECT_EQ(shown(g().PeriodL.back()), all);
}

// ---- Class picker ----

class ClassPicker : public RunningGame {
 protected:
  // Ten classes of the data, with troops 1 to 10, and the class offered.
  void SetUp() override {
    // The base class has to start the game first, since g() and the tables are read right after
    // it.
    RunningGame::SetUp();
    const auto& t = econ::EconomyTables(g());
    // Records 0 to 9 are held, record 10 is offered and record 11 is the spare that a later test
    // puts in the place of Spear.
    ASSERT_GE(t.classes.size(), 12u);
    CountryRow& me = *g().country("France");
    me.TroopsClassIndexL.clear();
    me.TroopsL.clear();
    for (int k = 0; k < 10; ++k) {
      me.TroopsClassIndexL.push_back(t.classes[static_cast<std::size_t>(k)].Index);
      // Each class gets a different number of troops, so a test can see from the numbers alone
      // which class was dropped.
      me.TroopsL.push_back(k + 1);
    }
    offered = t.classes[10].Index;
    // Kept as a row number, with me() fetching the row at each use.
    row = g().countryRow("France");
  }
  CountryRow& me() { return g().OrvaneGameInforG[row]; }
  // The class buttons in the engine's order, which the tests take to be the order of the held
  // classes. The pointers serve only while the picker is open, as a confirm that is accepted
  // removes the buttons.
  std::vector<ManageSubButtonO4_Foot*> buttons() {
    std::vector<ManageSubButtonO4_Foot*> out;
    for (eng::Handle h : s.engine().all("ManageSubButtonO4_Foot")) out.push_back(s.engine().get<ManageSubButtonO4_Foot>(h));
    return out;
  }
  // Taps the button by its object name, so no position is needed. A failed ASSERT in here ends
  // only this helper and not the test that called it.
  void confirm() { ASSERT_TRUE(s.run("tap-instance TroopsConfirmO\nframes 2\n")); }
  std::string offered;
  int row = -1;
};

TEST_F(ClassPicker, MarkingTheThirdAndConfirmingReplacesItWithTheNewClassLast) {
  // A copy, since the row's own list is changed by the confirm.
  const NameList before = me().TroopsClassIndexL;
  ClassTechStepSc(*s.game, row, offered, 0);
  ASSERT_EQ(s.engine().count("TroopsSelectionBoardO"), 1);
  s.frame();
  EXPECT_EQ(s.guiText("Choose one to remove."), 1);
  ASSERT_EQ(buttons().size(), 10u);
  EXPECT_EQ(me().TroopsClassIndexL, before) << "nothing changes before the confirm";
  ManageSubButtonO4_Foot* third = buttons()[2];
  // The buttons stand 48 apart from 74 on, which puts the third at 170.
  EXPECT_EQ(third->CameraMoveX, 74 + 48 * 2);
  EXPECT_EQ(third->CameraMoveY, 278.5);
  // Marking, unmarking and marking again.
  ASSERT_TRUE(s.run(Tap(third->CameraMoveX, third->CameraMoveY)));
  EXPECT_EQ(g().Economy.TroopRemoveIndexV, before[2]);
  ASSERT_TRUE(s.run(Tap(third->CameraMoveX, third->CameraMoveY)));
  // "-1" stands for no class marked.
  EXPECT_EQ(g().Economy.TroopRemoveIndexV, "-1");
  // Marks the first class and then the third without unmarking in between: there is a single mark,
  // and the later tap takes it over.
  ASSERT_TRUE(s.run(Tap(buttons()[0]->CameraMoveX, 278.5) + Tap(third->CameraMoveX, third->CameraMoveY)));
  EXPECT_EQ(g().Economy.TroopRemoveIndexV, before[2]) << "a tap on another class moves the mark";
  confirm();
  NameList want = before;
  // The expected list is built by the same two steps: position 2 goes, the classes after it move
  // up one, and the new class takes position 9.
  want.erase(want.begin() + 2);
  want.push_back(offered);
  EXPECT_EQ(me().TroopsClassIndexL, want);
  // The troops move with their classes: the 3 of the third class is gone and the newcomer starts
  // with 0.
  EXPECT_EQ(me().TroopsL, (NumberList{1, 2, 4, 5, 6, 7, 8, 9, 10, 0}));
  EXPECT_EQ(s.engine().count("TroopsSelectionBoardO"), 0);
  EXPECT_EQ(s.engine().count("ManageSubButtonO4_Foot"), 0);
  EXPECT_EQ(s.engine().count("TroopsConfirmO"), 0);
  // Read from the file on disk, so a row changed only in memory would fail here.
  const std::string saved = mapt::ReadFile(s.dir / "Orvane.ini");
  EXPECT_NE(saved.find(me().CountryIndexV + "_9=" + offered), std::string::npos) << "the row is saved and committed";
  EXPECT_NE(saved.find(me().CountryIndexV + "_2=" + want[2]), std::string::npos) << "with its shifted positions";
}

TEST_F(ClassPicker, ConfirmingUnmarkedTakesNothingAndTheSameClassDoesNotReopen) {
  const NameList classes = me().TroopsClassIndexL;
  const NumberList troops = me().TroopsL;
  ClassTechStepSc(*s.game, row, offered, 0);
  // Nothing has been marked, so this confirm declines the offer.
  confirm();
  EXPECT_EQ(me().TroopsClassIndexL, classes);
  EXPECT_EQ(me().TroopsL, troops);
  // OverlapClassIndexV remembers the class last offered, and a step with that same class does not
  // ask again. A step with "-1", as below, clears the memory.
  ClassTechStepSc(*s.game, row, offered, 0);
  EXPECT_EQ(s.engine().count("TroopsSelectionBoardO"), 0) << "the same class again";
  EXPECT_EQ(me().TroopsClassIndexL, classes);
  // Another technology in between resets the offer.
  ClassTechStepSc(*s.game, row, "-1", 0);
  EXPECT_EQ(g().Economy.OverlapClassIndexV, "-1");
  ClassTechStepSc(*s.game, row, offered, 0);
  EXPECT_EQ(s.engine().count("TroopsSelectionBoardO"), 1);
}

// Through the level-up engine: a class technology declined at the picker,
// then a level-up of a technology without a class, then the class
// technology again: the picker is offered anew.
TEST_F(ClassPicker, ALevelUpOfAnotherTechnologyOffersADeclinedClassAgain) {
  CountryRow& r = me();
  const auto& t = econ::EconomyTables(g());
  // Spear must not be held already, yet the row must stay at ten classes or the picker would not
  // open. It is therefore swapped for record 11, which is neither held nor on offer in this
  // fixture.
  for (std::string& held : r.TroopsClassIndexL)
    if (held == "Spear") held = t.classes[11].Index;
  ASSERT_FALSE(econ::InList(r.TroopsClassIndexL, "Spear"));
  // Will and stocks are made large enough that no cost can be the reason a level-up fails. Wood is
  // added if the player lacks it.
  g().WillV = 1e9;
  for (int i = 0; i < static_cast<int>(r.ResourceIndexL.size()); ++i) r.ResourceL[static_cast<std::size_t>(i)] = 1e9;
  if (!econ::InList(r.ResourceIndexL, "Wood")) {
    r.ResourceIndexL.push_back("Wood");
    r.ResourceL.push_back(1e9);
    r.ResourceRateL.push_back(0);
  }
  // One research level-up, in the order the engine needs: fill the context, step to the
  // technology's record, release on its item. Environment and context are new at each call, so
  // only the shared state can remember that a class was declined.
  auto levelUp = [&](const char* index) {
    tech::TechEnv env = tech::MakeTechEnv(*s.game);
    tech::TechItemContext c;
    tech::TechCSc(env, c, row);
    const int n = tech::GetTechTables(g()).record(index);
    tech::TechStepSc(env, c, row, n);
    tech::TechItemSc(env, c, tech::TechMode::Release, row, n);
    return c.LvUpOkKey == 1;
  };
  ASSERT_TRUE(levelUp("Spear"));
  ASSERT_EQ(s.engine().count("TroopsSelectionBoardO"), 1);
  // Confirmed without a mark, so Spear is declined although its technology has gained the level.
  confirm();
  ASSERT_EQ(s.engine().count("TroopsSelectionBoardO"), 0);
  ASSERT_FALSE(econ::InList(me().TroopsClassIndexL, "Spear")) << "declined";
  ASSERT_TRUE(levelUp("Logging"));
  EXPECT_EQ(s.engine().count("TroopsSelectionBoardO"), 0);
  ASSERT_TRUE(levelUp("Spear"));
  EXPECT_EQ(s.engine().count("TroopsSelectionBoardO"), 1) << "the picker reopens";
}

TEST_F(ClassPicker, UnderTenClassesTheClassIsAddedAtOnce) {
  // Nine classes are left, the largest number that still has a free place; the class added brings
  // the row to ten without a picker.
  me().TroopsClassIndexL.pop_back();
  me().TroopsL.pop_back();
  ClassTechStepSc(*s.game, row, offered, 0);
  EXPECT_EQ(s.engine().count("TroopsSelectionBoardO"), 0);
  ASSERT_EQ(me().TroopsClassIndexL.size(), 10u);
  EXPECT_EQ(me().TroopsClassIndexL.back(), offered);
  EXPECT_EQ(me().TroopsL.back(), 0);
}

TEST_F(ClassPicker, UnderTheStorageBoardItsButtonsTakeNoTaps) {
  const NameList classes = me().TroopsClassIndexL;
  ClassTechStepSc(*s.game, row, offered, 0);
  s.frame();
  ManageSubButtonO4_Foot* first = buttons()[0];
  ASSERT_TRUE(s.run(Tap(first->CameraMoveX, first->CameraMoveY)));
  ASSERT_EQ(g().Economy.TroopRemoveIndexV, classes[0]);
  // Only the key is set and no storage board is made, which shows that the picker's buttons go by
  // the key.
  g().StorageBoardKey = 1;
  ASSERT_TRUE(s.run(Tap(buttons()[1]->CameraMoveX, buttons()[1]->CameraMoveY)));
  EXPECT_EQ(g().Economy.TroopRemoveIndexV, classes[0]) << "an unseen class button";
  confirm();
  EXPECT_EQ(me().TroopsClassIndexL, classes) << "an unseen confirm drops nothing";
  EXPECT_EQ(s.engine().count("TroopsSelectionBoardO"), 1);
  g().StorageBoardKey = 0;
  // With the key back at 0 the same confirm works, and the mark set before the board came up is
  // still there to be used.
  confirm();
  EXPECT_EQ(me().TroopsClassIndexL.back(), offered);
}

// ---- Industry and Army tabs ----

class Tabs : public RunningGame {
 protected:
  // Opens the quest board, on which the Industry and Army tabs lie.
  void open() { ASSERT_TRUE(s.run(Tap(137, 489))); }
  int cards(const char* kind) { return s.engine().count(kind); }
};

TEST_F(Tabs, TitlesMakeTheGroupsCardsAndASecondIndustryTapReturnsToThem) {
  open();
  ASSERT_EQ(g().QuestBoardKey, 1);
  // The same point picks the Citizen tab on the storage board; which tab it means depends on the
  // board that is open.
  ASSERT_TRUE(s.run(Tap(79, 496) + "frames 1\n"));
  EXPECT_EQ(g().QuestSubKey, "Industry");
  EXPECT_EQ(s.sprite(eng::Space::Gui, "IndustryTitleS"), 5);
  // Resource1: the player's industries of the group, last first, and Arms.
  const CountryRow& me = *g().country("France");
  const auto& t = econ::EconomyTables(g());
  // Counts the group from the data instead of fixing a number, so the test holds for whatever
  // industries the player starts with. Column 2 of the raw industry table is the group, and a name
  // without a record is passed over.
  int inGroup = 0;
  for (const std::string& ind : me.IndustryIndexL) {
    const int rec = t.industryRecord(ind);
    if (rec >= 0 && g().IndustryRawG.at(rec, 2).text() == "Resource1") ++inGroup;
  }
  ASSERT_TRUE(s.run(Tap(20, 140) + "frames 1\n"));
  EXPECT_EQ(g().Economy.IndustrySubKey, "Resource1");
  EXPECT_EQ(cards("IndustryBuildingO"), inGroup + 1);
  std::vector<std::string> order;
  for (eng::Handle h : s.engine().all("IndustryBuildingO")) order.push_back(s.engine().get<IndustryBuildingO>(h)->IndustryIndexV);
  // Arms is not one of the industries counted above; its card accounts for the + 1 and is made
  // after the others.
  EXPECT_EQ(order.back(), "Arms");
  // A second tap on the open tab clears the chosen group and removes its cards, which brings the
  // titles back.
  ASSERT_TRUE(s.run(Tap(79, 496) + "frames 1\n"));
  EXPECT_EQ(g().Economy.IndustrySubKey, "-1");
  EXPECT_EQ(cards("IndustryBuildingO"), 0);
  EXPECT_EQ(s.sprite(eng::Space::Gui, "IndustryTitleS"), 5);
  // Army: one card per class; a second tap does nothing.
  ASSERT_TRUE(s.run(Tap(129, 496) + "frames 1\n"));
  EXPECT_EQ(cards("ArmyBuildingO"), static_cast<int>(me.TroopsClassIndexL.size()));
  ASSERT_TRUE(s.run(Tap(129, 496) + "frames 1\n"));
  EXPECT_EQ(cards("ArmyBuildingO"), static_cast<int>(me.TroopsClassIndexL.size()));
}

TEST_F(Tabs, OpeningAndLeavingBothTabsLeavesTheRowAsItWas) {
  const int row = g().countryRow("France");
  // Saves the row, commits the store and returns the whole file as text. Comparing two such texts
  // catches a change in any saved field, not only in those a test thinks to name.
  auto saved = [&] {
    eng::IniStore& ini = s.engine().ini();
    SaveSubSc(g(), ini, row);
    CommitRunningStore(g(), ini);
    return mapt::ReadFile(s.dir / "Orvane.ini");
  };
  const std::string before = saved();
  const double money = g().OrvaneGameInforG[row].MonyV;
  open();
  ASSERT_TRUE(s.run(Tap(79, 496) + "frames 1\n"));
  // The five titles stand 33 apart, at x 20, 53, 86, 119 and 152, so each group's cards are built
  // once.
  for (int k = 0; k < 5; ++k) ASSERT_TRUE(s.run(Tap(20 + 33 * k, 140) + "frames 1\n"));
  ASSERT_TRUE(s.run(Tap(129, 496) + "frames 1\n" + "tap-instance XButtonO_Quest\nframes 2\n"));
  EXPECT_EQ(g().QuestBoardKey, 0);
  EXPECT_EQ(cards("ArmyBuildingO"), 0);
  EXPECT_EQ(g().OrvaneGameInforG[row].MonyV, money);
  EXPECT_EQ(saved(), before);
}

TEST_F(Tabs, InputsTheForecastStockCannotCoverAreRed) {
  CountryRow& me = *g().country("France");
  // Every class of the player wants what the player holds none of.
  const auto& t = econ::EconomyTables(g());
  std::string needy;
  // Searches for the first class whose first need is a real resource the player does not hold.
  // Money is passed over, since it is not kept in the stock lists.
  for (const auto& c : t.classes)
    if (!c.need[0].none() && c.need[0].resource != "Mony" && !econ::InList(me.ResourceIndexL, c.need[0].resource)) {
      needy = c.Index;
      break;
    }
  ASSERT_FALSE(needy.empty());
  // With a single class there is one card, so the red figure can be tied to it.
  me.TroopsClassIndexL = {needy};
  me.TroopsL = {0};
  // Leaves room under the cap; a class with no room to recruit asks for nothing, and then nothing
  // could fall short.
  me.PeopleMaxV = 1000;
  open();
  ASSERT_TRUE(s.run(Tap(129, 496) + "frames 1\n"));
  ASSERT_EQ(cards("ArmyBuildingO"), 1);
  const auto* card = s.engine().get<ArmyBuildingO>(s.engine().first<ArmyBuildingO>());
  EXPECT_FALSE(card->allCovered);
  // rfind with position 0 matches only at the start of the text, so this counts red figures that
  // begin with a minus.
  EXPECT_GE(s.countDrawn([](const eng::DrawCommand& c) {
              return c.op == eng::DrawOp::Text && c.text.rfind("-", 0) == 0 && c.state.colour == eng::kRed;
            }),
            1);
}

TEST_F(Tabs, TheArmsCardShowsTheFoodEatenThisTurn) {
  open();
  ASSERT_TRUE(s.run(Tap(79, 496) + "frames 1\n" + Tap(20, 140) + "frames 1\n"));
  const IndustryBuildingO* arms = nullptr;
  for (eng::Handle h : s.engine().all("IndustryBuildingO")) {
    const auto* c = s.engine().get<IndustryBuildingO>(h);
    if (c->IndustryIndexV == "Arms") arms = c;
  }
  ASSERT_TRUE(arms);
  EXPECT_GT(arms->c.FoodDemandV, 0);
  // Formatted the way the card does it, so that the drawn text can be found by its exact content.
  const std::string figure = "-" + NumberChangeSc(arms->c.FoodDemandV);
  EXPECT_EQ(s.guiText(figure), 1);
  // The card stands where Industry.txt's Arms record places it, from the
  // board's centre; its figure ends inside the screen.
  const auto& tables = econ::EconomyTables(g());
  const int rec = tables.industryRecord("Arms");
  ASSERT_GE(rec, 0);
  // 170 is the x of the board's centre, and the X cell of the record is an offset from it.
  EXPECT_EQ(arms->CameraMoveX, 170 + CellOf(g().IndustryItemL, g().IndustryRawG, rec, "X").number());
  eng::Draw& d = s.engine().draw();
  // The width depends on the font that is set, so the font is chosen before measuring.
  d.setFont("font8");
  const double w = d.textWidth(figure);
  for (const eng::DrawCommand& c : s.drawn())
    if (c.op == eng::DrawOp::Text && c.text == figure) {
      EXPECT_LE(c.x + w, eng::kScreenW) << figure;
    }
  // The food eaten is what a turn takes from the food in stock, not what the
  // payment leaves in the demand (the last staple's share or the shortfall).
  const int row = g().countryRow("France");
  const CountryRow& me = g().OrvaneGameInforG[row];
  // GetTroopsSc takes its payment from the lists it is given. Working on copies leaves the
  // player's row alone.
  NumberList amounts = me.ResourceL, rates = me.ResourceRateL;
  NameList indexes = me.ResourceIndexL;
  // Captures the copies by reference, so calling it before and after the turn gives the food on
  // each side of it.
  const auto food = [&] {
    double sum = 0;
    const auto& t = econ::EconomyTables(g());
    for (std::size_t i = 0; i < indexes.size(); ++i) {
      const econ::ResourceRec* r = t.resource(indexes[i]);
      if (r && r->category() == "Food") sum += amounts[i];
    }
    return sum;
  };
  const double before = food();
  econ::EconomyContext c;
  c.load(g(), row);
  econ::GetTroopsSc(g(), c, row, econ::Source::Turn, econ::Mode::GetTroop, amounts, indexes, rates);
  EXPECT_EQ(c.FoodDemandV, before - food());
  // Guards against showing the wrong one of two similar figures: what is left in the demand after
  // the payment is not the amount eaten.
  EXPECT_NE(c.DemandingResouceV, c.FoodDemandV);
}

}  // namespace
