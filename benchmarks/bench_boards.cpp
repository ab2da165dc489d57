// The management and quest boards: making the Army tab's cards for ten
// classes and the Industry tab's cards of the largest group, and a map frame
// with the management board and its Draft menu open. Each reports the
// allocations of one iteration; a frame with a board standing open makes none
// of its own beyond the drawing commands' texts.
#include <benchmark/benchmark.h>

#include <map>

#include "bench_game.h"
#include "data/game.h"
#include "economy/boards.h"
#include "economy/tables.h"
#include "quests/quest_board.h"

long long AllocationCount();  // bench_economy.cpp

namespace {

struct Session : BenchSession {
  explicit Session(const char* tag) : BenchSession(std::string("boards-") + tag) {}
  Global& g() { return game->global(); }
  QuestBoardO* board() { return game->engine().get<QuestBoardO>(game->engine().first<QuestBoardO>()); }
  void clear(const char* kind) {
    for (eng::Handle h : game->engine().all(kind)) game->engine().destroy(h);
  }
};

// The player's classes become the first ten of the data.
void TenClasses(Global& g) {
  CountryRow& me = *g.country("France");
  const auto& t = econ::EconomyTables(g);
  me.TroopsClassIndexL.clear();
  me.TroopsL.clear();
  for (int k = 0; k < 10; ++k) {
    me.TroopsClassIndexL.push_back(t.classes[static_cast<std::size_t>(k)].Index);
    me.TroopsL.push_back(100);
  }
}

void BM_ArmyTabTenClasses(benchmark::State& state) {
  Session s("army");
  TenClasses(s.g());
  s.run("tap 137 489\nframes 1\n");
  QuestBoardO* b = s.board();
  const long long before = AllocationCount();
  for (auto _ : state) {
    MakeArmyCards(*s.game, b->handle(), b->c, b->OldResourceL, b->OldResourceIndexL, b->OldResourceRateL, 170, 279);
    s.clear("ArmyBuildingO");
  }
  state.counters["allocs"] =
      benchmark::Counter(static_cast<double>(AllocationCount() - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ArmyTabTenClasses)->Unit(benchmark::kMicrosecond);

void BM_IndustryTabLargestGroup(benchmark::State& state) {
  Session s("industry");
  // The player holds every industry of the data; the group with the most
  // industries is made.
  CountryRow& me = *s.g().country("France");
  std::map<std::string, int> groups;
  const auto& t = econ::EconomyTables(s.g());
  me.IndustryIndexL.clear();
  me.IndustryProductivityL.clear();
  for (std::size_t rec = 0; rec < t.industries.size(); ++rec) {
    const std::string& ind = t.industries[rec].Index;
    if (econ::InList(me.IndustryIndexL, ind)) continue;
    me.IndustryIndexL.push_back(ind);
    me.IndustryProductivityL.push_back(1);
    ++groups[s.g().IndustryRawG.at(static_cast<int>(rec), 2).text()];
  }
  std::string largest = "Resource1";
  for (const auto& [group, n] : groups)
    if (n > groups[largest]) largest = group;
  s.run("tap 137 489\nframes 1\n");
  s.g().Economy.IndustrySubKey = largest;
  QuestBoardO* b = s.board();
  const long long before = AllocationCount();
  for (auto _ : state) {
    MakeIndustryCards(*s.game, b->handle(), b->c, b->OldResourceL, b->OldResourceIndexL, b->OldResourceRateL, 170, 279);
    s.clear("IndustryBuildingO");
  }
  state.counters["allocs"] =
      benchmark::Counter(static_cast<double>(AllocationCount() - before), benchmark::Counter::kAvgIterations);
  state.counters["cards"] = groups[largest] + (largest == "Resource1" ? 1 : 0);
}
BENCHMARK(BM_IndustryTabLargestGroup)->Unit(benchmark::kMicrosecond);

// Board, strip, six row buttons, the People button and the class buttons,
// with the class sheet shown.
void BM_MapFrameManagementDraft(benchmark::State& state) {
  Session s("frame");
  TenClasses(s.g());
  eng::Engine& e = s.game->engine();
  // The same map frame without a board, for comparison.
  constexpr int kBaseFrames = 50;
  const long long base = AllocationCount();
  for (int i = 0; i < kBaseFrames; ++i) e.runFrame();
  state.counters["allocsWithoutBoard"] = static_cast<double>(AllocationCount() - base) / kBaseFrames;
  s.run("tap 203 489\nframes 1\ntap 145 406\nframes 1\ntap 85 259\nframes 2\n");
  const long long before = AllocationCount();
  for (auto _ : state) e.runFrame();
  state.counters["allocs"] =
      benchmark::Counter(static_cast<double>(AllocationCount() - before), benchmark::Counter::kAvgIterations);
  state.counters["boards"] = e.count("ManagementBoardO");
  state.counters["classButtons"] = e.count("ManageSubButtonO4_Foot");
}
BENCHMARK(BM_MapFrameManagementDraft)->Unit(benchmark::kMicrosecond);

}  // namespace
