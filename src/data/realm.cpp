/*
 * Hands lands from one ruler to another and measures the player's realm. CountryOcupationSc is the
 * entry point: it updates the largest-realm record, moves the land through OcupationSubSc, then
 * raises flags if the player won or lost it. Realms are name lists in the country rows, so each
 * name is looked up again before its row is used.
 */
#include "data/realm.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "data/global.h"
#include "data/tech_services.h"

const NameList* PlayerRealm(const Global& g) {
  if (g.MyCountryV == kNone) return nullptr;
  const int r = g.countryRow(g.MyCountryV);
  return r < 0 ? nullptr : &g.OrvaneGameInforG[r].OcupationCountriesL;
}

double PlayerLandCount(const Global& g) {
  const NameList* realm = PlayerRealm(g);
  return realm ? static_cast<double>(realm->size()) : 0;
}

bool Contains(const NameList& list, std::string_view name) {
  return std::find(list.begin(), list.end(), name) != list.end();
}


double GetHappyVSc(Global& g) {
  const NameList* realm = PlayerRealm(g);
  if (!realm || realm->empty()) {
    g.Map.PopularityV = 0;
    return 0;
  }
  double visits = 0;
  for (const std::string& land : *realm) {
    const int r = g.countryRow(land);
    if (r >= 0) visits += g.OrvaneGameInforG[r].ClickNumberV;
  }
  const double n = static_cast<double>(realm->size());
  // Three visits per land count as 100: 4 lands with 6 visits give 6 / 12 * 100 = 50. The empty
  // realm has returned above, so n is never 0 here.
  g.Map.PopularityV = visits / (n * 3) * 100;
  return n;
}

namespace {

// Moves the target to the winner, with plunder of a conquered capital and a
// copy of the former ruler's state for a land that frees itself.
void OcupationSubSc(Global& g, CountryRow& winner, std::string_view winnerName,
                    std::string_view target) {
  // Added before the row lookup, so a name without a row still joins the winner's list.
  winner.OcupationCountriesL.emplace_back(target);
  const int tr = g.countryRow(target);
  if (tr < 0) return;
  CountryRow& t = g.OrvaneGameInforG[tr];
  // Must be tested before CapitalCountryV is overwritten below. A land freeing itself is its own
  // winner and plunders nothing.
  if (IsCapital(t) && &t != &winner) {
    const auto era = std::find(g.PeriodL.begin(), g.PeriodL.end(), g.HighPeriodV);
    // Stays 1, full plunder, when the era is unknown or its entry is missing or not positive.
    double divisor = 1;
    if (era != g.PeriodL.end()) {
      const auto at = static_cast<std::size_t>(era - g.PeriodL.begin());
      if (at < g.Map.AIPlunderL.size() && g.Map.AIPlunderL[at] > 0) divisor = g.Map.AIPlunderL[at];
    }
    for (std::size_t i = 0; i < t.ResourceIndexL.size(); ++i) {
      const double amount = i < t.ResourceL.size() ? t.ResourceL[i] : 0;
      auto at = std::find(winner.ResourceIndexL.begin(), winner.ResourceIndexL.end(), t.ResourceIndexL[i]);
      std::size_t w;
      if (at == winner.ResourceIndexL.end()) {
        winner.ResourceIndexL.push_back(t.ResourceIndexL[i]);
        winner.ResourceL.push_back(0);
        winner.ResourceRateL.push_back(0);
        w = winner.ResourceIndexL.size() - 1;
      } else {
        w = static_cast<std::size_t>(at - winner.ResourceIndexL.begin());
      }
      // Rounded up per resource: 100 with divisor 3 adds 34. The check covers an amount list
      // shorter than its index list.
      if (w < winner.ResourceL.size()) winner.ResourceL[w] += std::ceil(amount / divisor);
    }
  }
  if (winnerName == target) {
    // Copied while the row still names the old ruler, which the assignment below replaces.
    const std::string formerRuler = t.CapitalCountryV;
    if (formerRuler != t.CountryNameV) tech::TechMoveSc(g, formerRuler, t.CountryNameV);
  }
  t.CapitalCountryV = std::string(winnerName);
  g.OrvaneGameInforG.noteChanged();  // a ruler and a realm
}

}  // namespace

void CountryOcupationSc(Global& g, std::string_view winner, std::string_view target) {
  const int wr = g.countryRow(winner);
  if (wr < 0) return;
  CountryRow& w = g.OrvaneGameInforG[wr];
  const double size = static_cast<double>(w.OcupationCountriesL.size());
  // The size is taken before this land is added, so a realm growing from 4 to 5 lands is not
  // recorded until a later call.
  if (size >= 5 && size > g.AI.MaxGOcupationCountriesLC) {
    g.AI.MaxGOcupationCountriesLC = size;
    g.AI.GreatCountryV = std::string(winner);
  }
  // In a revolt the land is moved without the duplicate check, and the player's popularity is
  // recomputed from the changed realm.
  if (g.Turn.RevoltingKey == 1) {
    OcupationSubSc(g, w, winner, target);
    GetHappyVSc(g);
  } else if (!Contains(w.OcupationCountriesL, target)) {
    OcupationSubSc(g, w, winner, target);
  }
  if (winner == g.MyCountryV) g.Map.MyOcupationKey = 1;
  if (target == g.MyCountryV) {
    g.GameOverKey = 1;
    g.Turn.MyBattleTurnKey = kBattleTurnEnd;
  }
}
