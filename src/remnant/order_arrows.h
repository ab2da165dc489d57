#pragma once
// The arrow pair beside a picked unit card that moves the unit one place in
// its empire's unit order: the order list on the management strip, the
// battle list on the attack board. Nothing creates the arrows.
#include <string>

#include "data/country_table.h"

namespace remnant {

struct OrderArrow {
  double UnitOrderV = 0;            // the card's position in the list
  std::string UnitCountryV = "-1";  // the card's land
  bool attackBoard = false;         // global.AttackSelectionBoardKey was 1 at creation
};

// Whether a tap on the arrow moves the unit: the right one (STEP +1) while a
// place follows, the left one (-1) while one comes before.
bool OrderArrowMaySc(const OrderArrow& a, const CountryRow& capital, int step);
// OrderLChangeSc: moves the card's unit by STEP in the capital's list; on
// the management strip the battle list is rebuilt from the new order.
// Sets ORDERCHANGEKEY to 1.
void OrderLChangeSc(OrderArrow& a, CountryRow& capital, int step, double& OrderChangeKey);
// The tap: BALANCEKEY 0 and a place to move to.
void OrderArrowTapSc(OrderArrow& a, CountryRow& capital, int step, double BalanceKey, double& OrderChangeKey);

}  // namespace remnant
