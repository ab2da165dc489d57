// The level-up engine for the player's row and for computer rows: checks,
// payment, bookkeeping, jumps and the planner's redirections.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "ai/ai_research.h"
#include "tech/tech_costs.h"
#include "tech_fixture.h"

namespace {

using tech::TechMode;
using tfx::Tech;

struct Engine : tfx::TechWorld {
  int me = -1, ai = -1;
  Engine() {
    resources({{"Wood", "Wood", "Natural", "-1", "Ancient", "-1", "1"},
               {"Pearl", "Pearl", "Jewelry", "-1", "Ancient", "2", "1"},
               {"Gem", "Gem", "Jewelry", "-1", "Ancient", "-1", "1"},
               {"Tin ore", "Tin ore", "Metal", "-1", "Ancient", "-1", "1"}});
    me = country("France");
    ai = country("Spain");
    g.MyCountryV = "France";
    g.WillV = 100000;
    g.OrvaneGameInforG[ai].WillV = 100000;
    techs({Tech("Chiefdom", "Ancient", {{"House", "100"}}),
           Tech("Logging", "Ancient", {{"IncreaseResource", "Wood"}, {"IncreaseResourceCoefficient", "1"},
                                       {"IncreaseResourceCoefficientIndex", "0.5"}}),
           Tech("Bow", "Ancient", {{"Prerequisites1", "Logging"}, {"PrerequisitesLv1", "2"},
                                   {"NeedResource1", "Wood"}, {"NeedCoefficient1", "10"}, {"NeedIndexNumber1", "1.2"}}),
           Tech("Writing", "Ancient", {{"Reason", "1"}, {"EInterval", "3"}}),
           Tech("Jewels", "Ancient", {{"NeedResource1", "Jewelry"}, {"NeedCoefficient1", "50"}, {"NeedIndexNumber1", "1"}}),
           Tech("Stone Age", "Ancient", {{"NeedResource1", "Wood"}, {"NeedCoefficient1", "10"}, {"NeedIndexNumber1", "1"},
                                         {"NeedResource2", "Gem"}, {"NeedCoefficient2", "10"}, {"NeedIndexNumber2", "1"}}),
           Tech("Monarchy", "Ancient", {{"Importance", "1"}}),
           Tech("Feudalism", "Middle", {{"Importance", "1"}}),
           Tech("Guilds", "Middle", {{"CitizenLevel", "0"}, {"CitizenNumber", "100"}}),
           Tech("Academy", "Ancient", {{"CitizenLevel", "1"}, {"CitizenNumber", "100"}}),
           // Every kind of price and a jump's effects at once.
           Tech("Masonry", "Ancient", {{"NeedResource1", "Wood"}, {"NeedCoefficient1", "10"},
                                       {"NeedIndexNumber1", "1.5"}, {"CitizenLevel", "0"},
                                       {"CitizenNumber", "100"}, {"HappyIndex", "AllNumber"},
                                       {"HappyCoefficient", "0.5"}, {"Reason", "2"}})});
  }
  CountryRow& row(int r) { return g.OrvaneGameInforG[r]; }
};

TEST(LevelUpEngine, FirstStudyAppendsWithLevelOneFlashesAndCommitsInTheTreeRoom) {
  Engine w;
  w.treeRoom = true;
  tech::TechItemContext c;
  w.run(c, TechMode::Release, w.me, "Writing");
  EXPECT_EQ(w.row(w.me).TechIndexL.back(), "Writing");
  EXPECT_EQ(w.row(w.me).TechLvL.back(), 1);
  EXPECT_EQ(c.TechLvV, 1);
  EXPECT_EQ(w.g.FlashKey, 1);
  EXPECT_EQ(c.TechColorChangeKey, 1);
  EXPECT_EQ(w.g.WillV, 100000 - 150);
  EXPECT_EQ(w.store.committed("Will", "Will"), "99850");
}

TEST(LevelUpEngine, OutsideTheTreeRoomALevelUpIsWrittenButNotCommitted) {
  Engine w;
  tech::TechItemContext c;
  w.run(c, TechMode::Release, w.ai, "Writing");
  EXPECT_EQ(w.level(w.ai, "Writing"), 1);
  EXPECT_EQ(w.store.committed("Will", "Will"), "-");
}

// Every failed check leaves the country as it was, the will included.
TEST(LevelUpEngine, AFailedReleaseChangesNothing) {
  struct Case {
    const char* label;
    const char* tech;
    std::function<void(Engine&)> setUp;
  };
  const Case cases[] = {
      {"later era", "Feudalism", [](Engine&) {}},
      {"will short", "Writing", [](Engine& w) { w.g.WillV = 149; }},
      {"prerequisite not held", "Bow", [](Engine& w) { fx::World::stock(w.row(w.me), "Wood", 500); }},
      {"prerequisite below its level", "Bow",
       [](Engine& w) {
         w.setLevel(w.me, "Logging", 1);
         fx::World::stock(w.row(w.me), "Wood", 500);
       }},
      {"second need short", "Stone Age",
       [](Engine& w) {
         fx::World::stock(w.row(w.me), "Wood", 500);
         fx::World::stock(w.row(w.me), "Gem", 9);
       }},
      {"citizens short", "Guilds",
       [](Engine& w) {
         w.row(w.me).PeriodV = "Middle";
         w.row(w.me).PopulationL = {99, 0, 0, 0, 0, 0};
       }},
      {"citizens of the lowest degree only, degree 1 asked", "Academy",
       [](Engine& w) { w.row(w.me).PopulationL = {1000, 0, 0, 0, 0, 0}; }},
  };
  for (const Case& k : cases) {
    Engine w;
    k.setUp(w);
    const CountryRow before = w.row(w.me);
    const double will = w.g.WillV;
    tech::TechItemContext c;
    w.run(c, TechMode::Release, w.me, k.tech);
    EXPECT_EQ(c.LvUpOkKey, 0) << k.label;
    EXPECT_EQ(w.g.WillV, will) << k.label;
    EXPECT_EQ(w.row(w.me).TechIndexL, before.TechIndexL) << k.label;
    EXPECT_EQ(w.row(w.me).ResourceL, before.ResourceL) << k.label;
    EXPECT_EQ(w.row(w.me).PopulationL, before.PopulationL) << k.label;
    EXPECT_EQ(w.g.FlashKey, 0) << k.label;
  }
}

TEST(LevelUpEngine, AComputerStudiesAsIfInTheHighestEra) {
  Engine w;
  w.g.HighPeriodV = "Middle";
  tech::TechItemContext c;
  w.run(c, TechMode::OkKey, w.ai, "Feudalism");
  EXPECT_EQ(c.TechPeriodOkKey, 1);
  w.run(c, TechMode::OkKey, w.me, "Feudalism");
  EXPECT_EQ(c.TechPeriodOkKey, 0);
}

// A computer's research action runs the checks straight after loading the
// technology and takes the level the load found; checks run for another
// technology than the one loaded still read that technology's own level.
TEST(LevelUpEngine, ChecksAfterALoadUseTheLevelOfTheTechnologyChecked) {
  Engine w;
  w.setLevel(w.ai, "Logging", 4);
  tech::TechEnv e = w.env();
  tech::TechItemContext c;
  tech::TechCSc(e, c, w.ai);
  c.AIMinTechLvV = 5;
  tech::TechStepSc(e, c, w.ai, w.techNo("Logging"));
  tech::TechItemAfterStepSc(e, c, TechMode::Release, w.techNo("Logging"));
  EXPECT_EQ(w.level(w.ai, "Logging"), 5) << "Logging studied on from its level 4";
  // Loaded Logging (level 5 now), checked Writing (not held): a first study.
  c.AIMinTechLvV = 1;
  tech::TechStepSc(e, c, w.ai, w.techNo("Logging"));
  tech::TechItemAfterStepSc(e, c, TechMode::Release, w.techNo("Writing"));
  EXPECT_EQ(w.level(w.ai, "Writing"), 1) << "Writing studied from level 0";
  EXPECT_EQ(w.level(w.ai, "Logging"), 5);
  EXPECT_EQ(c.TechLvV, 1);
}

TEST(LevelUpEngine, LandCountIsTheLargerOfTheRowsAndThePlayers) {
  Engine w;
  w.row(w.me).OcupationCountriesL = fx::Lands(20);
  w.row(w.ai).OcupationCountriesL = fx::Lands(5);
  tech::TechItemContext c;
  w.run(c, TechMode::OkKey, w.ai, "Writing");
  EXPECT_EQ(c.MaxOcupationCountriesC, 20);
  w.run(c, TechMode::OkKey, w.me, "Writing");
  EXPECT_EQ(c.MaxOcupationCountriesC, 20);
}

// A computer rises to the planner's target when will and stock carry it:
// one level below two, else a jump to the target's whole part.
TEST(LevelUpEngine, ComputerJumpsToItsTarget) {
  struct Case {
    const char* label;
    double target, level;
  };
  const Case cases[] = {{"target L + 1", 3, 3}, {"target L + 5", 7, 7}, {"fractional target", 5.7, 5}};
  for (const Case& k : cases) {
    Engine w;
    w.setLevel(w.ai, "Logging", 2);
    const double will = w.row(w.ai).WillV;
    tech::TechItemContext c;
    c.AIMinTechLvV = k.target;
    w.run(c, TechMode::Release, w.ai, "Logging");
    EXPECT_EQ(w.level(w.ai, "Logging"), k.level) << k.label;
    EXPECT_EQ(c.AITechSuccessKey, 1) << k.label;
    const double price = tech::DemandingWillSc(tech::CostMode::Price, 2, k.level == 3 ? 2 : k.level);
    EXPECT_EQ(w.row(w.ai).WillV, will - price) << k.label;
  }
}

// A jump from level 2 toward target P pays res(2, P) of its need and
// cit(2, P) citizens, adds P x h to every happiness supply and floor(P) x
// the grant to the elements; the prices worked from the formulas here.
TEST(LevelUpEngine, AComputersJumpPaysAndGivesByItsReachableLevel) {
  struct Case {
    double target, level;
    double wood, citizens;  // res(2, P) with K 10, n 1.5; cit(2, P) with C 100
  };
  const Case cases[] = {{6, 6, 141, 2300}, {6.5, 6, 155, 2663}};
  for (const Case& k : cases) {
    Engine w;
    CountryRow& r = w.row(w.ai);
    w.setLevel(w.ai, "Masonry", 2);
    fx::World::stock(r, "Wood", 100000);
    r.PopulationL = {100000, 0, 0, 0, 0, 0};
    r.HappyProvideL = {1, 1, 1, 1, 1, 1};
    r.ElementsL = {0, 0, 0, 0};
    tech::TechItemContext c;
    c.AIMinTechLvV = k.target;
    w.run(c, TechMode::Release, w.ai, "Masonry");
    ASSERT_EQ(c.AIPossibleLvV, k.target);
    EXPECT_EQ(w.level(w.ai, "Masonry"), k.level) << k.target;
    EXPECT_EQ(fx::World::amount(r, "Wood"), 100000 - k.wood) << k.target;
    EXPECT_EQ(r.PopulationL[0], 100000 - k.citizens) << k.target;
    for (double h : r.HappyProvideL) EXPECT_EQ(h, 1 + k.target * 0.5) << k.target;
    EXPECT_EQ(r.ElementsL, (NumberList{2 * k.level, 0, 0, 0})) << k.target;
  }
}

TEST(LevelUpEngine, AJumpIsBoundByWillAndDropsItToZeroAtWorst) {
  Engine w;
  w.setLevel(w.ai, "Logging", 3);
  w.row(w.ai).WillV = 1000;
  tech::TechItemContext c;
  c.AIMinTechLvV = 9;
  w.run(c, TechMode::Release, w.ai, "Logging");
  EXPECT_EQ(c.AIPossibleLvV, 5);
  EXPECT_EQ(w.level(w.ai, "Logging"), 5);
  EXPECT_EQ(w.row(w.ai).WillV, 0);
}

TEST(LevelUpEngine, MissingPrerequisiteRedirectsThePlannerAndItsStudyReturnsIt) {
  Engine w;
  tech::TechItemContext c;
  c.AITechOriginV = w.techNo("Bow");
  c.AITechV = c.AITechOriginV;
  w.run(c, TechMode::Release, w.ai, "Bow");
  EXPECT_EQ(c.AITechV, w.techNo("Logging"));
  EXPECT_EQ(c.AIDemandingTechLvV, 2);
  EXPECT_EQ(c.AITechSuccessKey, 0);
  // Studied to 1 of the demanded 2: the planner stays on it.
  c.AIMinTechLvV = 1;
  w.run(c, TechMode::Release, w.ai, "Logging");
  EXPECT_EQ(c.AITechV, w.techNo("Logging"));
  // Reaching the demanded level sends the planner back to its origin.
  c.AIMinTechLvV = 2;
  w.run(c, TechMode::Release, w.ai, "Logging");
  EXPECT_EQ(w.level(w.ai, "Logging"), 2);
  EXPECT_EQ(c.AITechV, w.techNo("Bow"));
  EXPECT_EQ(c.AIDemandingTechLvV, -1);
}

TEST(LevelUpEngine, BlockedPrerequisiteMovesNothingAndBlocksTheTechnology) {
  Engine w;
  w.g.Tech.AITechBlockL = {static_cast<double>(w.techNo("Logging"))};
  tech::TechItemContext c;
  c.AITechV = 99;
  w.run(c, TechMode::Release, w.ai, "Bow");
  EXPECT_EQ(c.AITechV, 99);
  EXPECT_NE(std::find(w.g.Tech.AITechBlockL.begin(), w.g.Tech.AITechBlockL.end(), w.techNo("Bow")), w.g.Tech.AITechBlockL.end());
}

TEST(LevelUpEngine, WillShortBlocksAComputersTechnology) {
  Engine w;
  w.row(w.ai).WillV = 10;
  tech::TechItemContext c;
  w.run(c, TechMode::Release, w.ai, "Writing");
  EXPECT_EQ(w.g.Tech.AITechBlockL, NumberList{static_cast<double>(w.techNo("Writing"))});
}

// Without a troop maximum or a coefficient the troop-cap bound does not
// exist: the level-up goes on as bound by the rest, and nothing turns NaN.
TEST(LevelUpEngine, TroopCapBoundWithoutValueLeavesTheTargetAlone) {
  for (const char* house : {"0", "100"}) {
    Engine w;
    w.techs({Tech("Chiefdom", "Ancient", {{"House", house}})});
    w.row(w.ai).PeopleMaxV = std::string(house) == "0" ? 500 : 0;
    w.setLevel(w.ai, "Chiefdom", 1);
    tech::TechItemContext c;
    c.AIMinTechLvV = 4;
    w.run(c, TechMode::Release, w.ai, "Chiefdom");
    EXPECT_EQ(w.level(w.ai, "Chiefdom"), 4) << house;
    EXPECT_TRUE(std::isfinite(w.row(w.ai).PeopleMaxV)) << house;
  }
}

TEST(LevelUpEngine, TroopCapBoundStopsAComputerAtTheTurnsTarget) {
  Engine w;
  w.g.TurnNumberV = 1;  // target 266.041 troops
  w.row(w.ai).PeopleMaxV = 500;
  tech::TechItemContext c;
  c.AIMinTechLvV = 3;
  w.setLevel(w.ai, "Chiefdom", 1);
  w.run(c, TechMode::Release, w.ai, "Chiefdom");
  EXPECT_EQ(c.LvUpOkKey, 0);
  EXPECT_EQ(w.level(w.ai, "Chiefdom"), 1);
}

TEST(LevelUpEngine, KindNeedIsPaidFromTheOrdinaryGoodFirst) {
  Engine w;
  fx::World::stock(w.row(w.me), "Pearl", 40);
  fx::World::stock(w.row(w.me), "Gem", 30);
  tech::TechItemContext c;
  w.run(c, TechMode::Release, w.me, "Jewels");
  EXPECT_EQ(fx::World::amount(w.row(w.me), "Gem"), 0);
  EXPECT_EQ(fx::World::amount(w.row(w.me), "Pearl"), 20);
}

TEST(LevelUpEngine, AStockEqualToItsPricePassesAndLeavesZero) {
  Engine w;
  fx::World::stock(w.row(w.me), "Wood", 10);
  fx::World::stock(w.row(w.me), "Gem", 10);
  tech::TechItemContext c;
  w.run(c, TechMode::Release, w.me, "Stone Age");
  EXPECT_EQ(w.level(w.me, "Stone Age"), 1);
  EXPECT_EQ(fx::World::amount(w.row(w.me), "Wood"), 0);
  EXPECT_EQ(fx::World::amount(w.row(w.me), "Gem"), 0);
}

TEST(LevelUpEngine, CitizensArePaidFromTheDegreeUp) {
  Engine w;
  w.row(w.me).PeriodV = "Middle";
  w.row(w.me).PopulationL = {60, 30, 100, 0, 0, 0};
  tech::TechItemContext c;
  w.run(c, TechMode::Release, w.me, "Guilds");
  EXPECT_EQ(w.row(w.me).PopulationL, (NumberList{0, 0, 90, 0, 0, 0}));
}

TEST(LevelUpEngine, TutorialStepsMoveOnAPlayersLevelUp) {
  Engine w;
  w.g.NavigationKey = 9;
  tech::TechItemContext c;
  w.run(c, TechMode::Release, w.me, "Writing");
  EXPECT_EQ(w.g.NavigationKey, 9.5);
  w.g.NavigationKey = 9.8;
  w.run(c, TechMode::Release, w.me, "Writing");
  EXPECT_EQ(w.g.NavigationKey, 9.85);
}

TEST(ResearchServices, TroopTargetByTurn) {
  Engine w;
  tech::TechItemContext c;
  for (auto [turn, target] : {std::pair{1.0, 266.041}, std::pair{10.0, 806.41}}) {
    w.g.TurnNumberV = turn;
    tech::TurnTroopSc(w.g, c);
    EXPECT_NEAR(c.TurnTroopV, target, 1e-9) << turn;
  }
}

TEST(ResearchServices, ClassReplacementAtTenClassesGivesUpTheOldestButWarriors) {
  Engine w;
  w.classes({{"Warriors"}, {"Bow"}, {"Spear"}, {"Knights"}});
  CountryRow& r = w.row(w.ai);
  r.TroopsClassIndexL = {"Warriors", "Spear", "Bow"};
  r.TroopsL = {5, 6, 7};
  tech::AIClassChangeSc(w.g, w.store.ini, w.ai, "Knights", 0);
  EXPECT_EQ(r.TroopsClassIndexL, (NameList{"Warriors", "Spear", "Knights"}));
  EXPECT_EQ(r.TroopsL, (NumberList{5, 6, 0}));
  // An older class than the oldest held is not taken.
  r.TroopsClassIndexL = {"Warriors", "Spear"};
  r.TroopsL = {5, 6};
  tech::AIClassChangeSc(w.g, w.store.ini, w.ai, "Bow", 3);
  EXPECT_EQ(r.TroopsClassIndexL, (NameList{"Warriors", "Spear"}));
}

// A small country short of food with no crop land is sent to record 7,
// unless it is already on record 2.
TEST(ResearchServices, MissingFoodOfASmallCountryFallsBackToFishingOrFarming) {
  Engine w;
  w.resources({{"Wheat", "Wheat", "Food", "Crop", "Ancient", "-1", "1"}});
  for (auto [start, expected] : {std::pair{5.0, 7.0}, std::pair{2.0, 2.0}}) {
    tech::TechItemContext c;
    c.row = w.ai;
    c.AIKey = 1;
    c.techNo = 0;
    c.AITechV = start;
    c.ResourceIndexV = "Food";
    tech::TechEnv e = w.env();
    tech::ResouceFailSc(e, c, 0, "Resource");
    EXPECT_EQ(c.AITechV, expected) << start;
    EXPECT_EQ(c.AIDemandingTechLvV, -1);
    EXPECT_EQ(c.LvUpOkKey, 0);
  }
}

// A missing category takes the route of its first resource in the file:
// food whose first record is a sea catch is no crop shortage, so the crop
// fallback does not apply; listed the other way round it does.
TEST(ResearchServices, AMissingCategoryFollowsItsFirstResource) {
  const struct {
    bool seaFirst;
    double tech;
  } cases[] = {{true, 5}, {false, 7}};
  for (const auto& k : cases) {
    Engine w;
    const std::vector<std::string> fish = {"Fish", "Fish", "Food", "Sea", "Ancient", "-1", "1"};
    const std::vector<std::string> wheat = {"Wheat", "Wheat", "Food", "Crop", "Ancient", "-1", "1"};
    if (k.seaFirst) w.resources({fish, wheat});
    else w.resources({wheat, fish});
    tech::TechItemContext c;
    c.row = w.ai;
    c.AIKey = 1;
    c.techNo = 0;
    c.AITechV = 5;
    c.ResourceIndexV = "Food";
    tech::TechEnv e = w.env();
    tech::ResouceFailSc(e, c, 0, "Resource");
    EXPECT_EQ(c.AITechV, k.tech) << k.seaFirst;
  }
}

TEST(ResearchServices, TinOreIsAskedForOnlyWithoutBronzeWorking) {
  for (bool bronze : {false, true}) {
    Engine w;
    if (bronze) w.setLevel(w.ai, "Bronze Working", 1);
    w.g.Economy.ResourcePeriodL = {"Tin ore"};
    w.g.Quests.QuestCountNumberV = 8;
    tech::TechItemContext c;
    c.row = w.ai;
    c.AIKey = 1;
    c.techNo = 0;
    c.ResourceIndexV = "Tin ore";
    tech::TechEnv e = w.env();
    tech::ResouceFailSc(e, c, 1, "Resource");
    EXPECT_EQ(econ::InList(w.g.Economy.TradeResourceL, "Tin ore"), !bronze) << bronze;
  }
}

// A missing resource that no technology raises sends the computer's research
// to the first technology carrying its industry as "IndustryIndex1", else as
// "IndustryIndex2". The tables keep that answer per industry name; a grid
// replaced later (a loaded game) is answered from the new grid.
TEST(ResearchServices, AMissingResourceSendsResearchToTheFirstTechnologyOfItsIndustry) {
  Engine w;
  w.techs({Tech("Pottery", "Ancient", {{"IndustryIndex2", "Clay"}}),
           Tech("Brick", "Ancient", {{"IndustryIndex1", "Clay"}}),
           Tech("Kiln", "Ancient", {{"IndustryIndex1", "Clay"}, {"IndustryIndex2", "Glass"}}),
           Tech("Glazing", "Ancient", {{"IndustryIndex2", "Glass"}})});
  auto search = [&](const char* resource) {
    tech::TechItemContext c;
    c.row = w.ai;
    c.AIKey = 1;
    c.LvUpOkKey = 1;
    c.techNo = 0;
    c.AITechV = -5;
    c.ResourceIndexV = resource;
    tech::TechEnv e = w.env();
    tech::ResouceFailSc(e, c, 0, "Resource");
    return c.AITechV;
  };
  const struct {
    const char* resource;
    double tech;
  } cases[] = {{"Clay", 1}, {"Glass", 2}, {"Sand", -5}};
  for (const auto& k : cases) EXPECT_EQ(search(k.resource), k.tech) << k.resource;

  // Brick no longer carries the clay industry, in a grid loaded anew.
  DataGrid edited = w.g.TechRawDataG;
  const auto field = std::find(tfx::kTechFields.begin(), tfx::kTechFields.end(), "IndustryIndex1");
  edited.cell(1, static_cast<int>(field - tfx::kTechFields.begin())) = eng::Cell("-1");
  w.g.TechRawDataG = std::move(edited);
  EXPECT_EQ(search("Clay"), 2);
}

TEST(ResearchServices, InTheTreeRoomAShortfallOnlyRefuses) {
  Engine w;
  w.treeRoom = true;
  tech::TechItemContext c;
  c.row = w.ai;
  c.AIKey = 1;
  c.techNo = 2;
  c.LvUpOkKey = 1;
  c.ResourceIndexV = "Wood";
  tech::TechEnv e = w.env();
  tech::ResouceFailSc(e, c, 1, "Resource");
  EXPECT_EQ(c.LvUpOkKey, 0);
  EXPECT_TRUE(w.g.Tech.AITechBlockL.empty());
  EXPECT_TRUE(w.g.Economy.TradeResourceL.empty());
}

}  // namespace
