#pragma once
// The final score and the table of the five best, kept in the settings
// store. The table's three lists run in ascending order of score (entry 0
// the lowest); an entry named "-1" is an empty place.
#include <string>
#include <vector>

#include "data/global.h"

namespace meta {

inline constexpr int kHighScoreEntries = 5;

// The five parts of the final score, in the order the score screen lists them.
struct ScoreParts {
  double occupation = 0, landmarks = 0, bandits = 0, turns = 0, techs = 0;
  double total() const { return occupation + landmarks + bandits + turns + techs; }
};
// 5 lands + 10 landmarks + monster armies - turns + techs.
ScoreParts ComputeScore(double lands, double landmarks, double monsters, double turns, double techs);

// Enters TOTAL with NAME and COUNTRY into the table and drops the lowest
// entry. A total equal to a score goes below it. Returns the new entry's
// index, or -1 when it was the entry dropped (never framed).
int InsertHighScoreSc(Global& g, double total, const std::string& name, const std::string& country);

}  // namespace meta
