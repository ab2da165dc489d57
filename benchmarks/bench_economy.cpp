// One economy pass of every country and one territory pass, on the shipped
// data from a new game played a few turns in.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "data/startup.h"
#include "economy/economy.h"
#include "engine/ini_store.h"
#include "engine/random.h"
#include "map/territory.h"

namespace {

// The machine is shared with other work: the fastest of several runs is the
// figure that speaks for the code.
double Fastest(const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); }

struct Running {
  Global g;
  eng::Random rng{3};
  std::filesystem::path dir = std::filesystem::temp_directory_path() / "orvane_bench_economy";
  eng::IniStore ini{dir};
  Running() {
    std::filesystem::create_directories(dir);
    BuildSharedState(g, ini, rng, std::filesystem::path(ORVANE_ASSET_DIR) / "data");
    ini.discard();
    g.MyCountryV = g.OrvaneGameInforG[0].CountryNameV;
    g.GameStartKey = 1;
    g.QuestCountNumberV = 10;
    econ::ResourcePeriodSc(g);
    for (int i = 0; i < 10; ++i) turn();
  }
  ~Running() { std::filesystem::remove_all(dir); }
  void turn() {
    g.TurnStartKey = 1;
    MapSystemStepSc(g, rng);
    g.TurnStartKey = 0;
    g.TradeResourceL.clear();
    g.TradeCountriesLL.clear();
  }
};

void BM_EconomyPass(benchmark::State& state) {
  Running run;
  for (auto _ : state) {
    EconomyPassSc(run.g, run.rng);
    run.g.TradeResourceL.clear();
    run.g.TradeCountriesLL.clear();
  }
}
BENCHMARK(BM_EconomyPass)->Unit(benchmark::kMicrosecond)->Repetitions(7)->ComputeStatistics("min", Fastest);

void BM_TerritoryPass(benchmark::State& state) {
  Running run;
  for (auto _ : state) MapSystemStepSc(run.g, run.rng);
}
BENCHMARK(BM_TerritoryPass)->Unit(benchmark::kMicrosecond)->Repetitions(7)->ComputeStatistics("min", Fastest);

}  // namespace
