// The era rule: land thresholds, golden technologies, the computer's lift,
// a new highest era and where it is committed.
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "tech_fixture.h"

namespace {

using tfx::Tech;

// One golden technology per era but the last, as the shipped data has.
struct Eras : tfx::TechWorld {
  int me = -1, ai = -1;
  Eras() {
    me = country("France");
    ai = country("Spain");
    g.MyCountryV = "France";
    std::vector<fx::Record> list;
    for (const std::string& era : g.PeriodL) list.push_back(Tech("Gold " + era, era, {{"Importance", "1"}}));
    list.push_back(Tech("Plain", "Ancient"));
    techs(list);
  }
  CountryRow& r(int row) { return g.OrvaneGameInforG[row]; }
  void goldOf(int row, int era) { setLevel(row, "Gold " + g.PeriodL[static_cast<std::size_t>(era)], 1); }
  void rule(int row, double aiKey, double lands) {
    tech::TechEnv e = env();
    tech::OpenPeriodSc(e, row, aiKey, lands);
  }
};

TEST(Eras, ThePlayerAdvancesExactlyAtTheLandThreshold) {
  for (int era = 0; era < 7; ++era) {
    const double need = 20.0 * (era + 1);
    for (double lands : {need - 1, need}) {
      Eras w;
      w.r(w.me).PeriodV = w.g.PeriodL[static_cast<std::size_t>(era)];
      w.goldOf(w.me, era);
      w.rule(w.me, 0, lands);
      const std::size_t expected = static_cast<std::size_t>(lands >= need ? era + 1 : era);
      EXPECT_EQ(w.r(w.me).PeriodV, w.g.PeriodL[expected]) << era << " with " << lands;
      EXPECT_EQ(w.g.Tech.OpenEraKey, lands >= need ? 1 : 0);
    }
  }
}

TEST(Eras, TheLastEraNeverAdvances) {
  Eras w;
  w.r(w.me).PeriodV = "Information and Communications";
  w.goldOf(w.me, 7);
  w.rule(w.me, 0, 1000);
  EXPECT_EQ(w.r(w.me).PeriodV, "Information and Communications");
}

TEST(Eras, GoldenTechnologiesOfOtherErasDoNotCount) {
  Eras w;
  w.goldOf(w.me, 1);
  w.goldOf(w.me, 2);
  w.rule(w.me, 0, 100);
  EXPECT_EQ(w.r(w.me).PeriodV, "Ancient");
  // With the era's own golden technology: one era per call.
  w.goldOf(w.me, 0);
  w.rule(w.me, 0, 100);
  EXPECT_EQ(w.r(w.me).PeriodV, "Middle");
}

TEST(Eras, AnEraWithoutGoldenTechnologiesNeedsOnlyItsLands) {
  Eras w;
  w.g.Tech.PeriodImportanceNL[0] = 0;
  w.rule(w.me, 0, 20);
  EXPECT_EQ(w.r(w.me).PeriodV, "Middle");
}

TEST(Eras, ThePlayerBelowTheHighestEraLeavesItAlone) {
  Eras w;
  w.g.HighPeriodV = "Renaissance";
  w.goldOf(w.me, 0);
  w.rule(w.me, 0, 20);
  EXPECT_EQ(w.r(w.me).PeriodV, "Middle");
  EXPECT_EQ(w.g.HighPeriodV, "Renaissance");
  EXPECT_EQ(w.g.FlashKey, 1);
  EXPECT_EQ(w.store.committed("HighPeriodV", "HighPeriodV"), "-");
}

// A computer is lifted to the highest era, then may pass it: the new highest
// era is written but left to the turn-end save outside the tree room.
TEST(Eras, AComputerIsLiftedAndMayOpenANewHighestEra) {
  Eras w;
  w.g.HighPeriodV = "Middle";
  w.goldOf(w.ai, 1);
  w.rule(w.ai, 1, 40);
  EXPECT_EQ(w.r(w.ai).PeriodV, "Renaissance");
  EXPECT_EQ(w.g.HighPeriodV, "Renaissance");
  EXPECT_EQ(w.g.Tech.OpenEraKey, 0);
  EXPECT_EQ(w.store.ini.readString("HighPeriodV", "HighPeriodV", "-"), "Renaissance");
  EXPECT_EQ(w.store.committed("HighPeriodV", "HighPeriodV"), "-");
  EXPECT_EQ(w.g.TechIncreaseResourceL_Period.size(), 4u);  // two "Ancient", one "Middle", one "Renaissance"
}

TEST(Eras, InTheTreeRoomANewHighestEraIsCommittedAtOnce) {
  Eras w;
  w.treeRoom = true;
  w.goldOf(w.me, 0);
  w.rule(w.me, 0, 20);
  EXPECT_EQ(w.store.committed("HighPeriodV", "HighPeriodV"), "Middle");
}

// An "Ancient" computer with 5 lands passes on the player's 25 through its
// next successful level-up.
TEST(Eras, AComputerPassesOnThePlayersLands) {
  Eras w;
  w.r(w.me).OcupationCountriesL = fx::Lands(25);
  w.r(w.ai).OcupationCountriesL = fx::Lands(5);
  w.goldOf(w.ai, 0);
  w.r(w.ai).WillV = 1000;
  tech::TechItemContext c;
  w.run(c, tech::TechMode::Release, w.ai, "Plain");
  EXPECT_EQ(w.r(w.ai).PeriodV, "Middle");
  EXPECT_EQ(w.g.HighPeriodV, "Middle");
}

TEST(Eras, EnteringRenaissanceMovesTheTreeViewToItsHub) {
  Eras w;
  w.treeRoom = true;
  w.r(w.me).PeriodV = "Middle";
  w.goldOf(w.me, 1);
  eng::View view;
  view.w = 680;
  view.h = 1210;
  tech::TechEnv e = w.env();
  e.view = &view;
  tech::OpenPeriodSc(e, w.me, 0, 40);
  EXPECT_NEAR(view.x + view.w / 2, 3000, 1e-9);
  EXPECT_NEAR(view.y + view.h / 2, 3000 - 1856, 1e-9);
}

}  // namespace
