#pragma once
// One side of a quest being made: which resource, how much of it, and for a
// trade offer's goods the buyers that asked for it.
#include <string_view>

#include "data/global.h"
#include "engine/random.h"

namespace econ {

struct QuestAmount {
  // What the side is chosen for.
  double QuestKindV = 0;
  int OcupationCountriesLC = 0;        // n, the lands of the empire
  double TradeVolumeRateV = 1;         // TV of the player's capital
  double BuildingTradeVolumeV = 1;     // BT, the lands' buildings' "TradeVolume"
  double RewardID = -1;                // the slot's goods, for the cost draw
  const NameList* HeldIndexL = nullptr;  // the player's stock names, for the cost draw
  // What it leaves.
  double QuestResourceID = -1;  // Resource.txt record
  double QuestResourceV = 0;    // amount
  double ValueV = 1;            // the resource's "Value"
  bool FromRegistry = false;    // the goods came from the demand registry
  NameList BuyersL;             // and these asked for them
};

// QuestHowMuchSc. MODE is "TradeGiven" (a trade offer's goods), "TradeGive"
// (its price), "Conference" (a conference aid: drawn as a price, at the
// plain rate with no trade volumes) or "-1" (a tribute's goods, an aid
// quest's cost).
void QuestHowMuchSc(Global& g, eng::Random& rng, QuestAmount& q, std::string_view mode = "-1");
// The per-turn pass of a computer capital asks with the number -1.
inline void QuestHowMuchSc(Global& g, eng::Random& rng, QuestAmount& q, double) { QuestHowMuchSc(g, rng, q, "-1"); }

// CoreSc: the stock scale of a trade offer at turn T.
double CoreSc(double t);
// A resource record's "Value"; a value of 0 or less (or an unknown record)
// counts as 1 so that no rule divides by it.
double ResourceValue(Global& g, double record);
// ceil of X as a stored amount, with infinite or huge amounts held to a
// finite bound.
double SafeCeil(double x);
// The will a quest asks, ceil((30 + 10 (n - 1)^1.15) r): r = 0.1 for the
// trade offer and aid quests.
double QuestWillCost(Global& g, double questID, double lands);
// "QuestKind" of a quest record, -1 when there is none.
int QuestKindOf(Global& g, double questID);

}  // namespace econ
