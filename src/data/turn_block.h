#pragma once
// The turn's hand-over between the player and the computer half, and the
// countdowns that hold the computer half while the player answers an attack,
// a revolt or a quest visit. Held by the shared state as one block and read
// by scripts under their flat names ("global.MyTurnKey").
//
// End Turn, flag by flag:
//  1. EndTurnO::onTap (map/end_turn.cpp), when MyTurnKey == 1 and no board
//     or dialogue is open, sets MyTurnKey = 0; the quests of the next turn
//     are made (g.Quests.MakeQuestsKey = 1, the hook MakeQuestsSc).
//  2. While MyBattleTurnKey == kBattleTurnCountries the map controller
//     (MapSystemO::onStep, map/map_system.cpp) runs the territory pass, with
//     every country's economy while TurnStartKey == 1; AISystemO::onStep
//     (ai/ai_system.cpp) walks the capitals with AICountryi, then moves
//     MyBattleTurnKey through kBattleTurnAttacks and kBattleTurnRevolts to
//     kBattleTurnEnd (data/realm.h).
//  3. An attack, revolt or quest visit on the player holds the half with a
//     countdown: the AI sets WaitingKey, RevoltingKey or QuestWaitingKey (and
//     AttackCountryV / DefenceCountryV, RevoltingCountryV, QuestCountryV) and
//     arms AISystemO's timers 0, 1 or 3; HoldingKey / QuestHoldingKey keep
//     the countdown at full length until the player's first release (cleared
//     by the map drag, map/map_move.cpp). The player's answer on a marker
//     (map/country_point.cpp) sets WaitingOffWinKey or RevoltingOffKey; the
//     AI's end of a countdown sets WaitingOffLoseKey and NoteWinKey, and
//     clears the keys once the battle's result is in.
//  4. At kBattleTurnEnd the AI sets TurnStartKey = 1 and TurnEconomyDoneKey
//     = 0 and arms timer 2; the map controller's next pass runs the economy
//     once and sets TurnEconomyDoneKey = 1, so a map room left and entered
//     again before the hand-back does not run it twice.
//  5. The hand-back (AISystemO::handBack, timer 2): MyTurnKey = 1, the turn
//     number + 1, the turn save (mapsvc::TurnSave), then AICountryi = 0,
//     TurnStartKey = 0, MyBattleTurnKey = kBattleTurnCountries.
// A new or loaded game starts with MyTurnKey = 1 and TurnStartKey = 1
// (map/map_system_start.cpp).
#include <string>

#include "data/country_table.h"
#include "data/fields.h"

namespace eng { class Registry; }

#define ORVANE_TURN_FIELDS(X) \
  /* ---- The hand-over ---- */ \
  X(NAMED, double, MyTurnKey, 0) \
  X(NAMED, double, MyBattleTurnKey, 0) \
  X(NAMED, double, TurnStartKey, 0) \
  X(NAMED, double, AICountryi, 0) \
  /* 1 once this turn's economy pass has run: a hand-back re-armed after the */ \
  /* map room was left then does not run the economy a second time. */ \
  X(NAMED, double, TurnEconomyDoneKey, 0) \
  /* ---- The countdowns and the lands they are about ---- */ \
  X(NAMED, std::string, AttackCountryV, "-1") \
  X(NAMED, std::string, DefenceCountryV, "-1") \
  X(NAMED, std::string, RevoltingCountryV, "-1") \
  X(NAMED, std::string, NavigationFindingCountryV, "-1") \
  X(NAMED, double, WaitingKey, 0) \
  X(NAMED, double, RevoltingKey, 0) \
  X(NAMED, double, QuestWaitingKey, 0) \
  X(NAMED, double, HoldingKey, 0) \
  X(NAMED, double, QuestHoldingKey, 0) \
  X(NAMED, double, WaitingOffWinKey, 0) \
  X(NAMED, double, RevoltingOffKey, 0) \
  X(NAMED, double, QuestWaitingOffKey, 0) \
  X(NAMED, std::string, QuestCountryV, "-1") \
  X(NAMED, double, QuestStartKey, 0) \
  X(NAMED, double, NoteWinKey, 0) \
  X(NAMED, double, WaitingOffLoseKey, 0)

struct TurnBlock {
  ORVANE_TURN_FIELDS(ORVANE_DECLARE_FIELD)

  void registerNames(eng::Registry& reg) const;
};
