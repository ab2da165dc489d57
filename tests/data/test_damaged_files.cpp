// Damaged saves and data files: stored numbers out of any integer's range,
// counts that would blow a list up, non-finite and negative amounts, mended
// values and unknown bag items written back, and
// data files with a byte-order mark, foreign field names or shifted records.
#include <chrono>
#include <functional>
#include <cmath>
#include <limits>
#include <sstream>

#include "data/data_files.h"
#include "data/stores.h"
#include "data_fixture.h"
#include "engine/stored_number.h"
#include "engine/value.h"

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

TEST(StoredNumbers, OutOfRangeTakesTheFallback) {
  struct Case {
    double v;
    int asInt;
    eng::Colour asColour;
  } const cases[] = {
      {kNaN, -7, 9},       {kInf, -7, 9},        {-kInf, -7, 9},      {1e308, -7, 9},
      {-1, -1, 9},         {2.9, 2, 9},          {-2.9, -2, 9},       {4294967295.0, -7, 0xFFFFFFFF},
      {4294967296.0, -7, 9}, {2147483647.0, 2147483647, 2147483647}, {2147483648.0, -7, 2147483648u},
      {-2147483648.0, -2147483647 - 1, 9},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(eng::StoredInteger<int>(c.v, -7), c.asInt) << c.v;
    EXPECT_EQ(eng::StoredColour(c.v, 9), c.v == 2.9 ? 9u : c.asColour) << c.v;
  }
}

// A whole saved game of Korea whose store holds TEXT besides.
std::string KoreaSave(const std::string& text) {
  return "[OrvaneStart]\nOrvaneStart=1\n[OrvaneMyCountryIndexV]\nOrvaneMyCountryIndexV=KOR\n" + text +
         "; end of store\n";
}

// A started fixture game over a save of Korea holding TEXT (the running store).
struct Loaded {
  fs::path save;
  Started a;
  std::string err;
  explicit Loaded(const std::string& text)
      : save(FreshDir("save")), a((WriteFile(save / "Orvane.ini", KoreaSave(text)), save)) {
    testing::internal::CaptureStderr();
    LoadSc(*a.g, a.ini);
    err = testing::internal::GetCapturedStderr();
  }
  const CountryRow& korea() const { return *a.g->country("Korea"); }
};

TEST(DamagedSave, ThePlayersColourIsRangeCheckedBeforeUse) {
  for (const char* colour : {"nan", "inf", "-inf", "1e308", "-1", "2.5", "-1e308"}) {
    Loaded l(std::string("[OrvaneMyColorV]\nOrvaneMyColorV=") + colour + "\n");
    EXPECT_EQ(l.a.g->ColorList.size(), 8u) << colour;  // no colour was taken
  }
  Loaded chosen("[OrvaneMyColorV]\nOrvaneMyColorV=" + std::to_string(eng::MakeColour(255, 0, 0)) + "\n");
  EXPECT_EQ(chosen.a.g->ColorList.size(), 7u);
}

TEST(DamagedSave, HugeCountsLoadOnlyWhatCanExist) {
  const auto start = std::chrono::steady_clock::now();
  Loaded l(
      "[GameInfor_TroopsL]\nKOR=1e308\nKOR_0=5\nKOR_3=6\n"
      "[GameInfor_TroopsClassIndexL]\nKOR_0=Warriors\nKOR_3=Archers\n"
      "[GameInfor_ClassIndexSaveLC]\nKOR=100000\n"
      "[GameInfor_ClassIndexSaveL]\nKOR_1=Archers\n"
      "[GameInfor_TechIndexLC]\nKOR=1e300\n"
      "[AchievementL]\nAchievementIndexGetLC=1e308\n");
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
  const CountryRow& k = l.korea();
  // Missing entries are dropped, not filled in with a real record.
  EXPECT_EQ(k.TroopsClassIndexL, (NameList{"Warriors", "Archers"}));
  EXPECT_EQ(k.TroopsL, (NumberList{5, 6}));
  EXPECT_EQ(k.ClassIndexSaveL, (NameList{"Archers"}));
  EXPECT_EQ(k.TroopsClassIncreaseRateL.size(), 1u);
  EXPECT_LE(k.TechIndexL.size(), static_cast<std::size_t>(l.a.g->TechNumberV));
  EXPECT_TRUE(l.a.g->Meta.AchievementIndexGetL.empty());
}

TEST(DamagedSave, NonFiniteAndNegativeValuesAreMendedAndReported) {
  Loaded l(
      "[TurnNumber]\nTurnNumber=nan\n[Will]\nWill=inf\n"
      "[Battle_People]\nKOR=-5\n[Battle_PeopleMax]\nKOR=-1e308\n"
      "[GameInfor_Lv]\nKOR_13=nan\n"
      "[GameInfor_TroopsL]\nKOR=1\nKOR_0=-inf\n[GameInfor_TroopsClassIndexL]\nKOR_0=Warriors\n"
      "[Mony]\nKOR=-3\n");
  const Global& g = *l.a.g;
  EXPECT_EQ(g.TurnNumberV, 1);
  EXPECT_EQ(g.WillV, 100);
  const CountryRow& k = l.korea();
  EXPECT_EQ(k.PeopleV, 0);
  EXPECT_EQ(k.PeopleMaxV, 0);
  EXPECT_EQ(k.LvV, 1);
  EXPECT_EQ(k.TroopsL, (NumberList{0}));
  EXPECT_EQ(k.MonyV, -3);  // money may be owed
  // A few named lines, then a count; each names the file, section and key.
  std::istringstream lines(l.err);
  std::vector<std::string> out;
  for (std::string s; std::getline(lines, s);) out.push_back(s);
  ASSERT_EQ(out.size(), 6u) << l.err;
  EXPECT_NE(out[0].find("Orvane.ini: [TurnNumber] TurnNumber holds nan"), std::string::npos) << out[0];
  EXPECT_NE(out[5].find("more damaged values"), std::string::npos) << out[5];
}

// Values the full save does not write again (the choices of a new game, the
// king's experience, the options, the bag) are written back as mended into
// the open store, so that the next commit puts them on disk: the start after
// it reads them whole and reports nothing. A bag slot naming no item or
// resource the data has is emptied, not kept to be drawn as another item.
TEST(DamagedSave, MendedValuesAreWrittenBackAtTheNextCommit) {
  struct Case {
    const char* section;
    const char* key;
    const char* stored;
    std::function<std::string(const Global&)> read;
    std::string mended;
  };
  const auto random = [](const Global& g) { return eng::NumberText(g.Map.GameStartRandomV); };
  const auto colour = [](const Global& g) { return eng::NumberText(g.MyColorV); };
  const auto bag = [](std::size_t slot) {
    return [slot](const Global& g) { return g.Adventure.MainItemsBagL[slot]; };
  };
  const Case cases[] = {
      {"GameStartRandomV", "GameStartRandomV", "nan", random, "0"},
      {"GameStartRandomV", "GameStartRandomV", "inf", random, "0"},
      {"GameStartRandomV", "GameStartRandomV", "7x", random, "0"},
      {"OrvaneMyColorV", "OrvaneMyColorV", "nan", colour, "-1"},
      {"OrvaneMyColorV", "OrvaneMyColorV", "7x", colour, "-1"},
      {"OrvaneExp", "Exp", "-inf", [](const Global& g) { return eng::NumberText(g.Adventure.MainKingExperienceV); }, "0"},
      {"OrvaneValue", "RevoltingTimeV", "7x", [](const Global& g) { return eng::NumberText(g.RevoltingTimeV); }, "15"},
      {"ItemsBag", "3", "Dagger", bag(3), "Dagger"},
      {"ItemsBag", "4", "Gold", bag(4), "Gold"},
      {"ItemsBag", "5", "Excalibur", bag(5), "-1"},
  };
  for (const Case& c : cases) {
    const std::string what = std::string(c.section) + " " + c.key + "=" + c.stored;
    const bool damaged = c.mended != c.stored;
    Loaded l(std::string("[") + c.section + "]\n" + c.key + "=" + c.stored + "\n");
    EXPECT_EQ(c.read(*l.a.g), c.mended) << what;
    EXPECT_EQ(l.err.find(std::string("Orvane.ini: [") + c.section + "] " + c.key + " holds") != std::string::npos,
              damaged)
        << what << ": " << l.err;
    CommitRunningStore(*l.a.g, l.a.ini);
    l.a.ini.flush();  // as the next frame does
    l.a.ini.discard();
    Started again(l.save);
    testing::internal::CaptureStderr();
    LoadSc(*again.g, again.ini);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(c.read(*again.g), c.mended) << what;
    EXPECT_EQ(err, "") << what;
    again.ini.discard();
  }
}

// A copy of the fixture data with one file changed.
fs::path DataWith(const std::string& file, const std::function<std::string(std::string)>& change) {
  fs::path dir = FreshDir("data-" + file);
  for (const auto& e : fs::directory_iterator(FixtureDir())) fs::copy(e.path(), dir / e.path().filename());
  WriteFile(dir / file, change(ReadFile(dir / file)));
  return dir;
}

std::string DuplicateLine(std::string text, int line) {
  std::size_t at = 0;
  for (int i = 1; i < line; ++i) at = text.find('\n', at) + 1;
  const std::size_t end = text.find('\n', at) + 1;
  return text.insert(at, text.substr(at, end - at));
}

TEST(DamagedData, AByteOrderMarkIsSkipped) {
  for (const char* file : {"Orvane.txt", "Tech.txt", "BattleDialogue.txt"}) {
    Started s(FreshDir("save"), DataWith(file, [](std::string t) { return "\xEF\xBB\xBF" + t; }));
    EXPECT_FALSE(s.result.fatal) << file << ": " << s.result.message;
    EXPECT_EQ(s.g->CountryNumberV, 4) << file;
    EXPECT_EQ(s.g->OrvaneItemL.front(), "CountryName") << file;
  }
}

// A file ends after its last value, as every fixture file does; an editor's
// line break after it is no value and changes nothing.
TEST(DamagedData, OneFinalLineBreakIsNoValue) {
  for (const char* file : {"Orvane.txt", "Tech.txt", "Class.txt", "BattleDialogue.txt"}) {
    Started s(FreshDir("save"), DataWith(file, [](std::string t) { return t + "\n"; }));
    EXPECT_FALSE(s.result.fatal) << file << ": " << s.result.message;
    EXPECT_EQ(s.g->CountryNumberV, 4) << file;
    EXPECT_EQ(s.g->TechNumberV, 9) << file;
    EXPECT_EQ(s.g->ClassNumberV, 2) << file;
    EXPECT_EQ(s.g->BattleDialogueNumberV, 1) << file;
    EXPECT_EQ(FIndVariableSc("Index", s.g->ClassItemL, s.g->ClassRawDataG, 1).text(), "Archers") << file;
  }
}

TEST(DamagedData, BrokenFilesStopStartUpNamingFileAndLine) {
  struct Case {
    const char* what;
    const char* file;
    std::function<std::string(std::string)> change;
    const char* where;  // "FILE, line N"
  } const cases[] = {
      {"empty", "Orvane.txt", [](std::string) { return std::string(); }, "Orvane.txt, line 1"},
      {"field names only", "Orvane.txt", [](std::string t) { return t.substr(0, t.find("Korea\n")); },
       "Orvane.txt, line 56"},
      {"one line twice", "Orvane.txt", [](std::string t) { return DuplicateLine(t, 60); },
       "Orvane.txt, line 68"},  // the first number field after it holds a text
      {"a foreign first field", "Class.txt", [](std::string t) { return "Name\n" + t.substr(t.find('\n') + 1); },
       "Class.txt, line 1"},
      {"a lost line", "Tech.txt", [](std::string t) { return t.erase(t.find("Pastoralism"), 12); },
       "Tech.txt, line"},
      {"two line breaks after the last record", "Quest.txt", [](std::string t) { return t + "\n\n"; },
       "Quest.txt, line 19: the file ends inside this record"},
      {"the last record short of a field", "Achievement.txt",
       [](std::string t) { return t.substr(0, t.rfind('\n', t.size() - 2) + 1); },
       "Achievement.txt, line 13: the file ends inside this record"},
  };
  for (const auto& c : cases) {
    Started s(FreshDir("save"), DataWith(c.file, c.change));
    EXPECT_TRUE(s.result.fatal) << c.what;
    EXPECT_NE(s.result.message.find(c.where), std::string::npos) << c.what << ": " << s.result.message;
  }
}

// Lines lost from the shipped data: one in the middle of a file is named
// where the records fall out of step (the first field after it that must
// hold a number, an era or an Index and does not), not at the file's end;
// a file cut inside a record's first values ends inside that record. A cut
// inside the last value of a record leaves as many lines as whole records
// and a text field's shorter text: that file starts (a known limit).
std::string WithoutLine(std::string t, int line) {
  std::size_t at = 0;
  for (int i = 1; i < line; ++i) at = t.find('\n', at) + 1;
  return t.erase(at, t.find('\n', at) + 1 - at);
}

TEST(DamagedData, ShippedFilesCutOrShortOfALineAreNamedAtTheRightLine) {
  struct Case {
    const char* what;
    const char* file;
    std::function<std::string(std::string)> change;
    const char* where;  // "FILE, line N"; null: the file starts
  } const cases[] = {
      {"line 352 lost", "Tech.txt", [](std::string t) { return WithoutLine(t, 352); }, "Tech.txt, line 360:"},
      {"line 4000 lost", "Tech.txt", [](std::string t) { return WithoutLine(t, 4000); }, "Tech.txt, line 4026:"},
      {"line 100 lost", "Class.txt", [](std::string t) { return WithoutLine(t, 100); }, "Class.txt, line 110:"},
      {"line 5000 lost", "Orvane.txt", [](std::string t) { return WithoutLine(t, 5000); }, "Orvane.txt, line 5007:"},
      {"cut at byte 125, in the second record's name", "Achievement.txt",
       [](std::string t) { return t.substr(0, 125); }, "Achievement.txt, line 13: the file ends inside this record"},
      {"cut at byte 141, after a line break inside the second record", "Achievement.txt",
       [](std::string t) { return t.substr(0, 141); }, "Achievement.txt, line 13: the file ends inside this record"},
      {"cut at byte 118, inside the first record's last value", "Achievement.txt",
       [](std::string t) { return t.substr(0, 118); }, nullptr},
  };
  for (const auto& c : cases) {
    fs::path dir = FreshDir(std::string("data-") + c.file);
    for (const auto& e : fs::directory_iterator(RealDataDir())) fs::copy(e.path(), dir / e.path().filename());
    WriteFile(dir / c.file, c.change(ReadFile(dir / c.file)));
    Started s(FreshDir("save"), dir);
    if (!c.where) {
      EXPECT_FALSE(s.result.fatal) << c.what << ": " << s.result.message;
      continue;
    }
    EXPECT_TRUE(s.result.fatal) << c.what;
    EXPECT_NE(s.result.message.find(c.where), std::string::npos) << c.what << ": " << s.result.message;
  }
}

}  // namespace
