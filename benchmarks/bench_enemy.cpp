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
  return BenchGameOfFranceAttackingGermany(std::string("enemy") + tag);
}

// The enemy command's own work in one frame: the visible lists, the tactic
// switches, the commander pass with its three commanders in path mode and an
// order that re-forms the line of nine, with both sides' line and three
// commanders each on the field.
void BM_EnemyCommand(benchmark::State& state) {
  auto game = GameOfFrance("enemy");
  Global& g = game->global();
  eng::Engine& e = game->engine();
  e.gotoRoom("BattleR");
  e.runFrame();
  for (eng::Handle h : HandleList(g.Battle.EnemyAllOL)) e.destroy(h);
  e.runFrame();
  g.Battle.BattleStartStepV = 5;
  for (int k = 0; k < 12; ++k) {
    const double y = 112 + 28 * k;
    const bool line = k < 9;
    const double kind = line ? 1 : 2, rank = line ? 1 : k - 9 == 0 ? 0 : k - 8;
    MakeArmy(*game, 1, kind, rank, "Warriors", "Bow", 120, y);
    MakeArmy(*game, 0, kind, rank, "Warriors", "Bow", 260, y);
  }
  e.runFrame();
  g.Battle.BattleStartKey = 1;
  g.Battle.FomationReadyKey = 0;
  SystemO_Battle& sys = *e.get<SystemO_Battle>(e.first<SystemO_Battle>());
  sys.ai.AIBoss0Key = sys.ai.AIBoss2Key = sys.ai.AIBoss3Key = 1;
  // Each enemy commander carries a general, so the skill use test walks it.
  for (eng::Handle h : g.Battle.EnemyBossOL)
    if (ArmyO* a = e.get<ArmyO>(h)) a->ArmyUnitL = {"Spain"};
  // The three enemy commanders in path mode: one sent across the field, one
  // onto a fellow commander (its goal blocked, so the ring of eight points is
  // tried) and one a short way; grids are laid and searched every pass.
  {
    const double mid = (g.Battle.BattleControlTopV + g.Battle.BattleControlBottomV) / 2;
    const double at[3][4] = {{300, mid - 48, 40, mid + 64}, {300, mid + 48, 200, mid}, {200, mid, 260, mid - 40}};
    for (std::size_t k = 0; k < g.Battle.EnemyBossOL.size() && k < 3; ++k)
      if (ArmyO* a = e.get<ArmyO>(g.Battle.EnemyBossOL[k])) {
        a->x = a->PreviousX = at[k][0];
        a->y = a->PreviousY = at[k][1];
        ArmyControlSc(*a, at[k][2], at[k][3]);
        sys.ai.ranks[enemy::EnemyMemory::RankIndex(a->BossV)].MovingKey_Path = 1;
      }
  }
  sys.ReformationKey = 1;
  for (int i = 0; i < 60; ++i) {
    g.Battle.AIOperationKey = 1;
    sys.ReformationKey = 1;
    AISystemSc(*game, sys);
  }
  const long long before = BenchAllocations();
  for (auto _ : state) {
    g.Battle.AIOperationKey = 1;
    sys.ReformationKey = 1;
    AISystemSc(*game, sys);
    benchmark::DoNotOptimize(g.Battle.EnemyArmyPositionXL_Move.data());
  }
  state.counters["allocs"] =
      benchmark::Counter(static_cast<double>(BenchAllocations() - before), benchmark::Counter::kAvgIterations);
  state.counters["line"] = static_cast<double>(g.Battle.EnemyOL.size());
  double paths = 0;
  for (const enemy::EnemyMemory::Rank& r : sys.ai.ranks) paths += r.MovingKey_Path;
  state.counters["pathMode"] = paths;
  double points = 0;
  for (eng::Handle h : g.Battle.EnemyBossOL)
    if (const ArmyO* a = e.get<ArmyO>(h)) points += static_cast<double>(a->path.size());
  state.counters["pathPoints"] = points;
}
BENCHMARK(BM_EnemyCommand)->Unit(benchmark::kMicrosecond);

}  // namespace
