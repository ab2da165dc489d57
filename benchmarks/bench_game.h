#pragma once
// The benchmarks' common start: a new headless game of France on the shipped
// data, reached by taps through the guide, the title room and the country
// board, as a player starts one.
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>

#include "data/game.h"
#include "engine/script.h"
#include "map/map_script.h"

// TAG names the game's own fresh save folder; AFTER is a script run once the
// game has started (empty for none).
inline std::unique_ptr<Game> BenchGameOfFrance(const std::string& tag, std::string_view after = {}) {
  namespace fs = std::filesystem;
  GameOptions o;
  o.headless = true;
  o.seed = 3;
  o.saveDir = fs::temp_directory_path() / ("orvane-bench-" + tag + "-" + std::to_string(::getpid()));
  fs::remove_all(o.saveDir);
  fs::create_directories(o.saveDir);
  o.dataDir = fs::path(ORVANE_ASSET_DIR) / "data";
  o.assetDir = ORVANE_ASSET_DIR;
  auto game = std::make_unique<Game>(o);
  game->engine().start();
  std::ostringstream out;
  eng::ScriptRunner runner(game->engine(), out, out);
  AddMapScriptCommands(*game, runner);
  runner.runText(
      "frames 5\ntap 170 302\nframes 12\ntap 170 302\nuntil room == TitleRoom 400\nframes 3\n"
      "tap-instance StartO\nuntil room == room0 60\nframes 3\ntap-country France\nframes 1\n"
      "tap-instance YesBoardOCountrySelection\nframes 1\ntap-instance CONFIRMButtonO\nframes 3\n");
  if (!after.empty()) runner.runText(after);
  return game;
}
