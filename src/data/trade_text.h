#pragma once
// The merchant's reply lines, made once at start-up.
struct Global;

namespace quests {
// Fills global.TradeTextL_surplus, global.TradeTextL and global.TradeTextL_deficit.
void TradeTextSc(Global& g);
}  // namespace quests
