#pragma once
// The benchmarks' common start: a new headless game of France on the shipped
// data, reached by taps through the guide, the title room and the country
// board, as a player starts one.
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>

#include "data/game.h"
#include "engine/script.h"
#include "map/map_script.h"
#include "../tests/scratch_dir.h"

// A started game of France with its script runner, for benchmarks that run
// more script after the start. TAG names the game's own fresh save folder,
// removed again with the session while the session still holds the game
// (a game handed on keeps it until the process ends). Given a folder FROM
// holding a saved game, the session copies its files into its own folder
// and continues that game from the title room instead.
struct BenchSession {
  std::unique_ptr<Game> game;
  std::ostringstream out;  // the runner's messages, for a failed step's report
  std::unique_ptr<eng::ScriptRunner> runner;
  int status = 0;  // the start script's: 0 when every step held

  explicit BenchSession(const std::string& tag, std::uint64_t seed = 3, const std::filesystem::path& from = {}) {
    namespace fs = std::filesystem;
    GameOptions o;
    o.headless = true;
    o.seed = seed;
    o.saveDir = scratch::MakeDirInProcess("bench-" + tag);
    if (!from.empty())
      for (const auto& f : fs::directory_iterator(from))
        if (f.is_regular_file()) fs::copy_file(f.path(), o.saveDir / f.path().filename());
    o.dataDir = fs::path(ORVANE_ASSET_DIR) / "data";
    o.assetDir = ORVANE_ASSET_DIR;
    game = std::make_unique<Game>(o);
    game->engine().start();
    runner = std::make_unique<eng::ScriptRunner>(game->engine(), out, out);
    AddMapScriptCommands(*game, *runner);
    if (!from.empty()) {
      status = run("frames 5\ntap 170 302\nframes 12\ntap 170 302\nuntil room == TitleRoom 400\nframes 3\n"
                   "tap-instance StartO\nuntil room == room0 60\nframes 3\n");
      return;
    }
    status = run(
        "frames 5\ntap 170 302\nframes 12\ntap 170 302\nuntil room == TitleRoom 400\nframes 3\n"
        "tap-instance StartO\nuntil room == room0 60\nframes 3\ntap-country France\nframes 1\n"
        "tap-instance YesBoardOCountrySelection\nframes 1\ntap-instance CONFIRMButtonO\nframes 3\n");
  }
  ~BenchSession() {
    runner.reset();
    if (!game) return;
    const std::filesystem::path dir = game->options().saveDir;
    game.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  BenchSession(const BenchSession&) = delete;
  BenchSession& operator=(const BenchSession&) = delete;

  // The script's status: 0 when every step held.
  int run(std::string_view text) { return runner->runText(text); }
};

// The started game alone, its save folder left in place; AFTER is a script run
// once the game has started (empty for none).
inline std::unique_ptr<Game> BenchGameOfFrance(const std::string& tag, std::string_view after = {}) {
  BenchSession s(tag);
  if (!after.empty()) s.run(after);
  return std::move(s.game);
}

// The started game at war: France attacking Germany, each with one army of a
// thousand, ready for the battle room.
inline std::unique_ptr<Game> BenchGameOfFranceAttackingGermany(const std::string& tag) {
  auto game = BenchGameOfFrance(tag);
  Global& g = game->global();
  g.country("France")->TroopsL = {1000};
  g.country("Germany")->TroopsL = {1000};
  g.SelectionCountryV = "Germany";
  g.MyCountryAttackKey = 1;
  return game;
}
