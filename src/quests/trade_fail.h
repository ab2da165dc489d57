#pragma once
// The trade-offer auction: the falling price, the computer buyers' purchases
// and the after-sale of an accepted offer.
#include "data/country_table.h"

class Game;
struct Global;

// TradeFailSc: the accepted offer's listed buyers buy at a fifth of its price
// (after the player's visit, paid, unpaid or timed out).
void TradeFailSc(Game& game);

namespace quests {

// One frame of the auction clock (run by the map's Quest button).
void AuctionClockStep(Game& game);
// QuestSoldOutSc: every open offer sells out with chance P.
void QuestSoldOutSc(Game& game, double p);
// TradeSoldOutSc: the first listed buyer of offer SLOT may buy it.
void TradeSoldOutSc(Game& game, int slot);

// One purchase by the country of row BUYER. SLOT is the offer on the board
// (mode "Local") or -1 for the accepted offer ("Global"). PAYPOS is the
// position in the buyer's stock it pays from, PAYAMOUNT what it holds there.
// SERVED is the buyer list being served (may be null); in the computer half
// the buyer's own name leaves it.
void GetAITradeSc(Global& g, int slot, int buyer, int payPos, double rate, double price, double payAmount,
                  NameList* served);
// QuestAITradeSubSc: pays the value of COSTVALUE x NEED in another resource
// the buyer holds, then buys. Returns false when the buyer holds nothing.
bool QuestAITradeSubSc(Game& game, double costValue, double need, int slot, int buyer, double rate, double price,
                       NameList* served);

}  // namespace quests
