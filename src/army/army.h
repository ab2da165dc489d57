#pragma once
// The army object of both sides: a line army or a commander with two halves
// (front fields end in 1, back fields in 2), each with its own class, pool of
// hit points and soldier count. It sizes itself from its country's stock
// during deployment, keeps its line's formation, steers to its orders, picks
// melee and missile targets, strikes through the damage formula, reads the
// terrain under it, readies its skill on a double tap and draws itself.
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>

#include "army/army_formula.h"
#include "army/army_memo.h"
#include "data/class_sprites.h"
#include "data/game.h"
#include "engine/particles.h"

struct Global;
class CastleTarget;
class BattleControl;

class ArmyO final : public GameObject {
 public:
  // As created.
  double OurV = 0, ArmyKindV = 1, BossV = 1;
  std::string ServiceIndexV1 = "-1", ServiceIndexV2 = "-1";
  std::string CountryV = "-1";
  // Each half's class values.
  std::string ClassUnitClassV1 = "-1", ClassUnitClassV2 = "-1", ClassSkillV1 = "-1";
  std::string SpecialtyV1 = "-1", SpecialtyV2 = "-1", DirectV1 = "-1", DirectV2 = "-1", DrawClassV = "-1";
  double OneHpV1 = 1, OneHpV2 = 1;
  double PhysicalShortDamageV1 = 0, PhysicalShortDamageV2 = 0, PhysicalLongDamageV1 = 0, PhysicalLongDamageV2 = 0;
  double LongAttackRangeV1 = 0, LongAttackRangeV2 = 0, LongAttackRangeV = 0;
  double BasicSpeedV1 = 1, BasicSpeedV2 = 1, BasicSpeedV = 1, RawSpeedV = 1, StartSpeedV = 0, FinalSpeedV = 0;
  double RotationSpeedV = 0.002, ManeuverabilityV2 = 0.1;
  double ClassAdvantageTileV1_F1 = -1, ClassAdvantageTileV2_F1 = -1, ClassAdvantageTileV1_F2 = -1,
         ClassAdvantageTileV2_F2 = -1;
  double ClassDrawX1 = 0, ClassDrawY1 = 0, ClassDrawX2 = 0, ClassDrawY2 = 0, LSDrawSameKey = 0;
  NumberList ElementL1, ElementL2;
  army::ArmySprites pictures;
  // A numbered picture's sprite name ("S" and the number) as drawn through
  // D: interned in the engine's own Draw once for each number, so that a
  // frame's figures name their sprites without building a text; any other
  // Draw (whose names may not outlive it) gets the text.
  struct NamedPicture {
    int number = -1;
    eng::DrawName name;
  };
  NamedPicture bodyNames[2], projectileName;
  eng::DrawName pictureName(eng::Draw& d, NamedPicture& cached, int number);
  // The figures' fixed sprite names, interned in the engine's Draw at the
  // first drawing (another Draw's names are its own: see pictureName).
  struct FigureNames {
    eng::DrawName arms, cover, units, boss;
  };
  FigureNames figureNames;
  FigureNames figureNamesFor(eng::Draw& d);
  // Troops and hit points.
  double MaxHpV_Function_Max1 = 0, MaxHpV_Function_Max2 = 0, PeopleV = 0, MaxHpV_People = 0;
  double MaxHpV1 = 0, HpV1 = 0, MaxHpV2 = 0, HpV2 = 0, MaxHpV = 0, HpV = 0;
  double OldSaveHpV = 0, NewSaveHpV = 0, NewSaveToopsNumberV = 0, GetDamageV = 0, HpSaveKey = 1, ShakeKey = 0;
  double TroopNumberV1_Start = 0, TroopNumberV2_Start = 0;
  NameList ArmyUnitL;
  NumberList ArmyUnitSkillL;
  double SwordsmenNumberV = 0, CavalryNumberV = 0, SpearmenNumberV = 0, ArchersNumberV = 0, WizardsNumberV = 0;
  // Orders and formation.
  double ArmyFormDistanceV = 20, ArmyDistanceKey = 0, ManualEndKey = 0, ControlKey = 0, ArmyNumberV = -1;
  double StartDirectionV = 0, PlusAngleV = 0, MoveX = -1, MoveY = -1, StopKey = 1, FormationKey = 0;
  double OldAngleV = 0, NextAngleV = 0, HoldX = 0, HoldY = 0, PreviousX = 0, PreviousY = 0;
  double CollisionWidthV = 16, SScaleV = 1, DepthStartV = 1000;
  // Speed.
  double SpeedRateV = 1, SpeedRateV2 = 1, MeanSpeedRateV = 1, SpeedRateV_Tile1 = 1, SpeedRateV_Tile2 = 1,
         SpeedRateV_Tile1Altitude = 1, DirectionV_Adjust = 0;
  // Fighting.
  double AttentionKey = 1, VisibleKey = 1, AttackOnKey = 1, CastleAttackOnKey_Short = 0, CastleAttackOnKey_Long = 0;
  double AngleV_Adjust = 0, ShortAttackOnKey = 0, LongAttackOnKey = 0, ContactEnemyKey = 0, KillKey = 0;
  double ArmyDistanceV = 20, AllyDistanceV = 20, AIRangeAttackedKey = 0;
  eng::Handle AttackOID, OldAttackOID;
  double NewAttackKey = 1, AttackAngleV = 0, DeffAngleV = 0, DamageV = 0, FrontKey = 0, AttackV1Key = 1,
         AttackHp1Key = 1, MinAngleV = 360, MinEnemyIndexV = -1;
  double AttackDamageV = 0, UnitContributeV = 0, AttackDistanceRateV = 1, ArrowDistanceV = 0, ShortDrawKey = 0;
  double ArmyInteractionScoreV = 0;  // focus score of the frame, read by nothing
  // Terrain under the army.
  double TileV1 = 0, Tile1AltitudeV = 0, Tile1MapV = 0, TileV2 = 0, InfortKey = 0, TrapKey = 0, InForestKey = 0;
  double PreviousTile1XIndexV = -1, PreviousTile1YIndexV = -1, PreviousTile1AltitudeV = 0,
         OldPreviousTile1AltitudeV = -1;
  double BattleStartKey = 0;  // 1 from its first battle frame
  // Skill flags and the press.
  double SpecialSkillOnKey = 0, SpecialSkillReadyKey = 0, SpecialSkillIngKey = 0, SpecialSkillCheckKey = 0,
         SpecialSkillKey = 0, SpecialSkillEndKey = 0;
  double AiSkillTriggerKey = 0, AiSkillUseKey = 0, AiSkillUsingKey = 0, AiSkillTriggerEndKey = 0;
  double AIMoveingShotKey = 0;  // 1 = an enemy archer commander keeps moving while it shoots
  double AIForestMoveKey = 0;   // 1 = an enemy swordsmen commander bends its straight moves toward forest
  double SpecialSkillTauntKey = 0, SpecialSkillChargeKey = 0, SpecialSkillChargingKey = 0,
         SpecialSkillChargeEndKey = 0, SpecialSkillOnePointAttackKey = 0;
  eng::Handle SpecialSkillEnemyid;
  eng::Handle SpecialSkillCasterid;  // on a taunted army: the commander it marches on
  double SpecialSkillOnePointAttackRangeRateV = 1;  // 2 under a Crossfire focus
  // Fire-ball points still to land, and the same points kept as marks until the skill ends.
  NumberList SpecialSkillWizard_PositionXL, SpecialSkillWizard_PositionYL, SpecialSkillWizard_PositionXL_Draw,
      SpecialSkillWizard_PositionYL_Draw;
  double TileChangeX = -1, TileChangeY = -1;   // where the next fire ball lands
  double SpecialSkillWizardSubtractKey = 0;    // 1 once a fire ball of the running skill has landed
  double SpecialSkillStartX = 0, SpecialSkillStartY = 0;
  double SkillOkKey = 0, UnitSkillUseID = -1, Boss0PressKey = 0;
  std::string SkillUsedCountryNameV = "-1";
  double BattleDalogueKey = 0;
  std::string DialogueTextV;
  eng::Handle castleH;  // the castle, looked up once
  eng::ParticleSystem hits;  // the struck target's picture flying up, on the effect layer
  int hitType = -1, hitEmitter = -1;
  int auraTypes[3] = {-1, -1, -1}, auraEmitter = -1;  // cyan, blue (swordsmen), red (wizards casting)
  double navT = 0;  // the turn of the tutorial marker drawn on the army
  int gridSlot = -1;  // its entry in the frame's filing of armies (army_grid.h)
  // The frame's costly math, kept with its inputs (army_memo.h): the
  // soldiers' term of each half's hits by kind (melee or missile), the
  // distance to the target struck, the directions to the points it looks
  // at, the facing factor, the king's attack term, and the cosine and sine
  // of the angles it is drawn at.
  army::Memo<3, double> troopTermMemo[2][2];
  mutable army::DirectionMemo directionTo;
  army::Memo<4, double> distanceTo;  // from its target, for the hits
  army::Memo<1, double> facingFactorMemo, kingAttackMemo;
  mutable army::Memo<1, std::pair<double, double>, 3> cosSinMemo;
  // cos and sin of an angle in degrees, as std::cos(a * pi / 180) and std::sin(a * pi / 180).
  std::pair<double, double> cosSin(double degrees) const;

  void onCreate() override;
  void onRemove(eng::RemoveCause cause) override;
  void onStep() override;
  void onTimer(int index) override;
  void onPress() override;
  void onLeave() override;
  void onTap() override;
  void onDraw(eng::Draw& d) override;
  bool hitTest(double px, double py) const override;
  std::optional<double> scriptField(std::string_view name) const override;

  // Troops of a pool: ceil(pool / one soldier), an untouched pool giving back
  // exactly what it was made of despite float error.
  static double Troops(double hp, double oneHp);
  Global* shared() const { return &global(); }
  Game& owner() const { return game(); }  // for the free routines that act on an army
  double troops1() const { return Troops(HpV1, OneHpV1); }
  double troops2() const { return Troops(HpV2, OneHpV2); }
  void UnitReadySc();
  // Formation keeping inside one line army (run by the middle-out pass).
  void ArmyKind1Sc();
  // The speed rule on base speed B: FinalSpeedV, and the motion speed once started.
  void ArmySpeedSc(double b);
  // The facing factor and the normalised facing and motion direction.
  void SpeedRateSC();
  // The use test of a skill: a general of the front unit class held, not on water.
  void SkillUsePossibilitySc();
  // The unit half of that test alone: a general of the front unit class held.
  void SkillUnitSc();
  // The full reset of the skill flags.
  void SkillResetSc();
  // A failed skill: the full reset, the unit spent, the player's aim cleared.
  void SkillFailSc();
  // The penetration roll of a Charge (or Push, Taunt) against T.
  bool PenetrationRollSc(ArmyO& t);
  // Runs the effect of a firing Taunt, Push or Crossfire, or a Fire ball's
  // arrival step; false for Charge.
  bool fireSkill();
  // Empties the four fire-ball point lists; adds one point to the landing and mark lists.
  void clearFireBallPoints();
  void addFireBallPoint(double px, double py);
  // The sums of the generals' attack and hit points, kept with ArmyUnitL.
  double unitAttack();
  double unitHp();

  HandleList& ownAll();
  HandleList& ownLine();
  HandleList& foeAll();
  HandleList& foeLine();
  HandleList& foeBoss();

 private:
  void step();
  void placementStep();
  void firstBattleFrame();
  void mainWork();
  void afterWork();
  void JumpToPreviousSc();
  void ArmyControlStepSc();
  void turnStep();
  void attackStep();
  void castleAttack(CastleTarget& castle, bool attackerSide);
  void ArmyVSArmyAttackSc();
  void AttackShortSubSC(eng::Instance& target);
  void AttackDamageAllSc(int mode);
  void AttackOffSc(bool castle, bool shortKind);
  void AttackSCOn(const eng::Instance& target);
  // Spacing against the own side (OWN) or the other side.
  void SpreadindDistanceSC(bool own);
  void commanderMotion();
  void ArmyTileSc();
  void FormationArmyStartSc();
  bool inContact(const ArmyO& other) const;
  // One hit of half STRIKING on half STRUCK; TROOPS overrides the striking soldiers;
  // a trial (APPLY false) leaves the pool and gives the hit in AttackDamageV.
  double hitHalf(eng::Instance& target, int strikingHalf, int struckHalf, bool melee, double back, double mult,
                 double troops = -1, bool apply = true);
  CastleTarget* castle();
  void drawFigures(eng::Draw& d);
  void speech(eng::Draw& d);
  void refreshUnitSums();
  // Deployment: the generals of the battle order shared out among the side's armies.
  void shareGenerals(const NameList& order);
  NameList generalOrderL, generalClassL;  // the order last seen and the unit class of each of its generals
  std::size_t unitSumsSize = static_cast<std::size_t>(-1);
  double unitAttackSum = 0, unitHpSum = 0;
};

// The army an instance is, or none. ArmyO is final, so the exact type test
// answers what a dynamic_cast would without walking the class tree: the
// battle frame asks it many thousand times (every pair of armies, every hit).
inline ArmyO* AsArmy(eng::Instance* i) {
  return i && typeid(*i) == typeid(ArmyO) ? static_cast<ArmyO*>(i) : nullptr;
}
inline const ArmyO* AsArmy(const eng::Instance* i) {
  return i && typeid(*i) == typeid(ArmyO) ? static_cast<const ArmyO*>(i) : nullptr;
}
// The army under a handle, or none (engine.get<ArmyO>, by the test above).
inline ArmyO* ArmyAt(const eng::Engine& e, eng::Handle h) { return AsArmy(e.get(h)); }

// The skill screen: darkens the field to 78/255 over 39 frames while a skill
// is readied, and fades out when asked to end.
class SkillScreenO : public GameObject {
 public:
  int DarknessV = 0, FrameV = 0;
  void onCreate() override;
  void onStep() override;
  void onDraw(eng::Draw& d) override;
  bool hitTest(double, double) const override { return false; }
  std::optional<double> scriptField(std::string_view name) const override;
};

// ---- Army services the battle uses ----
double AngleSC(double a);
// (2/7) |d| + 1 for an attacker at least as high as its target, else its inverse.
double AttackHpChangeAltitudeSc(double attackerAltitude, double targetAltitude);
// DamageV = min(0, attack angle - defence angle) of an attacker facing FACING
// at (ax, ay) against a target facing TFACING at (tx, ty); angles left in A and B.
double AttackSC(double ax, double ay, double facing, double tx, double ty, double tfacing, double* a = nullptr,
                double* b = nullptr);
// The forest detour of a commander at (X, Y) heading straight for (MOVEX, MOVEY):
// the corner of a forest cell diagonally next to its own, within 45 degrees of
// the goal's direction (one in the row below wins over one above), else DIRECTION.
double ForestDetourSc(const eng::TileLayer& t2, double x, double y, double moveX, double moveY, double direction);
// The point L beyond the target on the line from the army; two equal points give the first.
double ExtrapolationSc(double a, double b, double L, double D);
// A readied skill starts: the ready expiry stops, the general it will spend
// is named and the time-out runs.
void SkillStartSc(ArmyO& army, const Global& g);
// A move order to one army: calls off a running skill, starts a readied one.
void ArmyControlSc(ArmyO& army, double x, double y);
// Troops allotted to one half of class CLS; leaves PeopleV and MaxHpV_People on ARMY.
double ArmyHpSc(Global& g, ArmyO& army, std::string_view country, const HandleList& all, std::string_view cls);
// Creates an army by the protocol: global.OurV, ArmyKindV, BossV, ClassIndexTV1/2
// set, then created on "Instances". None when a class is not in "Class.txt".
eng::Handle MakeArmy(Game& game, double ourV, double kind, double boss, const std::string& front,
                     const std::string& back, double x, double y);
// The middle-out order: floor(count / 2), then one below, one above, ...
int CountMiddleSc(int n, int count);
// The formation pass over both lines, at the beginning of every battle frame.
void ArmyRotationSc(Game& game);
// Draws the battle overlay of one side (bars, numbers, weapons, projectiles, ring).
void BattleOverlayDrawSc(Game& game, BattleControl& controller, eng::Draw& d, bool ours);

// The effects of "Taunt" and "Push", run inside the caster when its skill fires.
void SpecialSkillTauntUseSc(ArmyO& caster, const Global& g);
void SpecialSkillChargeUseSc(ArmyO& caster, const Global& g);
// The player's target tap at (PX, PY) for the aimed Taunt, Crossfire or Push.
void SkillArmyTargetSc(eng::Engine& e, Global& g, double px, double py);
// A missed target tap: the aiming commander walks to (PX, PY); a skill under
// way is called off without spending its general, a ready one stays ready.
void SkillCancelSc(Global& g, ArmyO& caster, double px, double py);
// The effect of "Crossfire", inside the caster: every army of its side with a
// living archer half within 96 shoots only at the target for 5 seconds.
void SpecialSkillArcherUseSc(ArmyO& caster, const Global& g);
// "Fire ball": take the next point and walk to 96 short of it (starting a ready skill).
void SpecialSkillWizardMoveSc(ArmyO& wizard, const Global& g);
// Arrival at a fire-ball goal: the ball lands one second later (timer 5).
void SpecialSkillWizardUseSc(ArmyO& wizard, const Global& g);
// One fire ball lands at (TileChangeX, TileChangeY) and may set the cell on fire.
void SpecialSkillWizardSubSc(ArmyO& wizard, Global& g);

// The top of an army's health bar and banner, less a small gap: where a
// speech bubble or a label over the army ends so that it covers neither.
double AboveHead(const ArmyO& a);
void RegisterArmyKinds(Game& game);
