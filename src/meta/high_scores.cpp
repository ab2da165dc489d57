#include "meta/high_scores.h"

namespace meta {

ScoreParts ComputeScore(double lands, double landmarks, double monsters, double turns, double techs) {
  return ScoreParts{5 * lands, 10 * landmarks, monsters, -turns, techs};
}

int InsertHighScoreSc(Global& g, double total, const std::string& name, const std::string& country) {
  // A table read short (or edited) is padded with empty places first.
  while (g.HighScoreScoreL.size() < kHighScoreEntries) g.HighScoreScoreL.insert(g.HighScoreScoreL.begin(), 0);
  while (g.HighScoreNameL.size() < g.HighScoreScoreL.size()) g.HighScoreNameL.insert(g.HighScoreNameL.begin(), "-1");
  while (g.HighScoreCountryL.size() < g.HighScoreScoreL.size())
    g.HighScoreCountryL.insert(g.HighScoreCountryL.begin(), "-1");
  std::size_t at = 0;
  while (at < g.HighScoreScoreL.size() && g.HighScoreScoreL[at] < total) ++at;
  g.HighScoreScoreL.insert(g.HighScoreScoreL.begin() + static_cast<std::ptrdiff_t>(at), total);
  g.HighScoreNameL.insert(g.HighScoreNameL.begin() + static_cast<std::ptrdiff_t>(at), name);
  g.HighScoreCountryL.insert(g.HighScoreCountryL.begin() + static_cast<std::ptrdiff_t>(at), country);
  while (g.HighScoreScoreL.size() > kHighScoreEntries) {
    g.HighScoreScoreL.erase(g.HighScoreScoreL.begin());
    g.HighScoreNameL.erase(g.HighScoreNameL.begin());
    g.HighScoreCountryL.erase(g.HighScoreCountryL.begin());
    if (at == 0) return -1;
    --at;
  }
  return static_cast<int>(at);
}

}  // namespace meta
