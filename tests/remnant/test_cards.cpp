// The dormant card game's records: the three readers, event pages, unit and
// hero levels, the unit save and a card's attributes.
#include <gtest/gtest.h>

#include <fstream>

#include "../map/map_fixture.h"
#include "engine/ini_store.h"
#include "remnant/cards.h"

namespace {

using remnant::CardGame;
// Built from the test directory given at compile time, so the tests do not depend on where they
// are started.
const std::filesystem::path kFixtures = std::filesystem::path(ORVANE_TEST_DIR) / "fixtures";

struct HeroRow {
  const char* name;
  double cap, exp, attackS, level, attack;
};

// The attack is written when the level reaches the cap and otherwise keeps its old value. From the
// same AttackSV of 10 it becomes 19 at level 1 and 38 at level 2.
TEST(CardHeroLevel, CurveAndTheAttackAtTheCap) {
  const HeroRow rows[] = {
      {"experience 0", 99, 0, 10, 1, -1},
      {"experience 1,000,000", 99, 1000000, 10, 2, -1},
      {"experience 10,000,000", 99, 10000000, 10, 5, -1},
      {"negative experience reads as none", 99, -50, 10, 1, -1},
      {"cap 1, attack 10", 1, 0, 10, 1, 19},
      {"above the cap the level is held", 2, 10000000, 10, 2, 38},
  };
  for (const HeroRow& r : rows) {
    CardGame c;
    // The cap belongs to the game and not to the hero, so it is set before the level is worked
    // out.
    c.HeroLv = r.cap;
    remnant::Hero h;
    h.ExpV = r.exp;
    h.AttackSV = r.attackS;
    h.AttackV = -1;  // left alone below the cap
    // Called without a namespace: the compiler finds it in remnant through its arguments, as it
    // does the readers below.
    HeroesLvSc(c, h);
    EXPECT_EQ(h.LvV, r.level) << r.name;
    EXPECT_EQ(h.AttackV, r.attack) << r.name;
  }
}

// Each unit record adds one entry to every unit list, and its experience starts at 0, so one index
// serves them all.
TEST(CardReaders, UnitAndCityRecordsUpToTheirEndMarkers) {
  CardGame c;
  ASSERT_TRUE(UnitStringListSc(c, kFixtures / "cards_units.txt"));
  ASSERT_EQ(c.UnitNameL, (std::vector<std::string>{"Arlen", "Brisa"}));
  EXPECT_EQ(c.UnitRankL, (std::vector<std::string>{"C+", "SS"}));
  EXPECT_EQ(c.UnitSpeedRateL, (std::vector<double>{1.5, 1}));
  EXPECT_EQ(c.UnitElementL, (std::vector<double>{1, 3}));
  EXPECT_EQ(c.UnitExpL, (std::vector<double>{0, 0}));
  ASSERT_TRUE(UnitStringListSc(c, kFixtures / "cards_units.txt"));
  EXPECT_EQ(c.UnitNameL.size(), 4u) << "readers append";
  ASSERT_TRUE(MapStringListSc(c, kFixtures / "KingBrannocMap.txt"));
  EXPECT_EQ(c.MapCityIndexL, (std::vector<std::string>{"K01", "K02"}));
  // Coordinates may be negative or fractional, so they have to be read as real numbers.
  EXPECT_EQ(c.MapCityXL, (std::vector<double>{120, -7}));
  EXPECT_EQ(c.MapCityYL, (std::vector<double>{48, 300.5}));
}

// The lists are filled beforehand, so a reader that cleared them before trying the file would be
// caught.
TEST(CardReaders, AnAbsentFileChangesNothing) {
  CardGame c;
  c.UnitNameL = {"kept"};
  c.UnitExpL = {5};
  EXPECT_FALSE(UnitStringListSc(c, kFixtures / "no_such_units.txt"));
  EXPECT_FALSE(MapStringListSc(c, kFixtures / "no_such_map.txt"));
  EXPECT_FALSE(EventNumberStringListSc(c, kFixtures / "no_such_events.txt"));
  std::vector<std::string> pages;
  // Gives the page reader a first event to look for, so that the empty result comes from the
  // absent file.
  c.EventNumberL = {0, 7};
  EventDialogueStringListSc(c, kFixtures / "no_such_events.txt", pages);
  EXPECT_TRUE(pages.empty());
  EXPECT_EQ(c.UnitNameL, (std::vector<std::string>{"kept"}));
  EXPECT_TRUE(c.MapCityNameL.empty());
  EXPECT_EQ(c.EventNumberL, (std::vector<double>{0, 7}));
}

// A record takes 12 lines, and 6666 x 12 = 79992. The 8 lines left below the limit are part of
// another record, which must not leave an entry in some lists and not in others.
TEST(CardReaders, ReadAtMost80000Lines) {
  mapt::ScratchDir dir("cards");
  const auto file = dir / "units.txt";
  {
    // The inner block closes the stream, so the whole file is on disk before the reader opens it.
    std::ofstream out(file);
    for (int record = 0; record < 6670; ++record)  // 80040 lines, no end marker
      for (int f = 0; f < 12; ++f) out << (f == 0 ? "U" + std::to_string(record) : "1") << "\n";
  }
  CardGame c;
  ASSERT_TRUE(UnitStringListSc(c, file));
  EXPECT_EQ(c.UnitNameL.size(), 6666u) << "80000 lines hold 6666 whole records";
  EXPECT_EQ(c.UnitExpL.size(), 6666u);
}

TEST(CardEvents, IndexHeadersAndPages) {
  CardGame c;
  ASSERT_TRUE(EventNumberStringListSc(c, kFixtures / "cards_events.txt"));
  // Two events need three markers, because the pages of one event end where the next marker
  // stands.
  EXPECT_EQ(c.EventNumberL, (std::vector<double>{0, 7, 13}));
  EXPECT_EQ(c.EventNameV, (std::vector<double>{5, 6}));
  EXPECT_EQ(c.EventValidityL, (std::vector<double>{1, 0}));
  EXPECT_EQ(c.EventCityL1, (std::vector<std::string>{"Hollow Ford", "Stone Gate"}));
  EXPECT_EQ(c.EventCityL2, (std::vector<std::string>{"Stone Gate", "Hollow Ford"}));
  std::vector<std::string> first;
  // EventNumberV is left at its starting value here, which selects the first event.
  EventDialogueStringListSc(c, kFixtures / "cards_events.txt", first);
  EXPECT_EQ(first, (std::vector<std::string>{"[Arlen] We ride\nat dawn#now", "No tag here"}));
  c.EventNumberV = 2;
  std::vector<std::string> second;
  EventDialogueStringListSc(c, kFixtures / "cards_events.txt", second);
  EXPECT_EQ(second, (std::vector<std::string>{"The gate holds."}));
  // Events count from 1, so 0 and 3 lie on either side of the two in the file and must give no
  // pages.
  for (double e : {0.0, 3.0}) {
    c.EventNumberV = e;
    std::vector<std::string> none;
    EventDialogueStringListSc(c, kFixtures / "cards_events.txt", none);
    EXPECT_TRUE(none.empty()) << "event " << e << " has no next marker";
  }
}

// LvV is written when the level rises and otherwise left alone, so the -1 put in beforehand shows
// whether a call changed anything. Experience 6400 stands for level 21, whether the unit was at 1
// or at 9.
TEST(CardUnits, LevelUpRaisesOnlyAndTheSaveSkipsUnitTwo) {
  CardGame c;
  c.UnitLvL = {1, 9, 1, 1};
  c.UnitExpL = {6400, 6400, 0, 100};
  double LvV = -1;
  UnitLvUpSc(c, 0, LvV);
  EXPECT_EQ(c.UnitLvL[0], 21);
  EXPECT_EQ(LvV, 21);
  LvV = -1;
  UnitLvUpSc(c, 1, LvV);
  EXPECT_EQ(c.UnitLvL[1], 21);
  c.UnitLvL[1] = 30;
  // The assignment yields the variable itself, so it is reset and passed by reference in one step.
  UnitLvUpSc(c, 1, LvV = -1);
  EXPECT_EQ(c.UnitLvL[1], 30) << "a level never falls";
  EXPECT_EQ(LvV, -1);
  UnitLvUpSc(c, 7, LvV);  // no such unit
  EXPECT_EQ(LvV, -1);

  mapt::ScratchDir dir("save");
  eng::IniStore store(dir.path());
  store.open("Orvane.ini");
  // The save includes this index: unit 3 is written as well as 0 and 1.
  c.OurUnitNumberV = 3;
  UnitLvSaveSc(c, store);
  EXPECT_TRUE(store.keyExists("Brannoc_UnitExpL", "0"));
  EXPECT_TRUE(store.keyExists("Brannoc_UnitExpL", "1"));
  EXPECT_FALSE(store.keyExists("Brannoc_UnitExpL", "2"));
  // The fallback of -1 tells a missing key from a stored number.
  EXPECT_EQ(store.readReal("Brannoc_UnitExpL", "3", -1), 100);
  EXPECT_EQ(store.readReal("Brannoc_UnitLv", "3", -1), 1);
}

// Each defence is its base times its rate: 12 x 1.5 = 18 and 8 x 0.5 = 4.
TEST(CardUnits, DefencesAndACardsAttributes) {
  remnant::Defences d{0, 12, 0, 8};
  SetDefenceSc(d, 1.5, 0.5);
  EXPECT_EQ(d.PhysicalDefenseV, 18);
  EXPECT_EQ(d.MagicDefenseV, 4);
  CardGame c;
  c.UnitCharacterL = {{10, 11, 12}, {20, 21, 22}};
  // Entry 0 of the choice list is 2, so the result is column 2 of every attribute row. An entry of
  // -1 or a place past the list's end gives an empty result and no read outside the rows.
  EXPECT_EQ(UnitInformationTransferSc(c, {2, -1}, 0), (std::vector<double>{12, 22}));
  EXPECT_TRUE(UnitInformationTransferSc(c, {2, -1}, 1).empty());
  EXPECT_TRUE(UnitInformationTransferSc(c, {2, -1}, 5).empty());
}

}  // namespace
