#pragma once
// The army object of both sides, in its least form: it follows the creation
// protocol, sizes itself from its country's stock during deployment, walks
// to its ordered point, reads the tiles under it, strikes the nearest enemy
// army or the castle on each impact of the shared attack beat and dies at
// 0 will. Skills and formation keeping come with the armies' own build.
#include <optional>
#include <string>
#include <string_view>

#include "data/game.h"

struct Global;

class ArmyO : public GameObject {
 public:
  // As created.
  double OurV = 0, ArmyKindV = 1, BossV = 1;
  std::string ServiceIndexV1 = "-1", ServiceIndexV2 = "-1";
  std::string CountryV = "-1";
  // Each half's class values.
  std::string ClassUnitClassV1 = "-1", ClassUnitClassV2 = "-1", ClassSkillV1 = "-1";
  double OneHpV1 = 1, OneHpV2 = 1;
  double ShortDamageV1 = 0, ShortDamageV2 = 0, LongDamageV1 = 0, LongDamageV2 = 0;
  double LongAttackRangeV1 = 0, LongAttackRangeV2 = 0;
  double ClassBasicSpeedV = 1;
  NumberList ElementL1, ElementL2;
  // Troops and hit points.
  double MaxHpV_Function_Max1 = 0, MaxHpV_Function_Max2 = 0, PeopleV = 0, MaxHpV_People = 0;
  double MaxHpV1 = 0, HpV1 = 0, MaxHpV2 = 0, HpV2 = 0, MaxHpV = 0, HpV = 0;
  double OldSaveHpV = 0, NewSaveHpV = 0, NewSaveToopsNumberV = 0;
  NameList ArmyUnitL;
  NumberList ArmyUnitSkillL;
  double SwordsmenNumberV = 0, CavalryNumberV = 0, SpearmenNumberV = 0, ArchersNumberV = 0, WizardsNumberV = 0;
  // Orders and formation.
  double ArmyFormDistanceV = 20, ArmyDistanceKey = 0, ManualEndKey = 0, ControlKey = 0;
  double StartDirectionV = 0, MoveX = -1, MoveY = -1, StopKey = 1;
  // Fighting.
  double AttentionKey = 1, CastleAttackOnKey_Short = 0, CastleAttackOnKey_Long = 0;
  double AngleV_Adjust = 0, ShortAttackOnKey = 0, LongAttackOnKey = 0;
  double ArmyDistanceV = 20, AllyDistanceV = 20;
  eng::Handle AttackOID;
  double AttackAngleV = 0, DeffAngleV = 0, DamageV = 0;
  double ArmyInteractionScoreV = 0;  // focus score of the frame, read by nothing
  // Terrain under the army.
  double Tile1AltitudeV = 0, Tile1MapV = 0, TileV2 = 0, InfortKey = 0, TrapKey = 0, InForestKey = 0;
  double PreviousTile1XIndexV = -1, PreviousTile1YIndexV = -1;
  double BattleStartedKey = 0;   // 1 from its first battle frame
  double ImpactDoneKey = 0;      // 1 once this impact phase was struck
  double Boss0PressedKey = 0;    // a press began on this commander
  eng::Handle castleH;           // the castle, looked up once

  void onCreate() override;
  void onRemove(eng::RemoveCause cause) override;
  void onStep() override;
  void onPress() override;
  void onTap() override;
  void onDraw(eng::Draw& d) override;
  bool hitTest(double px, double py) const override;
  std::optional<double> scriptField(std::string_view name) const override;

  // Troops of a pool: ceil(pool / one soldier), an untouched pool giving back
  // exactly what it was made of despite float error.
  static double Troops(double hp, double oneHp);
  void UnitReadySc();

 private:
  void terrainStep();
  void battleStep();
  void strike();
  void walkTo(double tx, double ty, double speed);
  class Castle_BattleRO* castle();
};

// ---- Army services the battle uses ----
double AngleSC(double a);
// (2/7) |d| + 1 for an attacker at least as high as its target, else its inverse.
double AttackHpChangeAltitudeSc(double attackerAltitude, double targetAltitude);
// DamageV = min(0, attack angle - defence angle) of an attacker facing FACING
// at (ax, ay) against a target facing TFACING at (tx, ty); angles left in A and B.
double AttackSC(double ax, double ay, double facing, double tx, double ty, double tfacing, double* a = nullptr,
                double* b = nullptr);
// The point L beyond the target on the line from the army; at distance 0 the target itself.
double ExtrapolationSc(double a, double b, double L, double D);
// A move order to one army (skills come with the armies' own build).
void ArmyControlSc(ArmyO& army, double x, double y);
// Troops allotted to one half of class CLS; leaves PeopleV and MaxHpV_People on ARMY.
double ArmyHpSc(Global& g, ArmyO& army, std::string_view country, const HandleList& all, std::string_view cls);
// Creates an army by the protocol: global.OurV, ArmyKindV, BossV, ClassIndexTV1/2
// set, then created on "Instances". None when a class is not in "Class.txt".
eng::Handle MakeArmy(Game& game, double ourV, double kind, double boss, const std::string& front,
                     const std::string& back, double x, double y);

void RegisterArmyKinds(Game& game);
