// The enemy command's per-frame work in the battle room.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <sstream>

#include "army/army.h"
#include "battle/battle.h"
#include "bench_game.h"
#include "data/game.h"
#include "enemy/enemy.h"
#include "engine/script.h"
#include "map/map_script.h"

long long BenchAllocations();

namespace {

std::unique_ptr<Game> GameOfFrance(const char* tag) {
  auto game = BenchGameOfFrance(std::string("enemy") + tag);
  Global& g = game->global();
  g.country("France")->TroopsL = {1000};
  g.country("Germany")->TroopsL = {1000};
  g.SelectionCountryV = "Germany";
  g.MyCountryAttackKey = 1;
  return game;
}

// The enemy command's own work in one frame: the visible lists, the tactic
// switches, the commander pass and an order that re-forms the line of nine,
// with both sides' line and three commanders each on the field.
void BM_EnemyCommand(benchmark::State& state) {
  auto game = GameOfFrance("enemy");
  Global& g = game->global();
  eng::Engine& e = game->engine();
  e.gotoRoom("BattleR");
  e.runFrame();
  for (eng::Handle h : HandleList(g.EnemyAllOL)) e.destroy(h);
  e.runFrame();
  g.BattleStartStepV = 5;
  for (int k = 0; k < 12; ++k) {
    const double y = 112 + 28 * k;
    const bool line = k < 9;
    const double kind = line ? 1 : 2, rank = line ? 1 : k - 9 == 0 ? 0 : k - 8;
    MakeArmy(*game, 1, kind, rank, "Warriors", "Bow", 120, y);
    MakeArmy(*game, 0, kind, rank, "Warriors", "Bow", 260, y);
  }
  e.runFrame();
  g.BattleStartKey = 1;
  g.FomationReadyKey = 0;
  SystemO_Battle& sys = *e.get<SystemO_Battle>(e.first<SystemO_Battle>());
  sys.ai.AIBoss0Key = sys.ai.AIBoss2Key = sys.ai.AIBoss3Key = 1;
  // Each enemy commander carries a general, so the skill use test walks it.
  for (eng::Handle h : g.EnemyBossOL)
    if (ArmyO* a = e.get<ArmyO>(h)) a->ArmyUnitL = {"Spain"};
  sys.ReformationKey = 1;
  for (int i = 0; i < 60; ++i) {
    g.AIOperationKey = 1;
    sys.ReformationKey = 1;
    AISystemSc(*game, sys);
  }
  const long long before = BenchAllocations();
  for (auto _ : state) {
    g.AIOperationKey = 1;
    sys.ReformationKey = 1;
    AISystemSc(*game, sys);
    benchmark::DoNotOptimize(g.EnemyArmyPositionXL_Move.data());
  }
  state.counters["allocs"] =
      benchmark::Counter(static_cast<double>(BenchAllocations() - before), benchmark::Counter::kAvgIterations);
  state.counters["line"] = static_cast<double>(g.EnemyOL.size());
}
BENCHMARK(BM_EnemyCommand)->Unit(benchmark::kMicrosecond);

}  // namespace
