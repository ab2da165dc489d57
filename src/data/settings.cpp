// The settings store: opened for one access at a time, with the running-game
// store closed (so committed) meanwhile and reopened afterwards.
#include <string>

#include "data/global.h"
#include "data/stored_values.h"
#include "data/stores.h"
#include "engine/ini_store.h"

bool WithSettingsStore(eng::IniStore& ini, bool onlyIfExists,
                       const std::function<void(eng::IniStore&)>& body) {
  const bool running = ini.isOpen() && ini.openName() == kRunningStore;
  // Both commits go to the writer thread as the next frame begins; a
  // failure is reported then.
  if (ini.isOpen()) ini.closeDeferred();
  bool ran = false;
  if (!onlyIfExists || ini.fileExists(kSettingsStore)) {
    ini.open(kSettingsStore);
    body(ini);
    ini.closeDeferred();
    ran = true;
  }
  if (running) ini.open(kRunningStore);
  return ran;
}

void StoreSetting(eng::IniStore& ini, std::string_view section, std::string_view key, double value) {
  WithSettingsStore(ini, false, [&](eng::IniStore& s) { s.writeReal(section, key, value); });
}

// Every number of the settings store is a switch, a count of crystals, a
// tutorial step or a score: none is negative or not finite. A damaged one is
// mended as it is read (NaN crystals would buy boosts without end, a NaN
// score would keep a won game out of the table) and reported.
void ReadStartSettings(Global& g, eng::IniStore& ini) {
  WithSettingsStore(ini, false, [&g](eng::IniStore& s) {
    DamageReport damage(std::string{kSettingsStore});
    auto num = [&](std::string_view section, std::string_view key, double def) {
      return StoredNumber(s, damage, section, key, def, kSetting);
    };
    g.SoundOnKey = num("SoundOn", "SoundOn", 1);
    g.SpeedUpKey = num("SpeedUpOn", "SpeedUpOn", 1);
    g.MusicOnKey = num("MusicOn", "MusicOn", 1);
    g.DiamondV = num("Velmorrow", "Diamond", g.DiamondStartV);
    for (int i = 0; i < 5; ++i) {
      const std::string k = std::to_string(i);
      g.Meta.HighScoreScoreL.push_back(num("HighScoreScore", k, 0));
      g.Meta.HighScoreNameL.push_back(s.readString("HighScoreName", k, "-1"));
      g.Meta.HighScoreCountryL.push_back(s.readString("HighScoreCountry", k, "-1"));
    }
  });
}

double ReadSetting(const eng::IniStore& s, std::string_view section, std::string_view key, double def) {
  DamageReport damage(std::string{kSettingsStore});
  return StoredNumber(s, damage, section, key, def, kSetting);
}

void StoreHighScores(const Global& g, eng::IniStore& ini) {
  WithSettingsStore(ini, false, [&g](eng::IniStore& s) {
    for (std::size_t i = 0; i < g.Meta.HighScoreScoreL.size(); ++i)
      s.writeReal("HighScoreScore", std::to_string(i), g.Meta.HighScoreScoreL[i]);
    for (std::size_t i = 0; i < g.Meta.HighScoreNameL.size(); ++i)
      s.writeString("HighScoreName", std::to_string(i), g.Meta.HighScoreNameL[i]);
    for (std::size_t i = 0; i < g.Meta.HighScoreCountryL.size(); ++i)
      s.writeString("HighScoreCountry", std::to_string(i), g.Meta.HighScoreCountryL[i]);
  });
}
