// The context of each computer capital's step during the computer half: the
// player's figures that research and wars compare with, and the number of
// technologies up to the capital's own era.
#include <gtest/gtest.h>

#include <numeric>

#include "ai/ai_system.h"
#include "running_game.h"

namespace {

using AIContext = mapt::RunningGame;

TEST_F(AIContext, EveryCapitalStepSeesThePlayersFiguresAndItsEraCount) {
  Global& gl = g();
  CountryRow& me = *gl.country("France");
  // Figures that no computer capital shares: a pool larger than the troops.
  me.PeopleV = 777;
  me.TroopsL.assign(me.TroopsL.size(), 0);
  me.TroopsL[0] = 321;
  const int germany = gl.countryRow("Germany");
  ASSERT_GE(germany, 0);
  gl.OrvaneGameInforG[germany].PeriodV = "Middle";
  ASSERT_GE(gl.AI.PeriodNL.size(), 2u);
  const double upToMiddle = gl.AI.PeriodNL[0] + gl.AI.PeriodNL[1];
  const double upToAncient = gl.AI.PeriodNL[0];

  ASSERT_TRUE(s.run("tap-instance EndTurnO\nframes 1\n"));
  ASSERT_EQ(gl.Turn.MyTurnKey, 0);
  auto* ai = s.engine().get<AISystemO>(s.engine().all("AISystemO").at(0));
  ASSERT_NE(ai, nullptr);
  int capitals = 0;
  bool sawGermany = false;
  for (int f = 0; f < 2000 && gl.Turn.MyTurnKey == 0 && gl.Turn.MyBattleTurnKey == 0; ++f) {
    s.frame();
    if (ai->CountryID < 0 || gl.Turn.AICountryi >= gl.CountryNumberV) continue;
    ++capitals;
    SCOPED_TRACE(gl.OrvaneGameInforG[ai->CountryID].CountryNameV);
    EXPECT_EQ(ai->MyCountryID, gl.countryRow("France"));
    EXPECT_EQ(ai->MyOcupationCountriesL, me.OcupationCountriesL);
    EXPECT_EQ(ai->MyOcupationCountriesLC, static_cast<double>(me.OcupationCountriesL.size()));
    EXPECT_EQ(ai->MyTechIndexL, me.TechIndexL);
    EXPECT_EQ(ai->MyPeopleV, 777);
    EXPECT_EQ(ai->MyTroopPeopleV, 321);
    EXPECT_EQ(ai->AITechPNumberV, ai->CountryID == germany ? upToMiddle : upToAncient);
    sawGermany = sawGermany || ai->CountryID == germany;
    if (::testing::Test::HasFailure()) break;
  }
  EXPECT_GT(capitals, 100);
  EXPECT_TRUE(sawGermany);
}

}  // namespace
