// One economy pass of every country and one territory pass, on the shipped
// data from a new game played a few turns in. Each also reports how many
// allocations one pass makes once the game is running (the target is none).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <vector>

#include "alloc_count.h"
#include "data/startup.h"
#include "economy/economy.h"
#include "engine/ini_store.h"
#include "engine/random.h"
#include "map/territory.h"
#include "../tests/scratch_dir.h"

// Every allocation of this binary is counted, so that a benchmark can report
// the allocations of the work it times.
namespace {
std::atomic<long long> gAllocations{0};
}  // namespace

void* operator new(std::size_t n) {
  gAllocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
// The compiler cannot see that this operator new is the malloc behind these.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop
// The count so far, for the benchmarks of other files.
long long BenchAllocations() { return gAllocations.load(); }

// The allocations counted so far, for the other benchmarks of this binary.
long long AllocationCount() { return gAllocations.load(std::memory_order_relaxed); }

namespace {

// Allocations per iteration of the timed loop.
void ReportAllocations(benchmark::State& state, long long before) {
  state.counters["allocs"] =
      benchmark::Counter(static_cast<double>(gAllocations.load() - before), benchmark::Counter::kAvgIterations);
}

// The machine is shared with other work: the fastest of several runs is the
// figure that speaks for the code.
double Fastest(const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); }

struct Running {
  Global g;
  eng::Random rng{3};
  scratch::Dir dir{"bench-economy"};
  eng::IniStore ini{dir.path()};
  Running() {
    BuildSharedState(g, ini, rng, std::filesystem::path(ORVANE_ASSET_DIR) / "data");
    ini.discard();
    g.MyCountryV = g.OrvaneGameInforG[0].CountryNameV;
    g.GameStartKey = 1;
    g.Quests.QuestCountNumberV = 10;
    econ::ResourcePeriodSc(g);
    for (int i = 0; i < 10; ++i) turn();
  }
  void turn() {
    g.Turn.TurnStartKey = 1;
    MapSystemStepSc(g, rng);
    g.Turn.TurnStartKey = 0;
    g.Economy.TradeResourceL.clear();
    g.Economy.TradeCountriesLL.clear();
  }
};

void BM_EconomyPass(benchmark::State& state) {
  Running run;
  const long long before = gAllocations.load();
  for (auto _ : state) {
    EconomyPassSc(run.g, run.rng);
    run.g.Economy.TradeResourceL.clear();
    run.g.Economy.TradeCountriesLL.clear();
  }
  ReportAllocations(state, before);
}
BENCHMARK(BM_EconomyPass)->Unit(benchmark::kMicrosecond)->Repetitions(7)->ComputeStatistics("min", Fastest);

void BM_TerritoryPass(benchmark::State& state) {
  Running run;
  const long long before = gAllocations.load();
  for (auto _ : state) MapSystemStepSc(run.g, run.rng);
  ReportAllocations(state, before);
}
BENCHMARK(BM_TerritoryPass)->Unit(benchmark::kMicrosecond)->Repetitions(7)->ComputeStatistics("min", Fastest);

}  // namespace
