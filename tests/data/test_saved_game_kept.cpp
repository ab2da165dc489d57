// A saved game is never silently replaced: a running store that start-up
// cannot use loads its whole backup, and when neither copy holds a game it
// can load, both are kept aside before the new game writes. Damaged numbers
// of the settings store are mended as they are read.
#include <sys/stat.h>

#include <cmath>
#include <functional>

#include "data/stores.h"
#include "data_fixture.h"
#include "../engine/store_text.h"

namespace {

// A whole store of Korea at TURN, as the game commits it.
std::string KoreaStore(int turn) {
  return storetext::Committed(
      "[OrvaneStart]\nOrvaneStart=1\n[OrvaneMyCountryIndexV]\nOrvaneMyCountryIndexV=KOR\n[TurnNumber]\nTurnNumber=" +
      std::to_string(turn) + "\n");
}

// What stands at "Orvane.ini" after one change to the whole store of turn 5.
struct Spoil {
  const char* what;
  std::function<void(const fs::path&)> change;
};

void Replace(const fs::path& p, const std::string& from, const std::string& to) {
  std::string t = ReadFile(p);
  t.replace(t.find(from), from.size(), to);
  WriteFile(p, t);
}

const Spoil kSpoils[] = {
    {"OrvaneStart damaged", [](const fs::path& p) { Replace(p, "OrvaneStart=1", "OrvaneStart=1x"); }},
    {"OrvaneStart's section lost", [](const fs::path& p) { Replace(p, "[OrvaneStart]\nOrvaneStart=1\n", ""); }},
    {"a player country not in the data",
     [](const fs::path& p) { Replace(p, "OrvaneMyCountryIndexV=KOR", "OrvaneMyCountryIndexV=ZZZ"); }},
    {"an empty player country", [](const fs::path& p) { Replace(p, "OrvaneMyCountryIndexV=KOR", "OrvaneMyCountryIndexV="); }},
    {"invalid bytes for the player country",
     [](const fs::path& p) { Replace(p, "OrvaneMyCountryIndexV=KOR", "OrvaneMyCountryIndexV=\xFF\xFE"); }},
    {"missing", [](const fs::path& p) { fs::remove(p); }},
    {"a directory", [](const fs::path& p) { fs::remove(p); fs::create_directory(p); }},
    {"a FIFO", [](const fs::path& p) { fs::remove(p); ::mkfifo(p.c_str(), 0600); }},
    {"a link to a device", [](const fs::path& p) { fs::remove(p); fs::create_symlink("/dev/zero", p); }},
};

struct StartedOver {
  fs::path save = FreshDir("save");
  std::unique_ptr<Started> s;
  std::string err;
  void start() {
    testing::internal::CaptureStderr();
    s = std::make_unique<Started>(save);
    err = testing::internal::GetCapturedStderr();
  }
};

TEST(SavedGame, AnUnusableStoreLoadsTheWholeBackup) {
  for (const Spoil& c : kSpoils) {
    StartedOver o;
    WriteFile(o.save / "Orvane.ini.bak", KoreaStore(4));
    WriteFile(o.save / "Orvane.ini", KoreaStore(5));
    c.change(o.save / "Orvane.ini");
    o.start();
    ASSERT_FALSE(o.s->result.fatal) << c.what;
    EXPECT_EQ(o.s->g->OrvaneStartKey, 1) << c.what << ": " << o.err;
    EXPECT_EQ(o.s->result.newGameButton, true) << c.what;
    EXPECT_NE(o.err.find("loading its backup Orvane.ini.bak"), std::string::npos) << c.what << ": " << o.err;
    LoadSc(*o.s->g, o.s->ini);
    EXPECT_EQ(o.s->g->TurnNumberV, 4) << c.what;
    EXPECT_EQ(o.s->g->MyCountryV, "Korea") << c.what;
    // The next commit writes a regular store again.
    CommitRunningStore(o.s->ini);
    o.s->ini.flush();  // as the next frame does
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(o.save / "Orvane.ini"))) << c.what;
    EXPECT_NE(ReadFile(o.save / "Orvane.ini").find("TurnNumber=4"), std::string::npos) << c.what;
    o.s->ini.discard();
  }
}

TEST(SavedGame, WithoutAWholeBackupTheFilesAreKeptAside) {
  for (const Spoil& c : kSpoils) {
    if (std::string(c.what) == "missing") continue;  // nothing to keep: a first run
    StartedOver o;
    WriteFile(o.save / "Orvane.ini.bak", "[OrvaneStart]\nOrvaneStart=1\n");  // cut short
    WriteFile(o.save / "Orvane.ini", KoreaStore(5));
    c.change(o.save / "Orvane.ini");
    const bool regular = fs::is_regular_file(fs::symlink_status(o.save / "Orvane.ini"));
    const std::string damaged = regular ? ReadFile(o.save / "Orvane.ini") : "";
    o.start();
    EXPECT_EQ(o.s->g->OrvaneStartKey, 0) << c.what;
    EXPECT_NE(o.err.find("kept as Orvane.ini.damaged, Orvane.ini.bak.damaged; a new game starts"), std::string::npos)
        << c.what << ": " << o.err;
    // The new game's commits leave both kept files as they were.
    o.s->ini.writeReal("TurnNumber", "TurnNumber", 1);
    CommitRunningStore(o.s->ini);
    CommitRunningStore(o.s->ini);
    o.s->ini.discard();
    const auto kept = fs::symlink_status(o.save / "Orvane.ini.damaged");
    EXPECT_TRUE(fs::exists(kept)) << c.what;
    EXPECT_EQ(fs::is_regular_file(kept), regular) << c.what;
    if (regular) {
      EXPECT_EQ(ReadFile(o.save / "Orvane.ini.damaged"), damaged) << c.what;
    }
    EXPECT_EQ(ReadFile(o.save / "Orvane.ini.bak.damaged"), "[OrvaneStart]\nOrvaneStart=1\n") << c.what;
  }
}

TEST(SavedGame, ANewStoreStartsANewGameSilently) {
  // A store of a run that never chose a country, with or without a backup.
  StartedOver o;
  WriteFile(o.save / "Orvane.ini", storetext::Committed("[GameStartRandomV]\nGameStartRandomV=2\n"));
  o.start();
  EXPECT_EQ(o.s->g->OrvaneStartKey, 0);
  EXPECT_EQ(o.err, "");
  EXPECT_FALSE(fs::exists(o.save / "Orvane.ini.damaged"));
  o.s->ini.discard();
}

TEST(SettingsStore, DamagedNumbersAreMendedAndReported) {
  struct Case {
    const char* line;  // in its section
    const char* section;
    std::function<double(const Global&)> read;
    double mended;
  } const cases[] = {
      {"Diamond=nan", "Velmorrow", [](const Global& g) { return g.DiamondV; }, 15},
      {"Diamond=-inf", "Velmorrow", [](const Global& g) { return g.DiamondV; }, 15},
      {"Diamond=-3", "Velmorrow", [](const Global& g) { return g.DiamondV; }, 0},
      {"Diamond=7x", "Velmorrow", [](const Global& g) { return g.DiamondV; }, 15},
      {"0=nan", "HighScoreScore", [](const Global& g) { return g.Meta.HighScoreScoreL[0]; }, 0},
      {"4=inf", "HighScoreScore", [](const Global& g) { return g.Meta.HighScoreScoreL[4]; }, 0},
      {"SoundOn=nan", "SoundOn", [](const Global& g) { return g.SoundOnKey; }, 1},
  };
  for (const auto& c : cases) {
    StartedOver o;
    WriteFile(o.save / "OrvaneOpen.ini", storetext::Committed(std::string("[") + c.section + "]\n" + c.line + "\n"));
    o.start();
    EXPECT_EQ(c.read(*o.s->g), c.mended) << c.line;
    const std::string key = std::string(c.line).substr(0, std::string(c.line).find('='));
    EXPECT_NE(o.err.find(std::string("OrvaneOpen.ini: [") + c.section + "] " + key + " holds"), std::string::npos)
        << c.line << ": " << o.err;
    // What is written back is the mended value.
    StoreSetting(o.s->ini, "Velmorrow", "Diamond", o.s->g->DiamondV);
    StoreSetting(o.s->ini, "SoundOn", "SoundOn", o.s->g->SoundOnKey);
    StoreHighScores(*o.s->g, o.s->ini);
    o.s->ini.flush();  // as the next frame does
    const std::string written = ReadFile(o.save / "OrvaneOpen.ini");
    EXPECT_EQ(written.find("nan"), std::string::npos) << c.line << ": " << written;
    EXPECT_EQ(written.find("inf"), std::string::npos) << c.line << ": " << written;
    o.s->ini.discard();
  }
}

}  // namespace
