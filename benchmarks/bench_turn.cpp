// The computer half-turn as a new player's game runs it, headless and
// unpaced: from the End Turn tap to the hand-back, every frame of the map
// room included (markers, HUD, world, territory passes, the economy pass and
// the save). Each repetition is a new game of France played five turns; the
// start-up is outside the timed loop. Run with
//   ./build/orvane_bench --benchmark_filter=HalfTurn
#include <benchmark/benchmark.h>

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "alloc_count.h"
#include "bench_game.h"
#include "data/game.h"

namespace {

double Fastest(const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); }

struct NewGame : BenchSession {
  NewGame() : BenchSession("turn") {
    if (status != 0) throw std::runtime_error(out.str());
    // The computer's attacks hold the turn until answered.
    run("countdowns answer\n");
  }
  void run(const char* text) {
    if (BenchSession::run(text) != 0) throw std::runtime_error(out.str());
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
