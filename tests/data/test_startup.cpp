// The start-up sequence: constant tables, settings, the running store, the
// data tables and what is derived from them.
#include <algorithm>

#include "data/data_files.h"
#include "data/stores.h"
#include "data_fixture.h"

namespace {

// With an empty save folder neither store has a file, so the values checked here are the ones
// start-up falls back on: the three keys at 1, 15 diamonds and blank high scores.
TEST(Startup, FirstRunWithoutStores) {
  fs::path save = FreshDir("save");
  int buttons = 0;
  StartupHooks hooks;
  // The hook captures the counter by reference, so the counter is declared before the Started
  // object that runs start-up and outlives it.
  hooks.createNewGameButton = [&] { ++buttons; };
  Started s(save, FixtureDir(), hooks);
  const Global& g = *s.g;
  ASSERT_FALSE(s.result.fatal) << s.result.message;
  EXPECT_EQ(g.SoundOnKey, 1);
  EXPECT_EQ(g.MusicOnKey, 1);
  EXPECT_EQ(g.SpeedUpKey, 1);
  EXPECT_EQ(g.DiamondV, 15);
  // The round brackets matter: NumberList(5, 0) is five zeros, while NumberList{5, 0} would be the
  // two numbers 5 and 0.
  EXPECT_EQ(g.Meta.HighScoreScoreL, NumberList(5, 0));
  EXPECT_EQ(g.Meta.HighScoreNameL, NameList(5, "-1"));
  EXPECT_EQ(g.Meta.HighScoreCountryL, NameList(5, "-1"));
  // The hook's count and the result's flag are checked separately, so start-up must neither call
  // the hook nor report a button when no game is saved.
  EXPECT_EQ(buttons, 0);
  EXPECT_FALSE(s.result.newGameButton);
  EXPECT_EQ(g.OrvaneStartKey, 0);
  // The running store is left open under its own name even though its file did not exist before.
  EXPECT_TRUE(s.ini.isOpen());
  EXPECT_EQ(s.ini.openName(), "Orvane.ini");
  EXPECT_TRUE(s.result.warnings.empty());
}

// The expected values are written out again as literals, so an intended change to a constant has
// to be made here as well.
TEST(Startup, ConstantTables) {
  Started s(FreshDir("save"));
  const Global& g = *s.g;
  EXPECT_EQ(g.PeriodL.size(), 8u);
  EXPECT_EQ(g.PeriodL.front(), "Ancient");
  EXPECT_EQ(g.PeriodL.back(), "Information and Communications");
  // Eight entries, one for each name in PeriodL, rising by 20: the entry at index i is 20 * (i +
  // 1).
  EXPECT_EQ(g.Tech.PeriodOcupationNL, (NumberList{20, 40, 60, 80, 100, 120, 140, 160}));
  EXPECT_EQ(g.Economy.AIMonyPlusL, (NumberList{0, 12, 100, 700, 700, 8000, 300000, 900000}));
  EXPECT_EQ(g.AITradePlusL[2], 7000000);
  EXPECT_EQ(g.Economy.AIWillPlusL[3], 30000);
  EXPECT_EQ(g.Map.AIPlunderL, (NumberList{1, 20, 100, 1000, 1000, 30000, 30000, 30000}));
  EXPECT_EQ(g.HappyUpValueL, (NumberList{10, 15, 25, 35, 45, 55}));
  EXPECT_EQ(g.PropertyHappyMaxV, 35);
  EXPECT_EQ(g.Economy.MinPopulationV, 100);
  EXPECT_EQ(g.ResourceKindL1, (NameList{"Food", "Natural", "Animal", "Metal", "Jewelry", "Precious metal"}));
  EXPECT_EQ(g.ResourceKindL2, (NameList{"Crop", "Pasture", "Livestock", "Quarrying"}));
  // Exact comparison of fractions works here because both sides hold the same literal. A table
  // worked out by arithmetic would need a tolerance.
  EXPECT_EQ(g.AttackRateVL, (NumberList{0.05, 0.1, 0.2, 0.3, 0.5}));
  EXPECT_EQ(g.RevoltingRateVL, (NumberList{0.1, 0.3, 0.5, 0.8, 1}));
  EXPECT_EQ(g.TimeVL, (NumberList{5, 15, 20, 30, 60}));
  EXPECT_EQ(g.ResourceGetRateVL, (NumberList{1, 3, 5, 7, 10}));
  // The starting choices are entries of the lists above: 0.2 is the third attack rate, 0.3 the
  // second revolt rate, 15 the second time and 1 the first resource rate.
  EXPECT_EQ(g.AttackRateV, 0.2);
  EXPECT_EQ(g.RevoltingRateV, 0.3);
  EXPECT_EQ(g.RevoltingTimeV, 15);
  EXPECT_EQ(g.AttackTimeV, 15);
  EXPECT_EQ(g.ResourceGetRateV, 1);
  EXPECT_EQ(g.AI.EAttackRateV, 0.9);
  EXPECT_EQ(g.AI.RevoltMaxV, 6);
  // Colours: alpha, blue, green, red from the top byte down.
  ASSERT_EQ(g.ColorList.size(), 8u);
  EXPECT_EQ(g.ColorList[0], 0xFF0000FFu);  // red
  // Red and blue change places against the web form: FF, 0A, FA is stored as alpha FF, blue FA,
  // green 0A, red FF.
  EXPECT_EQ(g.ColorList[5], 0xFFFA0AFFu);  // pink #FF0AFA
  EXPECT_EQ(g.Map.PColorL.size(), 9u);
  // The size is asserted before indexing, as reading entry 15 of a shorter list would be
  // undefined. The first entry is black at alpha A8 and the last white at alpha CC.
  ASSERT_EQ(g.Tech.TechColorL.size(), 16u);
  EXPECT_EQ(g.Tech.TechColorL[0], 0xA8000000u);
  EXPECT_EQ(g.Tech.TechColorL[15], 0xCCFFFFFFu);
  ASSERT_EQ(g.Map.BuildingColorL.size(), 10u);
  EXPECT_EQ(g.Map.BuildingColorL[3], 0xFFC29AF4u);  // #F49AC2
  // The king: level 1 and 250 hit points.
  EXPECT_EQ(g.Adventure.MainKingLvV, 1);
  EXPECT_EQ(g.Adventure.MainKingHpV, 250);
  EXPECT_EQ(g.Adventure.MainItemsBagL, NameList(40, "-1"));
  // The lookup goes through at(), which throws when the slot is absent, so this checks that the
  // slot exists as well as that it holds "-1".
  EXPECT_EQ(g.Adventure.EquipIndexV.at("RightHand"), "-1");
  EXPECT_EQ(g.Adventure.EquipIndexV.at("Chest"), "-1");
  EXPECT_EQ(g.WillV, 500);
  EXPECT_EQ(g.TurnNumberV, 1);
  EXPECT_EQ(g.HighPeriodV, "Ancient");
  EXPECT_EQ(g.MyCountryV, "-1");
  EXPECT_EQ(g.Economy.StorageSubBoardV, "Resource");
  EXPECT_EQ(g.QuestSubKey, "MainQuest");
  EXPECT_EQ(g.Map.Tile1SWidthIntegerV, 7);
  EXPECT_EQ(g.CountryItemCN, 55);
  EXPECT_EQ(g.Quests.TradeTextL_surplus.size(), 5u);
  EXPECT_EQ(g.Quests.TradeTextL.size(), 3u);
  EXPECT_EQ(g.Quests.TradeTextL_deficit.size(), 2u);
}

// The fixture's data is small enough to work out the tables by hand: 3 + 2 + 4 gives nine
// technologies, the length expected of the tables with one entry per technology.
TEST(Startup, TablesDerivedFromTheData) {
  Started s(FreshDir("save"));
  const Global& g = *s.g;
  // Eras of 3, 2 and 4 technologies; two golden in the first.
  EXPECT_EQ(g.AI.PeriodNL, (NumberList{3, 2, 4}));
  EXPECT_EQ(g.Tech.PeriodImportanceNL, (NumberList{2, 0, 1}));
  // The eras cover records 0 to 2, 3 to 4 and 5 to 8, so class technologies at 1, 4 and 7 give one
  // in each era.
  EXPECT_EQ(g.AITechBattleIndexPeriodNL, (NumberList{1, 1, 1}));
  // Class technologies at records 1, 4 and 7, newest first.
  EXPECT_EQ(g.AI.AITechBattleIndexL, (NameList{"Iron Working", "Warriors", "Pastoralism"}));
  EXPECT_EQ(g.TechIncreaseResourceL.size(), 9u);
  EXPECT_EQ(g.TechIncreaseResourceL[0], "Rice");
  // A technology without a resource still takes a place, filled with "-1", so that an index into
  // this list remains a technology's record number.
  EXPECT_EQ(g.TechIncreaseResourceL[3], "-1");
  EXPECT_EQ(g.AI.TechIndustryIndexL1[2], "Crop");
  // "Meat" stands twice because repeated names are kept. Dropping one would shift later entries
  // away from their industry records.
  EXPECT_EQ(g.IndustryIndexL, (NameList{"Crop", "Pasture", "Jewelry", "Cloth", "Clothes", "Meat", "Meat"}));
  EXPECT_EQ(g.LandmarkL, (NameList{"Great Wall", "Temple"}));
  EXPECT_EQ(g.LandmarkNoteL, (NumberList{0, 0}));
  EXPECT_EQ(g.Economy.ResourceKind1IndexL.size(), 6u);
  EXPECT_EQ(g.Economy.ResourceKind1IndexL[4], "Jewelry");
  ASSERT_EQ(g.ResourceHappyIndexL.size(), 6u);
  EXPECT_EQ(g.ResourceHappyIndexL[0], NameList{"Rice"});
  EXPECT_EQ(g.ResourceHappyIndexL[2], (NameList{"Silk", "Gold"}));
  // A kind with no resource keeps an empty list in its place, so the kinds after it do not move
  // up.
  EXPECT_TRUE(g.ResourceHappyIndexL[1].empty());
  EXPECT_EQ(g.Economy.BasicResourceIDL, (NumberList{0, 1, 2}));
  // The country table: every country, then the monsters' row.
  EXPECT_EQ(g.CountryNumberV, 4);
  EXPECT_EQ(g.OrvaneGameInforG[3].CountryNameV, "Tajikistan");
  // With four countries the rows 0 to 3 are theirs and row 4 is the monsters', so the table needs
  // one row more than CountryNumberV.
  EXPECT_EQ(g.OrvaneGameInforG[4].CountryNameV, "0");
}

TEST(Startup, SavedGameOffersNewGame) {
  fs::path save = FreshDir("save");
  WriteFile(save / "Orvane.ini", "[OrvaneStart]\nOrvaneStart=1\n[OrvaneMyCountryIndexV]\nOrvaneMyCountryIndexV=KOR\n");
  // The settings are left incomplete on purpose: SpeedUpOn is absent and the high-score lists have
  // only their entry 0, so stored values and fallbacks are tested together.
  WriteFile(save / "OrvaneOpen.ini",
            "[SoundOn]\nSoundOn=0\n[MusicOn]\nMusicOn=0\n[Velmorrow]\nDiamond=3\n"
            "[HighScoreScore]\n0=120\n[HighScoreName]\n0=Ann\n[HighScoreCountry]\n0=Korea\n");
  int buttons = 0;
  StartupHooks hooks;
  hooks.createNewGameButton = [&] { ++buttons; };
  Started s(save, FixtureDir(), hooks);
  EXPECT_EQ(buttons, 1);
  EXPECT_EQ(s.g->OrvaneStartKey, 1);
  // A stored 0 must be told apart from an absent key, which would give 1 as it does for SpeedUpKey
  // below.
  EXPECT_EQ(s.g->SoundOnKey, 0);
  EXPECT_EQ(s.g->MusicOnKey, 0);
  EXPECT_EQ(s.g->SpeedUpKey, 1);
  EXPECT_EQ(s.g->DiamondV, 3);
  // Only key 0 is in the file, so 120 fills the first place and the other four stay at 0.
  EXPECT_EQ(s.g->Meta.HighScoreScoreL, (NumberList{120, 0, 0, 0, 0}));
  EXPECT_EQ(s.g->Meta.HighScoreNameL[0], "Ann");
  EXPECT_EQ(s.g->Meta.HighScoreCountryL[1], "-1");
}

TEST(Startup, MissingDataFileStopsWithItsName) {
  fs::path data = FreshDir("data");
  // All the data files but one are copied, which leaves the missing file as the sole cause of the
  // failure.
  for (const auto& f : DataFileNames())
    if (f != "Quest.txt") fs::copy_file(FixtureDir() / f, data / f);
  Started s(FreshDir("save"), data);
  EXPECT_TRUE(s.result.fatal);
  EXPECT_NE(s.result.message.find("Quest.txt"), std::string::npos);
  // A file that is present must not be named, so a message that simply listed all the data files
  // would fail here.
  EXPECT_EQ(s.result.message.find("Tech.txt"), std::string::npos);
}

TEST(Startup, OverlongFileIsReported) {
  fs::path data = FreshDir("data");
  for (const auto& f : DataFileNames()) fs::copy_file(FixtureDir() / f, data / f);
  // Conference.txt holds at most five records.
  std::string text = "Index\nConferenceKind";
  // A record is two lines, a name and a 1. The line break goes in front, so the text ends without
  // one; the heading record and seven more make 16 lines.
  for (int i = 0; i < 7; ++i) text += "\nTag" + std::to_string(i) + "\n1";
  WriteFile(data / "Conference.txt", text);
  Started s(FreshDir("save"), data);
  EXPECT_FALSE(s.result.fatal);
  // Seven records are offered and five kept: the surplus is cut off with a warning, and start-up
  // still succeeds.
  EXPECT_EQ(s.g->ConferenceNumberV, 5);
  ASSERT_EQ(s.result.warnings.size(), 1u);
  EXPECT_NE(s.result.warnings[0].find("Conference.txt"), std::string::npos);
}

TEST(Startup, GameStartScTakesThePlayersColour) {
  Started s(FreshDir("save"));
  Global& g = *s.g;
  g.MyColorV = g.ColorList[2];
  GameStartSc(g);
  EXPECT_EQ(g.ColorList.size(), 7u);
  EXPECT_EQ(g.GameStartKey, 1);
  // The second call works on the list already shortened from 8 to 7. A colour that is not found
  // must remove nothing.
  g.MyColorV = 12345;  // not in the list
  GameStartSc(g);
  EXPECT_EQ(g.ColorList.size(), 7u);
}

// Records of a data file counted from its lines alone: lines / N - 1.
int RecordsByLines(const fs::path& file, int recordSize) {
  const std::string text = ReadFile(file);
  // This return has to come before text.back(), which is undefined on an empty string. The 0 then
  // fails the caller's check for more than zero records.
  if (text.empty()) return 0;
  // Every file ends with the line break after its last line.
  const auto lines = static_cast<int>(std::count(text.begin(), text.end(), '\n')) + (text.back() == '\n' ? 0 : 1);
  // The heading takes up one record, hence the minus 1: 16 lines at 2 a record give 16 / 2 - 1 =
  // 7, while 17 lines give -1.
  return lines % recordSize == 0 ? lines / recordSize - 1 : -1;  // -1: not whole records
}

// The shipped data, through the game's own start-up.
TEST(Startup, ShippedDataLoadsWholeAndWithinCapacity) {
  Started s(FreshDir("save"), RealDataDir());
  ASSERT_FALSE(s.result.fatal) << s.result.message;
  // The streamed text is evaluated only when the check fails, so front() is not called on an empty
  // list.
  EXPECT_TRUE(s.result.warnings.empty()) << s.result.warnings.front();
  const Global& g = *s.g;
  struct FileCase {
    const char* file;
    int recordSize, capacity;
    // A pointer to member lets the single loop below read a different count of Global for each
    // file.
    int Global::*count;
  } files[] = {
      {"Orvane.txt", 55, 199, &Global::CountryNumberV},
      {"Tech.txt", 47, 176, &Global::TechNumberV},
      {"Class.txt", 30, 41, &Global::ClassNumberV},
      {"Resource.txt", 7, 68, &Global::ResourceIndexNumberV},
      {"Building.txt", 27, 30, &Global::BuildingNumberV},
      {"Industry.txt", 13, 52, &Global::IndustryIndexNumberV},
      {"Quest.txt", 6, 15, &Global::QuestNumberV},
      {"Achievement.txt", 6, 5, &Global::AchievementNumberV},
      {"Conference.txt", 2, 5, &Global::ConferenceNumberV},
      {"Item.txt", 5, 11, &Global::ItemsNumberV},
      {"Monsters.txt", 8, 32, &Global::MonstersNumberV},
      {"BattleDialogue.txt", 4, 3, &Global::BattleDialogueNumberV},
  };
  // The table above has twelve rows, so a data file added to start-up fails here until it is given
  // a row of its own.
  ASSERT_EQ(s.result.files.size(), 12u);
  for (const auto& f : files) {
    // The expected count comes from the file's line breaks and not from the loader, so a loader
    // that drops or merges records cannot agree with itself.
    const int expected = RecordsByLines(RealDataDir() / f.file, f.recordSize);
    EXPECT_GT(expected, 0) << f.file;
    EXPECT_EQ(g.*(f.count), expected) << f.file;
    EXPECT_LE(g.*(f.count), f.capacity) << f.file;
    auto report = std::find_if(s.result.files.begin(), s.result.files.end(),
                               [&](const DataFileReport& r) { return r.file == f.file; });
    // This must stop the test, since the next lines dereference the iterator.
    ASSERT_NE(report, s.result.files.end()) << f.file;
    EXPECT_EQ(report->problem(), "") << f.file;
    EXPECT_EQ(report->records, expected) << f.file;
  }
  // The member states, the five titles, the 32 monsters.
  EXPECT_EQ(g.CountryNumberV, 193);
  EXPECT_EQ(g.AchievementNumberV, 5);
  EXPECT_EQ(g.MonstersNumberV, 32);
  // The heading gives one item name per line of a record, so these sizes equal the record sizes 55
  // and 47 in the table above.
  EXPECT_EQ(g.OrvaneItemL.size(), 55u);
  EXPECT_EQ(g.TechItemL.size(), 47u);

  // Tables derived from the data.
  const int techs = g.TechNumberV;
  EXPECT_EQ(g.TechIncreaseResourceL.size(), static_cast<std::size_t>(techs));
  EXPECT_EQ(g.AI.TechIndustryIndexL1.size(), static_cast<std::size_t>(techs));
  EXPECT_EQ(g.AI.TechIndustryIndexL2.size(), static_cast<std::size_t>(techs));
  ASSERT_EQ(g.AI.PeriodNL.size(), 8u);  // every era has technologies
  EXPECT_EQ(g.Tech.PeriodImportanceNL.size(), 8u);
  EXPECT_EQ(g.AITechBattleIndexPeriodNL.size(), 8u);
  double perEra = 0, classTechs = 0;
  for (double n : g.AI.PeriodNL) {
    EXPECT_GE(n, 1);
    perEra += n;
  }
  for (double n : g.AITechBattleIndexPeriodNL) classTechs += n;
  // The eras must divide the technologies with none left out or counted twice, so their counts add
  // up to the number of records.
  EXPECT_EQ(perEra, techs);
  EXPECT_EQ(g.AI.AITechBattleIndexL.size(), static_cast<std::size_t>(classTechs));
  EXPECT_EQ(g.IndustryIndexL.size(), static_cast<std::size_t>(g.IndustryIndexNumberV));
  EXPECT_EQ(g.Economy.ResourceKind1IndexL.size(), static_cast<std::size_t>(g.ResourceIndexNumberV));
  ASSERT_EQ(g.ResourceHappyIndexL.size(), 6u);
  EXPECT_EQ(g.LandmarkL.size(), g.LandmarkNoteL.size());
  EXPECT_FALSE(g.LandmarkL.empty());
  ASSERT_EQ(g.Economy.BasicResourceIDL.size(), 3u);
  // An id is a record number, so a negative one would point at no resource.
  for (double id : g.Economy.BasicResourceIDL) EXPECT_GE(id, 0);

  // The country table: every country from its record, then the monsters' row.
  const int monsters = g.CountryNumberV;
  // The loop stops before the monsters' row, which has no record in the data to compare with.
  for (int r = 0; r < monsters; ++r)
    EXPECT_EQ(g.OrvaneGameInforG[r].CountryNameV,
              FIndVariableSc("CountryName", g.OrvaneItemL, g.OrvaneG, r).text())
        << r;
  EXPECT_EQ(g.OrvaneGameInforG[monsters].CountryNameV, "0");
  EXPECT_EQ(g.OrvaneGameInforG[monsters].OLandNeighbouringL, NameList(14, "0"));
  // The monsters' row is found by its name "0" like a country, and its number equals the country
  // count.
  EXPECT_EQ(g.countryRow("0"), monsters);
  EXPECT_GE(g.countryRow("Korea"), 0);
  EXPECT_GE(g.countryRow("Tajikistan"), 0);
}

}  // namespace
