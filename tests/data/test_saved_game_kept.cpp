// A saved game is never silently replaced: a running store that start-up
// cannot use loads its whole backup, and when neither copy holds a game it
// can load, both are kept aside before the new game writes. Damaged numbers
// of the settings store are mended as they are read and written back, and
// what stands at its name but is no readable file is kept aside.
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
    CommitRunningStore(*o.s->g, o.s->ini);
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
    CommitRunningStore(*o.s->g, o.s->ini);
    CommitRunningStore(*o.s->g, o.s->ini);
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

// A settings value read at start-up (READ gives it; GuideOn is the guide
// room's own read, through the same mending).
double StartupValue(StartedOver& o, const std::string& section, const std::string& key) {
  Global& g = *o.s->g;
  if (key == "Diamond") return g.DiamondV;
  if (key == "SoundOn") return g.SoundOnKey;
  if (section == "HighScoreScore") return g.Meta.HighScoreScoreL[static_cast<std::size_t>(std::stoi(key))];
  double v = -99;
  testing::internal::CaptureStderr();
  WithSettingsStore(g, o.s->ini, true, [&](eng::IniStore& s) { v = ReadSetting(s, section, key, 1); });
  o.err += testing::internal::GetCapturedStderr();
  return v;
}

// Damaged numbers are mended as they are read, reported, and written back by
// that same access, so that the next start finds them whole and says
// nothing. Crystals below zero are a debt the compass may run up, kept as
// they are; only crystals that are no number are mended.
TEST(SettingsStore, DamagedNumbersAreMendedReportedAndWrittenBack) {
  struct Case {
    const char* section;
    const char* key;
    const char* stored;
    double read;
    bool reported;
  } const cases[] = {
      {"Velmorrow", "Diamond", "nan", 15, true},     {"Velmorrow", "Diamond", "-inf", 15, true},
      {"Velmorrow", "Diamond", "7x", 15, true},      {"Velmorrow", "Diamond", "-3", -3, false},
      {"Velmorrow", "Diamond", "-1", -1, false},     {"HighScoreScore", "0", "nan", 0, true},
      {"HighScoreScore", "4", "inf", 0, true},       {"HighScoreScore", "2", "-5", 0, true},
      {"SoundOn", "SoundOn", "nan", 1, true},        {"SoundOn", "SoundOn", "7x", 1, true},
      {"Velmorrow", "GuideOn", "inf", 1, true},      {"Velmorrow", "GuideOn", "7x", 1, true},
  };
  for (const Case& c : cases) {
    const std::string what = std::string(c.section) + " " + c.key + "=" + c.stored;
    const std::string named = std::string("OrvaneOpen.ini: [") + c.section + "] " + c.key + " holds";
    StartedOver o;
    WriteFile(o.save / "OrvaneOpen.ini",
              storetext::Committed(std::string("[") + c.section + "]\n" + c.key + "=" + c.stored + "\n"));
    o.start();
    EXPECT_EQ(StartupValue(o, c.section, c.key), c.read) << what;
    EXPECT_EQ(o.err.find(named) != std::string::npos, c.reported) << what << ": " << o.err;
    o.s->ini.flush();  // as the next frame does
    o.s->ini.discard();
    // On disk now as it was read; the next start reads it alike, silently.
    {
      eng::IniStore disk(o.save);
      disk.open("OrvaneOpen.ini");
      EXPECT_EQ(disk.readReal(c.section, c.key, -99), c.read) << what;
      disk.discard();
    }
    StartedOver again;
    again.save = o.save;
    again.start();
    EXPECT_EQ(StartupValue(again, c.section, c.key), c.read) << what;
    EXPECT_EQ(again.err, "") << what;
    again.s->ini.discard();
  }
}

// Something at the settings file's name that is no readable file is moved
// aside and reported, not written over unseen; a whole backup is loaded in
// its place, and the crystals spent afterwards are on disk.
TEST(SettingsStore, WhatIsNoReadableFileIsKeptAsideAndReported) {
  for (const Spoil& c : kSpoils) {
    const std::string what = c.what;
    if (what != "a directory" && what != "a FIFO" && what != "a link to a device") continue;
    for (const bool backup : {false, true}) {
      SCOPED_TRACE(what + (backup ? ", with a whole backup" : ""));
      StartedOver o;
      WriteFile(o.save / "OrvaneOpen.ini", "[Velmorrow]\nDiamond=4\n; end of store\n");
      if (backup) WriteFile(o.save / "OrvaneOpen.ini.bak", "[Velmorrow]\nDiamond=3\n; end of store\n");
      c.change(o.save / "OrvaneOpen.ini");
      const auto kind = fs::symlink_status(o.save / "OrvaneOpen.ini").type();
      o.start();
      EXPECT_EQ(o.s->g->DiamondV, backup ? 3 : 15);
      EXPECT_NE(o.err.find("OrvaneOpen.ini is no readable file; what stood there is kept as OrvaneOpen.ini.damaged"),
                std::string::npos)
          << o.err;
      EXPECT_EQ(fs::symlink_status(o.save / "OrvaneOpen.ini.damaged").type(), kind);
      StoreSetting(*o.s->g, o.s->ini, "Velmorrow", "Diamond", o.s->g->DiamondV - 1);
      o.s->ini.flush();  // as the next frame does
      EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(o.save / "OrvaneOpen.ini")));
      EXPECT_NE(ReadFile(o.save / "OrvaneOpen.ini").find("Diamond=" + std::to_string(backup ? 2 : 14)),
                std::string::npos);
      o.s->ini.discard();
    }
  }
}

}  // namespace
