// The game's one hook object: every hook of data/hooks.h answered by the
// routine of the tutorial, the titles, the crystals, the ads, the quests, the
// bag or the conference that carries it out. `GameHooks` is final and made
// here alone, so a hook left unanswered stops the build.
#include <memory>

#include "adventure/bag_arrange.h"
#include "data/game.h"
#include "meta/achievement_check.h"
#include "meta/ads_controller.h"
#include "meta/battle_tutorial.h"
#include "meta/crystals.h"
#include "meta/tutorial.h"
#include "quests/quest_making.h"
#include "quests/quest_run.h"
#include "quests/trade_fail.h"
#include "remnant/conference.h"
#include "tech/tutorial_tech.h"

namespace {

// Holds no data of its own, so the order of calls matters only to the routines behind it. Apart
// from the crystals hook, each override passes its arguments on as they came and hands back any
// result, so a change of behaviour belongs in the routine, not here.
class GameHooks final : public Hooks {
 public:
  // The meta:: in front is needed: inside this class the bare name finds this member first, and
  // the call would repeat itself without end. The counter t is passed by reference, so the routine
  // can advance the caller's own value between frames.
  void NavigationDrawSc(const Global& g, eng::Draw& d, double& t, double x, double y, double scale) override {
    meta::NavigationDrawSc(g, d, t, x, y, scale);
  }
  void CirclingPointer(const Global& g, eng::Draw& d, double& t, double bx, double by) override {
    meta::CirclingPointer(g, d, t, bx, by);
  }
  void Navi1819Sc(Game& game) override { meta::Navi1819Sc(game); }
  // Takes Global as const, so asking for the answer cannot move the tutorial on through this
  // reference; the caller gets the number and acts on it.
  double TutorialRoomMoveWill(const Global& g) override { return meta::TutorialRoomMoveWill(g); }
  void DrawCitizenLesson(eng::Draw& d) override { meta::DrawCitizenLesson(d); }
  void TutorialAfterDefence(Game& game, bool stockNeeded) override { meta::TutorialAfterDefence(game, stockNeeded); }
  void TutorialManagementOpened(Game& game) override { meta::TutorialManagementOpened(game); }
  // This hook and the next are answered from the tech namespace, while the tutorial hooks around
  // them go to meta.
  void TutorialStorageOpened(Global& g) override { tech::TutorialStorageOpened(g); }
  void TutorialCitizenTabChosen(Global& g) override { tech::TutorialCitizenTabChosen(g); }
  void MapTutorialHints(Global& g, eng::Draw& d, double& t, double viewW) override {
    meta::MapTutorialHints(g, d, t, viewW);
  }
  void DrawSkipQuestion(eng::Draw& d) override { meta::DrawSkipQuestion(d); }
  // The country is passed on as a view, not a copy, so the caller's text must stay alive until the
  // call returns.
  bool TutorialCountryConfirmed(Game& game, std::string_view country) override {
    return meta::TutorialCountryConfirmed(game, country);
  }
  void TutorialNameFieldTapped(Global& g) override { meta::TutorialNameFieldTapped(g); }
  void TutorialNameFieldTimer(Global& g) override { meta::TutorialNameFieldTimer(g); }
  bool TutorialNameConfirmed(Game& game) override { return meta::TutorialNameConfirmed(game); }
  void TutorialMapViewMoved(Game& game, double viewLeft) override { meta::TutorialMapViewMoved(game, viewLeft); }
  void TutorialTurnEnded(Global& g) override { meta::TutorialTurnEnded(g); }
  void TutorialThreatAnswered(Game& game) override { meta::TutorialThreatAnswered(game); }
  void TutorialMapReleased(Global& g) override { meta::TutorialMapReleased(g); }
  void TutorialPinchedOut(Game& game, double viewW) override { meta::TutorialPinchedOut(game, viewW); }
  void TutorialZoomInKey(Global& g) override { meta::TutorialZoomInKey(g); }
  // The leading :: reaches the free function outside any namespace. Without it the name would find
  // this member and recurse, as with the other hooks forwarded this way.
  void CheckAchievementSc(Game& game) override { ::CheckAchievementSc(game); }
  econ::QuestAmount MakeQuestsSc(Game& game) override { return ::MakeQuestsSc(game); }
  // The maker has the type that MakeQuestsSc returns, and is passed by const reference, so it has
  // to outlive the call.
  void MakeConferenceSc(Game& game, const econ::QuestAmount& maker) override {
    remnant::MakeConferenceSc(game, maker);
  }
  bool QuestTargetTap(Game& game, int row) override { return quests::QuestTargetTap(game, row); }
  void ItemBagArrangeSc(Game& game) override { ::ItemBagArrangeSc(game); }
  void NavigationSc(const Global& g, eng::Draw& d) override { meta::NavigationSc(g, d); }
  void TutorialCompassUsed(Game& game) override { meta::TutorialCompassUsed(game); }
  // Takes the game apart, since the meta routine wants the globals and the settings store
  // separately. A global function of the same name taking a Game is declared in meta/diamond.h, so
  // the meta:: decides which one runs. A negative delta spends: -5 on a balance of 12 leaves and
  // stores 7.
  void UseDiamondSc(Game& game, double delta) override {
    meta::UseDiamondSc(game.global(), game.engine().ini(), delta);
  }
  void TradeFailSc(Game& game) override { ::TradeFailSc(game); }
  // The army is passed as const in the battle hooks, so a lesson can read its place or rank but
  // cannot change the army through this reference.
  void BattleTutorialArmyCreated(Game& game, const ArmyO& army) override {
    meta::BattleTutorialArmyCreated(game, army);
  }
  void BattleTutorialFirstFrame(Game& game, const ArmyO& army) override { meta::BattleTutorialFirstFrame(game, army); }
  void BattleTutorialSelected(Game& game, const ArmyO& army) override { meta::BattleTutorialSelected(game, army); }
  void BattleTutorialDoubleTap(Game& game) override { meta::BattleTutorialDoubleTap(game); }
  // A skill made ready by a double tap ends in one of two ways, expiry here or launch in the next
  // hook, and the lesson's step rule treats them as separate events.
  void BattleTutorialSkillExpired(Game& game) override { meta::BattleTutorialSkillExpired(game); }
  void BattleTutorialSkillLaunched(Game& game) override { meta::BattleTutorialSkillLaunched(game); }
  void BattleTutorialTaunt(Game& game) override { meta::BattleTutorialTaunt(game); }
  // Called per frame rather than per action, so the work behind it should stay cheap and must bear
  // being repeated.
  void BattleTutorialArmyFrame(Game& game, const ArmyO& army) override { meta::BattleTutorialArmyFrame(game, army); }
  void BattleTutorialMark(Global& g, const ArmyO& army, eng::Draw& d, double& t) override {
    meta::BattleTutorialMark(g, army, d, t);
  }
  void BattleTutorialClassTap(Game& game, bool backMark) override { meta::BattleTutorialClassTap(game, backMark); }
  void BattleTutorialBattleCreated(Game& game) override { meta::BattleTutorialBattleCreated(game); }
  // Unlike the armies, the controller is passed without const, so the lesson may change it during
  // its frame.
  void BattleTutorialControllerFrame(Game& game, SystemO_Battle& controller) override {
    meta::BattleTutorialControllerFrame(game, controller);
  }
  void BattleTutorialTipTimer(Game& game) override { meta::BattleTutorialTipTimer(game); }
  void BattleTutorialLineFinished(Game& game) override { meta::BattleTutorialLineFinished(game); }
  // The two flags are worked out by the caller: onField is false for a release on a battle button,
  // and commanderOrder tells whether the selected commander got an order. Both are plain bools, so
  // swapping them would still compile.
  void BattleTutorialRelease(Game& game, bool onField, bool commanderOrder) override {
    meta::BattleTutorialRelease(game, onField, commanderOrder);
  }
  void Navigation13SC(Game& game) override { meta::Navigation13SC(game); }
  void BattleTutorialHoldTap(Game& game) override { meta::BattleTutorialHoldTap(game); }
  void BattleTutorialStartTap(Game& game) override { meta::BattleTutorialStartTap(game); }
  void BattleTutorialUndo(Game& game) override { meta::BattleTutorialUndo(game); }
  void BattleTutorialUndoButtonFrame(Game& game) override { meta::BattleTutorialUndoButtonFrame(game); }
  void BattleTutorialBattleLeft(Game& game) override { meta::BattleTutorialBattleLeft(game); }
  // Interface drawing gets only the globals, while the field drawing below gets the whole game;
  // the two belong to different layers and must be called from their own draw passes.
  void BattleTutorialDrawGui(Global& g, eng::Draw& d) override { meta::BattleTutorialDrawGui(g, d); }
  void BattleTutorialDrawField(Game& game, eng::Draw& d) override { meta::BattleTutorialDrawField(game, d); }
  void TutorialBattleBoardRemoved(Game& game) override { meta::TutorialBattleBoardRemoved(game); }
  // The result has to be passed back, because the caller learns only from it how the routine
  // answered.
  bool AdAfterWonBattle(Game& game, double lands) override { return meta::AdAfterWonBattle(game, lands); }
  void TutorialQuestBoardOpened(Global& g) override { meta::TutorialQuestBoardOpened(g); }
  void TutorialQuestExplained(Global& g) override { meta::TutorialQuestExplained(g); }
  void TutorialQuestReached(Game& game) override { meta::TutorialQuestReached(game); }
  void TutorialQuestCompleted(Game& game) override { meta::TutorialQuestCompleted(game); }
  void TitleDialogueClosed(Game& game) override { meta::TitleDialogueClosed(game); }
  void TitleDialogueLeft(Global& g, double record) override { meta::TitleDialogueLeft(g, record); }
};

}  // namespace

// Each call makes a new object and the caller owns it. It is destroyed through a Hooks pointer, so
// Hooks needs a virtual destructor.
std::unique_ptr<Hooks> MakeHooks() { return std::make_unique<GameHooks>(); }
