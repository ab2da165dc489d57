#include "army/army.h"
#include "battle/battle.h"
#include "battle/service_button.h"
#include "engine/engine.h"

eng::RoomDef BattleRoomDef() {
  eng::RoomDef r;
  r.name = "BattleR";
  r.index = kRoomBattle;
  r.width = 368;
  r.height = 624;
  r.viewX = 10;
  r.viewY = 10;
  r.viewW = eng::kScreenW;
  r.viewH = eng::kScreenH;
  r.background = eng::MakeColour(60, 80, 50);
  r.tileLayers = {battle::Tiles1Def(), battle::Tiles2Def()};
  r.layers = {{kExtinctionLayer, 1500}, {kInstancesLayer, 1000}, {kCastleLayer, 900},  {kSkillEffectLayer, 850},
              {kGUILayerB2, 400},       {kGUILayerB1, 390},      {kGUILayer, 300},     {kGUILayerF1, 290},
              {kVictoryLayer, 100},     {kNavigationLayer, 50}};
  // The controller stands above the castle: its hit points are drawn there during deployment.
  // The skill screen is always there, for the player's double tap and the enemy's readying alike.
  r.instances = {{"SystemO_Battle", 304, 236, kSkillEffectLayer},
                 {"SkillScreenO", 170, 302, kSkillEffectLayer},
                 {"GUIDrawO", 0, 0, kGUILayerB2},
                 {"VictoryScreenO", 0, 0, kVictoryLayer}};
  return r;
}

void RegisterBattleKinds(Game& game) {
  eng::Engine& e = game.engine();
  RegisterArmyKinds(game);
  e.registerKind<SystemO_Battle>("SystemO_Battle");
  e.registerKind<Castle_BattleRO>("Castle_BattleRO");
  // The armies and the enemy command reach these two through their bases.
  e.nameBase<BattleControl, SystemO_Battle>();
  e.nameBase<CastleTarget, Castle_BattleRO>();
  e.registerKind<ServiceButton_BoardO>("ServiceButton_BoardO");
  e.registerKind<ServiceButtonO>("ServiceButtonO");
  e.registerKind<BattleStartButtonO>("BattleStartButtonO");
  e.registerKind<ResetBattleButtonO>("ResetBattleButtonO");
  e.registerKind<HoldButtonO>("HoldButtonO");
  e.registerKind<FormationButtonO>("FormationButtonO");
  e.registerKind<RetreatBattleButtonO>("RetreatBattleButtonO");
  e.registerKind<RetreatSelectionBoardO>("RetreatSelectionBoardO");
  e.registerKind<RetreatYesBoardO>("RetreatYesBoardO");
  e.registerKind<RetreatNoBoardO>("RetreatNoBoardO");
  e.registerKind<VictoryBoardO>("VictoryBoardO");
  e.registerKind<VictoryScreenO>("VictoryScreenO");
  e.registerKind<GUIDrawO>("GUIDrawO");
  e.addRoom(BattleRoomDef());
}
