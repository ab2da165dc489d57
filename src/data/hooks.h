#pragma once
// The game's named hooks: the calls that the map, the economy, the tech
// tree, the computer half, the armies, the battle and the quests make into
// the parts of the game that stand above them (the tutorial, the titles, the
// crystals and ads, the quests and the conference). Each member is named as
// the routine it reaches; the game owns one table, the top of the game fills
// it while the game registers its kinds (RegisterMetaKinds), so every Game,
// the program's and each test's, calls the same routines.
#include <string_view>

class Game;
struct Global;
class ArmyO;
class SystemO_Battle;
namespace eng { class Draw; class IniStore; }
namespace quests { struct QuestAmount; }

struct Hooks {
  // ---- The map tutorial: step 18 becomes 19 and is saved ----
  void (*Navi1819Sc)(Game& game) = nullptr;

  // ---- The map tutorial: its pointer, callouts and notes ----
  void (*NavigationDrawSc)(const Global& g, eng::Draw& d, double& t, double x, double y, double scale) = nullptr;
  void (*CirclingPointer)(const Global& g, eng::Draw& d, double& t, double bx, double by) = nullptr;
  void (*MapTutorialHints)(Global& g, eng::Draw& d, double& t, double viewW) = nullptr;
  void (*DrawSkipQuestion)(eng::Draw& d) = nullptr;
  void (*DrawCitizenLesson)(eng::Draw& d) = nullptr;
  void (*NavigationSc)(Game& game, eng::Draw& d) = nullptr;

  // ---- The map tutorial: the player's actions ----
  bool (*TutorialCountryConfirmed)(Game& game, std::string_view country) = nullptr;
  void (*TutorialNameFieldTapped)(Global& g) = nullptr;
  void (*TutorialNameFieldTimer)(Global& g) = nullptr;
  bool (*TutorialNameConfirmed)(Game& game) = nullptr;
  void (*TutorialMapViewMoved)(Game& game, double viewLeft) = nullptr;
  void (*TutorialBattleBoardRemoved)(Game& game) = nullptr;
  void (*TutorialTurnEnded)(Global& g) = nullptr;
  void (*TutorialQuestBoardOpened)(Global& g) = nullptr;
  void (*TutorialQuestExplained)(Global& g) = nullptr;
  void (*TutorialQuestReached)(Game& game) = nullptr;
  void (*TutorialThreatAnswered)(Game& game) = nullptr;
  void (*TutorialQuestCompleted)(Game& game) = nullptr;
  void (*TutorialAfterDefence)(Game& game, bool stockNeeded) = nullptr;
  void (*TutorialManagementOpened)(Game& game) = nullptr;
  void (*TutorialCompassUsed)(Game& game) = nullptr;
  void (*TutorialMapReleased)(Global& g) = nullptr;
  void (*TutorialPinchedOut)(Game& game, double viewW) = nullptr;
  void (*TutorialZoomInKey)(Global& g) = nullptr;
  double (*TutorialRoomMoveWill)(const Global& g) = nullptr;
  // The tech tree lesson's steps on the storage board.
  void (*TutorialStorageOpened)(Global& g) = nullptr;
  void (*TutorialCitizenTabChosen)(Global& g) = nullptr;

  // ---- The battle tutorial ----
  void (*BattleTutorialClassTap)(Game& game, bool backMark) = nullptr;
  void (*BattleTutorialArmyCreated)(Game& game, const ArmyO& army) = nullptr;
  void (*BattleTutorialFirstFrame)(Game& game, const ArmyO& army) = nullptr;
  void (*BattleTutorialSelected)(Game& game, const ArmyO& army) = nullptr;
  void (*BattleTutorialDoubleTap)(Game& game) = nullptr;
  void (*BattleTutorialSkillExpired)(Game& game) = nullptr;
  void (*BattleTutorialSkillLaunched)(Game& game) = nullptr;
  void (*BattleTutorialTaunt)(Game& game) = nullptr;
  void (*BattleTutorialArmyFrame)(Game& game, const ArmyO& army) = nullptr;
  void (*BattleTutorialBattleCreated)(Game& game) = nullptr;
  void (*BattleTutorialControllerFrame)(Game& game, SystemO_Battle& controller) = nullptr;
  void (*BattleTutorialTipTimer)(Game& game) = nullptr;
  void (*BattleTutorialLineFinished)(Game& game) = nullptr;
  void (*BattleTutorialRelease)(Game& game, bool onField, bool commanderOrder) = nullptr;
  void (*Navigation13SC)(Game& game) = nullptr;
  void (*BattleTutorialHoldTap)(Game& game) = nullptr;
  void (*BattleTutorialStartTap)(Game& game) = nullptr;
  void (*BattleTutorialUndo)(Game& game) = nullptr;
  void (*BattleTutorialUndoButtonFrame)(Game& game) = nullptr;
  void (*BattleTutorialBattleLeft)(Game& game) = nullptr;
  void (*BattleTutorialDrawGui)(Game& game, eng::Draw& d) = nullptr;
  void (*BattleTutorialDrawField)(Game& game, eng::Draw& d) = nullptr;
  void (*BattleTutorialMark)(Game& game, ArmyO& army, eng::Draw& d, double& t) = nullptr;

  // ---- Titles, crystals and ads ----
  void (*CheckAchievementSc)(Game& game) = nullptr;
  void (*TitleDialogueClosed)(Game& game) = nullptr;
  void (*TitleDialogueLeft)(Global& g, double record) = nullptr;
  void (*UseDiamondSc)(Global& g, eng::IniStore& ini, double delta) = nullptr;
  bool (*AdAfterWonBattle)(Game& game, double lands) = nullptr;

  // ---- Quests, trade, the bag and the conference ----
  quests::QuestAmount (*MakeQuestsSc)(Game& game) = nullptr;
  void (*MakeConferenceSc)(Game& game, const quests::QuestAmount& maker) = nullptr;
  bool (*QuestTargetTap)(Game& game, int row) = nullptr;
  void (*TradeFailSc)(Game& game) = nullptr;
  void (*ItemBagArrangeSc)(Game& game) = nullptr;
};
