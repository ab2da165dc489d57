// The research of computer capitals: the shared routines by table (the
// allowed lead, the troop target, the class blocks and the origin's forward
// step), class replacement at ten classes, and ten turns of a seeded game in
// which the computer countries level technologies, pay will and build.
#include <gtest/gtest.h>

#include <cmath>
#include <utility>

#include "../map/running_game.h"
#include "ai/ai_planner.h"
#include "ai/ai_research.h"
#include "ai/ai_system.h"
#include "data/ai_tech_count.h"
#include "data/data_files.h"
#include "economy/economy.h"
#include "economy/tables.h"
#include "engine/ini_store.h"
#include "map/map.h"
#include "tech/tech_tables.h"

namespace {

TEST(Research, TheAllowedLeadByEra) {
  const double g3[] = {30, 7.8, 4.2, 3};
  for (int T = 0; T <= 3; ++T) EXPECT_NEAR(ai::TechMeanLvPlus(3, T), g3[T], 1e-9) << "G = 3, era " << T;
  const double g5[] = {75, 19.2, 10.8, 4.8, 1.2, 0};
  for (int T = 0; T <= 5; ++T) EXPECT_NEAR(ai::TechMeanLvPlus(5, T), g5[T], 1e-9) << "G = 5, era " << T;
  EXPECT_EQ(ai::TechMeanLvPlus(0, 0), 3);
  EXPECT_EQ(ai::TechMeanLvPlus(1, 2), 3);
  EXPECT_EQ(ai::TechMeanLvPlus(1, 0), 20);
  EXPECT_NEAR(ai::TechMeanLvPlus(2, 0), 3 + 0.3 * 5 * 16, 1e-9);
}

TEST(Research, TheTroopTargetByTurn) {
  const struct {
    double t, want;
  } cases[] = {{1, 266.04}, {2, 235.20}, {3, 227.08}, {5, 279.01}, {10, 806.41}, {20, 3565.22}};
  for (const auto& c : cases) EXPECT_NEAR(ai::TurnTroop(c.t), c.want, 0.01) << "turn " << c.t;
}

TEST(Research, ClassBlocksAndTheNearestEraWithClassTechnologies) {
  const NumberList shipped = {6, 8, 6, 4, 4, 4, 5, 4};
  EXPECT_EQ(ai::ClassBlockStart(shipped, 0), 35);
  EXPECT_EQ(ai::ClassBlockStart(shipped, 7), 0);
  EXPECT_EQ(ai::ClassBlockStart(shipped, 6), 4);
  // Fixture eras of 0, 1 and 3 class technologies.
  const NumberList sparse = {3, 0, 1};
  EXPECT_EQ(ai::ClassEra(sparse, 1), 0) << "an empty era takes the nearest, the lower on a tie";
  EXPECT_EQ(ai::ClassEra(sparse, 2), 2);
  EXPECT_EQ(ai::ClassEra(NumberList{0, 0, 4}, 0), 2);
  EXPECT_EQ(ai::ClassEra(NumberList{0, 0}, 1), -1);
}

// The class technologies of the shipped data, a computer row, and the
// planner's context, for the origin's moves.
class OriginMoves : public mapt::RunningGame {
 protected:
  ai::ResearchContext r;
  int pos(const char* index) { return econ::StockPos(g().AI.AITechBattleIndexL, index); }
  const std::string& at(double p) { return g().AI.AITechBattleIndexL[static_cast<std::size_t>(p)]; }
};

TEST_F(OriginMoves, TheForwardStepWalksTheEraAndWrapsOutOfIt) {
  // The shipped Ancient block, from position 35: Chariot, Sword, Spear,
  // Horseback Riding, Bow, Warriors.
  ASSERT_EQ(pos("Chariot"), 35);
  ASSERT_EQ(pos("Warriors"), 40);
  r.AIOriginChangeNumberV = 1;
  r.AITechID = pos("Bow");
  ai::TechOriginChangeDownSc(g(), r);
  EXPECT_EQ(at(r.AITechID), "Horseback Riding") << "forward is toward position 0";
  // A step of 2 from the first position of an era leaves it: one wrap
  // restarts at the era's second class technology in the file.
  r.AIOriginChangeNumberV = 2;
  r.AIOriginChangeRepeatV = 0;
  r.AITechID = 36;  // Sword, the block's position 1: two forward is the Middle era
  ai::TechOriginChangeDownSc(g(), r);
  EXPECT_EQ(r.AIOriginChangeRepeatV, 1);
  EXPECT_EQ(r.AITechID, 39) << "the era's second class technology of the file";
  r.AITechID = 37;
  ai::TechOriginChangeDownSc(g(), r);
  EXPECT_EQ(r.AITechID, 35) << "within the era the step stands";
  r.AITechID = 35;
  ai::TechOriginChangeDownSc(g(), r);
  EXPECT_EQ(r.AIOriginChangeRepeatV, 0);
  EXPECT_EQ(r.AITechID, 40) << "the second wrap drops to the previous era's first (era 0 stays)";
}

TEST_F(OriginMoves, TheOriginMovesBackOrJumpsFromTheLatest) {
  const int row = g().countryRow("Germany");
  auto origin = [&](const char* index) {
    r.TechOriginVIndexV = index;
    r.tech.AITechOriginV = r.TechAii = tech::GetTechTables(g()).record(index);
    r.AIOriginChangeKey = 1;
    r.GPeriodIndexID = 0;
  };
  r.MyNeighbouringCountryKey_Tech = 0;
  origin("Warriors");
  ai::TechOriginChangeSc(*s.game, r, row);
  EXPECT_EQ(at(r.AITechID), "Warriors") << "the earliest class technology keeps its place";
  origin("Spear");
  ai::TechOriginChangeSc(*s.game, r, row);
  EXPECT_EQ(r.TechOriginVIndexV, "Horseback Riding") << "one back: an earlier class technology";
  EXPECT_EQ(r.tech.AITechV, r.tech.AITechOriginV) << "research goes back to the origin up to era 2";
  r.MyNeighbouringCountryKey_Tech = 1;
  origin("Railgun");
  ai::TechOriginChangeSc(*s.game, r, row);
  EXPECT_EQ(r.AITechID, 4 + 5 - 1) << "the last position of the second-to-last era's block";
  // Not the origin under way: nothing moves.
  origin("Spear");
  r.TechAii = 0;
  r.AITechID = 3;
  ai::TechOriginChangeSc(*s.game, r, row);
  EXPECT_EQ(r.AITechID, 3);
}

TEST_F(OriginMoves, AtTenClassesANewerClassReplacesTheLowestAndAnOlderOneIsDropped) {
  Global& gl = g();
  const int row = gl.countryRow("Germany");
  CountryRow& c = gl.OrvaneGameInforG[row];
  const econ::Tables& et = econ::EconomyTables(gl);
  // Ten classes of the Middle era and later, and Warriors.
  c.TroopsClassIndexL = {"Warriors"};
  c.TroopsL = {5};
  for (int p = 25; p <= 33; ++p) {
    c.TroopsClassIndexL.push_back(at(p));
    c.TroopsL.push_back(10);
  }
  ASSERT_EQ(c.TroopsClassIndexL.size(), 10u);
  std::string lowest;
  int lowestRec = 1 << 20;
  for (const std::string& k : c.TroopsClassIndexL)
    if (k != "Warriors" && et.classRecord(k) < lowestRec) lowestRec = et.classRecord(k), lowest = k;
  tech::AIClassChangeSc(gl, s.engine().ini(), row, "Railgun", 7);
  EXPECT_FALSE(Contains(c.TroopsClassIndexL, lowest)) << "the lowest-ranked class is given up";
  EXPECT_TRUE(Contains(c.TroopsClassIndexL, "Railgun"));
  EXPECT_EQ(c.TroopsClassIndexL.size(), 10u);
  EXPECT_TRUE(Contains(c.TroopsClassIndexL, "Warriors")) << "never counted as the lowest";
  const NameList before = c.TroopsClassIndexL;
  tech::AIClassChangeSc(gl, s.engine().ini(), row, "Spear", 50);
  EXPECT_EQ(c.TroopsClassIndexL, before) << "a class below all held is not taken, its troops lost";
}

TEST_F(OriginMoves, TheProductionRouteReadsNoKeyLeftByAnEarlierCall) {
  const int row = g().countryRow("Germany");
  CountryRow& c = g().OrvaneGameInforG[row];
  c.TroopsClassIndexL = {"Warriors", "Spear"};
  c.TroopsL = {1, 1};
  r.MyNeighbouringCountryKey_Tech = 0;
  r.GPeriodIndexID = 0;
  r.TechOriginVIndexV = "Spear";
  r.tech.AITechOriginV = r.TechAii = tech::GetTechTables(g()).record("Spear");
  r.AITechID = pos("Spear");
  // An earlier call found the resource impossible to make.
  r.ChangeTechKey = 1;
  r.tech.ResourceIndexV = "Wood";
  ai::ProductionRoute(*s.game, r, row, 1);
  EXPECT_EQ(r.ChangeTechKey, 0);
  EXPECT_EQ(at(r.AITechID), "Spear") << "no origin move for a trade-demand resource of a country of two classes";
  EXPECT_TRUE(Contains(g().Economy.TradeResourceL, "Wood")) << "registered as a trade demand";
}

TEST_F(OriginMoves, TheProductionRouteSendsResearchToTheIndustryTechnology) {
  const int row = g().countryRow("Germany");
  CountryRow& c = g().OrvaneGameInforG[row];
  c.ProductsIndexL = {"Wheat"};
  c.TroopsClassIndexL = {"Warriors", "Spear"};
  r.GPeriodIndexID = 2;
  r.TechAii = -1;  // not the origin: no origin move
  r.tech.AITechV = -1;
  r.tech.ResourceIndexV = "Steel";  // made from inputs Germany does not produce
  ai::ProductionRoute(*s.game, r, row, 1);
  EXPECT_EQ(r.ChangeTechKey, 1);
  EXPECT_EQ(r.tech.AITechV, tech::GetTechTables(g()).record("Steel"));
  EXPECT_EQ(r.AIPreviousTechIndexV, "Steel");
  // From 40 lands of the player only technologies of eras before the
  // leading one qualify; "Steel" is of era 3.
  r.tech.AITechV = -1;
  ai::ProductionRoute(*s.game, r, row, 40);
  EXPECT_EQ(r.tech.AITechV, -1);
}

// The eras of a capital's technologies, kept beside its list through one
// research step: names appended since the last look are worked out, a
// shorter list (the next capital's) starts over, and a name no record has
// reads -1.
TEST_F(OriginMoves, HeldErasFollowAGrowingListAndStartOverOnAShorterOne) {
  const tech::TechTables& t = tech::GetTechTables(g());
  auto era = [&](const char* index) { return t.recs[static_cast<std::size_t>(t.record(index))].era; };
  ASSERT_NE(era("Chiefdom"), era("Feudalism"));
  ASSERT_NE(era("Feudalism"), era("Gunpowder"));
  ai::HeldEras held;
  NameList list = {"Chiefdom", "Iron Working"};
  EXPECT_EQ(held.sync(t, list), (std::vector<int>{era("Chiefdom"), era("Iron Working")}));
  list.push_back("Feudalism");
  list.push_back("No such technology");
  EXPECT_EQ(held.sync(t, list), (std::vector<int>{era("Chiefdom"), era("Iron Working"), era("Feudalism"), -1}));
  EXPECT_EQ(held.sync(t, NameList{"Gunpowder"}), std::vector<int>{era("Gunpowder")});
}

// A capital's research step holds the data tables fixed while it runs and
// lets go of them after: a technology grid loaded anew later is read.
TEST_F(OriginMoves, AResearchStepLetsGoOfTheTablesItHolds) {
  Global& gl = g();
  AISystemO& ai = *s.engine().get<AISystemO>(s.engine().all("AISystemO").at(0));
  ai.CountryID = gl.countryRow("Germany");
  AIResearchStep(*s.game, ai);
  DataGrid edited = gl.TechRawDataG;
  edited.cell(0, ListFind(gl.TechItemL, "Name")) = eng::Cell("Renamed");
  gl.TechRawDataG = std::move(edited);
  EXPECT_EQ(tech::GetTechTables(gl).recs[0].Name, "Renamed");
}

// In the computers' half a research step's level-ups leave one save of
// the row in the running store, taken after the last of them: what the
// store holds for the row is the row as the step left it.
TEST_F(OriginMoves, ARichCapitalsStepSavesItsRowAsItsLastLevelUpLeftIt) {
  Global& gl = g();
  AISystemO& ai = *s.engine().get<AISystemO>(s.engine().all("AISystemO").at(0));
  const int row = gl.countryRow("Germany");
  CountryRow& c = gl.OrvaneGameInforG[row];
  c.WillV = 1e6;
  c.MonyV = 1e9;
  for (const econ::ResourceRec& res : econ::EconomyTables(gl).resources)
    econ::AddResourceSc(res.Index, 1, c.ResourceL, c.ResourceIndexL, c.ResourceRateL);
  for (double& v : c.ResourceL) v = 1e7;
  for (double& p : c.PopulationL) p *= 1000;
  const std::vector<double> before = c.TechLvL;
  const std::size_t held = c.TechIndexL.size();
  gl.Turn.MyTurnKey = 0;  // the computers' half
  ai.CountryID = row;
  AITechMyInformationSc(gl, ai);
  ai.AITechPNumberV = ai::AITechPNumberSc(gl, c.PeriodV);
  AIResearchStep(*s.game, ai);
  int levelled = static_cast<int>(c.TechIndexL.size() - held);
  for (std::size_t i = 0; i < before.size(); ++i) levelled += c.TechLvL[i] != before[i];
  ASSERT_GE(levelled, 2) << "the step levels more than once";
  eng::IniStore& ini = s.engine().ini();
  EXPECT_EQ(ini.readReal("WillV", c.CountryIndexV, -1), c.WillV) << "each level-up pays will";
}

// Class-technology blocks of 0, 1 and 3 in the first era: the origin's
// spread (CountryID mod (n - 3)), the no-goal position S + n - 2 and the
// draws over a block never divide by zero or leave the list.
TEST(ResearchTurns, SmallClassBlocksInTheFirstEra) {
  const struct {
    const char* name;
    NameList classTechs;
    NumberList perEra;
  } cases[] = {
      {"three class technologies", {"Horseback Riding", "Bow", "Warriors"}, {3, 0, 0, 0, 0, 0, 0, 0}},
      {"one class technology", {"Warriors"}, {1, 0, 0, 0, 0, 0, 0, 0}},
      {"none in the first era", {"Railgun"}, {0, 0, 0, 0, 0, 0, 0, 1}},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    mapt::GameSession s;
    ASSERT_TRUE(s.start("France"));
    Global& g = s.g();
    g.AttackRateV = 0;
    g.AI.AITechBattleIndexL = k.classTechs;
    g.AITechBattleIndexPeriodNL = k.perEra;
    for (int turn = 0; turn < 6; ++turn)
      ASSERT_TRUE(s.run("tap-instance EndTurnO\nuntil global.MyTurnKey == 1 6000\nframes 2\n")) << "turn " << turn;
    auto* ai = s.engine().get<AISystemO>(s.engine().all("AISystemO").at(0));
    EXPECT_GE(ai->research.AITechID, 0);
    EXPECT_LT(ai->research.AITechID, static_cast<double>(k.classTechs.size()));
  }
}

// Ten turns of a seeded game: the computer countries study;
// buildings, which need a building technology and the stock for it, and
// come with a chance of one in ten per capital and turn, stand by turn 20.
TEST(ResearchTurns, ComputerCountriesStudyPayWillAndBuild) {
  mapt::GameSession s;
  ASSERT_TRUE(s.start("France"));
  Global& g = s.g();
  std::vector<CountryRow> start(g.OrvaneGameInforG.rows.begin(), g.OrvaneGameInforG.rows.begin() + g.CountryNumberV);
  ASSERT_TRUE(s.run("countdowns answer\n"));
  auto turns = [&](int n) {
    for (int turn = 0; turn < n && g.GameOverKey == 0; ++turn)
      ASSERT_TRUE(s.run("tap-instance EndTurnO\nuntil global.MyTurnKey == 1 6000\nframes 20\n")) << "turn " << turn;
  };
  turns(10);
  ASSERT_EQ(g.GameOverKey, 0);
  int studied = 0;
  for (int r = 0; r < g.CountryNumberV; ++r) {
    const CountryRow& c = g.OrvaneGameInforG[r];
    const CountryRow& was = start[static_cast<std::size_t>(r)];
    if (c.CountryNameV == g.MyCountryV) continue;
    if (c.TechIndexL != was.TechIndexL || c.TechLvL != was.TechLvL) ++studied;
  }
  EXPECT_GT(studied, 20) << "computer countries level technologies";
  turns(10);
  int built = 0;
  for (int r = 0; r < g.CountryNumberV; ++r) built += !g.OrvaneGameInforG[r].BuildingIndexL.empty();
  EXPECT_GT(built, 0) << "some build";
}

// One internal-affairs frame: whatever the capital levels is paid from its
// own will, in the same frame, before any economy pass.
TEST(ResearchTurns, ACapitalPaysWillForWhatItLevels) {
  mapt::GameSession s;
  ASSERT_TRUE(s.start("France"));
  Global& g = s.g();
  g.AttackRateV = 0;
  ASSERT_TRUE(s.run("tap-instance EndTurnO\n"));
  auto* ai = s.engine().get<AISystemO>(s.engine().all("AISystemO").at(0));
  int levelled = 0;
  for (int f = 0; f < 2000 && g.Turn.MyBattleTurnKey == 0 && g.Turn.MyTurnKey == 0; ++f) {
    const int row = static_cast<int>(g.Turn.AICountryi);
    const bool affairs = ai->AffairKey == 1 && row < g.CountryNumberV;
    const CountryRow before = affairs ? g.OrvaneGameInforG[row] : CountryRow{};
    s.frame();
    if (!affairs || ai->CountryID != row) continue;
    const CountryRow& after = g.OrvaneGameInforG[row];
    if (after.TechLvL == before.TechLvL && after.TechIndexL == before.TechIndexL) continue;
    ++levelled;
    EXPECT_LT(after.WillV, before.WillV) << after.CountryNameV;
  }
  EXPECT_GT(levelled, 5);
}

}  // namespace

namespace {

// A capital of few people in an era past the first, with a neighbour (no
// goal of its own), behind the turn's level (turn 20: level 20): its step
// studies the lower of its troop-cap technology (Chiefdom) and its castle
// technology (Masonry) up to that level; the higher one is left alone. The
// cases run one after the other on the same capital.
TEST_F(OriginMoves, AStepStudiesTheLowerOfItsTroopCapAndCastleTechnologies) {
  Global& gl = g();
  AISystemO& ai = *s.engine().get<AISystemO>(s.engine().all("AISystemO").at(0));
  const int row = gl.countryRow("Germany");
  CountryRow& c = gl.OrvaneGameInforG[row];
  struct Case {
    const char* label;
    double masonry, chiefdom, masonryAfter;
  };
  const Case cases[] = {{"castle technology lower", 1, 30, 20}, {"troop-cap technology lower", 30, 1, 30}};
  for (const Case& k : cases) {
    c.WillV = 1e6;
    c.MonyV = 1e9;
    for (const econ::ResourceRec& res : econ::EconomyTables(gl).resources)
      econ::AddResourceSc(res.Index, 1, c.ResourceL, c.ResourceIndexL, c.ResourceRateL);
    for (double& v : c.ResourceL) v = 1e7;
    for (const auto& [index, level] : {std::pair{"Masonry", k.masonry}, std::pair{"Chiefdom", k.chiefdom}}) {
      const int p = econ::StockPos(c.TechIndexL, index);
      if (p < 0) {
        c.TechIndexL.push_back(index);
        c.TechLvL.push_back(level);
      } else {
        c.TechLvL[static_cast<std::size_t>(p)] = level;
      }
    }
    gl.Turn.MyTurnKey = 0;  // the computers' half
    gl.HighPeriodV = gl.PeriodL[1];
    gl.TurnNumberV = 20;
    c.MyNeighbouringCountryKey = 1;
    ai.CountryID = row;
    AITechMyInformationSc(gl, ai);
    ai.MyPeopleV = 1e6;  // the capital holds under half of it: Chiefdom caps its troops
    ai.AITechPNumberV = ai::AITechPNumberSc(gl, c.PeriodV);
    AIResearchStep(*s.game, ai);
    EXPECT_EQ(econ::ValueOf(c.TechIndexL, c.TechLvL, "Masonry"), k.masonryAfter) << k.label;
  }
}

}  // namespace
