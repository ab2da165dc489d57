// Quest making at End Turn for a 1-land and a 150-land empire, and one frame
// of the trade offers' auction clock with 16 open offers, on the shipped
// data. Each reports the allocations of one iteration; the clock's frame
// makes none in its steady state.
#include <benchmark/benchmark.h>


#include "bench_game.h"
#include "data/game.h"
#include "economy/tables.h"
#include "quests/quest_making.h"
#include "quests/trade_fail.h"

long long AllocationCount();  // bench_economy.cpp

namespace {

struct Session : BenchSession {
  Session() : BenchSession("quests") {}
  Global& g() { return game->global(); }
  // The player holds its own land and the first N - 1 others.
  void lands(int n) {
    CountryRow& me = *g().country(g().MyCountryV);
    NameList l{g().MyCountryV};
    for (int r = 0; r < g().CountryNumberV && static_cast<int>(l.size()) < n; ++r)
      if (g().OrvaneGameInforG[r].CountryNameV != g().MyCountryV) l.push_back(g().OrvaneGameInforG[r].CountryNameV);
    me.OcupationCountriesL = l;
    g().OrvaneGameInforG.noteChanged();
  }
};

void BM_MakeQuests(benchmark::State& state) {
  Session s;
  s.lands(static_cast<int>(state.range(0)));
  long long allocs = 0;
  for (auto _ : state) {
    const long long before = AllocationCount();
    MakeQuestsSc(*s.game);
    allocs = AllocationCount() - before;
    benchmark::DoNotOptimize(s.g().Quests.QuestsIDL.data());
  }
  state.counters["allocations"] = static_cast<double>(allocs);
  state.counters["slots"] = static_cast<double>(s.g().Quests.QuestsIDL.size());
}
BENCHMARK(BM_MakeQuests)->Arg(1)->Arg(150)->Unit(benchmark::kMicrosecond);

void BM_AuctionClockFrame(benchmark::State& state) {
  Session s;
  s.lands(16);
  MakeQuestsSc(*s.game);
  Global& g = s.g();
  // Every offer open, in the player's turn after the grace, its price high
  // enough to keep falling; the sell-out chance is the turn's 0.004 a frame.
  std::size_t open = 0;
  auto reopen = [&] {
    open = 0;
    for (std::size_t i = 0; i < g.Quests.QuestsIDL.size(); ++i)
      if (g.Quests.QuestsIDL[i] == 1) {
        g.Quests.QuestSoldOutL[i] = 0;
        g.Quests.QuestChangeNumberL1[i] = 1e300;
        ++open;
      }
  };
  reopen();
  g.Turn.MyTurnKey = 1;
  g.Quests.QuestChangeKeyTunr1 = 1;
  g.Quests.QuestChangeEndFrameV = 0;
  // A frame in which an offer sells out serves its buyers (an event, not the
  // steady state); the allocations are counted over the other frames.
  long long allocs = 0, frames = 0, sales = 0;
  for (auto _ : state) {
    const long long before = AllocationCount();
    quests::AuctionClockStep(*s.game);
    const long long made = AllocationCount() - before;
    state.PauseTiming();
    bool sold = false;
    for (std::size_t i = 0; i < g.Quests.QuestsIDL.size(); ++i)
      if (g.Quests.QuestsIDL[i] == 1 && g.Quests.QuestSoldOutL[i] != 0) sold = true;
    if (sold) {
      ++sales;
      reopen();
    } else {
      allocs += made;
      ++frames;
    }
    state.ResumeTiming();
  }
  state.counters["open offers"] = static_cast<double>(open);
  state.counters["sell-out frames"] = static_cast<double>(sales);
  state.counters["allocations per steady frame"] =
      frames ? static_cast<double>(allocs) / static_cast<double>(frames) : 0;
}
BENCHMARK(BM_AuctionClockFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
