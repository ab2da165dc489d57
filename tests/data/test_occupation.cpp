// Occupation and plunder, and loyalty, on a small hand-made country table.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/global.h"
#include "data/startup.h"
#include "data/realm.h"

namespace {

// Rows named A, B, C, D, E, F; each a capital of itself unless set.
struct Table {
  // A small world for one test. The constant tables are set first, and then each row gets one
  // technology at level 1 and a realm made of itself alone.
  Global g;
  explicit Table(int n = 6) {
    SetConstantTables(g);
    g.CountryNumberV = n;
    for (int r = 0; r < n; ++r) {
      CountryRow& row = g.OrvaneGameInforG[r];
      row.CountryNameV = row.CapitalCountryV = std::string(1, static_cast<char>('A' + r));
      row.OcupationCountriesL = {row.CountryNameV};
      row.TechIndexL = {"Chiefdom"};
      row.TechLvL = {1};
    }
  }
  // Dereferences the lookup directly, so the name must belong to one of the rows made above.
  CountryRow& operator[](const char* name) { return *g.country(name); }
};

TEST(Occupation, CapitalIsPlunderedByEra) {
  struct Case {
    const char* era;
    double held, gained;
  };
  // The gain depends on the era as well as the stock: 700 Ancient wood comes over whole, 30 in the
  // Middle era yields 2, and in Electricity both 30000 and 1 yield 1.
  for (const Case& c : {Case{"Ancient", 700, 700}, Case{"Electricity", 30000, 1}, Case{"Electricity", 1, 1},
                        Case{"Middle", 30, 2}}) {
    Table t;
    t.g.HighPeriodV = c.era;
    // The three lists run in parallel: one position holds a resource's name, its stock and its
    // rate, so they must be filled together.
    t["B"].ResourceIndexL = {"Wood"};
    t["B"].ResourceL = {c.held};
    t["B"].ResourceRateL = {3};
    CountryOcupationSc(t.g, "A", "B");
    EXPECT_EQ(t["B"].CapitalCountryV, "A") << c.era;
    // A resource the winner lacked joins its lists at rate 0.
    ASSERT_EQ(t["A"].ResourceIndexL, NameList{"Wood"}) << c.era;
    EXPECT_EQ(t["A"].ResourceL, NumberList{c.gained}) << c.era << " " << c.held;
    EXPECT_EQ(t["A"].ResourceRateL, NumberList{0});
    EXPECT_EQ(t["B"].ResourceL, NumberList{c.held}) << "the target's stock is not reduced";
  }
}

TEST(Occupation, LandOfAnEmpireChangesOnlyItsRuler) {
  Table t;
  // This makes C a land of B's empire and no longer a capital, so A takes it without plunder and
  // its technologies stay.
  t["C"].CapitalCountryV = "B";
  t["C"].ResourceIndexL = {"Wood"};
  t["C"].ResourceL = {50};
  CountryOcupationSc(t.g, "A", "C");
  EXPECT_EQ(t["C"].CapitalCountryV, "A");
  EXPECT_TRUE(t["A"].ResourceIndexL.empty());
  EXPECT_EQ(t["C"].TechIndexL, NameList{"Chiefdom"});
}

TEST(Occupation, LeadingEmpireNeedsFiveLands) {
  Table t;
  // Four names before B is taken are not enough, and "-1" stands for no leading empire. With five,
  // A becomes the leader and the recorded figure is 5.
  t["A"].OcupationCountriesL = {"A", "C", "D", "E"};
  CountryOcupationSc(t.g, "A", "B");
  EXPECT_EQ(t.g.AI.GreatCountryV, "-1");
  Table u;
  u["A"].OcupationCountriesL = {"A", "C", "D", "E", "F"};
  CountryOcupationSc(u.g, "A", "B");
  EXPECT_EQ(u.g.AI.GreatCountryV, "A");
  EXPECT_EQ(u.g.AI.MaxGOcupationCountriesLC, 5);
}

TEST(Occupation, PlayerConquestAndLostCapital) {
  Table t;
  t.g.MyCountryV = "A";
  CountryOcupationSc(t.g, "A", "B");
  EXPECT_EQ(t.g.Map.MyOcupationKey, 1);
  // Checked between the two conquests, to show that losing the player's own capital ends the game
  // and winning does not.
  EXPECT_EQ(t.g.GameOverKey, 0);
  CountryOcupationSc(t.g, "C", "A");
  EXPECT_EQ(t.g.GameOverKey, 1);
  EXPECT_EQ(t.g.Turn.MyBattleTurnKey, kBattleTurnEnd);
  EXPECT_EQ(t["A"].CapitalCountryV, "C");
}

TEST(Occupation, TargetAlreadyHeldIsNotTakenAgainButFlagsStand) {
  Table t;
  t.g.MyCountryV = "A";
  t["B"].CapitalCountryV = "A";
  t["A"].OcupationCountriesL = {"A", "B"};
  CountryOcupationSc(t.g, "A", "B");
  // B must not be listed twice, as a duplicate would count as another land wherever the realm is
  // measured.
  EXPECT_EQ(t["A"].OcupationCountriesL, (NameList{"A", "B"}));
  EXPECT_EQ(t.g.Map.MyOcupationKey, 1);
}

TEST(Occupation, RevoltThatRanOutFreesTheLandWithItsRulersState) {
  Table t;
  t.g.MyCountryV = "A";
  t["A"].TechIndexL = {"Chiefdom", "Road"};
  t["A"].TechLvL = {2, 3};
  t["A"].OcupationCountriesL = {"A", "B"};
  t["A"].ClickNumberV = 3;
  t["B"].CapitalCountryV = "A";
  t["B"].ClickNumberV = 1;
  t.g.Turn.RevoltingKey = 1;
  // A revolt is expressed as B occupying itself while RevoltingKey is set. B then leaves A with a
  // copy of A's technologies and levels in place of its own.
  CountryOcupationSc(t.g, "B", "B");
  EXPECT_EQ(t["B"].CapitalCountryV, "B");
  EXPECT_EQ(t["B"].TechIndexL, (NameList{"Chiefdom", "Road"}));
  EXPECT_EQ(t["B"].TechLvL, (NumberList{2, 3}));
  // Loyalty is recomputed at once over the realm as it stands: (3 + 1) / 6.
  EXPECT_NEAR(t.g.Map.PopularityV, 4.0 / 6 * 100, 1e-9);
}

TEST(Loyalty, ShareOfPossibleVisits) {
  struct Case {
    std::vector<double> visits;  // per land of the player's realm
    double loyalty;
  };
  // Each land allows three visits, so two visits over two lands are 2 of 6, and three lands with
  // three each reach 100.
  for (const Case& c : {Case{{2, 0}, 2.0 / 6 * 100}, Case{{3, 3, 3}, 100}, Case{{0}, 0}}) {
    Table t;
    t.g.MyCountryV = "A";
    // The constructor already listed A, and the loop adds it again as row 0, so without this it
    // would count twice.
    t["A"].OcupationCountriesL.clear();
    for (std::size_t i = 0; i < c.visits.size(); ++i) {
      CountryRow& land = t.g.OrvaneGameInforG[static_cast<int>(i)];
      land.ClickNumberV = c.visits[i];
      t["A"].OcupationCountriesL.push_back(land.CountryNameV);
    }
    // The return value is the number of lands. The loyalty itself is written to PopularityV.
    EXPECT_EQ(GetHappyVSc(t.g), static_cast<double>(c.visits.size()));
    EXPECT_NEAR(t.g.Map.PopularityV, c.loyalty, 1e-9);
  }
}

TEST(Loyalty, EmptyOrMissingRealmIsZeroNotNaN) {
  Table t;
  // A value other than zero, so the check below proves that PopularityV is written even when there
  // is no realm to measure.
  t.g.Map.PopularityV = 55;
  EXPECT_EQ(GetHappyVSc(t.g), 0);  // no country chosen
  EXPECT_EQ(t.g.Map.PopularityV, 0);
  t.g.MyCountryV = "A";
  t["A"].OcupationCountriesL.clear();  // the capital fell: a stale, empty realm
  // No lands means no possible visits, so a plain division would be 0 / 0. Both results must be 0
  // instead.
  EXPECT_EQ(GetHappyVSc(t.g), 0);
  EXPECT_EQ(t.g.Map.PopularityV, 0);
}

}  // namespace
