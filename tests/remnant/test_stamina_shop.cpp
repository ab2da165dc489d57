// The dormant stamina shop: the purchase behind its confirm board, the
// refill clock at its hours judged by calendar dates, the coin heal's price
// and its strict coin test, and the shop pointer.
#include <gtest/gtest.h>

#include "remnant/stamina_shop.h"

namespace {

using remnant::DateTime;
using remnant::StaminaShop;

TEST(StaminaShop, FiftyCrystalsBuyFiveHundredBehindTheConfirmBoard) {
  StaminaShop s;
  s.DiamondV = 49;
  s.StaminaMaxV = 1000;
  s.StaminaV = 10;
  remnant::StaminaButtonTapSc(s);
  EXPECT_EQ(s.SelectionKey, 0) << "49 crystals are refused";
  EXPECT_FALSE(s.confirmBoard);

  // The tap just opens the confirm board at exactly 50 crystals; the price is taken by the yes
  // below.
  s.DiamondV = 50;
  remnant::StaminaButtonTapSc(s);
  ASSERT_TRUE(s.confirmBoard);
  EXPECT_EQ(s.SelectionKey, 1);
  remnant::YesShopBoardSc(s);
  EXPECT_EQ(s.DiamondV, 0);
  // The purchase raises the maximum by 500 and then fills the stamina to it, so 10 of 1000 becomes
  // 1500 of 1500 and not 510.
  EXPECT_EQ(s.StaminaMaxV, 1500);
  EXPECT_EQ(s.StaminaV, 1500);
  EXPECT_EQ(s.SelectionKey, 0);
  // The three changed values are written in this order, and the refused tap before has written
  // none.
  EXPECT_EQ(s.written, (std::vector<std::string>{"Diamond", "StaminaMax", "Stamina"}));

  StaminaShop no;
  no.DiamondV = 80;
  remnant::StaminaButtonTapSc(no);
  remnant::NoShopBoardSc(no);
  EXPECT_EQ(no.DiamondV, 80);
  EXPECT_EQ(no.SelectionKey, 0);
  EXPECT_FALSE(no.confirmBoard);
}

DateTime At(int y, int mo, int d, int h, int mi = 0) { return DateTime{y, mo, d, h, mi, 0}; }

TEST(StaminaClock, RefillsOncePerHourPassedOnTheSameDay) {
  StaminaShop s;
  s.StaminaMaxV = 100;
  s.LastTimeV = At(2026, 3, 10, 6);
  s.LastTimeHourV = 0;
  struct Step {
    DateTime now;
    bool refill;
    double hour;
  } steps[] = {
      {At(2026, 3, 10, 6, 30), false, 7},   // 0 turns into 7 first
      {At(2026, 3, 10, 11, 5), true, 11},
      {At(2026, 3, 10, 11, 40), false, 11},
      {At(2026, 3, 10, 19), true, 15},      // the first hour above the last one passed
      {At(2026, 3, 10, 19, 30), true, 18},
      {At(2026, 3, 10, 21), true, 20},
      {At(2026, 3, 10, 23), false, 20},
  };
  for (const Step& st : steps) {
    // Emptied before each call, so a full bar can come just from this step's refill.
    s.StaminaV = 0;
    EXPECT_EQ(remnant::StaminaTimeSc(s, st.now), st.refill) << st.now.hour << ":" << st.now.minute;
    EXPECT_EQ(s.LastTimeHourV, st.hour) << st.now.hour << ":" << st.now.minute;
    EXPECT_EQ(s.StaminaV, st.refill ? 100 : 0);
  }
}

TEST(StaminaClock, TheNextCalendarDay) {
  struct Row {
    const char* name;
    DateTime last;
    double lastHour;
    DateTime now;
    bool refill;
    // The last recorded hour decides about the next day: below 20 the bar fills at once and the
    // hour becomes 0, at 20 the day waits for 7:00. The month and year rows tell a real next day
    // from a larger gap, which comparing day numbers alone would get wrong, as with 31 January and
    // 1 February.
    double hour;
  } rows[] = {
      {"the day after a day ended before 20:00: at once, hour 0", At(2026, 3, 10, 16), 15, At(2026, 3, 11, 2), true, 0},
      {"the day after a 20:00 refill, before 7:00: nothing", At(2026, 3, 10, 21), 20, At(2026, 3, 11, 6), false, 20},
      {"the day after a 20:00 refill, at 7:00: hour 7", At(2026, 3, 10, 21), 20, At(2026, 3, 11, 7), true, 7},
      {"the first of a month after its last day is the next day", At(2026, 1, 31, 21), 20, At(2026, 2, 1, 6), false, 20},
      {"the first of a year after its last day", At(2025, 12, 31, 21), 20, At(2026, 1, 1, 8), true, 7},
      {"two days later: at once, hour 0", At(2026, 3, 10, 21), 20, At(2026, 3, 12, 3), true, 0},
      {"the same day of another month: at once", At(2026, 3, 10, 21), 20, At(2026, 4, 10, 3), true, 0},
      {"an earlier time: nothing", At(2026, 3, 10, 21), 20, At(2026, 3, 9, 22), false, 20},
  };
  for (const Row& r : rows) {
    StaminaShop s;
    s.StaminaMaxV = 100;
    s.LastTimeV = r.last;
    s.LastTimeHourV = r.lastHour;
    EXPECT_EQ(remnant::StaminaTimeSc(s, r.now), r.refill) << r.name;
    EXPECT_EQ(s.LastTimeHourV, r.hour) << r.name;
  }
  // After the at-once refill of the next day, the recorded 0 becomes 7, so
  // that day's next refill comes at 11:00.
  StaminaShop s;
  s.LastTimeV = At(2026, 3, 10, 16);
  s.LastTimeHourV = 15;
  ASSERT_TRUE(remnant::StaminaTimeSc(s, At(2026, 3, 11, 8)));
  // At 9:00 the 0 becomes 7 without a refill, although 7:00 has passed, because the at-once refill
  // already covered it.
  EXPECT_FALSE(remnant::StaminaTimeSc(s, At(2026, 3, 11, 9)));
  EXPECT_EQ(s.LastTimeHourV, 7);
  EXPECT_TRUE(remnant::StaminaTimeSc(s, At(2026, 3, 11, 11)));
  EXPECT_EQ(s.LastTimeHourV, 11);
}

TEST(CoinHeal, PriceIsHoursOverThreeAndTheCoinsMustExceedIt) {
  const DateTime now = At(2026, 3, 10, 12);
  struct Row {
    const char* name;
    double hours, gold, price;
    // The price is the waiting time over 3 hours, rounded up: 7 / 3 gives 3, 6 / 3 gives 2, and
    // 0.01 hours, 36 seconds, still costs 1.
    bool healed;
  } rows[] = {
      {"7 hours cost 3, 3 coins are not enough", 7, 3, 3, false},
      {"7 hours cost 3, 4 coins heal", 7, 4, 3, true},
      {"6 hours cost 2", 6, 5, 2, true},
      {"a moment costs 1", 0.01, 2, 1, true},
  };
  for (const Row& r : rows) {
    remnant::CoinHeal h;
    h.GoldV = r.gold;
    // A time of -1 means that the unit is not waiting. Card 1 gets a start the given hours before
    // now, in seconds, and card 0 stays at -1.
    h.UnitStandTimeL = {-1, remnant::Seconds(now) - r.hours * 3600};
    h.ViewCardNumberV = 1;
    remnant::TimeBoardCreateSc(h, now);
    EXPECT_EQ(h.TimeGoldV, r.price) << r.name;
    remnant::YesBoardSc(h);
    // A heal sets the unit's time back to -1. A refused one leaves the time, the coins and the
    // open board as they were.
    EXPECT_EQ(h.UnitStandTimeL[1] == -1, r.healed) << r.name;
    EXPECT_EQ(h.GoldV, r.healed ? r.gold - r.price : r.gold) << r.name;
    EXPECT_EQ(h.board, !r.healed) << r.name;
  }
  remnant::CoinHeal no;
  // No has to clear the flag along with the board, since the two are separate state.
  no.LoginBoardKey = 1;
  no.board = true;
  remnant::NoBoardSc(no);
  EXPECT_EQ(no.LoginBoardKey, 0);
  EXPECT_FALSE(no.board);
}

TEST(ShopPointer, ShownOnlyWithTheConfirmBoardOpenAndNoCrystals) {
  StaminaShop s;
  remnant::ShopPointerStepSc(s);
  EXPECT_FALSE(s.pointer) << "the confirm board's flag is 0";
  // The flag is set directly because a tap with no crystals would be refused before it opened the
  // confirm board.
  s.SelectionKey = 1;
  s.DiamondV = 0;
  remnant::ShopPointerStepSc(s);
  EXPECT_TRUE(s.pointer);
  EXPECT_EQ(s.NavigationKey1, 1);
  // Opening the shop moves the key from 1 to 2 and writes it. The flag and the crystals still meet
  // the pointer's conditions afterwards, so the key alone keeps it from coming back.
  remnant::ShopMenuOpenedSc(s);
  EXPECT_EQ(s.NavigationKey1, 2);
  EXPECT_FALSE(s.pointer);
  EXPECT_EQ(s.written, (std::vector<std::string>{"NavigationKey1"}));
  remnant::ShopPointerStepSc(s);
  EXPECT_FALSE(s.pointer) << "shown once";
}

}  // namespace
