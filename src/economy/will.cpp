// Will income by kind, and the experience generals gain from a battle.
#include <algorithm>
#include <cmath>

#include "data/level.h"
#include "economy/economy.h"
#include "economy/tables.h"
#include "economy/titles.h"

namespace econ {

void WillPlusSc(Global& g, EconomyContext& c, std::string_view kind, std::string_view action,
                std::string_view country) {
  const int row = FindCountryRow(g, country);
  // A country always holds at least its own land; a row whose land list is
  // empty (a damaged save) counts as one land instead of making (-1)^1.15.
  double n = row >= 0 ? static_cast<double>(g.OrvaneGameInforG[row].OcupationCountriesL.size()) : 1;
  if (n < 1) n = 1;
  double m = 2;
  if (country == g.MyCountryV) {
    m = 1;
    if (econ::HasTitle(g, econ::kTitleKing)) m *= 2;
    if (econ::HasTitle(g, econ::kTitleGreat)) m *= 2;
  }
  const bool give = action == "Give";
  const double p115 = std::pow(n - 1, 1.15);
  if (kind == "TurnEnd") {
    c.DemandingWillV = std::ceil(100 + 10 * (n - 1) * m);
    if (give) g.WillV += c.DemandingWillV;
  } else if (kind == "Quest") {
    const Tables& t = EconomyTables(g);
    const int qk = At(t.questKind, c.QuestID, -1);
    const double q = (c.QuestID == 1 || qk == 2) ? 0.1 : 1;
    c.DemandingWillV = std::ceil((30 + 10 * p115) * q);
    if (give) {
      if (g.Quests.QuestWinKey == 1)
        g.WillV += (qk == 2 ? 5 : 3) * c.DemandingWillV * m;
      else
        g.WillV += 2 * c.DemandingWillV * m;
    }
  } else if (kind == "War") {
    c.DemandingWillV = std::ceil(50 + 10 * p115 * m);
    if (give) g.WillV += c.DemandingWillV;
  } else if (kind == "Auto") {
    const double before = c.WillV;
    c.WillV += std::ceil(100 + 10 * (n - 1) * m);
    c.WillV += std::ceil((50 + 10 * p115) * n * m);
    c.WillV += std::ceil(30 + 10 * p115);
    const double B = At(g.Economy.AIWillPlusL, EconomyTables(g).era(g.HighPeriodV), 0);
    if (c.WillV < 3 * B) c.WillV += B;
    c.DemandingWillV = c.WillV - before;
  }
}

void UnitExpGetSc(Global& g, std::string_view country) {
  const int row = FindCountryRow(g, country);
  if (row < 0) return;
  const double gain = std::pow(std::max(0.0, g.TurnNumberV), 1.5);
  // The battle order may name the same land twice: it gains twice.
  for (const std::string& land : g.OrvaneGameInforG[row].UnitsOrderBattleL) {
    const int lr = FindCountryRow(g, land);
    if (lr < 0) continue;
    CountryRow& L = g.OrvaneGameInforG[lr];
    L.UnitExpV += gain;
    L.LvV = lv_expSC("lv", L.UnitExpV);
  }
}

}  // namespace econ
