/*
 * Moves a land's name by one place inside one of the capital's two order lists, with the arrow's
 * attackBoard flag picking the list. The tap checks BalanceKey and the room to move, then hands
 * over to the change, which clamps but does not refuse.
 */
#include "remnant/order_arrows.h"

#include "map/map.h"

namespace remnant {

namespace {
NameList& ListOf(const OrderArrow& a, CountryRow& capital) {
  return a.attackBoard ? capital.UnitsOrderBattleL : capital.UnitsOrderL;
}
}  // namespace

bool OrderArrowMaySc(const OrderArrow& a, const CountryRow& capital, int step) {
  const NameList& l = a.attackBoard ? capital.UnitsOrderBattleL : capital.UnitsOrderL;
  if (step > 0) return a.UnitOrderV + 1 < static_cast<double>(l.size());
  return a.UnitOrderV > 0;
}

void OrderLChangeSc(OrderArrow& a, CountryRow& capital, int step, double& OrderChangeKey) {
  NameList& l = ListOf(a, capital);
  if (a.UnitOrderV >= 0 && a.UnitOrderV < static_cast<double>(l.size()))
    l.erase(l.begin() + static_cast<std::ptrdiff_t>(a.UnitOrderV));
  a.UnitOrderV += step;
  // A place past either end would leave the list: the unit goes to that end.
  if (a.UnitOrderV < 0) a.UnitOrderV = 0;
  // The list is one shorter here, so its size is the last valid insert place: B in A, B, C moves
  // from 1 to 2 and gives A, C, B.
  if (a.UnitOrderV > static_cast<double>(l.size())) a.UnitOrderV = static_cast<double>(l.size());
  l.insert(l.begin() + static_cast<std::ptrdiff_t>(a.UnitOrderV), a.UnitCountryV);
  if (!a.attackBoard) Order_BattleLSc(capital);
  OrderChangeKey = 1;
}

void OrderArrowTapSc(OrderArrow& a, CountryRow& capital, int step, double BalanceKey, double& OrderChangeKey) {
  if (BalanceKey != 0 || !OrderArrowMaySc(a, capital, step)) return;
  OrderLChangeSc(a, capital, step, OrderChangeKey);
}

}  // namespace remnant
