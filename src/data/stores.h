#pragma once
// The two ini stores. "Orvane.ini" holds the running game and stays open for
// the whole run: writes change the open copy and a commit (close, reopen)
// writes the file. "OrvaneOpen.ini" holds settings that outlive a game and is
// opened for one short access at a time, with the running store closed.
#include <functional>
#include <string_view>

namespace eng { class IniStore; }
struct Global;

inline constexpr std::string_view kRunningStore = "Orvane.ini";
inline constexpr std::string_view kSettingsStore = "OrvaneOpen.ini";

// ---- Running-game store ----
// Commit: close the store and open it again. The file is written by the
// writer thread as the next frame begins (or by the next call that reads
// the disk); a failure is reported on stderr.
void CommitRunningStore(eng::IniStore& ini);
// NEW GAME: removes "Orvane.ini" and drops its open copy unwritten. The store
// is left closed, so no settings access reopens or commits it; the next open
// starts empty.
void DeleteRunningStore(eng::IniStore& ini);
// One country row's keys into the open store; no commit.
void SaveSubSc(const Global& g, eng::IniStore& ini, int row);
// The full save: global keys, every country row, then a commit. Nothing at
// all while the game is over.
void TurnSaveSc(const Global& g, eng::IniStore& ini);
// The 40 bag slots under "ItemsBag"; no commit.
void MainItemsBagSaveSc(const Global& g, eng::IniStore& ini);
// Reads the saved game from the open store into the shared state and the
// country table (which must hold its start values).
void LoadSc(Global& g, eng::IniStore& ini);

// ---- Settings store ----
// One access: the running store is closed (so committed) when it is open,
// the settings store opened (a reader with ONLYIFEXISTS skips a missing
// file), BODY run, the settings store closed, and the running store opened
// again when it was open before. Both commits are deferred as the running
// store's is, and a failed one is reported. False when BODY did not run.
bool WithSettingsStore(eng::IniStore& ini, bool onlyIfExists,
                       const std::function<void(eng::IniStore&)>& body);
// Writes one number into the settings store by that discipline.
void StoreSetting(eng::IniStore& ini, std::string_view section, std::string_view key, double value);
// Start-up's read (before the running store is open): the three switches,
// the crystals and the five high scores.
void ReadStartSettings(Global& g, eng::IniStore& ini);
// One number of the open settings store, mended (a non-finite or negative
// value reads DEF or 0) and reported as start-up's reads are.
double ReadSetting(const eng::IniStore& settings, std::string_view section, std::string_view key, double def);
// The five high scores of each list, positions "0" to "4".
void StoreHighScores(const Global& g, eng::IniStore& ini);
