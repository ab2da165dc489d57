/*
 * Draws one side of a quest: a resource record first, then an amount that grows with the cube of
 * the empire's lands and shrinks with the resource's value. The caller fills the input half of
 * QuestAmount, and QuestHowMuchSc writes the rest. Draws read the shared lists of basic and era
 * resources, and a trade offer's goods also use up an entry of the shared demand registry. Lists
 * of names go through the economy tables to become record numbers, with -1 standing for no
 * resource.
 */
#include "economy/quest_amount.h"

#include <algorithm>
#include <cmath>

#include "economy/economy.h"
#include "economy/tables.h"

namespace econ {

// The two branches nearly meet at t = 200: the cube gives 200000000000 and the root about
// 199999850000, so the scale has no visible jump there.
double CoreSc(double t) { return t <= 200 ? 25000 * t * t * t : 14142125000 * std::sqrt(t); }

double ResourceValue(Global& g, double record) {
  const econ::Tables& t = econ::EconomyTables(g);
  if (record < 0 || record >= static_cast<double>(t.resources.size())) return 1;
  const double v = t.resources[static_cast<std::size_t>(record)].value;
  return v > 0 ? v : 1;
}

double SafeCeil(double x) {
  constexpr double kBound = 1e15;
  if (std::isnan(x)) return 0;
  // Clamping comes before rounding, so an infinite x gives 1e15. NaN is caught above because clamp
  // would let it through.
  return std::ceil(std::clamp(x, -kBound, kBound));
}

double QuestWillCost(Global& g, double questID, double lands) {
  const double n = std::max(1.0, lands);
  const int kind = QuestKindOf(g, questID);
  const double r = (questID == 1 || kind == 2) ? 0.1 : 1;
  // Rounding follows the rate: 5 lands give about 79.2, so 80 at rate 1 but 8 at rate 0.1. Lands
  // below 1 count as 1, which keeps the base of the power from going negative.
  return std::ceil((30 + 10 * std::pow(n - 1, 1.15)) * r);
}

int QuestKindOf(Global& g, double questID) {
  return econ::At(econ::EconomyTables(g).questKind, static_cast<int>(questID), -1);
}

namespace {

int RecordOf(Global& g, std::string_view index) { return econ::EconomyTables(g).resourceRecord(index); }

// QuestSubSc1: a resource of the reached eras, kept when some slot already
// asks for it or with chance 0.8, else drawn once more.
double EraDraw(Global& g, eng::Random& rng) {
  const std::string* a = rng.pick(g.Economy.ResourcePeriodL);
  // An empty era list ends here, so the second pick below can be dereferenced. That second draw
  // stands as it comes and may repeat the first.
  if (!a) return -1;
  const double ra = RecordOf(g, *a);
  if (econ::InList(g.Economy.ResourcePeriodL, *a) &&
      std::find(g.Quests.QuestChangeL1.begin(), g.Quests.QuestChangeL1.end(), ra) != g.Quests.QuestChangeL1.end())
    return ra;
  if (rng.unit() <= 0.8) return ra;
  return RecordOf(g, *rng.pick(g.Economy.ResourcePeriodL));
}

// One draw of a trade price: early on mostly a basic resource.
double PriceDraw(Global& g, eng::Random& rng) {
  // The basic list already holds record numbers, while the era list holds names that need a
  // look-up.
  if (g.TurnNumberV <= 5 && rng.unit() < 0.7 && !g.Economy.BasicResourceIDL.empty()) return *rng.pick(g.Economy.BasicResourceIDL);
  const std::string* a = rng.pick(g.Economy.ResourcePeriodL);
  return a ? RecordOf(g, *a) : -1;
}

bool Held(Global& g, const QuestAmount& q, double record) {
  if (!q.HeldIndexL || record < 0) return false;
  const econ::Tables& t = econ::EconomyTables(g);
  if (record >= static_cast<double>(t.resources.size())) return false;
  return econ::InList(*q.HeldIndexL, t.resources[static_cast<std::size_t>(record)].Index);
}

}  // namespace

void QuestHowMuchSc(Global& g, eng::Random& rng, QuestAmount& q, std::string_view mode) {
  q.FromRegistry = false;
  q.BuyersL.clear();
  // Held as a double so that the cube below is not computed in int.
  const double n = q.OcupationCountriesLC;
  // Kind 0 ignores the mode: a basic resource, one unit per land, with no random spread.
  if (q.QuestKindV == 0) {
    const double* id = rng.pick(g.Economy.BasicResourceIDL);
    q.QuestResourceID = id ? *id : -1;
    q.QuestResourceV = n;
    q.ValueV = ResourceValue(g, q.QuestResourceID);
    return;
  }
  // A resource is accepted once n^3.62 exceeds its value: with 2 lands the limit is about 12.3, so
  // value 12 passes and 13 is drawn again. After eight attempts the last draw stands.
  for (int attempt = 0; attempt < 8; ++attempt) {
    if (mode == "TradeGiven" && !g.Economy.TradeResourceL.empty()) {
      // QuestSubSc: the registry's first entry, taken out of it.
      q.QuestResourceID = RecordOf(g, g.Economy.TradeResourceL.front());
      // The registry is two parallel lists, so both lose their front entry together. The buyers
      // are moved out before the erase destroys their slot.
      q.BuyersL = g.Economy.TradeCountriesLL.empty() ? NameList{} : std::move(g.Economy.TradeCountriesLL.front());
      g.Economy.TradeResourceL.erase(g.Economy.TradeResourceL.begin());
      if (!g.Economy.TradeCountriesLL.empty()) g.Economy.TradeCountriesLL.erase(g.Economy.TradeCountriesLL.begin());
      q.FromRegistry = true;
    } else if (mode == "TradeGive" || mode == "Conference") {
      double pick = -1;
      for (int again = 0; again < 100; ++again) {
        pick = PriceDraw(g, rng);
        // A resource the player does not hold gets one more draw, whose result is not tested for
        // stock. The loop only steers away from the goods being paid for.
        if (!Held(g, q, pick)) pick = PriceDraw(g, rng);
        if (pick != q.RewardID) break;
      }
      q.QuestResourceID = pick;
    } else {
      q.QuestResourceID = EraDraw(g, rng);
    }
    q.ValueV = ResourceValue(g, q.QuestResourceID);
    // Registry goods are taken whatever their value, so a call removes at most one entry.
    if (q.FromRegistry || std::pow(n, 3.62) > q.ValueV) break;
  }
  const double r = mode == "TradeGive" ? 3 : 1;
  const bool trade = mode == "TradeGive" || mode == "TradeGiven";
  const double bt = trade ? q.BuildingTradeVolumeV : 1, tv = trade ? q.TradeVolumeRateV : 1;
  const double u = rng.range(-0.3, 0.3);
  // With 2 lands, value 4, both volumes 1 and u = 0, a "TradeGive" price is 3 * 8 / 4 = 6, and
  // other modes give 2.
  q.QuestResourceV = SafeCeil(r * bt * tv * n * n * n / q.ValueV * (1 + u));
}

}  // namespace econ
