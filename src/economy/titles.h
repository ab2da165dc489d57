#pragma once
// The five titles the player earns by the number of lands held, as far as
// the economy reads them: a title in force doubles a bonus. The titles are
// the "Index" texts of "Achievement.txt"; global.AchievementIndexGetL holds
// those the player has won, in the order won.
#include <string_view>

#include "data/global.h"

namespace econ {

inline constexpr std::string_view kTitleKingOfKings = "the King of Kings";  // land production
inline constexpr std::string_view kTitleEmperor = "the Emperor";            // the player's troop gains
inline constexpr std::string_view kTitleKing = "the King";                  // the player's will
inline constexpr std::string_view kTitleGreat = "the Great";                // the player's will
inline constexpr std::string_view kTitleLionKing = "the Lion King";         // doubles nothing

// True when the player holds TITLE.
bool HasTitle(const Global& g, std::string_view title);
// MULTIPLIER x FACTOR when the player holds TITLE, else MULTIPLIER unchanged,
// so calls chain (the will multiplier through "the King", then "the Great").
double AchievementMultipleSc(const Global& g, std::string_view title, double multiplier, double factor);

}  // namespace econ
