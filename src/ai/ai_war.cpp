/*
 * Spends a computer capital's war strength on the lands next to it. AIWarStep fills a WarFigures
 * for each neighbour land, rolls against PreAttackRate and then AttackRate, and on success merges
 * the realm, occupies the land or fights for it. A merger pools the loser's lists through
 * MergeCountrySc before ownership moves; a fight goes through AttackCountrySc, whose remaining
 * strength is written back to the capital. That strength decides whether the walk over the
 * neighbours goes on.
 */
#include "ai/ai_war.h"

#include <algorithm>

#include "ai/ai_research.h"
#include "ai/ai_system.h"
#include "economy/economy.h"
#include "engine/random.h"
#include "map/formula_battle.h"
#include "map/map.h"

namespace ai {

double PreAttackRate(const WarFigures& f) {
  const double sum = f.nA + f.nD;
  double p = 0;
  if (f.P < 40 || (f.bD == 1 && f.T < 15)) {
    p = (sum <= 3 || (sum <= 30 && f.CA >= 2)) ? 1 : 0.0001;
  } else if ((f.bA == 0 && f.bD == 0) || f.sA >= 0.8 * f.sP) {
    // Up to 20 lands together, either the attacker alone borders the player, or both flags agree
    // and the attacker is at least as large. Above 20, just a capital passes, taken by a realm
    // under 25 from one over 15.
    if (sum <= 20) p = ((f.bA == 1 && f.bD == 0) || (f.bA == f.bD && f.nA >= f.nD)) ? 1 : 0;
    else p = (f.nA < 25 && f.nD > 15 && f.landIsCapital) ? 1 : 0;
  } else {
    p = sum <= 3 ? 1 : 0;
  }
  // A defender with fewer classes than the attacker is only worth its capital.
  if (f.P < 40 && f.DC < f.AC) p = (f.bD == 1 && f.landIsCapital && sum <= 30) ? 1 : 0.0001;
  return p;
}

// The rules are tried in order and the first match decides, so each test may rely on the earlier
// ones having failed.
double AttackRate(double nA, double P, double T, double N, bool defenderIsGreatest, double E) {
  const double base = defenderIsGreatest ? 1 : E;
  const double factor = T < 5 ? 1 : 1.3;
  // An attacker behind the player's size gets the base rate. From turn 5 the bar is 1.3 times P:
  // with P = 10, a realm of 12 still counts as behind.
  if (nA < P * factor) return (T < 5 && P <= 3) ? 0 : base;
  if (T < 5) return 0;
  if (T >= 1200) return base;
  if (T >= 700) return nA >= N / 3 ? 0 : base;
  // T is below 700 here, so the divisor stays positive. The size limit creeps up with the turns:
  // for N = 90 it is 11 at turn 671 and 25 at turn 699.
  if (nA > 10 + N / (3 * (701 - T))) return 0;
  if (nA >= 2 * P) return 0;
  return base;
}

void MoveRateSc(const NameList& sourceIndex, NameList& targetIndex, const NumberList& sourceRate,
                NumberList& targetRate, NumberList* targetStock) {
  for (std::size_t i = 0; i < sourceIndex.size(); ++i) {
    const double rate = i < sourceRate.size() ? sourceRate[i] : 0;
    const int at = econ::StockPos(targetIndex, sourceIndex[i]);
    if (at < 0) {
      targetIndex.push_back(sourceIndex[i]);
      targetRate.push_back(rate);
      if (targetStock) targetStock->push_back(0);
    } else {
      const auto pos = static_cast<std::size_t>(at);
      // The rate list may be shorter than its index list, so it is filled with zeros up to the
      // position before that position is read.
      if (pos >= targetRate.size()) targetRate.resize(pos + 1, 0);
      targetRate[pos] = std::max(targetRate[pos], rate);
    }
  }
}

namespace {

// These lists carry no names: the position itself identifies the entry, and entries A lacks start
// from 0.
void MaxByPosition(NumberList& target, const NumberList& source) {
  if (target.size() < source.size()) target.resize(source.size(), 0);
  for (std::size_t i = 0; i < source.size(); ++i) target[i] = std::max(target[i], source[i]);
}

}  // namespace

// Levels and rates take the larger value, while troops and citizens add up. Invalid rows and a
// merger with itself are refused. A's row is fetched by index again around the class calls, which
// receive the whole state, instead of holding one reference across them.
void MergeCountrySc(Global& g, eng::IniStore& ini, int a, int d) {
  if (!g.OrvaneGameInforG.valid(a) || !g.OrvaneGameInforG.valid(d) || a == d) return;
  // D is read through a copy: adding classes to A may not disturb it.
  const CountryRow D = g.OrvaneGameInforG[d];
  {
    CountryRow& A = g.OrvaneGameInforG[a];
    for (std::size_t i = 0; i < D.TechIndexL.size(); ++i) {
      const double lv = i < D.TechLvL.size() ? D.TechLvL[i] : 1;
      const int at = econ::StockPos(A.TechIndexL, D.TechIndexL[i]);
      if (at < 0) {
        A.TechIndexL.push_back(D.TechIndexL[i]);
        // Missing levels count as 1. Padding to one less than the new name count puts the pushed
        // level at the same position as its name: with four names, three levels are kept and the
        // new one lands at index 3.
        A.TechLvL.resize(A.TechIndexL.size() - 1, 1);
        A.TechLvL.push_back(lv);
      } else {
        const auto pos = static_cast<std::size_t>(at);
        if (pos >= A.TechLvL.size()) A.TechLvL.resize(pos + 1, 1);
        A.TechLvL[pos] = std::max(A.TechLvL[pos], lv);
      }
    }
  }
  for (std::size_t i = 0; i < D.TroopsClassIndexL.size(); ++i) {
    const std::string& cls = D.TroopsClassIndexL[i];
    const double troops = i < D.TroopsL.size() ? D.TroopsL[i] : 0;
    CountryRow& A = g.OrvaneGameInforG[a];
    const int at = econ::StockPos(A.TroopsClassIndexL, cls);
    if (at >= 0) {
      const auto pos = static_cast<std::size_t>(at);
      if (pos >= A.TroopsL.size()) A.TroopsL.resize(pos + 1, 0);
      A.TroopsL[pos] += troops;
    } else if (A.TroopsClassIndexL.size() >= 10) {
      tech::AIClassChangeSc(g, ini, a, cls, troops);
    } else {
      econ::AddClassSc(g, ini, a, cls, troops);
    }
  }
  CountryRow& A = g.OrvaneGameInforG[a];
  if (A.PopulationL.size() < D.PopulationL.size()) A.PopulationL.resize(D.PopulationL.size(), 0);
  for (std::size_t i = 0; i < D.PopulationL.size(); ++i) A.PopulationL[i] += D.PopulationL[i];
  MoveRateSc(D.IndustryIndexL, A.IndustryIndexL, D.IndustryProductivityL, A.IndustryProductivityL, nullptr);
  MoveRateSc(D.ResourceIndexL, A.ResourceIndexL, D.ResourceRateL, A.ResourceRateL, &A.ResourceL);
  MoveRateSc(D.ResourceGetKindIndex1L, A.ResourceGetKindIndex1L, D.ResourceGetRateKind1L, A.ResourceGetRateKind1L,
             nullptr);
  MoveRateSc(D.ResourceGetKindIndex2L, A.ResourceGetKindIndex2L, D.ResourceGetRateKind2L, A.ResourceGetRateKind2L,
             nullptr);
  A.PeopleMaxV = std::max(A.PeopleMaxV, D.PeopleMaxV);
  A.TradeVolumeRateV = std::max(A.TradeVolumeRateV, D.TradeVolumeRateV);
  MaxByPosition(A.HappyProvideL, D.HappyProvideL);
  MaxByPosition(A.ElementsL, D.ElementsL);
  for (const std::string& b : D.TechBuildingIndexL)
    if (!econ::InList(A.TechBuildingIndexL, b)) A.TechBuildingIndexL.push_back(b);
}

// The battle is judged first, then VictoryKeySc receives the outcome. SIDES is supplied by the
// caller so a series of battles can reuse its room.
AttackResult AttackCountrySc(Game& game, std::string_view attacker, std::string_view target,
                             BattleSides& sides) {
  const BattleOutcome out = BattleJudgmentSc(game.global(), attacker, target, sides);
  VictoryKeySc(game, out, attacker, target);
  return {static_cast<double>(out.VictoryKey), out.AttackHpV};
}

AttackResult AttackCountrySc(Game& game, std::string_view attacker, std::string_view target) {
  BattleSides sides;
  return AttackCountrySc(game, attacker, target, sides);
}

}  // namespace ai

// The war frame of the capital under the cursor: each neighbour land of
// another computer realm is weighed, rolled and then fought, occupied or
// merged, until the capital's war strength is spent.
void AIWarStep(Game& game, AISystemO& ai) {
  Global& g = game.global();
  ai::WarContext& w = ai.war;
  w.MergedCapitalsL.clear();
  // This exit leaves NextTurnKey alone, as does running out of strength in the loop; it is set
  // when the whole neighbour list has been walked.
  if (ai.AttackHpV <= 0 || g.Turn.WaitingKey == 1 || !g.OrvaneGameInforG.valid(ai.CountryID)) return;
  eng::Random& rng = game.engine().random();
  // Names are kept in the context's strings, whose room is reused from one
  // capital to the next.
  w.AttackCountryNameV = g.OrvaneGameInforG[ai.CountryID].CountryNameV;
  const std::string& A = w.AttackCountryNameV;
  const double N = g.CountryNumberV;
  // The list is walked by position: a conquest may rewrite the row's lists.
  for (std::size_t i = 0; i < g.OrvaneGameInforG[ai.CountryID].NeighbouringL.size(); ++i) {
    w.NeighbouringCountryNameV = g.OrvaneGameInforG[ai.CountryID].NeighbouringL[i];
    const std::string& L = w.NeighbouringCountryNameV;
    if (L == kNone) continue;
    const int lr = g.countryRow(L);
    if (lr < 0) continue;
    w.NeighbouringCapitalCountryV = g.OrvaneGameInforG[lr].CapitalCountryV;
    const std::string& D = w.NeighbouringCapitalCountryV;
    // A merged capital is skipped by name, because its remaining lands can still appear later in
    // this list.
    if (D == g.MyCountryV || D == A || econ::InList(w.MergedCapitalsL, D)) continue;
    const int dr = g.countryRow(D);
    if (dr < 0) continue;
    const CountryRow& a = g.OrvaneGameInforG[ai.CountryID];
    const CountryRow& d = g.OrvaneGameInforG[dr];
    ai::WarFigures f;
    f.P = ai.MyOcupationCountriesLC;
    f.bA = a.MyNeighbouringCountryKey;
    f.bD = d.MyNeighbouringCountryKey;
    f.nA = ai.OcupationCountriesLC1;
    f.nD = static_cast<double>(d.OcupationCountriesL.size());
    f.CA = ai.TroopsClassIndexLC;
    f.AC = static_cast<double>(a.TroopsClassIndexL.size());
    f.DC = static_cast<double>(d.TroopsClassIndexL.size());
    f.sA = ai.CountryTroopPeopleV;
    f.sP = ai.MyTroopPeopleV;
    f.T = g.TurnNumberV;
    f.landIsCapital = L == D;
    w.NeighbouringCapitalOcupationCountriesLC = f.nD;
    w.MyNeighbouringCountryKey = f.bA;
    w.MyNeighbouringCountryKey_Neighbouring = f.bD;
    w.PreAttakRateV = ai::PreAttackRate(f);
    if (!(rng.unit() < w.PreAttakRateV)) continue;
    w.AttackRateV = ai::AttackRate(f.nA, f.P, f.T, N, D == g.AI.GreatCountryV, g.AI.EAttackRateV);
    // The second number is drawn after the first roll passed, so the length of the random sequence
    // depends on the earlier result.
    if (rng.unit() > w.AttackRateV) continue;
    // Mergers and occupations start at 40 player lands and cost no AttackHpV. With nA = 12 and nD
    // = 8 the realms merge; with nD = 9 just the land L changes hands.
    if (f.P >= 40 && f.nA + f.nD <= 20) {
      ai::MergeCountrySc(g, game.engine().ini(), ai.CountryID, dr);
      CountryOcupationSc(g, A, D);
      w.MergedCapitalsL.push_back(D);
    } else if (f.P >= 40) {
      CountryOcupationSc(g, A, L);
    } else {
      const ai::AttackResult res = ai::AttackCountrySc(game, A, L, w.battleSides);
      w.VictoryKey = res.VictoryKey;
      ai.AttackHpV = res.AttackHpV;
    }
    if (ai.AttackHpV <= 0) return;
  }
  ai.NextTurnKey = 1;
}
