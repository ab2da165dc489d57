// The running-game store under a full save's load of keys.
#include <benchmark/benchmark.h>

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

}  // namespace
