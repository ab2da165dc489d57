// A country's turn of troops and people: classes recruit, the pool refills,
// citizens and the pool eat, luxuries and technologies make citizens happy,
// citizens move between the six levels and the population grows or shrinks
// with the food balance.
#include <algorithm>
#include <cmath>

#include "economy/economy.h"
#include "economy/tables.h"

namespace econ {

double GetPopulationSc(Global& g, EconomyContext& c, int row) {
  if (!g.OrvaneGameInforG.valid(row)) return 0;
  const NumberList& pop = g.OrvaneGameInforG[row].PopulationL;
  c.PopulationL = &pop;
  c.PopulationLC = static_cast<int>(pop.size());
  double sum = 0;
  for (double v : pop) sum += v;
  return sum;
}

namespace {

// The records of a stock's entries, looked up once for the steps of a turn
// that walk the whole stock.
const std::vector<const ResourceRec*>& Resolve(Tables& t, const NameList& indexes) {
  auto& recs = t.scratch.stockRecs;
  recs.clear();
  for (const std::string& i : indexes) recs.push_back(t.resource(i));
  return recs;
}

double FoodSum(const std::vector<const ResourceRec*>& recs, const NumberList& amounts) {
  double sum = 0;
  const std::size_t n = std::min(recs.size(), amounts.size());
  for (std::size_t i = 0; i < n; ++i)
    if (recs[i] && std::string_view(recs[i]->Kind1) == "Food") sum += amounts[i];  // lengths first
  return sum;
}

}  // namespace

void FoodResourceSc(Global& g, EconomyContext& c, const NameList& indexes, const NumberList& amounts) {
  c.FoodResourceV = FoodSum(Resolve(EconomyTables(g), indexes), amounts);
  c.ResourceIndexLC = static_cast<int>(indexes.size());
}

namespace {

// GrowthRateSc over a stock whose entries' records are already looked up.
double GrowthRate(EconomyContext& c, double population, double pool, const std::vector<const ResourceRec*>& recs,
                  const NumberList& amounts) {
  c.FoodResourceV = FoodSum(recs, amounts);
  c.ResourceIndexLC = static_cast<int>(recs.size());
  c.FoodResourceV = std::ceil(c.FoodResourceV / 2);  // at most half the food is eaten in a turn
  const double D = population + 2 * pool;
  const double S = c.FoodResourceV - D;
  if (S >= 0) return 0.1 * std::pow(S, 0.75);
  return -2e-8 * S * S;
}

}  // namespace

double GrowthRateSc(Global& g, EconomyContext& c, double population, double pool, const NameList& indexes,
                    const NumberList& amounts) {
  return GrowthRate(c, population, pool, Resolve(EconomyTables(g), indexes), amounts);
}

void HappyProvideSc(const NumberList& provide, const NumberList& population, NumberList& happy) {
  const std::size_t n = std::min({provide.size(), population.size(), happy.size()});
  for (std::size_t L = 0; L < n; ++L) {
    const double C = population[L];
    if (!(C > 0)) continue;
    happy[L] = std::min(100.0, happy[L] + std::ceil(provide[L] / C));
  }
}

void GetTroopsSc(Global& g, EconomyContext& c, int row, Source source, Mode mode, NumberList& amounts,
                 NameList& indexes, NumberList& rates, Sheet sheet) {
  if (!g.OrvaneGameInforG.valid(row)) return;
  Tables& t = EconomyTables(g);
  CountryRow& r = g.OrvaneGameInforG[row];
  const bool live = mode != Mode::GetInf;

  // 1. The country's values.
  c.CountryID = row;
  c.CountryNameV = r.CountryNameV;
  c.PeopleV = r.PeopleV;
  c.PeopleMaxV = r.PeopleMaxV;
  double P = GetPopulationSc(g, c, row);
  c.OcupationCountriesL = &r.OcupationCountriesL;
  c.OcupationCountriesLC = static_cast<int>(r.OcupationCountriesL.size());
  g.PropertyHappyMaxV = 35;
  // A damaged save may leave the troop counts out of step with the classes.
  if (live && r.TroopsL.size() != r.TroopsClassIndexL.size()) r.TroopsL.resize(r.TroopsClassIndexL.size(), 0);

  // 2. Every fielded class recruits, in order; each pays from what the
  //    earlier ones left.
  RecruitClassesSc(g, c, row, source, mode, amounts, indexes, rates, sheet);

  // 3. The shop's boost is the classes alone.
  if (source == Source::Crystal) return;

  // 4. The pool refills from the working population above the floor.
  const double Pmin = g.Economy.MinPopulationV;
  double E = c.PeopleV;
  if (E < c.PeopleMaxV) {
    const double gap = std::ceil(c.PeopleMaxV - E);
    if (P - Pmin > gap) {
      P -= gap;
      E = c.PeopleMaxV;
    } else {
      E = (P - Pmin > 0) ? E + (P - Pmin) : 0;
      P = Pmin;
    }
  }
  c.PeopleV = E;
  if (live) r.PeopleV = E;

  // 5. Growth rate from the food balance. From here on the stock only
  //    changes amounts, so its entries' records are looked up once.
  const auto& recs = Resolve(t, indexes);
  const double G = GrowthRate(c, P, E, recs, amounts);
  const double F = c.FoodResourceV;

  // 6. Citizens and the pool eat, staples first.
  c.DemandingResouceV = std::min(std::floor(P + 2 * E), F);
  c.FoodDemandV = c.DemandingResouceV;
  if (c.DemandingResouceV > 0) ConsumeKindResource(c, recs, "Food", mode, amounts);

  // 7. Luxuries: happiness is rebuilt from nothing every turn.
  NumberList& happy = live ? r.HappyL : g.Economy.InfHappyL;
  happy.assign(r.HappyL.size(), 0);
  const NumberList& pop = r.PopulationL;
  double k = 1;
  const std::size_t held = std::min(recs.size(), amounts.size());
  for (std::size_t i = 0; i < held; ++i) {
    const ResourceRec* res = recs[i];
    if (!res || res->productKey < 0) continue;
    k += 1;
    const std::size_t L = static_cast<std::size_t>(res->productKey);
    if (L >= happy.size() || L >= pop.size()) continue;
    const double C = pop[L];
    // A forecast weighs every luxury against happiness 0.
    if (!(happy[L] < 35) || !(C > 0)) continue;
    double R = amounts[i];
    const double reach = 300 * k;
    double h;
    if (R * reach / 2 >= C) {
      // One unit is used; a stock down to a part of a unit (what a class
      // paying a tenth a batch leaves) reaches far enough for a small level
      // but gives only that part.
      h = 35;
      R -= std::min(R, std::ceil(0.5 * C / (R * reach)));
    } else if (R >= 2) {
      h = std::ceil(0.5 * reach * R / C * 35);
      R = std::ceil(R / 2);
    } else {
      h = 0;
    }
    if (live) happy[L] = h;
    amounts[i] = R;
  }
  if (!live) return;

  // 8. Technologies add happiness.
  HappyProvideSc(r.HappyProvideL, r.PopulationL, r.HappyL);

  // 9. Migration, from the top level down.
  NumberList& citizens = r.PopulationL;
  const std::size_t levels = std::min({citizens.size(), r.HappyL.size(), g.HappyUpValueL.size()});
  for (std::size_t i = levels; i-- > 0;) {
    const double h = r.HappyL[i];
    const double U = g.HappyUpValueL[i];
    const bool up = i + 1 < levels && h > U;
    const bool down = i > 0 && h < U;
    if (!up && !down) continue;
    const double C = citizens[i];
    if (!(C > 0)) continue;
    double movers = std::ceil(std::sqrt(std::fabs(h - U) / 100) * C / std::pow(10.0, static_cast<double>(i)));
    if (!(C - movers > 0)) movers = C;
    citizens[i] -= movers;
    citizens[up ? i + 1 : i - 1] += movers;
  }

  // 10. Growth or loss of the working population.
  if (P < 0) P = 0;
  double gain = std::ceil(G * std::sqrt(P));
  if (gain > 10 * P) gain = 10 * P;
  if (gain < 0 && -gain > 0.5 * P) gain = -std::ceil(0.5 * P);
  if (P + gain < Pmin) gain = Pmin - P;
  if (!std::isfinite(gain)) gain = 0;
  if (gain >= 0) {
    if (!citizens.empty()) citizens[0] += gain;
  } else {
    double rest = -gain;
    for (std::size_t i = 0; i < citizens.size() && rest > 0; ++i) {
      if (citizens[i] >= rest) {
        citizens[i] -= rest;
        rest = 0;
      } else {
        rest -= citizens[i];
        citizens[i] = i == 0 ? Pmin : 0;
      }
    }
  }
}

}  // namespace econ
