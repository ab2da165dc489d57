// The running-game store (full save, one-row save, loading) and the settings store.
#include "data/stores.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "data/data_files.h"
#include "data/save_tables.h"
#include "economy/economy.h"
#include "data_fixture.h"

namespace {

// Gives every saved field of row R values unlike its start values.
void Scramble(Global& g, int r, double k) {
  CountryRow& row = g.OrvaneGameInforG[r];
  row.NeighbouringL = {"China", "Japan"};
  row.OcupationCountriesL = {row.CountryNameV, "Tajikistan"};
  row.CountryColorV = 120 + k;
  row.CapitalCountryV = "China";
  g.OrvaneGameInforG.noteChanged();
  row.UnitsL = {"Japan", row.CountryNameV};
  row.CastleHpV = 7 + k;
  row.LvV = 4 + k;
  row.UnitsOrderL = {"Japan", "China", row.CountryNameV};
  row.ResourceIndexL = {"Rice", "Gold", "Meat"};
  row.ResourceL = {10.5 + k, 0.1, 1e15};
  row.ResourceRateL = {1, 2.25, 3};
  row.ResourceGetKindIndex1L = {"Jewelry", "Metal"};
  row.ResourceGetRateKind1L = {1.5, 2};
  row.ResourceGetKindIndex2L = {"Quarrying"};
  row.ResourceGetRateKind2L = {3};
  row.CastleLvV = 2 + k;
  row.ResourceLvV = 3 + k;
  row.UnitsOrderBattleL = {"China"};
  row.TroopsL = {100 + k, 250};
  row.TroopsClassIndexL = {"Warriors", "Archers"};
  row.TroopsClassIncreaseRateL = {1.25, 2};
  row.ClassIndexSaveL = {"Warriors", "Archers"};
  row.TechIndexL = {"Chiefdom", "Pastoralism", "Agriculture", "Religion", "Warriors", "Road", "Banking"};
  row.TechLvL = {2, 1, 3, 1, 1, 4 + k, 5};
  row.PeopleV = 321 + k;
  row.PeopleMaxV = 900 + k;
  row.PeopleIncreaseRateV = 1.5;
  row.WillV = 777 + k;
  row.ClickNumberV = 2;
  row.IndustryIndexL = {"Crop", "Meat"};
  row.IndustryProductivityL = {2, 3.5};
  row.TradeVolumeRateV = 1.75;
  row.HappyL = {1, 2, 3, 4, 5, 6 + k};
  row.PopulationL = {1500, 20, 3, 0, 0, 1};
  row.HappyProvideL = {1, 1, 2, 2, 3, 3};
  row.ElementsL = {4, 3, 2, 1 + k};
  row.TechBuildingIndexL = {"Farm"};
  row.BuildingIndexL = {"Temple", "Farm"};
  row.PeriodV = "Renaissance";
  row.MonyV = 4278190335.0 + k;
  row.TechIndustryProductivityV = 1.1;
  row.UnitExpV = 1234 + k;
}

void ScrambleGlobals(Global& g) {
  g.HighPeriodV = "Middle";
  g.MyColorV = 4278190335.0;
  g.Map.BuildingLandmarkV = 2;
  g.Quests.LosingTerritoryV = 3;
  g.Battle.MonsterArmyDefeatV = 4;
  g.Map.GameStartRandomV = 2;
  g.Map.MyCountryIndexV = "KOR";
  g.MyNameV = "Ann [the] = Bold\nSecond";
  g.Adventure.MainKingExperienceV = 30000;
  g.Adventure.EquipIndexV["RightHand"] = "Dagger";
  g.Adventure.MainItemsBagL[0] = "Silk";
  g.Adventure.MainItemsBagL[39] = "Leather Armor";
  g.Meta.AchievementIndexGetL = {"the King"};
  g.TurnNumberV = 12;
  g.WillV = 654.5;
  g.Remnant.ConferenceScoreSaveV = 5;
  g.Remnant.ConferenceScoreV = 6;
  g.Remnant.ConferenceResourceL = {"Gold", "Silk"};
  g.LandmarkNoteL = {1, 2};
  g.Map.MyLandmarkL = {"Temple"};
  g.AttackRateV = 0.5;
  g.RevoltingRateV = 0.8;
  g.RevoltingTimeV = 30;
  g.ResourceGetRateV = 7;
}

// Keys written outside the full save, as the game's other writers do.
void WriteOtherKeys(const Global& g, eng::IniStore& ini) {
  ini.writeReal("OrvaneStart", "OrvaneStart", 1);
  ini.writeString("OrvaneMyCountryIndexV", "OrvaneMyCountryIndexV", g.Map.MyCountryIndexV);
  ini.writeReal("OrvaneMyColorV", "OrvaneMyColorV", g.MyColorV);
  ini.writeString("OrvaneMyNameV", "OrvaneMyNameV", g.MyNameV);
  ini.writeReal("GameStartRandomV", "GameStartRandomV", g.Map.GameStartRandomV);
  ini.writeReal("OrvaneExp", "Exp", g.Adventure.MainKingExperienceV);
  ini.writeString("MainKingEquip", "RightHand", g.Adventure.EquipIndexV.at("RightHand"));
  ini.writeString("MainKingEquip", "Chest", g.Adventure.EquipIndexV.at("Chest"));
  MainItemsBagSaveSc(g, ini);
  ini.writeReal("AchievementL", "AchievementIndexGetLC", 1);
  ini.writeString("AchievementL", "0", "the King");
  ini.writeReal("OrvaneValue", "AttackRateV", g.AttackRateV);
  ini.writeReal("OrvaneValue", "RevoltingRateV", g.RevoltingRateV);
  ini.writeReal("OrvaneValue", "RevoltingTimeV", g.RevoltingTimeV);
  ini.writeReal("OrvaneValue", "ResourceGetRateV", g.ResourceGetRateV);
}

// Every saved field of a row, for comparison.
std::string SavedFields(const CountryRow& r) {
  std::string s;
  for (const char* f :
       {"NeighbouringL", "OcupationCountriesL", "CountryColorV", "CapitalCountryV", "UnitsL",
        "CastleHpV", "LvV", "UnitsOrderL", "ResourceL", "CastleLvV", "ResourceLvV",
        "UnitsOrderBattleL", "TroopsL", "TroopsClassIndexL", "PeopleV", "ResourceRateL",
        "PeopleIncreaseRateV", "TroopsClassIncreaseRateL", "PeopleMaxV", "ClassIndexSaveL",
        "TechIndexL", "TechLvL", "WillV", "ResourceIndexL", "UnitExpV", "ClickNumberV",
        "IndustryIndexL", "ResourceGetKindIndex1L", "ResourceGetRateKind1L",
        "ResourceGetKindIndex2L", "ResourceGetRateKind2L", "PopulationL", "IndustryProductivityL",
        "TradeVolumeRateV", "HappyL", "HappyProvideL", "ElementsL", "TechBuildingIndexL",
        "BuildingIndexL", "PeriodV", "MonyV", "TechIndustryProductivityV"})
    s += std::string(f) + "=" + r.scriptField(CountryFieldNumber(f))->print() + "\n";
  return s;
}

TEST(RunningStore, FullSaveRoundTripsEverySavedField) {
  fs::path save = FreshDir("save");
  std::string expected[4];
  {
    Started a(save);
    Global& g = *a.g;
    ScrambleGlobals(g);
    for (int r = 0; r < g.CountryNumberV; ++r) Scramble(g, r, r);
    WriteOtherKeys(g, a.ini);
    TurnSaveSc(g, a.ini);
    for (int r = 0; r < 4; ++r) expected[r] = SavedFields(g.OrvaneGameInforG[r]);
  }
  const std::string first = ReadFile(save / "Orvane.ini");
  Started b(save);
  Global& g = *b.g;
  LoadSc(g, b.ini);
  for (int r = 0; r < 4; ++r) EXPECT_EQ(SavedFields(g.OrvaneGameInforG[r]), expected[r]) << r;
  EXPECT_EQ(g.OrvaneGameInforG[0].ResourceIndexCN, 3);
  EXPECT_EQ(g.HighPeriodV, "Middle");
  EXPECT_EQ(g.MyColorV, 4278190335.0);
  EXPECT_EQ(g.Map.BuildingLandmarkV, 2);
  EXPECT_EQ(g.Quests.LosingTerritoryV, 3);
  EXPECT_EQ(g.Battle.MonsterArmyDefeatV, 4);
  EXPECT_EQ(g.Map.GameStartRandomV, 2);
  EXPECT_EQ(g.Map.MyCountryIndexV, "KOR");
  EXPECT_EQ(g.MyCountryV, "Korea");
  EXPECT_EQ(g.MyNameV, "Ann [the] = Bold\nSecond");
  EXPECT_EQ(g.Adventure.MainKingExperienceV, 30000);
  EXPECT_EQ(g.Adventure.MainKingLvV, 29);
  EXPECT_EQ(g.Adventure.EquipIndexV.at("RightHand"), "Dagger");
  EXPECT_EQ(g.Adventure.EquipIndexV.at("Chest"), "-1");
  EXPECT_EQ(g.Adventure.MainItemsBagL[0], "Silk");
  EXPECT_EQ(g.Adventure.MainItemsBagL[39], "Leather Armor");
  EXPECT_EQ(g.Adventure.MainItemsBagL[5], "-1");
  EXPECT_EQ(g.Meta.AchievementIndexGetL, NameList{"the King"});
  EXPECT_EQ(g.TurnNumberV, 12);
  EXPECT_EQ(g.WillV, 654.5);
  EXPECT_EQ(g.Remnant.ConferenceScoreSaveV, 5);
  EXPECT_EQ(g.Remnant.ConferenceScoreV, 6);
  EXPECT_EQ(g.Remnant.ConferenceResourceL, (NameList{"Gold", "Silk"}));
  EXPECT_EQ(g.LandmarkNoteL, (NumberList{1, 2}));
  EXPECT_EQ(g.Map.MyLandmarkL, NameList{"Temple"});
  EXPECT_EQ(g.AttackRateV, 0.5);
  EXPECT_EQ(g.RevoltingRateV, 0.8);
  EXPECT_EQ(g.RevoltingTimeV, 30);
  EXPECT_EQ(g.AttackTimeV, 30);
  EXPECT_EQ(g.ResourceGetRateV, 7);
  EXPECT_EQ(g.GameStartKey, 1);
  // The player's colour left the list.
  EXPECT_EQ(std::count(g.ColorList.begin(), g.ColorList.end(), 0xFF0000FFu), 0);

  // Saved again after loading: the same bytes.
  TurnSaveSc(g, b.ini);
  EXPECT_EQ(ReadFile(save / "Orvane.ini"), first);
}

TEST(RunningStore, ListsWithoutGapsAndNoStaleKeys) {
  fs::path save = FreshDir("save");
  Started a(save);
  Global& g = *a.g;
  CountryRow& k = *g.country("Korea");
  // A neighbour without a row leaves no gap.
  k.NeighbouringL = {"China", "Atlantis", "Japan"};
  g.OrvaneGameInforG.noteChanged();
  k.UnitsOrderL = {"Korea", "China", "Japan"};
  TurnSaveSc(g, a.ini);
  EXPECT_EQ(a.ini.readString("GameInfor_NeighbouringL", "KOR_1", "-"), "JPN");
  EXPECT_FALSE(a.ini.keyExists("GameInfor_NeighbouringL", "KOR_2"));
  // A one-row save of a shorter list removes the keys past its end.
  k.UnitsOrderL = {"Korea"};
  k.TroopsL = {5};
  k.TroopsClassIndexL = {"Warriors"};
  SaveSubSc(g, a.ini, g.countryRow("Korea"));
  EXPECT_TRUE(a.ini.keyExists("GameInfor_UnitsOrderL", "KOR_0"));
  EXPECT_FALSE(a.ini.keyExists("GameInfor_UnitsOrderL", "KOR_1"));
  EXPECT_FALSE(a.ini.keyExists("GameInfor_UnitsOrderL", "KOR_2"));
  // Empty lists write no entry; counted ones a count of 0.
  EXPECT_FALSE(a.ini.keyExists("GameInfor_UnitsL", "KOR_0"));
  EXPECT_EQ(a.ini.readReal("GameInfor_ResourceL", "KOR_ResourceIndexCN", -1), 0);
  // The monsters' row is never written.
  SaveSubSc(g, a.ini, g.CountryNumberV);
  EXPECT_FALSE(a.ini.keyExists("Battle_People", "0"));
  // A full save writes the rows as they stood at the save (their keys go in
  // later, from a copy): a change just after it goes to the next save.
  const std::string china = a.ini.readString("GameInfor_NeighbouringL", "KOR_0", "-");
  k.NeighbouringL = {"Japan"};
  g.OrvaneGameInforG.noteChanged();
  TurnSaveSc(g, a.ini);
  k.NeighbouringL = {"China"};
  g.OrvaneGameInforG.noteChanged();
  EXPECT_EQ(a.ini.readString("GameInfor_NeighbouringL", "KOR_0", "-"), "JPN");
  TurnSaveSc(g, a.ini);
  EXPECT_EQ(a.ini.readString("GameInfor_NeighbouringL", "KOR_0", "-"), china);
  EXPECT_NE(china, "JPN");
}

// A one-row save writes each list through a run of its section: into a
// store that never had a full save (making the sections as it goes), just
// after a full save whose keys are still to go in (the run must wait for
// them before it finds its section), and over longer and shorter lists.
// Whatever came before, the row reads back as it was saved and the rows it
// did not touch as the full save left them.
TEST(RunningStore, AOneRowSaveReadsBackAsTheRow) {
  struct Case {
    const char* name;
    bool fullSaveFirst;
    bool shortBefore;  // the full save had shorter lists than the one-row save
    bool shortAfter;   // the one-row save has shorter lists than the full save
  };
  const Case cases[] = {
      {"empty store", false, false, false},
      {"just after a full save", true, false, false},
      {"longer lists", true, true, false},
      {"shorter lists", true, false, true},
  };
  // Two techs, a resource and an order entry fewer.
  auto shorten = [](CountryRow& k) {
    for (NameList* l : {&k.TechIndexL, &k.ResourceIndexL, &k.UnitsOrderL}) l->pop_back();
    k.TechIndexL.pop_back();
    k.TechLvL.resize(k.TechIndexL.size());
    k.ResourceL.pop_back();
    k.ResourceRateL.pop_back();
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::path save = FreshDir("row");
    std::string korea, china;
    {
      Started a(save);
      Global& g = *a.g;
      ScrambleGlobals(g);
      for (int r = 0; r < g.CountryNumberV; ++r) Scramble(g, r, r);
      WriteOtherKeys(g, a.ini);
      CountryRow& k = *g.country("Korea");
      if (c.shortBefore) shorten(k);
      if (c.fullSaveFirst) TurnSaveSc(g, a.ini);
      china = SavedFields(*g.country("China"));
      if (c.shortBefore) Scramble(g, g.countryRow("Korea"), 1);
      if (c.shortAfter) shorten(k);
      k.CastleHpV = 99;
      k.PeriodV = "Middle";
      SaveSubSc(g, a.ini, g.countryRow("Korea"));
      if (!c.fullSaveFirst) SaveSubSc(g, a.ini, g.countryRow("China"));
      korea = SavedFields(k);
      a.ini.close();
    }
    Started b(save);
    LoadSc(*b.g, b.ini);
    EXPECT_EQ(SavedFields(*b.g->country("Korea")), korea);
    EXPECT_EQ(SavedFields(*b.g->country("China")), china);
  }
  // Keys numbered past one and two digits, read from the store itself (a
  // load keeps no more units than twice the countries).
  fs::path save = FreshDir("row");
  Started a(save);
  Global& g = *a.g;
  CountryRow& k = *g.country("Korea");
  for (int i = 0; i < 120; ++i) k.UnitsL.push_back("U" + std::to_string(i));
  SaveSubSc(g, a.ini, g.countryRow("Korea"));
  for (int i = 0; i < 120; ++i)
    EXPECT_EQ(a.ini.readString("GameInfor_UnitsL", "KOR_" + std::to_string(i), "-"), k.UnitsL[i]);
  EXPECT_FALSE(a.ini.keyExists("GameInfor_UnitsL", "KOR_120"));
}

TEST(RunningStore, NothingIsSavedWhenTheGameIsOver) {
  fs::path save = FreshDir("save");
  Started a(save);
  a.g->GameOverKey = 1;
  a.g->TurnNumberV = 9;
  TurnSaveSc(*a.g, a.ini);
  EXPECT_FALSE(fs::exists(save / "Orvane.ini"));
  EXPECT_FALSE(a.ini.keyExists("TurnNumber", "TurnNumber"));
}

TEST(RunningStore, LoadingMendsWhatTheStoreLacksOrNoLongerKnows) {
  fs::path save = FreshDir("save");
  WriteFile(save / "Orvane.ini",
            "[OrvaneStart]\nOrvaneStart=1\n"
            "[OrvaneMyCountryIndexV]\nOrvaneMyCountryIndexV=KOR\n"
            "[HighPeriodV]\nHighPeriodV=Bronze Age\n"
            "[AchievementL]\nAchievementIndexGetLC=3\n0=the King\n2=the Emperor\n"
            "[GameInfor_NeighbouringL]\nKOR_0=CHN\nKOR_1=XXX\nKOR_2=JPN\nKOR_4=TJK\n"
            "[GameInfor_TroopsL]\nKOR=3\nKOR_0=10\nKOR_1=20\nKOR_2=30\n"
            "[GameInfor_TroopsClassIndexL]\nKOR_0=Warriors\nKOR_1=Dragons\nKOR_2=Archers\n"
            "[GameInfor_TechIndexLC]\nKOR=6\n"
            "[GameInfor_TechIndexL]\nKOR_0=Nonsense\nKOR_5=Road\n"
            "[GameInfor_TechLvL]\nKOR_0=3\nKOR_5=2\n"
            "[Country_Period]\nKOR=Stone\nCHN=Middle\n");
  Started a(save);
  Global& g = *a.g;
  LoadSc(g, a.ini);
  const CountryRow& k = *g.country("Korea");
  // An unknown neighbour is dropped, later ones still load; the gap ends the list.
  EXPECT_EQ(k.NeighbouringL, (NameList{"China", "Japan"}));
  // An unknown class drops its count too.
  EXPECT_EQ(k.TroopsClassIndexL, (NameList{"Warriors", "Archers"}));
  EXPECT_EQ(k.TroopsL, (NumberList{10, 30}));
  // The first five techs are the data's first five, with their saved levels.
  EXPECT_EQ(k.TechIndexL,
            (NameList{"Chiefdom", "Pastoralism", "Agriculture", "Religion", "Warriors", "Road"}));
  EXPECT_EQ(k.TechLvL, (NumberList{3, 1, 1, 1, 1, 2}));
  // Era texts that are no era fall back to "Ancient".
  EXPECT_EQ(g.HighPeriodV, "Ancient");
  EXPECT_EQ(k.PeriodV, "Ancient");
  EXPECT_EQ(g.country("China")->PeriodV, "Middle");
  // A missing title entry is no title.
  EXPECT_EQ(g.Meta.AchievementIndexGetL, (NameList{"the King", "the Emperor"}));
  // Absent keys leave the start values.
  const CountryRow& j = *g.country("Japan");
  EXPECT_EQ(j.LvV, 1);
  EXPECT_EQ(j.CastleLvV, 1);
  EXPECT_EQ(j.ResourceLvV, 1);
  EXPECT_EQ(j.TroopsL, NumberList{0});
  EXPECT_EQ(j.TroopsClassIndexL, NameList{"Warriors"});
  EXPECT_EQ(j.IndustryIndexL.size(), 6u);
  EXPECT_EQ(j.PopulationL[0], 1000);
  EXPECT_EQ(j.HappyProvideL, NumberList(6, 1));
  EXPECT_EQ(j.PeopleIncreaseRateV, 1);
  EXPECT_EQ(j.CapitalCountryV, "Japan");
  EXPECT_EQ(g.WillV, 100);
  EXPECT_EQ(g.AttackRateV, 0.2);
  EXPECT_EQ(g.RevoltingTimeV, 15);
}

TEST(SettingsStore, KeepsItsValuesAcrossRunsAndCommitsTheRunningStore) {
  fs::path save = FreshDir("save");
  {
    Started a(save);
    Global& g = *a.g;
    a.ini.writeReal("TurnNumber", "TurnNumber", 4);  // not yet committed
    StoreSetting(g, a.ini, "SoundOn", "SoundOn", 0);
    // The access closed (so committed) the running store and reopened it;
    // both commits land as the next frame begins.
    a.ini.flush();
    EXPECT_NE(ReadFile(save / "Orvane.ini").find("TurnNumber=4"), std::string::npos);
    EXPECT_EQ(a.ini.openName(), "Orvane.ini");
    StoreSetting(g, a.ini, "MusicOn", "MusicOn", 0);
    StoreSetting(g, a.ini, "SpeedUpOn", "SpeedUpOn", 0);
    StoreSetting(g, a.ini, "Velmorrow", "Diamond", 9);
    StoreSetting(g, a.ini, "Velmorrow", "GuideOn", 0);
    StoreSetting(g, a.ini, "Velmorrow", "NavigationKey", 0.3);
    StoreSetting(g, a.ini, "Velmorrow", "NavigationKey1", 2);
    StoreSetting(g, a.ini, "Velmorrow", "NavigationKey_Battle", 17);
    g.Meta.HighScoreScoreL = {1, 2, 3, 4, 500};
    g.Meta.HighScoreNameL = {"-1", "-1", "-1", "-1", "Ann"};
    g.Meta.HighScoreCountryL = {"-1", "-1", "-1", "-1", "Korea"};
    StoreHighScores(g, a.ini);
  }
  // A new game deletes only the running store (and its backup).
  fs::remove(save / "Orvane.ini");
  fs::remove(save / "Orvane.ini.bak");
  Started b(save);
  Global& g = *b.g;
  EXPECT_EQ(g.SoundOnKey, 0);
  EXPECT_EQ(g.MusicOnKey, 0);
  EXPECT_EQ(g.SpeedUpKey, 0);
  EXPECT_EQ(g.DiamondV, 9);
  EXPECT_EQ(g.Meta.HighScoreScoreL, (NumberList{1, 2, 3, 4, 500}));
  EXPECT_EQ(g.Meta.HighScoreNameL[4], "Ann");
  EXPECT_EQ(g.Meta.HighScoreNameL[0], "-1");
  EXPECT_EQ(g.Meta.HighScoreCountryL[4], "Korea");
  double guide = -1, nav = -1, nav1 = -1, navBattle = -1;
  WithSettingsStore(g, b.ini, true, [&](eng::IniStore& s) {
    guide = s.readReal("Velmorrow", "GuideOn", 1);
    nav = s.readReal("Velmorrow", "NavigationKey", 0);
    nav1 = s.readReal("Velmorrow", "NavigationKey1", 0);
    navBattle = s.readReal("Velmorrow", "NavigationKey_Battle", 0);
  });
  EXPECT_EQ(guide, 0);
  EXPECT_EQ(nav, 0.3);
  EXPECT_EQ(nav1, 2);
  EXPECT_EQ(navBattle, 17);
  EXPECT_EQ(b.ini.openName(), "Orvane.ini");
}

TEST(RunningStore, ADeletedGameIsNeverWrittenBack) {
  fs::path save = FreshDir("save");
  Started a(save);
  Global& g = *a.g;
  a.ini.writeReal("OrvaneStart", "OrvaneStart", 1);
  TurnSaveSc(g, a.ini);
  a.ini.writeReal("TurnNumber", "TurnNumber", 8);  // open copy only
  a.ini.flush();  // as the next frame begins
  ASSERT_TRUE(fs::exists(save / "Orvane.ini"));
  DeleteRunningStore(a.ini);
  EXPECT_FALSE(fs::exists(save / "Orvane.ini"));
  EXPECT_FALSE(a.ini.isOpen());
  // The settings writes that follow neither commit nor reopen it.
  StoreSetting(g, a.ini, "SoundOn", "SoundOn", 0);
  WithSettingsStore(g, a.ini, true, [](eng::IniStore& s) { s.writeReal("Velmorrow", "NavigationKey", 20); });
  StoreHighScores(g, a.ini);
  a.ini.flush();
  EXPECT_FALSE(fs::exists(save / "Orvane.ini"));
  EXPECT_FALSE(a.ini.isOpen());
  // Opened again, it is empty: nothing of the old game.
  a.ini.open("Orvane.ini");
  EXPECT_FALSE(a.ini.keyExists("OrvaneStart", "OrvaneStart"));
  EXPECT_FALSE(a.ini.keyExists("TurnNumber", "TurnNumber"));
  // Deleting when there is no file or no open store changes nothing.
  DeleteRunningStore(a.ini);
  DeleteRunningStore(a.ini);
  EXPECT_FALSE(fs::exists(save / "Orvane.ini"));
  EXPECT_NE(ReadFile(save / "OrvaneOpen.ini").find("SoundOn=0"), std::string::npos);
}

TEST(SettingsStore, ReaderSkipsAMissingFile) {
  fs::path save = FreshDir("save");
  eng::IniStore ini(save);
  const Global g;
  bool ran = WithSettingsStore(g, ini, true, [](eng::IniStore&) {});
  EXPECT_FALSE(ran);
  EXPECT_FALSE(fs::exists(save / "OrvaneOpen.ini"));
}

// A commit of either store that cannot be written, at a board's close or a
// settings write, is said on stderr with the file and the reason once it
// is written (as the next frame begins), and the game goes on: what the
// open copy holds is still there, and the other store still commits.
TEST(Stores, AFailedCommitOfEitherStoreIsReported) {
  struct Case {
    const char* what;
    const char* blocked;  // made a directory with something inside
    std::function<void(const Global&, eng::IniStore&)> commit;
    const char* said;
    const char* reason;
    const char* other;  // the store that must still be written
  } const cases[] = {
      {"a board's close", "Orvane.ini.tmp", [](const Global& g, eng::IniStore& ini) { CommitRunningStore(g, ini); },
       "Orvane.ini was not saved: cannot write", "File exists", "OrvaneOpen.ini"},
      {"a crystal spent", "OrvaneOpen.ini",
       [](const Global& g, eng::IniStore& ini) { StoreSetting(g, ini, "Velmorrow", "Diamond", 14); },
       "OrvaneOpen.ini was not saved: cannot replace", "Is a directory", "Orvane.ini"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fs::path save = FreshDir("save");
    Started a(save);
    a.ini.writeReal("TurnNumber", "TurnNumber", 6);
    fs::create_directories(save / c.blocked / "inside");
    testing::internal::CaptureStderr();
    c.commit(*a.g, a.ini);
    const std::string before = testing::internal::GetCapturedStderr();
    testing::internal::CaptureStderr();
    EXPECT_FALSE(a.ini.flush());
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find(c.said), std::string::npos) << before << err;
    EXPECT_NE(err.find(c.reason), std::string::npos) << err;
    EXPECT_TRUE(a.ini.isOpen());
    EXPECT_EQ(a.ini.readReal("TurnNumber", "TurnNumber", 0), 6);
    // The other store commits as ever.
    if (std::string(c.other) == "Orvane.ini") CommitRunningStore(*a.g, a.ini);
    else StoreSetting(*a.g, a.ini, "Velmorrow", "Diamond", 13);
    testing::internal::CaptureStderr();
    a.ini.flush();
    testing::internal::GetCapturedStderr();
    EXPECT_TRUE(fs::is_regular_file(save / c.other));
    a.ini.discard();
  }
}

// The full save lays its rows straight as the file's lines, and lays a
// row's lines again from the save before where the fields they come from
// stand as they were. Its file must be the one the store gives when the
// same keys are written into it one by one, over texts that need quoting
// or escaping and numbers at the edges of their forms.
void EdgeValues(Global& g) {
  CountryRow& k = *g.country("Korea");
  k.CapitalCountryV = "Ann [the] = Bold\nSecond";
  k.UnitsL = {" lead", "trail "};  // the lengths the save before had
  k.UnitsOrderL = {"quote\"d", "back\\slash", "\x01"};
  k.PeriodV = "semi;colon#hash\ttab";
  k.TroopsClassIndexL = {"", "=x"};
  const double inf = std::numeric_limits<double>::infinity();
  k.ResourceL = {std::nan(""), inf, -inf};
  k.ResourceRateL = {-0.0, 5e-324, 1e21};
  k.TroopsL = {999999999, 1e9};
  k.HappyL = {0.1, 1.0 / 3, -1, 4294967295.0, 9007199254740993.0, 1e-300};
  k.PopulationL = {-0.5, 2.5e-5, 123456.7, 1e15, 1e16, 0};
  k.ElementsL = {0.001, 0.0001, -2, 1.7976931348623157e308};
  CountryRow& c = *g.country("China");
  c.MonyV = 0.30000000000000004;
  c.WillV = -9007199254740992.0;
  c.CapitalCountryV = "";
  g.OrvaneGameInforG.noteChanged();
}

TEST(RunningStore, RowLinesAreTheStoresOwnKeyByKeyText) {
  const fs::path dirA = FreshDir("lines"), dirB = FreshDir("keys");
  Started a(dirA);
  Global& g = *a.g;
  ScrambleGlobals(g);
  WriteOtherKeys(g, a.ini);
  // A save of other values in lists of the same lengths, then the one
  // compared (which lays again what stands as it was).
  for (int r = 0; r < g.CountryNumberV; ++r) Scramble(g, r, r + 0.5);
  TurnSaveSc(g, a.ini);
  ASSERT_TRUE(a.ini.flush());
  fs::copy_file(dirA / "Orvane.ini", dirB / "Orvane.ini");
  for (int r = 0; r < g.CountryNumberV; ++r) Scramble(g, r, r);
  EdgeValues(g);
  TurnSaveSc(g, a.ini);
  ASSERT_TRUE(a.ini.flush());
  // The same rows written key by key over the first save.
  eng::IniStore b(dirB);
  b.open(kRunningStore);
  for (int r = 0; r < g.CountryNumberV; ++r) SaveSubSc(g, b, r);
  ASSERT_TRUE(b.close());
  const std::string laid = ReadFile(dirA / "Orvane.ini");
  EXPECT_NE(laid.find("\"Ann [the] = Bold\\nSecond\""), std::string::npos);
  EXPECT_EQ(laid, ReadFile(dirB / "Orvane.ini"));
}

// Every field of a row changed in turn, each between two full saves, first
// growing each list, then changing an entry in place (a list of the same
// length): the second save's file is the one a store that laid
// nothing before writes from the same rows (a row section that took a
// changed field's keys from the save before would differ).
void Mutate(double& v) { v += 1.5; }
void Mutate(std::string& s) { s += "x"; }
void Mutate(NameList& l) { l.push_back("Japan"); }
void Mutate(NumberList& l) { l.push_back(2.75); }
void Mutate(eng::Handle&) {}
void MutateInPlace(double& v) { v += 1.5; }
void MutateInPlace(std::string& s) { s += "x"; }
void MutateInPlace(NameList& l) {
  if (!l.empty()) l.back() = l.back() == "Japan" ? "China" : "Japan";
}
void MutateInPlace(NumberList& l) {
  if (!l.empty()) l[l.size() / 2] += 0.5;  // the entries on either side as they were
}
void MutateInPlace(eng::Handle&) {}

TEST(RunningStore, AFullSaveLaysAgainOnlyWhatStandsAsItWas) {
  const fs::path dirA = FreshDir("again");
  Started a(dirA);
  Global& g = *a.g;
  ScrambleGlobals(g);
  for (int r = 0; r < g.CountryNumberV; ++r) Scramble(g, r, r);
  g.country("China")->TechBuildingIndexL.clear();  // a section one row makes later
  TurnSaveSc(g, a.ini);
  ASSERT_TRUE(a.ini.flush());
  const int korea = g.countryRow("Korea");
  const auto savesAsFresh = [&](const char* field) {
    const fs::path dirB = FreshDir("fresh");
    fs::copy_file(dirA / "Orvane.ini", dirB / "Orvane.ini");
    TurnSaveSc(g, a.ini);
    ASSERT_TRUE(a.ini.flush());
    eng::IniStore b(dirB);
    b.open(kRunningStore);
    TurnSaveSc(g, b);
    ASSERT_TRUE(b.flush());
    EXPECT_EQ(ReadFile(dirA / "Orvane.ini"), ReadFile(dirB / "Orvane.ini")) << field;
    b.discard();
    fs::remove_all(dirB);
  };
#define ORVANE_MUTATE_FIELD(type, name, start)   \
  Mutate(g.OrvaneGameInforG[korea].name);        \
  savesAsFresh(#name);
  ORVANE_COUNTRY_FIELDS(ORVANE_MUTATE_FIELD)
#undef ORVANE_MUTATE_FIELD
#define ORVANE_MUTATE_FIELD(type, name, start)   \
  MutateInPlace(g.OrvaneGameInforG[korea].name); \
  savesAsFresh(#name " in place");
  ORVANE_COUNTRY_FIELDS(ORVANE_MUTATE_FIELD)
#undef ORVANE_MUTATE_FIELD
}

// The computers' single-row saves and class keys wait in the open store
// until something reads, changes or commits it; what it then holds and
// commits is what writing them at once gives, and the hand-back's full
// save drops them unwritten.
TEST(RunningStore, TheComputersRowSavesWaitAndLandAsIfWrittenAtOnce) {
  struct Case {
    const char* name;
    bool read;  // a read of the store before the commit
  };
  for (const Case c : {Case{"committed", false}, Case{"read, then committed", true}}) {
    std::string files[2];
    for (int waiting = 0; waiting < 2; ++waiting) {
      const fs::path dir = FreshDir("later");
      Started a(dir);
      Global& g = *a.g;
      for (int r = 0; r < g.CountryNumberV; ++r) Scramble(g, r, r);
      TurnSaveSc(g, a.ini);
      ASSERT_TRUE(a.ini.flush());
      g.GameStartKey = 1;
      g.Turn.MyTurnKey = waiting ? 0 : 1;  // 0: the computers' half
      const int korea = g.countryRow("Korea"), china = g.countryRow("China");
      g.OrvaneGameInforG[korea].UnitsOrderL = {"Korea"};  // shorter: keys past its end go
      g.OrvaneGameInforG[korea].WillV = 1;
      SaveSubSc(g, a.ini, korea);
      econ::AddClassSc(g, a.ini, china, "Archers", 40);
      g.OrvaneGameInforG[korea].WillV = 2;  // after the save: not in it
      SaveSubSc(g, a.ini, china);
      if (c.read) {
        EXPECT_EQ(a.ini.readReal("WillV", "KOR", -1), 1) << c.name;
      }
      g.Turn.MyTurnKey = 1;
      ASSERT_TRUE(a.ini.close());
      files[waiting] = ReadFile(dir / "Orvane.ini");
    }
    EXPECT_EQ(files[1], files[0]) << c.name;
  }
  // Dropped by the full save, which writes every row as it stands.
  const fs::path dir = FreshDir("later");
  Started a(dir);
  Global& g = *a.g;
  g.GameStartKey = 1;
  TurnSaveSc(g, a.ini);
  g.Turn.MyTurnKey = 0;
  const int korea = g.countryRow("Korea");
  g.OrvaneGameInforG[korea].WillV = 1;
  SaveSubSc(g, a.ini, korea);
  g.OrvaneGameInforG[korea].WillV = 3;
  g.Turn.MyTurnKey = 1;
  TurnSaveSc(g, a.ini);
  ASSERT_TRUE(a.ini.flush());
  EXPECT_EQ(a.ini.readReal("WillV", "KOR", -1), 3);
}

}  // namespace

// The save tables, entry by entry. Each single value is given a value of
// its own kind and range unlike its start value, saved by its writer (the
// full save for its own, else as the writer that changes it does), and
// loaded into a fresh shared state: it comes back, and every other entry
// stays at its start. A store that lacks the keys loads each entry's
// start (the value loading takes for an absent key).
namespace {

std::string Shown(Global& g, const SavedValue& v) {
  return v.kind == SavedValue::kNumber ? std::to_string(v.number(g)) : v.text(g);
}

// A value of V's kind in its range, unlike its start (an era for a text,
// as some texts must name one).
void SetDistinct(Global& g, const SavedValue& v) {
  if (v.kind == SavedValue::kText) {
    v.text(g) = "Middle";
    return;
  }
  const Range r = v.rangeOf ? v.rangeOf(g) : v.range;
  double x = v.start == 1 ? 0 : 1;
  if (x < r.lo || x > r.hi) x = r.hi;
  if (x == v.start) x = r.lo;
  v.number(g) = x;
}

}  // namespace

TEST(SaveTables, EverySingleValueRoundTripsAndAnAbsentOneLoadsItsStart) {
  std::vector<const SavedValue*> all;
  for (std::span<const SavedValue> t : {GameValues(), OptionValues()})
    for (const SavedValue& v : t) all.push_back(&v);
  // A store records a game with a country of the data (else it is no game
  // to load): the country is set in every round.
  const SavedValue* country = FindSavedValue("OrvaneMyCountryIndexV", "OrvaneMyCountryIndexV");
  ASSERT_NE(country, nullptr);
  for (const SavedValue* e : all) {
    SCOPED_TRACE(std::string(e->section) + "/" + std::string(e->key));
    fs::path save = FreshDir("value");
    std::string sent;
    {
      Started a(save);
      Global& g = *a.g;
      ASSERT_EQ(FindSavedValue(e->section, e->key), e) << "two entries share a key";
      a.ini.writeReal("OrvaneStart", "OrvaneStart", 1);
      country->text(g) = "KOR";
      WriteSavedValue(g, a.ini, *country);
      if (e != country) SetDistinct(g, *e);
      sent = Shown(g, *e);
      ASSERT_NE(sent, e->kind == SavedValue::kNumber ? std::to_string(e->start) : std::string(e->startText));
      if (e->savedBy == SavedBy::kElsewhere) WriteSavedValue(g, a.ini, *e);
      TurnSaveSc(g, a.ini);  // commits
    }
    Started b(save);
    Global& g = *b.g;
    LoadSc(g, b.ini);
    EXPECT_EQ(Shown(g, *e), sent);
    // The full save writes its own at their start; the rest are absent.
    for (const SavedValue* other : all) {
      if (other == e || other == country) continue;
      std::string expected = other->kind == SavedValue::kText ? std::string(other->startText)
                             : std::to_string(other->savedBy == SavedBy::kTurnSave ? other->start : other->absent);
      EXPECT_EQ(Shown(g, *other), expected) << other->section << "/" << other->key;
    }
  }
  // Nothing saved at all: every entry loads as its key's absence says.
  fs::path save = FreshDir("empty");
  Started b(save);
  Global& g = *b.g;
  LoadSc(g, b.ini);
  for (const SavedValue* e : all) {
    SCOPED_TRACE(std::string(e->section) + "/" + std::string(e->key));
    if (e->kind == SavedValue::kNumber) EXPECT_EQ(e->number(g), e->absent);
    else EXPECT_EQ(e->text(g), e->startText);
  }
}

namespace {

// What a row section holds of ROW, as text.
std::string SectionFields(const CountryRow& row, const RowSection& e) {
  std::string s;
  auto names = [&](const NameList& l) { for (const std::string& n : l) s += n + ","; s += ";"; };
  auto numbers = [&](const NumberList& l) { for (double x : l) s += std::to_string(x) + ","; s += ";"; };
  if (e.names) names(row.*e.names);
  if (e.alongNames) names(row.*e.alongNames);
  if (e.numbers) numbers(row.*e.numbers);
  if (e.alongNumbers) numbers(row.*e.alongNumbers);
  if (e.number) s += std::to_string(row.*e.number);
  if (e.text) s += row.*e.text;
  return s;
}

}  // namespace

// Every row section, by the table: a row whose every section holds values
// unlike its start (the scramble of the full save's test) loads back as it
// was saved; a store that holds no row keys loads every row at its start,
// but for the open lists, which read up to their first missing key: empty.
TEST(SaveTables, EveryRowSectionRoundTripsAndAnAbsentOneLoadsItsStart) {
  fs::path save = FreshDir("rows");
  std::vector<std::string> sent, start;
  {
    Started a(save);
    Global& g = *a.g;
    const CountryRow& korea = *g.country("Korea");
    for (const RowSection& e : kRowSections) start.push_back(SectionFields(korea, e));
    ScrambleGlobals(g);
    for (int r = 0; r < g.CountryNumberV; ++r) Scramble(g, r, r);
    WriteOtherKeys(g, a.ini);
    for (std::size_t k = 0; k < kRowSectionCount; ++k) {
      sent.push_back(SectionFields(korea, kRowSections[k]));
      EXPECT_NE(sent[k], start[k]) << kRowSections[k].name << " is not scrambled";
    }
    TurnSaveSc(g, a.ini);
  }
  {
    Started b(save);
    LoadSc(*b.g, b.ini);
    for (std::size_t k = 0; k < kRowSectionCount; ++k)
      EXPECT_EQ(SectionFields(*b.g->country("Korea"), kRowSections[k]), sent[k]) << kRowSections[k].name;
  }
  // The same store without any row section.
  {
    eng::IniStore ini(save);
    ini.open(kRunningStore);
    for (const RowSection& e : kRowSections) ini.sectionDelete(e.name);
    ASSERT_TRUE(ini.close());
  }
  Started c(save);
  LoadSc(*c.g, c.ini);
  for (std::size_t k = 0; k < kRowSectionCount; ++k) {
    const RowSection& e = kRowSections[k];
    const bool open = e.kind == RowSection::kIndexNames || e.kind == RowSection::kOpenNames;
    EXPECT_EQ(SectionFields(*c.g->country("Korea"), e), open ? ";" : start[k]) << e.name;
  }
}
