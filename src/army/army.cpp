/*
 * Runs the armies of a battle, from creation and placement through formation, movement, ground
 * effects, fighting and skills to removal, and darkens the screen for a skill. ArmyO::onStep is
 * the hub: placementStep sizes troops and shares out generals until the battle starts, mainWork
 * then turns, fights and moves, and afterWork records the position and shown losses for the next
 * frame. Armies find each other through handle lists in Global, which onCreate joins and onRemove
 * leaves. A blow lowers the target's pools at once, but the target removes itself later, in its
 * own mainWork.
 */
#include "army/army.h"
#include "army/battle_skills.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numbers>

#include "army/army_formula.h"
#include "army/focus_scores.h"
#include "battle/battle.h"
#include "economy/boards.h"
#include "economy/economy.h"
#include "economy/tables.h"
#include "army/focus_scores.h"
#include "engine/draw.h"
#include "engine/engine.h"

namespace {

constexpr double kDeg = 180 / std::numbers::pi;

double Dist(const eng::Instance& a, const eng::Instance& b) { return std::hypot(a.x - b.x, a.y - b.y); }

bool AnyCavalry(const ArmyO& a) { return a.ClassUnitClassV1 == "Cavalry" || a.ClassUnitClassV2 == "Cavalry"; }
// Both halves must fly for an army to ignore the ground altogether; one flying half, as AnyFlying
// tests, just changes the factors and lets it pass barricades.
bool Flying(const ArmyO& a) { return a.SpecialtyV1 == "Air" && a.SpecialtyV2 == "Air"; }
bool AnyFlying(const ArmyO& a) { return a.SpecialtyV1 == "Air" || a.SpecialtyV2 == "Air"; }

// There is one aim for the whole player side, so callers acting for either side test OurV first.
void ClearPlayerAim(Global& g) {
  g.SpecialSkillTargetid_Our = {};
  g.SpecialSkillTargetKey_Our = 0;
}

// Frames of a duration in seconds: fractional counts fire at the next whole frame.
double Frames(double f) { return std::ceil(f - 1e-9); }

}  // namespace

// ---------------------------------------------------------------- services

double AngleSC(double a) { return army::AngleSC(a); }

double AttackHpChangeAltitudeSc(double attackerAltitude, double targetAltitude) {
  return army::AttackHpChangeAltitudeSc(attackerAltitude, targetAltitude);
}

// A is how far the attacker's facing is off the target, B how far the target's facing is off the
// attacker. The result is 0 or negative: A = 0 with B = 180, a blow from straight behind, gives
// -180, while two armies facing each other give 0. Either angle may be asked for through the
// optional pointers.
double AttackSC(double ax, double ay, double facing, double tx, double ty, double tfacing, double* a, double* b) {
  const double D = army::Direction(ax, ay, tx, ty);
  const double A = army::SmallestAngle(facing, D), B = army::SmallestAngle(tfacing, AngleSC(D + 180));
  if (a) *a = A;
  if (b) *b = B;
  return std::min(0.0, A - B);
}

double ExtrapolationSc(double a, double b, double L, double D) { return army::ExtrapolationSc(a, b, L, D); }

// Moves a skill from ready to ordered. Timer 3, which would let the readiness lapse, is stopped,
// and timer 6 starts to cut off a skill that takes too long.
void SkillStartSc(ArmyO& army, const Global& g) {
  army.SpecialSkillIngKey = 1;
  army.SpecialSkillReadyKey = 0;
  army.SpecialSkillWizardSubtractKey = 0;
  army.stopTimer(3);
  // The general is remembered by name because positions in ArmyUnitL shift when others are erased.
  // An index of -1 is read as 0, and an empty list leaves "-1", which erases nothing unless a land
  // bears that name.
  const std::size_t k = static_cast<std::size_t>(std::max(0.0, army.UnitSkillUseID));
  army.SkillUsedCountryNameV = k < army.ArmyUnitL.size() ? army.ArmyUnitL[k] : "-1";
  army.setTimer(6, g.SkillCancelTimeV);
}

// One order does one thing to the skill: it cancels a skill under way, or else launches a ready
// one. The same order may then also set a new destination.
void ArmyControlSc(ArmyO& army, double x, double y) {
  Global& g = *army.shared();
  if (army.SpecialSkillIngKey == 1 || army.SpecialSkillKey == 1 || army.SpecialSkillCheckKey == 1) {
    army.SpecialSkillIngKey = army.SpecialSkillKey = army.SpecialSkillCheckKey = 0;
    // Only the player's own armies clear the player's aim: the enemy command
    // orders its commanders every pass.
    if (army.OurV == 1) ClearPlayerAim(g);
    // A fire ball already landed: the skill was used, its general is spent.
    if (army.SpecialSkillWizardSubtractKey == 1) {
      std::erase(army.ArmyUnitL, army.SkillUsedCountryNameV);
      army.stopTimer(5);
      army.clearFireBallPoints();
    }
    if (g.SpecialSkillScreenArmyOID == army.handle()) g.SpecialSkillScreenEndKey = 1;
  } else if (army.SpecialSkillReadyKey == 1) {
    SkillStartSc(army, g);
    if (army.OurV == 1) army.owner().hooks().BattleTutorialSkillLaunched(army.owner());
  }
  // An x of -1 means an order without a destination. An army being pushed or taunted keeps its
  // forced course, so its move point is left alone.
  if (army.SpecialSkillChargeKey == 0 && army.SpecialSkillTauntKey == 0 && x != -1) {
    army.ControlKey = 1;
    army.MoveX = x;
    army.MoveY = y;
    // A new march drops any fire ball still waiting, with its timer and both copies of its points.
    army.StopKey = 0;
    army.stopTimer(5);
    army.clearFireBallPoints();
  }
}

// A partly wounded troop still counts: 101 hit points at 10 each are 11 troops. The small
// subtraction stops rounding noise from adding one, and a zero, negative or NaN size gives 0
// rather than a division.
double ArmyO::Troops(double hp, double oneHp) {
  if (!(oneHp > 0) || hp <= 0) return 0;
  return std::ceil(hp / oneHp - 1e-7);
}

// Returns how many troops of CLS one army half receives, by splitting the side's stock evenly over
// the halves of that class. It also sets PeopleV and MaxHpV_People, which UnitReadySc reads right
// after the call.
double ArmyHpSc(Global& g, ArmyO& army, std::string_view country, const HandleList& all, std::string_view cls) {
  eng::Engine& e = army.engine();
  double stock = 0;
  if (army.OurV == 1 || g.MyCountryAttackKey == 1) {
    const int r = g.countryRow(country);
    if (r >= 0) {
      const CountryRow& row = g.OrvaneGameInforG[r];
      army.PeopleV = row.PeopleV;
      // A class the country lacks has no stock.
      stock = econ::At(row.TroopsL, econ::StockPos(row.TroopsClassIndexL, cls), 0.0);
    } else {
      army.PeopleV = 0;
    }
  } else {
    // Monsters have no country row, so both their people and their stock grow from the number of
    // defeats. With no defeats lv is 20, and PeopleV comes to about 2504.
    const double lv = g.MonsterArmyDefeatV + 20;
    army.PeopleV = 0.07 * std::pow(lv, 3.5);
    const econ::ClassRec* rec = econ::EconomyTables(g).klass(cls);
    stock = std::ceil(std::pow(lv, 1.9) * (rec ? rec->Increase : 0) / 30);
  }
  double halves = 0, people = 0;
  for (eng::Handle h : all) {
    const ArmyO* a = e.get<ArmyO>(h);
    if (!a) continue;
    // An army with the same class in front and back counts as two halves, so it draws two shares.
    halves += (a->ServiceIndexV1 == cls) + (a->ServiceIndexV2 == cls);
    // These are the shares last computed by each army, this one included, so the total follows
    // changes with a delay of up to one pass.
    people += a->MaxHpV_Function_Max1 + a->MaxHpV_Function_Max2;
  }
  army.MaxHpV_People = std::floor(people);
  // A stock of 1000 over three halves gives 333 each; the remainder is not handed out. The lower
  // bound of 1 avoids dividing by zero when no listed army has the class.
  return std::floor(stock / std::max(1.0, halves));
}

// The creation values travel through Global, where onCreate reads them. Both classes are checked
// before anything is written, and an unknown one gives an empty handle.
eng::Handle MakeArmy(Game& game, double ourV, double kind, double boss, const std::string& front,
                     const std::string& back, double x, double y) {
  Global& g = game.global();
  const econ::Tables& t = econ::EconomyTables(g);
  if (!t.klass(front) || !t.klass(back)) return {};
  g.OurV = ourV;
  g.ArmyKindV = kind;
  g.BossV = boss;
  g.ClassIndexTV1 = front;
  g.ClassIndexTV2 = back;
  return game.engine().create<ArmyO>(x, y, kInstancesLayer);
}

// Turns a counter into positions from the middle outwards. For a count of 5 the order is 2, 1, 3,
// 0, 4; for 4 it is 2, 1, 3, 0. Each position comes up once.
int CountMiddleSc(int n, int count) {
  const int s = n == 0 ? 0 : (n % 2 == 0 ? 1 : -1);
  return count / 2 + s * ((n + 1) / 2);
}

void ArmyRotationSc(Game& game) {
  Global& g = game.global();
  eng::Engine& e = game.engine();
  // The player's line pushing this frame skips formation keeping on both sides.
  for (HandleList* line : {&g.ArmyOL, &g.EnemyOL}) {
    const int count = static_cast<int>(line->size());
    // Working outwards from the middle means an army's inner neighbour has already been handled in
    // this pass, so speeds and directions spread from the centre to the ends.
    for (int n = 0; n < count; ++n) {
      const int k = CountMiddleSc(n, count);
      // The count was taken before the loop, so the position is checked again against the line as
      // it now stands.
      if (k < 0 || k >= static_cast<int>(line->size())) continue;
      if (ArmyO* a = e.get<ArmyO>((*line)[static_cast<std::size_t>(k)])) a->ArmyKind1Sc();
    }
  }
}

// ---------------------------------------------------------------- creation

HandleList& ArmyO::ownAll() { return OurV == 1 ? global().ArmyAllOL : global().EnemyAllOL; }
// These helpers return the live shared lists, so adding or erasing through them changes what other
// armies see.
HandleList& ArmyO::ownLine() { return OurV == 1 ? global().ArmyOL : global().EnemyOL; }
HandleList& ArmyO::foeAll() { return OurV == 1 ? global().EnemyAllOL : global().ArmyAllOL; }
HandleList& ArmyO::foeLine() { return OurV == 1 ? global().EnemyOL : global().ArmyOL; }
HandleList& ArmyO::foeBoss() { return OurV == 1 ? global().EnemyBossOL : global().ArmyBossOL; }

// Identity and side must be set first, since the class values, the country row and the lists
// joined all depend on them. The ground is read after the unit classes, because its effects depend
// on those.
void ArmyO::onCreate() {
  Global& g = global();
  BossV = g.BossV;
  OurV = g.OurV;
  ArmyKindV = g.ArmyKindV;
  HoldX = PreviousX = x;
  HoldY = PreviousY = y;
  if (OurV == 1) {
    CountryV = g.MyCountryV;
  } else if (g.MyCountryAttackKey == 1) {
    // The selected land may belong to a larger realm, so its capital's name is taken as the
    // opposing country.
    const int t = g.countryRow(g.SelectionCountryV);
    CountryV = t >= 0 ? g.OrvaneGameInforG[t].CapitalCountryV : "-1";
  } else {
    CountryV = "Monsters";
  }
  ServiceIndexV1 = g.ClassIndexTV1;
  ServiceIndexV2 = g.ClassIndexTV2;
  // Monsters pass CountryNumberV in place of a country's row, and the count of generals further
  // down leaves them out.
  const int row = OurV == 1 || g.MyCountryAttackKey == 1 ? g.countryRow(CountryV) : g.CountryNumberV;
  econ::ClassValues v1, v2;
  econ::ClassTransferSc(g, v1, ServiceIndexV1, row, &ElementL1, true);
  econ::ClassTransferSc(g, v2, ServiceIndexV2, row, &ElementL2, true);
  ClassUnitClassV1 = v1.UnitClassV;
  ClassUnitClassV2 = v2.UnitClassV;
  ClassSkillV1 = v1.SkillV;
  SpecialtyV1 = v1.SpecialtyV;
  SpecialtyV2 = v2.SpecialtyV;
  DirectV1 = v1.DirectV_In;
  DirectV2 = v2.DirectV_In;
  DrawClassV = v1.DrawClassV_In;
  LSDrawSameKey = v2.LSDrawSameKey;
  ClassDrawX1 = v1.ClassDrawX_In;
  ClassDrawY1 = v1.ClassDrawY_In;
  ClassDrawX2 = v2.ClassDrawX_In;
  ClassDrawY2 = v2.ClassDrawY_In;
  ClassAdvantageTileV1_F1 = v1.AdvantageTileV1;
  ClassAdvantageTileV1_F2 = v1.AdvantageTileV2;
  ClassAdvantageTileV2_F1 = v2.AdvantageTileV1;
  ClassAdvantageTileV2_F2 = v2.AdvantageTileV2;
  // Hit points per troop are divided by throughout the fighting, so a missing or zero value
  // becomes 1.
  OneHpV1 = v1.OneHpV > 0 ? v1.OneHpV : 1;
  OneHpV2 = v2.OneHpV > 0 ? v2.OneHpV : 1;
  PhysicalShortDamageV1 = v1.ClassPhysicalShortDamageV;
  PhysicalShortDamageV2 = v2.ClassPhysicalShortDamageV;
  PhysicalLongDamageV1 = v1.ClassPhysicalLongDamageV;
  PhysicalLongDamageV2 = v2.ClassPhysicalLongDamageV;
  LongAttackRangeV1 = v1.ClassRangeV;
  LongAttackRangeV2 = v2.ClassRangeV;
  BasicSpeedV1 = v1.ClassBasicSpeedV;
  BasicSpeedV2 = v2.ClassBasicSpeedV;
  ManeuverabilityV2 = v2.ManeuverabilityV;
  AttackOID = {};

  // True for the player's armies when the player attacks, and for the other side when the player
  // does not. The attacking side faces 0, the defending side 180.
  const bool attackerSide = (OurV == 1) == (g.MyCountryAttackKey == 1);
  StartDirectionV = PlusAngleV = attackerSide ? 0 : 180;
  direction = imageAngle = AngleV_Adjust = StartDirectionV;
  ownAll().push_back(handle());
  // The two halves march together, so the slower one sets the pace.
  BasicSpeedV = RawSpeedV = std::min(BasicSpeedV1, BasicSpeedV2);
  FormationKey = 0;
  if (ArmyKindV == 1) {
    // Archers do not hold a closed front; ArmyKind1Sc keeps this key at 0 for them too.
    FormationKey = ClassUnitClassV1 == "Archers" ? 0 : 1;
    ownLine().push_back(handle());
    // The army has just joined the line, so its number is the last position.
    ArmyNumberV = static_cast<double>(ownLine().size() - 1);
    ArmyDistanceV = 20;
    StartSpeedV = BasicSpeedV;
    StopKey = 0;
    RotationSpeedV = 0.002;
    CollisionWidthV = 16;
  } else {
    // A commander turns with the back half's "Maneuverability".
    RotationSpeedV = ManeuverabilityV2;
    // A commander takes its own orders and stands still until ArmyControlSc gives it a destination
    // and clears StopKey.
    ControlKey = 1;
    ArmyDistanceV = 32;
    StartSpeedV = 0;
    StopKey = 1;
    (OurV == 1 ? g.ArmyBossOL : g.EnemyBossOL).push_back(handle());
    CollisionWidthV = 24;
    AIForestMoveKey = g.AIForestMoveKey == 1 && OurV == 0 && ClassUnitClassV1 == "Swordsmen" ? 1 : 0;
  }
  ArmyFormDistanceV = ArmyDistanceV;
  if (ArmyKindV == 1) ArmyFormDistanceV = 20;

  pictures = army::CreationSprites(ServiceIndexV1, ServiceIndexV2);
  sprite = army::PictureName(pictures.own);
  imageIndex = 0;
  imageSpeed = 0;

  // Generals of each unit class in the battle order.
  if (row >= 0 && (OurV == 1 || g.MyCountryAttackKey == 1)) {
    // Counts how many generals of each unit class the country has; shareGenerals uses these
    // figures to work out how many one army may hold. A class without a record is taken as a unit
    // class name itself.
    for (const std::string& land : g.OrvaneGameInforG[row].UnitsOrderBattleL) {
      const econ::UnitInfo u = econ::UnitBasicInforSc(g, g.countryRow(land));
      const econ::ClassRec* rec = econ::EconomyTables(g).klass(u.ClassIndexV);
      const std::string uc = rec ? rec->UnitClass : u.ClassIndexV;
      SwordsmenNumberV += uc == "Swordsmen";
      CavalryNumberV += uc == "Cavalry";
      SpearmenNumberV += uc == "Spearmen";
      ArchersNumberV += uc == "Archers";
      WizardsNumberV += uc == "Wizards";
    }
  }
  ArmyTileSc();
  // Starting with equal altitudes keeps the first comparison from seeing a slope.
  PreviousTile1AltitudeV = Tile1AltitudeV;
  // Hit particles: a picture of the target flying up from it and falling back.
  eng::ParticleType t;
  t.shape = eng::ParticleType::Shape::Sprite;
  t.sprite = sprite;
  t.sizeMin = 0.1, t.sizeMax = 0.5, t.sizeIncr = -0.0001, t.sizeWiggle = 0.01;
  t.alphas = {0.5, 1, 0};
  t.lifeMin = 0.8 * g.BattleFps, t.lifeMax = g.BattleFps;
  t.speedMin = t.speedMax = 8, t.speedIncr = -0.04;
  t.dirMin = 80, t.dirMax = 100, t.dirWiggle = 1;
  t.spinWiggle = 0.2;
  t.gravity = 0.52, t.gravityDir = 270;
  hits = eng::ParticleSystem(kSkillEffectLayer);
  hitType = hits.addType(t);
  hitEmitter = hits.addEmitter({x - 16, y - 16, x + 16, y + 16, eng::ParticleEmitter::Region::Ellipse,
                                eng::ParticleEmitter::Spread::Gaussian});
  // The skill aura presets.
  for (int k = 0; k < 3; ++k) {
    // Three looks: 0 cyan as the default, 1 blue for Swordsmen, 2 red for Wizards whose skill is
    // running. mainWork picks one by this index.
    eng::ParticleType a;
    a.shape = eng::ParticleType::Shape::Disk;
    a.sizeMin = 0.1 * 8, a.sizeMax = 0.05 * 8, a.sizeIncr = -0.0001, a.sizeWiggle = 0.01;
    const eng::Colour c = k == 0 ? eng::MakeColour(0, 255, 255) : k == 1 ? eng::MakeColour(0, 0, 255) : eng::kRed;
    a.colours = {c, c, c};
    a.alphas = k == 2 ? std::array<double, 3>{0.5, 1, 0.1} : std::array<double, 3>{0.5, 0.4, 0};
    a.lifeMin = a.lifeMax = (k == 2 ? 0.6 : 1) * g.BattleFps;
    a.speedMin = k == 2 ? 2.6 : 1.2, a.speedMax = k == 2 ? 3 : 1.2, a.speedWiggle = k == 2 ? 0.2 : 0.02;
    a.dirWiggle = k == 2 ? 3 : 1;
    a.spinWiggle = 5;
    a.additive = true;
    auraTypes[k] = hits.addType(a);
  }
  auraEmitter = hits.addEmitter({x - CollisionWidthV / 2, y - CollisionWidthV / 2, x + CollisionWidthV / 2,
                                 y + CollisionWidthV / 2, eng::ParticleEmitter::Region::Ellipse,
                                 eng::ParticleEmitter::Spread::Rim});
  DepthStartV = depth;
  // Armies lower on the screen get a smaller depth; the creation depth is kept because onStep
  // applies the same formula every frame.
  depth = DepthStartV - 0.1 * y;
  game().hooks().BattleTutorialArmyCreated(game(), *this);
}

void ArmyO::refreshUnitSums() {
  // The sums are kept from hit to hit and worked out again when the number of generals held
  // differs from the number last summed.
  if (unitSumsSize == ArmyUnitL.size()) return;
  const Global& g = global();
  unitAttackSum = unitHpSum = 0;
  for (const std::string& name : ArmyUnitL) {
    const int r = g.countryRow(name);
    if (r < 0) continue;
    const econ::UnitInfo u = econ::UnitBasicInforSc(g, r);
    unitAttackSum += u.AttackV;
    unitHpSum += u.HpV;
  }
  unitSumsSize = ArmyUnitL.size();
}

double ArmyO::unitAttack() {
  refreshUnitSums();
  return unitAttackSum;
}

double ArmyO::unitHp() {
  refreshUnitSums();
  return unitHpSum;
}

// The first part unhooks the army from lists, presses, aim and skill screen whatever the cause, so
// no shared state still names it. The lists must be cleaned before the size test below, which
// counts the armies left.
void ArmyO::onRemove(eng::RemoveCause cause) {
  Global& g = global();
  if (BattleDalogueKey == 1) g.BattleDalogueKey = 0;
  if (g.SpecialSkillScreenArmyOID == handle()) g.SpecialSkillScreenEndKey = 1;
  const bool lineArmy = ArmyKindV == 1;
  for (HandleList* l : {&g.ArmyAllOL, &g.ArmyOL, &g.ArmyBossOL, &g.EnemyAllOL, &g.EnemyOL, &g.EnemyBossOL})
    std::erase(*l, handle());
  if (g.PressID == handle()) {
    g.PressKey1 = 0;
    g.PressID = {};
    g.PressKey2 = 0;
  }
  if (g.SpecialSkillTargetid_Our == handle()) ClearPlayerAim(g);
  // The battle's own consequences follow only a fall in battle, never the
  // room's end or a restart.
  if (cause != eng::RemoveCause::Destroy || g.BattleStartKey != 1) return;
  // Asks the enemy command for a new plan when a commander falls or a line is down to one army or
  // none.
  if (!lineArmy || ownLine().size() <= 1) g.AIOperationKey = 1;
  // Losing the main commander halves its side's will; mainWork empties every army of a side whose
  // will reaches 0.
  if (BossV == 0) (OurV == 1 ? g.WillV : g.EWillV) /= 2;
  engine().create<ExtinctionO>(x, y, kExtinctionLayer);
  // Its generals leave the battle order (a monster army has none).
  if (OurV == 1 || g.MyCountryAttackKey == 1)
    if (CountryRow* row = g.country(CountryV))
      for (const std::string& land : ArmyUnitL) std::erase(row->UnitsOrderBattleL, land);
}

// Works out troops, hit points and generals afresh. placementStep calls it every frame, so the
// shares adapt while armies are added or taken away.
void ArmyO::UnitReadySc() {
  Global& g = global();
  const HandleList& all = ownAll();
  auto half = [&](const std::string& cls, double& fnMax, double oneHp, double& maxHp, double& hp, double& start) {
    fnMax = ArmyHpSc(g, *this, CountryV, all, cls);
    // If the side's total is above the country's people, every share shrinks in proportion: a
    // share of 300 with 1000 people for a total of 2000 becomes 150.
    double troops = MaxHpV_People > PeopleV && MaxHpV_People > 0 ? std::floor(fnMax * PeopleV / MaxHpV_People) : fnMax;
    // The main commander gets at least one troop in each half, even for a class with no stock.
    if (BossV == 0) troops = std::max(1.0, troops);
    maxHp = hp = troops * oneHp;
    start = troops;
  };
  half(ServiceIndexV1, MaxHpV_Function_Max1, OneHpV1, MaxHpV1, HpV1, TroopNumberV1_Start);
  half(ServiceIndexV2, MaxHpV_Function_Max2, OneHpV2, MaxHpV2, HpV2, TroopNumberV2_Start);
  // All saved values start equal, so no loss is shown before the first blow.
  MaxHpV = HpV = OldSaveHpV = NewSaveHpV = MaxHpV1 + MaxHpV2;
  NewSaveToopsNumberV = troops1() + troops2();
  // Monster armies have no generals.
  if (OurV == 1 || g.MyCountryAttackKey == 1)
    if (const CountryRow* row = g.country(CountryV)) shareGenerals(row->UnitsOrderBattleL);
}

namespace {

bool Holds(const ArmyO& a, const std::string& land) {
  return std::find(a.ArmyUnitL.begin(), a.ArmyUnitL.end(), land) != a.ArmyUnitL.end();
}

// Moves a general between armies. ArmyUnitL and ArmyUnitSkillL run in parallel, so the same
// position is erased from both. The receiver does not take a second copy, and nothing happens if
// the giver does not hold the land.
void Give(ArmyO& from, ArmyO& to, const std::string& land) {
  const auto at = std::find(from.ArmyUnitL.begin(), from.ArmyUnitL.end(), land);
  if (at == from.ArmyUnitL.end()) return;
  const std::size_t k = static_cast<std::size_t>(at - from.ArmyUnitL.begin());
  from.ArmyUnitL.erase(at);
  if (k < from.ArmyUnitSkillL.size()) from.ArmyUnitSkillL.erase(from.ArmyUnitSkillL.begin() + static_cast<std::ptrdiff_t>(k));
  if (!Holds(to, land)) {
    to.ArmyUnitL.push_back(land);
    to.ArmyUnitSkillL.push_back(0);
  }
}

}  // namespace

// Each army runs this for itself and claims generals whose unit class matches one of its halves.
// Unheld ones are taken while there is room; held ones pass from line armies to commanders, or
// inwards along the line. Repeated placement frames let the shares settle.
void ArmyO::shareGenerals(const NameList& order) {
  Global& g = global();
  eng::Engine& e = engine();
  // Looking up the unit classes is kept to the frames in which the battle order differs from the
  // saved one.
  if (generalOrderL != order) {
    generalOrderL = order;
    generalClassL.clear();
    for (const std::string& land : order) {
      const econ::UnitInfo u = econ::UnitBasicInforSc(g, g.countryRow(land));
      const econ::ClassRec* rec = econ::EconomyTables(g).klass(u.ClassIndexV);
      generalClassL.push_back(rec ? rec->UnitClass : u.ClassIndexV);
    }
  }
  // The main commander holds the first general of the order.
  if (BossV == 0 && !order.empty() && !Holds(*this, order.front())) {
    ArmyUnitL.push_back(order.front());
    ArmyUnitSkillL.push_back(0);
  }
  const HandleList& all = ownAll();
  const HandleList& line = ownLine();
  const double middle = std::floor(static_cast<double>(line.size()) / 2);
  auto linePos = [&](eng::Handle h) {
    const auto at = std::find(line.begin(), line.end(), h);
    // Commanders are not in the line and get -1, which the inward exchange below rejects.
    return at == line.end() ? -1.0 : static_cast<double>(at - line.begin());
  };
  const double ownPos = linePos(handle());
  for (std::size_t i = 0; i < order.size(); ++i) {
    const std::string& land = order[i];
    const std::string& uc = generalClassL[i];
    if (uc != ClassUnitClassV1 && uc != ClassUnitClassV2) continue;
    const double G = uc == "Swordsmen" ? SwordsmenNumberV
                     : uc == "Cavalry"  ? CavalryNumberV
                     : uc == "Spearmen" ? SpearmenNumberV
                     : uc == "Archers"  ? ArchersNumberV
                     : uc == "Wizards"  ? WizardsNumberV
                                        : -1;
    if (G < 0) continue;
    double H = 0;
    for (eng::Handle h : all)
      if (const ArmyO* a = e.get<ArmyO>(h)) H += (a->ClassUnitClassV1 == uc) + (a->ClassUnitClassV2 == uc);
    if (H <= 0) continue;
    // H counts halves, so H / 2 is the number of whole armies' worth of that class. Five generals
    // over four halves give 5 / 2, rounded up to 3.
    const double cap = std::ceil(G / (H / 2));
    // An excess shrinks by one for each matching general visited, from the end of the list. The
    // dropped general is then free for another army.
    if (static_cast<double>(ArmyUnitL.size()) > cap) {
      ArmyUnitL.pop_back();
      if (ArmyUnitSkillL.size() > ArmyUnitL.size()) ArmyUnitSkillL.pop_back();
    }
    if (Holds(*this, land)) continue;
    bool held = false;
    for (eng::Handle h : all)
      if (const ArmyO* a = e.get<ArmyO>(h); a && a != this && Holds(*a, land)) held = true;
    if (!held) {
      if (static_cast<double>(ArmyUnitL.size()) < cap) {
        ArmyUnitL.push_back(land);
        ArmyUnitSkillL.push_back(0);
      }
      continue;
    }
    // A commander takes it from the line; a line army from one farther out.
    for (eng::Handle h : all) {
      ArmyO* a = e.get<ArmyO>(h);
      if (!a || a == this || a->ArmyKindV != 1 || !Holds(*a, land)) continue;
      if (ArmyKindV == 2) {
        // The loop goes on after a transfer, so the commander also strips the land from any
        // further line army holding it; Give still adds it just once.
        if (Holds(*this, land) || static_cast<double>(ArmyUnitL.size()) < cap) Give(*a, *this, land);
      } else if (ownPos >= 0 && std::fabs(middle - ownPos) < std::fabs(middle - linePos(h)) &&
                 static_cast<double>(ArmyUnitL.size()) < cap) {
        // Nearer must be strictly nearer, so two armies at equal distance do not trade a general
        // back and forth. In a line of five, position 1 takes from position 4 but not from
        // position 3.
        Give(*a, *this, land);
        break;
      }
    }
  }
}

// ---------------------------------------------------------------- the frame

void ArmyO::onStep() {
  ArmyInteractionScoreV = 0;  // the focus score is the frame's own
  Global& g = global();
  depth = DepthStartV - 0.1 * y;
  // After the result is known the army freezes and skips the rest of the frame, including the
  // update of its shown hit points.
  if (g.VictoryBoardKey != 0) {
    speed = 0;
    path.clear();
    return;
  }
  if (g.BattleStartKey == 0) {
    placementStep();
    // Placement can remove this army, so its existence is checked before its members are used
    // again.
    if (!engine().exists(handle())) return;
  } else if (BattleStartKey == 0) {
    // The shared key says the battle runs; the army's own key is still 0 in its first such frame,
    // which makes this happen once per army.
    firstBattleFrame();
  }
  if (g.BattleStartStepV >= 2) {
    mainWork();
    if (!engine().exists(handle())) return;
    if (ArmyKindV == 2) game().hooks().BattleTutorialArmyFrame(game(), *this);
  }
  afterWork();
}

void ArmyO::placementStep() {
  Global& g = global();
  if (OurV == 1) {
    const double s = g.BattleStartStepV;
    // The player's armies with BossV 0, 1, 2 and 3 are removed while the start step is 0, 1, 3 and
    // 4 respectively.
    if ((BossV == 0 && s == 0) || (BossV == 1 && s == 1) || (BossV == 2 && s == 3) || (BossV == 3 && s == 4)) {
      engine().destroy(handle());
      return;
    }
  }
  UnitReadySc();
  HpV = HpV1 + HpV2;
  // An army without a single hit point has no troops to place and leaves at once.
  if (HpV < 1) {
    engine().destroy(handle());
    return;
  }
  // The margin is half an army's spacing, 10 for the line and 16 for commanders. Enemy armies
  // closer than that to the top or bottom edge are removed.
  const double bound = ArmyKindV == 1 ? 10 : 16;
  if (OurV == 0 && (y < g.BattleControlTopV + bound || y > g.BattleControlBottomV - bound)) engine().destroy(handle());
}

void ArmyO::firstBattleFrame() {
  Global& g = global();
  speed = StartSpeedV;
  BattleStartKey = 1;
  game().hooks().BattleTutorialFirstFrame(game(), *this);
  // Placement has ended, so the sharing no longer runs. The main commander takes every general
  // that no army of its side holds, whatever the class and without a cap. Monsters have none.
  if (BossV != 0 || !(OurV == 1 || g.MyCountryAttackKey == 1)) return;
  const CountryRow* row = g.country(CountryV);
  if (!row) return;
  for (const std::string& name : row->UnitsOrderBattleL) {
    bool held = false;
    for (eng::Handle h : ownAll())
      if (const ArmyO* a = engine().get<ArmyO>(h))
        held = held || std::find(a->ArmyUnitL.begin(), a->ArmyUnitL.end(), name) != a->ArmyUnitL.end();
    if (!held) {
      ArmyUnitL.push_back(name);
      ArmyUnitSkillL.push_back(0);
    }
  }
}

// Undoes a move that left the field by returning to the position saved at the end of the last
// frame. At the side limits, 345 and 10, the marching direction is turned back inwards as well.
void ArmyO::JumpToPreviousSc() {
  const Global& g = global();
  if (y < g.BattleControlTopV + ArmyDistanceV / 2 || y > g.BattleControlBottomV - ArmyDistanceV / 2) {
    x = PreviousX;
    y = PreviousY;
  }
  if (x > 345) {
    StartDirectionV = 180;
    x = PreviousX;
    y = PreviousY;
  }
  if (x < 10) {
    x = PreviousX;
    y = PreviousY;
    StartDirectionV = 0;
  }
  // On hold, line armies are pinned to their hold point. A side's own push lifts it, 1 for the
  // player's and -1 for the enemy's, and so does a taunt or push skill acting on the army.
  if (ArmyKindV == 1 && SpecialSkillTauntKey == 0 && SpecialSkillChargeKey == 0) {
    if (OurV == 1 && g.OurHoldKey == 1 && g.AttackPushKey != -1) x = HoldX, y = HoldY;
    if (OurV == 0 && g.EnemyHoldKey == 1 && g.AttackPushKey != 1) x = HoldX, y = HoldY;
  }
}

void ArmyO::ArmyControlStepSc() {
  const Global& g = global();
  if (SpecialSkillChargeKey == 1) {
    direction = army::Direction(x, y, MoveX, MoveY);
    // Within 8 units the push has arrived; ArmySpeedSc turns this key into a stop and the end of
    // the push.
    if (std::hypot(MoveX - x, MoveY - y) < 8) SpecialSkillChargingKey = 1;
    return;
  }
  const NumberList& xs = OurV == 1 ? g.OurArmyPositionXL_Move : g.EnemyArmyPositionXL_Move;
  const NumberList& ys = OurV == 1 ? g.OurArmyPositionYL_Move : g.EnemyArmyPositionYL_Move;
  const double side = OurV == 1 ? g.FreeMoveKey : g.EFreeMoveKey;
  // The position lists hold one place per line army, indexed by its number. Without a place for it
  // in both lists the army gives up manual control.
  if (ArmyNumberV >= 0 && static_cast<double>(std::min(xs.size(), ys.size())) > ArmyNumberV) {
    const std::size_t k = static_cast<std::size_t>(ArmyNumberV);
    // The 3-unit tolerance stops an army from trembling around its place.
    if (std::hypot(xs[k] - x, ys[k] - y) > 3) {
      direction = army::Direction(x, y, xs[k], ys[k]);
      // With the side's free-move key at 0 the army takes manual control; otherwise ControlKey
      // keeps its value and just the mark of arrival is withdrawn.
      if (side == 0) ControlKey = 1;
      else ManualEndKey = 0;
    } else {
      ManualEndKey = 1;
      ControlKey = 0;
    }
  } else {
    ControlKey = 0;
  }
}

void ArmyO::SpeedRateSC() {
  AngleV_Adjust = AngleSC(imageAngle);
  DirectionV_Adjust = AngleSC(direction);
  // Lifts the heading above the facing so their difference does not come out negative: facing 350
  // with heading 10 becomes 370 - 350 = 20.
  if (AngleV_Adjust > DirectionV_Adjust) DirectionV_Adjust += 360;
  SpeedRateV = army::FacingFactor(DirectionV_Adjust - AngleV_Adjust);
}

void ArmyO::turnStep() {
  imageAngle = AngleV_Adjust = army::TurnStep(imageAngle, direction, RotationSpeedV);
}

// Multiplies the base speed by the facing factor and by the contact, line and ground factors, and
// writes the result to speed. It also starts and ends a Charge and stops a finished push, so
// calling it can change the skill state.
void ArmyO::ArmySpeedSc(double b) {
  const Global& g = global();
  SpeedRateSC();
  MeanSpeedRateV = ArmyKindV == 1 ? (OurV == 1 ? g.MeanSpeedRateV : g.EMeanSpeedRateV) : 1;
  const bool charge = ClassSkillV1 == "Charge";
  // An ordered Charge breaks out once the facing factor exceeds 1.03. The starting point is kept
  // because a failed charge is thrown back to it.
  if (SpecialSkillCheckKey == 1 && charge && SpeedRateV > 1.03) {
    SpecialSkillKey = 1;
    SpecialSkillStartX = x;
    SpecialSkillStartY = y;
    SpecialSkillIngKey = SpecialSkillCheckKey = 0;
  }
  // A Charge runs for twice the army's spacing, which is 64 units for a commander.
  if (SpecialSkillKey == 1 && charge &&
      std::hypot(x - SpecialSkillStartX, y - SpecialSkillStartY) > 2 * ArmyDistanceV) {
    SpecialSkillKey = 0;
    SpecialSkillEndKey = 1;
    stopTimer(6);
  }
  // The facing factor is left out here: charges and pushes use fixed base speeds of 8 and 10,
  // slowed by ground and contact but not by turning.
  const double T = SpeedRateV2 * MeanSpeedRateV * SpeedRateV_Tile2 * SpeedRateV_Tile1 * SpeedRateV_Tile1Altitude;
  if (SpecialSkillChargeKey == 1) {
    if (SpecialSkillChargingKey == 1) {
      FinalSpeedV = 0;
      SpecialSkillChargeEndKey = 1;
      stopTimer(8);
    } else {
      FinalSpeedV = 10 * T;
    }
  } else if (SpecialSkillKey == 1 && charge) {
    FinalSpeedV = 8 * T;
  } else {
    FinalSpeedV = b * SpeedRateV * T;
  }
  // A broken factor would otherwise spread through speed into the position.
  if (!std::isfinite(FinalSpeedV)) FinalSpeedV = 0;
  if (BattleStartKey == 1) {
    FinalSpeedV = army::FloorSpeed(FinalSpeedV, g.BattleFps, BossV == 1 && g.FomationReadyKey == 1);
    speed = FinalSpeedV;
  }
  // An army following a path moves by pathSpeed, so both speeds must agree.
  if (!path.empty()) pathSpeed = FinalSpeedV;
}

void ArmyO::FormationArmyStartSc() {
  direction = StartDirectionV;
  RawSpeedV = global().FomationReadyKey == 0 ? BasicSpeedV : 0;
}

// Keeps a line army in formation. The middle one sets the direction, the ends follow their single
// neighbour and the others watch both. ArmyRotationSc calls this from the middle outwards, and the
// choices made here end in ArmySpeedSc.
void ArmyO::ArmyKind1Sc() {
  Global& g = global();
  eng::Engine& e = engine();
  const HandleList& line = ownLine();
  const int n = static_cast<int>(line.size());
  const int c = n / 2;
  const bool H = (OurV == 1 ? g.OurHoldKey : g.EnemyHoldKey) == 1;
  // Armies that have fallen behind may exceed their basic speed to close the gap, by 15 percent,
  // or up to double once the formation is ready.
  const double m = g.FomationReadyKey == 0 ? 1.15 : 2;
  const double F = ArmyFormDistanceV;
  const bool archers = ClassUnitClassV1 == "Archers";
  JumpToPreviousSc();
  const auto at = std::find(line.begin(), line.end(), handle());
  if (at == line.end()) return;
  const int i = static_cast<int>(at - line.begin());
  ArmyO* mid = e.get<ArmyO>(line[static_cast<std::size_t>(c)]);
  // Copying the middle army's direction carries a turn at the field's edge to the whole line.
  if (ArmyNumberV != c && mid) StartDirectionV = mid->StartDirectionV;
  ArmyO* P = i > 0 ? e.get<ArmyO>(line[static_cast<std::size_t>(i - 1)]) : nullptr;
  ArmyO* N = i < n - 1 ? e.get<ArmyO>(line[static_cast<std::size_t>(i + 1)]) : nullptr;
  double dP = 0, dN = 0;
  if (P) OldAngleV = army::Direction(x, y, P->x, P->y), dP = Dist(*this, *P);
  if (N) NextAngleV = army::Direction(x, y, N->x, N->y), dN = Dist(*this, *N);
  // The mean gap to the neighbours, or the single gap at an end. hitHalf later uses it for both
  // attacker and defender.
  AllyDistanceV = dP == 0 ? dN : dN == 0 ? dP : (dP + dN) / 2;
  if (SpecialSkillTauntKey == 1 || SpecialSkillChargeKey == 1 || g.AttackPushKey == 1) {
    RawSpeedV = BasicSpeedV;
    FormationKey = 0;
    return;
  }
  if (n == 1) {
    FormationKey = 0;
    return;
  }
  // Under manual control without a hold, the army drops the formation speeds but keeps its last
  // FormationKey.
  if (ControlKey == 1 && !H) {
    RawSpeedV = BasicSpeedV;
    return;
  }
  auto formed = [&](bool ok) { FormationKey = !archers && ok ? 1 : 0; };
  if (i == 0 && N) {
    // An army faces at a right angle to the line. With the line running to the right, the first
    // sees its neighbour at 0 and adds 90, while the last sees its own at 180 and subtracts 90, so
    // both face 90.
    imageAngle = AngleV_Adjust = AngleSC(NextAngleV + PlusAngleV + 90);
    if (dN < F) {
      FormationArmyStartSc();
      formed(dN <= 1.5 * ArmyDistanceV);
    } else {
      direction = NextAngleV;
      // The speed is the mean of the neighbour's and the army's own, capped at the basic speed,
      // then raised. Beside a standing neighbour a basic speed of 1 gives 0.5, times 1.15.
      RawSpeedV = std::min((N->speed + BasicSpeedV) / 2, BasicSpeedV) * m;
    }
  } else if (i == n - 1 && P) {
    imageAngle = AngleV_Adjust = AngleSC(OldAngleV + PlusAngleV - 90);
    if (dP < F) {
      FormationArmyStartSc();
      formed(dP <= 1.5 * ArmyDistanceV);
    } else {
      direction = OldAngleV;
      RawSpeedV = std::min((P->speed + BasicSpeedV) / 2, BasicSpeedV) * m;
    }
  } else if (P && N) {
    const double C = mid ? AngleSC(mid->imageAngle) : 0;
    if (ArmyNumberV <= c) {
      if (ArmyNumberV == c) {
        const double M1 = AngleSC(P->imageAngle), M2 = AngleSC(N->imageAngle);
        // The middle army takes the mean of its neighbours' angles. For 350 and 10 the plain mean
        // is 180, the wrong way round, so 180 is added.
        imageAngle = std::fabs(M1 - M2) <= 180 ? (M1 + M2) / 2 : (M1 + M2) / 2 + 180;
      } else {
        imageAngle = NextAngleV + PlusAngleV + 90;
      }
      imageAngle = AngleV_Adjust = AngleSC(imageAngle);
      ArmyDistanceKey = AngleSC(N->imageAngle - C) < AngleSC(imageAngle - C) ? -1 : 1;
    } else {
      imageAngle = AngleV_Adjust = AngleSC(OldAngleV + PlusAngleV - 90);
      ArmyDistanceKey = AngleSC(P->imageAngle - C) > AngleSC(imageAngle - C) ? -1 : 1;
    }
    if (dN < F && dP < F) {
      FormationArmyStartSc();
      formed(true);
    } else {
      formed(dN < 1.5 * ArmyDistanceV && dP < 1.5 * ArmyDistanceV);
      if (ArmyNumberV == c) {
        direction = StartDirectionV;
        // The middle army does not chase: it stands still while a neighbour is too far off, so the
        // rest can catch up.
        RawSpeedV = dN > F || dP > F ? 0 : std::min((N->speed + P->speed) / 2, BasicSpeedV);
      } else {
        // The neighbour towards the middle comes first, since the line is ordered from there; the
        // outer one matters once the inner gap is closed.
        ArmyO* first = ArmyNumberV < c ? N : P;
        ArmyO* second = ArmyNumberV < c ? P : N;
        const double d1 = ArmyNumberV < c ? dN : dP, d2 = ArmyNumberV < c ? dP : dN;
        if (d1 > F) {
          direction = army::Direction(x, y, first->x, first->y);
          RawSpeedV = std::min((first->RawSpeedV + BasicSpeedV) / 2, BasicSpeedV) * m;
        } else if (d2 > F) {
          direction = army::Direction(x, y, second->x, second->y);
          RawSpeedV = std::min((second->RawSpeedV + BasicSpeedV) / 2, BasicSpeedV) * m;
        } else {
          FormationArmyStartSc();
        }
      }
    }
  }
  ArmySpeedSc(RawSpeedV);
}

// The castle's handle is kept and looked up again when it no longer exists. Battles without a
// castle give null.
Castle_BattleRO* ArmyO::castle() {
  eng::Engine& e = engine();
  if (!e.exists(castleH)) castleH = e.first<Castle_BattleRO>();
  return e.get<Castle_BattleRO>(castleH);
}

// Contact means closer than the mean of the two spacings: 20 for two line armies, 26 for a line
// army and a commander.
bool ArmyO::inContact(const ArmyO& o) const { return Dist(*this, o) < (ArmyDistanceV + o.ArmyDistanceV) / 2; }

// The order matters: turning precedes striking because damage depends on facing, spacing follows
// the fight because it uses the melee state, and the ground is read after push-backs have settled
// the position. Death is tested last.
void ArmyO::mainWork() {
  Global& g = global();
  eng::Engine& e = engine();
  // Melee and crowding lower this factor later in the frame, so it starts fresh.
  SpeedRateV2 = 1;
  JumpToPreviousSc();
  {
    const HandleList& line = ownLine();
    const auto at = std::find(line.begin(), line.end(), handle());
    // Numbers close up as armies fall, so each is read from the line again every frame.
    ArmyNumberV = ArmyKindV == 1 && at != line.end() ? static_cast<double>(at - line.begin()) : -1;
  }
  if (ArmyKindV == 1) {
    if (SpecialSkillTauntKey == 1) {
      // A taunted line army marches on its caster; once the caster is gone
      // the taunt ends two frames later, armed only in the first such frame.
      if (const eng::Instance* caster = e.get(SpecialSkillCasterid)) {
        direction = army::Direction(x, y, caster->x, caster->y);
      } else if (SpecialSkillCasterid) {
        SpecialSkillCasterid = {};
        setTimer(4, 2);
      }
    } else if (ArmyNumberV >= 0) {
      ArmyControlStepSc();
    }
  }
  SpeedRateSC();
  // Line armies in formation get their angle from ArmyKind1Sc; turning step by step is for armies
  // under orders or for a side with a single line army.
  if (ControlKey == 1 || ownLine().size() == 1) turnStep();
  SpeedRateSC();
  if (foeAll().empty()) ArmySpeedSc(RawSpeedV);
  else if (ArmyKindV == 1 && (ControlKey == 1 || SpecialSkillTauntKey == 1)) ArmySpeedSc(RawSpeedV);
  // Attack permission: a line army crowding another of its line holds back.
  AttackOnKey = 1;
  if (ArmyKindV == 1)
    for (eng::Handle h : ownLine())
      if (h != handle())
        if (const ArmyO* a = e.get<ArmyO>(h))
          if (Dist(*this, *a) < ArmyDistanceV / 3) AttackOnKey = 0;
  if (g.BattleStartKey == 1 && AttackOnKey == 1) attackStep();
  if (!e.exists(handle())) return;
  if (g.BattleStartKey == 1) {
    // A charging army passes through its own side, so spacing against friends is skipped.
    if (!(SpecialSkillKey == 1 && ClassSkillV1 == "Charge")) SpreadindDistanceSC(ownAll());
    SpreadindDistanceSC(foeAll());
  }
  // Skill end.
  if (SpecialSkillEndKey == 1) {
    // The used general is spent by the name stored at launch, which the reset leaves in place.
    SkillResetSc();
    std::erase(ArmyUnitL, SkillUsedCountryNameV);
    if (OurV == 1) ClearPlayerAim(g);
  }
  // The skill aura while a skill is ready, ordered or running.
  if (SpecialSkillIngKey == 1 || SpecialSkillCheckKey == 1 || SpecialSkillKey == 1 || SpecialSkillReadyKey == 1) {
    const int k = ClassUnitClassV1 == "Swordsmen" ? 1 : ClassUnitClassV1 == "Wizards" && SpecialSkillKey == 1 ? 2 : 0;
    eng::ParticleEmitter& em = hits.emitter(auraEmitter);
    const double w = CollisionWidthV / 2;
    // The emitter's region does not follow the army by itself.
    em.l = x - w, em.t = y - w, em.r = x + w, em.b = y + w;
    hits.burst(auraEmitter, auraTypes[k], k == 2 ? 1 : 3, e.cosmeticRandom());
  }
  // The castle blocks the attacking side.
  const bool attackerSide = (OurV == 1) == (g.MyCountryAttackKey == 1);
  // The castle keeps attackers 30.4 units away for a line army and 35.2 for a commander. Those
  // that come closer return to their last position.
  if (Castle_BattleRO* c = castle(); c && attackerSide && Dist(*this, *c) < 0.8 * (ArmyDistanceV / 2 + 28)) {
    x = PreviousX;
    y = PreviousY;
  }
  SpeedRateSC();
  if (ArmyKindV == 2 && g.BattleStartKey == 1) commanderMotion();
  // This clears InfortKey, so the shelter of the castle for the defending side has to be set
  // afterwards.
  ArmyTileSc();
  if (!attackerSide)
    if (Castle_BattleRO* c = castle()) InfortKey = std::fabs(c->x - x) < 28 + CollisionWidthV / 2 &&
                                                          std::fabs(c->y - y) < 28 + CollisionWidthV / 2;
  visible = !(OurV == 0 && VisibleKey == 0);
  JumpToPreviousSc();
  // Re-plan request of the enemy command: a commander of ours on the move
  // once our line is gone, unless the enemy already stands within 40 of it.
  if (g.AIOperationKey == 0 && OurV == 1 && ArmyKindV == 2 && g.ArmyOL.empty() && (x != PreviousX || y != PreviousY)) {
    g.AIOperationKey = 1;
    for (eng::Handle h : g.EnemyBossOL)
      if (const ArmyO* b = e.get<ArmyO>(h); b && Dist(*this, *b) <= 40) g.AIOperationKey = 0;
    if (g.AIOperationKey == 1 && !g.EnemyOL.empty())
      if (const ArmyO* m = e.get<ArmyO>(g.EnemyOL[g.EnemyOL.size() / 2]); m && Dist(*this, *m) <= 40)
        g.AIOperationKey = 0;
  }
  // Altitude over 32-unit cells.
  const double cx = std::floor(x / 32), cy = std::floor(y / 32);
  // On entering a new cell, the altitude of the cell just left is put aside and stays there until
  // the next change. ArmyTileSc compares it with the present altitude, so the slope affects the
  // whole crossing of the cell.
  if (cx != PreviousTile1XIndexV || cy != PreviousTile1YIndexV) {
    OldPreviousTile1AltitudeV = PreviousTile1AltitudeV;
    PreviousTile1XIndexV = cx;
    PreviousTile1YIndexV = cy;
  } else {
    PreviousTile1AltitudeV = Tile1AltitudeV;
  }
  // A side whose will is used up loses all its armies through the ordinary death test below.
  if ((OurV == 1 ? g.WillV : g.EWillV) <= 0) HpV1 = HpV2 = 0;
  // Death: once started, an army with no hit points leaves at the next idle or end
  // phase of the beat, whether or not a beat has run since.
  HpV = HpV1 + HpV2;
  if (g.BattleStartKey == 1 && (g.AttackDrawKey == 0 || g.AttackDrawKey == 3) && HpV <= 0) {
    e.destroy(handle());
    return;
  }
  if (g.BattleStartKey == 1 && g.AttackDrawKey > 0) KillKey = 1;
}

void ArmyO::afterWork() {
  Global& g = global();
  HpV = HpV1 + HpV2;
  // With the front gone the back half alone sets speed and picture.
  if (HpV1 <= 0 && BattleStartKey == 1) {
    // Every army takes the back half's speed once its front is gone.
    BasicSpeedV = RawSpeedV = BasicSpeedV2;
    army::FrontLostSprites(pictures, ServiceIndexV2);
    sprite = army::PictureName(pictures.own);
  }
  if (ArmyKindV == 1 && SpecialSkillTauntKey == 0 && SpecialSkillChargeKey == 0) {
    const bool hold = OurV == 1 ? g.OurHoldKey == 1 && g.AttackPushKey != -1 : g.EnemyHoldKey == 1 && g.AttackPushKey != 1;
    // Held armies are pinned before the position is saved, so the next frame's comparisons start
    // from the pinned place.
    if (hold) x = HoldX, y = HoldY;
    else HoldX = x, HoldY = y;
  }
  PreviousX = x;
  PreviousY = y;
  // Hit particles over the struck army, in the middle of the beat.
  if ((ShortAttackOnKey == 1 || LongAttackOnKey == 1) && g.AttackFrameV > 9 && g.AttackFrameV < 11)
    if (ArmyO* t = engine().get<ArmyO>(AttackOID)) {
      // The struck army's own system holds its own picture.
      eng::ParticleEmitter& em = t->hits.emitter(t->hitEmitter);
      em.l = t->x - 16, em.t = t->y - 16, em.r = t->x + 16, em.b = t->y + 16;
      t->hits.burst(t->hitEmitter, t->hitType, 1, engine().cosmeticRandom());
    }
  hits.step(engine().cosmeticRandom());
  // The shown hit points and the damage number, taken over once a beat.
  if (g.AttackDrawKey == 2) {
    // HpSaveKey is armed in the other phases and cleared here, so the first frame of phase 2 takes
    // the values over. Going from 200 to 180 gives a damage number of -20.
    if (HpSaveKey == 1) {
      if (HpV != OldSaveHpV) {
        NewSaveHpV = HpV;
        NewSaveToopsNumberV = troops1() + troops2();
      }
      GetDamageV = std::floor(NewSaveHpV - OldSaveHpV);
      OldSaveHpV = HpV;
    }
    HpSaveKey = 0;
  } else {
    HpSaveKey = 1;
  }
}

// Handles a commander in three cases: standing, arrived, or still under way. Skills aimed at a
// point act on arrival, those aimed at an enemy once it is in reach, and a Charge acts through
// ArmySpeedSc.
void ArmyO::commanderMotion() {
  Global& g = global();
  if (StopKey == 1) {
    speed = 0;
    path.clear();
    return;
  }
  // The army counts as arrived within 3 units.
  if (std::hypot(MoveX - x, MoveY - y) <= 3) {
    speed = 0;
    StopKey = 1;
    path.clear();
    if (ClassSkillV1 == "Charge" && (SpecialSkillKey == 1 || SpecialSkillIngKey == 1)) {
      SpecialSkillIngKey = SpecialSkillKey = 0;
      // The skill end is carried out in the next frame, because mainWork tests this key before it
      // calls this method.
      SpecialSkillEndKey = 1;
      if (OurV == 1) ClearPlayerAim(g);
      stopTimer(6);
    } else {
      if (SpecialSkillChargeKey == 1) {
        SpecialSkillChargeEndKey = 1;
        stopTimer(8);
      }
      // The skill under way takes effect at its point; a fire ball lands a
      // second later and its time-out runs anew.
      if (SpecialSkillIngKey == 1 || SpecialSkillCheckKey == 1) {
        if (ClassSkillV1 == "Fire ball") setTimer(6, g.SkillCancelTimeV);
        else stopTimer(6);
        // A front class without one of the four skills has nothing to fire, so its order ends
        // here.
        if (!fireSkill()) {
          SpecialSkillIngKey = SpecialSkillCheckKey = 0;
          SpecialSkillEndKey = 1;
        }
      } else if (AiSkillTriggerKey == 1 && AiSkillUseKey == 0) {
        AiSkillUseKey = 1;
      }
    }
    return;
  }
  if (SpecialSkillIngKey == 1 && ClassSkillV1 != "Charge" && ClassSkillV1 != "Fire ball") {
    // A Crossfire may aim at the castle; the other skills only at armies.
    const eng::Instance* t = engine().get(SpecialSkillEnemyid);
    if (t && ClassSkillV1 != "Crossfire" && !dynamic_cast<const ArmyO*>(t)) t = nullptr;
    if (t) {
      const double reach = skills::SkillDistance(ClassSkillV1);
      if (Dist(*this, *t) < reach) {
        // Moving the destination to the army's own place ends the march: the skill acts from here.
        MoveX = x;
        MoveY = y;
        stopTimer(6);
        if (!fireSkill()) {
          SpecialSkillIngKey = SpecialSkillCheckKey = 0;
          SpecialSkillEndKey = 1;
        }
      }
    } else if (!SpecialSkillEnemyid) {
      // No target chosen yet: the stub keeps heading for the point.
    } else {
      // The chosen target has gone. The skill is reset without spending its general, unlike a
      // finished or failed one.
      SkillResetSc();
    }
  }
  // With a path the course comes from the path; without one the army heads straight for its point,
  // or by way of a nearby forest.
  if (path.empty()) {
    direction = army::Direction(x, y, MoveX, MoveY);
    if (AIForestMoveKey == 1)
      if (const eng::TileLayer* t2 = engine().tiles("Tiles_2")) direction = ForestDetourSc(*t2, x, y, MoveX, MoveY, direction);
  }
  // This must come before the speed is set, since ArmySpeedSc starts a Charge from
  // SpecialSkillCheckKey.
  if (SpecialSkillIngKey == 1) SpecialSkillCheckKey = 1;
  ArmySpeedSc(RawSpeedV);
}

// Looks at the four diagonal cells and steers towards a forest within 45 degrees of the
// destination. Without one the given direction is returned.
double ForestDetourSc(const eng::TileLayer& t2, double x, double y, double moveX, double moveY, double direction) {
  // Screen y grows downwards, so it is negated to make angles run counterclockwise.
  auto angle = [&](double tx, double ty) { return std::atan2(-(ty - y), tx - x) * kDeg; };
  const double T = angle(moveX, moveY);
  const int c = static_cast<int>(std::floor(x / 32)), w = static_cast<int>(std::floor(y / 32));
  for (int row : {w - 1, w + 1})
    for (int col : {c - 1, c + 1}) {
      if (col < 0 || col > 11 || row < 0 || row > 19) continue;
      const double d = angle(col * 32.0, row * 32.0);
      if (d < T - 45 || d > T + 45 || t2.cell(col, row).value_or(-1) != battle::Tile2Forest) continue;
      direction = AngleSC(d);
      // This leaves the column loop but not the row loop, so a forest in the row below replaces
      // one found above.
      break;
    }
  return direction;
}

// ---------------------------------------------------------------- terrain

void ArmyO::ArmyTileSc() {
  Global& g = global();
  const eng::Engine& e = engine();
  const eng::TileLayer* t1 = e.tiles("Tiles_1");
  const eng::TileLayer* t2 = e.tiles("Tiles_2");
  // Outside the ground layer the last known ground stays in force.
  if (t1)
    if (auto v = t1->at(x, y)) {
      TileV1 = *v;
      Tile1MapV = battle::GetTileMapSc(*v);
      Tile1AltitudeV = battle::GetTileAltitudeSc(*v);
    }
  const bool flying = Flying(*this), anyFlying = AnyFlying(*this), cavalry = AnyCavalry(*this);
  SpeedRateV_Tile1Altitude = army::AltitudeSpeedFactor(OldPreviousTile1AltitudeV, Tile1AltitudeV);
  // A slope does not matter in water or to an army flying with both halves.
  if (Tile1MapV == battle::Tile1Water || flying) SpeedRateV_Tile1Altitude = 1;
  const int kind = static_cast<int>(Tile1MapV);
  const army::GroundEffect ground =
      army::GroundSpeed(kind, cavalry, anyFlying, ClassAdvantageTileV1_F1 == kind && ClassAdvantageTileV2_F1 == kind);
  SpeedRateV_Tile1 = ground.factor;
  const bool onLava = kind == battle::Tile1Lava;
  double loss = 0;
  if (ground.trap) TrapKey = 1, InForestKey = 0, loss += ground.lossRate;
  else if (kind == battle::Tile1Water) TrapKey = 0, InForestKey = 0;
  TileV2 = t2 ? t2->at(x, y).value_or(0) : 0;
  // Cleared on each pass; the fort tiles below, or mainWork for the castle, set it again.
  InfortKey = 0;
  const int code = static_cast<int>(TileV2);
  const army::FeatureEffect f = army::FeatureSpeed(code, cavalry, anyFlying, ClassAdvantageTileV1_F2 == 2 && ClassAdvantageTileV2_F2 == 2,
                                                   SpeedRateV_Tile2);
  SpeedRateV_Tile2 = f.factor;
  // The feature may set the trap, clear it or leave it alone. On lava a clearing feature is
  // overruled, because the ground itself is the trap.
  if (f.trap == 1) TrapKey = 1;
  else if (f.trap == 0 && !onLava) TrapKey = 0;
  if (f.forest >= 0) InForestKey = f.forest;
  loss += f.lossRate;
  if (code >= battle::Tile2FortNeutral && code <= battle::Tile2FortEnemy) {
    if (code == battle::Tile2FortOurs) InfortKey = OurV == 1;
    if (code == battle::Tile2FortEnemy) InfortKey = OurV == 0;
    if (g.BattleStartKey == 1) {
      const std::string key = battle::CellKey(static_cast<int>(std::floor(x / 32)), static_cast<int>(std::floor(y / 32)));
      auto it = g.TileMap2M.find(key);
      double m = it == g.TileMap2M.end() ? 0 : it->second;
      const double lim = 2 * g.BattleFps * 10;
      // Each army standing on a fort adds 1 per frame for the player or takes 1 for the enemy. The
      // limits equal 20 seconds of one army's presence, 1200 at 60 frames per second, so long
      // possession cannot build up without end.
      m = std::clamp(m + (OurV == 1 ? 1 : -1), -lim, lim);
      if (it == g.TileMap2M.end()) g.TileMap2M.emplace(key, m);
      else it->second = m;
    }
  }
  // A barricade stops the player's ground armies from getting nearer to the cell's centre, yet
  // lets one already inside move out.
  if (code == battle::Tile2Barricade && OurV == 1 && !anyFlying) {
    const double ccx = std::floor(x / 32) * 32 + 16, ccy = std::floor(y / 32) * 32 + 16;
    if (std::hypot(x - ccx, y - ccy) < std::hypot(PreviousX - ccx, PreviousY - ccy)) x = PreviousX, y = PreviousY;
  }
  // This overrides all the ground and feature results above, so it has to follow them.
  if (flying) SpeedRateV_Tile1 = SpeedRateV_Tile2 = 1, TrapKey = 0, InForestKey = 0, loss = 0;
  if (loss > 0 && g.BattleStartKey == 1 && g.VictoryBoardKey == 0) {
    // The loss is a share of what is left: with a loss of 0.01 and 100 hit points per troop, 0.1
    // percent goes each frame. The bound keeps a large loss from making the pool negative.
    HpV1 *= std::max(0.0, 1 - 10 * loss / OneHpV1);
    HpV2 *= std::max(0.0, 1 - 10 * loss / OneHpV2);
  }
  if (TrapKey == 1) g.AttackOnKey = 1;
  // Hiding in the forest.
  const bool attacking = CastleAttackOnKey_Long == 1 || CastleAttackOnKey_Short == 1 || ShortAttackOnKey == 1 ||
                         LongAttackOnKey == 1;
  // An army hides in a forest as long as it touches no enemy, is not taunted and does not attack.
  if (ContactEnemyKey == 0 && InForestKey == 1 && SpecialSkillTauntKey == 0 && !attacking) {
    // VisibleKey changes at once, but enemies choose targets by AttentionKey, which timer 7 copies
    // over later: after 0.3 seconds for hiding, after one second for showing.
    if (VisibleKey == 1) setTimer(7, Frames(g.BattleFps * 0.3));
    VisibleKey = 0;
  } else {
    // A taunted army can be targeted immediately, without the delay.
    if (SpecialSkillTauntKey == 1) AttentionKey = 1;
    else if (VisibleKey == 0) setTimer(7, g.BattleFps);
    VisibleKey = 1;
  }
}

// ---------------------------------------------------------------- fighting

void ArmyO::AttackSCOn(const eng::Instance& t) {
  // The target has to be an army or the castle; whatever is not an army is treated as the castle.
  const double tf = dynamic_cast<const ArmyO*>(&t) ? static_cast<const ArmyO&>(t).AngleV_Adjust
                                                  : static_cast<const Castle_BattleRO&>(t).AngleV_Adjust;
  DamageV = AttackSC(x, y, AngleV_Adjust, t.x, t.y, tf, &AttackAngleV, &DeffAngleV);
  // Tells whether the target lies ahead of this army, while AttackHp1Key tells whether this army
  // lies ahead of the target.
  AttackV1Key = AttackAngleV < 90;
  AttackHp1Key = DeffAngleV < 90;
  DamageV = AttackAngleV - DeffAngleV;
  FrontKey = 0;
  if (DeffAngleV <= 120) {
    bool clash = false;
    if (const ArmyO* a = dynamic_cast<const ArmyO*>(&t)) {
      // A formed line army struck within 120 degrees of its front meets the blow without an angle
      // penalty. Line attackers get this every time, commanders unless the roll is 0. For a castle
      // the sector is 30 degrees.
      if (a->ArmyKindV == 1 && a->FormationKey == 1)
        clash = ArmyKindV == 1 || engine().random().integer(0, 2) != 0;
    } else {
      clash = DeffAngleV <= 30;
    }
    if (clash) FrontKey = 1, DamageV = 0;
  }
  // An angle difference in the defender's favour does not count, so the value stays at 0 or below.
  DamageV = std::min(DamageV, 0.0);
}

// Gathers the figures of one half striking one half, lets army::HitDamage weigh them and returns
// what is left of the struck pool. With APPLY false the pool stays as it is, but AttackDamageV and
// the other result fields are still filled, which PenetrationRollSc relies on.
double ArmyO::hitHalf(eng::Instance& target, int striking, int struck, bool melee, double back, double mult,
                      double troops, bool apply) {
  Global& g = global();
  ArmyO* ta = dynamic_cast<ArmyO*>(&target);
  Castle_BattleRO* tc = ta ? nullptr : static_cast<Castle_BattleRO*>(&target);
  // A reference, so writing it lowers the target's hit points directly.
  double& pool = ta ? (struck == 1 ? ta->HpV1 : ta->HpV2) : (struck == 1 ? tc->HpV1 : tc->HpV2);
  if (g.VictoryBoardKey == 1) return pool;
  army::Hit h;
  h.melee = melee;
  h.castle = tc != nullptr;
  h.h = pool;
  h.p = mult * (melee ? (striking == 1 ? PhysicalShortDamageV1 : PhysicalShortDamageV2)
                      : (striking == 1 ? PhysicalLongDamageV1 : PhysicalLongDamageV2));
  // A count of 0 or more replaces the half's own troops; a negative one asks for the present
  // number.
  h.n = troops >= 0 ? troops : striking == 1 ? troops1() : troops2();
  h.o = ta ? (struck == 1 ? ta->OneHpV1 : ta->OneHpV2) : (struck == 1 ? tc->OneHpV1 : tc->OneHpV2);
  if (!(h.o > 0)) h.o = 1;
  h.b = back;
  h.range = melee ? 0 : (striking == 1 ? LongAttackRangeV1 : LongAttackRangeV2);
  h.distance = std::hypot(target.x - x, target.y - y);
  h.attackerArmyDistance = ArmyDistanceV;
  h.defenderArmyDistance = ta ? ta->ArmyDistanceV : tc->ArmyDistanceV;
  h.attackerAlly = AllyDistanceV;
  h.defenderAlly = ta ? ta->AllyDistanceV : tc->AllyDistanceV;
  h.frontKey = FrontKey == 1;
  h.damageAngle = DamageV;
  const std::string& acls = striking == 1 ? ClassUnitClassV1 : ClassUnitClassV2;
  const std::string& aspec = striking == 1 ? SpecialtyV1 : SpecialtyV2;
  const std::string dspec = ta ? (struck == 1 ? ta->SpecialtyV1 : ta->SpecialtyV2) : std::string("-1");
  const double G = unitAttack();
  const double H = ta ? ta->unitHp() : 0;
  // The attack of this army's generals above the hit points of the target's: 50 against 30 adds
  // 20, 30 against 50 adds nothing.
  h.unitTerm = std::max(0.0, G - H);
  if (ta) {
    h.classFactor = army::AttackServiceSc(acls, struck == 1 ? ta->ClassUnitClassV1 : ta->ClassUnitClassV2);
  } else {
    h.siege = army::CastleSiegeFactor(aspec, acls);
  }
  // Ground troops hardly reach flyers in melee, at a hundredth; flyers meet each other at full
  // strength. Shots at flyers keep a tenth.
  if (melee) h.air = dspec == "Air" ? (aspec == "Air" ? 1 : 0.01) : 1;
  else h.air = dspec == "Air" ? 0.1 : 1;
  // The main commander's buff within 48 units.
  for (eng::Handle bh : ownAll())
    if (const ArmyO* b = engine().get<ArmyO>(bh))
      if (b->BossV == 0) {
        // The main commander is at distance 0 from itself, so it shares the bonus while it holds a
        // general.
        if (!b->ArmyUnitL.empty() && Dist(*this, *b) <= 48) h.boss = 1.5;
        break;
      }
  h.charge = SpecialSkillKey == 1 && ClassSkillV1 == "Charge" ? 5 : 1;
  // Elements count from start step 5 and between armies; castles have none here.
  if (g.BattleStartStepV >= 5 && ta) {
    const NumberList& ae = striking == 1 ? ElementL1 : ElementL2;
    const NumberList& de = struck == 1 ? ta->ElementL1 : ta->ElementL2;
    h.element = army::ElementContributeSc(ae.data(), static_cast<int>(ae.size()), de.data(), static_cast<int>(de.size()));
  }
  const double tAlt = ta ? ta->Tile1AltitudeV : tc->Tile1AltitudeV;
  h.altitude = army::AttackHpChangeAltitudeSc(Tile1AltitudeV, tAlt);
  h.fort = (ta ? ta->InfortKey : tc->InfortKey) == 1 ? 0.05 : 1;
  const double tMap = ta ? ta->Tile1MapV : tc->Tile1MapV;
  // Striking from water leaves a tenth, while a target in water takes 15 times as much; with both
  // in water the factor is 1.5.
  h.water = (Tile1MapV == battle::Tile1Water ? 0.1 : 1) * (tMap == battle::Tile1Water ? 15 : 1);
  const int dcell = static_cast<int>(ta ? ta->TileV2 : tc->TileV2);
  if (melee)
    h.cell = army::MeleeCellFactor(static_cast<int>(TileV2), dcell, acls == "Cavalry",
                                   ClassAdvantageTileV1_F2 == 2 && ClassAdvantageTileV2_F2 == 2);
  else
    h.cell = army::MissileCellFactor(static_cast<int>(TileV2), dcell, acls == "Wizards", dspec == "Air");
  // The king's attack helps the player's blows and his defence weakens the enemy's, so each hit
  // uses one of the two.
  if (OurV == 1) h.kingAttack = std::pow(std::max(0.0, g.MainKingAttackV), 0.7);
  else h.kingDefence = (melee ? 650000 : 0) + std::sqrt(std::max(0.0, g.MainKingDefenceV));
  if (!melee && acls == "Wizards" && ta) {
    // Wizards hit more of a crowded line. For 100 troops a spacing of 13 gives 200, 20 gives 100
    // and 40 about 41. The clamp keeps the divisor at 7 or more.
    const double d = std::clamp(ta->AllyDistanceV, 13.0, 40.0);
    h.splash = std::ceil(pool / h.o) * 14 / (d - 6);
  }
  const army::HitResult r = army::HitDamage(h);
  AttackDamageV = r.damage;
  UnitContributeV = h.unitTerm;
  AttackDistanceRateV = r.distanceFactor;
  const double left = pool - r.damage;
  if (!apply) return left > 0 ? left : 0;
  pool = left > 0 ? left : 0;
  return pool;
}

// One melee exchange against an army or the castle. Both living halves strike, and the method
// leaves ShortAttackOnKey set for the callers that decide on shooting afterwards.
void ArmyO::AttackShortSubSC(eng::Instance& t) {
  Global& g = global();
  AttackOID = t.handle();
  if (ControlKey == 0) direction = army::Direction(x, y, t.x, t.y);
  SpeedRateV2 = 0.5;
  // The speed has to be current before M is worked out below, because a push strikes with ten
  // times the speed it still has.
  ArmySpeedSc(RawSpeedV);
  if (ControlKey == 0) turnStep();
  // Angles are taken after the turn, so this frame's turning already counts.
  AttackSCOn(t);
  const double M = SpecialSkillChargeKey == 1 && SpecialSkillChargeEndKey == 0 ? 10 * FinalSpeedV : 1;
  ArmyO* ta = dynamic_cast<ArmyO*>(&t);
  if (ta) remnant::FocusSc2(*this, *ta);
  // Asked again for each blow: when the first empties the front half, the second lands on the
  // back.
  auto struckHalf = [&]() {
    const double h1 = ta ? ta->HpV1 : static_cast<Castle_BattleRO&>(t).HpV1;
    return h1 > 0 ? 1 : 2;
  };
  const double front = troops1(), back = troops2();
  // Attacked from the front, the target meets the front half first; from behind, the back half.
  // The second blow is given the troop count of the first as its BACK value.
  if (AttackHp1Key == 1) {
    if (front > 0) hitHalf(t, 1, struckHalf(), true, 0, M);
    if (back > 0) hitHalf(t, 2, struckHalf(), true, front, M);
  } else {
    if (back > 0) hitHalf(t, 2, struckHalf(), true, 0, M);
    if (front > 0) hitHalf(t, 1, struckHalf(), true, back, M);
  }
  if (!ta) {
    CastleAttackOnKey_Short = 1;
  } else if ((g.AttackPushKey == 1 && OurV == 1) || (g.AttackPushKey == -1 && OurV == 0)) {
    // During its side's push the striker shoves the target 4 units along the line between them and
    // follows a little farther, 4.8 units at a distance of 20, so contact is not lost. At distance
    // 0 there is no direction to push in.
    const double D = Dist(*this, t);
    if (D > 0) {
      const double ux = (t.x - x) / D, uy = (t.y - y) / D;
      t.x += 4 * ux;
      t.y += 4 * uy;
      const double follow = 4 + 16 / D;
      x += follow * ux;
      y += follow * uy;
    }
  }
  ShortAttackOnKey = 1;
  path.clear();
}

// Long-range fire at AttackOID, which the caller must have set. Mode 0 fires both halves, 1 the
// front, 2 the back and 3 the one with the longer range.
void ArmyO::AttackDamageAllSc(int mode) {
  eng::Instance* t = engine().get(AttackOID);
  if (!t) return;
  AttackSCOn(*t);
  ArmyO* ta = dynamic_cast<ArmyO*>(t);
  auto pools = [&](double& h1, double& h2) {
    if (ta) h1 = ta->HpV1, h2 = ta->HpV2;
    else h1 = static_cast<Castle_BattleRO*>(t)->HpV1, h2 = static_cast<Castle_BattleRO*>(t)->HpV2;
  };
  auto fire = [&](int half) {
    // Indirect fire strikes both living halves of the target; direct fire strikes one, moving to
    // the other when the preferred half is empty.
    const bool indirect = (half == 1 ? DirectV1 : DirectV2) == "Indirect";
    double h1, h2;
    pools(h1, h2);
    if (indirect) {
      if (h1 > 0) hitHalf(*t, half, 1, false, 0, 1);
      if (h2 > 0) hitHalf(*t, half, 2, false, 0, 1);
    } else if (AttackV1Key == 1) {
      hitHalf(*t, half, h1 > 0 ? 1 : 2, false, 0, 1);
    } else {
      hitHalf(*t, half, h2 > 0 ? 2 : 1, false, 0, 1);
    }
  };
  // With equal ranges mode 3 fires nothing, but then the short and long range are the same and
  // callers have already chosen mode 0.
  const double R1 = LongAttackRangeV1, R2 = LongAttackRangeV2;
  // mode 0 "All", 3 "Min", 1 front, 2 back.
  if ((mode == 0 || mode == 1 || (mode == 3 && R1 > R2)) && troops1() > 0) fire(1);
  if (ta) ta->AIRangeAttackedKey = 1;
  if ((mode == 0 || mode == 2 || (mode == 3 && R1 < R2)) && troops2() > 0) fire(2);
  LongAttackOnKey = 1;
  // Enemy archers halt to shoot, unless moving shots are switched on for them.
  if (OurV == 0 && AIMoveingShotKey == 0 && ClassUnitClassV1 == "Archers" && (HpV1 > 0 || ClassUnitClassV2 == "Archers"))
    StopKey = 1;
}

// Drops the target and renews the speed. The flags choose whether the castle keys are cleared and
// whether the melee or the long-range key goes with them.
void ArmyO::AttackOffSc(bool castleKind, bool shortKind) {
  AttackOID = {};
  AttackOnKey = 0;
  ArmySpeedSc(RawSpeedV);
  if (castleKind) CastleAttackOnKey_Short = CastleAttackOnKey_Long = 0;
  if (shortKind) ShortAttackOnKey = 0;
  else LongAttackOnKey = 0;
}

// Castles are fought by the attacking side while their saved hit points last. Melee is tried
// first, then fire at the shorter range with both halves, then at the longer with one.
void ArmyO::castleAttack(Castle_BattleRO& c, bool attackerSide) {
  CastleAttackOnKey_Short = CastleAttackOnKey_Long = 0;
  if (!attackerSide || c.NewSaveHpV <= 0) return;
  const double half = CollisionWidthV / 2;
  if (std::fabs(c.x - x) < 28 + half && std::fabs(c.y - y) < 28 + half) AttackShortSubSC(c);
  else AttackOffSc(true, true);
  if (ShortAttackOnKey == 0) {
    AttackOID = c.handle();
    // Height changes the reach as it changes damage, and a Crossfire focus doubles it.
    const double A = army::AttackHpChangeAltitudeSc(Tile1AltitudeV, c.Tile1AltitudeV) * SpecialSkillOnePointAttackRangeRateV;
    const double d = Dist(*this, c);
    if (d <= std::min(A * LongAttackRangeV1, A * LongAttackRangeV2)) {
      AttackDamageAllSc(0);
      CastleAttackOnKey_Long = 1;
    } else if (d <= std::max(A * LongAttackRangeV1, A * LongAttackRangeV2)) {
      AttackDamageAllSc(3);
      CastleAttackOnKey_Long = 1;
    } else {
      AttackOffSc(true, false);
    }
  } else if (CastleAttackOnKey_Short == 1) {
    // While one half fights hand to hand, the other shoots over it: the back half when the castle
    // lies ahead, otherwise the front.
    if (AttackV1Key == 1) {
      if (LongAttackRangeV2 > 0) AttackDamageAllSc(2);
      else LongAttackOnKey = 0;
    } else {
      if (LongAttackRangeV1 > 0) AttackDamageAllSc(1);
      else LongAttackOnKey = 0;
    }
  }
}

void ArmyO::attackStep() {
  Global& g = global();
  const bool attackerSide = (OurV == 1) == (g.MyCountryAttackKey == 1);
  SpecialSkillOnePointAttackRangeRateV = SpecialSkillOnePointAttackKey == 1 ? 2 : 1;
  // Under a Crossfire focus the army first strikes the first enemy in melee
  // reach (those before it drop the melee target); only when it is not in
  // melee does a focus in range come before the castle; a castle focus never does.
  bool focusInRange = false;
  if (SpecialSkillOnePointAttackKey == 1) {
    for (eng::Handle h : foeAll()) {
      ArmyO* a = engine().get<ArmyO>(h);
      if (!a) continue;
      if (inContact(*a)) {
        AttackShortSubSC(*a);
        OldAttackOID = h;
        break;
      }
      AttackOffSc(false, true);
    }
    if (ShortAttackOnKey == 0)
      if (const ArmyO* f = engine().get<ArmyO>(SpecialSkillEnemyid)) {
        const double A = army::AttackHpChangeAltitudeSc(Tile1AltitudeV, f->Tile1AltitudeV) * SpecialSkillOnePointAttackRangeRateV;
        const double E = Dist(*this, *f);
        LongAttackRangeV = std::min(A * LongAttackRangeV1, A * LongAttackRangeV2);
        bool inRange = E <= LongAttackRangeV;
        if (!inRange) LongAttackRangeV = std::max(A * LongAttackRangeV1, A * LongAttackRangeV2), inRange = E <= LongAttackRangeV;
        // A focus that has left the enemy lists no longer holds the army back from the castle.
        focusInRange = inRange && std::find(foeAll().begin(), foeAll().end(), f->handle()) != foeAll().end();
      }
  }
  if (focusInRange) CastleAttackOnKey_Short = CastleAttackOnKey_Long = 0;
  else if (Castle_BattleRO* c = castle()) castleAttack(*c, attackerSide);
  else CastleAttackOnKey_Short = CastleAttackOnKey_Long = 0;
  // An army busy with the castle does not look for other enemies.
  if (CastleAttackOnKey_Short != 1 && CastleAttackOnKey_Long != 1) ArmyVSArmyAttackSc();
  if (ShortAttackOnKey == 1 || LongAttackOnKey == 1 || CastleAttackOnKey_Short == 1 || CastleAttackOnKey_Long == 1)
    g.AttackOnKey = 1;
}

// Chooses a melee target first and then a target for long-range fire. Holding on to the last melee
// target avoids switching between enemies at similar angles.
void ArmyO::ArmyVSArmyAttackSc() {
  eng::Engine& e = engine();
  // Melee: the kept target first.
  NewAttackKey = 1;
  if (ArmyO* kept = e.get<ArmyO>(OldAttackOID)) {
    AttackOID = OldAttackOID;
    double a = 0;
    AttackSC(x, y, AngleV_Adjust, kept->x, kept->y, kept->AngleV_Adjust, &a);
    // The kept target must still be in contact and less than 60 degrees off the facing.
    if (inContact(*kept) && a < 60) {
      AttackShortSubSC(*kept);
      NewAttackKey = 0;
    }
  }
  if (NewAttackKey == 1) OldAttackOID = {};
  if (!e.exists(handle())) return;
  if (NewAttackKey == 1 || BossV == 1) {
    const HandleList& foes = foeAll();
    if (BossV == 1) {
      const std::size_t n = foes.size();
      bool struck = false;
      for (std::size_t i = 0; i < n && !struck; ++i) {
        const HandleList& line = foeLine();
        const std::size_t m = line.size();
        ArmyO* cand = nullptr;
        if (i < m) {
          const HandleList& own = ownLine();
          const double k = ArmyNumberV, c = static_cast<double>(own.size());
          std::size_t j;
          // An army in the middle third of its line searches the enemy line from the middle out;
          // one on the first side from the start, one on the last from the end. In a line of nine,
          // numbers 4 and 5 take the middle, 0 to 3 the start and 6 to 8 the end.
          if (k > c / 3 && k < 2 * c / 3) j = static_cast<std::size_t>(CountMiddleSc(static_cast<int>(i), static_cast<int>(m)));
          else if (k < c / 2) j = i;
          else j = m - i - 1;
          if (j < m) cand = e.get<ArmyO>(line[j]);
        } else {
          const HandleList& boss = foeBoss();
          // Once the line is exhausted, the remaining count runs through the enemy commanders.
          if (i - m < boss.size()) cand = e.get<ArmyO>(boss[i - m]);
        }
        // Armies hidden in a forest are passed over until their AttentionKey returns.
        if (cand && cand->AttentionKey == 1 && inContact(*cand)) {
          AttackShortSubSC(*cand);
          OldAttackOID = cand->handle();
          struck = true;
        } else {
          AttackOffSc(false, true);
        }
      }
    } else {
      // Other armies strike the enemy most directly ahead among those in contact.
      MinAngleV = 360;
      ArmyO* best = nullptr;
      for (eng::Handle h : foes) {
        ArmyO* a = e.get<ArmyO>(h);
        if (!a || a->AttentionKey != 1 || !inContact(*a)) continue;
        double ang = 0;
        AttackSC(x, y, AngleV_Adjust, a->x, a->y, a->AngleV_Adjust, &ang);
        if (ang < MinAngleV) MinAngleV = ang, best = a;
      }
      if (best) {
        AttackShortSubSC(*best);
        OldAttackOID = best->handle();
      } else {
        AttackOffSc(false, true);
      }
    }
  }
  const double R1 = LongAttackRangeV1, R2 = LongAttackRangeV2;
  if (ShortAttackOnKey == 0) {
    // Under a Crossfire focus only the focus is shot at, at twice the range;
    // with the focus gone every enemy, hidden or not, at the plain range.
    const bool focused = SpecialSkillOnePointAttackKey == 1;
    const eng::Instance* focus = focused ? e.get(SpecialSkillEnemyid) : nullptr;
    // Finds a target within the shorter or the longer of the two ranges, each scaled by the
    // difference in height. The smallest turning angle wins, not the smallest distance.
    auto pass = [&](bool shorter) -> ArmyO* {
      MinAngleV = 360;
      if (focus) {
        ArmyO* f = e.get<ArmyO>(SpecialSkillEnemyid);
        if (!f || std::find(foeAll().begin(), foeAll().end(), f->handle()) == foeAll().end()) return nullptr;
        const double A = army::AttackHpChangeAltitudeSc(Tile1AltitudeV, f->Tile1AltitudeV) * SpecialSkillOnePointAttackRangeRateV;
        LongAttackRangeV = shorter ? std::min(A * R1, A * R2) : std::max(A * R1, A * R2);
        return Dist(*this, *f) <= LongAttackRangeV ? f : nullptr;
      }
      ArmyO* best = nullptr;
      for (eng::Handle h : foeAll()) {
        ArmyO* a = e.get<ArmyO>(h);
        if (!a || (a->AttentionKey != 1 && !focused)) continue;
        const double A = army::AttackHpChangeAltitudeSc(Tile1AltitudeV, a->Tile1AltitudeV);
        LongAttackRangeV = shorter ? std::min(A * R1, A * R2) : std::max(A * R1, A * R2);
        if (Dist(*this, *a) > LongAttackRangeV) continue;
        double ang = 0;
        AttackSC(x, y, AngleV_Adjust, a->x, a->y, a->AngleV_Adjust, &ang);
        if (ang < MinAngleV) MinAngleV = ang, best = a;
      }
      return best;
    };
    // Inside the shorter range both halves can shoot. Beyond it the search is repeated with the
    // longer range, and just that half fires.
    if (ArmyO* t = pass(true)) {
      AttackOID = t->handle();
      AttackDamageAllSc(0);
    } else if (ArmyO* t2 = pass(false)) {
      AttackOID = t2->handle();
      AttackDamageAllSc(3);
    } else {
      AttackOffSc(false, false);
    }
  } else if (e.exists(AttackOID)) {
    // In melee the half away from the enemy supports with fire, if it has a range at all.
    if (AttackV1Key == 1) {
      if (R2 > 0) AttackDamageAllSc(2);
      else LongAttackOnKey = 0;
    } else {
      if (R1 > 0) AttackDamageAllSc(1);
      else LongAttackOnKey = 0;
    }
  }
}

// Keeps armies from overlapping. The side is recognised by the list's address, so the caller must
// pass the very list that ownAll or foeAll returns, not a copy.
void ArmyO::SpreadindDistanceSC(const HandleList& list) {
  eng::Engine& e = engine();
  const Global& g = global();
  const bool pushed = SpecialSkillChargeKey == 1 && SpecialSkillChargeEndKey == 0;
  const bool own = &list == &ownAll();
  // Contact is that of the pass over the other side, which runs second.
  if (!own) ContactEnemyKey = 0;
  for (eng::Handle h : list) {
    if (h == handle()) continue;
    ArmyO* o = e.get<ArmyO>(h);
    if (!o) continue;
    // Enemies are kept at 0.8 of their spacing, 16 units for a line army. Friends may close to
    // half of theirs, or a fifth during melee so that a fighting line can bunch up.
    const double r = !own ? 0.8 : ShortAttackOnKey == 1 ? 0.2 : 0.5;
    const double d = Dist(*this, *o);
    if (d >= r * o->ArmyDistanceV) continue;
    if (pushed) AttackShortSubSC(*o);
    // Just a move that brings the army nearer is undone; otherwise two overlapping armies could
    // not separate.
    const bool closer = std::hypot(PreviousX - o->x, PreviousY - o->y) > d;
    const bool charging = SpecialSkillKey == 1 && ClassSkillV1 == "Charge";
    const bool chargeEnded = SpecialSkillEndKey == 1 && ClassSkillV1 == "Charge";
    if (!own) {
      ContactEnemyKey = 1;
      if (charging) {
        // The charge goes through, or bounces back to where it began.
        if (!PenetrationRollSc(*o)) {
          x = SpecialSkillStartX;
          y = SpecialSkillStartY;
          SkillFailSc();
        }
      } else if (chargeEnded) {
        x = SpecialSkillStartX;
        y = SpecialSkillStartY;
        SkillFailSc();
      } else if (closer) {
        x = PreviousX;
        y = PreviousY;
        return;
      }
      continue;
    }
    SpeedRateSC();
    if (ArmyKindV == 2 && o->ArmyKindV == 2) {
      if (chargeEnded) {
        x = SpecialSkillStartX;
        y = SpecialSkillStartY;
        SkillFailSc();
      } else if (closer) {
        x = PreviousX;
        y = PreviousY;
        return;
      }
    } else if (ArmyKindV == 2 || o->ArmyKindV == 2) {
      // Commanders and line armies pass through one another, slowed to 0.7 unless both halves of
      // this one fly.
      SpeedRateV2 = Flying(*this) ? 1 : 0.7;
      ArmySpeedSc(RawSpeedV);
    } else if (ControlKey == 0 && g.FomationReadyKey == 0) {
      const double mid = std::floor(static_cast<double>(ownLine().size()) / 2);
      // Of two crowded line armies, the one farther from the middle gives way, so the centre is
      // not pushed off its place.
      if (std::fabs(ArmyNumberV - mid) > std::fabs(o->ArmyNumberV - mid) && closer) {
        x = PreviousX;
        y = PreviousY;
        return;
      }
    } else {
      // Once the formation is ready the factor is 5 instead of a slowdown.
      SpeedRateV2 = g.FomationReadyKey == 0 ? 0.7 : 5;
      ArmySpeedSc(RawSpeedV);
    }
  }
}

// Hands the skill to its own routine and reports whether there was one. Charge gives false,
// because it works through speed and contact.
bool ArmyO::fireSkill() {
  if (ClassSkillV1 == "Taunt") {
    SpecialSkillTauntUseSc(*this, global());
    game().hooks().BattleTutorialTaunt(game());
  }
  else if (ClassSkillV1 == "Push") SpecialSkillChargeUseSc(*this, global());
  else if (ClassSkillV1 == "Crossfire") SpecialSkillArcherUseSc(*this, global());
  else if (ClassSkillV1 == "Fire ball") SpecialSkillWizardUseSc(*this, global());
  else return false;
  return true;
}

// One copy of the points is for the skill, the other for drawing; both are filled together.
void ArmyO::addFireBallPoint(double px, double py) {
  SpecialSkillWizard_PositionXL.push_back(px);
  SpecialSkillWizard_PositionYL.push_back(py);
  SpecialSkillWizard_PositionXL_Draw.push_back(px);
  SpecialSkillWizard_PositionYL_Draw.push_back(py);
}

void ArmyO::clearFireBallPoints() {
  SpecialSkillWizard_PositionXL.clear();
  SpecialSkillWizard_PositionYL.clear();
  SpecialSkillWizard_PositionXL_Draw.clear();
  SpecialSkillWizard_PositionYL_Draw.clear();
}

// Decides whether a charge breaks through by trying the front half's blow on each half of the
// target without applying it. The two ratios count for half each.
bool ArmyO::PenetrationRollSc(ArmyO& t) {
  AttackOID = t.handle();
  AttackSCOn(t);
  // The mean of both halves' troops: 100 in front and 50 behind strike as 75.
  const double A = std::ceil((HpV1 / OneHpV1 + HpV2 / OneHpV2) / 2);
  double R = 0;
  for (int k = 1; k <= 2; ++k) {
    const double pool = k == 1 ? t.HpV1 : t.HpV2;
    // The result fields read in the next line come from this call, so the two lines belong
    // together.
    hitHalf(t, 1, k, true, 0, 1, A, false);
    R += army::PenetrationRatio(UnitContributeV, AttackDamageV, pool) / 2;
  }
  return army::PenetrationSucceeds(R, engine().random().unit());
}

// A failed skill costs its general just as a completed one does.
void ArmyO::SkillFailSc() {
  SkillResetSc();
  std::erase(ArmyUnitL, SkillUsedCountryNameV);
  if (OurV == 1) ClearPlayerAim(global());
}

// ---------------------------------------------------------------- timers and taps

void ArmyO::SkillResetSc() {
  // Clears this army's own skill steps. The effects of a taunt, push or Crossfire acting on the
  // army use other keys, which timer 4 ends.
  SpecialSkillOnKey = SpecialSkillReadyKey = SpecialSkillIngKey = SpecialSkillCheckKey = SpecialSkillKey =
      SpecialSkillEndKey = 0;
  AiSkillTriggerKey = AiSkillUseKey = AiSkillUsingKey = AiSkillTriggerEndKey = 0;
  global().SpecialSkillScreenEndKey = 1;
}

void ArmyO::SkillUsePossibilitySc() {
  // A general of the front unit class held, on ground the skill allows.
  SkillOkKey = 0;
  UnitSkillUseID = -1;
  if (!skills::GroundAllows(ClassSkillV1, {Tile1MapV, TileV2, ClassAdvantageTileV1_F1, ClassAdvantageTileV2_F1,
                                           ClassAdvantageTileV1_F2, ClassAdvantageTileV2_F2}))
    return;
  SkillUnitSc();
}

// The first general whose unit class equals that of the front half is chosen, and his position is
// kept for SkillStartSc.
void ArmyO::SkillUnitSc() {
  SkillOkKey = 0;
  UnitSkillUseID = -1;
  const Global& g = global();
  for (std::size_t k = 0; k < ArmyUnitL.size(); ++k) {
    const econ::UnitInfo u = econ::UnitBasicInforSc(g, g.countryRow(ArmyUnitL[k]));
    const econ::ClassRec* rec = econ::EconomyTables(global()).klass(u.ClassIndexV);
    // A general's class is a class Index or a unit class itself.
    if ((rec ? rec->UnitClass : u.ClassIndexV) == ClassUnitClassV1) {
      SkillOkKey = 1;
      UnitSkillUseID = static_cast<double>(k);
      return;
    }
  }
}

// Each number is one delay: 0 releases a press, 1 closes the double-tap window, 2 makes the skill
// ready and 3 lets it lapse, 4 ends effects, 5 drives fire balls, 6 is the skill's time-out, 7
// updates attention, 8 ends a push and 9 a dialogue.
void ArmyO::onTimer(int index) {
  Global& g = global();
  switch (index) {
    case 0:
      g.Boss0PressKey = 0;
      Boss0PressKey = 0;
      break;
    case 1:
      SpecialSkillOnKey = 0;
      break;
    case 2:
      SpecialSkillReadyKey = 1;
      SpecialSkillOnKey = 0;
      break;
    case 3: {
      if (OurV == 1) game().hooks().BattleTutorialSkillExpired(game());
      SpecialSkillOnKey = SpecialSkillReadyKey = 0;
      // The skill screen may belong to another army by now, so it stays while that army still has
      // a skill under way.
      const ArmyO* s = engine().get<ArmyO>(g.SpecialSkillScreenArmyOID);
      if (!s || (s->SpecialSkillIngKey == 0 && s->SpecialSkillCheckKey == 0 && s->SpecialSkillKey == 0 &&
                 s->SpecialSkillEndKey == 0))
        g.SpecialSkillScreenEndKey = 1;
      if (OurV == 1 && g.SpecialSkillTargetid_Our == handle()) ClearPlayerAim(g);
      break;
    }
    case 4:
      SpecialSkillEnemyid = {};
      SpecialSkillTauntKey = SpecialSkillOnePointAttackKey = SpecialSkillChargeKey = SpecialSkillChargingKey =
          SpecialSkillChargeEndKey = 0;
      break;
    case 5:
      // The timer has two uses: while the player draws it samples the finger, and once the wizard
      // has arrived it lands the balls.
      if (g.SpecialSkillWizardPositionSaveKey == 1 && g.SpecialSkillTargetid_Our == handle()) {
        // The player is laying points: sample the finger.
        addFireBallPoint(engine().pointerRoomX(), engine().pointerRoomY());
        // Sampling arms itself again until the list holds the full number of points.
        if (SpecialSkillWizard_PositionXL.size() < skills::kFireBallPoints)
          setTimer(5, Frames(g.SpecialSkillWizardMagicSaveTimeV * g.BattleFps));
      } else if (SpecialSkillKey != 1) {
        // Only an arrived wizard's ball lands.
      } else if (!SpecialSkillWizard_PositionXL.empty()) {
        SpecialSkillCheckKey = SpecialSkillIngKey = 1;
        SpecialSkillWizardSubSc(*this, g);
        SpecialSkillWizardMoveSc(*this, g);
        // Each landing starts the time-out afresh, so a long series of balls is not cut short.
        setTimer(6, skills::kSkillCancelSeconds * g.BattleFps);
      } else {
        // All points are used up, so the skill ends and its time-out must not fire any more.
        SpecialSkillEndKey = 1;
        SpecialSkillWizard_PositionXL_Draw.clear();
        SpecialSkillWizard_PositionYL_Draw.clear();
        stopTimer(6);
        SpecialSkillWizardSubSc(*this, g);
      }
      break;
    case 6:
      SkillResetSc();
      if (OurV == 1) ClearPlayerAim(g);
      clearFireBallPoints();
      // No ball lands after the time-out, nor does sampling go on.
      stopTimer(5);
      break;
    case 7:
      // The value is read when the timer fires, so a change back in the meantime counts.
      AttentionKey = VisibleKey;
      break;
    case 9:
      g.BattleDalogueKey = 0;
      BattleDalogueKey = 0;
      break;
    case 8:
      SpecialSkillChargeEndKey = 1;
      // Placing the destination under the army keeps it from setting off again towards the old
      // one.
      MoveX = x;
      MoveY = y;
      StopKey = 1;
      speed = 0;
      path.clear();
      break;
    default:
      break;
  }
}

// Marks the pressed commander both in the army and in Global, so that onTap can tell a tap on this
// commander from one that began elsewhere. Any earlier aim is dropped.
void ArmyO::onPress() {
  Global& g = global();
  if (OurV != 1 || ArmyKindV != 2 || g.VictoryBoardKey == 1) return;
  Boss0PressKey = 1;
  g.Boss0PressKey = 1;
  ClearPlayerAim(g);
}

// Sliding off the commander withdraws the press, and the following tap is ignored.
void ArmyO::onLeave() {
  if (Boss0PressKey == 1) {
    Boss0PressKey = 0;
    global().Boss0PressKey = 0;
  }
}

void ArmyO::onTap() {
  Global& g = global();
  if (g.BattleStartKey != 1 || OurV != 1 || g.VictoryBoardKey == 1) return;
  if (ArmyKindV == 1) {
    // Tapping a line army without a pressed commander gives up the present selection.
    if (g.Boss0PressKey == 0 && engine().exists(g.PressID)) {
      g.PressKey1 = 0;
      g.PressID = {};
      g.PressKey2 = 0;
    }
    return;
  }
  if (!(g.Boss0PressKey == 1 && Boss0PressKey == 1)) return;
  // The first tap selects the commander and, if a skill is possible, opens the window for a second
  // one; a second tap inside it readies the skill.
  if (SpecialSkillOnKey == 0) {
    SkillUsePossibilitySc();
    if (SkillOkKey == 1) {
      SpecialSkillOnKey = 1;
      // Selecting a commander during its skill breaks the skill off, and the general used for it
      // is spent.
      if (SpecialSkillIngKey == 1 || SpecialSkillCheckKey == 1) {
        SpecialSkillIngKey = SpecialSkillKey = SpecialSkillCheckKey = SpecialSkillEndKey = 0;
        g.SpecialSkillScreenEndKey = 0;
        std::erase(ArmyUnitL, SkillUsedCountryNameV);
        ClearPlayerAim(g);
      }
      // The window is 30/70 of a second: 26 frames at 60 per second.
      setTimer(1, Frames(30 * g.BattleFps / 70));
    }
    g.PressKey1 = 1;
    g.PressID = handle();
    g.PressKey2 = 0;
    ClearPlayerAim(g);
    // The press keys are released two frames later by timer 0.
    setTimer(0, 2);
    game().hooks().BattleTutorialSelected(game(), *this);
  } else {
    game().hooks().BattleTutorialDoubleTap(game());
    stopTimer(1);
    setTimer(2, 2);
    // The readiness lasts 1.5 seconds unless an order launches the skill first, which stops this
    // timer.
    setTimer(3, Frames(1.5 * g.BattleFps));
    g.SpecialSkillScreenKey = 1;
    g.SpecialSkillScreenEndKey = 0;
    g.SpecialSkillScreenArmyOID = handle();
    g.SpecialSkillTargetid_Our = handle();
    // Charge and Fire ball are aimed at places, the other skills at a target, which the key set to
    // 1 asks for.
    g.SpecialSkillTargetKey_Our = ClassSkillV1 == "Charge" || ClassSkillV1 == "Fire ball" ? 0 : 1;
  }
}

// The collision box, tap area and bar keep the creation size whatever the art.
bool ArmyO::hitTest(double px, double py) const {
  // Commanders answer within 12 units of their centre on each axis, line armies within 8.
  const double h = CollisionWidthV / 2;
  return std::fabs(px - x) <= h && std::fabs(py - y) <= h;
}

// Offers selected fields by name for reading. Names not in the table are passed on to Instance.
std::optional<double> ArmyO::scriptField(std::string_view n) const {
  const std::pair<std::string_view, double> fields[] = {
      {"OurV", OurV}, {"ArmyKindV", ArmyKindV}, {"BossV", BossV}, {"HpV1", HpV1}, {"HpV2", HpV2},
      {"OneHpV1", OneHpV1}, {"OneHpV2", OneHpV2}, {"HpV", HpV}, {"NewSaveHpV", NewSaveHpV},
      {"NewSaveToopsNumberV", NewSaveToopsNumberV}, {"ArmyFormDistanceV", ArmyFormDistanceV},
      {"ArmyDistanceKey", ArmyDistanceKey}, {"ManualEndKey", ManualEndKey}, {"ControlKey", ControlKey},
      {"StartDirectionV", StartDirectionV}, {"MoveX", MoveX}, {"MoveY", MoveY}, {"AttentionKey", AttentionKey},
      {"ShortAttackOnKey", ShortAttackOnKey}, {"LongAttackOnKey", LongAttackOnKey}, {"Tile1AltitudeV", Tile1AltitudeV},
      {"TileV2", TileV2}, {"InfortKey", InfortKey}, {"TrapKey", TrapKey}, {"AngleV_Adjust", AngleV_Adjust},
      {"FormationKey", FormationKey}, {"FinalSpeedV", FinalSpeedV}, {"SpecialSkillOnKey", SpecialSkillOnKey},
      {"SpecialSkillReadyKey", SpecialSkillReadyKey}, {"SpecialSkillIngKey", SpecialSkillIngKey},
      {"VisibleKey", VisibleKey}, {"GetDamageV", GetDamageV}, {"Units", static_cast<double>(ArmyUnitL.size())},
      {"SpecialSkillCheckKey", SpecialSkillCheckKey}, {"SpecialSkillKey", SpecialSkillKey},
      {"SpecialSkillEndKey", SpecialSkillEndKey}, {"SpecialSkillTauntKey", SpecialSkillTauntKey},
      {"SpecialSkillOnePointAttackKey", SpecialSkillOnePointAttackKey}};
  for (const auto& [k, v] : fields)
    if (k == n) return v;
  return Instance::scriptField(n);
}

// ---------------------------------------------------------------- the skill screen

void SkillScreenO::onCreate() {}

void SkillScreenO::onStep() {}

// Darkness rises by 2 a frame to 78 (39 frames); ending, it drops by 2 every
// second frame and both keys clear at 0.
void SkillScreenO::onDraw(eng::Draw& d) {
  Global& g = global();
  if (g.SpecialSkillScreenKey != 1) return;
  if (g.SpecialSkillScreenEndKey == 1) {
    ++FrameV;
    if (FrameV % 2 == 0) DarknessV -= 2;
    if (DarknessV <= 0) {
      DarknessV = 0;
      g.SpecialSkillScreenKey = g.SpecialSkillScreenEndKey = 0;
    }
  } else {
    // Restarting the count gives every fade-out the same rhythm. An ending that is called off
    // simply darkens again from the present level.
    FrameV = 0;
    DarknessV = std::min(78, DarknessV + 2);
  }
  d.setColour(eng::kBlack);
  d.setAlpha(DarknessV / 255.0);
  d.rect(0, 0, 360, 625, false);
  d.setAlpha(1);
}

std::optional<double> SkillScreenO::scriptField(std::string_view name) const {
  if (name == "DarknessV") return DarknessV;
  return Instance::scriptField(name);
}

void RegisterArmyKinds(Game& game) {
  game.engine().registerKind<ArmyO>("ArmyO");
  game.engine().registerKind<SkillScreenO>("SkillScreenO");
}
