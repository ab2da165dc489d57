/*
 * Adds up the final score and keeps the best-score table, whose score, name and country lists must
 * stay the same length, as one index serves all three.
 */
#include "meta/high_scores.h"

namespace meta {

ScoreParts ComputeScore(double lands, double landmarks, double monsters, double turns, double techs) {
  return ScoreParts{5 * lands, 10 * landmarks, monsters, -turns, techs};
}

int InsertHighScoreSc(Global& g, double total, const std::string& name, const std::string& country) {
  // A table read short (or edited) is padded with empty places first.
  while (g.Meta.HighScoreScoreL.size() < kHighScoreEntries) g.Meta.HighScoreScoreL.insert(g.Meta.HighScoreScoreL.begin(), 0);
  while (g.Meta.HighScoreNameL.size() < g.Meta.HighScoreScoreL.size()) g.Meta.HighScoreNameL.insert(g.Meta.HighScoreNameL.begin(), "-1");
  while (g.Meta.HighScoreCountryL.size() < g.Meta.HighScoreScoreL.size())
    g.Meta.HighScoreCountryL.insert(g.Meta.HighScoreCountryL.begin(), "-1");
  // Scores 0, 0, 10, 20, 30 and a total of 20 stop at index 3, before the old 20; dropping the
  // front entry then moves the new one to 2.
  std::size_t at = 0;
  while (at < g.Meta.HighScoreScoreL.size() && g.Meta.HighScoreScoreL[at] < total) ++at;
  g.Meta.HighScoreScoreL.insert(g.Meta.HighScoreScoreL.begin() + static_cast<std::ptrdiff_t>(at), total);
  g.Meta.HighScoreNameL.insert(g.Meta.HighScoreNameL.begin() + static_cast<std::ptrdiff_t>(at), name);
  g.Meta.HighScoreCountryL.insert(g.Meta.HighScoreCountryL.begin() + static_cast<std::ptrdiff_t>(at), country);
  while (g.Meta.HighScoreScoreL.size() > kHighScoreEntries) {
    g.Meta.HighScoreScoreL.erase(g.Meta.HighScoreScoreL.begin());
    g.Meta.HighScoreNameL.erase(g.Meta.HighScoreNameL.begin());
    g.Meta.HighScoreCountryL.erase(g.Meta.HighScoreCountryL.begin());
    // The new entry itself stood at the front and has just been erased, as when 0 enters a table
    // of zeros.
    if (at == 0) return -1;
    --at;
  }
  return static_cast<int>(at);
}

}  // namespace meta
