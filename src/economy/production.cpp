// Land production: what each land of a territory yields into its capital's
// stock every turn, the stock add, the products list, buildings in force and
// the happiness and population factors.
#include <algorithm>
#include <cmath>

#include "data/ai_tech_count.h"
#include "economy/economy.h"
#include "economy/tables.h"
#include "economy/titles.h"

namespace econ {

int StockPos(const NameList& indexes, std::string_view index) {
  // Called for every input of every recipe and every held technology: test
  // the length, then the first and last letters, before comparing whole
  // names (many names of a list share a length and a first letter). The
  // whole-name compare is done in line: it runs on nearly every lookup (the
  // name is usually there), and a library call costs more than the compare.
  const std::size_t n = index.size();
  const std::string* const from = indexes.data();
  const std::string* const to = from + indexes.size();
  if (n == 0) {
    for (const std::string* s = from; s != to; ++s)
      if (s->empty()) return static_cast<int>(s - from);
    return -1;
  }
  const char* const want = index.data();
  const char first = want[0], last = want[n - 1];
  for (const std::string* s = from; s != to; ++s) {
    if (s->size() != n) continue;
    const char* const have = s->data();
    if (have[0] == first && have[n - 1] == last && eng::SameText(std::string_view(have, n), index))
      return static_cast<int>(s - from);
  }
  return -1;
}

void EconomyContext::load(Global& g, int row) {
  CountryRow& r = g.OrvaneGameInforG[row];
  CountryID = row;
  CountryNameV = r.CountryNameV;
  OcupationCountriesL = &r.OcupationCountriesL;
  OcupationCountriesLC = static_cast<int>(r.OcupationCountriesL.size());
  PopulationL = &r.PopulationL;
  PopulationLC = static_cast<int>(r.PopulationL.size());
  HappyL = &r.HappyL;
  ProductsIndexL = &r.ProductsIndexL;
  TechIndustryProductivityV = r.TechIndustryProductivityV;
  AIKey = r.CountryNameV == g.MyCountryV ? 0 : 1;
}

namespace {

// The stock add at position POS of the stock (-1: not held yet), for callers
// that already looked the resource up.
void AddResourceAt(int p, std::string_view index, double amount, NumberList& amounts, NameList& indexes,
                   NumberList& rates) {
  // Nothing for a non-positive amount, and nothing that is not a number:
  // a stock never holds NaN or infinity.
  if (!(amount > 0) || !std::isfinite(amount)) return;
  if (p < 0) {
    indexes.emplace_back(index);
    amounts.push_back(0);
    rates.push_back(0);
    p = static_cast<int>(indexes.size()) - 1;
  }
  // A damaged save may leave the parallel lists short; grow them to match.
  if (amounts.size() < indexes.size()) amounts.resize(indexes.size(), 0);
  if (rates.size() < indexes.size()) rates.resize(indexes.size(), 0);
  amounts[static_cast<std::size_t>(p)] += amount;
}

// A building record in force (what LandmarkCheckSc answers for its Index).
bool InForce(const Global& g, const BuildingRec& b) {
  if (!b.landmark) return true;
  if (b.landmarkSlot < 0 || b.landmarkSlot >= static_cast<int>(g.LandmarkNoteL.size())) return false;
  return g.LandmarkNoteL[static_cast<std::size_t>(b.landmarkSlot)] >= 3;
}

// BuildingRateSc over buildings already looked up and found in force.
void BuildingRate(EconomyContext& c, const std::vector<const BuildingRec*>& inForce, std::string_view target) {
  if (target == kNone) return;
  for (const BuildingRec* b : inForce)
    if (b->IncreaseResource == target) c.BuildingRateV *= b->IncreaseResourceCoefficient;
}

}  // namespace

void AddResourceSc(std::string_view index, double amount, NumberList& amounts, NameList& indexes,
                   NumberList& rates) {
  if (!(amount > 0) || !std::isfinite(amount)) return;
  AddResourceAt(StockPos(indexes, index), index, amount, amounts, indexes, rates);
}

void ProductionResourceIndexSc(EconomyContext& c, std::string_view index) {
  if (!c.ProductsIndexL) return;
  if (StockPos(*c.ProductsIndexL, index) < 0) c.ProductsIndexL->emplace_back(index);
}

void GetInfProductionSc(Global& g, EconomyContext& c) {
  if (!c.OcupationCountriesL) return;
  for (const std::string& land : *c.OcupationCountriesL) {
    int lr = FindCountryRow(g, land);
    if (lr < 0) continue;
    for (const std::string& res : g.OrvaneGameInforG[lr].ProductionResourceL) ProductionResourceIndexSc(c, res);
  }
}

bool LandmarkCheckSc(Global& g, std::string_view building) {
  const Tables& t = EconomyTables(g);
  const BuildingRec* b = t.building(building);
  return !b || InForce(g, *b);
}

void BuildingRateSc(Global& g, EconomyContext& c, const NameList& landBuildings, std::string_view target) {
  // Only named targets: a building that raises nothing (-1) raises nothing.
  if (target == kNone) return;
  const Tables& t = EconomyTables(g);
  for (const std::string& bi : landBuildings) {
    const BuildingRec* b = t.building(bi);
    if (!b || !InForce(g, *b)) continue;
    if (b->IncreaseResource == target) c.BuildingRateV *= b->IncreaseResourceCoefficient;
  }
}

void HappyRateSc(EconomyContext& c) {
  if (!(c.PopulationV > 0)) c.PopulationV = 1;
  const double P = c.PopulationV;
  double sum = 0;
  if (c.HappyL && c.PopulationL) {
    std::size_t n = std::min(c.HappyL->size(), c.PopulationL->size());
    for (std::size_t i = 0; i < n; ++i) sum += (*c.HappyL)[i] * (*c.PopulationL)[i];
  }
  c.HappyMeanV = sum / P;
  c.HappyRateV = 1 + c.HappyMeanV / 100 * 9;
  const double H = c.HappyMeanV;
  double d = 1;
  if (P <= 1000) {
    d = 1;
  } else if (P <= 10000) {
    d = std::exp(-0.000001 * (100 - H) * (P - 1000));
  } else if (P <= 100000) {
    d = std::exp(-0.0005 * (100 - H) * std::pow(P - 1000, 0.3));
  } else if (P <= 2000000) {
    d = std::exp(-0.0014 * (100 - H) * std::pow(P - 1000, 0.2));
  } else {
    d = std::exp(-0.0014 * (100 - H) * std::pow(1999000.0, 0.2)) / std::pow(P - 1000, 0.49) * 1500;
  }
  c.PopulationRateV = 0.03 * std::sqrt(P) * d;
}

void MyGetResourceSc(Global& g, EconomyContext& c, int row, NumberList& amounts, NameList& indexes,
                     NumberList& rates) {
  if (!g.OrvaneGameInforG.valid(row) || !c.OcupationCountriesL) return;
  Tables& t = EconomyTables(g);
  const CountryRow& cap = g.OrvaneGameInforG[row];
  const double title = econ::AchievementMultipleSc(g, econ::kTitleKingOfKings, 1, 2);
  const int capEra = t.era(cap.PeriodV);
  if (c.PopulationV < 0) c.PopulationV = 0;
  HappyRateSc(c);  // its inputs do not change within the turn of one capital
  std::vector<const BuildingRec*>& inForce = t.scratch.landBuildings;
  // The same resources come from land after land: what a record's name
  // finds in the capital's stock, products list and kind rates is looked up
  // once. The stock and the products list only grow here, by this loop's
  // own appends, which the entries follow.
  auto& produced = t.scratch.produced;
  auto& mark = t.scratch.producedMark;
  if (produced.size() != t.resources.size()) {
    produced.assign(t.resources.size(), {});
    mark.assign(t.resources.size(), 0);
  }
  const std::uint64_t pass = ++t.scratch.producedPass;
  const bool remember = c.ProductsIndexL != &indexes;
  for (const std::string& land : *c.OcupationCountriesL) {
    int lr = FindCountryRow(g, land);
    if (lr < 0) continue;
    const CountryRow& L = g.OrvaneGameInforG[lr];
    // The land's buildings in force, looked up once for all its resources.
    inForce.clear();
    for (const std::string& bi : L.BuildingIndexL) {
      const BuildingRec* b = t.building(bi);
      if (b && InForce(g, *b)) inForce.push_back(b);
    }
    for (const std::string& resIndex : L.ProductionResourceL) {
      const int rec = t.resourceRecord(resIndex);
      if (rec < 0 || !remember) {
        ProductionResourceIndexSc(c, resIndex);
        if (rec < 0) continue;  // no record: no era, no value, nothing produced
      }
      const ResourceRec* res = &t.resources[static_cast<std::size_t>(rec)];
      Tables::Scratch::Produced& known = produced[static_cast<std::size_t>(rec)];
      if (remember && mark[static_cast<std::size_t>(rec)] != pass) {
        mark[static_cast<std::size_t>(rec)] = pass;
        known.listed = c.ProductsIndexL && StockPos(*c.ProductsIndexL, resIndex) >= 0;
        known.stock = StockPos(indexes, resIndex);
        known.kind1Rate = ValueOf(cap.ResourceGetKindIndex1L, cap.ResourceGetRateKind1L, res->Kind1);
        known.kind2Rate = ValueOf(cap.ResourceGetKindIndex2L, cap.ResourceGetRateKind2L, res->Kind2);
      }
      if (remember && !known.listed && c.ProductsIndexL) {
        c.ProductsIndexL->emplace_back(resIndex);
        known.listed = true;
      }
      const int resEra = res->period;
      if (resEra > capEra) continue;
      // A unit value of 0 or less (a damaged record) would divide by zero:
      // such a resource is not produced.
      const double v = res->value;
      if (!(v > 0)) continue;
      const int held = remember ? known.stock : StockPos(indexes, resIndex);
      const double r0 = At(rates, held, 0);
      const std::string& k1 = res->Kind1;
      const std::string& k2 = res->Kind2;
      c.BuildingRateV = 1;
      BuildingRate(c, inForce, resIndex);
      BuildingRate(c, inForce, k1);
      BuildingRate(c, inForce, k2);
      const double b = c.BuildingRateV;
      const double r1 = remember ? known.kind1Rate
                                 : ValueOf(cap.ResourceGetKindIndex1L, cap.ResourceGetRateKind1L, k1);
      const double r2 = remember ? known.kind2Rate
                                 : ValueOf(cap.ResourceGetKindIndex2L, cap.ResourceGetRateKind2L, k2);
      double f = 0;
      if (std::max({r0, r1, r2}) > 0) {
        f = (r0 > 0 ? r0 : 1) * (r1 > 0 ? r1 : 1) * (r2 > 0 ? r2 : 1);
      }
      if (f == 0) continue;
      double amount = std::ceil(b * c.HappyRateV * f * g.ResourceGetRateV * title * c.PopulationRateV * 16 / v);
      const std::size_t names = indexes.size();
      AddResourceAt(held, resIndex, amount, amounts, indexes, rates);
      if (held < 0 && indexes.size() > names) known.stock = static_cast<int>(names);
    }
  }
}

void ResourcePeriodSc(Global& g) {
  const Tables& t = EconomyTables(g);
  const int high = t.era(g.HighPeriodV);
  for (const ResourceRec& r : t.resources) {
    if (r.periodNone || r.period > high) continue;
    if (StockPos(g.Economy.ResourcePeriodL, r.Index) < 0) g.Economy.ResourcePeriodL.push_back(r.Index);
  }
}

void GameStartAddLSc(Global& g) {
  const double n = ai::AITechPNumberSc(g, g.HighPeriodV);
  for (std::size_t i = 0; i < g.TechIncreaseResourceL.size() && static_cast<double>(i) < n; ++i)
    g.TechIncreaseResourceL_Period.push_back(g.TechIncreaseResourceL[i]);
  g.Economy.ResourcePeriodL.clear();
  ResourcePeriodSc(g);
}

}  // namespace econ
