/*
 * Replaces three lists of reply lines in the quest block with fixed texts, so a repeated call
 * leaves the same lists.
 */
#include "data/trade_text.h"

#include "data/global.h"

namespace quests {

void TradeTextSc(Global& g) {
  g.Quests.TradeTextL_surplus = {"Ok. I will give in.", "You drive a hard bargain. Alright, I accept.",
                          "It's more than I planned to pay, but you drive a hard bargain.",
                          "Is that your best offer?", "I'll lose my shirt."};
  // The escape puts a curly apostrophe in the string while the source stays ASCII.
  g.Quests.TradeTextL = {"That sounds reasonable.", "I think we have a deal.",
                  "I\u2019m satisfied with this decision."};
  g.Quests.TradeTextL_deficit = {"I am happy!", "You're a good man!"};
}

}  // namespace quests
