#pragma once
// Start-up: the title room's controller builds the whole shared state once per
// run, in a fixed order, and prepares a game for the map room.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "data/data_files.h"

namespace eng { class IniStore; class Random; }
struct Global;

struct StartupHooks {
  // Creates the NEW GAME button (the running store records a game).
  std::function<void()> createNewGameButton;
  // Plays a music track once.
  std::function<void(const std::string&)> playTrack;
};

struct StartupResult {
  std::vector<DataFileReport> files;  // in load order
  bool newGameButton = false;
  // Missing data files: the game cannot run. The message names them.
  bool fatal = false;
  std::string message;
  // Problems that did not stop start-up (a file longer than its grid).
  std::vector<std::string> warnings;
};

// The creation sequence of the title room's controller, steps 1 to 9. The
// store INI is left open on "Orvane.ini".
StartupResult BuildSharedState(Global& g, eng::IniStore& ini, eng::Random& random,
                               const std::filesystem::path& dataDir, const StartupHooks& hooks = {});

// Whether the open running store records a game this data can continue
// (its "OrvaneStart" is 1 and its player country is one of the data's). A
// store that is damaged, unreadable or names an unknown country is replaced
// by its backup when the backup holds such a game; when neither does, both
// files are kept aside under new names before a new game writes. Each case
// is reported on stderr. The store is left open on "Orvane.ini".
bool CheckRunningStore(const Global& g, eng::IniStore& ini);

// Step 1 alone: constant tables and start values.
void SetConstantTables(Global& g);
// The data tables (step 7), the tables derived from them and the country
// table (step 8).
std::vector<DataFileReport> LoadDataTables(Global& g, const std::filesystem::path& dataDir);
void BuildCountryTable(Global& g);

// The empty battle lists.
void BattleVariablesSc(Global& g);
// A game begins: the player's colour leaves the colour list, a game runs.
void GameStartSc(Global& g);
