#pragma once
// The battle room's object kinds: the controller, its buttons, the castle
// and the end of the battle.
#include <cmath>
#include <string>

#include "army/battle_room.h"
#include "battle/battle_field.h"
#include "battle/battle_rules.h"
#include "data/game.h"
#include "enemy/enemy_command.h"
#include "engine/particles.h"

// Layers of the battle room, back to front after the two tile layers.
// (The armies' own layers, kExtinctionLayer, kInstancesLayer and
// kSkillEffectLayer, are in army/battle_room.h.)
inline constexpr const char* kCastleLayer = "CastleLayer";
inline constexpr const char* kGUILayerB2 = "GUILayerB2";
inline constexpr const char* kGUILayerB1 = "GUILayerB1";
inline constexpr const char* kGUILayer = "GUILayer";
inline constexpr const char* kGUILayerF1 = "GUILayerF1";
inline constexpr const char* kVictoryLayer = "VictoryLayer";
inline constexpr const char* kNavigationLayer = "NavigationLayer";

// The battle controller. What the armies and the enemy command read of it
// (the castle's handle, the view's shake while the castle is attacked, the
// command's memory and the set-up values it reads) is in its bases,
// BattleControl (army/battle_room.h) and EnemyCommandControl
// (enemy/enemy_command.h).
class SystemO_Battle : public EnemyCommandControl {
 public:
  double ColorTimeV = 0, TileCheckID = 0, BattleStartKey = 0;
  double AllHpV = 0, AllEHpV = 0;
  int MyCountryID = -1, ECountryID = -1;
  std::string CountryCapitalCountryV = "-1";
  NameList TroopsClassIndexL, OcupationCountriesL;
  // Terrain inputs and results (TrenchKey is in EnemyCommandControl).
  double MapV = 1, GroundMapV = 1, AltitudeRangeV = 0, HillsNumberV = 0, ForestRateV = 0, SwampKey = 0,
         RiverV = 0, VolcanoKey = 0, MakeAltitudeRandomV = 0, MarginV = -1;
  double ShakeKey = 0;
  battle::Beat beat;
  bool fieldPressed = false;  // the current press began on the field, not on a battle button
  bool boardRaised = false;   // the battle has ended: the board is raised once, even after it goes

  void onCreate() override;
  void onRemove(eng::RemoveCause cause) override;
  void onTimer(int index) override;
  void onBeginFrame() override;
  void onPressAnywhere() override;
  void onHeldAnywhere() override;
  void onReleaseAnywhere() override;
  void onStep() override;
  void onDraw(eng::Draw& d) override;
  void onDrawGui(eng::Draw& d) override;
  bool hitTest(double, double) const override { return false; }
  std::optional<double> scriptField(std::string_view name) const override;

  // Whether room point (x, y) lies on a battle button or an open battle board.
  bool overBattleButton(double x, double y) const;
  // The end paths: troops returned once, the board raised once; the first fixes the result.
  void endBattle(double victory, bool returnEnemy, bool enemyGeneralsGain, bool ourGeneralsGain);

 private:
  void setUp();
  void cellSweep();
  void recordPath();
  void deployRelease(double x, double y);
  void deployHeld(double x, double y);
  void orderRelease(double x, double y);
  void endTest();
};

// The defender's castle. What the armies strike and read of it (its facing,
// its pools, its spacing, fort and terrain) is in its base CastleTarget
// (army/battle_room.h).
class Castle_BattleRO : public CastleTarget {
 public:
  int ownerRow = -1;
  std::string CountryCapitalCountryV = "-1";
  double HpRateV = 1, AttackRateV = 1, CastleLvV = 1, AttackV = 0, CastleHpRateV = 10000;
  double MaxHpV1 = 0, MaxHpV2 = 0, MaxHpV = 0, HpV = 0;
  double OldSaveHpV = 0, GetDamageV = 0;
  double LongAttackRangeI = 96, RotationSpeedV = 0.006;
  eng::Handle AttackEnemyID;
  double TileV1 = 0;
  double AttackOnKey = 0, ShortAttackedKey = 0, LongAttackedKey = 0, ShakeKey = 0, HpSaveKey = 1;
  double CastleBurnKey = 0, t = 0;
  bool attacker = true;  // the player attacks: the player's armies are its enemies
  eng::ParticleSystem dust{kSkillEffectLayer};  // thrown up while the castle is attacked
  int dustType = -1, dustEmitter = -1;

  void onCreate() override;
  void onStep() override;
  void onDraw(eng::Draw& d) override;
  std::optional<double> scriptField(std::string_view name) const override;
  // One frame's facing turn toward DIRECTION.
  static double Turn(double facing, double direction, double speed);
  void shootStep();
  void shownHp();
  void fallStep();
};

// The deployment bar and its class buttons.
class ServiceButton_BoardO : public GameObject {
 public:
  double width = 350, BoadMoveKey = 0, MovingKey = 0, XX = 0;
  void onCreate() override;
  void onStep() override;
  void onPress() override;
  void onReleaseAnywhere() override { MovingKey = 0; }
  void onLeave() override { MovingKey = 0; }
  bool hitTest(double px, double py) const override;
  void onDraw(eng::Draw&) override {}
};

class BattleStartButtonO : public GameObject {
 public:
  std::string CountryCapitalCountryV = "-1";
  void onCreate() override;
  void onStep() override;
  void onTap() override;
};

class ResetBattleButtonO : public GameObject {
 public:
  void onCreate() override;
  void onStep() override;
  void onTap() override;
};

// HOLD, close formation and retreat: each blocks field orders while the finger is over it.
class BattleMenuButton : public GameObject {
 public:
  double InMenuBattleKey = 0;
  void onEnter() override { InMenuBattleKey = 1; }
  void onLeave() override { InMenuBattleKey = 0; }
  void onRemove(eng::RemoveCause cause) override;

 protected:
  void join();
  void pin();
  double CameraMoveX = 0, CameraMoveY = 0;
};

class HoldButtonO : public BattleMenuButton {
 public:
  void onCreate() override;
  void onStep() override;
  void onTap() override;
  void onDraw(eng::Draw& d) override;
};

class FormationButtonO : public BattleMenuButton {
 public:
  void onCreate() override;
  void onStep() override;
  void onTap() override;
  void onDraw(eng::Draw& d) override;
};

class RetreatBattleButtonO : public BattleMenuButton {
 public:
  void onCreate() override;
  void onTap() override;
  void onDraw(eng::Draw& d) override;
};

class RetreatSelectionBoardO : public GameObject {
 public:
  eng::Handle yes, no;
  void onCreate() override;
  void onRemove(eng::RemoveCause cause) override;
  void onDraw(eng::Draw& d) override;
};

class RetreatYesBoardO : public GameObject {
 public:
  std::string CountryCapitalCountryV = "-1";
  void onCreate() override;
  void onStep() override;
  void onTap() override;
  void onDraw(eng::Draw& d) override;
};

class RetreatNoBoardO : public GameObject {
 public:
  void onCreate() override;
  void onStep() override;
  void onTap() override;
  void onDraw(eng::Draw& d) override;
};

// The end board: "Victory" or "Fail"; after a win two taps, else one.
class VictoryBoardO : public GameObject {
 public:
  double EndBattleKey = 0, CameraMoveX = 170, CameraMoveY = 223;
  void onCreate() override;
  void onRemove(eng::RemoveCause cause) override;
  void onDrawBegin(eng::Draw& d) override;
  void onTap() override;
  void onDrawGui(eng::Draw& d) override;
  bool hitTest(double, double) const override { return true; }
};

class VictoryScreenO : public GameObject {
 public:
  double t = 0, StopKey = 0;
  void onDraw(eng::Draw& d) override;
  bool hitTest(double, double) const override { return false; }
};

class GUIDrawO : public GameObject {
 public:
  void onDraw(eng::Draw& d) override;
  bool hitTest(double, double) const override { return false; }
};

// The battle room's definition: size, view, layers and tile layers.
eng::RoomDef BattleRoomDef();
void RegisterBattleKinds(Game& game);
