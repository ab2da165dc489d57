// The failed visit in its least form: the trade-offer auction that would
// pass the offer to its listed buyers is still to be built.
#include "quests/trade_fail.h"

void TradeFailSc(Game&) {}
