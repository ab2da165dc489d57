// Start-up (the twelve real data files and the country table), a full save
// and a load of the running game.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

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
  g.OrvaneGameInforG.noteChanged();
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

// A row as a computer country's is some way into a game: two dozen
// resources, a dozen and a half techs, a few industries, troops and
// buildings, about 250 keys in all; most numbers whole, as in a real save.
void PopulateLong(Global& g) {
  Populate(g);
  for (int r = 0; r < g.CountryNumberV; ++r) {
    CountryRow& row = g.OrvaneGameInforG[r];
    row.ResourceIndexL.clear();
    for (int j = 0; j < 25; ++j) row.ResourceIndexL.push_back("Resource" + std::to_string(j));
    row.ResourceL.assign(25, 120 + r);
    row.ResourceL[0] = 659.9999999999961;
    row.ResourceRateL.assign(25, 1);
    row.ResourceRateL[0] = 3.9600514796038198;
    row.TechIndexL.clear();
    for (int j = 0; j < 17; ++j) row.TechIndexL.push_back("Tech" + std::to_string(j));
    row.TechLvL.assign(17, 3);
    row.TechBuildingIndexL.assign(13, "Workshop");
    row.IndustryIndexL.assign(11, "Mill");
    row.IndustryProductivityL.assign(11, 2);
    row.TroopsL.assign(7, 40);
    row.TroopsClassIndexL.assign(6, "Warriors");
    row.HappyL.assign(6, 50);
    row.PopulationL.assign(6, 1000);
    row.HappyProvideL.assign(6, 3);
    row.ElementsL.assign(4, 2);
  }
}

// One country row saved into the open running store after a full save, as
// a computer country's technology level-up does: row after row, each list
// as long as the store already holds it.
void BM_RowSave(benchmark::State& state) {
  fs::path save = SaveDir("row");
  Global g;
  eng::IniStore ini(save);
  eng::Random random(1);
  BuildSharedState(g, ini, random, DataDir());
  PopulateLong(g);
  TurnSaveSc(g, ini);
  ini.flush();
  int row = 0;
  for (auto _ : state) {
    SaveSubSc(g, ini, row);
    row = (row + 1) % g.CountryNumberV;
  }
  ini.discard();
  fs::remove_all(save);
}
// The fastest of seven: the machine's load varies from run to run.
double Fastest(const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); }
BENCHMARK(BM_RowSave)->Unit(benchmark::kMicrosecond)->Repetitions(7)->ComputeStatistics("min", Fastest);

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
