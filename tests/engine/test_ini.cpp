// Ini stores: commit on close only, atomic replacement, exact numbers,
// escaped texts, and damaged files.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "engine/engine.h"
#include "engine/ini_store.h"
#include "../scratch_dir.h"
#include "store_text.h"

namespace {

namespace fs = std::filesystem;
using storetext::Committed;

class IniTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder_.made());
    store_.setDirectory(dir_);
  }

  std::string slurp(const std::string& name) const {
    std::ifstream in(dir_ / name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  void put(const std::string& name, const std::string& content) const {
    std::ofstream(dir_ / name, std::ios::binary) << content;
  }

  scratch::Dir folder_{"ini"};
  fs::path dir_ = folder_.path();
  eng::IniStore store_;
};

TEST_F(IniTest, OnlyCloseCommits) {
  store_.open("Orvane.ini");
  EXPECT_TRUE(store_.isOpen());
  EXPECT_FALSE(store_.fileExists("Orvane.ini"));  // opening writes nothing
  store_.writeReal("TurnNumber", "TurnNumber", 3);
  EXPECT_EQ(store_.readReal("TurnNumber", "TurnNumber", 1), 3);  // the open copy sees it
  EXPECT_FALSE(store_.fileExists("Orvane.ini"));
  ASSERT_TRUE(store_.close());
  EXPECT_FALSE(store_.isOpen());
  EXPECT_TRUE(store_.fileExists("Orvane.ini"));

  // A change that is dropped never reaches the file.
  store_.open("Orvane.ini");
  store_.writeReal("TurnNumber", "TurnNumber", 4);
  store_.discard();
  store_.open("Orvane.ini");
  EXPECT_EQ(store_.readReal("TurnNumber", "TurnNumber", 1), 3);
  store_.close();
}

// Writes meant for the running game must not land in the settings file, and
// none may vanish unnoticed: a second open and a write with no store open
// are faults, counted and logged (and fatal while strict).
TEST_F(IniTest, OnlyOneStoreIsOpenAndWritesNeedIt) {
  store_.setStrict(false);
  store_.open("Orvane.ini");
  store_.writeReal("TurnNumber", "TurnNumber", 5);
  EXPECT_EQ(store_.faults(), 0);
  store_.open("OrvaneOpen.ini");
  EXPECT_EQ(store_.faults(), 1);
  // Still sound: the first store was committed, the second is a fresh one.
  EXPECT_EQ(store_.openName(), "OrvaneOpen.ini");
  EXPECT_FALSE(store_.keyExists("TurnNumber", "TurnNumber"));
  store_.close();
  EXPECT_EQ(store_.faults(), 1);

  // With no store open every write and deletion is a fault and is dropped.
  store_.writeReal("Will", "Will", 1);
  store_.writeString("Name", "Name", "x");
  store_.keyDelete("TurnNumber", "TurnNumber");
  store_.sectionDelete("TurnNumber");
  EXPECT_EQ(store_.faults(), 5);
  store_.open("Orvane.ini");
  EXPECT_EQ(store_.faults(), 5);
  EXPECT_EQ(store_.readReal("TurnNumber", "TurnNumber", 1), 5);
  EXPECT_FALSE(store_.keyExists("Will", "Will"));
  store_.close();
  EXPECT_TRUE(slurp("OrvaneOpen.ini").find("TurnNumber") == std::string::npos);
}

TEST_F(IniTest, AStrictStoreStopsAtAFault) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  store_.setStrict(true);
  // Each dying child runs the test afresh in a folder of its own, which it
  // removes first: nothing it does before dying needs the disk.
  EXPECT_DEATH(
      {
        fs::remove_all(dir_);
        store_.open("Orvane.ini");
        store_.open("OrvaneOpen.ini");
      },
      "opened while another store is open");
  EXPECT_DEATH(
      {
        fs::remove_all(dir_);
        store_.writeReal("Will", "Will", 1);
      },
      "write with no store open");
#ifdef NDEBUG
  EXPECT_FALSE(eng::IniStore().strict());
#else
  EXPECT_TRUE(eng::IniStore().strict());   // builds with assertions are strict
#endif
}

TEST_F(IniTest, ReopenSeesTheFileOnDisk) {
  store_.open("Orvane.ini");
  store_.writeReal("Will", "Will", 50);
  ASSERT_TRUE(store_.close());
  EXPECT_EQ(store_.readReal("Will", "Will", 100), 100);  // a closed store reads defaults
  store_.open("Orvane.ini");
  EXPECT_EQ(store_.readReal("Will", "Will", 100), 50);
  store_.close();
  // The file replaced behind the store's back: the reopen reads it, not the old copy.
  put("Orvane.ini", Committed("[Will]\nWill=7\n"));
  store_.open("Orvane.ini");
  EXPECT_EQ(store_.readReal("Will", "Will", 100), 7);
  store_.close();
  fs::remove(dir_ / "Orvane.ini");
  fs::remove(dir_ / "Orvane.ini.bak");
  store_.open("Orvane.ini");
  EXPECT_FALSE(store_.keyExists("Will", "Will"));
}

TEST_F(IniTest, ReadsDefaultsKeysAndSections) {
  store_.open("Orvane.ini");
  EXPECT_EQ(store_.readReal("Will", "Will", 100), 100);
  EXPECT_EQ(store_.readString("OrvaneMyNameV", "OrvaneMyNameV", "x"), "x");
  store_.writeString("HighPeriodV", "HighPeriodV", "Ancient");
  store_.writeString("GameInfor_UnitsL", "3_0", "Spearman");
  store_.writeString("GameInfor_UnitsL", "3_1", "Archer");
  store_.writeReal("GameInfor_Lv", "3_13", 2);
  store_.writeReal("GameInfor_Lv", "3_13", 4);  // writing again replaces
  EXPECT_EQ(store_.readReal("GameInfor_Lv", "3_13", -1), 4);
  EXPECT_TRUE(store_.keyExists("GameInfor_UnitsL", "3_1"));
  EXPECT_FALSE(store_.keyExists("GameInfor_UnitsL", "3_2"));
  // A text that is no number reads as the default; a numeric text reads as its number.
  EXPECT_EQ(store_.readReal("HighPeriodV", "HighPeriodV", 7), 7);
  EXPECT_EQ(store_.readReal("GameInfor_UnitsL", "3_0", -1), -1);
  store_.writeString("Idx", "k", "-1");
  EXPECT_EQ(store_.readReal("Idx", "k", 0), -1);
  EXPECT_EQ(store_.readString("GameInfor_Lv", "3_13", ""), "4");

  store_.sectionDelete("GameInfor_UnitsL");
  EXPECT_FALSE(store_.keyExists("GameInfor_UnitsL", "3_0"));
  EXPECT_EQ(store_.readReal("GameInfor_Lv", "3_13", -1), 4);  // other sections untouched
  store_.keyDelete("Idx", "k");
  EXPECT_FALSE(store_.keyExists("Idx", "k"));
  ASSERT_TRUE(store_.close());
  store_.open("Orvane.ini");
  EXPECT_FALSE(store_.keyExists("GameInfor_UnitsL", "3_0"));
  EXPECT_EQ(store_.readString("HighPeriodV", "HighPeriodV", ""), "Ancient");
  EXPECT_EQ(store_.readReal("GameInfor_Lv", "3_13", -1), 4);
}

TEST_F(IniTest, NumbersReadBackExactly) {
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {4278190335.0, "4278190335"}, {0.1, "0.1"}, {1e15, "1000000000000000"}, {-1, "-1"},
      {0, "0"}, {0.2, "0.2"}, {1.0 / 3, "0.3333333333333333"}, {-123456789.125, "-123456789.125"},
  };
  store_.open("Orvane.ini");
  for (const auto& c : cases) store_.writeReal("N", c.text, c.value);
  ASSERT_TRUE(store_.close());
  const std::string file = slurp("Orvane.ini");
  store_.open("Orvane.ini");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(store_.readReal("N", c.text, 99), c.value);
    // Whole numbers go to the file without decimals or exponent.
    EXPECT_NE(file.find(std::string(c.text) + "=" + c.text + "\n"), std::string::npos) << file;
  }
}

TEST_F(IniTest, AnyTextRoundTrips) {
  const std::string nasty[] = {
      "",
      "plain name",
      " leading and trailing ",
      "line\nbreak",
      "cr\r\nlf",
      "[Section]",
      "]",
      "key=value",
      "a;comment",
      "#hash",
      "\"quoted\"",
      "back\\slash\\",
      "\\n not a break",
      "tab\there",
      std::string("nul\0byte", 8),
      "\x01\x1f\x7f",
      "Ærøskøbing 名前",
      "\xff\xfe broken utf-8",
      "\"",
      "\\",
  };
  store_.open("Orvane.ini");
  int i = 0;
  for (const auto& text : nasty) {
    store_.writeString("OrvaneMyNameV", std::to_string(i), text);
    // The same texts as section and key names.
    store_.writeString(text, text, std::to_string(i));
    ++i;
  }
  store_.writeString("After", "After", "intact");
  ASSERT_TRUE(store_.close());
  store_.open("Orvane.ini");
  i = 0;
  for (const auto& text : nasty) {
    SCOPED_TRACE(testing::Message() << "case " << i);
    EXPECT_EQ(store_.readString("OrvaneMyNameV", std::to_string(i), "?"), text);
    EXPECT_EQ(store_.readString(text, text, "?"), std::to_string(i));
    ++i;
  }
  // Nothing a text held leaked into the file's structure.
  EXPECT_EQ(store_.readString("After", "After", ""), "intact");
  EXPECT_FALSE(store_.keyExists("Section", "key"));
}

TEST_F(IniTest, SameContentWritesSameBytes) {
  store_.open("Orvane.ini");
  for (int s = 0; s < 20; ++s)
    for (int k = 0; k < 20; ++k) store_.writeReal("S" + std::to_string((s * 7) % 20), std::to_string(k), s * k + 0.5);
  ASSERT_TRUE(store_.close());
  const std::string first = slurp("Orvane.ini");
  store_.open("Orvane.ini");
  ASSERT_TRUE(store_.close());
  EXPECT_EQ(slurp("Orvane.ini"), first);
  // Insertion order is kept: section S0 first, then S7.
  EXPECT_LT(first.find("[S0]"), first.find("[S7]"));
}

TEST_F(IniTest, KillBeforeRenameLeavesTheOldStore) {
  store_.open("Orvane.ini");
  store_.writeReal("TurnNumber", "TurnNumber", 8);
  ASSERT_TRUE(store_.close());
  const std::string old = slurp("Orvane.ini");
  // A commit killed before its rename leaves a temporary file behind.
  put("Orvane.ini.tmp", "[TurnNumber]\nTurnNumber=999\n\x01\x02 junk");
  store_.open("Orvane.ini");
  EXPECT_EQ(store_.readReal("TurnNumber", "TurnNumber", 1), 8);
  store_.writeReal("TurnNumber", "TurnNumber", 9);
  ASSERT_TRUE(store_.close());  // the leftover does not block the next commit
  EXPECT_FALSE(fs::exists(dir_ / "Orvane.ini.tmp"));
  store_.open("Orvane.ini");
  EXPECT_EQ(store_.readReal("TurnNumber", "TurnNumber", 1), 9);
  store_.discard();
  EXPECT_NE(old, slurp("Orvane.ini"));
}

TEST_F(IniTest, FailedCommitKeepsTheOldFile) {
  store_.open("Orvane.ini");
  store_.writeReal("Will", "Will", 100);
  ASSERT_TRUE(store_.close());
  const std::string old = slurp("Orvane.ini");

  // The temporary file cannot be created.
  fs::create_directories(dir_ / "Orvane.ini.tmp" / "blocker");
  store_.open("Orvane.ini");
  store_.writeReal("Will", "Will", 5);
  EXPECT_FALSE(store_.close());
  EXPECT_FALSE(store_.isOpen());
  EXPECT_NE(store_.lastError().find("Orvane.ini.tmp"), std::string::npos) << store_.lastError();
  EXPECT_EQ(slurp("Orvane.ini"), old);
  fs::remove_all(dir_ / "Orvane.ini.tmp");

  // The rename fails (the target is a directory with content): it stays, and
  // no temporary file is left.
  fs::create_directories(dir_ / "Busy.ini" / "inside");
  store_.open("Busy.ini");
  store_.writeReal("A", "A", 1);
  EXPECT_FALSE(store_.close());
  EXPECT_FALSE(store_.lastError().empty());
  EXPECT_TRUE(fs::exists(dir_ / "Busy.ini" / "inside"));
  EXPECT_FALSE(fs::exists(dir_ / "Busy.ini.tmp"));

  // A later good commit clears the error.
  store_.open("Orvane.ini");
  EXPECT_TRUE(store_.close());
  EXPECT_TRUE(store_.lastError().empty());
}

TEST_F(IniTest, UnwritableSaveDirectoryFailsWithoutCrashing) {
  // A plain file where the directory should be: nothing can be created in it.
  put("not_a_dir", "x");
  eng::IniStore store(dir_ / "not_a_dir");
  store.open("Orvane.ini");
  store.writeReal("TurnNumber", "TurnNumber", 2);
  EXPECT_EQ(store.readReal("TurnNumber", "TurnNumber", 1), 2);  // the open copy still works
  EXPECT_FALSE(store.close());
  EXPECT_FALSE(store.lastError().empty());
  EXPECT_FALSE(store.fileExists("Orvane.ini"));
  EXPECT_FALSE(store.fileDelete("Orvane.ini"));

  // A missing save directory is created on the first commit.
  eng::IniStore fresh(dir_ / "new" / "saves");
  fresh.open("Orvane.ini");
  fresh.writeReal("A", "A", 1);
  EXPECT_TRUE(fresh.close()) << fresh.lastError();
  EXPECT_TRUE(fresh.fileExists("Orvane.ini"));
}

TEST_F(IniTest, DamagedFileKeepsWhatParses) {
  std::string content =
      "junk before any section\n"
      "[Good]\r\n"
      "a=1\r\n"
      "  b = two words  \n"
      "no equals sign here\n"
      "c=\"unterminated\n"
      "d=\"bad \\xZZ escape\"\n"
      "; a comment\n"
      "[Broken\n"
      "lost=1\n"
      "[Good]\n"
      "e=\"ok\" trailing\n"
      "a=3\n";
  content += std::string("\0\xff\xfe\x80[\x01=\n", 8);
  for (int i = 0; i < 256; ++i) content += static_cast<char>(i);
  content += "\n[Tail]\nz=26";  // no final line break
  put("Orvane.ini", content);

  store_.open("Orvane.ini");
  EXPECT_EQ(store_.readReal("Good", "a", 0), 3);  // the last value wins
  EXPECT_EQ(store_.readString("Good", "b", ""), "two words");
  EXPECT_EQ(store_.readString("Good", "e", ""), "ok");
  EXPECT_FALSE(store_.keyExists("Good", "c"));
  EXPECT_FALSE(store_.keyExists("Good", "d"));
  EXPECT_FALSE(store_.keyExists("Broken", "lost"));
  EXPECT_FALSE(store_.keyExists("Good", "lost"));
  EXPECT_EQ(store_.readReal("Tail", "z", 0), 26);
  // What was kept is written back cleanly and reads the same.
  ASSERT_TRUE(store_.close());
  store_.open("Orvane.ini");
  EXPECT_EQ(store_.readString("Good", "b", ""), "two words");
  EXPECT_EQ(store_.readReal("Tail", "z", 0), 26);
}

TEST_F(IniTest, BinaryFileDoesNotCrash) {
  std::string noise;
  std::uint64_t x = 88172645463325252ULL;
  for (int i = 0; i < 100000; ++i) {
    x ^= x << 13, x ^= x >> 7, x ^= x << 17;
    const char alphabet[] = "[]=\"\\\n\r ;#ab1\x00\xff";
    noise += (i % 3 == 0) ? alphabet[x % (sizeof alphabet - 1)] : static_cast<char>(x >> 40);
  }
  put("Orvane.ini", noise);
  store_.open("Orvane.ini");
  EXPECT_TRUE(store_.isOpen());
  EXPECT_TRUE(store_.close());
  // What it wrote back parses to the same content again.
  const std::string once = slurp("Orvane.ini");
  store_.open("Orvane.ini");
  store_.close();
  EXPECT_EQ(slurp("Orvane.ini"), once);
}

TEST_F(IniTest, FileExistsAndDelete) {
  EXPECT_FALSE(store_.fileExists("OrvaneOpen.ini"));
  EXPECT_FALSE(store_.fileDelete("OrvaneOpen.ini"));
  store_.open("OrvaneOpen.ini");
  store_.writeReal("Velmorrow", "Diamond", 15);
  store_.close();
  EXPECT_TRUE(store_.fileExists("OrvaneOpen.ini"));
  EXPECT_TRUE(store_.fileDelete("OrvaneOpen.ini"));
  EXPECT_FALSE(store_.fileExists("OrvaneOpen.ini"));

  // Deleting the open store drops its open copy, so the old game cannot come back.
  store_.open("Orvane.ini");
  store_.writeReal("OrvaneStart", "OrvaneStart", 1);
  store_.close();
  store_.open("Orvane.ini");
  EXPECT_TRUE(store_.fileDelete("Orvane.ini"));
  EXPECT_FALSE(store_.isOpen());
  store_.close();
  EXPECT_FALSE(store_.fileExists("Orvane.ini"));
  store_.open("Orvane.ini");
  EXPECT_FALSE(store_.keyExists("OrvaneStart", "OrvaneStart"));
}

TEST_F(IniTest, LargeStoreRoundTrips) {
  // A full game save writes about 20,000 keys in a few hundred sections.
  store_.open("Orvane.ini");
  for (int row = 0; row < 200; ++row)
    for (int f = 0; f < 100; ++f)
      store_.writeReal("GameInfor_F" + std::to_string(f), std::to_string(row) + "_" + std::to_string(f), row * 0.5 + f);
  ASSERT_TRUE(store_.close());
  store_.open("Orvane.ini");
  EXPECT_EQ(store_.readReal("GameInfor_F99", "199_99", 0), 199 * 0.5 + 99);
  EXPECT_EQ(store_.readReal("GameInfor_F0", "0_0", -1), 0);
}

}  // namespace

// A section deleted and written again reuses its old storage; whatever keys
// come back, in whatever order, the store must read and write exactly as one
// written afresh (the turn save depends on it for its bytes).
TEST_F(IniTest, SectionWrittenAgainAfterDeleteIsLikeANewOne) {
  using Keys = std::vector<std::string>;
  struct Case {
    const char* name;
    Keys before, after;
  };
  const Case cases[] = {
      {"same keys", {"a", "b", "c"}, {"a", "b", "c"}},
      {"fewer keys", {"a", "b", "c"}, {"a", "c"}},
      {"more keys", {"a", "b"}, {"a", "b", "c", "d"}},
      {"other order", {"a", "b", "c"}, {"c", "a", "b"}},
      {"new keys only", {"a", "b"}, {"x", "y"}},
      {"long keys", {"a_long_key_of_a_row_0", "a_long_key_of_a_row_1"}, {"a_long_key_of_a_row_1", "b"}},
      {"none", {"a"}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The store under test saves twice, as turns do: the second save
    // deletes and rewrites a section that the first one filled.
    store_.open("A.ini");
    store_.writeString("Other", "k", "1");
    for (const std::string& k : c.before) store_.writeString("Rows", k, "old " + k);
    store_.writeString("Tail", "k", "2");
    ASSERT_TRUE(store_.close());
    store_.open("A.ini");
    store_.sectionDelete("Rows");
    store_.sectionDelete("Gone");  // no such section
    for (const std::string& k : c.after) store_.writeString("Rows", k, "new " + k);
    for (const std::string& k : c.after) EXPECT_EQ(store_.readString("Rows", k, "-"), "new " + k) << k;
    for (const std::string& k : c.before)
      if (std::find(c.after.begin(), c.after.end(), k) == c.after.end()) {
        EXPECT_FALSE(store_.keyExists("Rows", k)) << k;
      }
    if (!c.after.empty()) {
      store_.keyDelete("Rows", c.after.front());
      EXPECT_FALSE(store_.keyExists("Rows", c.after.front()));
      store_.writeString("Rows", c.after.front(), "new " + c.after.front());
    }
    ASSERT_TRUE(store_.close());

    // The same content written into a store that never held the section.
    eng::IniStore fresh(dir_);
    fresh.open("B.ini");
    fresh.writeString("Other", "k", "1");
    fresh.writeString("Tail", "k", "2");
    for (std::size_t i = 1; i < c.after.size(); ++i) fresh.writeString("Rows", c.after[i], "new " + c.after[i]);
    if (!c.after.empty()) fresh.writeString("Rows", c.after.front(), "new " + c.after.front());
    ASSERT_TRUE(fresh.close());
    EXPECT_EQ(slurp("A.ini"), slurp("B.ini"));
    fs::remove(dir_ / "A.ini");
    fs::remove(dir_ / "B.ini");
  }
}
// A store cut short from outside (a full disk, a copy broken off) lacks the
// completion line; the backup of the previous commit is loaded instead.
namespace {

class IniBackupTest : public IniTest {
 protected:
  // Two commits: the backup holds Will=1, the store Will=2.
  void commitTwice() {
    for (double will : {1.0, 2.0}) {
      store_.open("Orvane.ini");
      store_.writeReal("Will", "Will", will);
      store_.writeReal("TurnNumber", "TurnNumber", will);
      ASSERT_TRUE(store_.close());
    }
    store_.discard();
  }
  double reopenedWill() {
    store_.open("Orvane.ini");
    const double w = store_.readReal("Will", "Will", -1);
    store_.discard();
    return w;
  }
};

TEST_F(IniBackupTest, EachCommitKeepsThePreviousStore) {
  commitTwice();
  EXPECT_NE(slurp("Orvane.ini").find("Will=2"), std::string::npos);
  EXPECT_NE(slurp("Orvane.ini.bak").find("Will=1"), std::string::npos);
  EXPECT_FALSE(fs::exists(dir_ / "Orvane.ini.bak.tmp"));
  // Deleting a store deletes its backup, so a later damaged store cannot
  // bring back a deleted game.
  EXPECT_TRUE(store_.fileDelete("Orvane.ini"));
  EXPECT_FALSE(fs::exists(dir_ / "Orvane.ini.bak"));
}

struct CutCase {
  const char* what;
  std::size_t cut;  // bytes left of the whole store; npos: the whole
  bool withBackup;
  double will;
};

TEST_F(IniBackupTest, ACutStoreLoadsItsBackup) {
  const CutCase cases[] = {
      {"whole store", std::string::npos, true, 2},
      {"cut inside a line", 12, true, 1},
      {"cut at a line end, mark lost", 0, true, 1},
      {"cut inside a line, no backup: what parses", 12, false, 2},
  };
  for (const auto& c : cases) {
    commitTwice();
    std::string whole = slurp("Orvane.ini");
    const std::size_t lineEnd = whole.find("Will=2\n") + 7;
    std::string cut = c.cut == std::string::npos ? whole
                      : c.cut == 0               ? whole.substr(0, lineEnd)
                                                 : whole.substr(0, lineEnd - 1);
    put("Orvane.ini", cut);
    if (!c.withBackup) fs::remove(dir_ / "Orvane.ini.bak");
    testing::internal::CaptureStderr();
    EXPECT_EQ(reopenedWill(), c.will) << c.what;
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(err.empty(), c.cut == std::string::npos) << c.what << ": " << err;
    folder_.clear();
  }
}

TEST_F(IniBackupTest, AStoreFromBeforeTheMarkStillLoads) {
  put("Orvane.ini", "[Will]\nWill=7\n");
  testing::internal::CaptureStderr();
  EXPECT_EQ(reopenedWill(), 7);
  // It may as well have been cut at a line end: said, in one line.
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("Orvane.ini has no end-of-store line"), std::string::npos) << err;
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
  // Its next commit writes the mark and keeps the old file as the backup.
  store_.open("Orvane.ini");
  ASSERT_TRUE(store_.close());
  EXPECT_EQ(slurp("Orvane.ini.bak"), "[Will]\nWill=7\n");
  EXPECT_EQ(slurp("Orvane.ini"), Committed("[Will]\nWill=7\n"));
}

}  // namespace

// A section new or written again after a delete takes its keys unchecked and
// sorts out repeats later: a key written twice must still keep its first
// place and its last value, whether the repeat comes before any lookup, after
// one, or after the section was deleted and written again, and a shorter
// rewrite must leave none of the old keys behind.
TEST_F(IniTest, AKeyWrittenTwiceKeepsItsFirstPlaceAndLastValue) {
  struct Case {
    const char* name;
    bool rewrite;   // the section held other keys and is deleted first
    int readAfter;  // a lookup after this many writes (-1: none)
  };
  const Case cases[] = {
      {"new section", false, -1},
      {"new section, lookup between", false, 2},
      {"written again", true, -1},
      {"written again, lookup between", true, 3},
      {"written again, lookup first", true, 0},
  };
  const std::pair<const char*, const char*> writes[] = {{"a", "1"}, {"b", "2"}, {"a", "3"}, {"c", "4"}, {"b", "5"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove(dir_ / "A.ini");
    if (c.rewrite) {
      store_.open("A.ini");
      for (const char* k : {"x", "b", "y", "a", "z", "w"}) store_.writeString("S", k, std::string("old ") + k);
      ASSERT_TRUE(store_.close());
    }
    store_.open("A.ini");
    if (c.rewrite) store_.sectionDelete("S");
    for (int i = 0; i < 5; ++i) {
      if (i == c.readAfter) {
        EXPECT_EQ(store_.readString("S", "a", "-"), i == 0 ? "-" : i < 3 ? "1" : "3");
      }
      store_.writeString("S", writes[i].first, writes[i].second);
    }
    EXPECT_EQ(store_.readString("S", "a", "-"), "3");
    EXPECT_EQ(store_.readString("S", "b", "-"), "5");
    EXPECT_FALSE(store_.keyExists("S", "x"));
    ASSERT_TRUE(store_.close());
    EXPECT_EQ(slurp("A.ini"), Committed("[S]\na=3\nb=5\nc=4\n"));
    store_.open("A.ini");
    EXPECT_EQ(store_.readString("S", "c", "-"), "4");
    store_.discard();
  }
}

// A value written over another, longer or shorter, plain or needing quotes,
// must leave the section reading and committing as if written once; many
// growing rewrites of one key (a country row saved turn after turn) pack the
// section's storage without losing a key.
TEST_F(IniTest, ValuesWrittenOverCommitAsWrittenOnce) {
  struct Case {
    const char* name;
    std::string value;  // the new value of b
    const char* line;   // its line in the file
  };
  const Case cases[] = {
      {"same length", "9", "b=9"},
      {"shorter", "", "b="},
      {"longer", "22222", "b=22222"},
      {"same length, quoted", ";", "b=\";\""},
      {"longer, quoted", "a\nb", "b=\"a\\nb\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove(dir_ / "A.ini");
    store_.open("A.ini");
    for (const char* k : {"a", "b", "c"}) store_.writeString("S", k, "1");
    ASSERT_TRUE(store_.close());
    store_.open("A.ini");
    store_.writeString("S", "b", c.value);
    EXPECT_EQ(store_.readString("S", "a", "-"), "1");
    EXPECT_EQ(store_.readString("S", "b", "-"), c.value);
    EXPECT_EQ(store_.readString("S", "c", "-"), "1");
    ASSERT_TRUE(store_.close());
    EXPECT_EQ(slurp("A.ini"), Committed(std::string("[S]\na=1\n") + c.line + "\nc=1\n"));
    // Back to a plain value of the first length: the same bytes as at first.
    store_.open("A.ini");
    store_.writeString("S", "b", "1");
    ASSERT_TRUE(store_.close());
    EXPECT_EQ(slurp("A.ini"), Committed("[S]\na=1\nb=1\nc=1\n"));
  }

  fs::remove(dir_ / "A.ini");
  store_.open("A.ini");
  for (int k = 0; k < 50; ++k) store_.writeString("S", std::to_string(k), "v");
  std::string grown;
  for (int round = 0; round < 400; ++round) {
    grown += 'x';
    store_.writeString("S", std::to_string(round % 50), grown);
  }
  for (int k = 0; k < 50; ++k) {
    const std::size_t last = 350 + static_cast<std::size_t>(k);  // the last round that wrote key k
    EXPECT_EQ(store_.readString("S", std::to_string(k), "-"), std::string(last + 1, 'x')) << k;
  }
  ASSERT_TRUE(store_.close());
  store_.open("A.ini");
  EXPECT_EQ(store_.readString("S", "49", "-"), std::string(400, 'x'));
  EXPECT_EQ(store_.readString("S", "0", "-"), std::string(351, 'x'));
  store_.discard();
}

// Whatever the backup is (missing, a second name of the store itself,
// blocked), the store must end as written and the backup as the store
// before it, whole.
TEST_F(IniBackupTest, TheBackupsFileIsWrittenOverSafely) {
  auto commitWill = [&](double will) {
    store_.open("Orvane.ini");
    store_.writeReal("Will", "Will", will);
    const bool ok = store_.close();
    store_.discard();
    return ok;
  };
  const auto stored = [](const std::string& will) { return Committed("[Will]\nWill=" + will + "\n"); };
  for (int will = 1; will <= 4; ++will) {
    ASSERT_TRUE(commitWill(will));
    EXPECT_EQ(slurp("Orvane.ini"), stored(std::to_string(will)));
    if (will > 1) {
      EXPECT_EQ(slurp("Orvane.ini.bak"), stored(std::to_string(will - 1)));
    }
  }
  // A longer store, then a shorter one.
  store_.open("Orvane.ini");
  store_.writeString("Long", "Long", std::string(5000, 'x'));
  ASSERT_TRUE(store_.close());
  store_.discard();
  ASSERT_TRUE(commitWill(5));
  ASSERT_TRUE(commitWill(6));
  EXPECT_EQ(slurp("Orvane.ini.bak"), stored("5\n\n[Long]\nLong=" + std::string(5000, 'x')));
  EXPECT_EQ(slurp("Orvane.ini"), stored("6\n\n[Long]\nLong=" + std::string(5000, 'x')));

  // The backup is the store under a second name: the store must not be
  // written over through it.
  const std::string six = slurp("Orvane.ini");
  fs::remove(dir_ / "Orvane.ini.bak");
  fs::create_hard_link(dir_ / "Orvane.ini", dir_ / "Orvane.ini.bak");
  ASSERT_TRUE(commitWill(7));
  EXPECT_NE(slurp("Orvane.ini").find("Will=7"), std::string::npos);
  EXPECT_EQ(slurp("Orvane.ini.bak"), six);
  EXPECT_FALSE(fs::exists(dir_ / "Orvane.ini.bak.tmp"));

  // The temporary file is blocked: the commit fails, store and backup stay.
  const std::string seven = slurp("Orvane.ini"), backup = slurp("Orvane.ini.bak");
  fs::create_directories(dir_ / "Orvane.ini.tmp" / "blocker");
  EXPECT_FALSE(commitWill(8));
  EXPECT_EQ(slurp("Orvane.ini"), seven);
  EXPECT_EQ(slurp("Orvane.ini.bak"), backup);
  fs::remove_all(dir_ / "Orvane.ini.tmp");
  ASSERT_TRUE(commitWill(9));
  EXPECT_EQ(slurp("Orvane.ini.bak"), seven);
  EXPECT_FALSE(fs::exists(dir_ / "Orvane.ini.tmp"));
}

// With no store on disk the backup is the only good copy: a commit whose
// write then fails (here a file-size limit stands in for a full disk) must
// leave that backup as it was.
TEST_F(IniBackupTest, AFailedWriteWithNoStoreKeepsTheBackup) {
  commitTwice();
  fs::remove(dir_ / "Orvane.ini");
  const std::string backup = slurp("Orvane.ini.bak");
  ASSERT_FALSE(backup.empty());

  rlimit was{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &was), 0);
  const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = was;
  small.rlim_cur = 64;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  store_.open("Orvane.ini");
  store_.writeString("Long", "Long", std::string(5000, 'x'));
  const bool ok = store_.close();
  ::setrlimit(RLIMIT_FSIZE, &was);
  std::signal(SIGXFSZ, oldHandler);
  store_.discard();

  EXPECT_FALSE(ok);
  EXPECT_EQ(slurp("Orvane.ini.bak"), backup);
  EXPECT_FALSE(fs::exists(dir_ / "Orvane.ini.tmp"));
}

// A store closed for later writing reaches the disk at the next flush, or
// before anything could see the older file: whatever comes next must find
// the deferred content on disk, and a store reopened at once must go on from
// its copy while the disk gets the content as it was at the close.
TEST_F(IniTest, ADeferredCommitIsWrittenBeforeAnythingSeesTheDisk) {
  struct Case {
    const char* name;
    std::function<void(eng::IniStore&)> next;
  };
  const Case cases[] = {
      {"flush", [](eng::IniStore& s) { EXPECT_TRUE(s.flush()); }},
      {"file check", [](eng::IniStore& s) { EXPECT_FALSE(s.fileExists("Orvane.ini.bak")); }},
      {"backup check", [](eng::IniStore& s) { EXPECT_FALSE(s.fileOccupied("Orvane.ini.bak")); }},
      {"other store committed at once", [](eng::IniStore& s) { s.open("Other.ini"); EXPECT_TRUE(s.close()); }},
      {"close with none open", [](eng::IniStore& s) { EXPECT_TRUE(s.close()); }},
      {"new directory", [&](eng::IniStore& s) { s.setDirectory(dir_ / "elsewhere"); }},
  };
  // A fresh save directory and a store of it closed for later writing.
  auto closedForLater = [&](eng::IniStore& store) {
    folder_.clear();
    store.open("Orvane.ini");
    store.writeReal("TurnNumber", "TurnNumber", 3);
    store.closeDeferred();
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    {
      eng::IniStore store(dir_);
      closedForLater(store);
      EXPECT_FALSE(store.isOpen());
      EXPECT_TRUE(store.pending());
      EXPECT_FALSE(fs::exists(dir_ / "Orvane.ini"));
      c.next(store);
      EXPECT_FALSE(store.pending());
      EXPECT_EQ(slurp("Orvane.ini"), Committed("[TurnNumber]\nTurnNumber=3\n"));
    }
  }

  // Reopened at once: the copy goes on; the disk gets the closed content.
  {
    eng::IniStore store(dir_);
    closedForLater(store);
    store.open("Orvane.ini");
    EXPECT_TRUE(store.pending());
    EXPECT_EQ(store.readReal("TurnNumber", "TurnNumber", 0), 3);
    store.writeReal("TurnNumber", "TurnNumber", 4);
    EXPECT_TRUE(store.flush());
    EXPECT_EQ(slurp("Orvane.ini"), Committed("[TurnNumber]\nTurnNumber=3\n"));
    EXPECT_EQ(store.readReal("TurnNumber", "TurnNumber", 0), 4);
    store.closeDeferred();
  }  // the end of the store writes what waits
  EXPECT_EQ(slurp("Orvane.ini"), Committed("[TurnNumber]\nTurnNumber=4\n"));

  // The deferred write fails: it is reported and logged, and the reopened
  // store's own commit writes everything once it can.
  {
    store_.setStrict(false);
    store_.open("Orvane.ini");
    store_.writeReal("Will", "Will", 7);
    store_.closeDeferred();
    store_.open("Orvane.ini");
    fs::create_directories(dir_ / "Orvane.ini.tmp" / "blocker");
    testing::internal::CaptureStderr();
    EXPECT_FALSE(store_.flush());
    EXPECT_NE(testing::internal::GetCapturedStderr().find("Orvane.ini.tmp"), std::string::npos);
    EXPECT_NE(store_.lastError().find("Orvane.ini.tmp"), std::string::npos);
    EXPECT_EQ(slurp("Orvane.ini").find("Will"), std::string::npos);
    fs::remove_all(dir_ / "Orvane.ini.tmp");
    EXPECT_TRUE(store_.close());
    EXPECT_NE(slurp("Orvane.ini").find("Will=7"), std::string::npos);
  }
}

// An engine started in a room of its own, so that its frames run and its
// store's writer thread takes the commits.
static void StartInARoom(eng::Engine& e) {
  eng::RoomDef room;
  room.name = "StoreRoom";
  room.index = 0;
  e.addRoom(room);
  e.setFirstRoom("StoreRoom");
  e.start();
}

// A filled commit: the fill job's keys go into the closed copy after the
// close, on the writer thread (a frame hands it over) or by flush() when no
// frame runs, and the file is byte for byte the one the same keys written
// before a plain close give, a deleted section written again and a key
// written twice included. A read of the copy reopened at once waits for the
// keys (the job is slow on purpose); a write after it goes to the next commit.
template <class Out>
void WriteRows(Out& out, bool byRuns = false) {
  // By runs, each made before its section comes back from its delete.
  const eng::IniStore::Run rows = out.section("Rows"), old = out.section("Old");
  for (int r = 0; r < 300; ++r) {
    const std::string k = "R" + std::to_string(r), o = "K" + std::to_string(r % 7);
    const char* v = r % 2 ? "plain" : "line\nbreak=";
    if (byRuns) {
      rows.writeReal(k, r + 0.5);
      old.writeString(o, v);
    } else {
      out.writeReal("Rows", k, r + 0.5);
      out.writeString("Old", o, v);
    }
  }
  out.writeReal("Turn", "Turn", 3);  // written before the close too
}

TEST_F(IniTest, AFilledCommitLandsAsTheSameKeysWrittenBeforeTheClose) {
  struct Rows final : eng::IniStore::FillJob {
    void fill(eng::IniStore::Filler& into) const override {
      std::this_thread::sleep_for(std::chrono::milliseconds(30));
      WriteRows(into, true);
    }
  };
  auto before = [](eng::IniStore& ini) {
    ini.open("Orvane.ini");
    ini.writeString("Old", "K9", "gone");
    ini.writeReal("Rows", "R0", -1);
    EXPECT_TRUE(ini.close());
    ini.open("Orvane.ini");
    ini.sectionDelete("Old");
    ini.sectionDelete("Rows");
    ini.writeReal("Turn", "Turn", 2);
  };
  // The reference: the same keys written, then a plain close.
  store_.setDirectory(dir_ / "direct");
  before(store_);
  WriteRows(store_);
  EXPECT_TRUE(store_.close());
  const std::string want = slurp("direct/Orvane.ini");
  ASSERT_NE(want.find("[Rows]\nR0=0.5\nR1=1.5\n"), std::string::npos);
  ASSERT_EQ(want.find("K9"), std::string::npos);

  for (const bool byWriter : {true, false}) {
    SCOPED_TRACE(byWriter ? "on the writer thread" : "by flush()");
    eng::EngineConfig config;
    config.saveDir = dir_ / (byWriter ? "writer" : "flush");
    eng::Engine e(config);
    StartInARoom(e);
    eng::IniStore& ini = e.ini();
    before(ini);
    ini.fillJob<Rows>();
    ini.closeDeferredFilled();
    ini.open("Orvane.ini");
    if (byWriter) e.runFrame();
    EXPECT_TRUE(ini.pending());
    EXPECT_EQ(ini.readReal("Rows", "R299", 0), 299.5);
    EXPECT_EQ(ini.readReal("Turn", "Turn", 0), 3);
    ini.writeReal("Turn", "Turn", 4);
    EXPECT_TRUE(ini.flush());
    std::ifstream in(config.saveDir / "Orvane.ini", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), want);
    EXPECT_EQ(ini.readReal("Turn", "Turn", 0), 4);
  }
}

// A deleted key leaves the section's table without the table being built
// again: whichever keys go, from sections small and large (where keys share
// probe runs), every other key must still be found with its value, the
// deleted ones not, and a key written afterwards goes to the end.
TEST_F(IniTest, KeysDeletedLeaveEveryOtherKeyFound) {
  struct Case {
    const char* name;
    int keys;
    int every;  // every such key is deleted, from the first
  };
  const Case cases[] = {
      {"the only key", 1, 1},
      {"all of a few", 5, 1},
      {"every other", 40, 2},
      {"every seventh of many", 3000, 7},
      {"all of many", 600, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    store_.open("A.ini");
    for (int i = 0; i < c.keys; ++i) store_.writeReal("S", "K" + std::to_string(i), i);
    std::vector<bool> gone(static_cast<std::size_t>(c.keys));
    // Last to first, then first to last: the moves down go both ways.
    for (int round = 0; round < 2; ++round) {
      for (int n = 0; n < c.keys; ++n) {
        const int i = round == 0 ? c.keys - 1 - n : n;
        if (i % c.every != 0 || (i / c.every) % 2 != round) continue;
        store_.keyDelete("S", "K" + std::to_string(i));
        gone[static_cast<std::size_t>(i)] = true;
      }
      for (int i = 0; i < c.keys; ++i) {
        const std::string k = "K" + std::to_string(i);
        ASSERT_EQ(store_.keyExists("S", k), !gone[static_cast<std::size_t>(i)]) << k;
        if (!gone[static_cast<std::size_t>(i)]) {
          ASSERT_EQ(store_.readReal("S", k, -1), i) << k;
        }
      }
    }
    store_.writeReal("S", "K0", -5);
    std::string want = "[S]\n";
    for (int i = 0; i < c.keys; ++i)
      if (!gone[static_cast<std::size_t>(i)]) want += "K" + std::to_string(i) + "=" + std::to_string(i) + "\n";
    want += "K0=-5\n";
    ASSERT_TRUE(store_.close());
    EXPECT_EQ(slurp("A.ini"), Committed(want));
    fs::remove(dir_ / "A.ini");
  }
}

// A run finds its section once and keeps its place while no section comes
// or goes. Driven alongside a store written by name, through sections made,
// deleted, written again, moved (when the deleted places are dropped) and
// read again from a changed file, a run must read, delete and commit
// exactly as the calls by name do.
TEST_F(IniTest, ARunDoesWhatTheCallsByNameDo) {
  eng::IniStore byName(dir_);
  store_.open("A.ini");
  byName.open("B.ini");
  const eng::IniStore::Run run = store_.section("R");  // before R exists
  // The same step on both stores: by the run for R (unless NAMED), by
  // name for the rest.
  auto write = [&](const std::string& section, const std::string& key, const std::string& value,
                   bool named = false) {
    if (section == "R" && !named) run.writeString(key, value);
    else store_.writeString(section, key, value);
    byName.writeString(section, key, value);
  };
  auto deleteSection = [&](const std::string& section) {
    store_.sectionDelete(section);
    byName.sectionDelete(section);
  };
  auto same = [&](const char* step) {
    SCOPED_TRACE(step);
    for (const char* key : {"a", "b", "c", "d", "e"}) {
      EXPECT_EQ(run.keyExists(key), byName.keyExists("R", key)) << key;
      EXPECT_EQ(store_.readString("R", key, "-"), byName.readString("R", key, "-")) << key;
    }
  };
  same("no section yet");
  write("R", "a", "1", true);  // made by a call by name
  same("made");
  write("Other", "x", "1");  // a section after R
  write("R", "b", "2");
  same("written");
  run.keyDelete("a");
  byName.keyDelete("R", "a");
  run.keyDelete("none");
  same("a key deleted");
  deleteSection("R");
  same("its section deleted");
  write("R", "c", "3");  // back, at the end
  same("written again");
  deleteSection("R");
  same("deleted again");
  write("R", "c", "3", true);  // back by name
  same("written again by name");
  // Enough sections deleted that their places are dropped: R moves.
  for (int i = 0; i < 100; ++i) write("S" + std::to_string(i), "k", "v");
  for (int i = 0; i < 100; ++i) deleteSection("S" + std::to_string(i));
  deleteSection("Other");
  write("R", "d", "4");
  same("moved");
  ASSERT_TRUE(store_.close());
  ASSERT_TRUE(byName.close());
  EXPECT_EQ(slurp("A.ini"), slurp("B.ini"));
  // The files changed from outside: opened again, both are read afresh.
  const std::string changed = Committed("[First]\nk=1\n[Second]\nk=2\n[R]\nc=5\ne=6\n");
  put("A.ini", changed);
  put("B.ini", changed);
  store_.open("A.ini");
  byName.open("B.ini");
  same("read afresh");
  write("R", "a", "7");
  write("R", "c", "8");
  same("written after the read");
  ASSERT_TRUE(store_.close());
  ASSERT_TRUE(byName.close());
  EXPECT_EQ(slurp("A.ini"), slurp("B.ini"));
  EXPECT_EQ(slurp("A.ini"), Committed("[First]\nk=1\n\n[Second]\nk=2\n\n[R]\nc=8\ne=6\na=7\n"));
}

// Keys and section names are compared a few characters at a time: names of
// every length up to past two words, differing in any one character, must
// each find their own value, whatever was looked at last.
TEST_F(IniTest, NamesDifferingInOneCharacterAreToldApart) {
  store_.open("A.ini");
  for (std::size_t n = 1; n <= 20; ++n) {
    for (std::size_t at = 0; at < n; ++at) {
      std::string a(n, 'k'), b = a;
      b[at] = 'q';
      SCOPED_TRACE(a + " " + b);
      // Two sections and two keys in each, named alike.
      for (const std::string& s : {a, b})
        for (const std::string& k : {a, b}) store_.writeString(s, k, s + "/" + k);
      for (const std::string& s : {b, a})
        for (const std::string& k : {b, a}) EXPECT_EQ(store_.readString(s, k, "-"), s + "/" + k);
    }
  }
  store_.discard();
}

// The deferred commit goes to the writer thread as a frame begins. With the
// writer held up on purpose (its commit hook waits to be let go), frames go
// on and the store stays pending; anything that reads the disk then waits
// for the writer and finds the new file, and the frames after collect it.
TEST_F(IniTest, FramesGoOnWhileTheWriterIsHeldUp) {
  using namespace std::chrono_literals;
  eng::EngineConfig config;
  config.saveDir = dir_ / "game";
  eng::Engine e(config);
  StartInARoom(e);
  std::atomic<bool> entered{false}, letGo{false}, heldTooLong{false}, left{false};
  e.ini().setCommitHook([&](std::string_view, std::string_view) {
    entered = true;
    const auto until = std::chrono::steady_clock::now() + 20s;
    while (!letGo && !(heldTooLong = std::chrono::steady_clock::now() > until)) std::this_thread::sleep_for(1ms);
    left = true;
  });
  for (int turn = 3; turn <= 4; ++turn) {
    SCOPED_TRACE(turn);
    entered = letGo = left = false;
    e.ini().open("Orvane.ini");
    e.ini().writeReal("TurnNumber", "TurnNumber", turn);
    e.ini().closeDeferred();
    // Frames until the writer is in its commit, then thirty more.
    const std::int64_t from = e.frame();
    for (int i = 0; i < 10000 && !entered; ++i) {
      e.runFrame();
      std::this_thread::sleep_for(1ms);
    }
    ASSERT_TRUE(entered);
    for (int i = 0; i < 30; ++i) e.runFrame();
    EXPECT_GE(e.frame() - from, 31);
    EXPECT_FALSE(left);
    EXPECT_TRUE(e.ini().pending());
    letGo = true;
    EXPECT_TRUE(e.ini().fileOccupied("Orvane.ini"));  // waits for the writer
    EXPECT_TRUE(left);
    EXPECT_FALSE(e.ini().pending());
    std::ifstream in(config.saveDir / "Orvane.ini", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}),
              Committed("[TurnNumber]\nTurnNumber=" + std::to_string(turn) + "\n"));
    EXPECT_FALSE(heldTooLong) << "a frame waited for the writer";
  }
  // The writer builds the text too: a store changed while it builds (a
  // large one, written over and cut down at once after the frame hands it
  // over) still lands as it was closed, and the change in the next commit.
  letGo = true;
  e.ini().open("Orvane.ini");
  for (int i = 0; i < 20000; ++i) e.ini().writeReal("Row" + std::to_string(i % 50), "K" + std::to_string(i), i);
  e.ini().closeDeferred();
  e.runFrame();
  e.ini().open("Orvane.ini");
  e.ini().writeReal("TurnNumber", "TurnNumber", 99);
  for (int r = 0; r < 50; ++r) e.ini().sectionDelete("Row" + std::to_string(r));
  EXPECT_TRUE(e.ini().flush());
  {
    std::ifstream in(config.saveDir / "Orvane.ini", std::ios::binary);
    const std::string text(std::istreambuf_iterator<char>(in), {});
    EXPECT_NE(text.find("TurnNumber=4\n"), std::string::npos);
    EXPECT_NE(text.find("[Row49]\n"), std::string::npos);
    EXPECT_NE(text.find("K19999=19999\n"), std::string::npos);
  }
  e.ini().close();
  {
    std::ifstream in(config.saveDir / "Orvane.ini", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), Committed("[TurnNumber]\nTurnNumber=99\n"));
  }
  // Let go at once, the frames that follow collect the commit by themselves.
  letGo = true;
  e.ini().open("Orvane.ini");
  e.ini().writeReal("TurnNumber", "TurnNumber", 5);
  e.ini().closeDeferred();
  for (int i = 0; i < 10000 && e.ini().pending(); ++i) {
    e.runFrame();
    std::this_thread::sleep_for(1ms);
  }
  EXPECT_FALSE(e.ini().pending());
  EXPECT_TRUE(e.ini().lastError().empty());
}
