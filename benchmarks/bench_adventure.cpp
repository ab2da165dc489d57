// One frame of the adventure room with three monsters and eighteen finds in
// flight over the chest board (the adventure's bag full, so none is taken),
// on the shipped data as France. Reports the allocations per frame.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

#include "adventure/adventure_room.h"
#include "bench_game.h"
#include "data/game.h"
#include "engine/engine.h"

long long AllocationCount();

namespace {

struct Adventure : BenchSession {
  Adventure() : BenchSession("adventure", 4) {
    if (status != 0) std::fprintf(stderr, "set-up failed: %s\n", out.str().c_str());
    eng::Engine& e = game->engine();
    Global& g = game->global();
    g.Adventure.QuestRoomStartKey = 0;  // no opening dialogue
    e.gotoRoom("AdventureRoom");
    e.runFrame();
    while (e.count("AdventureMonO") < 3) e.create("AdventureMonO", 120, 312.5, "MonLayer");
    for (eng::Handle h : e.all("AdventureMonO")) e.get<AdventureMonO>(h)->HpV = 1e12;
    g.Adventure.MainKingHpV = 1e15;
    g.Adventure.ChestIndexL.assign(18, "Bronze Dagger");
    e.create("AdventureChestBoardO", 180, 100, "GameChestBoardLayer");
    e.create("AdventureBagO", 180, 300, "GameChestBoardLayer");
    g.Adventure.MainItemsTemporaryBagL.assign(40, "Leather Vest");
  }
  // Sets every find flying from its cell again.
  void fling() {
    eng::Engine& e = game->engine();
    int n = 0;
    for (double id : game->global().Adventure.ChestItemIDL) {
      auto* t = e.get<AdventureItemO>(eng::Handle{static_cast<std::uint64_t>(id)});
      if (!t) continue;
      t->x = 80 + 40 * (n % 6);
      t->y = 60 + 40 * (n / 6);
      t->MovingSpeedV = t->speed = 3;
      t->direction = t->MoveAngleV = 20.0 * n;
      t->MovingKey = 1;
      ++n;
    }
  }
};

void BM_AdventureFrame(benchmark::State& state) {
  Adventure a;
  eng::Engine& e = a.game->engine();
  a.fling();
  for (int i = 0; i < 3; ++i) e.runFrame();
  const long long before = AllocationCount();
  std::int64_t frames = 0;
  for (auto _ : state) {
    if (++frames % 60 == 0) a.fling();
    e.runFrame();
  }
  state.counters["allocs"] =
      benchmark::Counter(static_cast<double>(AllocationCount() - before), benchmark::Counter::kAvgIterations);
  state.counters["finds"] = static_cast<double>(a.game->global().Adventure.ChestItemIDL.size());
  state.counters["monsters"] = e.count("AdventureMonO");
}
BENCHMARK(BM_AdventureFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
