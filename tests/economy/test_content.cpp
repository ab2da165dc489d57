// The shipped data gives every country a livable start: whichever country
// the player picks, a month of idle turns keeps its citizens fed and its will
// positive, and its first turn already yields a resource and a luxury.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <type_traits>
#include <variant>

#include "data/startup.h"
#include "economy/economy.h"
#include "economy/tables.h"
#include "engine/ini_store.h"
#include "engine/random.h"
#include "fixture.h"
#include "map/territory.h"
#include "../build_kind.h"
#include "../scratch_dir.h"

namespace {

class ShippedData : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // Start-up writes its stores; they are not read again.
    const scratch::Dir dir("econ-content");
    base_ = new Global;
    if (!dir.made()) {
      fatal_ = "no scratch folder";
      return;
    }
    eng::IniStore ini(dir.path());
    eng::Random rng(5);
    StartupResult res = BuildSharedState(*base_, ini, rng, std::filesystem::path(ORVANE_ASSET_DIR) / "data");
    ini.discard();
    fatal_ = res.fatal ? res.message : "";
  }
  static void TearDownTestSuite() {
    delete base_;
    base_ = nullptr;
  }

  // A new game with the country of ROW as the player's.
  static Global NewGame(int row) {
    Global g = *base_;
    econ::ResetEconomyTables(g);
    g.MyCountryV = g.OrvaneGameInforG[row].CountryNameV;
    g.Map.MyCountryIndexV = g.OrvaneGameInforG[row].CountryIndexV;
    g.MyColorV = g.ColorList.empty() ? -1 : static_cast<double>(g.ColorList.front());
    GameStartSc(g);
    econ::GameStartAddLSc(g);
    g.Quests.QuestCountNumberV = 10;
    return g;
  }

  static double Food(Global& g, const NameList& indexes, const NumberList& amounts) {
    econ::EconomyContext c;
    econ::FoodResourceSc(g, c, indexes, amounts);
    return c.FoodResourceV;
  }

  static inline Global* base_ = nullptr;
  static inline std::string fatal_;
};

// What the first turn's lands and industries add to the player's stock, run
// as the quest board's forecast on the copies, so that the country itself is
// left as it was.
struct FirstTurn {
  std::string resource, luxury;
};

FirstTurn Produced(Global& g, int row, bool people = false) {
  const econ::Tables& t = econ::EconomyTables(g);
  CountryRow& r = g.OrvaneGameInforG[row];
  g.Economy.IB_ResourceL = r.ResourceL;
  g.Economy.IB_ResourceIndexL = r.ResourceIndexL;
  g.Economy.IB_ResourceRateL = r.ResourceRateL;
  g.Economy.GetInfMonyV = r.MonyV;
  NameList products;
  econ::EconomyContext c;
  c.load(g, row);
  c.ProductsIndexL = &products;
  c.AIKey = 0;
  c.PopulationV = econ::GetPopulationSc(g, c, row);
  econ::MyGetResourceSc(g, c, row, g.Economy.IB_ResourceL, g.Economy.IB_ResourceIndexL, g.Economy.IB_ResourceRateL);
  c.BuildingIndustryRateV = econ::GetBuildingValueSc(g, c, "Industry");
  for (int p = static_cast<int>(r.IndustryIndexL.size()) - 1; p >= 0; --p) {
    c.IndustryIndexV = r.IndustryIndexL[static_cast<std::size_t>(p)];
    econ::FindProductIndustrySc(g, c, p, econ::Mode::GetInf, g.Economy.IB_ResourceL, g.Economy.IB_ResourceIndexL,
                                g.Economy.IB_ResourceRateL);
  }
  // The Industry tab's "Arms" card: troops and people on the same copies.
  if (people)
    econ::GetTroopsSc(g, c, row, econ::Source::Turn, econ::Mode::GetInf, g.Economy.IB_ResourceL, g.Economy.IB_ResourceIndexL,
                      g.Economy.IB_ResourceRateL);
  FirstTurn out;
  for (std::size_t i = 0; i < g.Economy.IB_ResourceIndexL.size(); ++i) {
    const std::string& index = g.Economy.IB_ResourceIndexL[i];
    const int own = econ::StockPos(r.ResourceIndexL, index);
    const double before = own < 0 ? 0 : r.ResourceL[static_cast<std::size_t>(own)];
    if (!(g.Economy.IB_ResourceL[i] > before)) continue;
    const econ::ResourceRec* rec = t.resource(index);
    if (!rec) continue;
    std::string& slot = rec->productKey >= 0 ? out.luxury : out.resource;
    if (slot.empty()) slot = index;
  }
  return out;
}

// The first field of two rows that differ, or "".
std::string Differs(CountryRow a, CountryRow b) {
  for (int f = 0; f < kCountryFields; ++f) {
    const CountryRow::FieldPtr fb = b.field(f);
    const bool same = std::visit(
        [&](auto pa) {
          using P = decltype(pa);
          if constexpr (std::is_same_v<P, std::monostate>) {
            return true;
          } else {
            return *pa == *std::get<P>(fb);
          }
        },
        a.field(f));
    if (!same) return std::string(CountryFieldName(f));
  }
  return "";
}

TEST_F(ShippedData, AForecastOfTheNextTurnTouchesNoCountry) {
  ASSERT_EQ(fatal_, "");
  std::string faults;
  for (int row = 0; row < base_->CountryNumberV; ++row) {
    Global g = NewGame(row);
    eng::Random rng(1);
    MapSystemStepSc(g, rng);
    const CountryTable before = g.OrvaneGameInforG;
    const double will = g.WillV;
    const FirstTurn forecast = Produced(g, row, true);
    for (int r = 0; r <= g.CountryNumberV; ++r) {
      const std::string field = Differs(g.OrvaneGameInforG[r], before[r]);
      if (!field.empty()) faults += g.MyCountryV + " changed " + before[r].CountryNameV + "." + field + "\n";
    }
    if (g.WillV != will || !g.Economy.TradeResourceL.empty()) faults += g.MyCountryV + ": shared values changed\n";
    // The copies did change: the forecast has something to show.
    if (forecast.resource.empty()) faults += g.MyCountryV + ": nothing forecast\n";
  }
  EXPECT_EQ(faults, "");
}

// The Industry tab's "Metal" card (the shipped raw industry named after the
// first kind "Metal") forecasts every metal that the turn adds to the stock.
TEST_F(ShippedData, TheMetalCardForecastsEveryMetalDug) {
  ASSERT_EQ(fatal_, "");
  Global g = NewGame(0);
  const econ::Tables& t = econ::EconomyTables(g);
  ASSERT_GE(t.industryRecord("Metal"), 0);
  std::string faults;
  int metals = 0;
  for (const econ::ResourceRec& rec : t.resources) {
    if (rec.Kind1 != "Metal") continue;
    ++metals;
    const CountryRow& r = g.OrvaneGameInforG[0];
    g.Economy.IB_ResourceIndexL = r.ResourceIndexL;
    g.Economy.IB_ResourceL = r.ResourceL;
    g.Economy.IB_ResourceRateL = r.ResourceRateL;
    econ::AddResourceSc(rec.Index, 7, g.Economy.IB_ResourceL, g.Economy.IB_ResourceIndexL, g.Economy.IB_ResourceRateL);
    econ::EconomyContext c;
    c.load(g, 0);
    c.IndustryIndexV = "Metal";
    econ::FindProductIndustrySc(g, c, -1, econ::Mode::GetInf, g.Economy.IB_ResourceL, g.Economy.IB_ResourceIndexL,
                                g.Economy.IB_ResourceRateL);
    if (c.GetResourcePluseV != 7 || !econ::InList(c.IndustryProductsIndexL, rec.Index))
      faults += rec.Index + ": forecast " + eng::NumberText(c.GetResourcePluseV) + "\n";
  }
  EXPECT_GT(metals, 3);
  EXPECT_EQ(faults, "");
}

// Ten turns under the sanitizers: every country's own data is still read by
// every rule in its first turns.
TEST_F(ShippedData, EveryCountryAsThePlayerLivesThroughThirtyIdleTurns) {
  ASSERT_EQ(fatal_, "");
  ASSERT_GT(base_->CountryNumberV, 100);
  const int turns = buildkind::FullOr(30, 10);
  std::string faults;
  for (int row = 0; row < base_->CountryNumberV; ++row) {
    Global g = NewGame(row);
    eng::Random rng(static_cast<std::uint64_t>(row) + 1);
    const std::string name = g.MyCountryV;
    // The first pass settles the territory; the economy is due after it.
    MapSystemStepSc(g, rng);
    const FirstTurn first = Produced(g, row);
    if (first.resource.empty()) faults += name + ": no resource in the first turn\n";
    if (first.luxury.empty()) faults += name + ": no luxury in the first turn\n";
    for (int turn = 1; turn <= turns; ++turn) fx::IdleTurn(g, rng);
    const CountryRow& me = g.OrvaneGameInforG[row];
    double citizens = 0;
    for (double v : me.PopulationL) citizens += v;
    const std::string after = " after " + std::to_string(turns) + " turns\n";
    if (!(citizens > 0)) faults += name + ": no citizens" + after;
    if (!(Food(g, me.ResourceIndexL, me.ResourceL) > 0)) faults += name + ": no food" + after;
    if (!(me.WillV > 0) || !(g.WillV > 0)) faults += name + ": no will" + after;
  }
  EXPECT_EQ(faults, "");
}

}  // namespace
