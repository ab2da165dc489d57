// Start-up (the twelve real data files and the country table), a full save
// and a load of the running game.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "data/global.h"
#include "data/startup.h"
#include "data/stores.h"
#include "engine/ini_store.h"
#include "engine/random.h"
#include "../tests/scratch_dir.h"

namespace {

namespace fs = std::filesystem;

fs::path DataDir() { return fs::path(ORVANE_ASSET_DIR) / "data"; }

fs::path SaveDir(const char* tag) { return scratch::MakeDirInProcess(std::string("bench") + tag); }

// A running game with a filled table: every country with a few entries in
// each list, as after some turns.
void Populate(Global& g) {
  for (int r = 0; r < g.CountryNumberV; ++r) {
    CountryRow& row = g.OrvaneGameInforG[r];
    row.OcupationCountriesL = {row.CountryNameV};
    row.NeighbouringL = row.ONeighbouringL;
    row.UnitsL = {row.CountryNameV};
    row.ResourceIndexL = row.ProductionResourceL;
    row.ResourceL.assign(row.ResourceIndexL.size(), 120.5);
    row.ResourceRateL.assign(row.ResourceIndexL.size(), 1.25);
  }
  g.Map.MyCountryIndexV = g.OrvaneGameInforG[0].CountryIndexV;
}

void BM_StartUp(benchmark::State& state) {
  fs::path save = SaveDir("start");
  for (auto _ : state) {
    Global g;
    eng::IniStore ini(save);
    eng::Random random(1);
    StartupResult r = BuildSharedState(g, ini, random, DataDir());
    benchmark::DoNotOptimize(r.fatal);
    ini.discard();
  }
  fs::remove_all(save);
}
BENCHMARK(BM_StartUp)->Unit(benchmark::kMillisecond);

void BM_FullSave(benchmark::State& state) {
  fs::path save = SaveDir("save");
  Global g;
  eng::IniStore ini(save);
  eng::Random random(1);
  BuildSharedState(g, ini, random, DataDir());
  Populate(g);
  for (auto _ : state) TurnSaveSc(g, ini);
  ini.discard();
  fs::remove_all(save);
}
BENCHMARK(BM_FullSave)->Unit(benchmark::kMillisecond);

void BM_Load(benchmark::State& state) {
  fs::path save = SaveDir("load");
  {
    Global g;
    eng::IniStore ini(save);
    eng::Random random(1);
    BuildSharedState(g, ini, random, DataDir());
    Populate(g);
    ini.writeString("OrvaneMyCountryIndexV", "OrvaneMyCountryIndexV", g.Map.MyCountryIndexV);
    TurnSaveSc(g, ini);
    ini.close();
  }
  Global g;
  eng::IniStore ini(save);
  eng::Random random(1);
  BuildSharedState(g, ini, random, DataDir());
  const Global fresh = g;
  for (auto _ : state) {
    state.PauseTiming();
    g = fresh;  // every load starts from the start values
    state.ResumeTiming();
    LoadSc(g, ini);
  }
  ini.discard();
  fs::remove_all(save);
}
BENCHMARK(BM_Load)->Unit(benchmark::kMillisecond);

}  // namespace
