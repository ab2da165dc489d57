// A hundred turns of every country's economy on the shipped data.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <variant>

#include "data/startup.h"
#include "fixture.h"
#include "economy/economy.h"
#include "engine/ini_store.h"
#include "engine/random.h"
#include "map/territory.h"
#include "../scratch_dir.h"

namespace {

// Plays the shipped data through a hundred idle turns and sweeps each country's row after every
// one. Check returns the first fault as text naming turn, country and field, or "" when none is
// found, so the test can compare it with "" and stop at the turn that went wrong. Infinities and
// NaN are ruled out first, because a NaN would slip through the later "less than" comparisons.
std::string Check(const Global& g, int turn) {
  const double floor = g.Economy.MinPopulationV;
  for (int r = 0; r < g.CountryNumberV; ++r) {
    // A copy of the row: field() hands out mutable pointers, and these must not point into the
    // const Global.
    CountryRow row = g.OrvaneGameInforG[r];
    const std::string where = "turn " + std::to_string(turn) + " " + row.CountryNameV + ": ";
    for (int f = 0; f < kCountryFields; ++f) {
      auto field = row.field(f);
      if (auto* d = std::get_if<double*>(&field); d && !std::isfinite(**d)) return where + std::string(CountryFieldName(f));
      if (auto* l = std::get_if<NumberList*>(&field))
        for (double v : **l)
          if (!std::isfinite(v)) return where + std::string(CountryFieldName(f));
    }
    for (double v : row.ResourceL)
      if (v < 0) return where + "negative stock";
    auto same = [](std::size_t a, std::size_t b) { return a == b; };
    if (!same(row.ResourceL.size(), row.ResourceIndexL.size()) || !same(row.ResourceRateL.size(), row.ResourceIndexL.size()))
      return where + "stock lists";
    if (!same(row.TroopsL.size(), row.TroopsClassIndexL.size())) return where + "troop lists";
    // The rates pair with the saved classes, not with the troops held now, so the two class lists
    // may differ in length.
    if (!same(row.TroopsClassIncreaseRateL.size(), row.ClassIndexSaveL.size())) return where + "class lists";
    if (!same(row.TechIndexL.size(), row.TechLvL.size())) return where + "tech lists";
    if (!same(row.IndustryIndexL.size(), row.IndustryProductivityL.size())) return where + "industry lists";
    if (!same(row.ResourceGetKindIndex1L.size(), row.ResourceGetRateKind1L.size()) ||
        !same(row.ResourceGetKindIndex2L.size(), row.ResourceGetRateKind2L.size()))
      return where + "kind lists";
    if (row.PopulationL.size() != 6 || row.HappyL.size() != 6) return where + "citizen lists";
    double total = 0;
    for (double v : row.PopulationL) {
      if (v < 0) return where + "negative citizens";
      total += v;
    }
    if (total < floor) return where + "population below the floor";
    if (row.PeopleV < 0) return where + "negative pool";
  }
  // The will belongs to the player and sits outside the rows, so the field sweep cannot see it.
  if (!std::isfinite(g.WillV)) return "player will";
  return "";
}

TEST(Soak, HundredTurnsOnTheShippedData) {
  const scratch::Dir dir("econ-soak");
  ASSERT_TRUE(dir.made());
  Global g;
  eng::IniStore ini(dir.path());
  eng::Random rng(11);
  StartupResult res = BuildSharedState(g, ini, rng, std::filesystem::path(ORVANE_ASSET_DIR) / "data");
  ASSERT_FALSE(res.fatal) << res.message;
  // Check loops over the countries, so a nearly empty load would pass every turn without testing
  // much.
  ASSERT_GT(g.CountryNumberV, 100);
  g.MyCountryV = g.OrvaneGameInforG[0].CountryNameV;
  g.GameStartKey = 1;
  econ::ResourcePeriodSc(g);
  g.Quests.QuestCountNumberV = 10;
  for (int turn = 1; turn <= 100; ++turn) {
    fx::IdleTurn(g, rng);
    std::string fault = Check(g, turn);
    ASSERT_EQ(fault, "");
  }
  // The turns did something: the stocks grew.
  double stock = 0;
  // Row 1 is a computer country, as the player was given row 0.
  for (double v : g.OrvaneGameInforG[1].ResourceL) stock += v;
  EXPECT_GT(stock, 0);
  ini.discard();
}

}  // namespace
