#pragma once
// The calls a lower folder makes into the parts of the game above it (the
// tutorials, the titles, the crystals and ads, the quests, the bag and the
// conference), one interface per calling folder, so each folder's header
// here lists all it may ask of the folders above it. The board pointer of
// the map tutorial, drawn by the boards of four folders, has an interface of
// its own. Every member is pure: the one class that answers them all
// (`GameHooks`, meta/game_hooks.cpp) cannot be made while one is missing,
// so an unanswered hook is a compile error, and `MakeHooks`, which `Game`'s
// constructor calls, is the only place that makes it: every Game, the
// program's and each test's, calls the same routines.
//
// Signatures follow one rule. A hook takes `Game&` when its routine reaches
// beyond the shared state (writes a store, creates or finds instances, reads
// the engine's view or random source); otherwise `Global&` when it may change
// the shared state and `const Global&` when it only reads it; a hook that
// needs neither takes none. After that come what the caller hands over: its
// drawing, its army, its own animation counter (`t`, which the hook moves on).
// Each member's comment says what it may change; "the step" is the map
// tutorial's `global.NavigationKey`, "the battle step" the battle tutorial's
// `global.NavigationKey_Battle`, and "saved" means written to the settings
// store at once.
//
// A call is one virtual call: no lookup, no allocation. The one object is
// owned as a `Hooks`, so the interfaces' destructors are protected.
#include <memory>
#include <string_view>

class Game;
struct Global;
class ArmyO;
class SystemO_Battle;
namespace eng { class Draw; }
namespace econ { struct QuestAmount; }

// The map tutorial's pointer at a board's button (drawn by boards of the
// economy, the map, the tech tree and the quests), and the last lesson, which
// ends on a tap on the economy's, the map's or the quests' boards.
class PointerHooks {
 public:
  // Changes T alone: the animated pointer at (X, Y), drawn at SCALE.
  virtual void NavigationDrawSc(const Global& g, eng::Draw& d, double& t, double x, double y, double scale) = 0;
  // Changes T alone: the pointer circling 5 right and 5 below (BX, BY).
  virtual void CirclingPointer(const Global& g, eng::Draw& d, double& t, double bx, double by) = 0;
  // The step 18 becomes 19, saved; any other step: nothing.
  virtual void Navi1819Sc(Game& game) = 0;

 protected:
  ~PointerHooks() = default;
};

// What data/ asks: the room change's will.
class DataHooks {
 public:
  // Changes nothing: the will a room change gives at the step (100 at the
  // management lesson, else 0).
  virtual double TutorialRoomMoveWill(const Global& g) = 0;

 protected:
  ~DataHooks() = default;
};

// What the economy's boards ask: the management and storage lessons.
class EconomyHooks {
 public:
  // Changes nothing: the citizen lesson's text on the storage board.
  virtual void DrawCitizenLesson(eng::Draw& d) = 0;
  // The step 5 becomes 6, saved, for Korea (with STOCKNEEDED, only when its
  // stock at position 1 is at least 1).
  virtual void TutorialAfterDefence(Game& game, bool stockNeeded) = 0;
  // The step 6 becomes 7, saved.
  virtual void TutorialManagementOpened(Game& game) = 0;
  // The step 9.9 becomes 9.95 (unsaved).
  virtual void TutorialStorageOpened(Global& g) = 0;
  // The step 9.95 becomes 10 (unsaved).
  virtual void TutorialCitizenTabChosen(Global& g) = 0;

 protected:
  ~EconomyHooks() = default;
};

// What the map room, its boards and End Turn ask.
class MapHooks {
 public:
  // Changes the step 14 to 15 (the view zoomed out) and T: the map
  // controller's hints.
  virtual void MapTutorialHints(Global& g, eng::Draw& d, double& t, double viewW) = 0;
  // Changes nothing: the skip question over the country board.
  virtual void DrawSkipQuestion(eng::Draw& d) = 0;
  // The step and the battle step on a new game's country, saved (Korea
  // starts the guide, any other country skips both). True when saved.
  virtual bool TutorialCountryConfirmed(Game& game, std::string_view country) = 0;
  // The step 0.3 becomes 0.5.
  virtual void TutorialNameFieldTapped(Global& g) = 0;
  // The step 0.5 becomes 0.8.
  virtual void TutorialNameFieldTimer(Global& g) = 0;
  // The step up to 1 becomes 1, saved. True when saved.
  virtual bool TutorialNameConfirmed(Game& game) = 0;
  // The step 1 becomes 2, saved, once the view's left edge passes the mark.
  virtual void TutorialMapViewMoved(Game& game, double viewLeft) = 0;
  // The step 3 becomes 3.5.
  virtual void TutorialTurnEnded(Global& g) = 0;
  // The step 4 becomes 5, or 12 and 13 become 14, saved.
  virtual void TutorialThreatAnswered(Game& game) = 0;
  // The step 15 becomes 16.
  virtual void TutorialMapReleased(Global& g) = 0;
  // The step 16 becomes 17, and 17 becomes 18 (saved) at a narrow view.
  virtual void TutorialPinchedOut(Game& game, double viewW) = 0;
  // The step 17 becomes 18 (unsaved).
  virtual void TutorialZoomInKey(Global& g) = 0;
  // The titles held, the running store and the title announcement queue
  // (with the flash and a dialogue box when one is announced).
  virtual void CheckAchievementSc(Game& game) = 0;
  // The quest list, the trade offers and the auction (through their own
  // rules); returns what the conference's offers are priced from.
  virtual econ::QuestAmount MakeQuestsSc(Game& game) = 0;
  // The conference's score period and its coming offers.
  virtual void MakeConferenceSc(Game& game, const econ::QuestAmount& maker) = 0;
  // Completes the quest by its kind: the quest's visit, the player's stock
  // and will, the notices, the room (a defence goes to the battle) and the
  // step. True when the land's board must open in BUILD mode.
  virtual bool QuestTargetTap(Game& game, int row) = 0;
  // The player's stock, the bag and the running store: resources in the bag
  // go to the stock.
  virtual void ItemBagArrangeSc(Game& game) = 0;

 protected:
  ~MapHooks() = default;
};

// What the computer half's countdowns and the compass ask.
class AiHooks {
 public:
  // Changes nothing: the lesson's notes inside the countdown box.
  virtual void NavigationSc(const Global& g, eng::Draw& d) = 0;
  // The step 12 becomes 13, saved.
  virtual void TutorialCompassUsed(Game& game) = 0;
  // global.DiamondV by DELTA, saved.
  virtual void UseDiamondSc(Game& game, double delta) = 0;
  // The titles held, the running store and the title announcement queue
  // (with the flash and a dialogue box when one is announced).
  virtual void CheckAchievementSc(Game& game) = 0;
  // The accepted offer's buyers' stocks and money, and the offer itself.
  virtual void TradeFailSc(Game& game) = 0;

 protected:
  ~AiHooks() = default;
};

// What the armies ask of the battle tutorial. Each may change the battle
// step, its pointer and, where the step outlives the battle, the settings
// store.
class ArmyHooks {
 public:
  // One of the player's armies was placed.
  virtual void BattleTutorialArmyCreated(Game& game, const ArmyO& army) = 0;
  // The player's main commander's first frame after the start.
  virtual void BattleTutorialFirstFrame(Game& game, const ArmyO& army) = 0;
  // A release selected one of the player's commanders.
  virtual void BattleTutorialSelected(Game& game, const ArmyO& army) = 0;
  // The selected commander's skill got ready.
  virtual void BattleTutorialDoubleTap(Game& game) = 0;
  // The ready skill ran out unused.
  virtual void BattleTutorialSkillExpired(Game& game) = 0;
  // An order launched a ready skill.
  virtual void BattleTutorialSkillLaunched(Game& game) = 0;
  // A Taunt took effect.
  virtual void BattleTutorialTaunt(Game& game) = 0;
  // A frame of one of the player's commanders.
  virtual void BattleTutorialArmyFrame(Game& game, const ArmyO& army) = 0;
  // Changes the marked army's handle (global.Meta.NavigationArmyOid) and T:
  // the marker an army draws on itself.
  virtual void BattleTutorialMark(Global& g, const ArmyO& army, eng::Draw& d, double& t) = 0;

 protected:
  ~ArmyHooks() = default;
};

// What the battle room asks: the battle tutorial (its members may change the
// battle step, its pointer and the settings store, unless said otherwise),
// the map tutorial's step and the advertisement after a won battle.
class BattleHooks {
 public:
  // A class button took the tap (BACKMARK: the back-row class).
  virtual void BattleTutorialClassTap(Game& game, bool backMark) = 0;
  // The battle controller was created.
  virtual void BattleTutorialBattleCreated(Game& game) = 0;
  // A frame of the battle controller; may also arm the controller's tip
  // timer (7).
  virtual void BattleTutorialControllerFrame(Game& game, SystemO_Battle& controller) = 0;
  // The controller's tip timer ran out.
  virtual void BattleTutorialTipTimer(Game& game) = 0;
  // The drawn line was finished before the start.
  virtual void BattleTutorialLineFinished(Game& game) = 0;
  // A release once the battle runs.
  virtual void BattleTutorialRelease(Game& game, bool onField, bool commanderOrder) = 0;
  // The line started along a drawn path.
  virtual void Navigation13SC(Game& game) = 0;
  // HOLD was tapped.
  virtual void BattleTutorialHoldTap(Game& game) = 0;
  // The start button was tapped.
  virtual void BattleTutorialStartTap(Game& game) = 0;
  // The undo button stepped deployment back.
  virtual void BattleTutorialUndo(Game& game) = 0;
  // A frame of the undo button.
  virtual void BattleTutorialUndoButtonFrame(Game& game) = 0;
  // The end board's last tap leaves the battle.
  virtual void BattleTutorialBattleLeft(Game& game) = 0;
  // Changes nothing but the economy's lookup tables, which it may build: the
  // lessons' tips and callouts on the interface layer.
  virtual void BattleTutorialDrawGui(Global& g, eng::Draw& d) = 0;
  // Changes nothing: the texts over the marked army and the undo button's
  // pointer on the field.
  virtual void BattleTutorialDrawField(Game& game, eng::Draw& d) = 0;
  // The map step up to 2 becomes 3, saved.
  virtual void TutorialBattleBoardRemoved(Game& game) = 0;
  // The advertising controller's state (an interstitial shown and loaded
  // again). True when shown.
  virtual bool AdAfterWonBattle(Game& game, double lands) = 0;

 protected:
  ~BattleHooks() = default;
};

// What the quest board, a quest's visit and the dialogue box ask.
class QuestHooks {
 public:
  // The step 5 becomes 6, saved, for Korea (see EconomyHooks).
  virtual void TutorialAfterDefence(Game& game, bool stockNeeded) = 0;
  // The step 3.5 becomes 3.6.
  virtual void TutorialQuestBoardOpened(Global& g) = 0;
  // The step 3.6 becomes 3.7.
  virtual void TutorialQuestExplained(Global& g) = 0;
  // The step from 3.5 up to 4 becomes 4, saved.
  virtual void TutorialQuestReached(Game& game) = 0;
  // The step 12 or 13 becomes 14, saved.
  virtual void TutorialQuestCompleted(Game& game) = 0;
  // global.DiamondV by DELTA, saved.
  virtual void UseDiamondSc(Game& game, double delta) = 0;
  // The title announcement queue, the flash and a new dialogue box.
  virtual void TitleDialogueClosed(Game& game) = 0;
  // The title announcement queue: title RECORD waits again at its head.
  virtual void TitleDialogueLeft(Global& g, double record) = 0;

 protected:
  ~QuestHooks() = default;
};

// All the interfaces, answered by one object that `Game` owns. A caller
// names its own folder's interface (`game.hooks().map().TutorialTurnEnded(g)`),
// the boards the map tutorial's pointer (`hooks().pointer()`).
class Hooks : public PointerHooks,
              public DataHooks,
              public EconomyHooks,
              public MapHooks,
              public AiHooks,
              public ArmyHooks,
              public BattleHooks,
              public QuestHooks {
 public:
  virtual ~Hooks() = default;
  PointerHooks& pointer() { return *this; }
  DataHooks& data() { return *this; }
  EconomyHooks& economy() { return *this; }
  MapHooks& map() { return *this; }
  AiHooks& ai() { return *this; }
  ArmyHooks& army() { return *this; }
  BattleHooks& battle() { return *this; }
  QuestHooks& quests() { return *this; }
};

// The game's one hook object, answered by the top of the game (meta/).
std::unique_ptr<Hooks> MakeHooks();
