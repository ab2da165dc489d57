// The building pass of a computer capital on a small fixture: the five
// tests in their order, what a building costs, and the faults mended (a
// computer landmark priced from the player's stage, a need slot of amount 0
// for a resource the capital lacks).
#include <gtest/gtest.h>

#include "../economy/fixture.h"
#include "../map/running_game.h"
#include "ai/ai_buildings.h"
#include "ai/ai_system.h"
#include "economy/tables.h"
#include "engine/random.h"

namespace {

const fx::Record kFields = {"Index", "Landmark", "Country", "CitizenLevel", "CitizenNumber",
                            "NeedResource1", "NeedCoefficient1", "NeedResource2", "NeedCoefficient2",
                            "NeedResource3", "NeedCoefficient3", "NeedResource4", "NeedCoefficient4"};

// One computer capital, Home, that holds itself and Field, with buildings that each bring out a
// different rule. The tests alter the rows through home() and field() and then call build().
struct BuildWorld : fx::World {
  int cap, land;
  BuildWorld() {
    resources({{"Stone", "Stone", "Natural", "-1", "Ancient", "-1", "1"},
               {"Wood", "Wood", "Natural", "-1", "Ancient", "-1", "1"},
               {"Gold", "Gold", "Precious metal", "-1", "Ancient", "-1", "1"}});
    fx::SetTable(g.BuildingItemL, g.BuildingInfG, g.BuildingNumberV, kFields,
                 {{"Walls", "0", "-1", "1", "100", "Stone", "30", "Wood", "10", "-1", "-1", "-1", "-1"},
                  {"Hut", "0", "-1", "0", "50", "-1", "-1", "-1", "-1", "-1", "-1", "-1", "-1"},
                  {"Temple", "0", "Field", "0", "10", "-1", "-1", "-1", "-1", "-1", "-1", "-1", "-1"},
                  {"Idol", "0", "-1", "-1", "0", "-1", "-1", "-1", "-1", "-1", "-1", "-1", "-1"},
                  {"Wonder", "1", "-1", "0", "10", "Stone", "300", "-1", "-1", "-1", "-1", "-1", "-1"},
                  {"Shrine", "0", "-1", "0", "10", "Gold", "0", "-1", "-1", "-1", "-1", "-1", "-1"}});
    g.LandmarkL = {"Wonder"};
    g.LandmarkNoteL = {0};  // the player's first stage, priced at a hundredth
    econ::ResetEconomyTables(g);
    cap = country("Home");
    land = country("Field");
    // Neither of the two countries here, so Home counts as a computer's capital.
    g.MyCountryV = "Player";
    CountryRow& c = home();
    c.OcupationCountriesL = {"Home", "Field"};
    g.OrvaneGameInforG.noteChanged();
    c.WillV = 1000;
    // Indexed by citizen level: exactly the 100 of level 1 that Walls asks for; the 200 of level 0
    // do not count towards it.
    c.PopulationL = {200, 100, 0, 0, 0, 0};
    c.ResourceIndexL = {"Stone", "Wood"};
    c.ResourceL = {100, 50};
    c.ResourceRateL = {1, 1};
  }
  CountryRow& home() { return g.OrvaneGameInforG[cap]; }
  CountryRow& field() { return g.OrvaneGameInforG[land]; }
  // Loads the capital's figures afresh, since tests edit the rows between calls, then tries the
  // building. Made means the price has been taken from the rows and the building added; another
  // result names the test that failed.
  ai::BuildCheck build(const char* b) {
    c.load(g, cap);
    return ai::AIBuildOnLandSc(g, c, cap, land, b);
  }
};

TEST(BuildingPass, TheFiveTestsInTheirOrder) {
  using ai::BuildCheck;
  struct Case {
    const char* name;
    const char* building;
    double will;
    NumberList people;
    NameList onLand;
    BuildCheck want;
  };
  // Cases that check the order fail a later test too: Walls already on the land is reported
  // despite no will and no citizens. Will is one short at 199 because Hut makes Walls the second
  // building, costing 200. Idol asks for 0 citizens, so only its level of -1 can stop it.
  const Case cases[] = {
      {"made when every test passes", "Walls", 1000, {200, 100, 0, 0, 0, 0}, {}, BuildCheck::Made},
      {"the land holds it already (before all else)", "Walls", 0, {0, 0, 0, 0, 0, 0}, {"Walls"}, BuildCheck::AlreadyThere},
      {"a building tied to this very land", "Temple", 1000, {200, 100, 0, 0, 0, 0}, {}, BuildCheck::Made},
      {"will short (before citizens)", "Walls", 199, {0, 0, 0, 0, 0, 0}, {"Hut"}, BuildCheck::Will},
      {"a citizen level of -1 is never made", "Idol", 1000, {200, 100, 0, 0, 0, 0}, {}, BuildCheck::Citizens},
      {"citizens at the level or above short", "Walls", 1000, {500, 99, 0, 0, 0, 0}, {}, BuildCheck::Citizens},
      {"a need not covered", "Wonder", 10000, {200, 100, 0, 0, 0, 0}, {}, BuildCheck::Resources},
  };
  for (const Case& k : cases) {
    BuildWorld w;
    w.home().WillV = k.will;
    w.home().PopulationL = k.people;
    w.field().BuildingIndexL = k.onLand;
    EXPECT_EQ(w.build(k.building), k.want) << k.name;
  }
  BuildWorld w;
  // Temple is tied to the name Field; renaming the row breaks just that tie.
  w.field().CountryNameV = "Elsewhere";
  EXPECT_EQ(w.build("Temple"), BuildCheck::OtherLand);
}

TEST(BuildingPass, MakingPaysWillCitizensUpwardAndStock) {
  BuildWorld w;
  w.field().BuildingIndexL = {"Hut"};  // the second building of the land costs 200
  // 110 citizens stand at level 1 and above: the 100 due take all 60 of level 1, then 40 of the 50
  // at level 2.
  w.home().PopulationL = {200, 60, 50, 0, 0, 0};
  ASSERT_EQ(w.build("Walls"), ai::BuildCheck::Made);
  EXPECT_EQ(w.home().WillV, 800);
  EXPECT_EQ(w.home().PopulationL, (NumberList{200, 0, 10, 0, 0, 0})) << "from level 1 up, level 0 untouched";
  EXPECT_EQ(w.home().ResourceL, (NumberList{70, 40}));
  EXPECT_EQ(w.field().BuildingIndexL, (NameList{"Hut", "Walls"}));
}

TEST(BuildingPass, AComputerLandmarkIsPricedWholeAndTenTimesTheWill) {
  BuildWorld w;
  // One short of 10 times 100, the price of a land's first ordinary building. Refused attempts
  // must change nothing, as the same world is used again below.
  w.home().WillV = 999;
  EXPECT_EQ(w.build("Wonder"), ai::BuildCheck::Will) << "1000 will for a landmark";
  w.home().WillV = 1000;
  // At the player's stage the price would be 300 / 100 = 3 Stone, which 299 would cover; the
  // refusal shows that the whole 300 is asked.
  w.home().ResourceL = {299, 50};
  EXPECT_EQ(w.build("Wonder"), ai::BuildCheck::Resources) << "not a hundredth of its stone";
  w.home().ResourceL = {300, 50};
  ASSERT_EQ(w.build("Wonder"), ai::BuildCheck::Made);
  EXPECT_EQ(w.home().ResourceL, (NumberList{0, 50}));
  EXPECT_EQ(w.g.LandmarkNoteL, NumberList{0}) << "the player's landmark book is untouched";
}

TEST(BuildingPass, ANeedOfNothingForAResourceNotHeldLowersNothing) {
  BuildWorld w;
  // Gold has no entry in the stock lists to pay from, so the need of 0 must neither stop the
  // build, lower another resource nor add Gold.
  ASSERT_EQ(w.build("Shrine"), ai::BuildCheck::Made);
  EXPECT_EQ(w.home().ResourceL, (NumberList{100, 50}));
  EXPECT_EQ(w.home().ResourceIndexL, (NameList{"Stone", "Wood"}));
}

// The pass runs on one draw below 0.1: a seed whose first draw lies below it
// builds, one whose first draw lies in [0.1, 0.2) builds nothing.
TEST(BuildingPass, RunsOnlyOnADrawBelowATenth) {
  struct Case { double lo, hi; bool made; };
  const Case cases[] = {{0.0, 0.1, true}, {0.1, 0.2, false}};
  for (const Case& k : cases) {
    // 0 means no seed found yet, so the search starts at 1 and stops at the first seed whose first
    // draw falls in the range.
    std::uint64_t seed = 0;
    for (std::uint64_t sd = 1; sd < 10000 && seed == 0; ++sd) {
      eng::Random probe(sd);
      const double u = probe.unit();
      if (u >= k.lo && u < k.hi) seed = sd;
    }
    ASSERT_NE(seed, 0u);
    mapt::GameSession s;
    ASSERT_TRUE(s.start("France"));
    Global& g = s.g();
    auto* ai = s.engine().get<AISystemO>(s.engine().first<AISystemO>());
    ASSERT_NE(ai, nullptr);
    ai->CountryID = g.countryRow("Spain");
    CountryRow& cap = g.OrvaneGameInforG[ai->CountryID];
    // Walls, with the capital able to pay whatever they ask.
    const econ::BuildingRec* pick = econ::EconomyTables(g).building("Walls");
    ASSERT_NE(pick, nullptr);
    // Leaves the pass one building to choose and, with the lines after it, one land that lacks it.
    cap.TechBuildingIndexL = {pick->Index};
    cap.OcupationCountriesL = {"Spain"};
    g.OrvaneGameInforG.noteChanged();
    cap.BuildingIndexL.clear();
    cap.WillV = 1e9;
    cap.PopulationL = NumberList(6, 1e9);
    for (const econ::Need& n : pick->need)
      if (!n.none() && !econ::InList(cap.ResourceIndexL, n.resource)) {
        // The three lists run in parallel, so a missing resource is added to each of them.
        cap.ResourceIndexL.push_back(n.resource);
        cap.ResourceL.push_back(1e12);
        cap.ResourceRateL.push_back(0);
      }
    for (double& a : cap.ResourceL) a = 1e12;
    // Done right before the pass, so that its first draw is the one probed above; a draw in
    // between would shift it.
    s.engine().random().reseed(seed);
    AIBuildingPass(*s.game, *ai);
    EXPECT_EQ(cap.BuildingIndexL.size(), k.made ? 1u : 0u) << "first draw in [" << k.lo << ", " << k.hi << ")";
  }
}

}  // namespace
