// Wars between computer countries: the two rates that filter a capital's
// neighbours, the merge of indexed lists, and the war frame's outcomes on a
// running game (battle, occupation, merger, and a merger never repeated).
#include <gtest/gtest.h>

#include <numeric>

#include "../map/running_game.h"
#include "ai/ai_system.h"
#include "ai/ai_war.h"
#include "economy/economy.h"
#include "map/map.h"

namespace {

// Checks how a computer capital picks and fights its neighbours, first as plain arithmetic and
// then on a running game. The rate tests feed figures straight into the two rate functions, and
// the merge test covers lists that share an index order. The fixture then lays out a realm by
// writing country rows, sets the controller's figures by hand and runs one war frame. Its tests
// read the result back from the rows and the controller. A realm has to be laid out before the war
// frame runs, because the frame works on those rows.
struct RateCase {
  const char* name;
  double nA, P, T, N;
  bool great;
  double want;
};

TEST(WarRates, AttackRateFollowsTheTurnLadder) {
  const double E = 0.9;
  // The turn picks the rule. On turn 5, 4 player lands count as 5.2, so 5 lands pass. From turn
  // 700 the limit is 200 / 3 = 66.7, which 66 passes and 67 does not. On turn 100 it is 10 + 200 /
  // 1803 = 10.11, so 10 passes and 11 fails, and the realm must also be strictly below twice the
  // player: 10 < 12 passes, 8 against 8 does not.
  const RateCase cases[] = {
      {"first turns, a player of 3 lands or fewer: nobody", 1, 2, 3, 200, false, 0},
      {"first turns, smaller than the player", 1, 5, 3, 200, false, E},
      {"first turns, not smaller than the player", 2, 1, 4, 200, false, 0},
      {"from turn 5 the player counts 1.3 times", 5, 4, 5, 200, false, E},
      {"turn 1200 and later: always", 150, 1, 1200, 200, false, E},
      {"turns 700 to 1199, a third of all countries", 67, 1, 700, 200, false, 0},
      {"turns 700 to 1199, below a third", 66, 1, 1199, 200, false, E},
      {"above 10 + N / (3 (701 - T))", 11, 1, 100, 200, false, 0},
      {"at most 10 + N / (3 (701 - T)), twice the player", 10, 4, 100, 200, false, 0},
      {"at most 10 + N / (3 (701 - T)), below twice the player", 10, 6, 100, 200, false, E},
      {"exactly twice the player", 8, 4, 100, 200, false, 0},
      {"the largest realm is attacked at rate 1", 1, 5, 3, 200, true, 1},
  };
  for (const RateCase& c : cases)
    EXPECT_DOUBLE_EQ(ai::AttackRate(c.nA, c.P, c.T, c.N, c.great, E), c.want) << c.name;
}

TEST(WarRates, PreAttackRateByRealmsBordersAndClasses) {
  struct Case {
    const char* name;
    ai::WarFigures f;
    double want;
  };
  // Eleven doubles in a row: a swapped pair still compiles and silently tests another rule, so
  // keep each row in this parameter order.
  auto F = [](double P, double bA, double bD, double nA, double nD, double CA, double AC, double DC, double sA,
              double sP, double T, bool capital) {
    ai::WarFigures f;
    f.P = P, f.bA = bA, f.bD = bD, f.nA = nA, f.nD = nD, f.CA = CA, f.AC = AC, f.DC = DC, f.sA = sA, f.sP = sP,
    f.T = T, f.landIsCapital = capital;
    return f;
  };
  // The lands of both sides are added: with a small player 20 + 10 = 30 still passes with two
  // classes, 21 + 10 = 31 does not. Refusals differ too: 0.0001 with a small player leaves a
  // slight chance, 0 with a large one leaves none.
  const Case cases[] = {
      {"small player, three lands together", F(10, 0, 0, 2, 1, 1, 3, 3, 0, 0, 20, false), 1},
      {"small player, up to 30 lands with two classes", F(10, 0, 0, 20, 10, 2, 3, 3, 0, 0, 20, false), 1},
      {"small player, one class", F(10, 0, 0, 20, 10, 1, 3, 3, 0, 0, 20, false), 0.0001},
      {"small player, more than 30 lands", F(10, 0, 0, 21, 10, 2, 3, 3, 0, 0, 20, false), 0.0001},
      {"rule 3: fewer defender classes, its bordering capital", F(10, 0, 1, 20, 10, 2, 5, 3, 0, 0, 20, true), 1},
      {"rule 3: fewer defender classes, another land", F(10, 0, 1, 2, 1, 2, 5, 3, 0, 0, 20, false), 0.0001},
      {"large player, bordering defender before turn 15", F(40, 0, 1, 20, 10, 2, 3, 3, 0, 0, 14, false), 1},
      {"large player, nobody borders, larger attacker", F(40, 0, 0, 12, 8, 0, 3, 3, 0, 9, 20, false), 1},
      {"large player, nobody borders, smaller attacker", F(40, 0, 0, 8, 12, 0, 3, 3, 0, 9, 20, false), 0},
      {"large player, the attacker borders and is strong", F(40, 1, 0, 5, 12, 0, 3, 3, 8, 10, 20, false), 1},
      {"large player, more than 20 lands, the capital", F(40, 0, 0, 24, 16, 0, 3, 3, 0, 9, 20, true), 1},
      {"large player, more than 20 lands, another land", F(40, 0, 0, 24, 16, 0, 3, 3, 0, 9, 20, false), 0},
      {"large player, weak bordering attacker, tiny realms", F(40, 1, 1, 2, 1, 0, 3, 3, 1, 10, 20, false), 1},
      {"large player, weak bordering attacker", F(40, 1, 1, 3, 1, 0, 3, 3, 1, 10, 20, false), 0},
  };
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(ai::PreAttackRate(c.f), c.want) << c.name;
}

TEST(WarRates, MoveRateSc) {
  NameList ti{"Wood", "Iron"};
  NumberList tr{1, 3}, ts{10, 20};
  // A name found in both lists keeps the larger rate, not the sum: Wood stays 1 against 0.5, Iron
  // rises from 3 to 5. Matching goes by name, so the incoming order does not matter, and Gold is
  // appended with its own rate.
  ai::MoveRateSc({"Iron", "Gold", "Wood"}, ti, {5, 2, 0.5}, tr, &ts);
  EXPECT_EQ(ti, (NameList{"Wood", "Iron", "Gold"}));
  EXPECT_EQ(tr, (NumberList{1, 5, 2}));
  EXPECT_EQ(ts, (NumberList{10, 20, 0})) << "a new resource starts at stock 0, the others keep theirs";
  NameList ii{"Bread"};
  NumberList ir{2};
  // The stock list is optional; with a null pointer only names and rates are merged.
  ai::MoveRateSc({"Bread", "Beer"}, ii, {1, 4}, ir, nullptr);
  EXPECT_EQ(ii, (NameList{"Bread", "Beer"}));
  EXPECT_EQ(ir, (NumberList{2, 4}));
}

// A running game of France in which one computer capital's war frame is run
// by hand on a realm laid out by the test.
class WarFrame : public mapt::RunningGame {
 protected:
  AISystemO& controller() { return *s.engine().get<AISystemO>(s.engine().all("AISystemO").at(0)); }
  int row(const char* name) { return g().countryRow(name); }
  // D rules the lands LANDS (its own first); A's neighbours are NEIGHBOURS.
  void realm(const std::string& D, const std::vector<std::string>& lands) {
    // Ownership is stored twice, in the ruler's list and in each land's row, and both must agree.
    // A former owner's list is not cleaned here, so a test that moves lands back has to reset it
    // itself.
    g().country(D)->OcupationCountriesL = lands;
    for (const std::string& l : lands) g().country(l)->CapitalCountryV = D;
    g().OrvaneGameInforG.noteChanged();
  }
  // The war frame of A with nA lands against a player of P lands.
  void war(const std::string& A, const NameList& neighbours, double nA, double P, double CA = -1) {
    AISystemO& ai = controller();
    CountryRow& a = *g().country(A);
    a.NeighbouringL = neighbours;
    // Only the attacker's key is cleared. The defender's stays as the test set it, which the 12 +
    // 9 case depends on.
    a.MyNeighbouringCountryKey = 0;
    g().OrvaneGameInforG.noteChanged();
    ai.CountryID = row(A.c_str());
    // These counts go to the controller as given and need not match the rows, so a test can claim
    // 12 lands without handing Italy 12 countries.
    ai.OcupationCountriesLC1 = nA;
    ai.MyOcupationCountriesLC = P;
    ai.CountryTroopPeopleV = 100;
    ai.MyTroopPeopleV = 100;
    // A negative CA means the attacker's real number of troop classes; pass a value to force the
    // class rule.
    ai.TroopsClassIndexLC = CA >= 0 ? CA : static_cast<double>(a.TroopsClassIndexL.size());
    ai.AttackHpV = 5;
    // Starts at 0 so that a 1 afterwards can only come from this frame.
    ai.NextTurnKey = 0;
    AIWarStep(*s.game, ai);
  }
};

TEST_F(WarFrame, AMergerPoolsTheRealmOnceEvenWhenMoreOfItsLandsBorderTheAttacker) {
  Global& gl = g();
  gl.AI.GreatCountryV = "Spain";  // the attack rate is then 1
  // With no border to the player and 12 + 3 = 15 lands, the larger attacker gets a pre-attack rate
  // of 1, so the outcome does not hang on a roll.
  for (const char* c : {"Spain", "Portugal", "Morocco"}) gl.country(c)->MyNeighbouringCountryKey = 0;
  gl.OrvaneGameInforG.noteChanged();
  realm("Spain", {"Spain", "Portugal", "Morocco"});
  CountryRow& spain = *gl.country("Spain");
  CountryRow& italy = *gl.country("Italy");
  const double spainTroops = std::accumulate(spain.TroopsL.begin(), spain.TroopsL.end(), 0.0);
  const double italyTroops = std::accumulate(italy.TroopsL.begin(), italy.TroopsL.end(), 0.0);
  // Copies, since the merger changes the rows that the references point to.
  const NumberList spainPeople = spain.PopulationL, italyPeople = italy.PopulationL;
  // Names and levels are parallel lists, so both grow together. The made-up name forces the merge
  // to append an entry instead of raising one.
  spain.TechIndexL.push_back("Spainonly");
  spain.TechLvL.push_back(4);
  // Portugal and Morocco still name Spain: without the guard Spain would
  // be merged three times.
  war("Italy", {"Portugal", "Morocco", "Spain"}, 12, 40);
  EXPECT_EQ(spain.CapitalCountryV, "Italy");
  // Totals are compared because the class lists may be ordered differently; a repeated merger
  // would add Spain's troops again.
  EXPECT_DOUBLE_EQ(std::accumulate(italy.TroopsL.begin(), italy.TroopsL.end(), 0.0), italyTroops + spainTroops);
  for (std::size_t i = 0; i < italy.PopulationL.size(); ++i)
    EXPECT_DOUBLE_EQ(italy.PopulationL[i], italyPeople[i] + spainPeople[i]) << "citizen level " << i;
  const int at = econ::StockPos(italy.TechIndexL, "Spainonly");
  ASSERT_GE(at, 0);
  EXPECT_EQ(italy.TechLvL[static_cast<std::size_t>(at)], 4);
  EXPECT_EQ(controller().NextTurnKey, 1) << "every neighbour examined";
}

TEST_F(WarFrame, WithALargePlayerTwelvePlusEightMergeAndTwelvePlusNineOnlyTakeTheLand) {
  Global& gl = g();
  std::vector<std::string> eight{"Spain", "Portugal", "Morocco", "Algeria", "Tunisia", "Libya", "Egypt", "Sudan"};
  for (const std::string& c : eight) ASSERT_NE(gl.country(c), nullptr) << c;
  gl.AI.GreatCountryV = "Spain";
  for (const std::string& c : eight) gl.country(c)->MyNeighbouringCountryKey = 0;
  gl.OrvaneGameInforG.noteChanged();
  realm("Spain", eight);
  // Only Portugal is a neighbour, so a change of Spain's own ruler shows that the capital came
  // over with it.
  war("Italy", {"Portugal"}, 12, 40);
  EXPECT_EQ(gl.country("Spain")->CapitalCountryV, "Italy") << "12 + 8: the whole realm through its capital";

  std::vector<std::string> nine = eight;
  nine.push_back("Chad");
  ASSERT_NE(gl.country("Chad"), nullptr);
  // Hands all the lands back to Spain, but troops pooled by the first merger stay with Italy.
  realm("Spain", nine);
  // Without this reset, Portugal could still be listed from the first war and the last check would
  // prove nothing.
  gl.country("Italy")->OcupationCountriesL = {"Italy"};
  gl.OrvaneGameInforG.noteChanged();
  // A defender bordering the player before turn 15 is weighed as against a
  // small player: with two classes the pre-attack rate is 1.
  gl.country("Spain")->MyNeighbouringCountryKey = 1;
  gl.OrvaneGameInforG.noteChanged();
  // 12 + 9 = 21 is over the 20 lands allowed for a merger but under the 30 of the small-player
  // rule, so the attack happens and only the land can pass.
  war("Italy", {"Portugal"}, 12, 40, 2);
  EXPECT_EQ(gl.country("Spain")->CapitalCountryV, "Spain") << "12 + 9: no merger";
  EXPECT_TRUE(Contains(gl.country("Italy")->OcupationCountriesL, "Portugal")) << "only the land passes";
}

TEST_F(WarFrame, APlayersLandAndTheCapitalsOwnLandsAreNeverAttacked) {
  Global& gl = g();
  // Makes Malta's ruler the realm attacked at rate 1, so the attack rate alone would not spare
  // Malta.
  gl.AI.GreatCountryV = "Italy";
  realm("Italy", {"Italy", "Malta"});
  const NameList before = gl.country("Italy")->OcupationCountriesL;
  war("Italy", {"France", "Malta", "-1"}, 2, 1);
  EXPECT_EQ(gl.country("France")->CapitalCountryV, "France");
  EXPECT_EQ(gl.country("Italy")->OcupationCountriesL, before);
  EXPECT_EQ(controller().NextTurnKey, 1);
}

}  // namespace
