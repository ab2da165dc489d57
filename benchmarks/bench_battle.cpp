// The battle room: one frame of a running battle of 12 to 96 armies
// (half a side, in melee and shooting, the castle shooting, the beat and
// the cell sweep running, the drawing recorded headless), and the room's set-up.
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
  for (const HandleList* l : {&g.Battle.ArmyAllOL, &g.Battle.EnemyAllOL})
    for (eng::Handle h : *l)
      if (ArmyO* a = e.get<ArmyO>(h)) a->HpV1 = a->HpV2 = a->MaxHpV1 = a->MaxHpV2 = 1000 * a->OneHpV1;
  if (auto* c = e.get<Castle_BattleRO>(castle)) c->HpV1 = c->HpV2 = c->MaxHpV1;
  g.WillV = g.Battle.EWillV = 1e9;
}

// One timed frame, kept out of line so that a profiler can count it alone
// (valgrind --tool=callgrind --toggle-collect='*TimedBattleFrame*').
[[gnu::noinline]] void TimedBattleFrame(Global& g, eng::Engine& e, eng::Handle castle) {
  Refill(g, e, castle);
  e.runFrame();
}

// Arg: the armies on the field, half a side. Pairs stand in rows of twelve
// down the field, the rows' groups side by side across it; the last three
// pairs are commander pairs, the others line pairs of swordsmen with
// archers behind, in melee or, every third pair, shooting from 60 apart.
// At 24 armies: one group, the lowest pair in the castle's range.
void BM_BattleFrame(benchmark::State& state) {
  auto game = GameOfFrance(("frame" + std::to_string(state.range(0))).c_str());
  Global& g = game->global();
  eng::Engine& e = game->engine();
  e.gotoRoom("BattleR");
  e.runFrame();
  for (eng::Handle h : HandleList(g.Battle.EnemyAllOL)) e.destroy(h);
  e.runFrame();
  g.Battle.BattleStartStepV = 5;  // no deployment undo takes the main commanders
  const int pairs = static_cast<int>(state.range(0) / 2);
  const int groups = (pairs + 11) / 12;
  for (int k = 0; k < pairs; ++k) {
    const int row = k % 12, group = k / 12;
    const double y = 112 + 28 * row, dx = 66 * group - 33 * (groups - 1);
    const bool line = k < pairs - 3, shoot = line && k % 3 == 1;
    const int boss = k - (pairs - 3);  // 0: the main commander, 1 and 2 the others
    const double kind = line ? 1 : 2, rank = line ? 1 : boss == 0 ? 0 : boss + 1;
    MakeArmy(*game, 1, kind, rank, "Warriors", "Bow", 205 + dx, y);
    MakeArmy(*game, 0, kind, rank, "Warriors", "Bow", (shoot ? 265 : 220) + dx, y);
  }
  e.runFrame();
  g.Battle.BattleStartStepV = 5;
  g.Battle.BattleStartKey = 1;
  g.Battle.FomationReadyKey = 0;
  const eng::Handle castle = e.first<Castle_BattleRO>();
  for (int i = 0; i < 300; ++i) {
    Refill(g, e, castle);
    e.runFrame();
  }
  const long long before = BenchAllocations();
  for (auto _ : state) TimedBattleFrame(g, e, castle);
  state.counters["allocs"] =
      benchmark::Counter(static_cast<double>(BenchAllocations() - before), benchmark::Counter::kAvgIterations);
  state.counters["armies"] = static_cast<double>(g.Battle.ArmyAllOL.size() + g.Battle.EnemyAllOL.size());
  state.counters["commands"] = static_cast<double>(e.draw().commands().size());
}
BENCHMARK(BM_BattleFrame)->Arg(12)->Arg(24)->Arg(48)->Arg(96)->Unit(benchmark::kMicrosecond);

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
    benchmark::DoNotOptimize(g.Battle.EnemyAllOL.size());
  }
}
BENCHMARK(BM_BattleSetUp)->Unit(benchmark::kMicrosecond);

}  // namespace
