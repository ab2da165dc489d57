/*
 * Builds and edits the quest list, which is kept as ten parallel lists in g.Quests where one index
 * is one quest. MakeQuestsSc empties the lists, then runs makeOne first for ordinary quests and
 * then for trade offers. Each run picks a target country, gathers candidate IDs, draws one, has
 * QuestHowMuchSc work out the amounts and puts the finished Slot in beside quests of its kind.
 * Counters shared between runs limit some candidates, so the order of the runs matters. An
 * insertion or removal has to touch all ten lists, or the later indexes stop matching.
 */
#include "quests/quest_making.h"

#include <algorithm>
#include <cmath>

#include "data/data_files.h"
#include "data/game.h"
#include "economy/economy.h"
#include "economy/tables.h"
#include "economy/quest_amount.h"
#include "quests/trade_fail.h"
#include "economy/trade_registry.h"

namespace quests {

std::size_t QuestListSize(const Global& g) { return g.Quests.QuestsIDL.size(); }

namespace {

template <class List>
void EraseAt(List& l, std::size_t i) {
  // A list too short to hold index i is left alone, so removing a slot beyond the end does
  // nothing.
  if (i < l.size()) l.erase(l.begin() + static_cast<std::ptrdiff_t>(i));
}

}  // namespace

void RemoveQuestSlot(Global& g, std::size_t s) {
  EraseAt(g.Quests.QuestsIDL, s);
  EraseAt(g.Quests.QuestsCountryL, s);
  EraseAt(g.Quests.QuestSoldOutL, s);
  EraseAt(g.Quests.QuestTradeCountryLL, s);
  EraseAt(g.Quests.QuestBuildingIndexL, s);
  EraseAt(g.Quests.QuestTradeAllNumberL, s);
  EraseAt(g.Quests.QuestChangeL1, s);
  EraseAt(g.Quests.QuestChangeNumberL1, s);
  EraseAt(g.Quests.QuestChangeL2, s);
  EraseAt(g.Quests.QuestChangeNumberL2, s);
}

void ClearQuestList(Global& g) {
  g.Quests.QuestsIDL.clear();
  g.Quests.QuestsCountryL.clear();
  g.Quests.QuestSoldOutL.clear();
  g.Quests.QuestTradeCountryLL.clear();
  g.Quests.QuestBuildingIndexL.clear();
  g.Quests.QuestTradeAllNumberL.clear();
  g.Quests.QuestChangeL1.clear();
  g.Quests.QuestChangeNumberL1.clear();
  g.Quests.QuestChangeL2.clear();
  g.Quests.QuestChangeNumberL2.clear();
}

namespace {

// One slot of the list, made whole and then put in at its place.
struct Slot {
  double id = 0;
  std::string country, building = "-1";
  NameList buyers;
  double stock = -1;
  double cost = -1, price = 0, reward = -1, amount = 0;
};

void InsertSlot(Global& g, std::size_t at, Slot&& s) {
  // The place is clamped to each list's own size, so an index past the end appends. Every new slot
  // starts with its sold-out value at 0.
  auto pos = [&](auto& l) { return l.begin() + static_cast<std::ptrdiff_t>(std::min(at, l.size())); };
  g.Quests.QuestsIDL.insert(pos(g.Quests.QuestsIDL), s.id);
  g.Quests.QuestsCountryL.insert(pos(g.Quests.QuestsCountryL), std::move(s.country));
  g.Quests.QuestSoldOutL.insert(pos(g.Quests.QuestSoldOutL), 0);
  g.Quests.QuestTradeCountryLL.insert(pos(g.Quests.QuestTradeCountryLL), std::move(s.buyers));
  g.Quests.QuestBuildingIndexL.insert(pos(g.Quests.QuestBuildingIndexL), std::move(s.building));
  g.Quests.QuestTradeAllNumberL.insert(pos(g.Quests.QuestTradeAllNumberL), s.stock);
  g.Quests.QuestChangeL1.insert(pos(g.Quests.QuestChangeL1), s.cost);
  g.Quests.QuestChangeNumberL1.insert(pos(g.Quests.QuestChangeNumberL1), s.price);
  g.Quests.QuestChangeL2.insert(pos(g.Quests.QuestChangeL2), s.reward);
  g.Quests.QuestChangeNumberL2.insert(pos(g.Quests.QuestChangeNumberL2), s.amount);
}

// The candidate IDs of the target's terrain ("MapV").
const std::vector<double>& TerrainCandidates(double mapV) {
  static const std::vector<std::vector<double>> kRows = {
      {}, {2, 3, 6, 7, 9, 10}, {6, 7}, {3, 9}, {2, 3, 4, 6, 9}, {4, 5, 9}};
  const int k = static_cast<int>(mapV);
  // Only whole values from 1 to 5 have a row; 0, 6 or 2.5 get the empty one and add no candidates.
  return k >= 1 && k <= 5 && mapV == k ? kRows[static_cast<std::size_t>(k)] : kRows[0];
}

// The build-quest search: a building the target may still be asked to put
// up, or "" when none of ten draws qualifies.
std::string BuildSearch(Global& g, eng::Random& rng, const CountryRow& me, const CountryRow& target, double bMax) {
  if (me.TechBuildingIndexL.empty()) return {};
  const econ::Tables& t = econ::EconomyTables(g);
  auto passes = [&](const std::string& b) {
    const econ::BuildingRec* rec = t.building(b);
    if (!rec) return false;
    // The record's offset in the table serves as its row in BuildingInfG, so both must keep the
    // same order.
    const eng::Cell& only =
        FIndVariableSc("Country", g.BuildingItemL, g.BuildingInfG, static_cast<int>(rec - t.buildings.data()));
    if (only.text() != kNone && only.text() != target.CountryNameV) return false;
    // The same building may be asked of two countries, but not twice of one.
    for (std::size_t s = 0; s < g.Quests.QuestBuildingIndexL.size(); ++s)
      if (g.Quests.QuestBuildingIndexL[s] == b && g.Quests.QuestsCountryL[s] == target.CountryNameV) return false;
    return true;
  };
  for (int draw = 0; draw < 10; ++draw) {
    const std::string& b = *rng.pick(me.TechBuildingIndexL);
    const bool holds = econ::InList(target.BuildingIndexL, b);
    if (!holds && static_cast<double>(target.BuildingIndexL.size()) < bMax) {
      if (passes(b)) return b;
      continue;
    }
    const int lm = econ::StockPos(g.LandmarkL, b);
    if (lm >= 0 && econ::At(g.LandmarkNoteL, lm, 0.0) < 3 && passes(b)) return b;
  }
  return {};
}

}  // namespace

}  // namespace quests

econ::QuestAmount MakeQuestsSc(Game& game) {
  using namespace quests;
  econ::QuestAmount context;
  Global& g = game.global();
  eng::Random& rng = game.engine().random();
  // Preparation.
  g.Quests.QuestPageNumberV = 0;
  // Runs before the clearing, while the old list is still in place.
  QuestSoldOutSc(game, 1);
  ClearQuestList(g);
  g.Quests.NeighbouringBoundL.clear();
  econ::TradeCountriesLLSortSc(g);
  int kind2 = 0, kind3 = 0, id12 = 0;
  const int meRow = g.countryRow(g.MyCountryV);
  if (meRow < 0) return context;
  const CountryRow& me = g.OrvaneGameInforG[meRow];
  const NameList& lands = me.OcupationCountriesL;
  const int n = static_cast<int>(lands.size());
  context.OcupationCountriesLC = n;
  // Points into the player's live row, so the returned context is valid only as long as that row
  // stays where it is.
  context.HeldIndexL = &me.ResourceIndexL;
  if (n == 0) return context;
  econ::EconomyContext c;
  c.load(g, meRow);
  const double TV = me.TradeVolumeRateV;
  const double BT = econ::GetBuildingValueSc(g, c, "TradeVolume");
  econ::BuildingStandardSc(c, lands);
  const double bMax = c.BuildingStandardV;
  for (const std::string& nb : me.NeighbouringL)
    if (!econ::InList(lands, nb)) g.Quests.NeighbouringBoundL.push_back(nb);

  auto makeOne = [&](bool tradeStage) {
    bool neighbour = false;
    // The tests short-circuit: below five lands no random number is drawn here, so reordering them
    // changes every later draw. Needing kind3 >= 2 also keeps neighbour targets out of the first
    // runs.
    if (!tradeStage)
      neighbour = n >= 5 && rng.range(0, 3) >= 2.5 && n < g.CountryNumberV && kind3 >= 2 && !g.Quests.NeighbouringBoundL.empty();
    const NameList& pool = neighbour ? g.Quests.NeighbouringBoundL : lands;
    const std::string target = *rng.pick(pool);
    const int tr = g.countryRow(target);
    if (tr < 0) return;
    const CountryRow& land = g.OrvaneGameInforG[tr];
    std::vector<double> candidates;
    std::string building;
    if (neighbour) {
      candidates = {11};
    } else if (tradeStage) {
      candidates = {1};
    } else {
      building = BuildSearch(g, rng, me, land, bMax);
      if (!building.empty()) candidates.push_back(13);
      candidates.push_back(0);
      if (n >= 6) {
        // ID 12 is offered until one is on the list with 20 to 99 lands, until two are with 100 or
        // more, and not at all below 20.
        if ((n >= 100 && id12 <= 1) || (n >= 20 && n <= 99 && id12 == 0)) candidates.push_back(12);
        if (kind2 < 4)
          for (double id : TerrainCandidates(land.MapV)) candidates.push_back(id);
      }
    }
    double id = *rng.pick(candidates);
    // Until the list holds a quest with ID 0, the drawn ID is replaced by 0, so the first quest
    // made is always of that ID.
    if (std::find(g.Quests.QuestsIDL.begin(), g.Quests.QuestsIDL.end(), 0.0) == g.Quests.QuestsIDL.end()) id = 0;
    if (id == 12) ++id12;
    const int kind = econ::QuestKindOf(g, id);
    if (kind == 2) ++kind2;
    if (kind == 3) ++kind3;
    std::size_t at = QuestListSize(g);
    // Finds the last slot of the same kind and inserts at its index, which pushes that slot back
    // by one. With kinds 0, 2, 2, 3 a new kind 2 goes in at index 2, between the two. A kind not
    // yet present goes to the end.
    for (std::size_t s = QuestListSize(g); s-- > 0;)
      if (econ::QuestKindOf(g, g.Quests.QuestsIDL[s]) == kind) {
        at = s;
        break;
      }
    Slot slot;
    slot.id = id;
    slot.country = target;
    if (id == 13) slot.building = building;
    econ::QuestAmount q;
    q.QuestKindV = kind;
    q.OcupationCountriesLC = n;
    q.TradeVolumeRateV = TV;
    q.BuildingTradeVolumeV = BT;
    q.HeldIndexL = &me.ResourceIndexL;
    if (kind == 0 || kind == 1) {
      econ::QuestHowMuchSc(g, rng, q, kind == 0 ? "-1" : "TradeGiven");
      slot.reward = q.QuestResourceID;
      slot.amount = q.QuestResourceV;
    }
    if (id == 1) {
      slot.buyers = std::move(q.BuyersL);
      rng.shuffle(slot.buyers);
      slot.stock = econ::SafeCeil(econ::CoreSc(g.TurnNumberV) / econ::ResourceValue(g, slot.reward));
    }
    // Kind 1 passes through both blocks. The second call writes its result to the same fields of
    // q, so the reward must already be in the slot; it is also handed over as RewardID.
    if (kind == 1 || kind == 2) {
      q.RewardID = slot.reward;
      q.QuestKindV = kind;
      econ::QuestHowMuchSc(g, rng, q, kind == 1 ? "TradeGive" : "-1");
      slot.cost = q.QuestResourceID;
      slot.price = q.QuestResourceV;
    }
    // Overwritten by each run, so the caller receives the kind and reward of the last quest made.
    context.QuestKindV = kind;
    context.RewardID = slot.reward;
    InsertSlot(g, at, std::move(slot));
  };
  for (int i = 0, k = std::min(n, 12); i < k; ++i) makeOne(false);
  // Three lands give 3 ordinary runs and 8 offers, 40 lands give 12 and 16. A run whose target has
  // no country row adds nothing, so these are upper limits.
  const int offers = std::clamp(n, 8, 16);
  g.Quests.QuestCountNumberV = offers;
  for (int i = 0; i < offers; ++i) makeOne(true);
  return context;
}
