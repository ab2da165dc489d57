// The game's hook table filled with the routines that answer each hook:
// the tutorial's, the titles', the crystals', the ads', the quests', the
// bag's and the conference's.
#include "adventure/bag_arrange.h"
#include "data/game.h"
#include "meta/achievement_check.h"
#include "meta/ads_controller.h"
#include "meta/battle_tutorial.h"
#include "meta/crystals.h"
#include "meta/meta_kinds.h"
#include "meta/tutorial.h"
#include "quests/quest_making.h"
#include "quests/quest_run.h"
#include "quests/trade_fail.h"
#include "remnant/conference.h"
#include "tech/tutorial_tech.h"

// Points each field it sets at the routine of the same name and calls none of them. A field left
// out here keeps whatever value the caller's table held. Two routines with the same parameters
// could be swapped without a compile error, so the matching names on both sides of a line are the
// check to keep when adding a hook.
void FillHooks(Hooks& h) {
  // The help button calls meta::Navi1819Sc directly after each tap, so putting another routine in
  // this field would not change that call.
  h.Navi1819Sc = meta::Navi1819Sc;

  // The order of the assignments has no effect, as each writes its own field; the blank lines only
  // group them.
  h.NavigationDrawSc = meta::NavigationDrawSc;
  h.CirclingPointer = meta::CirclingPointer;
  h.MapTutorialHints = meta::MapTutorialHints;
  h.DrawSkipQuestion = meta::DrawSkipQuestion;
  h.DrawCitizenLesson = meta::DrawCitizenLesson;
  h.NavigationSc = meta::NavigationSc;

  h.TutorialCountryConfirmed = meta::TutorialCountryConfirmed;
  h.TutorialNameFieldTapped = meta::TutorialNameFieldTapped;
  h.TutorialNameFieldTimer = meta::TutorialNameFieldTimer;
  h.TutorialNameConfirmed = meta::TutorialNameConfirmed;
  h.TutorialMapViewMoved = meta::TutorialMapViewMoved;
  h.TutorialBattleBoardRemoved = meta::TutorialBattleBoardRemoved;
  h.TutorialTurnEnded = meta::TutorialTurnEnded;
  h.TutorialQuestBoardOpened = meta::TutorialQuestBoardOpened;
  h.TutorialQuestExplained = meta::TutorialQuestExplained;
  h.TutorialQuestReached = meta::TutorialQuestReached;
  h.TutorialThreatAnswered = meta::TutorialThreatAnswered;
  h.TutorialQuestCompleted = meta::TutorialQuestCompleted;
  h.TutorialAfterDefence = meta::TutorialAfterDefence;
  h.TutorialManagementOpened = meta::TutorialManagementOpened;
  h.TutorialCompassUsed = meta::TutorialCompassUsed;
  h.TutorialMapReleased = meta::TutorialMapReleased;
  h.TutorialPinchedOut = meta::TutorialPinchedOut;
  h.TutorialZoomInKey = meta::TutorialZoomInKey;
  h.TutorialRoomMoveWill = meta::TutorialRoomMoveWill;
  h.TutorialStorageOpened = meta::TutorialStorageOpened;
  h.TutorialCitizenTabChosen = meta::TutorialCitizenTabChosen;

  h.BattleTutorialClassTap = meta::BattleTutorialClassTap;
  h.BattleTutorialArmyCreated = meta::BattleTutorialArmyCreated;
  h.BattleTutorialFirstFrame = meta::BattleTutorialFirstFrame;
  h.BattleTutorialSelected = meta::BattleTutorialSelected;
  h.BattleTutorialDoubleTap = meta::BattleTutorialDoubleTap;
  h.BattleTutorialSkillExpired = meta::BattleTutorialSkillExpired;
  h.BattleTutorialSkillLaunched = meta::BattleTutorialSkillLaunched;
  h.BattleTutorialTaunt = meta::BattleTutorialTaunt;
  h.BattleTutorialArmyFrame = meta::BattleTutorialArmyFrame;
  h.BattleTutorialBattleCreated = meta::BattleTutorialBattleCreated;
  h.BattleTutorialControllerFrame = meta::BattleTutorialControllerFrame;
  h.BattleTutorialTipTimer = meta::BattleTutorialTipTimer;
  h.BattleTutorialLineFinished = meta::BattleTutorialLineFinished;
  h.BattleTutorialRelease = meta::BattleTutorialRelease;
  // Spelled with a capital C at the end, unlike NavigationSc above; C++ names are case-sensitive,
  // so both sides must keep it.
  h.Navigation13SC = meta::Navigation13SC;
  h.BattleTutorialHoldTap = meta::BattleTutorialHoldTap;
  h.BattleTutorialStartTap = meta::BattleTutorialStartTap;
  h.BattleTutorialUndo = meta::BattleTutorialUndo;
  h.BattleTutorialUndoButtonFrame = meta::BattleTutorialUndoButtonFrame;
  h.BattleTutorialBattleLeft = meta::BattleTutorialBattleLeft;
  h.BattleTutorialDrawGui = meta::BattleTutorialDrawGui;
  h.BattleTutorialDrawField = meta::BattleTutorialDrawField;
  h.BattleTutorialMark = meta::BattleTutorialMark;

  // CheckAchievementSc has no meta:: prefix because it is found from the global scope, like
  // MakeQuestsSc, TradeFailSc and ItemBagArrangeSc below.
  h.CheckAchievementSc = CheckAchievementSc;
  h.TitleDialogueClosed = meta::TitleDialogueClosed;
  h.TitleDialogueLeft = meta::TitleDialogueLeft;
  // The shop pays for a boost by calling this routine directly with a negative amount,
  // -kBoostPrice, so those purchases do not pass through this field.
  h.UseDiamondSc = meta::UseDiamondSc;
  h.AdAfterWonBattle = meta::AdAfterWonBattle;

  h.MakeQuestsSc = MakeQuestsSc;
  h.MakeConferenceSc = remnant::MakeConferenceSc;
  h.QuestTargetTap = quests::QuestTargetTap;
  h.TradeFailSc = TradeFailSc;
  h.ItemBagArrangeSc = ItemBagArrangeSc;
}
