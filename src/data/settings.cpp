// The settings store: opened for one access at a time, with the running-game
// store closed (so committed) meanwhile and reopened afterwards; in the
// computer's half the running store stays open, unwritten.
#include <cstdio>
#include <string>
#include <vector>

#include "data/global.h"
#include "data/stored_values.h"
#include "data/stores.h"
#include "engine/ini_store.h"

namespace {

// Opens the settings file in S (unless ONLYIFEXISTS and it is missing), runs
// BODY and closes it. What stands at its name and is no readable file would
// be written over unseen by the close: it is moved aside first and
// reported, as the running store's is at start-up.
bool Access(eng::IniStore& s, bool onlyIfExists, const std::function<void(eng::IniStore&)>& body,
            bool deferred = false) {
  if (onlyIfExists && !s.fileExists(kSettingsStore)) return false;
  s.open(kSettingsStore);
  if (s.openProblem() == eng::IniStore::kNoReadableFile) {
    const std::string name(kSettingsStore);
    const std::vector<std::string> kept = s.setAside(kSettingsStore, false);
    if (kept.empty())
      std::fprintf(stderr, "orvane: %s is no readable file and could not be moved aside (%s)\n", name.c_str(),
                   s.lastError().c_str());
    else
      std::fprintf(stderr,
                   "orvane: %s is no readable file; what stood there is kept as %s, and the settings are "
                   "written anew\n",
                   name.c_str(), kept.front().c_str());
  }
  body(s);
  if (deferred) s.closeDeferred();
  else s.close();  // a store of its own, gone at the end of the access
  return true;
}

}  // namespace

bool WithSettingsStore(const Global& g, eng::IniStore& ini, bool onlyIfExists,
                       const std::function<void(eng::IniStore&)>& body) {
  const bool running = ini.isOpen() && ini.openName() == kRunningStore;
  if (running && ComputersHalf(g)) {
    // Closing the running store would commit the half-done turn. A commit
    // of the settings file still waiting to be written lands first, so that
    // this store reads it as it is meant to stand.
    ini.flushName(kSettingsStore);
    eng::IniStore settings(ini.directory());
    settings.setStrict(ini.strict());
    return Access(settings, onlyIfExists, body);
  }
  // Both commits go to the writer thread as the next frame begins; a
  // failure is reported then.
  if (ini.isOpen()) ini.closeDeferred();
  const bool ran = Access(ini, onlyIfExists, body, true);
  if (running) ini.open(kRunningStore);
  return ran;
}

void StoreSetting(const Global& g, eng::IniStore& ini, std::string_view section, std::string_view key,
                  double value) {
  WithSettingsStore(g, ini, false, [&](eng::IniStore& s) { s.writeReal(section, key, value); });
}

// Every number of the settings store is a switch, a tutorial step, a score
// or the crystals. None is not finite, and none but the crystals, which the
// compass and the sold-out restore may spend into debt, is negative. A
// damaged one is mended as it is read (NaN crystals would buy boosts without
// end, a NaN score would keep a won game out of the table), reported, and
// written back by this access's close.
void ReadStartSettings(Global& g, eng::IniStore& ini) {
  WithSettingsStore(g, ini, false, [&g](eng::IniStore& s) {
    DamageReport damage(std::string{kSettingsStore});
    auto num = [&](std::string_view section, std::string_view key, double def) {
      return StoredNumber(s, damage, section, key, def, kSetting);
    };
    g.SoundOnKey = num("SoundOn", "SoundOn", 1);
    g.SpeedUpKey = num("SpeedUpOn", "SpeedUpOn", 1);
    g.MusicOnKey = num("MusicOn", "MusicOn", 1);
    g.DiamondV = StoredNumber(s, damage, "Velmorrow", "Diamond", g.Meta.DiamondStartV, kCrystals);
    for (int i = 0; i < 5; ++i) {
      const std::string k = std::to_string(i);
      g.Meta.HighScoreScoreL.push_back(num("HighScoreScore", k, 0));
      g.Meta.HighScoreNameL.push_back(s.readString("HighScoreName", k, "-1"));
      g.Meta.HighScoreCountryL.push_back(s.readString("HighScoreCountry", k, "-1"));
    }
  });
}

double ReadSetting(eng::IniStore& s, std::string_view section, std::string_view key, double def) {
  DamageReport damage(std::string{kSettingsStore});
  return StoredNumber(s, damage, section, key, def, kSetting);
}

void StoreHighScores(const Global& g, eng::IniStore& ini) {
  WithSettingsStore(g, ini, false, [&g](eng::IniStore& s) {
    for (std::size_t i = 0; i < g.Meta.HighScoreScoreL.size(); ++i)
      s.writeReal("HighScoreScore", std::to_string(i), g.Meta.HighScoreScoreL[i]);
    for (std::size_t i = 0; i < g.Meta.HighScoreNameL.size(); ++i)
      s.writeString("HighScoreName", std::to_string(i), g.Meta.HighScoreNameL[i]);
    for (std::size_t i = 0; i < g.Meta.HighScoreCountryL.size(); ++i)
      s.writeString("HighScoreCountry", std::to_string(i), g.Meta.HighScoreCountryL[i]);
  });
}
