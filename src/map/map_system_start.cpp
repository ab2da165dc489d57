// The title room's reset object: once per start-up it sets the turn and
// board flags for the map room and the player's default colour.
#include "data/game.h"

namespace {

class MapSystemOStart : public GameObject {
 public:
  void onCreate() override {
    Global& g = global();
    g.Turn.MyTurnKey = 1;
    g.Turn.TurnStartKey = 1;
    g.Map.MyOcupationKey = 0;
    g.GameOverKey = g.Map.GameWinKey = g.Map.GameWinTextKey = g.Map.GameWinTextHoldKey = 0;
    g.Battle.VictoryBoardKey = g.VictoryKey = 0;
    g.MenuKey = g.Map.AttackSelectionBoardKey = g.OrderChangeKey = 0;
    g.Meta.InMenuShopKey = g.Meta.InMenuOptionKey = g.InMenuManagementKey = g.Map.InMenuEndTurnKey = 0;
    g.ManageUnitV = -1;
    g.Map.MagnifyKey = g.FlashKey = 0;
    g.MyColorV = g.ColorList.empty() ? -1 : static_cast<double>(g.ColorList.front());
    g.Map.BasicCountryV = "Tajikistan";
    g.Map.SelectionKey = g.Map.BalanceKey = 0;
  }
};

}  // namespace

void RegisterMapStartKind(Game& game) {
  game.engine().registerKind<MapSystemOStart>("MapSystemOStart");
}
