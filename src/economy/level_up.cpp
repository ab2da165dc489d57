/*
 * Prices level-ups and carries them out, mostly in check and apply pairs. A check reads the
 * country row and fills a LevelUpCheck with the level, the cost and the verdict; the matching
 * apply takes that record as it stands, subtracts the cost and writes the recorded level plus one.
 * Nothing is tested again in between, so stock, will and level must not change between the two
 * calls. The unit level-up has no check here and works out its costs while it pays.
 */
#include "economy/level_up.h"

#include <algorithm>
#include <cmath>

#include "engine/value.h"

namespace econ {

double CastleDemandingResourceSc(double L) { return std::round(4 * std::pow(std::max(L, 0.0), 1.5)); }
double LevelWillRateSc(double L) { return std::min(10 * L, 50.0); }
// The rate stops growing at level 5, so the cost is quadratic up to there and linear after: level
// 3 costs 30 x 3 = 90, level 8 costs 50 x 8 = 400.
double LevelWillCostSc(double L) { return LevelWillRateSc(L) * L; }
double StrengthDemandingResourceSc(double L) { return 2 * std::ceil(L * L * L); }
double ResourceDemandingResourceSc(double m) { return 5 + std::ceil(std::pow(std::max(m, 0.0), 1.5)); }

double DemandingResourceSc(double L, int i, double map, double distribution, double variance) {
  // Distance from the peak of a bell curve over stock positions; map -3 puts the peak at i = 2.
  const double off = i + 1 + map;
  const bool peak = off == 0;
  // A land of no spread asks only at its peak; the curve would divide by 0.
  const double shape = variance != 0 ? std::exp(-off * off / (2 * variance * variance)) : (peak ? 1 : 0);
  const double cost = std::round(L * 3 * distribution * shape);
  // Rounding may bring a distant position to 0, but the peak asks at least 1, even at level 0.
  // With L 2, distribution 1 and variance 1 the peak costs 6, its neighbours 4, then 1, then 0.
  return peak ? std::max(cost, 1.0) : cost;
}

double LvUpWillSc(bool playerCountry, double will, double level) {
  if (!playerCountry) return 1;
  return will >= level ? 1 : 0;
}

bool TroopLevelKey(std::string_view key) {
  return key == "FootLv" || key == "SpearLv" || key == "HorseLv" || key == "BowLv" || key == "MagicLv";
}
namespace {
bool TroopKey(std::string_view key) { return TroopLevelKey(key); }
}  // namespace

namespace {
template <class Row>
auto* FieldOf(Row& row, std::string_view key) {
  using P = decltype(&row.CastleLvV);
  if (key == "CastleLv") return &row.CastleLvV;
  if (key == "ResourceLv") return &row.ResourceLvV;
  if (key == "StrengthLv") return &row.StrengthLv;
  if (key == "PerceptionLv") return &row.PerceptionLv;
  if (key == "IntelligenceLv") return &row.IntelligenceLv;
  if (TroopKey(key)) return &row.ServiceLv;
  return P{nullptr};
}
}  // namespace

double* LevelField(CountryRow& row, std::string_view key) { return FieldOf(row, key); }
const double* LevelField(const CountryRow& row, std::string_view key) { return FieldOf(row, key); }

std::string LevelLineSc(std::string_view key, double level) {
  std::string head;
  if (key == "CastleLv") head = "Castle Lv: ";
  else if (key == "ResourceLv") head = "Resource Lv: ";
  else if (key == "StrengthLv") head = "Strength Lv: ";
  else if (key == "PerceptionLv") head = "Perception Lv: ";
  else if (key == "IntelligenceLv") head = "Intelligence Lv: ";
  else if (TroopKey(key)) head = "Foot Lv: ";
  else return {};
  return head + eng::NumberText(level);
}

namespace {
// The castle's basic resource for land kind MAP; a negative kind is counted
// round from the end.
std::string_view CastleBasic(double map) {
  long long k = static_cast<long long>(std::floor(map)) % 3;
  // The C++ remainder keeps the sign of the dividend: map -4 gives -1 here and becomes 2, Wood.
  if (k < 0) k += 3;
  return kCastleBasics[k];
}
// Each entry must cover the cost alone, so 20 and 10 fail a cost of 16. An empty stock covers any
// cost.
bool Covers(const NumberList& stock, double cost) {
  return std::all_of(stock.begin(), stock.end(), [&](double v) { return v >= cost; });
}
void PayAll(NumberList& stock, double cost) {
  for (double& v : stock) v -= cost;
}
bool StatKey(std::string_view key) {
  return key == "StrengthLv" || key == "PerceptionLv" || key == "IntelligenceLv" || TroopKey(key);
}
}  // namespace

LevelUpCheck CastleLvUpCSc(const CountryRow& row, bool player, double will) {
  LevelUpCheck c;
  c.level = row.CastleLvV;
  c.DemandingResourceV = CastleDemandingResourceSc(c.level);
  c.willCost = LevelWillCostSc(c.level);
  c.LvUpOk = LvUpWillSc(player, will, c.level);
  const std::string_view basic = CastleBasic(row.MapV);
  const auto at = std::find(row.ResourceIndexL.begin(), row.ResourceIndexL.end(), basic);
  // With the basic resource not in stock, MyResourceV stays 0, which is enough only at level 0,
  // where the cost is 0.
  if (at != row.ResourceIndexL.end()) {
    c.ResourceIndexLID = static_cast<int>(at - row.ResourceIndexL.begin());
    if (static_cast<std::size_t>(c.ResourceIndexLID) < row.ResourceL.size())
      c.MyResourceV = row.ResourceL[static_cast<std::size_t>(c.ResourceIndexLID)];
  }
  // A level 4 castle needs 32 of its basic resource and 40 x 4 = 160 will.
  if (c.LvUpOk == 1 && (c.MyResourceV < c.DemandingResourceV || will < c.willCost)) c.LvUpOk = 0;
  return c;
}

void CastleLvUpLSc(CountryRow& row, bool player, double& will, const LevelUpCheck& c) {
  if (c.LvUpOk != 1) return;
  if (c.ResourceIndexLID >= 0 && static_cast<std::size_t>(c.ResourceIndexLID) < row.ResourceL.size())
    row.ResourceL[static_cast<std::size_t>(c.ResourceIndexLID)] -= c.DemandingResourceV;
  if (player) will -= c.willCost;
  // The new level comes from the check, so one check applied twice would pay twice and raise the
  // castle once.
  row.CastleLvV = c.level + 1;
}

LevelUpCheck ResourceLevelUpBCSc(const CountryRow& row, bool player, double will, double meanTechLevel) {
  LevelUpCheck c;
  c.level = row.ResourceLvV;
  // The resource cost depends on the mean technology level, not on the level being raised: a mean
  // of 4 asks 5 + 8 = 13 of every stock entry.
  c.DemandingResourceV = ResourceDemandingResourceSc(meanTechLevel);
  c.willCost = LevelWillCostSc(c.level);
  c.LvUpOk = LvUpWillSc(player, will, c.level);
  if (c.LvUpOk == 1 && (!Covers(row.ResourceL, c.DemandingResourceV) || will < c.willCost)) c.LvUpOk = 0;
  return c;
}

void ResourceLevelUpBLSc(CountryRow& row, bool player, double& will, const LevelUpCheck& c) {
  if (c.LvUpOk != 1) return;
  PayAll(row.ResourceL, c.DemandingResourceV);
  if (player) will -= c.willCost;
  row.ResourceLvV = c.level + 1;
}

LevelUpCheck StrengthLevelUpBCSc(const CountryRow& row, std::string_view key) {
  LevelUpCheck c;
  // This test also guards the dereference below: a key accepted by StatKey must be known to
  // FieldOf, or LevelField returns nullptr.
  if (!StatKey(key)) return c;
  c.level = *LevelField(row, key);
  c.DemandingResourceV = StrengthDemandingResourceSc(c.level);
  c.LvUpOk = Covers(row.ResourceL, c.DemandingResourceV) ? 1 : 0;
  return c;
}

void StrengthLevelUpBLSc(CountryRow& row, std::string_view key, const LevelUpCheck& c) {
  // KEY must be the one given to the check; another stat key would receive this check's level plus
  // one.
  if (c.LvUpOk != 1 || !StatKey(key)) return;
  PayAll(row.ResourceL, c.DemandingResourceV);
  *LevelField(row, key) = c.level + 1;
}

void LevelBLSc(double LvUpOk, CountryRow& unitLand, CountryRow& stock) {
  if (LvUpOk != 1) return;
  // The level is read once, so all positions are priced at the old level. Whether the stock covers
  // the costs is for the caller to settle first.
  const double L = unitLand.LvV;
  for (std::size_t i = 0; i < stock.ResourceL.size(); ++i)
    stock.ResourceL[i] -=
        DemandingResourceSc(L, static_cast<int>(i), unitLand.MapV, unitLand.DistributionV, unitLand.VarianceV);
  unitLand.LvV = L + 1;
}

}  // namespace econ
