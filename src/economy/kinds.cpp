// Resource categories, amounts held of a resource or a category, taking an
// amount of a category from a stock, and the rules for buildings on a land.
#include <algorithm>
#include <cmath>

#include "economy/economy.h"
#include "economy/tables.h"

namespace econ {

namespace {

// The record's payment category (ResourceRec::category), told by lengths
// first: asked of every stock entry when a category is paid.
std::string_view CategoryOf(const ResourceRec& r) {
  // Kind1 wins; Kind2 counts only for a record without a Kind1. A resource therefore belongs to
  // one category and is not paid twice.
  return std::string_view(r.Kind1) == kNone ? std::string_view(r.Kind2) : std::string_view(r.Kind1);
}

}  // namespace

// A name with no resource record gets kNone as its category.
void GetKindIndexSc(Global& g, EconomyContext& c, std::string_view resource) {
  const ResourceRec* r = EconomyTables(g).resource(resource);
  c.DemandingResouce_KindIndexV = r ? r->category() : std::string(kNone);
}

// Expects c.ResourceIndexV and c.ResourceID to name the same resource: the amount is read by the
// first, the icon by the second.
void GetResourceVSc(Global& /*g*/, EconomyContext& c, const NameList& indexes, const NumberList& amounts) {
  c.ResourceV = ValueOf(indexes, amounts, c.ResourceIndexV);
  c.DrawResourcesSpriteV = std::string(kResourceIconS);
  c.DrawResourcesSpriteFrameV = c.ResourceID + 1;  // frame 0 is money
}

// Kind1 is tried first, so a name in both lists gets its Kind1 icon.
void CheckKind1Or2Sc(Global& g, EconomyContext& c, std::string_view category) {
  int p = StockPos(g.ResourceKindL1, category);
  if (p >= 0) {
    c.DrawResourcesSpriteV = std::string(kKind1IconS);
    c.DrawResourcesSpriteFrameV = p;
  } else {
    c.DrawResourcesSpriteV = std::string(kKind2IconS);
    c.DrawResourcesSpriteFrameV = StockPos(g.ResourceKindL2, category);
  }
}

// ResourceIndexV may name a resource or a category. A resource record is tried first; only when
// there is none are the amounts of the category's members added up.
void GetResourceVKindSc(Global& g, EconomyContext& c, const NameList& indexes, const NumberList& amounts) {
  const Tables& t = EconomyTables(g);
  int rec = t.resourceRecord(c.ResourceIndexV);
  if (rec >= 0) {
    c.ResourceID = rec;
    GetResourceVSc(g, c, indexes, amounts);
    return;
  }
  CheckKind1Or2Sc(g, c, c.ResourceIndexV);
  c.DemandingResouceKindIndexV = c.ResourceIndexV;
  // ConsumeKindResource stops its sweeps at this count, so it must match the stock that is paid
  // from. The branch for a single resource leaves it unchanged.
  c.ResourceIndexLC = static_cast<int>(indexes.size());
  double sum = 0;
  const std::size_t n = std::min(indexes.size(), amounts.size());
  for (std::size_t i = 0; i < n; ++i) {
    const ResourceRec* r = t.resource(indexes[i]);
    if (r && r->category() == c.ResourceIndexV) sum += amounts[i];
  }
  c.ResourceV = sum;
}

void ConsumeKindResourceSc(Global& g, EconomyContext& c, std::string_view category, Mode mode,
                           const NameList& indexes, NumberList& amounts) {
  Tables& t = EconomyTables(g);
  // Shared scratch, refilled on every call. Unknown names are kept as null entries so that
  // positions still line up with amounts.
  auto& recs = t.scratch.stockRecs;
  recs.clear();
  for (const std::string& i : indexes) recs.push_back(t.resource(i));
  ConsumeKindResource(c, recs, category, mode, amounts);
}

// Pays c.DemandingResouceV from the category's entries in stock order. A demand of 30 against
// staples of 10 and 15 and a luxury of 20 empties both staples and leaves 15 of the luxury. Each
// emptied entry lowers the demand, but the entry that covers the rest does not: here it ends at 5.
void ConsumeKindResource(EconomyContext& c, const std::vector<const ResourceRec*>& recs, std::string_view category,
                         Mode mode, NumberList& amounts) {
  // In other modes the demand is still counted down, but the stock stays untouched.
  const bool write = mode == Mode::GetTroop;
  const std::size_t n = std::min({static_cast<std::size_t>(std::max(c.ResourceIndexLC, 0)), recs.size(),
                                  amounts.size()});
  // Staples first, then the luxuries of the category. (A staple the first
  // sweep did not use up stopped it, so the second sweep needs only the
  // luxuries; a run that writes nothing then does not count a staple twice.)
  for (int sweep = 0; sweep < 2; ++sweep) {
    for (std::size_t i = 0; i < n; ++i) {
      const ResourceRec* r = recs[i];
      if (!r || CategoryOf(*r) != category) continue;
      const bool luxury = r->productKey >= 0;
      if (luxury != (sweep == 1)) continue;
      const double have = amounts[i];
      if (have >= c.DemandingResouceV) {
        if (write) amounts[i] = have - c.DemandingResouceV;
        return;
      }
      c.DemandingResouceV -= have;
      if (write) amounts[i] = 0;
    }
  }
}

void BuildingStandardSc(EconomyContext& c, const NameList& territory) {
  const double n = static_cast<double>(territory.size());
  c.OcupationCountriesLC = static_cast<int>(territory.size());
  // Below 5 lands the formula does not hold: at 4 the value under the root is negative. At 5 lands
  // it gives 2, at 20 it gives 3, and the result is capped at 5.
  if (n < 5) {
    c.BuildingStandardV = 1;
    return;
  }
  double v = std::round((9.2576 + std::sqrt(85.70315776 - 10.4848 * (9.4 - n / 4))) / 5.2424 - 0.1);
  c.BuildingStandardV = std::min(v, 5.0);
}

void BuildWillConsumeV(Global& g, EconomyContext& c) {
  const Tables& t = EconomyTables(g);
  const bool landmark = c.ID >= 0 && c.ID < static_cast<int>(t.buildings.size()) &&
                        t.buildings[static_cast<std::size_t>(c.ID)].landmark;
  // With BuildingIndexLC at 2, an ordinary building costs 300 and a landmark 3000.
  c.BattleWillConsumeV = (c.BuildingIndexLC + 1) * (landmark ? 1000 : 100);
}

void NeedResourcesc(Global& g, EconomyContext& c, const NameList& indexes) {
  const Tables& t = EconomyTables(g);
  // Everything is reset first, so an ID or slot out of range reads as a building that needs
  // nothing.
  c.BuildingIndexV = std::string(kNone);
  c.PriceRateV = 1;
  c.BuildingNeedResource1V = std::string(kNone);
  c.BuildingNeedCoefficient1V = 0;
  c.BuildingNeedResource1ID = -1;
  if (c.ID < 0 || c.ID >= static_cast<int>(t.buildings.size()) || c.NeedResourcei < 0 || c.NeedResourcei > 3) return;
  const BuildingRec& b = t.buildings[static_cast<std::size_t>(c.ID)];
  c.BuildingIndexV = b.Index;
  if (b.landmark) {
    const double stage = At(g.LandmarkNoteL, b.landmarkSlot, 0);
    // A finished landmark is not built again; a board that still shows its
    // costs shows those of the last stage.
    c.PriceRateV = stage < 1 ? 0.01 : stage < 2 ? 1 : 3;
  }
  const Need& n = b.need[c.NeedResourcei];
  c.BuildingNeedResource1V = n.resource;
  if (n.none()) return;
  // A landmark's coefficient of 250 becomes 3 at stage 0, 250 at stage 1 and 750 from stage 2 on.
  c.BuildingNeedCoefficient1V = std::ceil(n.coefficient * c.PriceRateV);
  // Stays -1 when the input has no resource record.
  if (t.resource(n.resource)) c.BuildingNeedResource1ID = StockPos(indexes, n.resource);
}

// With population {50, 30, 20} and CitizenLevelV 1, the total is 100 and the citizens of that
// level or above are 50. A level of -1 counts everyone in both.
void GetDemandingPopulationSc(EconomyContext& c, const NumberList& population) {
  c.TechPopulationV = 0;
  c.NowCitizenNumberV = 0;
  for (std::size_t i = 0; i < population.size(); ++i) {
    c.TechPopulationV += population[i];
    if (static_cast<double>(i) >= c.CitizenLevelV) c.NowCitizenNumberV += population[i];
  }
  c.PopulationLC = static_cast<int>(population.size());
}

// Takes citizens from the lowest level allowed upwards. From {50, 30, 20} at level 1, a demand of
// 40 leaves {50, 0, 10}. If too few are left, those levels end at zero and the shortfall is not
// reported.
void CitizenUseSc(Global& g, EconomyContext& c, int row) {
  if (c.CitizenLevelV == -1 || !g.OrvaneGameInforG.valid(row)) return;
  NumberList& pop = g.OrvaneGameInforG[row].PopulationL;
  double rest = c.DemandingCitizenV;
  for (std::size_t i = static_cast<std::size_t>(std::max(0.0, c.CitizenLevelV)); i < pop.size() && rest > 0; ++i) {
    if (pop[i] > rest) {
      pop[i] -= rest;
      rest = 0;
    } else {
      rest -= pop[i];
      pop[i] = 0;
    }
  }
  // Points at the row's own list, not a copy, so it holds only as long as that row stays in place.
  c.PopulationL = &pop;
  c.PopulationLC = static_cast<int>(pop.size());
}

}  // namespace econ
