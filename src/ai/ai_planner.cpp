/*
 * Carries out one research step of a computer capital as a series of level-up attempts.
 * AIResearchStep builds a Planner on the controller's research context; run sets up the figures,
 * picks a goal and an origin technology, then in each round chooses a target, judges the last
 * attempt and makes the next. During an attempt the level-up code can call back into
 * ProductionRoute, which may redirect the next target or move the origin. Both sides work through
 * the shared ResearchContext, so setUp must come before the goal is chosen, and both before the
 * loop.
 */
#include "ai/ai_planner.h"

#include <algorithm>
#include <cmath>

#include "ai/ai_research.h"
#include "ai/ai_system.h"
#include "data/data_files.h"
#include "data/stores.h"
#include "economy/economy.h"
#include "economy/tables.h"
#include "engine/random.h"
#include "economy/trade_registry.h"
#include "engine/ini_store.h"
#include "tech/tech_tables.h"

namespace ai {

// Gives the level lead for a technology of era T while the leading era is G; from G 2 on it grows
// with the square of the distance. G 3 and T 1 give 0.3 * 1 * 4 * 4 = 4.8, plus 3, so 7.8. G 5 and
// T 0 give 0.3 * 2.5 * 10 * 10 = 75 with nothing added, and G 5 with T 5 gives 0.
double TechMeanLvPlus(int G, int T) {
  const double d = std::abs(G - T);
  if (G <= 0) return 3;
  if (G == 1) return T == 2 ? 3 : 20;
  const double c = T == 0 ? (G == 2 ? 5 : 2.5) : 1;
  const double lead = 0.3 * c * (2 * d) * (2 * d);
  return G <= 4 ? 3 + lead : lead;
}

// The curve starts at 319.6 on turn 0, dips to about 227 near turn 3 and then climbs, reaching
// 806.41 on turn 10.
double TurnTroop(double t) { return 11.36 * t * t - 64.919 * t + 319.6; }

// The class technology list runs from the latest era to the earliest, so era E's block starts
// after the counts of the later eras. Counts of 3, 4 and 5 for eras 0 to 2 put the starts at 9, 5
// and 0.
int ClassBlockStart(const NumberList& periodN, int e) {
  double s = 0;
  for (int k = static_cast<int>(periodN.size()) - 1; k > e; --k) s += periodN[static_cast<std::size_t>(k)];
  return static_cast<int>(s);
}

// Widens the search one era at a time and looks at the earlier side first: with counts 4, 0 and 6,
// G 1 gives era 0. The result is -1 when no era has a class technology.
int ClassEra(const NumberList& periodN, int G) {
  const int n = static_cast<int>(periodN.size());
  auto has = [&](int e) { return e >= 0 && e < n && periodN[static_cast<std::size_t>(e)] > 0; };
  for (int d = 0; d <= n; ++d) {
    if (has(G - d)) return G - d;
    if (has(G + d)) return G + d;
  }
  return -1;
}

// Keeps one era per held technology, in the order of the held list, and looks up just the names
// added since the last call. A shorter list forces a rebuild, but other changes to old entries go
// unnoticed, so the caller must reset before it turns to another capital.
const std::vector<int>& HeldEras::sync(const tech::TechTables& t, const NameList& held) {
  if (era_.size() > held.size()) era_.clear();
  for (std::size_t i = era_.size(); i < held.size(); ++i) {
    const int k = t.record(held[i]);
    era_.push_back(k < 0 ? -1 : t.recs[static_cast<std::size_t>(k)].era);
  }
  return era_;
}

namespace {

int Size(const NameList& l) { return static_cast<int>(l.size()); }
int Clamp(int p, int size) { return std::clamp(p, 0, std::max(0, size - 1)); }

// The era of the class technology at position POS (a position before the
// first counts as later than every era).
int ClassTechEra(Global& g, int pos) {
  // The large value makes a step off the front look like a move into a later era, which sends
  // TechOriginChangeDownSc into its wrap-around.
  if (pos < 0) return 1 << 20;
  if (pos >= Size(g.AI.AITechBattleIndexL)) return -1;
  const tech::TechTables& t = tech::GetTechTables(g);
  const int rec = t.record(g.AI.AITechBattleIndexL[static_cast<std::size_t>(pos)]);
  return rec < 0 ? -1 : t.recs[static_cast<std::size_t>(rec)].era;
}

// The last position of era E's block (its first class technology in the
// file), from the nearest era that has class technologies.
int BlockLast(const Global& g, int e) {
  const int ce = ClassEra(g.AITechBattleIndexPeriodNL, e);
  if (ce < 0) return 0;
  return ClassBlockStart(g.AITechBattleIndexPeriodNL, ce) +
         static_cast<int>(g.AITechBattleIndexPeriodNL[static_cast<std::size_t>(ce)]) - 1;
}

}  // namespace

// Steps AITechID towards the front of the class list without entering a later era. Running off the
// front of the block restarts near its end, and after AIOriginChangeNumberV such rounds the
// position drops to the end of the era before. With a step of 2 and a block at 5 to 8 it goes 8,
// 6, 7, 5 and then on to the earlier era.
void TechOriginChangeDownSc(const Global& cg, ResearchContext& r) {
  Global& g = const_cast<Global&>(cg);
  const int size = Size(g.AI.AITechBattleIndexL);
  if (size == 0) return;
  int id = Clamp(static_cast<int>(r.AITechID), size);
  const int P = ClassTechEra(g, id);
  r.AITechIndexV = g.AI.AITechBattleIndexL[static_cast<std::size_t>(id)];
  const int step = static_cast<int>(r.AIOriginChangeNumberV);
  id -= step;
  const int N = ClassTechEra(g, id);
  if (N > P) {
    r.AIOriginChangeRepeatV += 1;
    if (r.AIOriginChangeRepeatV >= r.AIOriginChangeNumberV) {
      r.AIOriginChangeRepeatV = 0;
      id = BlockLast(g, std::max(0, P - 1));
    } else {
      id = BlockLast(g, P) - static_cast<int>(r.AIOriginChangeRepeatV);
    }
  }
  r.AITechID = Clamp(id, size);
}

// Ranks the origin technology against the held troop classes by record number. OriginID becomes
// the lowest record held, Warriors left out, and NewID the record of the class named like the
// origin. With 4 and 7 held and an origin at 6, NewID is the higher one, which the planner takes
// as a reason to work on classes. With no class but Warriors, OriginID stays -1.
void FindNewOldClassIDSc(Global& g, ResearchContext& r, const NameList& classes, std::string_view classIndex) {
  const econ::Tables& et = econ::EconomyTables(g);
  r.TroopsClassIndexLC = static_cast<double>(classes.size());
  r.LowestClassID = r.OriginID = -1;
  for (std::size_t i = 0; i < classes.size(); ++i) {
    if (classes[i] == "Warriors") continue;
    const double rec = et.classRecord(classes[i]);
    if (r.LowestClassID < 0 || rec < r.OriginID) {
      r.LowestClassID = static_cast<double>(i);
      r.OriginID = rec;
    }
  }
  r.NewID = et.classRecord(classIndex);
}

// Moves the origin to another class technology, provided the current target is the origin. Without
// a border it goes one place back in the list; with one it steps through TechOriginChangeDownSc.
// Once the origin has moved, TechAii no longer equals it, so a second call within the same route
// returns at once.
void TechOriginChangeSc(Game& game, ResearchContext& r, int row) {
  Global& g = game.global();
  tech::TechItemContext& c = r.tech;
  if (r.TechAii != c.AITechOriginV) return;
  const tech::TechTables& t = tech::GetTechTables(g);
  const int size = Size(g.AI.AITechBattleIndexL);
  const int at = econ::StockPos(g.AI.AITechBattleIndexL, r.TechOriginVIndexV);
  if (at < 0 || size == 0) return;
  r.AITechID = at;
  int cand = at;
  if (r.MyNeighbouringCountryKey_Tech != 1) {
    if (at < size - 1) cand = at + 1;
  } else if (at > 0) {
    TechOriginChangeDownSc(g, r);
    cand = static_cast<int>(r.AITechID);
  } else {
    const NumberList& pn = g.AITechBattleIndexPeriodNL;
    const double a = pn.empty() ? 0 : pn.back(), b = pn.size() < 2 ? 0 : pn[pn.size() - 2];
    // From the very front the origin jumps to the end of the two latest eras' blocks: counts 3, 4
    // and 5 give 0 + 5 + 4 - 1 = 8.
    cand = Clamp(at + static_cast<int>(a + b) - 1, size);
  }
  r.AITechIndexV = g.AI.AITechBattleIndexL[static_cast<std::size_t>(cand)];
  const int F = t.record(r.AITechIndexV);
  const int O = F < 0 ? -1 : t.recs[static_cast<std::size_t>(F)].era;
  econ::EconomyContext ec;
  econ::PeopleVsTroopSc(g, ec, row, "AI");
  r.TurnTroopV = TurnTroop(g.TurnNumberV);
  const int G = static_cast<int>(r.GPeriodIndexID);
  // The move is refused when FTroopsV_Plus has reached the turn's figure, few classes of the
  // leading era are held and the candidate is of another era; with 5 class technologies, few means
  // under 2. The refusal holds for the rest of the step and makes originChangeAttempt end the
  // series.
  if (G >= 2 && ec.FTroopsV_Plus >= r.TurnTroopV && r.PeriodClassPlusV < 0.4 * r.AITechPeriodNV && O != G &&
      r.OSubTechLvUpKey == 0) {
    r.AIOriginChangeKey = 0;
  } else if (F >= 0) {
    c.AITechOriginV = F;
    r.TechOriginVIndexV = r.AITechIndexV;
  }
  r.AITechID = cand;
  if (G <= 2) c.AITechV = c.AITechOriginV;
}

namespace {

// The latest technology of LIST (one industry field per technology) that
// makes R, from an era before G, and not the one the route chose last while
// that choice failed; -1 for none.
int TechIndustryResourceSc(Global& g, const ResearchContext& r, const NameList& list, std::string_view R) {
  const tech::TechTables& t = tech::GetTechTables(g);
  for (int i = static_cast<int>(list.size()) - 1; i >= 0; --i) {
    if (list[static_cast<std::size_t>(i)] != R || i >= static_cast<int>(t.recs.size())) continue;
    const tech::TechRec& rec = t.recs[static_cast<std::size_t>(i)];
    if (rec.era < 0 || rec.era >= static_cast<int>(r.GPeriodIndexID)) continue;
    if (r.tech.AITechSuccessKey == 1 || rec.Index != r.AIPreviousTechIndexV) return i;
  }
  return -1;
}

// AITechResourceIndustrySc: the research goes to a technology whose
// industry makes R.
void IndustryTechRoute(Global& g, ResearchContext& r, std::string_view R, double playerLands, const std::string& country) {
  const tech::TechTables& t = tech::GetTechTables(g);
  int found = -1;
  // While the player has fewer than 40 lands the first matching technology will do, whatever its
  // era. From 40 on the search keeps to eras before the leading one, and the second industry list
  // is tried only when R is nowhere in the first.
  if (playerLands < 40) {
    found = t.firstWithIndustry1(R);
  } else if (econ::InList(g.AI.TechIndustryIndexL1, R)) {
    found = TechIndustryResourceSc(g, r, g.AI.TechIndustryIndexL1, R);
  } else if (econ::InList(g.AI.TechIndustryIndexL2, R)) {
    found = TechIndustryResourceSc(g, r, g.AI.TechIndustryIndexL2, R);
  }
  if (found >= 0) {
    r.tech.AITechV = found;
    r.AIPreviousTechIndexV = t.recs[static_cast<std::size_t>(found)].Index;
  } else if (playerLands >= 40) {
    econ::ResourceFailSubSc(g, R, country, r.tech.AITechV, r.tech.AIDemandingTechLvV);
  }
}

}  // namespace

// Reacts to a resource the research ran short of by changing the next target, the origin or both.
// For a good the country does not make, the choice turns on whether its industry's inputs are made
// at home.
void ProductionRoute(Game& game, ResearchContext& r, int row, double playerLands) {
  Global& g = game.global();
  if (!g.OrvaneGameInforG.valid(row)) return;
  const CountryRow& c = g.OrvaneGameInforG[row];
  // A copy, since the calls below work on the same context and could overwrite the field.
  const std::string R = r.tech.ResourceIndexV;
  const int G = static_cast<int>(r.GPeriodIndexID);
  const bool oneClass = c.TroopsClassIndexL.size() <= 1;
  // Set on entry: a value left by an earlier call must not steer this one.
  r.ChangeTechKey = 0;
  if (R == "Wood" || R == "Food" || (G >= 1 && (R == "Iron" || R == "Gunpowder"))) {
    econ::ResourceFailSubSc(g, R, c.CountryNameV, r.tech.AITechV, r.tech.AIDemandingTechLvV);
    if (oneClass || G >= 1) TechOriginChangeSc(game, r, row);
  } else if (!econ::InList(c.ProductsIndexL, R)) {
    const econ::Tables& et = econ::EconomyTables(g);
    const int rec = et.industryRecord(R);  // the first industry record of that Index
    const std::size_t first = rec < 0 ? et.industries.size() : static_cast<std::size_t>(rec);
    if (first == et.industries.size() || et.industries[first].need[0].none()) {
      r.ChangeTechKey = 1;
    } else {
      // ChangeTechSc: an input the country does not produce.
      for (std::size_t i = first; i < et.industries.size() && et.industries[i].Index == R && r.ChangeTechKey == 0; ++i)
        for (const econ::Need& n : et.industries[i].need)
          if (!n.none() && !econ::InList(c.ProductsIndexL, n.resource)) {
            r.ChangeTechKey = 1;
            // This leaves just the inner loop; the outer one stops because its condition tests
            // ChangeTechKey.
            break;
          }
    }
  }
  if (r.ChangeTechKey == 1 || oneClass) TechOriginChangeSc(game, r, row);
  if (r.ChangeTechKey == 1) {
    if (R == "Mony" || G >= 2) IndustryTechRoute(g, r, R, playerLands, c.CountryNameV);
  } else if (!econ::InList(c.ProductsIndexL, R)) {
    IndustryTechRoute(g, r, R, playerLands, c.CountryNameV);
  }
}

namespace {

// One research step's work on the capital at ROW.
class Planner {
 public:
  Planner(Game& game, AISystemO& ai, ResearchContext& r)
      : game_(game), g_(game.global()), ai_(ai), r_(r), c_(r.tech), t_(tech::GetTechTables(g_)),
        rng_(game.engine().random()), row_(ai.CountryID), env_(tech::MakeTechEnv(game)) {}

  void run();

 private:
  CountryRow& row() { return g_.OrvaneGameInforG[row_]; }
  int recOf(std::string_view index) const { return t_.record(index); }
  const std::string& indexOf(int techNo) const { return t_.recs[static_cast<std::size_t>(techNo)].Index; }
  bool valid(int techNo) const { return techNo >= 0 && techNo < static_cast<int>(t_.recs.size()); }
  double lv(std::string_view index) { return tech::TechLevelOf(g_, row_, index); }
  bool holds(std::string_view index) { return econ::InList(row().TechIndexL, index); }
  bool blocked(int techNo) const {
    return std::find(g_.Tech.AITechBlockL.begin(), g_.Tech.AITechBlockL.end(), techNo) != g_.Tech.AITechBlockL.end();
  }
  bool borders() const { return r_.MyNeighbouringCountryKey_Tech == 1; }
  bool goal() const { return r_.InternalAffairsIndexV != kNone; }
  int origin() const { return static_cast<int>(c_.AITechOriginV); }
  int G() const { return static_cast<int>(r_.GPeriodIndexID); }
  int S() const { return static_cast<int>(r_.AITechBattleIndexLC_Start); }
  int n() const { return static_cast<int>(r_.AITechBattleIndexLC_Sub); }
  int classTech(int pos) { return recOf(g_.AI.AITechBattleIndexL[static_cast<std::size_t>(Clamp(pos, Size(g_.AI.AITechBattleIndexL)))]); }

  // The new technology starts at level 1. A level list shorter than the name list is first filled
  // up with 1, so that the last push lands on the new name's position.
  void grant(std::string_view index) {
    row().TechIndexL.emplace_back(index);
    row().TechLvL.resize(row().TechIndexL.size() - 1, 1);
    row().TechLvL.push_back(1);
  }
  void setUp();
  void chooseGoalAndOrigin();
  void release(int techNo, double target);
  // The target technology TechAii's name and level; ORIGINLV, when given,
  // is the level already read of the origin technology.
  void subAITechLv(const double* originLv = nullptr);
  void meanTechLv();
  void meanLvPlus();
  void stallRules();
  void originChangeAttempt();
  void subTechnologies();
  void originAction();
  void actionOther();
  void actionOrigin();
 public:
  // RTechResourceSc, called back by the engine's resource route.
  static void Route(void* self, tech::TechEnv&, tech::TechItemContext&) {
    Planner& p = *static_cast<Planner*>(self);
    ProductionRoute(p.game_, p.r_, p.row_, p.ai_.MyOcupationCountriesLC);
  }

 private:

  Game& game_;
  Global& g_;
  AISystemO& ai_;
  ResearchContext& r_;
  tech::TechItemContext& c_;
  const tech::TechTables& t_;
  eng::Random& rng_;
  int row_;
  // The level-up engine's surroundings (room, view, store), the same for
  // every research action of this step: it runs within one frame.
  tech::TechEnv env_;
};

// Makes one attempt to bring a technology to the level TARGET. TechAii is set first because the
// resource route may run during the attempt and compares it with the origin. An unknown technology
// counts as a failed attempt, which stallRules picks up in the next round.
void Planner::release(int techNo, double target) {
  if (!valid(techNo)) {
    c_.AITechSuccessKey = 0;
    return;
  }
  r_.TechAii = techNo;
  AIResearchAction(env_, c_, techNo, target);
}

void Planner::subAITechLv(const double* originLv) {
  const int no = static_cast<int>(r_.TechAii);
  r_.TechIndexV = valid(no) ? indexOf(no) : std::string(kNone);
  r_.TechLvV = !valid(no)                                         ? 0
               : originLv && r_.TechIndexV == r_.TechOriginVIndexV ? *originLv
                                                                  : lv(r_.TechIndexV);
}

// Technologies not held count as level 0, as the sum is divided by the number the era has: levels
// 4 and 6 in an era of 5 give a mean of 2.
void Planner::meanTechLv() {
  const int no = recOf(r_.TechIndexV);
  r_.MeanTechLvV = 0;
  if (!valid(no)) return;
  const int era = t_.recs[static_cast<std::size_t>(no)].era;
  const double count = econ::At(g_.AI.PeriodNL, era, 0);
  if (count <= 0) return;  // an era without technologies has mean 0
  double sum = 0;
  const CountryRow& r = row();
  const std::vector<int>& held = r_.heldEras.sync(t_, r.TechIndexL);
  for (std::size_t i = 0; i < held.size(); ++i)
    if (held[i] == era) sum += econ::At(r.TechLvL, static_cast<int>(i), 0);
  r_.MeanTechLvV = sum / count;
}

void Planner::meanLvPlus() {
  const int no = recOf(r_.TechIndexV);
  r_.TechMeanLvPlusV = TechMeanLvPlus(G(), valid(no) ? t_.recs[static_cast<std::size_t>(no)].era : G());
}

void Planner::setUp() {
  CountryRow& r = row();
  const NumberList& pn = g_.AITechBattleIndexPeriodNL;
  r_.GPeriodIndexID = std::max(0, econ::StockPos(g_.PeriodL, g_.HighPeriodV));
  // Too few class technologies in the leading era: the nearest era that has some.
  const int ce = std::max(0, ClassEra(pn, G()));
  r_.AITechBattleIndexLC = static_cast<double>(g_.AI.AITechBattleIndexL.size());
  r_.AITechBattleIndexLC_Sub = r_.AITechPeriodNV = econ::At(pn, ce, 0);
  r_.AITechNumberV = 0;
  // Counts the technologies up to the leading era, the range from which record numbers are later
  // picked: 10 and 12 in eras 0 and 1 give 22.
  for (int e = 0; e <= G() && e < static_cast<int>(g_.AI.PeriodNL.size()); ++e) r_.AITechNumberV += g_.AI.PeriodNL[static_cast<std::size_t>(e)];
  r_.AITechBattleIndexPeriodNLC = static_cast<double>(pn.size());
  r_.AITechBattleIndexLC_Start = ClassBlockStart(pn, ce);
  // The number of troop classes to aim for differs by row in the first two eras: row 7 aims for 7
  // % 5 + 3 = 5 in era 0 with 5 class technologies, and for 7 % 4 + 5 = 8 in era 1.
  if (G() == 0) r_.TroopsMakeStandardV = (n() > 0 ? row_ % n() : 0) + 3;
  else if (G() == 1) r_.TroopsMakeStandardV = row_ % 4 + 5;
  else r_.TroopsMakeStandardV = 10;
  r_.AICountryNumberV = row_ + g_.Map.GameStartRandomV;
  r_.MyNeighbouringCountryKey_Tech = r.MyNeighbouringCountryKey;
  r_.TroopsClassIndexLC = static_cast<double>(r.TroopsClassIndexL.size());
  const int periodField = ListFind(g_.ClassItemL, "Period");
  r_.PeriodClassPlusV = 0;
  const econ::Tables& et = econ::EconomyTables(g_);
  for (const std::string& cls : r.TroopsClassIndexL) {
    const int rec = et.classRecord(cls);
    if (rec < 0 || periodField < 0) continue;
    const std::string& era = g_.ClassRawDataG.cell(rec, periodField).text();
    if (econ::StockPos(g_.PeriodL, era) >= G()) r_.PeriodClassPlusV += 1;
  }
  r_.PeopleV = r.PeopleV;
  r_.AIPeopleMaxV = r.PeopleMaxV;
  c_.AIDemandingTechLvV = -1;
  r_.StopIDV = -1, r_.StopCountV = 0, r_.StopCountKey = 0, r_.OriginStopIDV = -1, r_.OriginStopCountV = 0;
  c_.AITechSuccessKey = 1;
  r_.AIPreviousTechIndexV = "-1";
  c_.AICitizenBreakV = -1;
  r_.AIOriginChangeKey = 1, r_.OSubTechLvUpKey = 0;
  r_.AIOriginChangeNumberV = row_ % 2 + 1, r_.AIOriginChangeRepeatV = 0;
  r_.seriesEnds = false;
  if (G() >= 2 && !holds("Monarchy") && valid(recOf("Monarchy"))) grant("Monarchy");
}

// Chooses an internal goal, if there is one, and the class technology that serves as origin. A
// capital without a border, or early in the game, gets a goal and an origin spread by its row; one
// with a border in later turns usually gets no goal and starts at the end of the era's block.
void Planner::chooseGoalAndOrigin() {
  CountryRow& r = row();
  const double P = ai_.MyOcupationCountriesLC, T = g_.TurnNumberV, b = r_.MyNeighbouringCountryKey_Tech;
  const double C = r_.TroopsClassIndexLC;
  r_.InternalAffairsIndexV = "-1";
  r_.InternalAffairsLvV = 0;
  int id = S();
  if (P >= 80 && !holds("Castles")) {
    r_.InternalAffairsIndexV = "Castles";
    r_.InternalAffairsLvV = 1;
  } else if (b == 0 || T <= r_.TroopsMakeStandardV / 2 || T <= 4 || (P >= 80 && r_.PeriodClassPlusV > 0.51 * n())) {
    auto set = [&](const char* index, double level) {
      r_.InternalAffairsIndexV = index;
      r_.InternalAffairsLvV = level;
    };
    // With 6 class technologies in the block, 0.51 * 6 = 3.06, so 4 classes of the era are needed.
    // Then Currency is the goal, and after it the first golden technology of the period not yet
    // held.
    if ((b == 0 || P >= 80) && C >= r_.TroopsMakeStandardV && r_.PeriodClassPlusV > 0.51 * n()) {
      if (!holds("Currency")) {
        set("Currency", 1);
      } else if (r.PeriodV == g_.HighPeriodV) {
        const int limit = std::min(static_cast<int>(ai_.AITechPNumberV), static_cast<int>(t_.recs.size()));
        for (int k = 0; k < limit; ++k) {
          const tech::TechRec& rec = t_.recs[static_cast<std::size_t>(k)];
          if (rec.golden && rec.Period == r.PeriodV && !holds(rec.Index)) {
            r_.InternalAffairsIndexV = rec.Index;
            r_.InternalAffairsLvV = 1;
            break;
          }
        }
      }
    } else {
      const NameList& pr = r.ProductsIndexL;
      if (econ::InList(pr, "Copper ore") && econ::InList(pr, "Tin ore")) set("Bronze Working", 1);
      else if (econ::InList(pr, "Iron ore")) set("Iron Working", 3);
      else if (econ::InList(pr, "Diamond")) set("Agriculture", 5);
      else set("Bronze Working", 1);
    }
    // A goal already reached is dropped here, or the loop would keep choosing it; one missing from
    // the tables has no record to research.
    if (goal() && (lv(r_.InternalAffairsIndexV) >= r_.InternalAffairsLvV || !valid(recOf(r_.InternalAffairsIndexV))))
      r_.InternalAffairsIndexV = "-1";
    // The origin spread over the era's class technologies; a block too small
    // for the spread takes its first position.
    if (n() > 1 && G() > 0) id = S() + row_ % (n() - 1);
    else if (n() > 3 && G() == 0) id = S() + row_ % (n() - 3);
  } else {
    // With the block at 5 to 8 this is position 8, from which later moves go forward; in era 0 it
    // is the place before the last.
    if (G() > 0) id = S() + std::max(0, n() - 1);
    else if (n() >= 2) id = S() + n() - 2;
  }
  r_.AITechID = Clamp(id, Size(g_.AI.AITechBattleIndexL));
  r_.AITechIndexV = g_.AI.AITechBattleIndexL[static_cast<std::size_t>(r_.AITechID)];
  r_.TechOriginVIndexV = r_.AITechIndexV;
  c_.AITechOriginV = recOf(r_.AITechIndexV);
  c_.AITechV = c_.AITechOriginV;
}

// The first stall on the origin is only noted; from the second on the origin is moved. The series
// ends instead when the origin is the last of the list, in era 0, or after TechOriginChangeSc has
// refused a move.
void Planner::originChangeAttempt() {
  if (r_.OriginStopCountV <= 0) {
    r_.OriginStopCountV += 1;
  } else if (g_.AI.AITechBattleIndexL.back() == r_.TechOriginVIndexV || G() == 0 || r_.AIOriginChangeKey == 0) {
    r_.seriesEnds = true;
  } else {
    TechOriginChangeSc(game_, r_, row_);
  }
}

// Judges the last attempt before the next one is made. When the same target has failed twice, the
// third round sets StopCountKey, which sends the following round back to the origin; with a goal
// the series ends instead. A stalled origin may be moved here, so this round's target can stop
// being the origin.
void Planner::stallRules() {
  const double target = r_.TechAii;
  if (r_.StopIDV == -1) {
    r_.StopIDV = target;
    if (target == origin()) r_.OriginStopIDV = origin();
  } else if (target != r_.StopIDV || c_.AITechSuccessKey == 1) {
    r_.StopIDV = target;
    r_.StopCountV = 0;
    if (target == origin() && origin() != r_.OriginStopIDV) {
      if (c_.AIDemandingTechLvV != -1) {
        r_.OriginStopIDV = origin();
        r_.OriginStopCountV = 0;
      } else {
        originChangeAttempt();
      }
    }
  } else {
    if (r_.StopCountV <= 0) {
      r_.StopCountV += 1;
    } else {
      r_.StopCountKey = 1;
      if (goal()) r_.seriesEnds = true;
    }
    if (!r_.seriesEnds && target == origin()) originChangeAttempt();
  }
}

// Picks the pair of supporting technologies for this round and reads their levels for
// originAction. Realms of 20 lands or more draw at random, so the pair can change between rounds;
// from 40 lands on the odds are a half for Republic and a quarter each for Monarchy and Chiefdom.
void Planner::subTechnologies() {
  const CountryRow& r = row();
  const char* troopCap = "Chiefdom";
  const char* castle = "Masonry";
  if (r.PeopleV >= ai_.MyPeopleV / 2) troopCap = "Masonry";
  const double lands = static_cast<double>(r.OcupationCountriesL.size());
  if (lands >= 20) {
    const bool half = rng_.unit() < 0.5;
    troopCap = half ? "Monarchy" : "Chiefdom";
    castle = half ? "Construction" : "Masonry";
  }
  if (lands >= 40) {
    if (rng_.unit() < 0.5) troopCap = "Republic", castle = "Masonry";
    else if (rng_.unit() < 0.5) troopCap = "Monarchy", castle = "Construction";
    else troopCap = "Chiefdom", castle = "Masonry";
  }
  r_.ClassSubTechV = troopCap;
  r_.CastleSubTechV = castle;
  r_.ClassSubLvV = lv(troopCap);
  r_.CastleSubLvV = std::string_view(castle) == troopCap ? r_.ClassSubLvV : lv(castle);
  r_.SubTechLvV = std::min(r_.ClassSubLvV, r_.CastleSubLvV);
}

void Planner::actionOther() {
  subAITechLv();
  meanLvPlus();
  meanTechLv();
  const double L = r_.TechLvV, M = r_.MeanTechLvV, P = r_.TechMeanLvPlusV, D = c_.AIDemandingTechLvV;
  if ((D != -1 && L < D) || L <= M + P || (goal() && L <= M + 5)) {
    // The widest shortfall decides. Level 4 with mean 3, lead 3 and no demand takes the gain from
    // 1 to 3 and then to 5, so the target is 9; with a demand of 10 the gain is 6 and the target
    // 10.
    double gain = 1;
    if (D != -1 && L < D && D - L > gain) gain = D - L;
    if (L <= M + P && M + P - L >= gain) gain = M + P - L + 1;
    if (L <= M + 5 && M + 5 - L >= gain) gain = M + 5 - L + 1;
    release(static_cast<int>(r_.TechAii), L + gain);
    return;
  }
  if (rng_.unit() < 0.05) {
    release(static_cast<int>(r_.TechAii), P);
    return;
  }
  const int N = borders() && r_.TechOriginVIndexV == "Spear" ? 2 : 4;
  r_.TurnTroopV = TurnTroop(g_.TurnNumberV);
  // With N 4 and RandomV 0.4, 1.6 rounds to 2, a random record; 0.9 rounds to 4, which the
  // remainder turns into 0. Once the people limit has reached the turn's figure, k is at least 3
  // and the walk through the table decides.
  const int k = r_.AIPeopleMaxV < r_.TurnTroopV ? static_cast<int>(std::lround(N * g_.Map.RandomV)) % N
                                                 : static_cast<int>(rng_.integer(3, 5));
  const int count = std::max(1, static_cast<int>(r_.AITechNumberV));
  int no = -1;
  if (k == 0) no = recOf("Chiefdom");
  else if (k == 1) no = recOf("Masonry");
  else if (k == 2) no = static_cast<int>(rng_.integer(0, count - 1));
  else no = static_cast<int>(std::fmod(r_.AICountryNumberV + r_.NTechAii, count));
  if (!valid(no)) return;
  r_.TechAii = no;
  r_.TechIndexV = indexOf(no);
  meanLvPlus();
  release(no, k == 0 ? 1 : r_.TechMeanLvPlusV);
}

// Makes one attempt at most, in three stages. A level near the era's mean is lifted to one above
// it; next the capital goes for a missing or newer troop class; failing both, it takes one of five
// random picks.
void Planner::actionOrigin() {
  // originAction, the only caller, read the origin's level into TechLvV
  // just before and no level has changed since: it is not looked up again.
  const double originLv = r_.TechLvV;
  subAITechLv(&originLv);
  meanTechLv();
  const double L = r_.TechLvV, M = r_.MeanTechLvV;
  if (L <= M + 1 && (rng_.unit() < 0.8 || borders())) {
    release(origin(), M + 1);
    return;
  }
  if (r_.TroopsMakeStandardV > r_.AITechBattleIndexLC_Sub) r_.TroopsMakeStandardV = r_.AITechBattleIndexLC_Sub;
  // The classes were ranked against the origin just before (originAction,
  // the only caller, runs FindNewOldClassIDSc first and nothing since
  // changes the classes or the origin): that ranking stands.
  const int size = Size(g_.AI.AITechBattleIndexL);
  if (r_.TroopsClassIndexLC < r_.TroopsMakeStandardV || r_.NewID > r_.OriginID) {
    if (borders()) {
      if (r_.AITechID > 0) TechOriginChangeDownSc(g_, r_);
      r_.AITechIndexV = g_.AI.AITechBattleIndexL[static_cast<std::size_t>(Clamp(static_cast<int>(r_.AITechID), size))];
      const int rec = recOf(r_.AITechIndexV);
      const NameList& products = row().ProductsIndexL;
      if (valid(rec) && econ::InList(products, "Copper ore") && econ::InList(products, "Tin ore")) {
        const tech::TechRec& tr = t_.recs[static_cast<std::size_t>(rec)];
        for (int j = 0; j < tr.preCount; ++j) {
          if (tr.pre[j].Index != "Bronze Working") continue;
          r_.AITechID = std::max(0.0, r_.AITechID - 1);
          r_.AITechIndexV = g_.AI.AITechBattleIndexL[static_cast<std::size_t>(r_.AITechID)];
        }
      }
      c_.AITechOriginV = c_.AITechV = recOf(r_.AITechIndexV);
      r_.TechOriginVIndexV = r_.AITechIndexV;
      c_.AIDemandingTechLvV = -1;
    } else if (n() > 0) {
      for (int j = 0; j < n(); ++j) {
        // The start turns with the row and the round: row 3, round 2 and a block of 4 at 5 give (3
        // + 2 + 5) mod 4 = 2, so position 7, then 8, 5 and 6. If each one is held and more than 2
        // above the mean, the last one looked at is used.
        const int pos = S() + static_cast<int>(std::fmod(row_ + r_.NTechAii + S() + j, n()));
        r_.AITechIndexV = g_.AI.AITechBattleIndexL[static_cast<std::size_t>(Clamp(pos, size))];
        if (!holds(r_.AITechIndexV) || lv(r_.AITechIndexV) <= M + 2) break;
      }
    }
    r_.TechAii = recOf(r_.AITechIndexV);
    r_.TechIndexV = r_.AITechIndexV;
    meanLvPlus();
    release(static_cast<int>(r_.TechAii), r_.TechMeanLvPlusV);
    return;
  }
  const int count = std::max(1, static_cast<int>(r_.AITechNumberV));
  const double seq = r_.AICountryNumberV + r_.NTechAii;
  int no = -1;
  switch (rng_.integer(0, 4)) {
    case 0: no = 1; break;
    case 1: no = 26; break;
    case 2: no = static_cast<int>(rng_.integer(0, std::max(0, S() + n() - 1))); break;
    case 3: no = n() > 0 ? classTech(S() + static_cast<int>(std::fmod(seq, n()))) : -1; break;
    default: no = static_cast<int>(std::fmod(seq, count)); break;
  }
  if (!valid(no)) return;
  r_.TechAii = no;
  r_.TechIndexV = indexOf(no);
  meanLvPlus();
  release(no, r_.TechMeanLvPlusV);
}

// Decides whether this round goes to the origin or to a supporting technology. subTechnologies
// must have run before, and the origin's level and ranking are worked out here because
// actionOrigin relies on them.
void Planner::originAction() {
  const CountryRow& r = row();
  r_.TechLvV = lv(r_.TechOriginVIndexV);
  const double D = G() >= 7 ? 0.2 : G() == 0 ? 5 : 1;
  const double lands = static_cast<double>(r.OcupationCountriesL.size());
  // The level the supporting technologies should have: 20 lands on turn 12 give max(5, 2.4) = 5 in
  // era 0, max(5, 12) = 12 in era 1 and 60 from era 7 on.
  const double L = std::ceil(std::max(0.25 * lands, g_.TurnNumberV / D));
  const bool castleLower = r_.CastleSubLvV <= r_.ClassSubLvV;
  const std::string lower = castleLower ? r_.CastleSubTechV : r_.ClassSubTechV;
  const bool lowerBlocked = blocked(recOf(lower));
  double subKey = 0;
  // A set subKey closes the first route to actionOrigin, so a lagging and unblocked supporting
  // technology gets its attempt; from era 1 on it is also set at random one time in five.
  if (r_.SubTechLvV < L && !lowerBlocked && G() >= 1) subKey = 1;
  else if (G() >= 1 && rng_.unit() < 0.2) subKey = 1;
  FindNewOldClassIDSc(g_, r_, r.TroopsClassIndexL, r_.TechOriginVIndexV);
  r_.TechIndexV = r_.TechOriginVIndexV;
  meanLvPlus();
  // TechOriginChangeSc refuses a move only while this is 0, so a lagging supporting technology
  // leaves the origin free to move.
  r_.OSubTechLvUpKey = r_.SubTechLvV < L ? 1 : 0;
  if ((r_.TroopsClassIndexLC < r_.TroopsMakeStandardV || r_.NewID > r_.OriginID) && r_.TechLvV <= r_.TechMeanLvPlusV &&
      subKey == 0) {
    actionOrigin();
    return;
  }
  if (!(r_.SubTechLvV < L && !lowerBlocked)) {
    actionOrigin();
    return;
  }
  if (castleLower) {
    release(recOf(lower), L);
    return;
  }
  econ::EconomyContext ec;
  econ::PeopleVsTroopSc(g_, ec, row_, "AI");
  r_.TurnTroopV = TurnTroop(g_.TurnNumberV);
  double population = 0;
  for (double p : r.PopulationL) population += p;
  if (ec.FTroopsV_Plus >= r.PeopleV && r_.AIPeopleMaxV < r_.TurnTroopV &&
      (G() == 0 || population > 10 * r_.AIPeopleMaxV)) {
    release(recOf(lower), r_.ClassSubLvV + std::max(1.0, L - r_.ClassSubLvV));
  } else {
    const int pos = n() > 0 ? S() + static_cast<int>(rng_.integer(0, n() - 1)) : S();
    release(classTech(pos), r_.TechMeanLvPlusV);
  }
}

// Runs the whole step. The lists are checked first because later code indexes the class list and
// reads its last entry without asking. The series then lasts up to R rounds, or until seriesEnds
// is set or the will falls under 150.
void Planner::run() {
  if (!g_.OrvaneGameInforG.valid(row_) || g_.AI.AITechBattleIndexL.empty() || t_.recs.empty()) return;
  AIResearchBegin(game_, c_, row_);
  r_.heldEras.reset();  // another capital's list, or one changed since the last step
  c_.AITechPNumberV = ai_.AITechPNumberV;
  setUp();
  chooseGoalAndOrigin();
  CountryRow& r = row();
  if (econ::InList(ai_.MyTechIndexL, "Iron Working") && !holds("Iron Working") &&
      econ::InList(r.ResourceIndexL, "Iron ore") && valid(recOf("Iron Working")) && rng_.unit() >= 0.5)
    grant("Iron Working");
  const double P = ai_.MyOcupationCountriesLC;
  // A count of 30 gives 30 rounds; from 40 on it is 40, or 80 once the player has 150 lands.
  const int R = ai_.AITechPNumberV < 40 ? static_cast<int>(ai_.AITechPNumberV) : (P >= 150 ? 80 : 40);
  if (!valid(origin())) return;
  // Points at this object, which lives on the caller's stack, so it must be cleared after the
  // loop.
  c_.AIPlanner = this;
  c_.AIProductionRoute = &Planner::Route;
  // The row's single-row save is taken once, after the series: the row
  // stands then as after its last level-up (a failed attempt changes no
  // row), and the hand-back's save rewrites every row anyway.
  c_.AIRowSaveAtEnd = true;
  c_.AIRowSaveDue = false;
  for (int i = 0; i < R && !r_.seriesEnds; ++i) {
    r_.NTechAii = i;
    if (r_.StopCountKey == 1) {
      r_.StopCountKey = 0;
      c_.AITechV = c_.AITechOriginV;
    }
    if (blocked(static_cast<int>(c_.AITechV))) c_.AITechV = c_.AITechOriginV;
    if (row().WillV < 150) break;
    if (c_.AICitizenBreakV != -1 && c_.AICitizenBreakV != c_.AITechOriginV) break;
    if (G() >= 3 && goal() && blocked(recOf(r_.InternalAffairsIndexV))) r_.InternalAffairsIndexV = "-1";
    // InternalAffairsSc: a redirect takes precedence over the goal.
    if (goal() && c_.AITechV == c_.AITechOriginV) {
      r_.AITechIndexV = r_.InternalAffairsIndexV;
      r_.TechAii = recOf(r_.InternalAffairsIndexV);
    } else {
      r_.TechAii = c_.AITechV;
    }
    // The rules come before the action because they may move the origin, and the comparison below
    // has to see the new one.
    stallRules();
    if (r_.seriesEnds) break;
    subTechnologies();
    if (r_.TechAii == c_.AITechOriginV) originAction();
    else actionOther();
  }
  c_.AIPlanner = nullptr;
  c_.AIProductionRoute = nullptr;
  c_.AIRowSaveAtEnd = false;
  if (c_.AIRowSaveDue && env_.ini.isOpen()) SaveSubSc(g_, env_.ini, row_);
  c_.AIRowSaveDue = false;
  // The working lists stay with the controller for the next capital.
}

}  // namespace

}  // namespace ai

void AIResearchStep(Game& game, AISystemO& ai) {
  // The data tables stay as they are for the whole step: research changes
  // what the country rows hold, never the grids, counts and lists the
  // tables are made from, nor where the rows are stored. Pinned, the
  // hundreds of table lookups of one step (each level-up check, each
  // resource search) skip re-checking those sources.
  econ::TablesPin pin(game.global());
  ai::Planner planner(game, ai, ai.research);
  planner.run();
}
