// One frame of the map room with a game running: every marker's update and
// drawing commands, the HUD and the world under them.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>

#include "alloc_count.h"
#include "bench_game.h"
#include "data/game.h"
#include "engine/sdl_backend.h"
#include "engine/script.h"
#include "map/map_script.h"

namespace {

std::unique_ptr<Game> RunningMap(const char* tag) {
  auto game = BenchGameOfFrance(std::string("map") + tag);
  return game;
}

// The view of a new game (680 x 1210); markers outside it hidden.
void BM_MapFrame(benchmark::State& state) {
  auto game = RunningMap("a");
  const long long before = AllocationCount();
  for (auto _ : state) game->engine().runFrame();
  state.counters["allocs"] =
      benchmark::Counter(static_cast<double>(AllocationCount() - before), benchmark::Counter::kAvgIterations);
  state.counters["markers"] = game->engine().count("CountryPointO");
}
BENCHMARK(BM_MapFrame)->Unit(benchmark::kMicrosecond);

// Every marker drawn: the speed-up switch off and the whole world in view.
void BM_MapFrameWholeWorld(benchmark::State& state) {
  auto game = RunningMap("b");
  game->global().SpeedUpKey = 0;
  eng::View& v = game->engine().view();
  v.x = 0;
  v.y = 0;
  v.w = 2034;  // near the zoom-out limit: most of the world in view
  v.h = 3620;
  const long long before = AllocationCount();
  for (auto _ : state) game->engine().runFrame();
  state.counters["allocs"] =
      benchmark::Counter(static_cast<double>(AllocationCount() - before), benchmark::Counter::kAvgIterations);
  state.counters["markers"] = game->engine().count("CountryPointO");
}
BENCHMARK(BM_MapFrameWholeWorld)->Unit(benchmark::kMicrosecond);

// The map room's own work of one frame, without the engine's loop around
// it: every instance's step and drawing handlers (markers, HUD, the world,
// the End Turn button or its wheel). Arg 0: the player's turn at the
// starting view; arg 1: the whole world in view while the computer
// countries act (the wheel turning). The allocations counter is per frame.
void BM_MapRoomHandlers(benchmark::State& state) {
  auto game = RunningMap(state.range(0) == 0 ? "d" : "e");
  eng::Engine& e = game->engine();
  if (state.range(0) == 1) {
    game->global().SpeedUpKey = 0;
    std::ostringstream out;
    eng::ScriptRunner runner(e, out, out);
    AddMapScriptCommands(*game, runner);
    runner.runText("tap-instance EndTurnO\nframes 20\n");
    eng::View& v = e.view();
    v.x = 0;
    v.y = 0;
    v.w = 2034;
    v.h = 3620;
    e.runFrame();
  }
  const std::vector<eng::Handle> live = e.all();
  eng::Draw& d = e.draw();
  auto frame = [&] {
    for (eng::Handle h : live)
      if (eng::Instance* i = e.get(h)) i->onStep();
    d.beginFrame();
    for (eng::Handle h : live)
      if (eng::Instance* i = e.get(h); i && i->visible) i->onDrawBegin(d);
    for (eng::Handle h : live)
      if (eng::Instance* i = e.get(h); i && i->visible) i->onDraw(d);
    d.setSpace(eng::Space::Gui);
    for (eng::Handle h : live)
      if (eng::Instance* i = e.get(h); i && i->visible) i->onDrawGui(d);
    d.setSpace(eng::Space::Room);
  };
  frame();  // storage for the commands is made once
  const long long before = AllocationCount();
  for (auto _ : state) frame();
  state.counters["allocs"] =
      benchmark::Counter(static_cast<double>(AllocationCount() - before), benchmark::Counter::kAvgIterations);
  state.counters["commands"] = static_cast<double>(d.commands().size());
}
BENCHMARK(BM_MapRoomHandlers)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The picture of one map frame painted whole on the offscreen back end (what
// a window pays on top of the frame itself when the view moves), at the
// starting view and zoomed out.
void BM_MapPicture(benchmark::State& state) {
  auto game = RunningMap("c");
  std::string err;
  auto backend = eng::MakeOffscreenBackend(game->engine().assets(), 1, err);
  if (!backend) {
    state.SkipWithError(err.c_str());
    return;
  }
  eng::Backend& b = *backend;
  game->engine().setBackend(std::move(backend));
  eng::View& v = game->engine().view();
  if (state.range(0) == 1) {
    game->global().SpeedUpKey = 0;
    v.x = 0;
    v.y = 0;
    v.w = 2034;
    v.h = 3620;
  }
  game->engine().runFrame();
  // The view moves by a unit and back every other frame: a frame equal to
  // the one before would be neither painted nor shown again, and one that
  // shares its start would paint only the rest; this one is painted whole.
  eng::View moved = v;
  moved.x += 1;
  bool odd = false;
  for (auto _ : state) {
    b.present(game->engine().draw(), odd ? moved : v, game->engine().room().background);
    odd = !odd;
  }
}
BENCHMARK(BM_MapPicture)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
