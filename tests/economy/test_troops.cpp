// Troop classes: recruitment in paid batches, the cap, the titles, the
// cavalry factor, the shop's boost, adding a class and the strength figures.
#include <gtest/gtest.h>

#include <ostream>

#include <filesystem>

#include "engine/ini_store.h"
#include "fixture.h"
#include "../scratch_dir.h"

namespace {

using fx::World;

// A small world with one resource, A, and two countries: Home, the player, and Other, a computer
// country in row 1. Warriors cost one A a batch and the other classes nothing. Riders and Chariots
// are both Cavalry and differ in the skill, and Ghosts have 0 hit points. The member cap is the
// player's row number, not the limit on troops, which is TroopCase's cap.
struct TroopWorld : World {
  int cap;
  TroopWorld() {
    resources({{"A", "A", "Natural", "-1", "Ancient", "-1", "1"}});
    //           Index       Name  UnitClass   Period Hp  Sd Ld Rng Sp Mv Inc Dir  Skill Specialty
    classes({{"Warriors", "W", "Swordsmen", "Ancient", "10", "1", "0", "0", "1", "1", "10", "-1", "-1", "-1",
              "-1", "-1", "-1", "0", "0", "0", "A", "1", "-1", "0", "-1", "0", "0", "0", "0", "0"},
             {"Riders", "R", "Cavalry", "Ancient", "10", "1", "0", "0", "1", "1", "10", "-1", "-1", "-1",
              "-1", "-1", "-1", "0", "0", "0", "-1", "0", "-1", "0", "-1", "0", "0", "0", "0", "0"},
             {"Chariots", "C", "Cavalry", "Ancient", "10", "1", "0", "0", "1", "1", "10", "-1", "-1", "Chariot",
              "-1", "-1", "-1", "0", "0", "0", "-1", "0", "-1", "0", "-1", "0", "0", "0", "0", "0"},
             {"Ghosts", "G", "Swordsmen", "Ancient", "0", "1", "0", "0", "1", "1", "10", "-1", "-1", "-1",
              "-1", "-1", "-1", "0", "0", "0", "-1", "0", "-1", "0", "-1", "0", "0", "0", "0", "0"}});
    cap = country("Home");
    country("Other");
    g.MyCountryV = "Home";
  }
  CountryRow& row(int r) { return g.OrvaneGameInforG[r]; }
};

// One class, one turn: the first fields set up the row, and the last two are the troops and the
// stock of A expected afterwards.
struct TroopCase {
  const char* name;
  std::string cls;
  double rate;       // the class's increase rate
  double troops, cap;
  double stockA;
  bool player;
  const char* title;  // a title the player holds, "" none
  double stirrups;   // level held; 0: not owned
  double troopsAfter, aLeft;
};
// Listings name a case by its label.
void PrintTo(const TroopCase& c, std::ostream* os) { *os << c.name; }

class Recruitment : public ::testing::TestWithParam<TroopCase> {};

TEST_P(Recruitment, OneTurn) {
  const TroopCase& k = GetParam();
  TroopWorld w;
  int row = k.player ? w.cap : 1;
  CountryRow& r = w.row(row);
  // The class stands in two lists: the held one, which pairs with the troops, and the saved one,
  // which pairs with the increase rates. Recruitment needs both.
  r.TroopsClassIndexL = {k.cls};
  r.TroopsL = {k.troops};
  r.ClassIndexSaveL = {k.cls};
  r.TroopsClassIncreaseRateL = {k.rate};
  r.PeopleMaxV = k.cap;
  r.PeopleV = k.cap;
  World::stock(r, "A", k.stockA);
  // An empty title leaves the list of titles as the world made it.
  if (*k.title) w.g.Meta.AchievementIndexGetL = {k.title};
  if (k.stirrups > 0) {
    r.TechIndexL.push_back("Stirrups");
    r.TechLvL.push_back(k.stirrups);
  }
  // The context is loaded only once the row is complete, so that it starts from the case's
  // figures.
  w.c.load(w.g, row);
  econ::GetTroopsSc(w.g, w.c, row, econ::Source::Turn, econ::Mode::GetTroop, r.ResourceL, r.ResourceIndexL,
                    r.ResourceRateL);
  EXPECT_EQ(r.TroopsL, NumberList{k.troopsAfter});
  EXPECT_EQ(World::amount(r, "A"), k.aLeft);
}

// NearCapPaysWhatFits: 500 - 480 leaves room for 20, which is two batches of 10, so 9 A become 7.
// PaysTwoOfFive has 2 A for five batches and gets 20 troops. EmperorDoubles turns 10 into 20, and
// Stirrups at level 4 turn 10 into 30, though not for the Chariot skill. Troops above the cap are
// cut down to it even when nothing is recruited.
INSTANTIATE_TEST_SUITE_P(
    Cases, Recruitment,
    ::testing::Values(
        // Increase 10 x rate 5 = 50 asked in 5 batches of 10, one A each.
        TroopCase{"PaysTwoOfFive", "Warriors", 5, 0, 500, 2, true, "", 0, 20, 0},
        TroopCase{"PaysAll", "Warriors", 5, 0, 500, 9, true, "", 0, 50, 4},
        TroopCase{"NeedsNothing", "Riders", 5, 0, 500, 0, true, "", 0, 50, 0},
        TroopCase{"AtCapNothingPaid", "Warriors", 5, 500, 500, 9, true, "", 0, 500, 9},
        TroopCase{"NearCapPaysWhatFits", "Warriors", 5, 480, 500, 9, true, "", 0, 500, 7},
        TroopCase{"EmperorDoubles", "Riders", 1, 0, 500, 0, true, "the Emperor", 0, 20, 0},
        TroopCase{"EmperorStopsAtCap", "Riders", 1, 495, 500, 0, true, "the Emperor", 0, 500, 0},
        TroopCase{"AboveCapCutToCap", "Riders", 1, 700, 500, 0, true, "", 0, 500, 0},
        TroopCase{"AboveCapWithEmperorCutToCap", "Riders", 1, 700, 500, 0, true, "the Emperor", 0, 500, 0},
        TroopCase{"LionKingDoublesNothing", "Riders", 1, 0, 500, 0, true, "the Lion King", 0, 10, 0},
        TroopCase{"ComputerNeverDoubled", "Riders", 1, 0, 500, 0, false, "the Emperor", 0, 10, 0},
        TroopCase{"StirrupsTriple", "Riders", 1, 0, 500, 0, true, "", 4, 30, 0},
        TroopCase{"ChariotsIgnoreStirrups", "Chariots", 1, 0, 500, 0, true, "", 4, 10, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Each boost gives 10 x rate 5 = 50 troops, and five of them 250. On a turn the same recruitment
// would cost five A; here the 3 A, the people and the citizens must stay as they were.
TEST(Recruitment, CrystalBoostIsFreeAndTouchesNothingElse) {
  TroopWorld w;
  CountryRow& r = w.row(w.cap);
  r.TroopsClassIndexL = {"Warriors"};
  r.TroopsClassIncreaseRateL = {5};
  r.PeopleV = 100;
  World::stock(r, "A", 3);
  // A copy taken before the boosts, to compare the citizens with afterwards.
  const NumberList population = r.PopulationL;
  for (int i = 0; i < 5; ++i) {
    w.c.load(w.g, w.cap);
    econ::GetTroopsSc(w.g, w.c, w.cap, econ::Source::Crystal, econ::Mode::GetTroop, r.ResourceL, r.ResourceIndexL,
                      r.ResourceRateL);
  }
  EXPECT_EQ(r.TroopsL, NumberList{250});
  EXPECT_EQ(World::amount(r, "A"), 3);
  EXPECT_EQ(r.PeopleV, 100);
  EXPECT_EQ(r.PopulationL, population);
  EXPECT_EQ(r.HappyL, NumberList(6, 0));
}

// A turn's recruitment works out only what each class recruits, and fills
// the class sheet and the element account once at the end. Both, and every
// class's troops and payment, must be what recruiting the classes one by one
// leaves.
struct SheetCase {
  const char* name;
  NameList classes;
};
// Listings name a case by its label.
void PrintTo(const SheetCase& c, std::ostream* os) { *os << c.name; }

class ClassSheet : public ::testing::TestWithParam<SheetCase> {};

// Builds the same world three times and recruits in three ways: class by class, as one turn, and
// as one turn that skips the sheet. The first is the reference for the other two.
TEST_P(ClassSheet, TurnLeavesWhatClassByClassLeaves) {
  const SheetCase& k = GetParam();
  const int row = 1;  // a computer country: no titles
  auto setUp = [&](TroopWorld& w) {
    //             Index       Name  UnitClass   Period Hp  Sd Ld Rng Sp Mv Inc Dir  Skill Specialty
    w.classes({{"Warriors", "W", "Swordsmen", "Ancient", "10", "1", "0", "0", "1", "1", "10", "-1", "-1", "-1",
                "-1", "-1", "-1", "0", "0", "0", "A", "1", "-1", "0", "-1", "0", "1", "0", "0", "0"},
               {"Riders", "R", "Cavalry", "Ancient", "12", "2", "0", "0", "1", "1", "10", "-1", "-1", "-1",
                "-1", "-1", "-1", "0", "0", "0", "A", "1", "-1", "0", "-1", "0", "0", "2", "0", "0"}});
    CountryRow& r = w.row(row);
    r.ElementsL = {100, 50, 20, 10};
    r.TroopsClassIndexL = k.classes;
    r.TroopsL.assign(k.classes.size(), 0);
    // The rates follow the saved list, so Warriors have 2 and Riders 3 in whatever order a case
    // holds them.
    r.ClassIndexSaveL = {"Warriors", "Riders"};
    r.TroopsClassIncreaseRateL = {2, 3};
    r.TechIndexL = {"Stirrups"};
    r.TechLvL = {4};
    r.PeopleMaxV = 500;
    r.PeopleV = 500;
    World::stock(r, "A", 35);
    w.g.Economy.ElementAccountL = {-7};  // shows whether a class wrote it
    w.c.load(w.g, row);
    // Set by hand, so that the direct calls of GetTroopSubSc start from the same people as the
    // whole turn does.
    w.c.PeopleV = r.PeopleV;
    w.c.PeopleMaxV = r.PeopleMaxV;
  };
  TroopWorld one, turn, quiet;
  setUp(one);
  setUp(turn);
  setUp(quiet);
  CountryRow& r1 = one.row(row);
  for (std::size_t i = 0; i < k.classes.size(); ++i) {
    // GetTroopSubSc takes its class from the context and leaves the new troops in TroopV, so the
    // loop has to store them in the row itself. Context and stock carry over, and a later class
    // pays from what the earlier ones left.
    one.c.TroopsClassIndexV = k.classes[i];
    econ::GetTroopSubSc(one.g, one.c, row, econ::Source::Turn, econ::Mode::GetTroop, r1.ResourceL,
                        r1.ResourceIndexL, r1.ResourceRateL);
    r1.TroopsL[i] = one.c.TroopV;
  }
  CountryRow& r2 = turn.row(row);
  econ::GetTroopsSc(turn.g, turn.c, row, econ::Source::Turn, econ::Mode::GetTroop, r2.ResourceL, r2.ResourceIndexL,
                    r2.ResourceRateL);
  EXPECT_EQ(r2.TroopsL, r1.TroopsL);
  EXPECT_EQ(World::amount(r2, "A"), World::amount(r1, "A"));
  EXPECT_EQ(turn.g.Economy.ElementAccountL, one.g.Economy.ElementAccountL);
  const econ::ClassValues& a = one.c.cls;
  const econ::ClassValues& b = turn.c.cls;
  // The sheet must describe the same class in both worlds, down to the figures worked out from the
  // row.
  EXPECT_EQ(b.ClassIndexV, a.ClassIndexV);
  EXPECT_EQ(b.ClassNameV, a.ClassNameV);
  EXPECT_EQ(b.ClassID1, a.ClassID1);
  EXPECT_EQ(b.ClassIncreaseRateV, a.ClassIncreaseRateV);
  EXPECT_EQ(b.StirrupsRateV, a.StirrupsRateV);
  EXPECT_EQ(b.ClassTroopIncreaseV, a.ClassTroopIncreaseV);
  EXPECT_EQ(b.OneHpV, a.OneHpV);
  EXPECT_EQ(b.ClassPhysicalShortDamageV, a.ClassPhysicalShortDamageV);

  // The map's turn skips the sheet: all else is the same, the sheet untouched.
  CountryRow& r3 = quiet.row(row);
  econ::GetTroopsSc(quiet.g, quiet.c, row, econ::Source::Turn, econ::Mode::GetTroop, r3.ResourceL, r3.ResourceIndexL,
                    r3.ResourceRateL, econ::Sheet::Skip);
  EXPECT_EQ(r3.TroopsL, r1.TroopsL);
  EXPECT_EQ(World::amount(r3, "A"), World::amount(r1, "A"));
  EXPECT_EQ(quiet.g.Economy.ElementAccountL, one.g.Economy.ElementAccountL);
  // "-1" is a sheet no class has filled. Troops, payment and the element account are compared
  // above, so skipping the sheet must change nothing else.
  EXPECT_EQ(quiet.c.cls.ClassIndexV, "-1");
}

// The order matters because both classes pay from the same 35 A and the sheet is filled at the
// end. The unknown name, the class held twice and the empty list are the places where filling it
// once could differ from filling it for each class.
INSTANTIATE_TEST_SUITE_P(
    Cases, ClassSheet,
    ::testing::Values(SheetCase{"RidersLast", {"Warriors", "Riders"}},
                      SheetCase{"WarriorsLast", {"Riders", "Warriors"}},
                      SheetCase{"UnknownLastKeepsTheAccountOfTheOneBefore", {"Riders", "Phantom"}},
                      SheetCase{"OnlyUnknown", {"Phantom"}},
                      SheetCase{"SameClassTwice", {"Riders", "Warriors", "Riders"}},
                      SheetCase{"NoClasses", {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ClassRecord, HitPointsOfOneSoldierStayPositive) {
  TroopWorld w;
  econ::ClassValues v;
  // Ghosts have 0 hit points in the data, and the record raises this to 1. The null pointer asks
  // for no element account.
  econ::ClassTransferSc(w.g, v, "Ghosts", w.cap, nullptr);
  EXPECT_EQ(v.OneHpV, 1);
  w.row(w.cap).ElementsL = {100, 0, 0, 0};
  NumberList elements;
  econ::ClassTransferSc(w.g, v, "Warriors", w.cap, &elements);
  EXPECT_EQ(v.OneHpV, 10);
  EXPECT_EQ(elements, (NumberList{0, 0, 0, 0}));  // weights 0
}

TEST(AddClass, AClassHeldBeforeKeepsItsRate) {
  TroopWorld w;
  const scratch::Dir dir("econ-addclass");
  ASSERT_TRUE(dir.made());
  eng::IniStore store(dir.path());
  store.open("Orvane.ini");
  CountryRow& r = w.row(w.cap);
  // The world starts with Warriors held. Riders are in the saved list with rate 3 but not held, as
  // if they had been given up before.
  r.ClassIndexSaveL = {"Warriors", "Riders"};
  r.TroopsClassIncreaseRateL = {1, 3};
  econ::AddClassSc(w.g, store, w.cap, "Riders", 7);
  EXPECT_EQ(r.TroopsClassIndexL, (NameList{"Warriors", "Riders"}));
  EXPECT_EQ(r.TroopsL, (NumberList{0, 7}));
  EXPECT_EQ(r.TroopsClassIncreaseRateL, (NumberList{1, 3}));
  // Each list entry is stored under the country and its position, and the plain country key holds
  // the length. The -1 is the fallback for a missing key, so it cannot be mistaken for a stored
  // value here.
  EXPECT_EQ(store.readReal("GameInfor_TroopsL", "Home_1", -1), 7);
  EXPECT_EQ(store.readReal("GameInfor_TroopsL", "Home", -1), 2);
  EXPECT_EQ(store.readString("GameInfor_TroopsClassIndexL", "Home_1", "-1"), "Riders");
  econ::AddClassSc(w.g, store, w.cap, "Chariots", 0);
  // Chariots were never held, so they join the saved list with rate 1.
  EXPECT_EQ(r.TroopsClassIncreaseRateL, (NumberList{1, 3, 1}));
  EXPECT_EQ(store.readString("GameInfor_ClassIndexSaveL", "Home_2", "-1"), "Chariots");
  // The saved list keeps its length in a section of its own, with a C at the end of the name.
  EXPECT_EQ(store.readReal("GameInfor_ClassIndexSaveLC", "Home", -1), 3);
  store.discard();
}

TEST(Strength, AiModeLeavesOutTheFirstClass) {
  TroopWorld w;
  CountryRow& r = w.row(w.cap);
  r.TroopsL = {40};
  w.c.load(w.g, w.cap);
  // Home holds a single class, so leaving out the first one leaves 0 troops; "All" counts its 40.
  econ::PeopleVsTroopSc(w.g, w.c, w.cap, "AI");
  EXPECT_EQ(w.c.FTroopsV_Plus, 0);
  EXPECT_EQ(w.c.FPeopleV0, 500);
  econ::PeopleVsTroopSc(w.g, w.c, w.cap, "All");
  EXPECT_EQ(w.c.FTroopsV_Plus, 40);
}

}  // namespace
