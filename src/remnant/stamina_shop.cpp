/*
 * Runs a stamina economy and a coin heal on two plain records, with dates turned into day numbers
 * or seconds before they are compared. A tap opens the confirm board and its answer completes or
 * drops the purchase; the refill clock works apart from that and fills stamina through the save
 * step. The heal is priced when its board is created and YES charges that stored price, so
 * creation must come first. The written lists only collect key names.
 */
#include "remnant/stamina_shop.h"

#include <algorithm>
#include <cmath>

#include "engine/value.h"

namespace remnant {

long long DayNumber(const DateTime& t) {
  // Days from the civil calendar date, valid for every year.
  const long long y = t.year - (t.month <= 2 ? 1 : 0);
  const long long era = (y >= 0 ? y : y - 399) / 400;
  const long long yoe = y - era * 400;
  const long long m = t.month;
  // Months count from March as 0, so February with its leap day ends the year: April gives (153 +
  // 2) / 5 = 31 days passed.
  const long long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + t.day - 1;
  const long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

double Seconds(const DateTime& t) {
  return static_cast<double>(DayNumber(t)) * 86400 + t.hour * 3600.0 + t.minute * 60.0 + t.second;
}

void StaminaButtonTapSc(StaminaShop& s) {
  if (s.SelectionKey != 0 || s.DiamondV < 50) return;
  s.SelectionKey = 1;
  s.confirmBoard = true;
}

void YesShopBoardSc(StaminaShop& s) {
  if (!s.confirmBoard) return;
  s.SelectionKey = 0;
  s.confirmBoard = false;
  s.DiamondV -= 50;
  s.StaminaMaxV += 500;
  s.StaminaV = s.StaminaMaxV;
  s.written.insert(s.written.end(), {"Diamond", "StaminaMax", "Stamina"});
}

void NoShopBoardSc(StaminaShop& s) {
  s.SelectionKey = 0;
  s.confirmBoard = false;
}

void TimeSaveSc(StaminaShop& s, const DateTime& now) {
  s.LastTimeV = now;
  s.StaminaV = s.StaminaMaxV;
  s.written.insert(s.written.end(), {"LastTimeV", "LastTimeHour", "Stamina"});
}

bool StaminaTimeSc(StaminaShop& s, const DateTime& now) {
  if (s.RecoveryTimeL.empty()) return false;
  if (s.LastTimeHourV <= 0) s.LastTimeHourV = s.RecoveryTimeL.front();
  if (Seconds(now) <= Seconds(s.LastTimeV)) return false;
  // Calendar dates, so that the first of a month follows its last day.
  const long long days = DayNumber(now) - DayNumber(s.LastTimeV);
  const double h = now.hour;
  const double last = s.RecoveryTimeL.back();
  for (double r : s.RecoveryTimeL) {
    bool refill = false;
    double record = 0;
    // On the day after the last refill, an untaken final hour refills at once and records 0.
    // Otherwise the clock waits for a listed hour: with 20 recorded, nothing happens before 7.
    if (days == 1) {
      if (s.LastTimeHourV < last) refill = true;
      else if (h >= r) refill = true, record = r;
    } else if (days != 0) {
      refill = true;
    } else if (h >= r && r > s.LastTimeHourV) {
      // With 7 recorded and the clock at 16, this call records 11 and returns; 15 is left for a
      // later call.
      refill = true, record = r;
    }
    if (refill) {
      s.LastTimeHourV = record;
      TimeSaveSc(s, now);
      return true;
    }
  }
  return false;
}

void ShopPointerStepSc(StaminaShop& s) {
  if (s.SelectionKey == 1 && s.DiamondV <= 0 && s.NavigationKey1 == 0) {
    s.NavigationKey1 = 1;
    s.pointer = true;
  }
  if (s.pointer && s.NavigationKey1 != 1) s.pointer = false;
}

void ShopMenuOpenedSc(StaminaShop& s) {
  if (s.NavigationKey1 != 1) return;
  s.NavigationKey1 = 2;
  s.pointer = false;
  s.written.push_back("NavigationKey1");
}

void TimeBoardCreateSc(CoinHeal& h, const DateTime& now) {
  h.board = true;
  const auto card = static_cast<std::size_t>(h.ViewCardNumberV);
  const double since = card < h.UnitStandTimeL.size() ? h.UnitStandTimeL[card] : -1;
  const double hours = since < 0 ? 0 : std::max(0.0, (Seconds(now) - since) / 3600);
  // Part periods count in full: 7 hours give ceil(2.33) = 3 coins.
  h.TimeGoldV = std::ceil(hours / 3);
}

void YesBoardSc(CoinHeal& h) {
  // Coins equal to the price are refused, and the board then stays open.
  if (!h.board || h.GoldV <= h.TimeGoldV) return;
  h.GoldV -= h.TimeGoldV;
  h.written.push_back("Brannoc/GoldV");
  const auto card = static_cast<std::size_t>(h.ViewCardNumberV);
  if (card < h.UnitStandTimeL.size()) h.UnitStandTimeL[card] = -1;
  h.written.push_back("Brannoc_StandTime/" + eng::NumberText(h.ViewCardNumberV));
  h.board = false;
}

void NoBoardSc(CoinHeal& h) {
  h.LoginBoardKey = 0;
  h.board = false;
}

}  // namespace remnant
