#pragma once
// A trade quest's visit that ran out.
class Game;

// TradeFailSc: the offer's listed buyers may buy it at the final price.
void TradeFailSc(Game& game);
