/*
 * Steers a computer country's research when a level-up fails for want of a resource, a luxury or
 * citizens. The citizen route walks down the degrees and hands each missing luxury to the resource
 * route, which blocks the technology, looks for another that supplies the need and may register a
 * trade demand. Results travel back in the shared context, mainly AITechV and LvUpOkKey, while the
 * block lists live in the global state. The class replacement stands apart and edits the country's
 * troop lists directly.
 */
#include "tech/tech_ai_rules.h"

#include <algorithm>
#include <cmath>

#include "data/game.h"
#include "economy/economy.h"
#include "economy/tables.h"
#include "economy/trade_registry.h"

namespace tech {
namespace {

bool Holds(const NumberList& list, double v) { return std::find(list.begin(), list.end(), v) != list.end(); }

// The first technology of the reached eras that raises RESOURCE, else the
// first of the file that adds it as an industry; it becomes the planner's
// target when every check so far passed (or for a luxury). True when found.
bool FindResourceAITechVSubSc(Global& g, tech::TechItemContext& c, std::string_view resource, std::string_view kind) {
  const tech::TechTables& t = tech::GetTechTables(g);
  int found = econ::StockPos(g.TechIncreaseResourceL_Period, resource);
  if (found < 0) found = t.firstWithIndustry1(resource);
  if (found < 0) found = t.firstWithIndustry2(resource);
  if (found < 0) return false;
  // The return value tells only that a technology exists; the target may still be unchanged. A
  // luxury needs AIKey alone, any other kind also needs LvUpOkKey to be still 1.
  if (c.AIKey == 1 && (c.LvUpOkKey == 1 || kind == "Happy")) {
    c.AITechV = found;
    c.AIDemandingTechLvV = -1;
  }
  return true;
}

}  // namespace

// An unknown era gives the same 0 as the first one, so callers can't tell them apart.
int EraPosition(const Global& g, std::string_view era) { return std::max(0, econ::StockPos(g.PeriodL, era)); }

void AITechBlockSc(Global& g, const tech::TechItemContext& c) {
  if (c.techNo >= 0 && !Holds(g.Tech.AITechBlockL, c.techNo)) g.Tech.AITechBlockL.push_back(c.techNo);
}

void AICitizenBlockSc(Global& g, double degree) {
  if (!Holds(g.Tech.AICitizenBlockL, degree)) g.Tech.AICitizenBlockL.push_back(degree);
}

// The curve dips before it climbs: 319.6 at turn 0, about 227 at turn 3, then about 806 at turn
// 10.
void TurnTroopSc(const Global& g, tech::TechItemContext& c) {
  const double t = g.TurnNumberV;
  c.TurnTroopV = 11.36 * t * t - 64.919 * t + 319.6;
}

void ResouceFailSc(tech::TechEnv& env, tech::TechItemContext& c, double ok, std::string_view kind) {
  Global& g = env.g;
  const int row = c.row >= 0 ? c.row : -1;
  // An invalid row counts as the player's, which keeps the block below from indexing the country
  // table with it.
  const bool player = !g.OrvaneGameInforG.valid(row) || g.OrvaneGameInforG[row].CountryNameV == g.MyCountryV;
  if (!env.treeRoom && !player) {
    const CountryRow& r = g.OrvaneGameInforG[row];
    const econ::Tables& et = econ::EconomyTables(g);
    AITechBlockSc(g, c);
    // R is a copy, so the production callback, which receives the whole context, can't change the
    // name used for the demand further down.
    const std::string R = c.ResourceIndexV;
    // A search that found a supplying technology, or a plain resource that
    // none supplies, goes on to the production route.
    bool production = FindResourceAITechVSubSc(g, c, R, kind);
    if (!production && econ::StockPos(g.ResourceKindL2, R) < 0) {
      if (const econ::ResourceRec* first = et.firstOfKind1(R)) {
        // A category: the food of a small country comes from crops or from fishing.
        const std::string& K = first->Kind2;
        if (K == "Crop") {
          bool found = false;
          if (r.OcupationCountriesL.size() <= 2) {
            bool cropLand = false;
            for (const std::string& p : r.ProductionResourceL) {
              const econ::ResourceRec* pr = et.resource(p);
              cropLand = cropLand || (pr && pr->Kind2 == "Crop");
            }
            if (cropLand) found = FindResourceAITechVSubSc(g, c, "Crop", kind);
            if (!found) {
              // Unlike the searches, this sets the target without looking at AIKey or LvUpOkKey. A
              // target of 2 is kept, any other becomes 7.
              if (c.AITechV != 2) c.AITechV = 7;
              c.AIDemandingTechLvV = -1;
            }
            production = true;
          } else {
            production = FindResourceAITechVSubSc(g, c, "Crop", kind);
          }
        } else {
          production = FindResourceAITechVSubSc(g, c, K, kind);
        }
      } else if (const econ::ResourceRec* plain = et.resource(R)) {
        // The search result is dropped on purpose of the flow: a plain resource goes on to the
        // production route whether or not its kind has a technology.
        FindResourceAITechVSubSc(g, c, plain->Kind1, kind);
        production = true;
      }
    }
    if (production && c.AIProductionRoute) c.AIProductionRoute(c.AIPlanner, env, c);
    // The trade demand: always for a missing resource, for a luxury only
    // when one purchase would matter to the citizens of its degree.
    bool demand = kind == "Resource";
    if (kind == "Happy") {
      econ::EconomyContext ec;
      ec.load(g, row);
      const double T = econ::GetBuildingValueSc(g, ec, "TradeVolume");
      const double n = static_cast<double>(r.OcupationCountriesL.size());
      const double A = econ::At(g.AITradePlusL, EraPosition(g, g.HighPeriodV), 0);
      const econ::ResourceRec* rec = et.resource(R);
      const double value = rec && rec->value > 0 ? rec->value : 1;
      // The country count enters cubed. With T times the rate at 10, two countries, A at 20 and a
      // value of 5, q is (80 + 20) / 5 = 20, so a demand needs fewer than 20 * 300 / 2 = 3000
      // citizens, and more than none.
      const double q = std::ceil((T * r.TradeVolumeRateV * n * n * n + A) / value);
      const double citizens = econ::At(r.PopulationL, static_cast<int>(c.CitizenLevelV), 0);
      demand = citizens > 0 && q * 300 / 2 > citizens;
    }
    if (demand && ok == 1 && (R != "Tin ore" || !econ::InList(r.TechIndexL, "Bronze Working")))
      econ::ResourceFailSubSc(g, R, r.CountryNameV, c.AITechV, c.AIDemandingTechLvV);
  }
  // Cleared last because the searches above still read it; cleared earlier, they would no longer
  // retarget for a plain resource.
  c.LvUpOkKey = 0;
}

void AIClassChangeSc(Global& g, eng::IniStore& ini, int row, std::string_view newClass, double troops) {
  if (!g.OrvaneGameInforG.valid(row)) return;
  CountryRow& r = g.OrvaneGameInforG[row];
  const econ::Tables& et = econ::EconomyTables(g);
  int lowest = -1, originId = -1;
  for (std::size_t i = 0; i < r.TroopsClassIndexL.size(); ++i) {
    if (r.TroopsClassIndexL[i] == "Warriors") continue;
    const int rec = et.classRecord(r.TroopsClassIndexL[i]);
    // The lowest class record marks the oldest class; on a tie the first in the list is kept.
    if (lowest < 0 || rec < originId) {
      lowest = static_cast<int>(i);
      originId = rec;
    }
  }
  const int newId = et.classRecord(newClass);
  // A class older than the oldest one held is refused before anything is erased. With only
  // "Warriors" present, originId is still -1.
  if (newId < originId) return;
  double carried = 0;
  if (lowest >= 0) {
    const auto at = static_cast<std::size_t>(lowest);
    // The two troop lists run in parallel, so the same position leaves both; TroopsL may be the
    // shorter one.
    if (at < r.TroopsL.size()) {
      carried = r.TroopsL[at];
      r.TroopsL.erase(r.TroopsL.begin() + lowest);
    }
    r.TroopsClassIndexL.erase(r.TroopsClassIndexL.begin() + lowest);
  }
  // Troops carry over only within the same class. If the oldest class has 40 and 100 arrive, the
  // same class ends with 140, while a newer one starts with 100 and the 40 are given up.
  econ::AddClassSc(g, ini, row, newClass, newId == originId ? troops + carried : troops);
}

void AICitizenSc(tech::TechEnv& env, tech::TechItemContext& c, int row) {
  Global& g = env.g;
  if (!g.OrvaneGameInforG.valid(row)) return;
  AITechBlockSc(g, c);
  const int G = EraPosition(g, g.HighPeriodV);
  bool content = true;
  // The context's own CitizenLevelV counts down, since the resource route reads it as the degree
  // in question. Starting at 2, the passes handle 2, 1 and 0, and the field is left at -1. When
  // several degrees lack a luxury, a later find replaces the earlier target.
  for (int pass = 0; pass < 6 && c.CitizenLevelV >= 0; ++pass, c.CitizenLevelV -= 1) {
    const CountryRow& r = g.OrvaneGameInforG[row];
    const int lvl = static_cast<int>(c.CitizenLevelV);
    const double h = econ::At(r.HappyL, lvl, 0);
    if (h < g.PropertyHappyMaxV) {
      content = false;
      // The degree's first luxury is reported missing.
      if (lvl >= 0 && static_cast<std::size_t>(lvl) < g.ResourceHappyIndexL.size() &&
          !g.ResourceHappyIndexL[static_cast<std::size_t>(lvl)].empty()) {
        c.ResourceIndexV = g.ResourceHappyIndexL[static_cast<std::size_t>(lvl)].front();
        ResouceFailSc(env, c, 1, "Happy");
      }
    } else if (G >= 1) {
      // Past the first era, a degree must also reach its own HappyUpValueL entry to count as
      // content.
      if (h < econ::At(g.HappyUpValueL, lvl, 0)) content = false;
    } else {
      content = false;
      if (pass == 0) {
        c.AITechV = 3;
        c.AIDemandingTechLvV = -1;
        break;
      }
    }
  }
  if (!content) return;
  const CountryRow& r = g.OrvaneGameInforG[row];
  double population = 0;
  for (double p : r.PopulationL) population += p;
  econ::EconomyContext ec;
  econ::FoodResourceSc(g, ec, r.ResourceIndexL, r.ResourceL);
  // Only contented countries get here. With 5000 food, the crop search starts once the population
  // exceeds 500.
  if (!(population > 0.1 * ec.FoodResourceV)) return;
  const tech::TechTables& t = tech::GetTechTables(g);
  // Runs from the highest number below AITechPNumberV downwards, so the latest unblocked crop
  // technology wins. The caller's own was blocked at the start and can't be chosen; if none fits,
  // the target stays as it was.
  for (int i = std::min(static_cast<int>(c.AITechPNumberV), static_cast<int>(t.recs.size())) - 1; i >= 0; --i) {
    if (Holds(g.Tech.AITechBlockL, i) || t.recs[static_cast<std::size_t>(i)].IncreaseResource != "Crop") continue;
    c.AITechV = i;
    c.AIDemandingTechLvV = -1;
    return;
  }
}

}  // namespace tech
