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
// True while the computer countries play their half of the turn. The open
// running store then holds a half-done turn (their level-ups are written
// into it as they happen), which only the hand-back's save commits, whole:
// a game killed in the half starts again from the turn as it was handed
// over. So no other commit runs meanwhile, and what the player changes in
// the half reaches the disk with that save.
bool ComputersHalf(const Global& g);
// Commit: close the store and open it again. The file is written by the
// writer thread as the next frame begins (or by the next call that reads
// the disk); a failure is reported on stderr. Nothing in the computer's
// half: the writes stay in the open copy for the hand-back's save.
void CommitRunningStore(const Global& g, eng::IniStore& ini);
// NEW GAME: removes "Orvane.ini" and drops its open copy unwritten. The store
// is left closed, so no settings access reopens or commits it; the next open
// starts empty.
void DeleteRunningStore(eng::IniStore& ini);
// One country row's keys into the open store; no commit.
void SaveSubSc(const Global& g, eng::IniStore& ini, int row);
// One key of a country row's sections written into the open running store
// (as writeReal and writeString do) by a writer other than SaveSubSc, such
// as AddClassSc. While the computers play their half it waits, as their
// single-row saves do, in order with them.
void WriteRowKey(const Global& g, eng::IniStore& ini, std::string_view section, std::string_view key, double value);
void WriteRowKey(const Global& g, eng::IniStore& ini, std::string_view section, std::string_view key,
                 std::string_view value);
// The full save: global keys, every country row, then a commit. Nothing at
// all while the game is over or in the computer's half (its own end, the
// hand-back, saves once the turn is the player's).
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
// store's is, and a failed one is reported. False when BODY did not run. In
// the computer's half the running store stays open and unwritten, and the
// settings file is reached through a store of its own, committed at once.
// Something standing at the settings file's name that is no readable file
// (a folder, a device) is moved aside, reported, and a whole settings file
// written in its place.
bool WithSettingsStore(const Global& g, eng::IniStore& ini, bool onlyIfExists,
                       const std::function<void(eng::IniStore&)>& body);
// Writes one number into the settings store by that discipline.
void StoreSetting(const Global& g, eng::IniStore& ini, std::string_view section, std::string_view key,
                  double value);
// Start-up's read (before the running store is open): the three switches,
// the crystals and the five high scores.
void ReadStartSettings(Global& g, eng::IniStore& ini);
// One number of the open settings store, mended (a non-finite or negative
// value reads DEF or 0), reported and written back as start-up's reads are.
double ReadSetting(eng::IniStore& settings, std::string_view section, std::string_view key, double def);
// The five high scores of each list, positions "0" to "4".
void StoreHighScores(const Global& g, eng::IniStore& ini);
