// A land that breaks away takes copies of its former ruler's technology
// state, with its troops and stocks at zero and its own era, people, will
// and money.
#include <gtest/gtest.h>

#include "data/tech_services.h"
#include "../tech/tech_fixture.h"

namespace {

TEST(TechnologyCopy, ALandTakesItsRulersStateWithEmptyTroopsAndStocks) {
  tfx::TechWorld w;
  const int ruler = w.country("Rome"), land = w.country("Gaul");
  CountryRow& R = w.g.OrvaneGameInforG[ruler];
  CountryRow& L = w.g.OrvaneGameInforG[land];
  R.TroopsClassIndexL = {"Warriors", "Bow", "Spear"};
  R.TroopsL = {10, 20, 30};
  R.ClassIndexSaveL = R.TroopsClassIndexL;
  R.TroopsClassIncreaseRateL = {1, 2, 3};
  for (int i = 0; i < 8; ++i) fx::World::stock(R, "R" + std::to_string(i), 5 + i, 1 + i);
  R.PeriodV = "Renaissance";
  R.PeopleMaxV = 900;
  R.TradeVolumeRateV = 2;
  L.PeriodV = "Ancient";
  L.PopulationL = {7, 0, 0, 0, 0, 0};
  L.WillV = 33;
  L.MonyV = 44;
  tech::TechMoveSc(w.g, "Rome", "Gaul");
  EXPECT_EQ(L.TroopsClassIndexL, R.TroopsClassIndexL);
  EXPECT_EQ(L.TroopsL, (NumberList{0, 0, 0}));
  EXPECT_EQ(L.TroopsClassIncreaseRateL, R.TroopsClassIncreaseRateL);
  EXPECT_EQ(L.ResourceIndexL, R.ResourceIndexL);
  EXPECT_EQ(L.ResourceRateL, R.ResourceRateL);
  EXPECT_EQ(L.ResourceL, NumberList(8, 0));
  EXPECT_EQ(L.PeopleMaxV, 900);
  EXPECT_EQ(L.TradeVolumeRateV, 2);
  // The land's own values stay.
  EXPECT_EQ(L.PeriodV, "Ancient");
  EXPECT_EQ(L.PopulationL[0], 7);
  EXPECT_EQ(L.WillV, 33);
  EXPECT_EQ(L.MonyV, 44);
  // Copies of their own.
  R.TechIndexL.push_back("Writing");
  EXPECT_NE(L.TechIndexL, R.TechIndexL);
}

TEST(TechnologyCopy, AMissingRowChangesNothing) {
  tfx::TechWorld w;
  const int land = w.country("Gaul");
  const NameList before = w.g.OrvaneGameInforG[land].TechIndexL;
  tech::TechMoveSc(w.g, "Nowhere", "Gaul");
  EXPECT_EQ(w.g.OrvaneGameInforG[land].TechIndexL, before);
}

// The whole jump through the engine: level 2 to 6 on a technology with
// "House" 0.5 doubles the troop maximum (c x P + 1 over c x L + 1).
TEST(TechnologyCopy, AComputersHouseJumpDoublesItsTroopMaximum) {
  tfx::TechWorld w;
  const int me = w.country("France"), ai = w.country("Spain");
  (void)me;
  w.g.MyCountryV = "France";
  w.g.TurnNumberV = 100;  // a troop target far above the maximum
  w.techs({tfx::Tech("Walls", "Ancient", {{"House", "0.5"}})});
  w.setLevel(ai, "Walls", 2);
  CountryRow& r = w.g.OrvaneGameInforG[ai];
  r.WillV = 1e6;
  r.PeopleMaxV = 500;
  tech::TechItemContext c;
  c.AIMinTechLvV = 6;
  w.run(c, tech::TechMode::Release, ai, "Walls");
  EXPECT_EQ(w.level(ai, "Walls"), 6);
  EXPECT_DOUBLE_EQ(r.PeopleMaxV, 1000);
}

}  // namespace
