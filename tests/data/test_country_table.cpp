// Building the country table's rows, the monsters' row and field access.
#include "data/country_build.h"
#include "data/data_files.h"
#include "data/startup.h"
#include "data_fixture.h"

namespace {

class CountryTableTest : public ::testing::Test {
 protected:
  // The strings must be loaded first, since each row is built from its record. The loop runs to
  // CountryNumberV inclusive because the row after the last country is the monsters'. Rows are
  // built one by one, without BuildCountryTable, so lookups in these tests work without the name
  // index unless a test builds it.
  void SetUp() override {
    OrvaneStringFileSc(g, FixtureDir());
    for (int x = 0; x <= g.CountryNumberV; ++x) SetCountryInforSc(g, x);
  }
  // The framework makes a new fixture object for each test, so a test may write into the rows
  // without changing what the others see.
  Global g;
};

TEST_F(CountryTableTest, RowFromItsRecord) {
  const CountryRow& k = g.OrvaneGameInforG[g.countryRow("Korea")];
  EXPECT_EQ(k.CountryNameV, "Korea");
  EXPECT_EQ(k.CountryIndexV, "KOR");
  EXPECT_EQ(k.CountryX, 6150);
  EXPECT_EQ(k.CountryY, 1300);
  // Land slots in slot order with -1 left out; islands only in the first list.
  EXPECT_EQ(k.ONeighbouringL, (NameList{"China", "Atlantis", "Japan"}));
  EXPECT_EQ(k.OLandNeighbouringL, (NameList{"China", "Atlantis"}));
  EXPECT_EQ(k.ProductionResourceL, (NameList{"Rice", "Meat"}));
  EXPECT_EQ(k.InformationL, (NameList{"Silk Road"}));
  EXPECT_EQ(k.ClassIndexV, "Archers");
  EXPECT_EQ(k.UnitV, 3);
  EXPECT_EQ(k.MapV, 2);
  EXPECT_EQ(k.AttackV, 11);
  EXPECT_EQ(k.HpV, 120);
  EXPECT_EQ(k.LuckV, 4);
  EXPECT_EQ(k.DistributionV, 0.5);
  EXPECT_EQ(k.ForestRateV, 0.4);
  EXPECT_EQ(k.RiverV, 1);
  // A slot naming no country still stands in the list; the lookup misses it.
  EXPECT_EQ(g.countryRow("Atlantis"), -1);
}

TEST_F(CountryTableTest, StartValues) {
  // Includes the monsters' row, which gets the same start values as a country.
  for (int r = 0; r <= g.CountryNumberV; ++r) {
    const CountryRow& row = g.OrvaneGameInforG[r];
    SCOPED_TRACE(row.CountryNameV);
    EXPECT_TRUE(row.NeighbouringL.empty() && row.OcupationCountriesL.empty() && row.UnitsL.empty());
    EXPECT_EQ(row.CountryColorV, -1);
    EXPECT_EQ(row.CapitalCountryV, row.CountryNameV);
    EXPECT_EQ(row.CastleHpV, 0);
    EXPECT_EQ(row.LvV, 1);
    EXPECT_EQ(row.UnitsOrderL, NameList{row.CountryNameV});
    EXPECT_TRUE(row.ResourceL.empty() && row.ResourceRateL.empty() && row.ResourceIndexL.empty());
    EXPECT_EQ(row.CastleLvV, 1);
    EXPECT_EQ(row.ResourceLvV, 1);
    EXPECT_TRUE(row.UnitsOrderBattleL.empty());
    EXPECT_EQ(row.TroopsL, NumberList{0});
    EXPECT_EQ(row.TroopsClassIndexL, NameList{"Warriors"});
    // Fields that start alike are checked by their total: four levels of 1 make 4.
    EXPECT_EQ(row.StrengthLv + row.PerceptionLv + row.IntelligenceLv + row.ServiceLv, 4);
    EXPECT_EQ(row.Spare37V + row.Spare38V + row.Spare39V, 3);
    EXPECT_EQ(row.PeopleV, 500);
    EXPECT_EQ(row.PeopleIncreaseRateV, 1);
    EXPECT_EQ(row.TroopsClassIncreaseRateL, NumberList{1});
    EXPECT_EQ(row.PeopleMaxV, 500);
    EXPECT_EQ(row.ClassIndexSaveL, NameList{"Warriors"});
    EXPECT_EQ(row.TechIndexL,
              (NameList{"Chiefdom", "Pastoralism", "Agriculture", "Religion", "Warriors"}));
    // Levels pair with the names in TechIndexL by position, so the two lists need the same length,
    // here five.
    EXPECT_EQ(row.TechLvL, (NumberList{1, 1, 1, 1, 1}));
    EXPECT_EQ(row.WillV, 350);
    EXPECT_EQ(row.UnitExpV + row.ClickNumberV + row.ResourceIndexCN + row.MyNeighbouringCountryKey, 0);
    EXPECT_EQ(row.IndustryIndexL, (NameList{"Crop", "Pasture", "Jewelry", "Cloth", "Clothes", "Meat"}));
    // Round brackets give six entries of 1, one for each name in IndustryIndexL; braces would give
    // the two entries 6 and 1.
    EXPECT_EQ(row.IndustryProductivityL, NumberList(6, 1));
    EXPECT_EQ(row.ResourceGetKindIndex1L, NameList{"Jewelry"});
    EXPECT_EQ(row.ResourceGetRateKind1L, NumberList{1});
    EXPECT_EQ(row.ResourceGetKindIndex2L, (NameList{"Crop", "Pasture"}));
    EXPECT_EQ(row.ResourceGetRateKind2L, (NumberList{1, 1}));
    EXPECT_EQ(row.PopulationL, (NumberList{1000, 0, 0, 0, 0, 0}));
    EXPECT_EQ(row.TradeVolumeRateV, 1);
    EXPECT_EQ(row.HappyL, NumberList(6, 0));
    EXPECT_EQ(row.HappyProvideL, NumberList(6, 1));
    EXPECT_EQ(row.ElementsL, NumberList(4, 0));
    EXPECT_TRUE(row.TechBuildingIndexL.empty() && row.BuildingIndexL.empty() &&
                row.ProductsIndexL.empty());
    EXPECT_EQ(row.PeriodV, "Ancient");
    EXPECT_EQ(row.MonyV, 0);
    EXPECT_EQ(row.TechIndustryProductivityV, 1);
  }
}

TEST_F(CountryTableTest, EmptySlotsGiveEmptyLists) {
  const CountryRow& j = g.OrvaneGameInforG[g.countryRow("Japan")];
  EXPECT_EQ(j.ONeighbouringL, NameList{"Korea"});
  EXPECT_TRUE(j.OLandNeighbouringL.empty());
  EXPECT_TRUE(j.InformationL.empty());
}

TEST_F(CountryTableTest, MonstersRowFromTheEmptyRecord) {
  const int m = g.CountryNumberV;
  const CountryRow& row = g.OrvaneGameInforG[m];
  EXPECT_EQ(row.CountryNameV, "0");
  EXPECT_EQ(row.ClassIndexV, "0");
  // Only -1 leaves a slot out of a list. The empty record's slots read as "0", so every slot
  // stands: 16 neighbours, of which 14 are land slots, and 18 resources.
  EXPECT_EQ(row.ONeighbouringL, NameList(16, "0"));
  EXPECT_EQ(row.OLandNeighbouringL, NameList(14, "0"));
  EXPECT_EQ(row.ProductionResourceL, NameList(18, "0"));
  EXPECT_EQ(row.InformationL, NameList{"0"});
  EXPECT_EQ(row.CountryX, 0);
  EXPECT_EQ(row.PeopleV, 500);
  // The row lookup reaches the monsters' row too.
  EXPECT_EQ(g.countryRow("0"), m);
}

TEST_F(CountryTableTest, FieldsByNumberAndName) {
  CountryRow& k = *g.country("Korea");
  EXPECT_EQ(CountryFieldNumber("CountryNameV"), 0);
  EXPECT_EQ(CountryFieldNumber("CapitalCountryV"), 7);
  EXPECT_EQ(CountryFieldNumber("LvV"), 13);
  EXPECT_EQ(CountryFieldNumber("CountryIndexV"), 49);
  EXPECT_EQ(CountryFieldNumber("TechIndustryProductivityV"), 80);
  EXPECT_EQ(CountryFieldNumber("NoSuchField"), -1);
  // Going from number to name and back must give the same number, which also proves that no two
  // fields share a name.
  for (int f = 0; f < kCountryFields; ++f) EXPECT_EQ(CountryFieldNumber(CountryFieldName(f)), f);
  // Writes through a field number reach the member.
  *std::get<double*>(k.field(13)) = 7;
  EXPECT_EQ(k.LvV, 7);
  std::get<NumberList*>(k.field(31))->push_back(12);
  EXPECT_EQ(k.TroopsL, (NumberList{0, 12}));
  EXPECT_EQ(std::get<std::string*>(k.field(7)), &k.CapitalCountryV);
  EXPECT_TRUE(std::holds_alternative<std::monostate>(k.field(81)));
  EXPECT_EQ(k.scriptField(36)->print(), "[Warriors]");
}

}  // namespace

// The name index answers every lookup as the search over the rows does:
// lowest row of a name, none past the last row asked for, none for an
// unknown name; and renaming through SetCountryInforSc keeps it right.
TEST(CountryTableIndex, FindsWhatTheSearchFinds) {
  // Both tables hold the same names, but only one is indexed, so the plain search serves as the
  // measure. Alba stands in rows 0 and 2 to show that the lower row wins.
  CountryTable indexed, plain;
  const char* names[] = {"Alba", "Bree", "Alba", "Cor", "Dun"};
  for (int r = 0; r < 5; ++r) indexed[r].CountryNameV = plain[r].CountryNameV = names[r];
  indexed.indexNames();
  ASSERT_TRUE(indexed.indexed());
  ASSERT_FALSE(plain.indexed());
  for (const char* name : {"Alba", "Bree", "Cor", "Dun", "0", "-1", "", "Nowhere", "alba"})
    for (int last : {-1, 0, 1, 2, 3, 4, 5, 199, 500}) {
      SCOPED_TRACE(std::string(name) + " up to " + std::to_string(last));
      EXPECT_EQ(indexed.find(name, last), plain.find(name, last));
    }
  EXPECT_EQ(indexed.find("Alba", 4), 0);
  EXPECT_EQ(indexed.find("Dun", 3), -1);
  // A row nobody has named carries "0", so the first match is row 5, right after the five names.
  EXPECT_EQ(indexed.find("0", 199), 5);  // the unnamed rows after the last country
}

TEST_F(CountryTableTest, RebuildingARowKeepsTheIndexRight) {
  BuildCountryTable(g);
  ASSERT_TRUE(g.OrvaneGameInforG.indexed());
  const int korea = g.countryRow("Korea");
  ASSERT_GE(korea, 0);
  const std::uint64_t generation = g.OrvaneGameInforG.indexGeneration();
  SetCountryInforSc(g, korea);  // names the row anew: the index is dropped
  EXPECT_FALSE(g.OrvaneGameInforG.indexed());
  // With the index gone the lookup still gives the same row, so callers need not rebuild before
  // they ask.
  EXPECT_EQ(g.countryRow("Korea"), korea);
  BuildCountryTable(g);
  EXPECT_TRUE(g.OrvaneGameInforG.indexed());
  // A rebuilt index has a new generation even when the names are the same, so a generation number
  // kept from before no longer matches.
  EXPECT_NE(g.OrvaneGameInforG.indexGeneration(), generation);
  EXPECT_EQ(g.countryRow("Korea"), korea);
}
