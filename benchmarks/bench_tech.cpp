// One frame of the technology tree room with every card: each card's
// check ("OkKey") and its drawing (card, texts, button, arrows, frame), on
// the shipped data as France at the start of a game. Reports the
// allocations of that work per frame.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

#include "bench_game.h"
#include "data/game.h"
#include "engine/draw.h"
#include "tech/tech_room.h"

long long AllocationCount();

namespace {

struct TreeRoom : BenchSession {
  TreeRoom() : BenchSession("tech") {
    if (status == 0)
      status = run(R"(tap-instance ManagementO
frames 1
tap-instance TechnologyTreeButtonO
until room == TechTreeRoom 5
frames 3
pinch in 11
frames 4
)");
    if (status != 0) std::fprintf(stderr, "tree room set-up failed: %s\n", out.str().c_str());
  }
};

void BM_TreeRoomCardsFrame(benchmark::State& state) {
  TreeRoom t;
  eng::Engine& e = t.game->engine();
  Global& g = t.game->global();
  eng::Draw& d = e.draw();
  auto frame = [&] {
    d.beginFrame();
    for (eng::Handle h : g.Tech.TechItemsOL) {
      if (auto* c = e.get<TechItemO>(h)) {
        c->onStep();
        c->onDraw(d);
      }
    }
  };
  frame();
  const long long before = AllocationCount();
  for (auto _ : state) frame();
  state.counters["allocs"] =
      benchmark::Counter(static_cast<double>(AllocationCount() - before), benchmark::Counter::kAvgIterations);
  state.counters["cards"] = static_cast<double>(g.Tech.TechItemsOL.size());
}
BENCHMARK(BM_TreeRoomCardsFrame)->Unit(benchmark::kMicrosecond);

// The whole engine frame of the room, for comparison.
void BM_TreeRoomWholeFrame(benchmark::State& state) {
  TreeRoom t;
  for (auto _ : state) t.game->engine().runFrame();
}
BENCHMARK(BM_TreeRoomWholeFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
