/*
 * Checks whether a country row can study one technology and, on request, pays for it and applies
 * the level. TechItem is the centre: it works through era, will, prerequisites, citizens, troop
 * cap and resources, leaves its findings in the caller's TechItemContext and, for a computer
 * country, narrows P, the level a jump may reach. In Release mode a passed check goes on to
 * LevelUp, which pays, applies the effects and records the level, then charges the will and runs
 * the era rule before the row is saved. Many lists of a country row are paired by position, so an
 * entry added to one needs its partner added too.
 */
#include "tech/tech_engine.h"

#include <algorithm>
#include <cmath>

#include "tech/tech_ai_rules.h"
#include "data/ai_tech_count.h"
#include "data/game.h"
#include "data/stores.h"
#include "economy/class_picker.h"
#include "economy/economy.h"
#include "engine/ini_store.h"
#include "tech/tutorial_tech.h"
#include "tech/tech_costs.h"
#include "tech/tech_panel.h"

namespace tech {
namespace {

constexpr double kPi = 3.14159265358979323846;
// Distance from the room's centre to an era's hub, in room units; OpenPeriodSc uses it to place
// the view.
constexpr double kHubDistance = 1856;
constexpr int kMaxClasses = 10;

// LevelUp wraps its prices in this with a fallback of 0, so a price that overflows or is not a
// number charges nothing and cannot spread into a stock that is saved afterwards.
double Finite(double v, double fallback) { return std::isfinite(v) ? v : fallback; }

// Gives a negative position for an era name that PeriodL does not list. Code that indexes with the
// result has to test for that first, as OpenPeriodSc does.
int EraOf(const Global& g, std::string_view name) { return econ::StockPos(g.PeriodL, name); }

// The level ROW holds of INDEX: -1 when not studied (prerequisite rule).
double HeldLevel(const CountryRow& r, std::string_view index) {
  const int p = econ::StockPos(r.TechIndexL, index);
  return p < 0 ? -1 : econ::At(r.TechLvL, p, 0);
}

// Adds up the stocks of the resources whose record has KIND as its category. Names without a
// record are skipped, and the shorter of the two paired lists sets the bound.
double KindStock(Global& g, const CountryRow& r, std::string_view kind) {
  const econ::Tables& et = econ::EconomyTables(g);
  double sum = 0;
  const std::size_t n = std::min(r.ResourceIndexL.size(), r.ResourceL.size());
  for (std::size_t i = 0; i < n; ++i) {
    const econ::ResourceRec* rec = et.resource(r.ResourceIndexL[i]);
    if (rec && rec->category() == kind) sum += r.ResourceL[i];
  }
  return sum;
}

// The amount a need is checked against. LevelUp takes the payment from the same place by its own
// branches on the target, so a new kind of target needs a branch in both. Both kinds share one
// sum, because they are matched on the category text alone.
double NeedStock(Global& g, const CountryRow& r, const TechNeed& nd) {
  switch (nd.target) {
    case Target::Mony: return r.MonyV;
    case Target::Resource: return econ::ValueOf(r.ResourceIndexL, r.ResourceL, nd.resource);
    case Target::Kind1:
    case Target::Kind2: return KindStock(g, r, nd.resource);
    case Target::None: break;
  }
  return 0;
}

// May be called again for an industry already held: it then changes nothing, so an existing
// productivity is never reset to 1.
void AddIndustrySc(CountryRow& r, std::string_view index) {
  if (index.empty() || econ::InList(r.IndustryIndexL, index)) return;
  r.IndustryIndexL.emplace_back(index);
  r.IndustryProductivityL.push_back(1);
}

// A raised resource or kind rate: the rate rule for a held entry, a new
// entry with rate 1 otherwise.
void RaiseRate(NameList& names, NumberList& rates, std::string_view name, double c, double e, double L, double P,
               bool jump, NumberList* amounts) {
  const int p = econ::StockPos(names, name);
  if (p >= 0) {
    // A rate list shorter than its names is filled with 1, the neutral rate, up to the entry
    // wanted.
    if (static_cast<std::size_t>(p) >= rates.size()) rates.resize(static_cast<std::size_t>(p) + 1, 1);
    double& v = rates[static_cast<std::size_t>(p)];
    v = v <= 0 ? 1 : TechRateSubSc(v, c, e, L, P, jump);
    return;
  }
  names.emplace_back(name);
  rates.push_back(1);
  // Only the resource call passes AMOUNTS: ResourceL is paired with ResourceIndexL, so a new
  // resource needs a stock of 0 as well, or later entries would stand beside the wrong name.
  if (amounts) amounts->push_back(0);
}

void ApplyEffects(TechEnv& env, TechItemContext& c, const TechRec& rec, int row, double L, double P, bool jump) {
  Global& g = env.g;
  CountryRow& r = g.OrvaneGameInforG[row];
  // 1. The raised rate and its industry.
  if (rec.increase != Target::None) {
    // A money target has no rate list and matches none of the branches below; its industry is all
    // it brings here.
    AddIndustrySc(r, rec.increaseIndustry);
    const double cc = rec.IncreaseResourceCoefficient, e = rec.IncreaseResourceCoefficientIndex;
    if (rec.increase == Target::Resource)
      RaiseRate(r.ResourceIndexL, r.ResourceRateL, rec.IncreaseResource, cc, e, L, P, jump, &r.ResourceL);
    else if (rec.increase == Target::Kind1)
      RaiseRate(r.ResourceGetKindIndex1L, r.ResourceGetRateKind1L, rec.IncreaseResource, cc, e, L, P, jump, nullptr);
    else if (rec.increase == Target::Kind2)
      RaiseRate(r.ResourceGetKindIndex2L, r.ResourceGetRateKind2L, rec.IncreaseResource, cc, e, L, P, jump, nullptr);
  }
  // 2. Industries: new ones at 1, held ones by the rate rule with c 1, e 0.5.
  for (const std::string* ind : {&rec.IndustryIndex1, &rec.IndustryIndex2}) {
    if (*ind == kNone) continue;
    // This runs after step 1, so an industry just added there at 1 counts as held and is raised at
    // once: from level 0 it becomes 1 x (1 x 1 + 1) / 1 = 2. The next single level, from 1, gives
    // 2 x (1.414 + 1) / 2 = 2.414.
    const int p = econ::StockPos(r.IndustryIndexL, *ind);
    if (p < 0) {
      AddIndustrySc(r, *ind);
    } else {
      if (static_cast<std::size_t>(p) >= r.IndustryProductivityL.size())
        r.IndustryProductivityL.resize(static_cast<std::size_t>(p) + 1, 1);
      double& v = r.IndustryProductivityL[static_cast<std::size_t>(p)];
      v = v <= 0 ? 1 : TechRateSubSc(v, 1, 0.5, L, P, jump);
    }
  }
  const double next = jump ? L + P : L + 1;
  // 3. Industry multiplier, 4. troop maximum (a jump counts c x P + 1).
  if (rec.IndustryProductivity != -1)
    r.TechIndustryProductivityV = TechLinearSc(r.TechIndustryProductivityV, rec.IndustryProductivity, L, next);
  // A coefficient of -1 means the technology has no such effect, here and in the neighbouring
  // steps. With House 0.5, a maximum of 200 at level 2 becomes 200 x 2.5 / 2 = 250 at level 3.
  if (rec.House != -1) r.PeopleMaxV = TechLinearSc(r.PeopleMaxV, rec.House, L, jump ? P : L + 1);
  // 5. Trade volume.
  if (rec.TradeVolumeRate != -1)
    r.TradeVolumeRateV = TechRateSubSc(r.TradeVolumeRateV, rec.TradeVolumeRate, 0.9, L, P, jump);
  // 6. Happiness supply.
  if (rec.HappyIndex != kNone && rec.HappyCoefficient != -1) {
    const double h = jump ? P * rec.HappyCoefficient : rec.HappyCoefficient;
    if (rec.HappyIndex == "AllNumber") {
      for (double& v : r.HappyProvideL) v += h;
    } else {
      // Otherwise HappyIndex is the position of one entry written as text. Text that is no number,
      // or a position outside the list, adds nothing.
      double k = 0;
      if (eng::ParseNumber(rec.HappyIndex, k) && k >= 0 && k < static_cast<double>(r.HappyProvideL.size()))
        r.HappyProvideL[static_cast<std::size_t>(k)] += h;
    }
  }
  // 7. Buildings.
  for (int b = 0; b < 2; ++b)
    for (const std::string& idx : rec.buildingAdds[b])
      if (!econ::InList(r.TechBuildingIndexL, idx)) r.TechBuildingIndexL.push_back(idx);
  // 8. Troop growth.
  if (rec.Granary != -1) r.PeopleIncreaseRateV = TechLinearSc(r.PeopleIncreaseRateV, rec.Granary, L, next);
  // 9. Class: a fielded one grows faster; a new one joins, or at ten
  // classes the player is offered the picker and a computer decides.
  if (rec.ClassIncreaseIndex != kNone) {
    const std::string& X = rec.ClassIncreaseIndex;
    if (econ::InList(r.TroopsClassIndexL, X)) {
      // Whether the class is fielded is read from TroopsClassIndexL, but its growth rate stands at
      // its position in ClassIndexSaveL. The two positions may differ, so one must not be used for
      // the other.
      const int p = econ::StockPos(r.ClassIndexSaveL, X);
      if (p >= 0 && static_cast<std::size_t>(p) < r.TroopsClassIncreaseRateL.size()) {
        double& v = r.TroopsClassIncreaseRateL[static_cast<std::size_t>(p)];
        v = TechLinearSc(v, rec.ClassIncreaseCoefficient, L, next);
      }
    } else if (c.AIKey == 1 && r.TroopsClassIndexL.size() >= static_cast<std::size_t>(kMaxClasses)) {
      tech::AIClassChangeSc(g, env.ini, row, X, 0);
    } else if (env.game) {
      // With a game present this also takes a computer country that has fewer than ten classes.
      // The direct add below is left for an engine running without a game, where a full list
      // simply gains nothing.
      ClassTechStepSc(*env.game, row, X, c.techNo);
    } else if (r.TroopsClassIndexL.size() < static_cast<std::size_t>(kMaxClasses)) {
      econ::AddClassSc(g, env.ini, row, X, 0);
    }
  }
}

// Elements: granted at the first study and at every level the interval
// divides; an interval of 0 grants at the first study only.
void GrantElements(CountryRow& r, const TechRec& rec, double L, double P, bool jump) {
  // L is the level before the study, hence the L + 1 in the test. With an interval of 5, rising
  // from 4 grants because 5 divides evenly, and rising from 5 does not.
  bool due = L == 0;
  if (!due && rec.EInterval != 0) due = std::fmod(L + 1, rec.EInterval) == 0;
  if (!due) return;
  bool any = false;
  for (double v : rec.grant) any = any || v > 0;
  if (!any) return;
  if (r.ElementsL.size() < 4) r.ElementsL.resize(4, 0);
  const double times = jump ? std::floor(P) : 1;
  for (int i = 0; i < 4; ++i) r.ElementsL[static_cast<std::size_t>(i)] += times * rec.grant[i];
}

// Expects that TechItem has just passed the same technology with the same L and P: nothing here
// checks again whether the price is covered, and the clamps at 0 would hide a shortage. H is the
// highest era's position, at least 0.
void LevelUp(TechEnv& env, TechItemContext& c, const TechRec& rec, int row, double L, double P, int H) {
  Global& g = env.g;
  CountryRow& r = g.OrvaneGameInforG[row];
  const bool ai = c.AIKey == 1;
  // From level 3 a P of 5 jumps straight to 5, while a P of 4 or less gives the ordinary single
  // level. The first study is a single level too, since TechItem leaves P at 0 or below when L is
  // under 1.
  const bool jump = ai && P - L >= 2;
  const double newL = jump ? std::floor(P) : L + 1;
  // Passing L as both ends asks the cost functions for the price of one level.
  const double to = jump ? P : L;
  // 1. Resources, need by need.
  for (int i = 0; i < rec.needCount; ++i) {
    const TechNeed& nd = rec.need[i];
    const double price = Finite(DemandingResouceSc(CostMode::Price, L, to, nd.K, nd.n), 0);
    if (nd.target == Target::Mony) {
      r.MonyV = std::max(0.0, r.MonyV - price);
    } else if (nd.target == Target::Resource) {
      const int p = econ::StockPos(r.ResourceIndexL, nd.resource);
      if (p >= 0 && static_cast<std::size_t>(p) < r.ResourceL.size())
        r.ResourceL[static_cast<std::size_t>(p)] = std::max(0.0, r.ResourceL[static_cast<std::size_t>(p)] - price);
    } else if (nd.target != Target::None) {
      econ::EconomyContext ec;
      ec.DemandingResouceV = price;
      ec.ResourceIndexLC = static_cast<int>(r.ResourceIndexL.size());
      econ::ConsumeKindResourceSc(g, ec, nd.resource, econ::Mode::GetTroop, r.ResourceIndexL, r.ResourceL);
    }
  }
  // 2. Effects; 3. the class offer is kept only for the same class.
  ApplyEffects(env, c, rec, row, L, P, jump);
  if (g.Economy.OverlapClassIndexV != rec.ClassIncreaseIndex) g.Economy.OverlapClassIndexV = std::string(kNone);
  // 4. Citizens.
  if (rec.CitizenLevel != -1) {
    econ::EconomyContext ec;
    ec.CitizenLevelV = rec.CitizenLevel;
    ec.DemandingCitizenV = Finite(DemandingCitizenSc(CostMode::Price, L, to, rec.CitizenNumber), 0);
    econ::CitizenUseSc(g, ec, row);
  }
  // 5. Elements; 6. the level.
  GrantElements(r, rec, L, P, jump);
  // The effects above needed the old level and got it as L, so it is recorded only now. It must
  // still come before OpenPeriodSc, which counts golden technologies from TechIndexL and would
  // otherwise miss the one just studied.
  if (L == 0) {
    r.TechIndexL.push_back(rec.Index);
    r.TechLvL.push_back(1);
    if (!ai) g.FlashKey = 1;
  } else {
    const int p = econ::StockPos(r.TechIndexL, rec.Index);
    if (p >= 0) {
      if (static_cast<std::size_t>(p) >= r.TechLvL.size()) r.TechLvL.resize(static_cast<std::size_t>(p) + 1, 0);
      r.TechLvL[static_cast<std::size_t>(p)] = newL;
    }
  }
  c.TechLvV = L == 0 ? 1 : newL;
  // 7. The planner stays on a prerequisite still short of its demanded level.
  if (ai) {
    c.AITechSuccessKey = 1;
    // With a demanded level of 3, reaching 2 keeps this technology as the planner's next one.
    // Reaching 3 sends the planner back to its origin and clears the demand to -1.
    if (c.AIDemandingTechLvV != -1 && c.TechLvV < c.AIDemandingTechLvV) {
      c.AITechV = c.techNo;
      c.StopIDV = -1;
      c.StopCountV = 0;
    } else {
      c.AITechV = c.AITechOriginV;
      c.AIDemandingTechLvV = -1;
    }
    if (H >= 1) AddIndustrySc(r, "Mony");
  } else {
    // 8. The card blinks.
    c.TechColorChangeKey = 1;
    c.TechColorChangeFrameV = 0;
  }
  // 10. The will.
  const double willPrice = Finite(DemandingWillSc(CostMode::Price, L, jump ? newL : L), 0);
  // The two sides pay from different purses: a computer country from its own row, the player from
  // the global will, which is written to the store here because it is not the row's WillV.
  if (ai) {
    r.WillV = std::max(0.0, r.WillV - willPrice);
  } else {
    g.WillV = std::max(0.0, g.WillV - willPrice);
    if (env.ini.isOpen()) env.ini.writeReal("Will", "Will", g.WillV);
  }
  // 12. The era rule; 13. the row into the open store.
  OpenPeriodSc(env, row, c.AIKey, c.MaxOcupationCountriesC);
  // Saving follows the era rule so that a new PeriodV goes out with the row. A planner that saves
  // once at the end only gets the mark and must write the row itself.
  if (ai && c.AIRowSaveAtEnd) c.AIRowSaveDue = true;
  else if (env.ini.isOpen()) SaveSubSc(g, env.ini, row);
  // 14. Tutorial.
  if (!ai) tech::TechLevelUpStep(g, c.TechLvV);
  // 15. Only the tree room commits at once; the computer's turn leaves it
  // to the save at the end of that turn, and so does a tree room opened in
  // that turn (CommitRunningStore waits for the hand-back then).
  if (env.treeRoom && env.ini.isOpen()) CommitRunningStore(g, env.ini);
}

}  // namespace

// A snapshot of the current room: treeRoom, the view pointer and the room size are read once here,
// so build a new one after a room change rather than keeping it.
TechEnv MakeTechEnv(Game& game) {
  eng::Engine& e = game.engine();
  TechEnv env{game.global(), e.ini()};
  env.treeRoom = e.roomIndex() == kRoomTechTree;
  env.game = &game;
  env.view = &e.view();
  env.roomWidth = e.room().width;
  env.roomHeight = e.room().height;
  return env;
}

// Keeps a rate at c x level^e + 1 by multiplying with the new factor and dividing by the old one.
// A rate of exactly 1 counts as not raised yet, so its old factor is 1 whatever L is: with c 1 and
// e 0.5, a rate of 1 at level 3 becomes 1 x (2 + 1) / 1 = 3, and a rate of 3 at level 4 becomes 3
// x 3.236 / 3 = 3.236.
double TechRateSubSc(double r, double c, double e, double L, double P, bool jump) {
  const double next = jump ? L + P : L + 1;
  const double from = r == 1 ? 0 : std::pow(L, e);
  const double v = r * (c * std::pow(next, e) + 1) / (c * from + 1);
  return std::isfinite(v) ? v : r;
}

// The same exchange of factors with a straight line and no special case for 1: a value of 100 with
// c 0.25 going from level 4 to 5 becomes 100 x 2.25 / 2 = 112.5. A divisor of 0 makes the result
// infinite or not a number, and R is returned.
double TechLinearSc(double r, double c, double L, double next) {
  const double v = r * (c * next + 1) / (c * L + 1);
  return std::isfinite(v) ? v : r;
}

// Not studied reads as 0 here, which suits the price formulas. HeldLevel gives -1 instead, because
// a prerequisite has to tell the two apart.
double TechLevelOf(const Global& g, int row, std::string_view index) {
  if (!g.OrvaneGameInforG.valid(row)) return 0;
  const CountryRow& r = g.OrvaneGameInforG[row];
  const int p = econ::StockPos(r.TechIndexL, index);
  return p < 0 ? 0 : econ::At(r.TechLvL, p, 0);
}

// An invalid row is stored as -1, and TechItemAfterStepSc later passes that stored row on.
void TechCSc(TechEnv& env, TechItemContext& c, int row) {
  c.row = env.g.OrvaneGameInforG.valid(row) ? row : -1;
}

void TechStepSc(TechEnv& env, TechItemContext& c, int row, int techNo) {
  const TechTables& t = GetTechTables(env.g);
  // The lists are emptied and techNo reset before the range test, so an unknown number leaves no
  // requirements behind. The index, name and level of the earlier load do stay, so test techNo
  // before reading them.
  c.DemandingTechIndexL.clear();
  c.DemandingTechLvL.clear();
  c.DemandingResourceIndexL.clear();
  c.DemandingResouceCoefficientL.clear();
  c.DemandingResouceIndexNumberL.clear();
  c.IncreaseRateIndexL.clear();
  c.techNo = -1;
  if (techNo < 0 || techNo >= static_cast<int>(t.recs.size())) return;
  const TechRec& rec = t.recs[static_cast<std::size_t>(techNo)];
  c.techNo = techNo;
  c.ID = techNo;
  c.TechIndexV = rec.Index;
  c.TechNameV = rec.Name;
  // TechItemAfterStepSc takes this value instead of looking the level up, so the row must not gain
  // a level between the two calls.
  c.TechLvV = TechLevelOf(env.g, row, rec.Index);
  for (int j = 0; j < rec.preCount; ++j) {
    c.DemandingTechIndexL.push_back(&rec.pre[j]);
    c.DemandingTechLvL.push_back(rec.pre[j].lv);
  }
  for (int j = 0; j < rec.needCount; ++j) {
    c.DemandingResourceIndexL.push_back(&rec.need[j]);
    c.DemandingResouceCoefficientL.push_back(rec.need[j].K);
    c.DemandingResouceIndexNumberL.push_back(rec.need[j].n);
  }
  if (rec.IncreaseResource != kNone) c.IncreaseRateIndexL.push_back(&rec.IncreaseResource);
}

namespace {

// TechItemSc with the row's level of the technology given (LEVEL) or, when
// null, looked up.
void TechItem(TechEnv& env, TechItemContext& c, TechMode mode, int row, int techNo, eng::Draw* draw,
              const double* level) {
  Global& g = env.g;
  const TechTables& t = GetTechTables(g);
  // Both keys are cleared before the arguments are tested, so an invalid row or number reads as a
  // failed check and not as the last result.
  c.LvUpOkKey = 0;
  c.TechPeriodOkKey = 0;
  if (!g.OrvaneGameInforG.valid(row) || techNo < 0 || techNo >= static_cast<int>(t.recs.size())) return;
  const TechRec& rec = t.recs[static_cast<std::size_t>(techNo)];
  CountryRow& r = g.OrvaneGameInforG[row];
  const int me = g.countryRow(g.MyCountryV);
  c.AIKey = r.CountryNameV == g.MyCountryV ? 0 : 1;
  const bool ai = c.AIKey == 1;
  c.row = row;
  c.techNo = techNo;
  c.ID = techNo;
  c.TechIndexV = rec.Index;

  // Preparation.
  double P = 0;
  // A copy is needed: LEVEL may point at c.TechLvV, which LevelUp overwrites while L must go on
  // meaning the level before the study.
  const double L = level ? *level : TechLevelOf(g, row, rec.Index);
  const double W = ai ? r.WillV : g.WillV;
  const double mine = me >= 0 ? static_cast<double>(g.OrvaneGameInforG[me].OcupationCountriesL.size()) : 0;
  // The larger of this country's and the player's land counts is what LevelUp hands to the era
  // rule, so a small computer country can pass the threshold on the player's lands.
  c.MaxOcupationCountriesC = std::max(static_cast<double>(r.OcupationCountriesL.size()), mine);
  c.LvUpOkKey = 1;
  auto fail = [&] { c.LvUpOkKey = 0; };
  const int H = std::max(0, EraOf(g, g.HighPeriodV));
  const int T = rec.era;

  // 1. Era: a computer country studies as if it stood in the highest era.
  int E = EraOf(g, r.PeriodV);
  if (ai) E = std::max(E, H);
  const bool eraOk = E >= T;
  c.TechPeriodOkKey = eraOk ? 1 : 0;
  if (!eraOk) fail();

  // 2. Will.
  c.lines.will = DemandingWillSc(CostMode::Price, L, L);
  const bool willOk = W >= c.lines.will;
  c.lines.willOk = willOk;
  if (willOk) {
    if (ai && c.LvUpOkKey == 1 && L >= 1) {
      // P starts from what the will can carry, capped by the planner's own limit and by a demanded
      // level if there is one. Later steps only lower it, so when this is skipped P stays at 0 or
      // below and no jump follows.
      P = std::min(c.AIMinTechLvV, std::floor(DemandingWillSc(CostMode::Lv, L, W)));
      if (c.AIDemandingTechLvV != -1) P = std::min(P, c.AIDemandingTechLvV);
    }
  } else {
    fail();
    if (ai) tech::AITechBlockSc(g, c);
  }

  // 3. Prerequisites (a demanded level of 0 still needs the technology held).
  bool preOk = true, blockedPre = false;
  for (int j = 0; j < rec.preCount; ++j) {
    const TechPrereq& p = rec.pre[j];
    const bool ok = HeldLevel(r, p.Index) >= p.lv;
    c.lines.preOk[j] = ok;
    if (ok) continue;
    preOk = false;
    fail();
    // Only a first study that lacks nothing but prerequisites up to this point turns the planner
    // to the missing technology. With several missing, the last one not blocked wins, since each
    // overwrites the one before. The demand set here also counts in the citizen and troop-cap
    // tests below.
    if (ai && eraOk && willOk && L == 0) {
      const bool blocked = std::find(g.Tech.AITechBlockL.begin(), g.Tech.AITechBlockL.end(), p.record) != g.Tech.AITechBlockL.end();
      if (!blocked) {
        c.AITechV = p.record;
        c.AIDemandingTechLvV = p.lv;
      } else {
        blockedPre = true;
      }
    }
  }
  if (blockedPre) tech::AITechBlockSc(g, c);

  // 4. Citizens of the technology's degree and above.
  c.lines.citizensOk = true;
  if (rec.CitizenLevel != -1) {
    const int d = static_cast<int>(rec.CitizenLevel);
    double N = 0;
    // People of a higher degree count as well, so the sum starts at the needed degree and runs to
    // the end of the list.
    for (std::size_t i = static_cast<std::size_t>(std::max(0, d)); i < r.PopulationL.size(); ++i) N += r.PopulationL[i];
    const double price = DemandingCitizenSc(CostMode::Price, L, L, rec.CitizenNumber);
    c.lines.citizens = price;
    c.CitizenLevelV = rec.CitizenLevel;
    const bool origin = c.AITechOriginV >= 0 && c.AITechOriginV < static_cast<double>(t.recs.size()) &&
                        t.recs[static_cast<std::size_t>(c.AITechOriginV)].Index == rec.Index;
    if (N >= price) {
      if (ai) {
        const bool degreeBlocked =
            std::find(g.Tech.AICitizenBlockL.begin(), g.Tech.AICitizenBlockL.end(), rec.CitizenLevel) != g.Tech.AICitizenBlockL.end();
        // A blocked degree stops side technologies only: the planner's origin and a prerequisite
        // with a demanded level may still use these citizens.
        if (!origin && degreeBlocked && c.AIDemandingTechLvV == -1 && H >= 2) {
          fail();
          c.lines.citizensOk = false;
          tech::AITechBlockSc(g, c);
        } else {
          // For degrees below 4 a technology from an older era must leave a reserve, doubling with
          // each era it lies behind. With H 3 and T 1, k is 4, so a price of 100 needs 400
          // citizens, and a jump is reckoned from a quarter of them.
          const double k = (rec.CitizenLevel >= 4 || T >= H) ? 1 : std::pow(2.0, H - T);
          if (N >= k * price) {
            if (L >= 1)
              P = std::min(P, std::floor(DemandingCitizenSc(CostMode::Lv, L, std::floor(N / k), rec.CitizenNumber)));
          } else {
            tech::AICitizenSc(env, c, row);
            fail();
            c.lines.citizensOk = false;
          }
        }
      }
    } else {
      c.lines.citizensOk = false;
      if (ai) {
        tech::AICitizenSc(env, c, row);
        if (origin && rec.Period == g.HighPeriodV) {
          tech::AICitizenBlockSc(g, rec.CitizenLevel);
          // Reads LvUpOkKey before the failure below is entered, so the origin is noted only while
          // the earlier checks still stand, and only if no break was noted before.
          if (c.LvUpOkKey == 1 && c.AICitizenBreakV == -1) c.AICitizenBreakV = c.AITechOriginV;
        }
      }
      fail();
    }
  }

  // 5. The troop-cap bound of a computer country. Without a troop maximum
  // or a coefficient there is no bound.
  if (ai && rec.House != -1) {
    tech::TurnTroopSc(g, c);
    const double cc = rec.House, M = r.PeopleMaxV;
    if (M != 0 && cc != 0) {
      // Solves M x (cc x X + 1) / (cc x L + 1) <= TurnTroopV for the level X. With M 200, cc 0.5,
      // L 2 and TurnTroopV 400 this is (400 x 2 - 200) / 100 = 6, and level 6 gives exactly 200 x
      // 4 / 2 = 400. A country already at the bound stops unless a level is demanded.
      const double Lmax = std::floor((c.TurnTroopV * (cc * L + 1) - M) / (M * cc));
      if (std::isfinite(Lmax)) {
        if (L >= Lmax && c.AIDemandingTechLvV == -1) fail();
        P = std::min(P, Lmax);
      }
    }
  }

  // 6. Resources.
  const bool earlyOk = eraOk && willOk && preOk;
  for (int i = 0; i < rec.needCount; ++i) {
    const TechNeed& nd = rec.need[i];
    const double S = NeedStock(g, r, nd);
    const double price = DemandingResouceSc(CostMode::Price, L, L, nd.K, nd.n);
    c.lines.need[i] = price;
    c.lines.needOk[i] = S >= price;
    if (S >= price) {
      if (ai && L >= 1) P = std::min(P, std::floor(DemandingResouceSc(CostMode::Lv, L, S, nd.K, nd.n)));
    } else {
      // A shortage is handed to ResouceFailSc with the missing name and whether era, will and
      // prerequisites held. Citizens and the troop cap are not part of that flag.
      c.ResourceIndexV = nd.resource;
      tech::ResouceFailSc(env, c, earlyOk ? 1 : 0, "Resource");
    }
  }
  c.AIPossibleLvV = P;

  switch (mode) {
    case TechMode::OkKey:
      return;
    case TechMode::Draw:
      if (draw) DrawTechPanel(env, c, rec, row, *draw);
      return;
    case TechMode::Release:
      // A refused release changes no country data at this point; for a computer country it clears
      // the success key, which LevelUp sets to 1.
      if (c.LvUpOkKey != 1) {
        if (ai) c.AITechSuccessKey = 0;
        return;
      }
      LevelUp(env, c, rec, row, L, P, H);
      return;
  }
}

}  // namespace

void TechItemSc(TechEnv& env, TechItemContext& c, TechMode mode, int row, int techNo, eng::Draw* draw) {
  TechItem(env, c, mode, row, techNo, draw, nullptr);
}

void TechItemAfterStepSc(TechEnv& env, TechItemContext& c, TechMode mode, int techNo) {
  // TechStepSc left the level it found in TechLvV; for another technology
  // (or none loaded) it is looked up as TechItemSc does.
  TechItem(env, c, mode, c.row, techNo, nullptr, c.techNo == techNo && techNo >= 0 ? &c.TechLvV : nullptr);
}

void OpenPeriodSc(TechEnv& env, int row, double AIKey, double maxLands) {
  Global& g = env.g;
  if (!g.OrvaneGameInforG.valid(row) || g.PeriodL.empty()) return;
  const TechTables& t = GetTechTables(g);
  CountryRow& r = g.OrvaneGameInforG[row];
  int e = EraOf(g, r.PeriodV);
  const int high = EraOf(g, g.HighPeriodV);
  // A computer country is first lifted to the highest era.
  if (AIKey == 1 && high > e) {
    // This lift stays even when the land or golden rule below ends the call, and one call may both
    // lift the country and open the next era.
    r.PeriodV = g.HighPeriodV;
    e = high;
  }
  if (e < 0) return;
  if (maxLands < econ::At(g.Tech.PeriodOcupationNL, e, 0)) return;
  double golden = 0;
  // Only golden technologies of the era the row now stands in count, and the total must equal the
  // era's number exactly. Names missing from the tables are passed over.
  for (const std::string& idx : r.TechIndexL) {
    const int rec = t.record(idx);
    if (rec < 0) continue;
    const TechRec& x = t.recs[static_cast<std::size_t>(rec)];
    if (x.golden && x.Period == g.PeriodL[static_cast<std::size_t>(e)]) golden += 1;
  }
  if (golden != econ::At(g.Tech.PeriodImportanceNL, e, 0)) return;
  if (e >= static_cast<int>(g.PeriodL.size()) - 1) return;
  const int n = e + 1;
  r.PeriodV = g.PeriodL[static_cast<std::size_t>(n)];
  if (r.CountryNameV == g.MyCountryV) {
    g.FlashKey = 1;
    g.Tech.OpenEraKey = 1;
    if (env.treeRoom && env.view && n >= 2) {
      // The hubs stand 60 degrees apart from the third era on. For n 2 the angle is 90, straight
      // above the centre; for n 3 it is 150, up and to the left. The sine is subtracted because y
      // grows downwards, and half the view's size puts the hub in its middle.
      const double a = (60.0 * (n - 2) + 90) * kPi / 180;
      env.view->x = env.roomWidth / 2 - env.view->w / 2 + kHubDistance * std::cos(a);
      env.view->y = env.roomHeight / 2 - env.view->h / 2 - kHubDistance * std::sin(a);
    }
  }
  // Only the first country to enter an era moves the shared highest era. HighPeriodV has to be set
  // before the calls below, because the count of resources is asked for the new era.
  if (n > high) {
    g.HighPeriodV = g.PeriodL[static_cast<std::size_t>(n)];
    // The tree room commits at once; in the computer's half (the tree room
    // opened then included) the key waits for the save at the end of the
    // turn, with the rows it belongs to.
    if (env.ini.isOpen()) {
      env.ini.writeString("HighPeriodV", "HighPeriodV", g.HighPeriodV);
      if (env.treeRoom) CommitRunningStore(g, env.ini);
    }
    econ::ResourcePeriodSc(g);
    // The period list is the front part of TechIncreaseResourceL. A negative count becomes 0 and
    // one beyond the list is cut to its size, so the range stays inside it.
    const auto m = static_cast<std::size_t>(std::max(0.0, ai::AITechPNumberSc(g, g.HighPeriodV)));
    g.TechIncreaseResourceL_Period.assign(
        g.TechIncreaseResourceL.begin(),
        g.TechIncreaseResourceL.begin() + static_cast<std::ptrdiff_t>(std::min(m, g.TechIncreaseResourceL.size())));
  }
}

}  // namespace tech
