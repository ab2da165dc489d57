// The computer half-turn as a new player's game runs it, headless and
// unpaced: from the End Turn tap to the hand-back, every frame of the map
// room included (markers, HUD, world, territory passes, the economy pass and
// the save). Each repetition is a new game of France played five turns; the
// start-up is outside the timed loop. Run with
//   ./build/orvane_bench --benchmark_filter=HalfTurn
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <vector>

#include "alloc_count.h"
#include "data/game.h"
#include "engine/script.h"
#include "map/map_script.h"

namespace {

namespace fs = std::filesystem;

double Fastest(const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); }

struct NewGame {
  fs::path dir = fs::temp_directory_path() / ("orvane-bench-turn-" + std::to_string(::getpid()));
  std::unique_ptr<Game> game;
  std::ostringstream out;
  std::unique_ptr<eng::ScriptRunner> runner;

  NewGame() {
    fs::remove_all(dir);
    fs::create_directories(dir);
    GameOptions o;
    o.headless = true;
    o.seed = 3;
    o.saveDir = dir;
    o.dataDir = fs::path(ORVANE_ASSET_DIR) / "data";
    o.assetDir = ORVANE_ASSET_DIR;
    game = std::make_unique<Game>(o);
    game->engine().start();
    runner = std::make_unique<eng::ScriptRunner>(game->engine(), out, out);
    AddMapScriptCommands(*game, *runner);
    run("frames 5\ntap 170 302\nframes 12\ntap 170 302\nuntil room == TitleRoom 400\nframes 3\n"
        "tap-instance StartO\nuntil room == room0 60\nframes 3\ntap-country France\nframes 1\n"
        "tap-instance YesBoardOCountrySelection\nframes 1\ntap-instance CONFIRMButtonO\nframes 3\n"
        // The computer's attacks hold the turn until answered.
        "countdowns answer\n");
  }
  ~NewGame() {
    game.reset();
    fs::remove_all(dir);
  }
  void run(const char* text) {
    if (runner->runText(text) != 0) throw std::runtime_error(out.str());
  }
  // End Turn, then frames until the turn is the player's again; the frames it took.
  int halfTurn() {
    const std::int64_t from = game->engine().frame();
    run("tap-instance EndTurnO\nuntil global.MyTurnKey == 1 5000\n");
    return static_cast<int>(game->engine().frame() - from);
  }
};

void BM_ComputerHalfTurn(benchmark::State& state) {
  NewGame g;
  long long frames = 0;
  const long long before = AllocationCount();
  for (auto _ : state) frames += g.halfTurn();
  const double n = static_cast<double>(state.iterations());
  state.counters["frames"] = static_cast<double>(frames) / n;
  state.counters["allocs"] = static_cast<double>(AllocationCount() - before) / n;
}
BENCHMARK(BM_ComputerHalfTurn)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5)
    ->Repetitions(3)
    ->ComputeStatistics("min", Fastest);

}  // namespace
