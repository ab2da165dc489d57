// The trade-offer auction: the price clock, the computer buyers' purchases
// and the after-sale of an accepted offer.
#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <utility>

#include "data/game.h"
#include "economy/economy.h"
#include "economy/tables.h"
#include "economy/quest_amount.h"
#include "engine/same_text.h"
#include "quests/trade_fail.h"

namespace quests {

namespace {

// The "Index" of resource record REC, or "" when there is none.
std::string_view IndexOf(const econ::Tables& t, double rec) {
  if (rec < 0 || rec >= static_cast<double>(t.resources.size())) return {};
  return t.resources[static_cast<std::size_t>(rec)].Index;
}
std::string_view IndexOf(Global& g, double rec) { return IndexOf(econ::EconomyTables(g), rec); }

// ResourceValue over tables already found: a sale reads them several times.
double ValueOf(const econ::Tables& t, double rec) {
  if (rec < 0 || rec >= static_cast<double>(t.resources.size())) return 1;
  const double v = t.resources[static_cast<std::size_t>(rec)].value;
  return v > 0 ? v : 1;
}

// "Value" of a stock entry by its name; 0 or less counts as 1.
double ValueByIndex(Global& g, std::string_view index) {
  const econ::ResourceRec* r = econ::EconomyTables(g).resource(index);
  return r && r->value > 0 ? r->value : 1;
}

// Asked of every slot twice a frame.
[[gnu::always_inline]] inline bool OpenOffer(const Global& g, std::size_t s) {
  return s < g.Quests.QuestsIDL.size() && g.Quests.QuestsIDL[s] == 1 && s < g.Quests.QuestSoldOutL.size() && g.Quests.QuestSoldOutL[s] == 0;
}

// The stock left of the offer being served.
double StockLeft(const Global& g, int slot) {
  return slot < 0 ? g.Quests.ProductionAllNumberV : g.Quests.QuestTradeAllNumberL[static_cast<std::size_t>(slot)];
}

// What every purchase of one offer reads and none of them changes: the goods'
// name and value and the era's trade bonus, found once for the offer.
struct Sale {
  std::string_view goods;  // "" when the goods name no record
  double goodsValue = 1;
  double bonus = 0;
};

Sale SaleOf(const Global& g, const econ::Tables& t, int slot) {
  const double goods = slot >= 0 ? g.Quests.QuestChangeL2[static_cast<std::size_t>(slot)] : g.Quests.ProductionV2;
  Sale s;
  s.goods = IndexOf(t, goods);
  s.goodsValue = ValueOf(t, goods);
  s.bonus = econ::At(g.AITradePlusL, t.era(g.HighPeriodV), 0.0);
  return s;
}

// The buyers' trade volume from their buildings, found once per buyer for a
// whole sell-out: it follows from the buyer's lands and their buildings (and
// the landmarks in force), which no purchase changes. NaN: not found yet.
class TradeVolumes {
 public:
  explicit TradeVolumes(Global& g) : g_(g), v_(g.Quests.BuyerTradeVolumeScratch) {
    v_.assign(static_cast<std::size_t>(g.OrvaneGameInforG.size()), std::nan(""));
  }
  double of(int buyer) {
    double& v = v_[static_cast<std::size_t>(buyer)];
    if (std::isnan(v)) v = Volume(g_, buyer);
    return v;
  }
  static double Volume(Global& g, int buyer) {
    const CountryRow& b = g.OrvaneGameInforG[buyer];
    return econ::GetBuildingValueSc(g, &b.OcupationCountriesL, b.CountryNameV, "TradeVolume");
  }

 private:
  Global& g_;
  NumberList& v_;
};

// GetAITradeSc with what the sale and the buyer's trade volume give found
// beforehand; VOLUME is read only when the goods name a record.
template <class Volume>
void Buy(Global& g, const Sale& sale, Volume&& volume, int slot, int buyer, int payPos, double rate, double price,
         double payAmount, NameList* served) {
  CountryRow& b = g.OrvaneGameInforG[buyer];
  if (payPos >= 0 && payPos < static_cast<int>(b.ResourceL.size()))
    b.ResourceL[static_cast<std::size_t>(payPos)] = std::max(0.0, payAmount - econ::SafeCeil(price * rate));
  double q = 0;
  if (!sale.goods.empty()) {
    const double T = volume();
    const double n = static_cast<double>(b.OcupationCountriesL.size());
    q = econ::SafeCeil((T * b.TradeVolumeRateV * n * n * n + sale.bonus) / sale.goodsValue);
    econ::AddResourceSc(sale.goods, q, b.ResourceL, b.ResourceIndexL, b.ResourceRateL);
  }
  if (slot >= 0) {
    double& stock = g.Quests.QuestTradeAllNumberL[static_cast<std::size_t>(slot)];
    stock -= q;
    if (stock <= 0) g.Quests.QuestSoldOutL[static_cast<std::size_t>(slot)] = 1;
  } else {
    g.Quests.ProductionAllNumberV -= q;
  }
  // In the computer half a buyer that bought leaves the list; it is its own
  // name that goes, not whichever name happens to stand first.
  if (g.Turn.MyTurnKey == 0 && served) {
    const int at = econ::StockPos(*served, b.CountryNameV);
    if (at >= 0) served->erase(served->begin() + at);
  }
}

// QuestAITradeSubSc over a sale found beforehand.
bool BuySubstitute(Game& game, const Sale& sale, TradeVolumes* volumes, double costValue, double need, int slot,
                   int buyer, double rate, double price, NameList* served) {
  Global& g = game.global();
  const CountryRow& b = g.OrvaneGameInforG[buyer];
  const std::size_t m = std::min(b.ResourceIndexL.size(), b.ResourceL.size());
  if (m == 0) return false;
  const double W = costValue * need;
  const auto j0 = static_cast<std::size_t>(game.engine().random().index(m));
  std::size_t pay = (j0 + m - 1) % m;
  for (std::size_t k = 0; k < m; ++k) {
    const std::size_t j = (j0 + k) % m;
    if (ValueByIndex(g, b.ResourceIndexL[j]) * b.ResourceL[j] >= W) {
      pay = j;
      break;
    }
  }
  const double v = ValueByIndex(g, b.ResourceIndexL[pay]);
  Buy(g, sale, [&] { return volumes ? volumes->of(buyer) : TradeVolumes::Volume(g, buyer); }, slot, buyer,
      static_cast<int>(pay), rate, price * costValue / v, b.ResourceL[pay], served);
  return true;
}

// Serves BUYER once: with the cost resource COST when it holds NEED of it
// (and HOLDERSONLY or not), else through the substitute payment.
bool Serve(Game& game, const Sale& sale, TradeVolumes& volumes, int slot, int buyer, std::string_view cost,
           double costValue, double need, double rate, double price, NameList* served, bool holdersOnly) {
  Global& g = game.global();
  CountryRow& b = g.OrvaneGameInforG[buyer];
  const int pos = econ::StockPos(b.ResourceIndexL, cost);
  const double held = econ::At(b.ResourceL, pos, 0.0);
  if (pos >= 0 && held >= need) {
    Buy(g, sale, [&] { return volumes.of(buyer); }, slot, buyer, pos, rate, price, held, served);
    return true;
  }
  if (holdersOnly) return false;
  return BuySubstitute(game, sale, &volumes, costValue, need, slot, buyer, rate, price, served);
}

}  // namespace

void GetAITradeSc(Global& g, int slot, int buyer, int payPos, double rate, double price, double payAmount,
                  NameList* served) {
  // Found once for the whole sale, and kept while it reads them.
  econ::TablesPin pin(g);
  Buy(g, SaleOf(g, pin.tables(), slot), [&] { return TradeVolumes::Volume(g, buyer); }, slot, buyer, payPos, rate,
      price, payAmount, served);
}

bool QuestAITradeSubSc(Game& game, double costValue, double need, int slot, int buyer, double rate, double price,
                       NameList* served) {
  Global& g = game.global();
  econ::TablesPin pin(g);
  return BuySubstitute(game, SaleOf(g, pin.tables(), slot), nullptr, costValue, need, slot, buyer, rate, price,
                       served);
}

void QuestSoldOutSc(Game& game, double p) {
  Global& g = game.global();
  eng::Random& rng = game.engine().random();
  econ::TablesPin pin(g);
  std::optional<TradeVolumes> volumes;  // found at the first sale
  for (std::size_t s = 0; s < g.Quests.QuestsIDL.size(); ++s) {
    if (!OpenOffer(g, s)) continue;
    if (rng.unit() > p) continue;
    if (!volumes) volumes.emplace(g);
    const int slot = static_cast<int>(s);
    const Sale sale = SaleOf(g, pin.tables(), slot);
    const double cost = g.Quests.QuestChangeL1[s];
    const std::string cIndex(IndexOf(g, cost));
    const double cValue = econ::ResourceValue(g, cost);
    const double x = g.Quests.QuestChangeNumberL1[s];
    const double need = econ::SafeCeil(x);
    NameList& list = g.Quests.QuestTradeCountryLL[s];
    if (!list.empty() && StockLeft(g, slot) > 0) {
      NameList& copy = g.Quests.ServedBuyersScratch;
      copy.assign(list.begin(), list.end());
      for (const std::string& name : copy) {
        const int row = g.countryRow(name);
        if (row < 0) continue;
        if (Serve(game, sale, *volumes, slot, row, cIndex, cValue, need, 1, x, &list, false) && StockLeft(g, slot) <= 0) break;
      }
    }
    if (StockLeft(g, slot) > 0) {
      for (int row = 0; row < g.OrvaneGameInforG.size(); ++row) {
        const CountryRow& r = g.OrvaneGameInforG[row];
        if (r.CapitalCountryV != r.CountryNameV || r.CountryNameV == g.MyCountryV) continue;
        if (Serve(game, sale, *volumes, slot, row, cIndex, cValue, need, 1, x, &list, true) && StockLeft(g, slot) <= 0) break;
      }
    }
    g.Quests.QuestSoldOutL[s] = 1;
  }
}

namespace {

// The rows kept for offer SLOT's buyer list, one a name (see BuyerRows): all
// unknown when the list is not as long as they are or the name index was
// built again since they were found.
std::vector<int>& KeptRows(Global& g, int slot, const NameList& list) {
  BuyerRows& kept = g.Quests.BuyerRowsScratch;
  const CountryTable& table = g.OrvaneGameInforG;
  if (kept.generation != table.indexGeneration()) {
    for (std::vector<int>& rows : kept.rows) rows.clear();
    kept.generation = table.indexGeneration();
  }
  const auto s = static_cast<std::size_t>(slot);
  if (kept.rows.size() <= s) kept.rows.resize(s + 1);
  std::vector<int>& rows = kept.rows[s];
  if (rows.size() != list.size()) rows.assign(list.size(), -1);
  return rows;
}

// g.countryRow(NAME) through the row KEPT for it: a kept row is one that
// countryRow gave under this build of the name index, and no row is renamed
// while the build stands, so the row that still bears NAME is the one it
// would give again. Any other is found afresh (a list changed elsewhere
// costs a look-up, never a wrong row).
int RowOf(const Global& g, int& kept, const std::string& name) {
  const CountryTable& table = g.OrvaneGameInforG;
  if (table.indexed() && kept >= 0 && kept <= g.CountryNumberV && kept < table.size() &&
      eng::SameText(table[kept].CountryNameV, name))
    return kept;
  kept = g.countryRow(name);
  return kept;
}

}  // namespace

void TradeSoldOutSc(Game& game, int slot) {
  Global& g = game.global();
  NameList& list = g.Quests.QuestTradeCountryLL[static_cast<std::size_t>(slot)];
  if (list.empty()) return;
  std::vector<int>& rows = KeptRows(g, slot, list);
  const int row = RowOf(g, rows.front(), list.front());
  const std::string_view cost = IndexOf(g, g.Quests.QuestChangeL1[static_cast<std::size_t>(slot)]);
  const double x = g.Quests.QuestChangeNumberL1[static_cast<std::size_t>(slot)];
  if (row >= 0) {
    CountryRow& b = g.OrvaneGameInforG[row];
    const int pos = econ::StockPos(b.ResourceIndexL, cost);
    const double held = econ::At(b.ResourceL, pos, 0.0);
    if (pos >= 0 && held >= econ::SafeCeil(x)) {
      if (game.engine().random().unit() < 0.2) GetAITradeSc(g, slot, row, pos, 1, x, held, &list);
      return;
    }
  }
  // The first buyer to the back. Done by moving each name one place, not by
  // std::rotate: for texts that swaps every name, and it runs every frame.
  std::string first = std::move(list.front());
  std::move(list.begin() + 1, list.end(), list.begin());
  list.back() = std::move(first);
  const int firstRow = rows.front();
  std::copy(rows.begin() + 1, rows.end(), rows.begin());
  rows.back() = firstRow;
}

void AuctionClockStep(Game& game) {
  Global& g = game.global();
  // The step reads the economy's tables many times and changes nothing they
  // are made from: found once for all of it.
  econ::TablesPin pin(g);
  if (g.Turn.MyTurnKey == 1) {
    if (g.Quests.QuestChangeKeyTunr1 == 0) {
      g.Quests.QuestChangeKeyTunr1 = 1;
      g.Quests.QuestChangeEndFrameV = 420;
    } else {
      if (g.Quests.QuestChangeEndFrameV > 0) g.Quests.QuestChangeEndFrameV -= 1;
      if (g.Quests.QuestChangeEndFrameV <= 0) QuestSoldOutSc(game, 0.004);
    }
  } else if (g.Turn.AICountryi > 70) {
    QuestSoldOutSc(game, 0.002);
  }
  if (g.Turn.WaitingKey == 1 || g.Turn.RevoltingKey == 1 || g.Turn.QuestWaitingKey == 1 || g.Turn.QuestStartKey == 1) return;
  const double f = g.FPS >= 70 ? 1 : g.FPS / 70;
  const bool half = g.Turn.MyTurnKey == 0 && g.Turn.AICountryi > 70;
  for (std::size_t s = 0; s < g.Quests.QuestsIDL.size(); ++s) {
    if (!OpenOffer(g, s)) continue;
    double& price = g.Quests.QuestChangeNumberL1[s];
    price -= price * 0.008 * f;
    if (price < 1) price = 1;
    if (half) TradeSoldOutSc(game, static_cast<int>(s));
  }
}

}  // namespace quests

void TradeFailSc(Game& game) {
  Global& g = game.global();
  NameList& list = g.Quests.QuestTradeCountryL;
  if (list.empty()) return;
  const double cost = g.Quests.ProductionV1;
  const std::string cIndex(quests::IndexOf(g, cost));
  const double cValue = econ::ResourceValue(g, cost);
  const double x = g.Quests.ProductionNumberV1;
  const double need = econ::SafeCeil(0.2 * x);
  econ::TablesPin pin(g);
  const quests::Sale sale = quests::SaleOf(g, pin.tables(), -1);
  quests::TradeVolumes volumes(g);
  NameList& copy = g.Quests.ServedBuyersScratch;
  copy.assign(list.begin(), list.end());
  for (const std::string& name : copy) {
    const int row = g.countryRow(name);
    if (row < 0) continue;
    if (quests::Serve(game, sale, volumes, -1, row, cIndex, cValue, need, 0.2, x, &list, false) && g.Quests.ProductionAllNumberV <= 0)
      break;
  }
}
