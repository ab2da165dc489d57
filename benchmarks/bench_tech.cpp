// One frame of the technology tree room with every card: each card's
// check ("OkKey") and its drawing (card, texts, button, arrows, frame), on
// the shipped data as France at the start of a game. Reports the
// allocations of that work per frame.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <sstream>
#include <memory>

#include "data/game.h"
#include "engine/draw.h"
#include "engine/script.h"
#include "map/map_script.h"
#include "tech/tech_room.h"

long long AllocationCount();

namespace {

struct TreeRoom {
  std::unique_ptr<Game> game;
  TreeRoom() {
    GameOptions o;
    o.headless = true;
    o.seed = 3;
    o.saveDir = std::filesystem::temp_directory_path() / "orvane_bench_tech";
    std::filesystem::remove_all(o.saveDir);  // a new game every time
    std::filesystem::create_directories(o.saveDir);
    o.dataDir = std::filesystem::path(ORVANE_ASSET_DIR) / "data";
    o.assetDir = ORVANE_ASSET_DIR;
    game = std::make_unique<Game>(o);
    game->engine().start();
    std::ostringstream out;
    eng::ScriptRunner runner(game->engine(), out, out);
    AddMapScriptCommands(*game, runner);
    const int status = runner.runText(R"(frames 5
tap 170 302
frames 12
tap 170 302
until room == TitleRoom 400
frames 3
tap-instance StartO
until room == room0 60
frames 3
tap-country France
frames 1
tap-instance YesBoardOCountrySelection
frames 1
tap-instance CONFIRMButtonO
frames 3
tap-instance ManagementO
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
    for (eng::Handle h : g.TechItemsOL) {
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
  state.counters["cards"] = static_cast<double>(g.TechItemsOL.size());
}
BENCHMARK(BM_TreeRoomCardsFrame)->Unit(benchmark::kMicrosecond);

// The whole engine frame of the room, for comparison.
void BM_TreeRoomWholeFrame(benchmark::State& state) {
  TreeRoom t;
  for (auto _ : state) t.game->engine().runFrame();
}
BENCHMARK(BM_TreeRoomWholeFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
