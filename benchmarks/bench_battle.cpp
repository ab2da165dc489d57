// The battle room: one frame of a running battle with 24 armies fighting
// (12 a side in melee, the castle shooting, the beat and the cell sweep
// running, the drawing recorded headless), and the room's set-up.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <sstream>

#include "army/army.h"
#include "battle/battle.h"
#include "bench_game.h"
#include "data/game.h"
#include "engine/script.h"
#include "map/map_script.h"

long long BenchAllocations();

namespace {

std::unique_ptr<Game> GameOfFrance(const char* tag) {
  return BenchGameOfFranceAttackingGermany(std::string("battle") + tag);
}

void Refill(Global& g, eng::Engine& e, eng::Handle castle) {
  for (const HandleList* l : {&g.ArmyAllOL, &g.EnemyAllOL})
    for (eng::Handle h : *l)
      if (ArmyO* a = e.get<ArmyO>(h)) a->HpV1 = a->HpV2 = a->MaxHpV1 = a->MaxHpV2 = 1000 * a->OneHpV1;
  if (auto* c = e.get<Castle_BattleRO>(castle)) c->HpV1 = c->HpV2 = c->MaxHpV1;
  g.WillV = g.EWillV = 1e9;
}

// One timed frame, kept out of line so that a profiler can count it alone
// (valgrind --tool=callgrind --toggle-collect='*TimedBattleFrame*').
[[gnu::noinline]] void TimedBattleFrame(Global& g, eng::Engine& e, eng::Handle castle) {
  Refill(g, e, castle);
  e.runFrame();
}

void BM_BattleFrame(benchmark::State& state) {
  auto game = GameOfFrance("frame");
  Global& g = game->global();
  eng::Engine& e = game->engine();
  e.gotoRoom("BattleR");
  e.runFrame();
  for (eng::Handle h : HandleList(g.EnemyAllOL)) e.destroy(h);
  e.runFrame();
  g.BattleStartStepV = 5;  // no deployment undo takes the main commanders
  // 12 pairs down the field, the lowest in the castle's range: nine line
  // pairs of swordsmen with archers behind, in melee or, every third pair,
  // shooting from 60 apart; three commander pairs in melee.
  for (int k = 0; k < 12; ++k) {
    const double y = 112 + 28 * k;
    const bool line = k < 9, shoot = line && k % 3 == 1;
    const double kind = line ? 1 : 2, rank = line ? 1 : k - 9 == 0 ? 0 : k - 8;
    MakeArmy(*game, 1, kind, rank, "Warriors", "Bow", 205, y);
    MakeArmy(*game, 0, kind, rank, "Warriors", "Bow", shoot ? 265 : 220, y);
  }
  e.runFrame();
  g.BattleStartStepV = 5;
  g.BattleStartKey = 1;
  g.FomationReadyKey = 0;
  const eng::Handle castle = e.first<Castle_BattleRO>();
  for (int i = 0; i < 300; ++i) {
    Refill(g, e, castle);
    e.runFrame();
  }
  const long long before = BenchAllocations();
  for (auto _ : state) TimedBattleFrame(g, e, castle);
  state.counters["allocs"] =
      benchmark::Counter(static_cast<double>(BenchAllocations() - before), benchmark::Counter::kAvgIterations);
  state.counters["armies"] = static_cast<double>(g.ArmyAllOL.size() + g.EnemyAllOL.size());
  state.counters["commands"] = static_cast<double>(e.draw().commands().size());
}
BENCHMARK(BM_BattleFrame)->Unit(benchmark::kMicrosecond);

// Entering the battle room: the 25 set-up steps, the field, the enemy side.
void BM_BattleSetUp(benchmark::State& state) {
  auto game = GameOfFrance("setup");
  eng::Engine& e = game->engine();
  Global& g = game->global();
  e.gotoRoom("BattleR");
  e.runFrame();
  for (auto _ : state) {
    state.PauseTiming();
    for (eng::Handle h : e.all()) e.destroy(h);
    e.runFrame();
    state.ResumeTiming();
    e.create<SystemO_Battle>(304, 236, kSkillEffectLayer);
    benchmark::DoNotOptimize(g.EnemyAllOL.size());
  }
}
BENCHMARK(BM_BattleSetUp)->Unit(benchmark::kMicrosecond);

}  // namespace
