// The dormant unit-order arrows: the end arrows do nothing, a move on the
// strip keeps the battle list to its members in the new order, and a move
// on the attack board touches only the battle list.
#include <gtest/gtest.h>

#include "remnant/order_arrows.h"

namespace {

using remnant::OrderArrow;

CountryRow Capital() {
  CountryRow c;
  c.UnitsOrderL = {"A", "B", "C", "D"};
  c.UnitsOrderBattleL = {"D", "B", "A"};
  return c;
}

TEST(OrderArrows, TheEndArrowsDoNothing) {
  struct Row {
    const char* name;
    double at;
    int step;
  } rows[] = {{"left of the first", 0, -1}, {"right of the last", 3, 1}};
  for (const Row& r : rows) {
    CountryRow c = Capital();
    OrderArrow a{r.at, r.at == 0 ? "A" : "D", false};
    double changed = 0;
    remnant::OrderArrowTapSc(a, c, r.step, 0, changed);
    EXPECT_EQ(c.UnitsOrderL, (NameList{"A", "B", "C", "D"})) << r.name;
    EXPECT_EQ(changed, 0) << r.name;
  }
}

TEST(OrderArrows, AMoveOnTheStripReordersTheBattleListToItsMembers) {
  CountryRow c = Capital();
  OrderArrow a{0, "A", false};
  double changed = 0;
  remnant::OrderArrowTapSc(a, c, 1, 0, changed);
  EXPECT_EQ(c.UnitsOrderL, (NameList{"B", "A", "C", "D"}));
  EXPECT_EQ(c.UnitsOrderBattleL, (NameList{"B", "A", "D"})) << "C stays out of it";
  EXPECT_EQ(a.UnitOrderV, 1);
  EXPECT_EQ(changed, 1);
}

TEST(OrderArrows, AMoveOnTheAttackBoardChangesOnlyTheBattleList) {
  CountryRow c = Capital();
  OrderArrow a{2, "A", true};
  double changed = 0;
  remnant::OrderArrowTapSc(a, c, -1, 0, changed);
  EXPECT_EQ(c.UnitsOrderBattleL, (NameList{"D", "A", "B"}));
  EXPECT_EQ(c.UnitsOrderL, (NameList{"A", "B", "C", "D"}));
  EXPECT_EQ(changed, 1);
}

TEST(OrderArrows, NothingWhileTheHintHolds) {
  CountryRow c = Capital();
  OrderArrow a{0, "A", false};
  double changed = 0;
  remnant::OrderArrowTapSc(a, c, 1, 1, changed);
  EXPECT_EQ(c.UnitsOrderL, (NameList{"A", "B", "C", "D"}));
  EXPECT_EQ(changed, 0);
}

}  // namespace
