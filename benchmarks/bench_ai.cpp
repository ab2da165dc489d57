// The player's figures filled into the country-AI controller before each
// computer capital's step (twice per capital and turn), on the shipped data.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "ai/ai_system.h"
#include "data/startup.h"
#include "engine/ini_store.h"
#include "engine/random.h"
#include "map/territory.h"

namespace {

void BM_AITechMyInformation(benchmark::State& state) {
  Global g;
  eng::Random rng{3};
  const auto dir = std::filesystem::temp_directory_path() / "orvane_bench_ai";
  std::filesystem::create_directories(dir);
  eng::IniStore ini{dir};
  BuildSharedState(g, ini, rng, std::filesystem::path(ORVANE_ASSET_DIR) / "data");
  ini.discard();
  g.MyCountryV = "France";
  g.GameStartKey = 1;
  MapSystemStepSc(g, rng);
  AISystemO ai;
  for (auto _ : state) {
    AITechMyInformationSc(g, ai);
    benchmark::DoNotOptimize(ai.MyTroopPeopleV);
  }
  state.counters["techs"] = static_cast<double>(ai.MyTechIndexL.size());
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_AITechMyInformation)->Unit(benchmark::kNanosecond);

}  // namespace
