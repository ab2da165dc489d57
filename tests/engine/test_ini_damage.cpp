// Ini stores damaged from outside: a store that is no readable file or is
// missing beside a whole backup loads the backup, CRLF line ends read as LF,
// stores beyond any size or section count a game writes are bounded, and a
// store that cannot be used is kept aside under a name of its own.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "engine/ini_store.h"
#include "store_text.h"

namespace {

namespace fs = std::filesystem;

class IniDamageTest : public testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "orvane-ini-damage-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    store_.setDirectory(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::string slurp(const std::string& name) const {
    std::ifstream in(dir_ / name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  void put(const std::string& name, const std::string& content) const {
    std::ofstream(dir_ / name, std::ios::binary) << content;
  }
  // Two commits: the backup holds Will=1, the store Will=2.
  void commitTwice() {
    for (double will : {1.0, 2.0}) {
      store_.open("Orvane.ini");
      store_.writeReal("Will", "Will", will);
      ASSERT_TRUE(store_.close());
    }
    store_.discard();
  }
  // Will as a fresh open reads it, and what was said on stderr.
  double reopenedWill(std::string& err) {
    testing::internal::CaptureStderr();
    store_.open("Orvane.ini");
    const double w = store_.readReal("Will", "Will", -1);
    store_.discard();
    err = testing::internal::GetCapturedStderr();
    return w;
  }

  fs::path dir_;
  eng::IniStore store_;
};

// What stands at "Orvane.ini" in place of the whole store, with a whole
// backup beside it: the backup is loaded and the damage named.
TEST_F(IniDamageTest, AnUnusableStoreLoadsItsWholeBackup) {
  struct Case {
    const char* what;
    std::function<void(const fs::path&)> spoil;
    const char* said;
  } const cases[] = {
      {"missing", [](const fs::path& p) { fs::remove(p); }, "is missing"},
      {"a directory", [](const fs::path& p) { fs::remove(p); fs::create_directory(p); }, "is no readable file"},
      {"a FIFO", [](const fs::path& p) { fs::remove(p); ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); },
       "is no readable file"},
      {"a link to a device", [](const fs::path& p) { fs::remove(p); fs::create_symlink("/dev/zero", p); },
       "is no readable file"},
      {"cut at a line end",
       [](const fs::path& p) { fs::resize_file(p, fs::file_size(p) - storetext::CompletionLine("").size()); },
       "has no end-of-store line"},
      {"larger than any store",
       [](const fs::path& p) { std::ofstream(p, std::ios::app) << std::string(9 << 20, 'x') << "\n; end of store\n"; },
       "is larger than any store the game writes"},
  };
  for (const auto& c : cases) {
    commitTwice();
    c.spoil(dir_ / "Orvane.ini");
    std::string err;
    EXPECT_EQ(reopenedWill(err), 1) << c.what;
    EXPECT_NE(err.find(std::string("Orvane.ini ") + c.said + "; loading its backup"), std::string::npos)
        << c.what << ": " << err;
    EXPECT_EQ(store_.openProblem().rfind(c.said, 0), 0u) << c.what << ": " << store_.openProblem();
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
}

// Damage that leaves every line readable (a section gone, a byte changed, a
// key repeated with another value) would load as a store that was never
// written; the check value in the completion line finds it. The backup
// loads, the damaged file is kept aside, and the next commit leaves the
// whole backup in place rather than rotating the damage into it.
TEST_F(IniDamageTest, QuietDamageIsFoundByTheCheckValue) {
  const auto replace = [](std::string from, std::string to) {
    return [from, to](std::string t) { return t.replace(t.find(from), from.size(), to); };
  };
  struct Case {
    const char* what;
    std::function<std::string(std::string)> spoil;
    double will;       // as loaded
    const char* said;  // on stderr ("" for nothing)
  } const cases[] = {
      {"whole", [](std::string t) { return t; }, 2, ""},
      {"whole but for its final line break", [](std::string t) { return t.substr(0, t.size() - 1); }, 2, ""},
      {"a section deleted", replace("[Turn]\nTurn=2\n\n", ""), 1, "does not match its check value"},
      {"a digit changed", replace("Will=2", "Will=3"), 1, "does not match its check value"},
      {"a key's name changed", replace("Turn=", "Tarn="), 1, "does not match its check value"},
      {"a key repeated with another value", replace("Will=2\n", "Will=2\nWill=9\n"), 1,
       "does not match its check value"},
      {"a digit of the check value changed",
       [](std::string t) {
         t[t.size() - 2] = t[t.size() - 2] == '0' ? '1' : '0';
         return t;
       },
       1, "does not match its check value"},
      {"cut inside the check value", [](std::string t) { return t.substr(0, t.size() - 3); }, 1,
       "has no end-of-store line"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    for (double will : {1.0, 2.0}) {
      store_.open("Orvane.ini");
      store_.writeReal("Will", "Will", will);
      store_.writeReal("Turn", "Turn", will);
      store_.writeReal("Name", "Name", will);
      ASSERT_TRUE(store_.close());
    }
    store_.discard();
    const std::string backup = slurp("Orvane.ini.bak");
    const std::string damaged = c.spoil(slurp("Orvane.ini"));
    put("Orvane.ini", damaged);
    std::string err;
    EXPECT_EQ(reopenedWill(err), c.will);
    if (*c.said == 0) {
      EXPECT_EQ(err, "");
    } else {
      EXPECT_NE(err.find(std::string("Orvane.ini ") + c.said + "; loading its backup"), std::string::npos) << err;
    }
    const bool mismatch = std::string(c.said) == "does not match its check value";
    EXPECT_EQ(fs::exists(dir_ / "Orvane.ini.damaged"), mismatch);
    if (mismatch) {
      EXPECT_EQ(slurp("Orvane.ini.damaged"), damaged);
      // Going on from the backup: the next commit keeps it as it was.
      store_.open("Orvane.ini");
      store_.writeReal("Will", "Will", 3);
      ASSERT_TRUE(store_.close());
      store_.discard();
      EXPECT_EQ(slurp("Orvane.ini.bak"), backup);
    }
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
}

// A store written before the check value (its last line the mark alone)
// still loads as whole, said once; its next commit adds the value. With no
// whole backup, a store that does not match is kept as it reads, and said.
TEST_F(IniDamageTest, StoresWithoutAMatchingValueLoadWithALine) {
  put("Orvane.ini", "[Will]\nWill=4\n; end of store\n");
  std::string err;
  EXPECT_EQ(reopenedWill(err), 4);
  EXPECT_NE(err.find("Orvane.ini has no check value"), std::string::npos) << err;
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
  EXPECT_EQ(store_.openProblem(), "");
  store_.open("Orvane.ini");
  ASSERT_TRUE(store_.close());
  EXPECT_EQ(slurp("Orvane.ini"), storetext::Committed("[Will]\nWill=4\n"));

  put("Orvane.ini", storetext::Committed("[Will]\nWill=4\n").replace(12, 1, "5"));
  fs::remove(dir_ / "Orvane.ini.bak");
  EXPECT_EQ(reopenedWill(err), 5);
  EXPECT_NE(err.find("Orvane.ini does not match its check value and has no whole backup"), std::string::npos)
      << err;
}

TEST_F(IniDamageTest, AWholeStoreWithCrlfLineEndsIsWhole) {
  commitTwice();
  std::string crlf;
  for (char ch : slurp("Orvane.ini")) crlf += ch == '\n' ? std::string("\r\n") : std::string(1, ch);
  put("Orvane.ini", crlf);
  std::string err;
  EXPECT_EQ(reopenedWill(err), 2);  // not the older backup's 1
  EXPECT_EQ(err, "");
  EXPECT_EQ(store_.openProblem(), "");
}

// Without a whole backup the damage is still said, in one line naming the
// file, and what can be read is read, within bounds.
TEST_F(IniDamageTest, DamageWithoutABackupIsReportedAndBounded) {
  struct Case {
    const char* what;
    std::string content;
    const char* said;
    double will;
  } const cases[] = {
      {"cut at a line end", "[Will]\nWill=3\n", "has no end-of-store line (cut short at a line end?)", 3},
      {"cut inside a line", "[Will]\nWill=3\n[Tur", "has no end-of-store line (cut short inside a line?)", 3},
      {"junk keys beyond the size bound", "[Will]\nWill=3\n[Junk]\n" + std::string(9 << 20, 'k') + "=1\n",
       "reading only its first", 3},
  };
  for (const auto& c : cases) {
    put("Orvane.ini", c.content);
    std::string err;
    EXPECT_EQ(reopenedWill(err), c.will) << c.what;
    EXPECT_NE(err.find(std::string("Orvane.ini ")), std::string::npos) << c.what << ": " << err;
    EXPECT_NE(err.find(c.said), std::string::npos) << c.what << ": " << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << c.what << ": " << err;
  }
}

TEST_F(IniDamageTest, SectionsBeyondTheBoundAreDropped) {
  std::string junk = "[Will]\nWill=3\n";
  for (int i = 0; i < 2000; ++i) junk += "[J" + std::to_string(i) + "]\nk=1\n";
  put("Orvane.ini", junk + "; end of store\n");
  std::string err;
  EXPECT_EQ(reopenedWill(err), 3);
  EXPECT_NE(err.find("Orvane.ini holds more than 512 sections"), std::string::npos) << err;
  testing::internal::CaptureStderr();
  store_.open("Orvane.ini");
  testing::internal::GetCapturedStderr();
  EXPECT_TRUE(store_.keyExists("J510", "k"));
  EXPECT_FALSE(store_.keyExists("J511", "k"));  // the 513th section
  EXPECT_FALSE(store_.keyExists("J1999", "k"));
  store_.discard();
}

// Deleting sections leaves the others where they were, in a store of many
// sections as of few; the places left are dropped without a trace.
TEST_F(IniDamageTest, SectionDeletesKeepTheRestInOrder) {
  store_.open("Orvane.ini");
  for (int i = 0; i < 400; ++i) store_.writeReal("S" + std::to_string(i), "k", i);
  // Three of every four go, enough for the places left to be dropped.
  for (int i = 0; i < 400; ++i)
    if (i % 4 != 1) store_.sectionDelete("S" + std::to_string(i));
  store_.writeReal("S0", "k", -1);  // written again: at the end, as a new one
  for (int i = 1; i < 400; i += 4) EXPECT_EQ(store_.readReal("S" + std::to_string(i), "k", -5), i);
  EXPECT_FALSE(store_.keyExists("S2", "k"));
  ASSERT_TRUE(store_.close());
  std::string expected;
  for (int i = 1; i < 400; i += 4) expected += "[S" + std::to_string(i) + "]\nk=" + std::to_string(i) + "\n\n";
  expected += "[S0]\nk=-1\n";
  EXPECT_EQ(slurp("Orvane.ini"), storetext::Committed(expected));
}

TEST_F(IniDamageTest, OpenBackupAndSetAside) {
  commitTwice();
  ASSERT_TRUE(store_.openBackup("Orvane.ini"));
  EXPECT_EQ(store_.readReal("Will", "Will", -1), 1);
  store_.discard();
  // Kept aside whole, under free names; an earlier damaged copy stays.
  put("Orvane.ini.damaged", "older");
  const auto kept = store_.setAside("Orvane.ini");
  EXPECT_EQ(kept, (std::vector<std::string>{"Orvane.ini.damaged.1", "Orvane.ini.bak.damaged"}));
  EXPECT_FALSE(store_.fileOccupied("Orvane.ini"));
  EXPECT_FALSE(store_.fileOccupied("Orvane.ini.bak"));
  EXPECT_EQ(slurp("Orvane.ini.damaged"), "older");
  EXPECT_NE(slurp("Orvane.ini.damaged.1").find("Will=2"), std::string::npos);
  EXPECT_FALSE(store_.openBackup("Orvane.ini"));  // no backup left
  EXPECT_FALSE(store_.isOpen());
  // A directory is moved aside as well.
  fs::create_directory(dir_ / "Orvane.ini");
  EXPECT_EQ(store_.setAside("Orvane.ini", false), (std::vector<std::string>{"Orvane.ini.damaged.2"}));
  EXPECT_TRUE(fs::is_directory(dir_ / "Orvane.ini.damaged.2"));
}

}  // namespace
