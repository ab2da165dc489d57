// The player's figures filled into the country-AI controller before each
// computer capital's step (twice per capital and turn), on the shipped data.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "ai/ai_system.h"
#include "data/startup.h"
#include "engine/ini_store.h"
#include "engine/random.h"
#include "map/territory.h"
#include "../tests/scratch_dir.h"

namespace {

void BM_AITechMyInformation(benchmark::State& state) {
  Global g;
  eng::Random rng{3};
  const scratch::Dir dir("bench-ai");
  eng::IniStore ini{dir.path()};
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
}
BENCHMARK(BM_AITechMyInformation)->Unit(benchmark::kNanosecond);

}  // namespace

// The undrawn half-turn (BM_ComputerHalfTurnUndrawn; the drawn one as a
// player meets it is BM_ComputerHalfTurn in bench_turn.cpp): one whole
// computer half-turn of every country on the shipped data, from
// End Turn to the hand-back (the economy pass and the hand-back's save
// included, up to the frame that writes that save to disk), every frame's
// logic of the map room unpaced and undrawn, with no attack on the player to
// hold it: at turn 1 of a seeded new game of France and at turn 50 of the
// same game (and at turns 100 and 300). Each run starts from the same
// state. "max_frame_ms" is the heaviest single frame's CPU time, with its
// phase, cursor and whether the economy pass ran in it; "max_capital_frame_ms"
// the heaviest frame of the capitals' research, building and war steps;
// "median_max_frame_ms" the median over the runs of each run's heaviest
// frame, which a stray slow frame on a busy machine does not move.
#include <algorithm>
#include <ctime>
#include <vector>

#include "alloc_count.h"
#include "bench_game.h"
#include "data/game.h"
#include "engine/script.h"

namespace {

double ThreadCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

void BM_ComputerHalfTurnUndrawn(benchmark::State& state) {
  {
    BenchSession s("half-turn", 11);
    if (s.status != 0) {
      state.SkipWithError(s.out.str().c_str());
      return;
    }
    Game& game = *s.game;
    eng::Engine& e = game.engine();
    eng::ScriptRunner& runner = *s.runner;
    Global& g = game.global();
    g.AttackRateV = 0;
    e.setDrawing(false);
    // Where the heaviest frame came: its phase and cursor before it ran.
    double worstPhase = -1, worstCursor = -1, worstEconomy = 0;
    double worstCapital = 0;  // the heaviest frame of the capitals' steps
    double worst = 0;  // the heaviest frame of all runs
    long long capitalAllocs = 0, capitalSteps = 0;  // in the capitals' frames of the timed runs
    bool timed = false;
    auto halfTurn = [&](double& heaviest, int& frames) {
      runner.runText("tap-instance EndTurnO\n");
      frames = 2;
      // On to the frame that takes the hand-back's save to disk (then its
      // landing is waited for, so that no frames spin while it writes).
      bool last = false;
      for (int f = 0; f < 20000 && !last; ++f) {
        last = g.Turn.MyTurnKey == 1;
        const double phase = g.Turn.MyBattleTurnKey, cursor = g.Turn.AICountryi, economy = g.Turn.TurnStartKey;
        // A capital's frame: the countries' phase, before the hand-back.
        const bool capitalFrame = timed && phase == 0 && g.Turn.MyTurnKey == 0;
        const long long allocs = AllocationCount();
        const double t0 = ThreadCpuMs();
        e.runFrame();
        const double ms = ThreadCpuMs() - t0;
        if (capitalFrame) capitalAllocs += AllocationCount() - allocs, ++capitalSteps;
        heaviest = std::max(heaviest, ms);
        if (ms > worst) worst = ms, worstPhase = phase, worstCursor = cursor, worstEconomy = economy;
        if (phase == 0) worstCapital = std::max(worstCapital, ms);
        ++frames;
      }
      e.ini().flush();
      runner.runText("frames 20\n");
    };
    int frames = 0;
    double warmUp = 0;
    while (g.TurnNumberV < static_cast<double>(state.range(0)) && g.GameOverKey == 0) halfTurn(warmUp, frames);
    const Global start = g;
    const eng::Random rng = e.random();
    worst = worstCapital = 0;
    timed = true;
    std::vector<double> runWorst;
    for (auto _ : state) {
      state.PauseTiming();
      g = start;
      e.random() = rng;
      state.ResumeTiming();
      double heaviest = 0;
      halfTurn(heaviest, frames);
      state.PauseTiming();
      runWorst.push_back(heaviest);
      state.ResumeTiming();
    }
    std::sort(runWorst.begin(), runWorst.end());
    state.counters["max_frame_ms"] = worst;
    state.counters["median_max_frame_ms"] = runWorst.empty() ? 0 : runWorst[runWorst.size() / 2];
    state.counters["frames"] = frames;
    state.counters["turn"] = start.TurnNumberV;
    state.counters["worst_phase"] = worstPhase;
    state.counters["max_capital_frame_ms"] = worstCapital;
    state.counters["worst_cursor"] = worstCursor;
    state.counters["worst_economy"] = worstEconomy;
    // Allocations per frame of a capital's internal affairs or war step.
    state.counters["capital_frame_allocs"] =
        capitalSteps == 0 ? 0 : static_cast<double>(capitalAllocs) / static_cast<double>(capitalSteps);
  }
}
BENCHMARK(BM_ComputerHalfTurnUndrawn)->Arg(1)->Arg(50)->Arg(100)->Arg(300)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

}  // namespace
