#pragma once
// The battle room's object kinds: the controller, its buttons, the castle
// and the end of the battle.
#include <cmath>
#include <string>

#include "battle/battle_field.h"
#include "battle/battle_rules.h"
#include "data/game.h"
#include "enemy/enemy_memory.h"
#include "engine/particles.h"

// Layers of the battle room, back to front after the two tile layers.
inline constexpr const char* kExtinctionLayer = "ExtinctionLayer";
inline constexpr const char* kInstancesLayer = "Instances";
inline constexpr const char* kCastleLayer = "CastleLayer";
inline constexpr const char* kSkillEffectLayer = "SkillEffectLayer";
inline constexpr const char* kGUILayerB2 = "GUILayerB2";
// Half the castle picture's size: an army within it stands on the castle.
inline constexpr double kCastleHalfW = 28, kCastleHalfH = 28;
// Whether an army of collision width W at (X, Y) stands on the castle at (CX, CY).
inline bool StandsOnCastle(double x, double y, double w, double cx, double cy) {
  return std::fabs(cx - x) < kCastleHalfW + w / 2 && std::fabs(cy - y) < kCastleHalfH + w / 2;
}
inline constexpr const char* kGUILayerB1 = "GUILayerB1";
inline constexpr const char* kGUILayer = "GUILayer";
inline constexpr const char* kGUILayerF1 = "GUILayerF1";
inline constexpr const char* kVictoryLayer = "VictoryLayer";
inline constexpr const char* kNavigationLayer = "NavigationLayer";

// The battle controller.
class SystemO_Battle : public GameObject {
 public:
  double ColorTimeV = 0, TileCheckID = 0, OurPositionX = 180, BattleStartKey = 0;
  double AllHpV = 0, AllEHpV = 0;
  int MyCountryID = -1, ECountryID = -1, CountryCapitalIndexV = -1;
  std::string CountryCapitalCountryV = "-1";
  double ECastleLvV = 1, ECountryPeriodID = 0;
  NameList TroopsClassIndexL, OcupationCountriesL;
  // Terrain inputs and results.
  double MapV = 1, GroundMapV = 1, AltitudeRangeV = 0, HillsNumberV = 0, ForestRateV = 0, SwampKey = 0,
         RiverV = 0, VolcanoKey = 0, TrenchKey = 0, MakeAltitudeRandomV = 0, MarginV = -1;
  // Enemy command memory.
  NumberList AIHillXL, AIHillYL;
  NameList EnemyClassIndexL;
  HandleList AttentionArmyAllOL, AttentionArmyOL, AttentionBossArmyOL;
  double AIRiverProtectKey = 0, AICleverKey = 0, PointKey = 0, CenterAttackOnKey = 0, ReformationKey = 1;
  double Boss1_Center_XX = 170, Boss1_Center_YY = 272, EFormationMoveKey = 1, AISystemStartedKey = 0;
  double ShakeKey = 0;
  enemy::EnemyMemory ai;      // the enemy command's memory
  double AttackShakeKey = 0, AttackShakeFrameV = 0;  // the view's shake while the castle is attacked
  battle::Beat beat;
  eng::Handle castleH;         // the castle, made in the set-up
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

// The defender's castle.
class Castle_BattleRO : public GameObject {
 public:
  int ownerRow = -1;
  std::string CountryCapitalCountryV = "-1";
  double HpRateV = 1, AttackRateV = 1, CastleLvV = 1, AttackV = 0, CastleHpRateV = 10000;
  double MaxHpV1 = 0, MaxHpV2 = 0, HpV1 = 0, HpV2 = 0, MaxHpV = 0, HpV = 0;
  double OldSaveHpV = 0, NewSaveHpV = 0, OneHpV1 = 0, OneHpV2 = 0, GetDamageV = 0;
  double LongAttackRangeI = 96, RotationSpeedV = 0.006, AngleV_Adjust = 180;
  eng::Handle AttackEnemyID;
  eng::Handle SpecialSkillCasterid;  // a commander whose Taunt aimed at the castle; never read
  double TileV1 = 0, TileV2 = 0, Tile1MapV = 0, Tile1AltitudeV = 0;
  double ArmyDistanceV = 36, AllyDistanceV = 20, InfortKey = 0;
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

class ExtinctionO : public GameObject {
 public:
  void onCreate() override;
  void onStep() override;
  void onAnimationEnd() override;
};

// The battle room's definition: size, view, layers and tile layers.
eng::RoomDef BattleRoomDef();
void RegisterBattleKinds(Game& game);
