/*
 * Settles the accepted quest when its target is tapped, then closes the visit. The tap handler
 * finishes quest 13 itself and passes the others on by kind: a room change, a battle, or an
 * exchange of goods on the spot. The deal lives in the shared g.Quests fields, where a resource
 * record of -1 means that side of the deal is absent. Closing the visit must come last, because it
 * sets those fields to -1 while payment and the merchant's reply still read them.
 */
#include "quests/quest_run.h"

#include <algorithm>

#include "data/game.h"
#include "data/screen.h"
#include "economy/economy.h"
#include "economy/tables.h"
#include "map/map.h"
#include "map/services.h"
#include "ai/ai_system.h"
#include "quests/notice_board.h"
#include "economy/quest_amount.h"
#include "quests/trade_fail.h"

namespace quests {

int MerchantClass(double paid, double received) {
  // A deal with nothing paid is divided by 1 instead of 0. The bounds are strict: paying 100 for
  // 50 gives exactly 0.5 and so class 2, while 100 for 100 gives class 1.
  const double ratio = received / (paid > 0 ? paid : 1);
  if (ratio > 1) return 0;
  if (ratio > 0.5) return 1;
  return 2;
}

void ChooseMerchantReply(Game& game) {
  Global& g = game.global();
  const double P = econ::ResourceValue(g, g.Quests.ProductionV1) * g.Quests.ProductionNumberV1;
  const double Q = econ::ResourceValue(g, g.Quests.ProductionV2) * g.Quests.ProductionNumberV2;
  const int k = MerchantClass(P, Q);
  const NameList& lines = k == 0 ? g.Quests.TradeTextL_surplus : k == 1 ? g.Quests.TradeTextL : g.Quests.TradeTextL_deficit;
  g.Map.MerchantProfitKey = k;
  // If the pick yields no line, the earlier text stays, but the profit and draw keys are set all
  // the same.
  if (const std::string* line = game.engine().random().pick(lines)) g.Map.MerchantTextV = *line;
  g.Map.MerchantDrawKey = 1;
}

namespace {

// A record outside the resource table, -1 included, gives an empty name instead of a read out of
// range.
std::string_view IndexOf(Global& g, double rec) {
  const econ::Tables& t = econ::EconomyTables(g);
  if (rec < 0 || rec >= static_cast<double>(t.resources.size())) return {};
  return t.resources[static_cast<std::size_t>(rec)].Index;
}

void PayWill(Game& game) {
  Global& g = game.global();
  econ::EconomyContext c;
  c.QuestID = static_cast<int>(g.Quests.QuestID);
  econ::WillPlusSc(g, c, "Quest", "Give", g.MyCountryV);
}

}  // namespace

// The row names the visited land, but goods move in the stock of the player's own row, looked up
// separately below.
void CountrypointQuestSc(Game& game, int row) {
  Global& g = game.global();
  const int kind = econ::QuestKindOf(g, g.Quests.QuestID);
  if (kind == 3 || kind == 6) {
    RoomMoveSc(game, kRoomAdventure);
  } else if (kind == 4) {
    EnterQuestDefenceSc(game, row);
  } else {
    eng::Engine& e = game.engine();
    for (eng::Handle h : e.all("NoticeBoardO")) e.destroy(h);
    const int me = g.countryRow(g.MyCountryV);
    if (me < 0) return;
    CountryRow& p = g.OrvaneGameInforG[me];
    const bool hasCost = g.Quests.ProductionV1 >= 0;
    g.Quests.QuestWinKey = 1;
    if (hasCost) {
      // Payment is all or nothing: with a cost of 30, a stock of 30 drops to 0, while 29 stays
      // untouched and the win key becomes 0. The position is tested as well, since a cost of 0
      // would pass the amount test even for a resource not in stock.
      const int pos = econ::StockPos(p.ResourceIndexL, IndexOf(g, g.Quests.ProductionV1));
      const double held = econ::At(p.ResourceL, pos, 0.0);
      if (pos >= 0 && held >= g.Quests.ProductionNumberV1) p.ResourceL[static_cast<std::size_t>(pos)] -= g.Quests.ProductionNumberV1;
      else g.Quests.QuestWinKey = 0;
    }
    // Goods arrive only once the cost, if there is one, has been paid. A gift has no cost and so
    // skips the merchant's reply.
    if (g.Quests.QuestWinKey == 1 && g.Quests.ProductionV2 >= 0) {
      econ::AddResourceSc(IndexOf(g, g.Quests.ProductionV2), g.Quests.ProductionNumberV2, p.ResourceL, p.ResourceIndexL,
                          p.ResourceRateL);
      g.Quests.ProductionAllNumberV -= g.Quests.ProductionNumberV2;
      if (hasCost) {
        ChooseMerchantReply(game);
        TradeFailSc(game);
      }
    } else if (g.Quests.QuestWinKey == 0) {
      TradeFailSc(game);
    }
    PayWill(game);
    OpenNoticeSc(game, 2);
    game.hooks().quests().TutorialQuestCompleted(game);
  }
  CountryPointQuestSubSc(game, row);
}

void CountryPointQuestSubSc(Game& game, int row) {
  Global& g = game.global();
  g.Turn.QuestWaitingKey = 0;
  g.Turn.NavigationFindingCountryV = "-1";
  eng::Engine& e = game.engine();
  for (eng::Handle h : e.all("AISystemO"))
    if (auto* ai = e.get(h)) ai->stopTimer(3);
  // The target is saved before the next line overwrites it with "-1".
  g.Quests.QuestCountrySaveV = g.Turn.QuestCountryV;
  g.Turn.QuestCountryV = "-1";
  g.Quests.ProductionV1 = g.Quests.ProductionNumberV1 = g.Quests.ProductionV2 = g.Quests.ProductionNumberV2 = -1;
  // An invalid row still gets its visit closed; just the land's click count and the happiness
  // update are skipped.
  if (!g.OrvaneGameInforG.valid(row)) return;
  CountryRow& land = g.OrvaneGameInforG[row];
  // The count stops at 3: 2 becomes 3, and 3 stays 3.
  land.ClickNumberV = std::min(3.0, land.ClickNumberV + 1);
  GetHappyVSc(g);
}

bool QuestTargetTap(Game& game, int row) {
  Global& g = game.global();
  // The build quest exchanges no goods, so it is won at once and bypasses the branching by kind.
  if (g.Quests.QuestID == 13) {
    eng::Engine& e = game.engine();
    for (eng::Handle h : e.all("NoticeBoardO")) e.destroy(h);
    g.Quests.QuestWinKey = 1;
    PayWill(game);
    OpenNoticeSc(game, 2);
    CountryPointQuestSubSc(game, row);
    return true;
  }
  g.Map.QuestBuildingIndexV = "-1";
  CountrypointQuestSc(game, row);
  game.hooks().quests().TutorialQuestReached(game);
  return false;
}

// The defence against a monster army: the battle room reads the target and
// the defending side; its level and the won defence's count are the battle
// room's to set (global.AILeverV = global.MonsterArmyDefeatV + 20, and one
// more global.MonsterArmyDefeatV after a win).
void EnterQuestDefenceSc(Game& game, int row) {
  Global& g = game.global();
  // An invalid row leaves the previous selection in place, and the battle room is entered
  // regardless.
  if (g.OrvaneGameInforG.valid(row)) g.SelectionCountryV = g.OrvaneGameInforG[row].CountryNameV;
  g.MyCountryAttackKey = 0;
  RoomMoveCameraSc(g, game.engine().view());
  game.engine().gotoRoom("BattleR");
}

}  // namespace quests
