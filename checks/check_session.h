#pragma once
// What the checks share: one headless game in process on the shipped data,
// with its own save folder and a script runner, started on a country by taps
// as a player starts one, and End Turn pressed until the player's turn comes
// back.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>

#include "data/game.h"
#include "data/global.h"
#include "engine/script.h"
#include "map/map_script.h"

namespace checks {

// The taps from the guide through the title room and the country board to a
// started game of COUNTRY, every countdown then answered.
inline std::string StartScript(std::string_view country) {
  return "frames 5\ntap 170 302\nframes 12\ntap 170 302\nuntil room == TitleRoom 400\nframes 3\n"
         "tap-instance StartO\nuntil room == room0 60\nframes 3\ntap-country " +
         std::string(country) +
         "\nframes 1\ntap-instance YesBoardOCountrySelection\nframes 1\n"
         "tap-instance CONFIRMButtonO\nframes 3\nexpect global.GameStartKey == 1\ncountdowns answer\n";
}

struct Session {
  std::unique_ptr<Game> game;
  std::ostringstream out;  // the runner's messages
  std::unique_ptr<eng::ScriptRunner> runner;

  Session(std::uint64_t seed, const std::filesystem::path& saveDir) {
    GameOptions o;
    o.headless = true;
    o.seed = seed;
    o.saveDir = saveDir;
    o.dataDir = std::filesystem::path(ORVANE_ASSET_DIR) / "data";
    o.assetDir = ORVANE_ASSET_DIR;
    game = std::make_unique<Game>(o);
    // A long game proves that every write the map watches is counted.
    game->global().OrvaneGameInforG.setCheckChanges(true);
    game->engine().start();
    runner = std::make_unique<eng::ScriptRunner>(game->engine(), out, out);
    AddMapScriptCommands(*game, *runner);
  }
  // True when every step of TEXT held; NAME names the script in messages.
  bool run(std::string_view text, const char* name = "check") { return runner->runText(text, name) == 0; }
  bool start(std::string_view country) { return run(StartScript(country), "start"); }
  Global& g() { return game->global(); }
  eng::Engine& engine() { return game->engine(); }
};

// Presses End Turn and runs frames until the player's next turn. False
// (with WHY) when the turn did not come round. EACH_FRAME, when given, runs
// after every frame.
inline bool EndTurn(Session& s, std::string& why, const std::function<void()>& eachFrame = {}) {
  const double turn = s.g().TurnNumberV;
  if (!s.run("tap-instance EndTurnO\n", "end turn")) {
    why = "no End Turn to press: " + s.out.str();
    return false;
  }
  for (int i = 0; i < 20000; ++i) {
    if (s.g().TurnNumberV != turn && s.g().Turn.MyTurnKey == 1) return true;
    s.runner->frames(1);  // through the runner, so held countdowns are answered
    if (eachFrame) eachFrame();
  }
  why = "the turn did not come back within 20000 frames";
  return false;
}

}  // namespace checks
