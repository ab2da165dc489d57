/*
 * Keeps a demand registry in two parallel lists: entry i of one names a resource, entry i of the
 * other its buyers, so the code resizes and appends them together. One function records a
 * country's shortage; the other splits long buyer lists, after which a resource name may stand in
 * several entries.
 */
#include "economy/trade_registry.h"

#include "economy/economy.h"
#include "economy/tables.h"

namespace econ {

void ResourceFailSubSc(Global& g, std::string_view ResourceIndexV, std::string_view CountryNameV,
                       double& AITechV, double& AIDemandingTechLvV) {
  if (econ::StockPos(g.Economy.ResourcePeriodL, ResourceIndexV) < 0) return;
  // The two lists are parallel; a damaged pair is brought back in step.
  if (g.Economy.TradeCountriesLL.size() != g.Economy.TradeResourceL.size()) g.Economy.TradeCountriesLL.resize(g.Economy.TradeResourceL.size());
  bool registered = false;
  int at = econ::StockPos(g.Economy.TradeResourceL, ResourceIndexV);
  if (at < 0) {
    // With a QuestCountNumberV of 10, an eighth resource still enters and a ninth is dropped.
    if (static_cast<double>(g.Economy.TradeResourceL.size()) < g.Quests.QuestCountNumberV - 2) {
      g.Economy.TradeResourceL.emplace_back(ResourceIndexV);
      g.Economy.TradeCountriesLL.push_back(NameList{std::string(CountryNameV)});
      registered = true;
    }
  } else {
    NameList& buyers = g.Economy.TradeCountriesLL[static_cast<std::size_t>(at)];
    // A country short of something asks again and again in its own turn:
    // it is then the last buyer, and the list need not be searched.
    const bool listed = (!buyers.empty() && buyers.back() == CountryNameV) || econ::StockPos(buyers, CountryNameV) >= 0;
    if (!listed) {
      buyers.emplace_back(CountryNameV);
      registered = true;
    }
  }
  // A country already listed for Silver leaves both outputs untouched.
  if (registered && ResourceIndexV == "Silver") {
    AITechV = econ::EconomyTables(g).roadTech;
    AIDemandingTechLvV = 10;
  }
}

}  // namespace econ

namespace econ {

void TradeCountriesLLSortSc(Global& g) {
  if (g.Economy.TradeResourceL.empty()) return;
  if (g.Economy.TradeCountriesLL.size() != g.Economy.TradeResourceL.size()) g.Economy.TradeCountriesLL.resize(g.Economy.TradeResourceL.size());
  const double cap = g.Quests.QuestCountNumberV - 2;
  for (int i = 0; i <= g.Quests.QuestCountNumberV - 3; ++i) {
    if (static_cast<double>(g.Economy.TradeResourceL.size()) >= cap) return;
    // The index wraps over the growing list, so new entries get visited too.
    const std::size_t at = static_cast<std::size_t>(i) % g.Economy.TradeResourceL.size();
    NameList& buyers = g.Economy.TradeCountriesLL[at];
    if (buyers.size() <= 10) continue;
    // Of 11 names, 5 move and 6 stay.
    const auto half = static_cast<std::ptrdiff_t>(buyers.size() / 2);
    NameList moved(buyers.begin(), buyers.begin() + half);
    buyers.erase(buyers.begin(), buyers.begin() + half);
    const std::string resource = g.Economy.TradeResourceL[at];
    // Appending may reallocate the outer lists, so buyers must not be used from here on.
    g.Economy.TradeResourceL.push_back(resource);
    g.Economy.TradeCountriesLL.push_back(std::move(moved));
  }
}

}  // namespace econ
