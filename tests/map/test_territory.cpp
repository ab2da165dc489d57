// The territory pass: empires, neighbours, secession, colour codes, the
// border flag, and the per-turn economy pass it runs.
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "../economy/fixture.h"
#include "map/territory.h"

namespace {

using fx::World;

// A line of lands A - B - C - D - E, and F an island linked to E.
struct Line : World {
  Line() {
    resources({{"Meat", "Meat", "Food", "-1", "Ancient", "-1", "1"},
               {"Hide", "Hide", "Animal", "-1", "Ancient", "-1", "1"},
               {"Wood", "Wood", "Natural", "-1", "Ancient", "-1", "1"}});
    g.Economy.BasicResourceIDL = {0, 1, 2};
    country("A", {"B"});
    country("B", {"A", "C"});
    country("C", {"B", "D"});
    country("D", {"C", "E", "-1", "Atlantis"});
    country("E", {"D", "F"});
    country("F", {"E"});
  }
  void rule(const std::string& land, const std::string& ruler) {
    row(land).CapitalCountryV = ruler;
    g.OrvaneGameInforG.noteChanged();
  }
  void pass() { MapSystemStepSc(g, rng); }
};

TEST(Territory, ACapitalAloneHoldsOnlyItself) {
  Line w;
  w.pass();
  EXPECT_EQ(w.row("A").OcupationCountriesL, NameList{"A"});
  EXPECT_EQ(w.row("A").NeighbouringL, NameList{"B"});
  EXPECT_EQ(w.row("D").NeighbouringL, (NameList{"C", "E", "-1", "Atlantis"}));
}

TEST(Territory, EmpireByFloodFillOverOwnLands) {
  Line w;
  for (const char* l : {"B", "C", "E", "F"}) w.rule(l, "A");
  w.pass();
  // E and F are cut off behind D: they secede.
  EXPECT_EQ(w.row("A").OcupationCountriesL, (NameList{"A", "B", "C"}));
  EXPECT_EQ(w.row("A").NeighbouringL, (NameList{"B", "A", "C", "D"}));
  EXPECT_EQ(w.row("E").CapitalCountryV, "E");
  EXPECT_EQ(w.row("F").CapitalCountryV, "F");
  // An island link connects like a land link.
  w.rule("D", "A");
  w.rule("E", "A");
  w.rule("F", "A");
  w.pass();
  EXPECT_EQ(w.row("A").OcupationCountriesL, (NameList{"A", "B", "C", "D", "E", "F"}));
}

TEST(Territory, ACutOffLandSecedesWithItsRulersTechnology) {
  Line w;
  for (const char* l : {"B", "C"}) w.rule(l, "A");
  w.row("A").TechIndexL.push_back("Bronze Working");
  w.row("A").TechLvL.push_back(3);
  World::stock(w.row("A"), "Wood", 50, 2);
  w.pass();
  w.g.GameStartKey = 1;
  w.pass();
  const std::set<double> before{w.row("A").CountryColorV, w.row("B").CountryColorV, w.row("C").CountryColorV};
  // B falls to E: C loses its road to A.
  w.rule("B", "E");
  w.pass();
  CountryRow& C = w.row("C");
  EXPECT_EQ(C.CapitalCountryV, "C");
  EXPECT_EQ(C.CountryColorV, -1);
  EXPECT_EQ(C.TechIndexL, w.row("A").TechIndexL);
  EXPECT_EQ(C.TechLvL, w.row("A").TechLvL);
  EXPECT_EQ(C.ResourceIndexL, NameList{"Wood"});
  EXPECT_EQ(C.ResourceL, NumberList{0});
  EXPECT_EQ(C.ResourceRateL, NumberList{2});
  EXPECT_EQ(C.OcupationCountriesL, NameList{"C"});
  w.pass();
  EXPECT_NE(C.CountryColorV, -1);
  EXPECT_EQ(w.row("A").OcupationCountriesL, NameList{"A"});
  // B itself is not joined to E's lands either.
  EXPECT_EQ(w.row("B").CapitalCountryV, "B");
}

TEST(Territory, AConqueredCapitalsLandsPassToTheWinner) {
  Line w;
  // C rules B and D (and E behind D); A conquers C.
  for (const char* l : {"B", "D", "E"}) w.rule(l, "C");
  w.rule("F", "C");
  w.pass();
  EXPECT_EQ(w.row("C").OcupationCountriesL, (NameList{"C", "B", "D", "E", "F"}));
  w.row("A").TechIndexL = {"Winner"};
  w.rule("C", "A");
  w.pass();
  // Every land of C now names A; those joined to A through C belong to the empire.
  EXPECT_EQ(w.row("A").OcupationCountriesL, (NameList{"A", "B", "C", "D", "E", "F"}));
  for (const char* l : {"B", "C", "D", "E", "F"}) EXPECT_EQ(w.row(l).CapitalCountryV, "A") << l;
}

TEST(Territory, UnconnectedLandsOfAConqueredCapitalSecedeFromTheWinner) {
  Line w;
  w.rule("E", "C");
  w.rule("F", "C");
  w.rule("D", "C");
  w.pass();
  w.row("B").TechIndexL = {"Winner"};
  // B conquers C but D is taken by A in the same turn.
  w.rule("C", "B");
  w.rule("D", "A");
  w.pass();
  EXPECT_EQ(w.row("B").OcupationCountriesL, (NameList{"B", "C"}));
  EXPECT_EQ(w.row("E").CapitalCountryV, "E");
  EXPECT_EQ(w.row("E").TechIndexL, NameList{"Winner"});
}

TEST(Territory, BorderFlagFollowsThePlayersTerritory) {
  Line w;
  w.g.MyCountryV = "A";
  w.rule("B", "A");
  w.rule("E", "D");
  w.pass();
  EXPECT_EQ(w.row("C").MyNeighbouringCountryKey, 1);
  EXPECT_EQ(w.row("D").MyNeighbouringCountryKey, 0);
  w.rule("C", "D");
  w.pass();
  EXPECT_EQ(w.row("D").MyNeighbouringCountryKey, 1);
  w.rule("B", "B");
  w.rule("C", "C");
  w.pass();
  EXPECT_EQ(w.row("D").MyNeighbouringCountryKey, 0);
}

TEST(Territory, NewGameGivesEveryRowAUniqueColourCode) {
  // The six lands of the line, and a full table of 199 countries and the
  // monsters' row: seven colours give 343 codes, enough for both.
  for (int rows : {6, 199}) {
    Line w;
    for (int r = w.g.CountryNumberV; r < rows; ++r) w.country(std::string("X").append(std::to_string(r)));
    w.g.GameStartKey = 1;
    w.pass();
    std::set<double> codes;
    for (int r = 0; r <= w.g.CountryNumberV; ++r) {
      double code = w.g.OrvaneGameInforG[r].CountryColorV;
      EXPECT_GE(code, 0);
      int d0 = static_cast<int>(code) % 10, d1 = static_cast<int>(code) / 10 % 10, d2 = static_cast<int>(code) / 100;
      EXPECT_LT(std::max({d0, d1, d2}), 7);
      codes.insert(code);
    }
    EXPECT_EQ(codes.size(), static_cast<std::size_t>(w.g.CountryNumberV + 1)) << rows;
  }
}

TEST(Territory, MoreRowsThanCodesStopsDrawing) {
  Line w;
  w.g.ColorList = {1};  // one code for seven rows
  w.g.GameStartKey = 1;
  w.pass();
  int coded = 0;
  for (int r = 0; r <= w.g.CountryNumberV; ++r) coded += w.g.OrvaneGameInforG[r].CountryColorV >= 0;
  EXPECT_EQ(coded, 1);
}

// The map runs the pass in every frame and skips it while the table's
// change count holds. Each kind of write the pass reads of a settled table
// must, once counted, make the next pass do its work again; so must a table
// assigned over the old one, which counts itself.
struct Watched {
  const char* what;
  std::function<void(Line&)> write;
  bool counted;  // the write calls noteChanged() itself
  std::function<bool(Line&)> redone;
};

// A settled line: A is the player's, B and C are A's lands, colours drawn.
void Settle(Line& w) {
  w.g.MyCountryV = "A";
  w.g.GameStartKey = 1;
  w.rule("B", "A");
  w.rule("C", "A");
  for (int i = 0; i < 3; ++i) w.pass();
}

std::vector<Watched> WatchedWrites() {
  return {
      {"a ruler", [](Line& w) { w.row("D").CapitalCountryV = "A"; }, false,
       [](Line& w) { return w.row("A").OcupationCountriesL == NameList{"A", "B", "C", "D"}; }},
      {"a colour", [](Line& w) { w.row("E").CountryColorV = -1; }, false,
       [](Line& w) { return w.row("E").CountryColorV >= 0; }},
      {"a border flag", [](Line& w) { w.row("E").MyNeighbouringCountryKey = 1; }, false,
       [](Line& w) { return w.row("E").MyNeighbouringCountryKey == 0; }},
      {"a realm", [](Line& w) { w.row("A").OcupationCountriesL.pop_back(); }, false,
       [](Line& w) { return w.row("A").OcupationCountriesL == NameList{"A", "B", "C"}; }},
      {"neighbours", [](Line& w) { w.row("F").NeighbouringL.clear(); }, false,
       [](Line& w) { return w.row("F").NeighbouringL == NameList{"E"}; }},
      {"an adjacency", [](Line& w) { w.row("F").ONeighbouringL.push_back("D"); }, false,
       [](Line& w) { return w.row("F").NeighbouringL == (NameList{"E", "D"}); }},
      {"the table replaced",
       [](Line& w) {
         CountryTable t = w.g.OrvaneGameInforG;
         t[w.g.countryRow("D")].CapitalCountryV = "A";
         w.g.OrvaneGameInforG = t;
       },
       true, [](Line& w) { return w.row("A").OcupationCountriesL == NameList{"A", "B", "C", "D"}; }},
  };
}

TEST(Territory, ASettledTableIsPassedAgainAfterEveryCountedWriteItReads) {
  for (const Watched& k : WatchedWrites()) {
    Line w;
    Settle(w);
    ASSERT_EQ(w.row("A").OcupationCountriesL, (NameList{"A", "B", "C"})) << k.what;
    k.write(w);
    if (!k.counted) w.g.OrvaneGameInforG.noteChanged();
    w.pass();
    EXPECT_TRUE(k.redone(w)) << k.what;
  }
}

// With the check on, a pass that the count lets off compares every row all
// the same, and a write made without noteChanged() stops the game naming
// the row and the field.
TEST(TerritoryDeathTest, AnUncountedWriteStopsTheGameWhenChangesAreChecked) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const struct {
    std::size_t write;
    const char* message;
  } cases[] = {
      {0, "the territory pass: row 3 \\(D\\) changed its CapitalCountryV without noteChanged"},
      {1, "row 4 \\(E\\) changed its CountryColorV"},
      {2, "row 4 \\(E\\) changed its MyNeighbouringCountryKey"},
      {3, "row 0 \\(A\\) changed its OcupationCountriesL"},
      {4, "row 5 \\(F\\) changed its NeighbouringL"},
      {5, "row 5 \\(F\\) changed its ONeighbouringL"},
  };
  for (const auto& k : cases) {
    const Watched c = WatchedWrites()[k.write];
    Line w;
    w.g.OrvaneGameInforG.setCheckChanges(true);
    Settle(w);
    c.write(w);
    EXPECT_DEATH(w.pass(), k.message) << c.what;
  }
}

TEST(Territory, RoomEntryPassCopiesNothingAndClearsTheRequest) {
  Line w;
  w.g.MyCountryV = "A";
  w.rule("B", "A");
  w.rule("C", "A");
  w.row("A").TechIndexL = {"Winner"};
  w.pass();
  w.row("D").MyNeighbouringCountryKey = 7;
  w.g.OrvaneGameInforG.noteChanged();
  w.rule("B", "E");
  w.g.Turn.TurnStartKey = 1;
  const double will = w.row("D").WillV;
  SaveStartMapSystemStepSc(w.g, w.rng);
  EXPECT_EQ(w.row("C").CapitalCountryV, "C");
  EXPECT_NE(w.row("C").TechIndexL, NameList{"Winner"});
  EXPECT_EQ(w.row("D").MyNeighbouringCountryKey, 7);
  EXPECT_EQ(w.g.Turn.TurnStartKey, 0);
  EXPECT_EQ(w.row("D").WillV, will);  // no economy ran
}

TEST(TurnPass, ComputerCountriesGetTheirBasicResource) {
  const struct { int lands; double amount; } cases[] = {{1, 1}, {3, 27}, {8, 512}, {10, 800}};
  for (const auto& k : cases) {
    World w;
    // Not food, so that nobody eats it.
    w.resources({{"Wood", "Wood", "Natural", "-1", "Ancient", "-1", "1"}});
    w.g.Economy.BasicResourceIDL = {0};
    const NameList names = fx::Lands(k.lands);
    for (const std::string& n : names) {
      w.country(n);
      w.row(n).CapitalCountryV = "L0";
    }
    w.row("L0").OcupationCountriesL = names;
    w.g.OrvaneGameInforG.noteChanged();
    w.country("P");
    w.g.MyCountryV = "P";
    EconomyPassSc(w.g, w.rng);
    EXPECT_EQ(World::amount(w.row("L0"), "Wood"), k.amount) << k.lands;
    EXPECT_EQ(World::amount(w.row("P"), "Wood"), -1);
  }
}

TEST(TurnPass, GeneralsFollowTheTerritory) {
  Line w;
  for (const char* l : {"B", "C"}) w.rule(l, "A");
  w.row("C").UnitV = -1;
  w.row("A").UnitsOrderL = {"Gone", "B", "A"};
  w.row("A").UnitsOrderBattleL = {"B"};
  w.g.Turn.TurnStartKey = 1;
  w.pass();
  EXPECT_EQ(w.row("A").UnitsOrderL, (NameList{"B", "A"}));
  EXPECT_EQ(w.row("A").UnitsL, (NameList{"B", "A"}));
  EXPECT_EQ(w.row("A").UnitsOrderBattleL, (NameList{"B", "A"}));
}

// Two countries whose industry "Bar" wants 5 "Ore" and whose class
// "Warriors" wants one "Hide" per batch, each holding 1 Ore and 0 Hide.
struct Shortages : World {
  Shortages(const std::string& first, const std::string& second) {
    resources({{"Ore", "Ore", "Metal", "-1", "Ancient", "-1", "1"},
               {"Hide", "Hide", "Animal", "-1", "Ancient", "-1", "1"}});
    industries({{"Bar", "Ancient", "-1", "0", "0", "Ore", "5", "-1", "0", "-1", "0", "Bar", "1"}});
    classes({{"Warriors", "W", "Swordsmen", "Ancient", "10", "1", "0", "0", "1", "1", "10", "-1", "-1", "-1",
              "-1", "-1", "-1", "0", "0", "0", "Hide", "1", "-1", "0", "-1", "0", "0", "0", "0", "0"}});
    g.Economy.ResourcePeriodL = {"Ore", "Hide"};
    g.Quests.QuestCountNumberV = 10;
    for (const std::string& n : {first, second}) {
      country(n);
      CountryRow& r = row(n);
      r.IndustryIndexL = {"Bar"};
      r.IndustryProductivityL = {1};
      stock(r, "Ore", 1);
      stock(r, "Hide", 0);
    }
  }
};

TEST(TurnPass, OnlyComputerShortagesBecomeTradeDemand) {
  for (bool playerFirst : {true, false}) {
    Shortages w(playerFirst ? "Player" : "Computer", playerFirst ? "Computer" : "Player");
    w.g.MyCountryV = "Player";
    w.g.Turn.TurnStartKey = 1;
    MapSystemStepSc(w.g, w.rng);
    // The industry's Ore and the class's Hide, each for the computer alone.
    EXPECT_EQ(w.g.Economy.TradeResourceL, (NameList{"Ore", "Hide"})) << playerFirst;
    EXPECT_EQ(w.g.Economy.TradeCountriesLL, (std::vector<NameList>{{"Computer"}, {"Computer"}})) << playerFirst;
  }
}

TEST(TurnPass, EveryCapitalRunsItsIndustriesBeforeAnyRecruits) {
  Shortages w("First", "Second");
  w.g.MyCountryV = "Nobody";
  // First lacks only Hide for its class; Second lacks only Ore for its industry.
  World::stock(w.row("First"), "Ore", 100);
  World::stock(w.row("Second"), "Hide", 100);
  w.g.Turn.TurnStartKey = 1;
  MapSystemStepSc(w.g, w.rng);
  // Second's industry registers before First's class.
  EXPECT_EQ(w.g.Economy.TradeResourceL, (NameList{"Ore", "Hide"}));
  EXPECT_EQ(w.g.Economy.TradeCountriesLL, (std::vector<NameList>{{"Second"}, {"First"}}));
}

TEST(TurnPass, NoEconomyAfterTheConquestOrWithoutRequest) {
  Line w;
  const double will = w.row("A").WillV;
  w.pass();
  EXPECT_EQ(w.row("A").WillV, will);
  w.g.Turn.TurnStartKey = 1;
  w.g.Map.MyOcupationKey = 1;
  w.pass();
  EXPECT_EQ(w.row("A").WillV, will);
  w.g.Map.MyOcupationKey = 0;
  w.pass();
  EXPECT_GT(w.row("A").WillV, will);
  EXPECT_EQ(w.g.Turn.TurnStartKey, 1);  // the pass does not clear the request
}

}  // namespace
