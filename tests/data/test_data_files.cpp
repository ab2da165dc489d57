// Loaders, record lookup and the file-format rules.
#include "data/data_files.h"

#include "data/text_helpers.h"
#include "data_fixture.h"

namespace {

// Pairs a loader with the Global member it must fill, held as a pointer to member, so one loop can
// check loaders that write to different counts.
struct FileCase {
  const char* name;
  DataFileReport (*loader)(Global&, const fs::path&);
  int Global::*count;
  int expected;
};

TEST(DataLoaders, FixtureCounts) {
  const FileCase cases[] = {
      {"Orvane", OrvaneStringFileSc, &Global::CountryNumberV, 4},
      {"Tech", TechStringFileSc, &Global::TechNumberV, 9},
      {"Class", OrvaneClassStringFileSc, &Global::ClassNumberV, 2},
      {"Resource", OrvaneResourceStringFileSc, &Global::ResourceIndexNumberV, 6},
      {"Building", OrvaneBuildingStringFileSc, &Global::BuildingNumberV, 3},
      {"Industry", OrvaneIndustryStringFileSc, &Global::IndustryIndexNumberV, 7},
      {"Quest", OrvaneQuestStringFileSc, &Global::QuestNumberV, 2},
      {"Achievement", OrvaneAchievementStringFileSc, &Global::AchievementNumberV, 2},
      {"Conference", OrvaneConferenceStringFileSc, &Global::ConferenceNumberV, 1},
      {"Item", OrvaneItemsStringFileSc, &Global::ItemsNumberV, 2},
      {"Monsters", OrvaneMonstersStringFileSc, &Global::MonstersNumberV, 1},
      {"BattleDialogue", OrvaneBattleDialogueFileSc, &Global::BattleDialogueNumberV, 1},
  };
  for (const auto& c : cases) {
    // A fresh Global for each row, so a count left by one loader cannot satisfy the check of
    // another.
    Global g;
    DataFileReport r = c.loader(g, FixtureDir());
    EXPECT_EQ(g.*(c.count), c.expected) << c.name;
    EXPECT_EQ(r.problem(), "") << c.name;
  }
}

TEST(DataLoaders, RealDataLoadsCleanly) {
  Global g;
  // The braced list compiles only while the loaders share one signature. They all fill the same
  // Global, which the checks after the loop then read.
  for (auto* loader : {OrvaneStringFileSc, TechStringFileSc, OrvaneClassStringFileSc,
                       OrvaneResourceStringFileSc, OrvaneBuildingStringFileSc,
                       OrvaneIndustryStringFileSc, OrvaneQuestStringFileSc,
                       OrvaneAchievementStringFileSc, OrvaneConferenceStringFileSc,
                       OrvaneItemsStringFileSc, OrvaneMonstersStringFileSc,
                       OrvaneBattleDialogueFileSc}) {
    DataFileReport r = loader(g, RealDataDir());
    EXPECT_EQ(r.problem(), "") << r.file;
    EXPECT_GT(r.records, 0) << r.file;
  }
  // The table has 55 fields, so a field added to or removed from the real file must change this
  // figure too.
  EXPECT_EQ(g.OrvaneItemL.size(), 55u);
  EXPECT_GE(ListFind(g.TechItemL, "Index"), 0);
}

// File form: record size 2, capacity 3.
struct FormCase {
  // Names the row in failure messages, since the rows differ only in small details of their text.
  const char* what;
  std::string text;
  // Complete records only: values left over after the last full record set partial and are not
  // counted.
  int count;
  bool truncated, partial;
  const char* lastValue;  // field "b" of the last record
};

TEST(DataLoaders, FileForm) {
  // The first two lines are the names, and each later pair is a record. "1 x 2" is one record and
  // one value over, so count 1 and partial. Four pairs against a capacity of three give count 3
  // and truncated. A doubled final line break adds a fifth, empty value after two full records, so
  // partial again.
  const FormCase cases[] = {
      {"three records exactly", "a\nb\n1\nx\n2\ny\n3\nz", 3, false, false, "z"},
      {"one final line break is no value", "a\nb\n1\nx\n2\ny\n", 2, false, false, "y"},
      {"a second final line break is an empty value", "a\nb\n1\nx\n2\ny\n\n", 2, false, true, "y"},
      {"CR line endings", "a\r\nb\r\n1\r\nx\r\n2\r\ny\r\n", 2, false, false, "y"},
      {"a record cut short", "a\nb\n1\nx\n2", 1, false, true, "x"},
      {"more records than the grid holds", "a\nb\n1\nx\n2\ny\n3\nz\n4\nw", 3, true, false, "z"},
      {"names only", "a\nb", 0, false, false, nullptr},
      {"empty file", "", 0, false, false, nullptr},
  };
  fs::path dir = FreshDir("form");
  for (const auto& c : cases) {
    WriteFile(dir / "T.txt", c.text);
    NameList names;
    DataGrid grid;
    // reset takes the records first and the fields second, while LoadDataFile below takes the
    // record size first and the capacity second.
    grid.reset(3, 2);
    // Starts at an impossible count, so the rows that expect 0 prove that the loader writes the
    // count even when it finds no record.
    int count = -5;
    DataFileReport r = LoadDataFile(dir / "T.txt", 2, 3, 10000, names, grid, count);
    EXPECT_EQ(count, c.count) << c.what;
    EXPECT_EQ(r.truncated, c.truncated) << c.what;
    EXPECT_EQ(r.partial, c.partial) << c.what;
    // Null marks the rows without a record, where count - 1 would be -1 and there is no last value
    // to look up.
    if (c.lastValue) {
      EXPECT_EQ(FIndVariableSc("b", names, grid, count - 1).text(), c.lastValue) << c.what;
      EXPECT_EQ(names.back(), "b") << c.what;
    }
  }
}

TEST(DataLoaders, LineLimitStopsAndReports) {
  fs::path dir = FreshDir("limit");
  std::string text = "a";
  // Gives 21 lines in all: the name "a" and the values 0 to 19, with no line break at the end.
  for (int i = 0; i < 20; ++i) text += "\n" + std::to_string(i);
  WriteFile(dir / "T.txt", text);
  NameList names;
  DataGrid grid;
  // Room for 100 records, far more than the twenty in the file, so only the line limit can set
  // truncated below.
  grid.reset(100, 1);
  int count = 0;
  DataFileReport r = LoadDataFile(dir / "T.txt", 1, 100, 10, names, grid, count);
  EXPECT_EQ(count, 9);  // ten lines read: the name and nine records
  EXPECT_TRUE(r.truncated);
  EXPECT_NE(r.problem(), "");
}

TEST(DataLoaders, MissingFileIsReportedByName) {
  fs::path dir = FreshDir("missing");
  Global g;
  // The directory holds no data files, so the loader must report the gap and leave the count at 0
  // and the name list empty.
  DataFileReport r = TechStringFileSc(g, dir);
  EXPECT_TRUE(r.missing);
  EXPECT_NE(r.problem().find("Tech.txt"), std::string::npos);
  EXPECT_EQ(g.TechNumberV, 0);
  EXPECT_TRUE(g.TechItemL.empty());
  const auto all = MissingDataFiles(dir);
  // Twelve is also the number of loaders in FixtureCounts, so a new data file has to be added in
  // both places.
  EXPECT_EQ(all.size(), 12u);
}

TEST(DataLoaders, BattleSpeechIsExpandedAtLoad) {
  Global g;
  OrvaneBattleDialogueFileSc(g, FixtureDir());
  // The expected text holds a real line break, so code that shows the speech later needs no
  // expansion of its own.
  EXPECT_EQ(FIndVariableSc("Greeting", g.BattleDialogueItemL, g.BattleDialogueG, 0).text(),
            "Halt!\nWho goes there?");
  EXPECT_EQ(FIndVariableSc("Death", g.BattleDialogueItemL, g.BattleDialogueG, 0).text(), "Ugh\n9");
  // The field names are not expanded.
  EXPECT_EQ(g.BattleDialogueItemL[0], "Greeting");
}

// isNumber decides whether number is compared. The text is compared in each row, because a number
// cell has a text form as well.
struct LookupCase {
  const char* what;
  const char* field;
  int record;
  bool isNumber;
  double number;
  const char* text;
};

TEST(RecordLookup, FIndVariableSc) {
  Global g;
  OrvaneClassStringFileSc(g, FixtureDir());
  // The fixture has two classes, so record 2 is the first unused one. It lies inside the grid and
  // reads as 0, whereas an unknown field or a record outside the grid reads as -1. A caller can
  // therefore tell a failed lookup from an empty cell, but not an empty cell from a stored 0.
  const LookupCase cases[] = {
      {"a text cell", "Index", 1, false, 0, "Archers"},
      {"a number cell", "Hp", 0, true, 10, "10"},
      {"past the count, inside the grid", "Hp", 2, true, 0, "0"},
      {"a field the file lacks", "Nope", 0, true, -1, "-1"},
      {"a field the file lacks, past the count", "Nope", 5, true, -1, "-1"},
      {"record -1 (a failed search passed on)", "Index", -1, true, -1, "-1"},
      {"record beyond the capacity", "Index", 41, true, -1, "-1"},
  };
  for (const auto& c : cases) {
    const eng::Cell& v = FIndVariableSc(c.field, g.ClassItemL, g.ClassRawDataG, c.record);
    EXPECT_EQ(v.isNumber(), c.isNumber) << c.what;
    if (c.isNumber) {
      EXPECT_TRUE(v == c.number) << c.what;
    }
    EXPECT_EQ(v.text(), c.text) << c.what;
  }
  // Cells compare with numbers by value and with texts exactly.
  EXPECT_TRUE(FIndVariableSc("Hp", g.ClassItemL, g.ClassRawDataG, 0) == 10.0);
  // A text cell must not equal zero, as it would if the text were turned into a number before the
  // comparison.
  EXPECT_FALSE(FIndVariableSc("Index", g.ClassItemL, g.ClassRawDataG, 0) == 0.0);
  EXPECT_FALSE(FIndVariableSc("Index", g.ClassItemL, g.ClassRawDataG, 0) == "warriors");
}

TEST(RecordLookup, IDFindSc) {
  Global g;
  OrvaneIndustryStringFileSc(g, FixtureDir());
  OrvaneMonstersStringFileSc(g, FixtureDir());
  // The industry fixture has seven records, 0 to 6. Unused cells read as "0", so a search that ran
  // on to record 7 would find the value "0" there. The count passed in is what stops it and gives
  // -1.
  struct Case {
    const char* what;
    const char* value;
    int expected;
  } cases[] = {
      {"first record", "Crop", 0},
      {"two records hold it: the lower", "Meat", 5},
      {"no record holds it", "Steel", -1},
      {"the empty cell past the last record is not a record", "0", -1},
  };
  for (const auto& c : cases)
    EXPECT_EQ(IDFindSc(c.value, g.IndustryItemL, g.IndustryRawG, g.IndustryIndexNumberV), c.expected)
        << c.what;
  // A file without an "Index" field.
  EXPECT_EQ(IDFindSc("3", g.MonstersItemL, g.MonstersRawDataG, g.MonstersNumberV), -1);
}

}  // namespace
