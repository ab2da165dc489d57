// Industries: each turns inputs into a product by the recipes of
// "Industry.txt", in batches that grow with productivity, population,
// happiness, buildings and technology and shrink in later eras. The same
// recipe engine pays for troop classes.
#include <algorithm>
#include <cmath>
#include <limits>

#include "economy/economy.h"
#include "economy/tables.h"
#include "economy/trade_registry.h"

namespace econ {

double PeriodProduceSc(int era) {
  static constexpr double kDivisor[] = {1, 1000, 10000, 50000, 150000, 300000, 600000, 1200000};
  if (era < 0 || era >= 8) return 1;
  return kDivisor[era];
}

double GetBuildingValueSc(Global& g, const EconomyContext& c, std::string_view field) {
  return GetBuildingValueSc(g, c.OcupationCountriesL, c.CountryNameV, field);
}

double GetBuildingValueSc(Global& g, const NameList* lands, std::string_view country, std::string_view field) {
  const Tables& t = EconomyTables(g);
  const bool industry = field == "Industry";
  double result = 1;
  if (!lands) return result;
  // A computer country builds its landmarks whole: they count as complete.
  const bool player = country == g.MyCountryV;
  for (const std::string& land : *lands) {
    int lr = FindCountryRow(g, land);
    if (lr < 0) continue;
    for (const std::string& bi : g.OrvaneGameInforG[lr].BuildingIndexL) {
      const BuildingRec* b = t.building(bi);
      if (!b || (player && !LandmarkCheckSc(g, bi))) continue;
      double v = industry ? b->Industry : b->TradeVolume;
      if (v == -1) continue;
      result *= v;
    }
  }
  return result;
}

namespace {

bool FuelIndustry(std::string_view index) { return index == "Iron" || index == "Bronze" || index == "Copper"; }

// A recipe's names against the few fixed names it may hold ("-1", "Mony",
// "Coal"): compared as views, the lengths first, so that the checks the
// recipes make for every input of every country cost next to nothing.
bool Named(const std::string& name, std::string_view fixed) { return std::string_view(name) == fixed; }

// Forecast of a raw industry: what land production adds this turn, read as
// the forecast stock less the country's own.
void RawForecast(Global& g, EconomyContext& c, const NumberList& amounts, const NameList& indexes) {
  const Tables& t = EconomyTables(g);
  const CountryRow& row = g.OrvaneGameInforG[c.CountryID];
  c.GetResourcePluseV = 0;
  auto gain = [&](const std::string& res) {
    double d = ValueOf(indexes, amounts, res) - ValueOf(row.ResourceIndexL, row.ResourceL, res);
    c.GetResourcePluseV += d;
    c.IndustryProductsIndexL.push_back(res);
    c.IndustryProductsNumberL.push_back(d);
  };
  const std::string& idx = c.IndustryIndexV;
  if (InList(indexes, idx)) {
    gain(idx);
  } else if (InList(g.ResourceKindL1, idx)) {
    for (const std::string& res : indexes) {
      const ResourceRec* r = t.resource(res);
      if (r && r->Kind1 == idx && r->Kind2 != "Metal") gain(res);
    }
  } else if (InList(g.ResourceKindL2, idx)) {
    for (const std::string& res : indexes) {
      const ResourceRec* r = t.resource(res);
      if (r && r->Kind2 == idx) gain(res);
    }
  }
}

}  // namespace

namespace {

// FindProductIndustrySc once the happiness and population factors of the
// context are current (HappyRateSc).
void ProduceIndustry(Global& g, EconomyContext& c, int position, Mode mode, NumberList& amounts,
                     NameList& indexes, NumberList& rates) {
  if (!g.OrvaneGameInforG.valid(c.CountryID)) return;
  const Tables& t = EconomyTables(g);
  const CountryRow& row = g.OrvaneGameInforG[c.CountryID];
  const double p = At(row.IndustryProductivityL, position, 0);
  const int first = t.industryRecord(c.IndustryIndexV);
  if (first < 0) return;
  const double D = PeriodProduceSc(t.industries[static_cast<std::size_t>(first)].period);
  double B = p > 0 ? p * std::ceil(c.PopulationRateV * c.HappyRateV * c.BuildingIndustryRateV *
                                   c.TechIndustryProductivityV / D)
                   : p;
  if (!std::isfinite(B)) B = 0;
  c.IndustryProductivityV = B;
  // The recipes of one industry are consecutive records from the first.
  const std::string& industry = t.industries[static_cast<std::size_t>(first)].Index;
  const bool fuel = FuelIndustry(industry);
  // Whether the stock holds coal, asked before every recipe of a fuel
  // industry. A recipe only ever appends to the stock's names, so once coal
  // is there it stays, and while it is not, only the names appended since
  // the last look can be it.
  bool coal = false;
  std::size_t coalSeen = 0;  // the stock's names looked at for coal so far
  for (std::size_t r = static_cast<std::size_t>(first); r < t.industries.size(); ++r) {
    const IndustryRec& rec = t.industries[r];
    if (rec.Index != industry) break;
    if (!Named(rec.need[0].resource, kNone)) {
      B = std::ceil(B);
      if (fuel) {
        if (coalSeen > indexes.size()) {  // names taken away: look again
          coal = false;
          coalSeen = 0;
        }
        for (; !coal && coalSeen < indexes.size(); ++coalSeen) coal = Named(indexes[coalSeen], "Coal");
        if (!coal && Named(rec.need[0].resource, "Coal")) continue;
        if (coal && Named(rec.need[0].resource, "Wood")) break;
      }
      c.ID = static_cast<int>(r);
      FindProductNumberSc(g, c, industry, B, RecipeKind::Industry, mode, amounts, indexes, rates);
    } else if (mode == Mode::GetInf) {
      RawForecast(g, c, amounts, indexes);
    }
  }
}

}  // namespace

void IndustryGetResourceSc(Global& g, EconomyContext& c, NumberList& amounts, NameList& indexes,
                           NumberList& rates) {
  if (!g.OrvaneGameInforG.valid(c.CountryID)) return;
  // Population and happiness stay as they are while the industries run:
  // their factors are worked out once for all of them.
  HappyRateSc(c);
  const NameList& industries = g.OrvaneGameInforG[c.CountryID].IndustryIndexL;
  for (int pos = static_cast<int>(industries.size()) - 1; pos >= 0; --pos) {
    c.IndustryIndexV = industries[static_cast<std::size_t>(pos)];
    ProduceIndustry(g, c, pos, Mode::UseResource, amounts, indexes, rates);
  }
}

void FindProductIndustrySc(Global& g, EconomyContext& c, int position, Mode mode, NumberList& amounts,
                           NameList& indexes, NumberList& rates) {
  if (!g.OrvaneGameInforG.valid(c.CountryID)) return;
  HappyRateSc(c);
  ProduceIndustry(g, c, position, mode, amounts, indexes, rates);
}

double FindProductNumberSc(Global& g, EconomyContext& c, std::string_view /*index*/, double batches,
                           RecipeKind kind, Mode mode, NumberList& amounts, NameList& indexes,
                           NumberList& rates) {
  const Tables& t = EconomyTables(g);
  const bool forecast = mode == Mode::GetInf;
  const Need* needs = nullptr;
  const IndustryRec* recipe = nullptr;
  if (kind == RecipeKind::Industry) {
    if (c.ID < 0 || c.ID >= static_cast<int>(t.industries.size())) return 0;
    recipe = &t.industries[static_cast<std::size_t>(c.ID)];
    needs = recipe->need;
  } else {
    if (c.ID < 0 || c.ID >= static_cast<int>(t.classes.size())) {
      c.MinIndustryProductivityV = batches;
      return batches;
    }
    needs = t.classes[static_cast<std::size_t>(c.ID)].need;
  }
  const bool rowOk = g.OrvaneGameInforG.valid(c.CountryID);
  double noMoney = 0;
  double& money = (forecast || c.questBoard) ? g.Economy.GetInfMonyV
                  : rowOk                    ? g.OrvaneGameInforG[c.CountryID].MonyV
                                             : noMoney;

  constexpr double kUnset = std::numeric_limits<double>::quiet_NaN();
  double M = kUnset;
  auto lower = [&](double allows) {
    if (std::isnan(M) || allows < M) M = allows;
  };
  const std::size_t numbersFrom = c.IndustryNeedResourceNumberL.size();
  // Stock positions of the inputs, found by the check pass for the
  // consumption pass (the stock's names do not change in between).
  int held[3] = {-1, -1, -1};
  // What a short input held when it was checked. It allowed
  // floor(have / coefficient) batches, whose price rounding can carry a
  // hair above HAVE (62.4 / 0.2 rounds to 312, and 312 x 0.2 is
  // 62.400000000000006): its use never exceeds what it held.
  constexpr double kCovered = std::numeric_limits<double>::infinity();
  double checked[3] = {kCovered, kCovered, kCovered};
  // Which slots are empty and which pay money, for both passes.
  bool none[3], paysMoney[3];
  for (int s = 0; s < 3; ++s) {
    none[s] = Named(needs[s].resource, kNone);
    paysMoney[s] = Named(needs[s].resource, "Mony");
  }

  // Check pass.
  for (int s = 0; s < 3; ++s) {
    const Need& n = needs[s];
    if (none[s]) continue;
    if (forecast) c.IndustryNeedResourceIndexL.push_back(n.resource);
    const bool isMoney = paysMoney[s];
    const int pos = isMoney ? -1 : StockPos(indexes, n.resource);
    held[s] = pos;
    if (isMoney || pos >= 0) {
      const double have = isMoney ? money : At(amounts, pos, 0);
      const double need = n.coefficient * batches;
      if (forecast) c.IndustryNeedResourceNumberL.push_back(need);
      if (have >= need) {
        if (forecast) c.IndustryNeedResourceCheckL.push_back(1);
        lower(batches);
      } else {
        if (forecast) c.IndustryNeedResourceCheckL.push_back(0);
        // A coefficient of 0 or less would divide by zero: it never limits.
        if (n.coefficient > 0) {
          lower(std::floor(have / n.coefficient));
          checked[s] = have;
        } else {
          lower(batches);
        }
        if (c.AIKey == 1) {
          c.ResourceIndexV = n.resource;
          econ::ResourceFailSubSc(g, c.ResourceIndexV, c.CountryNameV, c.AITechV, c.AIDemandingTechLvV);
        }
      }
    } else {
      if (forecast) {
        c.IndustryNeedResourceCheckL.push_back(0);
        c.IndustryNeedResourceNumberL.push_back(0);
      }
      M = 0;
    }
  }

  // Forecast scaling: show what will really be consumed.
  if (kind == RecipeKind::Industry && forecast && !none[0] && !paysMoney[0] && !std::isnan(M)) {
    const double b = batches == 0 ? 1 : batches;
    for (std::size_t i = numbersFrom; i < c.IndustryNeedResourceNumberL.size(); ++i)
      c.IndustryNeedResourceNumberL[i] = std::ceil(c.IndustryNeedResourceNumberL[i] * M / b);
  }

  // Consumption pass.
  if (!std::isnan(M) && M > 0) {
    for (int s = 0; s < 3; ++s) {
      const Need& n = needs[s];
      if (none[s]) continue;
      const double need = std::min(n.coefficient * M, checked[s]);
      if (paysMoney[s]) {
        money -= need;
      } else {
        const int pos = held[s];
        if (pos >= 0 && pos < static_cast<int>(amounts.size())) amounts[static_cast<std::size_t>(pos)] -= need;
      }
    }
  }
  c.MinIndustryProductivityV = std::isnan(M) ? batches : M;

  if (kind == RecipeKind::Class) return std::isnan(M) ? batches : M;

  // Product.
  const double made = std::isnan(M) ? 0 : M;
  const std::string& product = recipe->IncreaseResource;
  const double amount = recipe->IncreaseResourceCoefficient * made;
  const bool isMoney = Named(product, "Mony");
  // Money is the treasury, never a stock entry.
  if (made > 0 && !isMoney) AddResourceSc(product, amount, amounts, indexes, rates);
  if (isMoney) {
    const double B = std::isfinite(batches) ? batches : 1;
    if (mode != Mode::UseResource || c.questBoard) {
      c.GetMonyV = B;
      g.Economy.GetInfMonyV += B;
    } else if (rowOk) {
      double bonus = 0;
      if (c.AIKey == 1) {
        bonus = At(g.Economy.AIMonyPlusL, t.era(g.HighPeriodV), 0);
        if (money > 3 * bonus) bonus = 0;
      }
      money += B + bonus;
    }
  }
  if (mode != Mode::UseResource) {
    c.IndustryProductsIndexL.push_back(product);
    c.IndustryProductsNumberL.push_back(amount);
  }
  return 0;
}

}  // namespace econ
