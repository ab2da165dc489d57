#pragma once
// The battle controller as the enemy command sees it: the set-up values the
// command reads and the memory it keeps between frames, held by the
// controller (SystemO_Battle, battle/, is built on this base), so the
// command needs nothing of battle/.
#include "army/battle_room.h"
#include "data/game.h"
#include "enemy/enemy_memory.h"

class EnemyCommandControl : public BattleControl {
 public:
  // From the controller's set-up.
  double OurPositionX = 180;
  int CountryCapitalIndexV = -1;
  double ECastleLvV = 1, ECountryPeriodID = 0, TrenchKey = 0;
  // Enemy command memory.
  NumberList AIHillXL, AIHillYL;
  NameList EnemyClassIndexL;
  HandleList AttentionArmyAllOL, AttentionArmyOL, AttentionBossArmyOL;
  double AIRiverProtectKey = 0, AICleverKey = 0, PointKey = 0, CenterAttackOnKey = 0, ReformationKey = 1;
  double Boss1_Center_XX = 170, Boss1_Center_YY = 272, EFormationMoveKey = 1, AISystemStartedKey = 0;
  enemy::EnemyMemory ai;  // the enemy command's memory
};
