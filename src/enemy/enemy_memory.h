#pragma once
// The enemy command's memory: it has no objects of its own, so every value it
// keeps from one frame to the next lives here, held by the battle controller.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "data/game.h"
#include "engine/path_grid.h"

namespace enemy {

struct EnemyMemory {
  // Class source (copied from the enemy capital's row, which stays untouched).
  NameList TroopsClassIndexL;
  NumberList TroopsClassL;
  std::string TroopsPeriodV = "-1";
  NameList AITroopPointL;
  // Tactic and line shape.
  NumberList ChooseTacticsL;
  double AttackDetailKey = 0, BigCircleKey = 0, EnemyArmyC = 9;
  double ParabolaRateV = 0, RotationV = 0, RotationPlusV = 0, PlusX = 0, PlusY = 0;
  // Hold flags of the commanders of rank 0, 2 and 3: 0 holds, 1 acts.
  double AIBoss0Key = 0, AIBoss2Key = 0, AIBoss3Key = 0;
  // Line control.
  double AISystemRangeAttackedKey = 0, AICastleAttackedKey = 0, AIRiverAttackKey = 0;
  double FormationRotationKey = 0, Target_alone_CloseKey = 1, AIArcherAttackKey = 0;
  double ScoutX = -1, ScoutY = -1, Enemy_LengthV = 0, Army_LengthV = 0;
  eng::Handle AICastleAttackID, MinYID, MaxYID;
  // Per commander rank 0, 2, 3 (index 0, 1, 2): the player's commander of
  // that rank last seen and where; and the enemy commander's own order memory
  // (kept here until the armies carry these fields themselves).
  struct Rank {
    eng::Handle APositionID;
    double APositionX = -1, APositionY = -1;
    double PXX = -1, PYY = -1, AIAttackKey = 0, ScoutKey = 0, AITargetIndexV = -1;  // 0 first end, 1 last end
    bool stored = false;
    double AISpecialSkillUse = 0, AISpecialSkillDecided = 0;   // the rank's skill decision, once per battle
    // The flank manoeuvre kept under this rank: its step, the player's line
    // army it goes around and whether that army was the line's first end.
    double AIMoveStep = 0, AIMoveMidKey = 0;
    eng::Handle AIMoveTargetID;
    // Path mode of this rank's commander: requested, a path followed, its
    // goal, the goal of a step aside while one is under way, the commander
    // being dodged this frame.
    double MovingKey_Path = 0, MovingKey_Path_On = 0, MoveX_Path = -1, MoveY_Path = -1;
    double AsideX = -1, AsideY = -1;
    eng::Handle DodgeID;
    // A cavalry commander's rear attack: its target, armed, charge under way.
    eng::Handle AITargetIDV;
    double AICavalryBackAttackTrigerKey = 0, AICavalryBackAttackKey = 0;
    // The motion grid, laid anew every frame of path mode over kept storage.
    eng::PathGrid gridG{0, 0, 0, 0, 16};
  };
  Rank ranks[3];
  static int RankIndex(double boss) { return boss == 0 ? 0 : boss == 2 ? 1 : 2; }
  double PointAttackKey = 0, AINonExtrapolationKey = 0;
  // River defence: a player commander past the river line at the last order.
  double AIRiverAttackKey_Boss = 0;
  eng::Handle AIRiverAttackBossID;
  // The wrap sign of each enemy line army: 0 until first needed, then fixed.
  std::vector<std::pair<eng::Handle, double>> SiegeSignL;
  double& siegeSign(eng::Handle h) {
    for (auto& [k, v] : SiegeSignL)
      if (k == h) return v;
    return SiegeSignL.emplace_back(h, 0.0).second;
  }
  // Whether commanders decide on their skills (the harness switches it off).
  bool skillsOn = true;

  // The named value NAME for scripts, or none.
  std::optional<double> field(std::string_view name) const {
    const std::pair<std::string_view, double> fields[] = {
        {"AttackDetailKey", AttackDetailKey}, {"BigCircleKey", BigCircleKey}, {"EnemyArmyC", EnemyArmyC},
        {"ParabolaRateV", ParabolaRateV},     {"RotationV", RotationV},       {"RotationPlusV", RotationPlusV},
        {"PlusX", PlusX},                     {"PlusY", PlusY},               {"AIBoss0Key", AIBoss0Key},
        {"AIBoss2Key", AIBoss2Key},           {"AIBoss3Key", AIBoss3Key},
        {"Target_alone_CloseKey", Target_alone_CloseKey}, {"AISystemRangeAttackedKey", AISystemRangeAttackedKey},
        {"FormationRotationKey", FormationRotationKey}, {"AIArcherAttackKey", AIArcherAttackKey}};
    for (const auto& [k, v] : fields)
      if (k == name) return v;
    return std::nullopt;
  }
};

}  // namespace enemy
