// The running-game store under a full save's load of keys.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/ini_store.h"
#include "../tests/scratch_dir.h"

namespace {

void BM_IniFullSave(benchmark::State& state) {
  const scratch::Dir dir("bench-ini");
  eng::IniStore store(dir.path());
  for (auto _ : state) {
    store.open("Orvane.ini");
    for (int row = 0; row < 200; ++row)
      for (int f = 0; f < 100; ++f)
        store.writeReal("GameInfor_F" + std::to_string(f), std::to_string(row) + "_" + std::to_string(f),
                        row * 0.5 + f);
    benchmark::DoNotOptimize(store.close());
  }
}
BENCHMARK(BM_IniFullSave)->Unit(benchmark::kMillisecond);

// A full save deletes and writes again the sections of its open lists: in a
// store of ARG sections each such pair costs the same, however many there
// are (no section after it moves).
void BM_IniSectionDelete(benchmark::State& state) {
  std::string folder = (std::filesystem::temp_directory_path() / "orvane-bench-delete-XXXXXX").string();
  if (::mkdtemp(folder.data()) == nullptr) return state.SkipWithError("no scratch folder");
  eng::IniStore store(folder);  // nothing is committed: the store stays in memory
  store.open("Orvane.ini");
  const int sections = static_cast<int>(state.range(0));
  for (int i = 0; i < sections; ++i) store.writeReal("S" + std::to_string(i), "k", i);
  const std::string name = "S0";
  for (auto _ : state) {
    store.sectionDelete(name);
    store.writeReal(name, "k", 1);
  }
  store.discard();
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_IniSectionDelete)->Arg(64)->Arg(300000)->Unit(benchmark::kNanosecond);

}  // namespace
