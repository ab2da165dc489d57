/*
 * Lets a computer capital put up buildings on the lands of its realm. In about one call in ten,
 * AIBuildingPass goes through those lands and tries one random building from the capital's list on
 * each land below the building limit. AIBuildOnLandSc tests the attempt and changes the rows after
 * the last test has passed. The capital pays each time, so what an early land costs is missing for
 * the later ones.
 */
#include "ai/ai_buildings.h"

#include <cmath>

#include "ai/ai_system.h"
#include "data/data_files.h"
#include "economy/tables.h"
#include "engine/random.h"

namespace ai {

namespace {

// The amount a need slot takes. A computer landmark is built whole, so it is
// priced at its record's own amounts, not at the stage of the player's.
double NeedAmount(Global& g, econ::EconomyContext& c, const econ::BuildingRec& b, const NameList& stock, int slot) {
  // The slot must be set before the call, which leaves its result in the context; for a landmark
  // with a coefficient of 2.4 that result is then replaced by 3.
  c.NeedResourcei = slot;
  econ::NeedResourcesc(g, c, stock);
  if (b.landmark && !b.need[slot].none()) c.BuildingNeedCoefficient1V = std::ceil(b.need[slot].coefficient);
  return c.BuildingNeedCoefficient1V;
}

}  // namespace

BuildCheck AIBuildOnLandSc(Global& g, econ::EconomyContext& c, int capitalRow, int landRow, std::string_view building) {
  const econ::Tables& t = econ::EconomyTables(g);
  const econ::BuildingRec* b = t.building(building);
  if (!b || !g.OrvaneGameInforG.valid(capitalRow) || !g.OrvaneGameInforG.valid(landRow)) return BuildCheck::Unknown;
  CountryRow& cap = g.OrvaneGameInforG[capitalRow];
  CountryRow& land = g.OrvaneGameInforG[landRow];
  if (econ::InList(land.BuildingIndexL, building)) return BuildCheck::AlreadyThere;
  c.ID = static_cast<int>(b - t.buildings.data());
  const eng::Cell& only = FIndVariableSc("Country", g.BuildingItemL, g.BuildingInfG, c.ID);
  if (only.text() != kNone && only.text() != land.CountryNameV) return BuildCheck::OtherLand;
  c.BuildingIndexLC = static_cast<int>(land.BuildingIndexL.size());
  econ::BuildWillConsumeV(g, c);
  // Copied out of the context, so the will taken at the end is the amount tested here, whatever
  // the calls between write there.
  const double cost = c.BattleWillConsumeV;
  if (cap.WillV < cost) return BuildCheck::Will;
  c.CitizenLevelV = b->CitizenLevel;
  c.DemandingCitizenV = b->CitizenNumber;
  if (b->CitizenLevel == -1) return BuildCheck::Citizens;
  econ::GetDemandingPopulationSc(c, cap.PopulationL);
  if (c.NowCitizenNumberV < b->CitizenNumber) return BuildCheck::Citizens;
  double amounts[4] = {0, 0, 0, 0};
  for (int k = 0; k < 4; ++k) {
    if (b->need[k].none()) continue;
    // The amounts are kept for the payment below, so each need is priced once and nothing is taken
    // before the fourth slot has passed.
    amounts[k] = NeedAmount(g, c, *b, cap.ResourceIndexL, k);
    if (econ::ValueOf(cap.ResourceIndexL, cap.ResourceL, b->need[k].resource, 0) < amounts[k])
      return BuildCheck::Resources;
  }
  cap.WillV -= cost;
  econ::CitizenUseSc(g, c, capitalRow);
  land.BuildingIndexL.emplace_back(building);
  for (int k = 0; k < 4; ++k) {
    if (b->need[k].none()) continue;
    // A resource the capital does not hold (a slot of amount 0) lowers nothing.
    const int at = econ::StockPos(cap.ResourceIndexL, b->need[k].resource);
    if (at >= 0 && static_cast<std::size_t>(at) < cap.ResourceL.size())
      cap.ResourceL[static_cast<std::size_t>(at)] -= amounts[k];
  }
  return BuildCheck::Made;
}

}  // namespace ai

void AIBuildingPass(Game& game, AISystemO& ai) {
  Global& g = game.global();
  if (!(game.engine().random().unit() < 0.1)) return;
  if (!g.OrvaneGameInforG.valid(ai.CountryID)) return;
  CountryRow& cap = g.OrvaneGameInforG[ai.CountryID];
  if (cap.TechBuildingIndexL.empty()) return;
  econ::EconomyContext& c = ai.economy;
  c.load(g, ai.CountryID);
  econ::BuildingStandardSc(c, cap.OcupationCountriesL);
  for (std::size_t i = 0; i < cap.OcupationCountriesL.size(); ++i) {
    const int lr = g.countryRow(cap.OcupationCountriesL[i]);
    if (lr < 0) continue;
    // With a limit of 3, a land with 2 buildings gets one try and a land with 3 gets none.
    if (static_cast<double>(g.OrvaneGameInforG[lr].BuildingIndexL.size()) >= c.BuildingStandardV) continue;
    const std::string* pick = game.engine().random().pick(cap.TechBuildingIndexL);
    // The result is dropped: a refused building just leaves the land as it is until a later pass.
    if (pick) ai::AIBuildOnLandSc(g, c, ai.CountryID, lr, *pick);
  }
}
