/*
 * Scores armies and keeps a running pick of at most three. FocusSc3 resets the selection, fills it
 * in list order, then passes later armies that beat the threshold to one of two replacement
 * functions. All three share the threshold m and castle count c, and must keep the id and score
 * lists parallel.
 */
#include "army/focus_scores.h"

#include <algorithm>

namespace army {

namespace {
// 0 main commander, 1 line army, 2 a second or third commander.
int RankClass(double boss) {
  if (boss == 0) return 0;
  if (boss == 1) return 1;
  return 2;
}
constexpr double kDuel[3][3] = {{5, 2, 4}, {2, 0, 1}, {4, 1, 3}};
constexpr double kCastleFloor = 7;
}  // namespace

double FocusSc1(double boss) {
  static constexpr double kCastle[3] = {12, 7, 3};
  return kCastle[RankClass(boss)];
}

double FocusSc2(double score, double boss, double targetBoss, bool mutual) {
  if (score >= kCastleFloor || !mutual) return score;
  // Duel scores run from 1 (two line armies) to 6 (two main commanders), so they stay above the 0
  // that FocusSc3 skips and below the castle floor of 7.
  return 1 + kDuel[RankClass(boss)][RankClass(targetBoss)];
}

void AnimaArmySubSc(FocusSelection& s, const FocusArmy& a) {
  if (s.scores.empty()) return;
  const auto low = std::min_element(s.scores.begin(), s.scores.end());
  // Copied before the slot is overwritten, since the iterator would then read the new score.
  const double lowest = *low;
  const std::size_t k = static_cast<std::size_t>(low - s.scores.begin());
  if (a.ArmyInteractionScoreV >= kCastleFloor) {
    s.c += 1;
    if (s.m >= kCastleFloor) s.c -= 1;
  }
  s.ArmyInteractionIDL[k] = a.id;
  s.scores[k] = a.ArmyInteractionScoreV;
  s.m = std::min(s.m, lowest);
}

void AnimaArmyCastleSc(FocusSelection& s, const FocusArmy& a) {
  // The list size stands for "no castle score found"; on equal scores the earlier slot is kept.
  std::size_t k = s.scores.size();
  for (std::size_t i = 0; i < s.scores.size(); ++i)
    if (s.scores[i] >= kCastleFloor && (k == s.scores.size() || s.scores[i] < s.scores[k])) k = i;
  // Only a strictly higher score replaces: 12 displaces a 7, another 7 does not.
  if (k == s.scores.size() || !(s.scores[k] < a.ArmyInteractionScoreV)) return;
  const double lowest = s.scores[k];
  s.ArmyInteractionIDL[k] = a.id;
  s.scores[k] = a.ArmyInteractionScoreV;
  if (a.ArmyInteractionScoreV >= kCastleFloor) {
    s.c += 1;
    if (s.m >= kCastleFloor) s.c -= 1;
  }
  s.m = std::min(s.m, lowest);
}

void FocusSc3(FocusSelection& s, const std::vector<FocusArmy>& armies) {
  s.ArmyInteractionIDL.clear();
  s.scores.clear();
  s.m = 13;
  s.c = 0;
  for (const FocusArmy& a : armies) {
    const double sc = a.ArmyInteractionScoreV;
    if (sc <= 0) continue;
    if (s.ArmyInteractionIDL.size() < 3) {
      if (s.c > 2 && sc >= kCastleFloor) {
        AnimaArmyCastleSc(s, a);
        continue;
      }
      s.ArmyInteractionIDL.push_back(a.id);
      s.scores.push_back(sc);
      if (s.c <= 2 && sc >= kCastleFloor) s.c += 1;
      s.m = sc;
    } else if (sc > s.m) {
      if (s.c > 2 && sc >= kCastleFloor) AnimaArmyCastleSc(s, a);
      else AnimaArmySubSc(s, a);
    }
  }
}

}  // namespace army
