// The two remnant routines that run in play: the conference offers of an
// End Turn for a 150-land empire, and the duel focus score of one melee
// strike, which must not allocate.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include "bench_game.h"
#include "data/game.h"
#include "engine/script.h"
#include "map/map_script.h"
#include "remnant/conference.h"
#include "army/focus_scores.h"

long long BenchAllocations();

namespace {

std::unique_ptr<Game> GameOfFrance() {
  auto game = BenchGameOfFrance("remnant");
  return game;
}

void BM_MakeConference150Lands(benchmark::State& state) {
  auto game = GameOfFrance();
  Global& g = game->global();
  CountryRow& fr = *g.country("France");
  fr.OcupationCountriesL.resize(1);
  for (int i = 1; i < 150; ++i) fr.OcupationCountriesL.push_back("Land" + std::to_string(i));
  g.OrvaneGameInforG.noteChanged();
  g.TurnNumberV = 3;
  // As the quest maker leaves it in play: its last quest a trade offer.
  econ::QuestAmount maker;
  maker.QuestKindV = 1;
  maker.OcupationCountriesLC = 150;
  maker.HeldIndexL = &fr.ResourceIndexL;
  for (auto _ : state) {
    remnant::MakeConferenceSc(*game, maker);
    benchmark::DoNotOptimize(g.Remnant.ConferenceQuestIDL.data());
  }
  state.counters["offers"] = static_cast<double>(g.Remnant.ConferenceIDL.size());
}
BENCHMARK(BM_MakeConference150Lands)->Unit(benchmark::kMicrosecond);

struct DuelArmy {
  double ArmyInteractionScoreV = 0, BossV = 1;
  eng::Handle AttackOID, self;
  eng::Handle handle() const { return self; }
};

void BM_FocusSc2PerStrike(benchmark::State& state) {
  DuelArmy a{0, 0, eng::Handle{2}, eng::Handle{1}}, b{0, 2, eng::Handle{1}, eng::Handle{2}};
  const long long before = BenchAllocations();
  long long strikes = 0;
  for (auto _ : state) {
    a.ArmyInteractionScoreV = 0;
    army::FocusSc2(a, b);
    benchmark::DoNotOptimize(a.ArmyInteractionScoreV);
    ++strikes;
  }
  state.counters["allocs_per_strike"] =
      strikes ? static_cast<double>(BenchAllocations() - before) / static_cast<double>(strikes) : 0;
}
BENCHMARK(BM_FocusSc2PerStrike);

}  // namespace
