#pragma once
// Focus scores of a battle: each army's interaction score for the frame,
// high for an army at the castle and graded by rank for two armies locked in
// melee with each other, and the pick of at most three of the player's
// armies with the best scores. Only the duel score runs, on every melee
// strike; nothing reads any score.
#include <vector>

namespace army {

// Ranks (BossV): 0 main commander, 1 line army, 2 and 3 second and third.
// FocusSc1: the castle score of an army of rank BOSS.
double FocusSc1(double boss);
// FocusSc2: the duel score of an army scoring SCORE of rank BOSS whose target
// has rank TARGETBOSS; MUTUAL says that the target's own target is this
// army. A score of 7 or more (the castle) stays.
double FocusSc2(double score, double boss, double targetBoss, bool mutual);
// The melee strike's call, in the striking army's context: SELF's score from
// its rank, its target's and whether the target strikes back at it.
template <class Army>
void FocusSc2(Army& self, const Army& target) {
  self.ArmyInteractionScoreV =
      FocusSc2(self.ArmyInteractionScoreV, self.BossV, target.BossV, target.AttackOID == self.handle());
}

// The selection over the player's armies in list order.
struct FocusArmy {
  int id = -1;
  double ArmyInteractionScoreV = 0;
};
struct FocusSelection {
  std::vector<int> ArmyInteractionIDL;   // at most 3 armies
  std::vector<double> scores;            // their scores, parallel
  double m = 13, c = 0;                  // threshold and castle count
};
// FocusSc3: rebuilds the list.
void FocusSc3(FocusSelection& s, const std::vector<FocusArmy>& armies);
// The two replacements, for army A.
void AnimaArmySubSc(FocusSelection& s, const FocusArmy& a);
void AnimaArmyCastleSc(FocusSelection& s, const FocusArmy& a);

}  // namespace army
