#pragma once
// A stamina economy beside the shop menu: +500 maximum stamina for 50
// crystals behind a confirm board, a refill clock at fixed hours of the
// day, a coin heal for a card that has stood unhealed, and the pointer that
// leads a player without crystals to the shop button. No screen creates the
// entry or the boards and nothing runs the clock; the clock is handed the
// time so that it never reads the machine's.
#include <string>
#include <vector>

namespace remnant {

// A calendar date and time of day.
struct DateTime {
  int year = 2000, month = 1, day = 1, hour = 0, minute = 0, second = 0;
};
// Days since 1 January 1970 of the date, and the whole date-time in seconds.
long long DayNumber(const DateTime& t);
double Seconds(const DateTime& t);

struct StaminaShop {
  double DiamondV = 0, StaminaMaxV = 0, StaminaV = 0;
  double SelectionKey = 0;      // 1 while the confirm board is open
  bool confirmBoard = false;    // SelectionShopBoardO exists
  std::vector<double> RecoveryTimeL = {7, 11, 15, 18, 20};
  DateTime LastTimeV;
  double LastTimeHourV = 0;     // refill hour last taken, 0 none
  double NavigationKey1 = 0;    // shop pointer step
  bool pointer = false;         // NavigationO1 exists
  // Keys of the settings file section "Velmorrow" written, in order.
  std::vector<std::string> written;
};

// The entry's tap: with the board shut and 50 crystals or more, opens it.
void StaminaButtonTapSc(StaminaShop& s);
// The board's YES and NO.
void YesShopBoardSc(StaminaShop& s);
void NoShopBoardSc(StaminaShop& s);

// The refill clock at NOW. Returns whether it refilled.
bool StaminaTimeSc(StaminaShop& s, const DateTime& now);
// A refill: the time, the stamina, the three keys.
void TimeSaveSc(StaminaShop& s, const DateTime& now);

// The shop button's every-frame pointer test, and its opening of the menu.
void ShopPointerStepSc(StaminaShop& s);
void ShopMenuOpenedSc(StaminaShop& s);

struct CoinHeal {
  double GoldV = 0, TimeGoldV = 0, LoginBoardKey = 0;
  std::vector<double> UnitStandTimeL;  // seconds since which each card has stood, -1 healed
  double ViewCardNumberV = 0;
  bool board = false;
  // Entries of the running game's file written: "section/key".
  std::vector<std::string> written;
};

// The board's creation at NOW: price ceil(hours stood / 3).
void TimeBoardCreateSc(CoinHeal& h, const DateTime& now);
// YES heals only while the coins exceed the price; NO shuts the board.
void YesBoardSc(CoinHeal& h);
void NoBoardSc(CoinHeal& h);

}  // namespace remnant
