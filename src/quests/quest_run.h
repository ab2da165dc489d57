#pragma once
// The accepted quest's visit: the tap on its target in time completes it by
// its kind, and the merchant answers a paid trade.
class Game;
struct Global;

namespace quests {

// The merchant's reply class for a deal in which the player paid value P and
// received value Q: 0 when Q / P > 1, 1 when above 0.5, else 2.
int MerchantClass(double paid, double received);
// Chooses and shows the merchant's reply for the deal just completed.
void ChooseMerchantReply(Game& game);

// The tap on the quest target, land ROW, while the visit counts down. True
// when the land's board must now open in BUILD mode (the build quest).
bool QuestTargetTap(Game& game, int row);
// CountrypointQuestSc: what the quest's kind asks for at land ROW.
void CountrypointQuestSc(Game& game, int row);
// CountryPointQuestSubSc: ends the visit at land ROW.
void CountryPointQuestSubSc(Game& game, int row);
// The monster army quest: the player defends land ROW in the battle room.
void EnterQuestDefenceSc(Game& game, int row);

}  // namespace quests
