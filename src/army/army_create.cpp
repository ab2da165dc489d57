// An army's creation and deployment: MakeArmy hands the creation values to
// the new object, which reads its two halves' class values, joins its side's
// lists, sizes its hit points from its country's troop stock and takes the
// generals of its unit classes; before the battle starts it stays on the
// field only inside the placement band, and at the first battle frame the
// main commander takes the generals no army holds.
#include <algorithm>
#include <array>
#include <cmath>

#include "army/army.h"
#include "army/army_helpers.h"
#include "army/battle_room.h"
#include "economy/boards.h"
#include "economy/economy.h"
#include "economy/tables.h"
#include "engine/engine.h"

// Rounds up, so a soldier with any hit points left still counts: 201 hit points at 100 each give 3
// troops. Taking off 1e-7 first keeps floating-point noise from adding one, so 3.00000001 stays 3.
// The negated test also turns a NaN oneHp into 0 troops.
double ArmyO::Troops(double hp, double oneHp) {
  if (!(oneHp > 0) || hp <= 0) return 0;
  return std::ceil(hp / oneHp - 1e-7);
}

// Returns the troops for one half of this class: the stock divided by the number of halves on the
// side that have the same class, so a stock of 1000 over three halves gives 333 and the odd
// soldier is dropped. It also writes PeopleV and MaxHpV_People on the army, which UnitReadySc
// reads straight after the call.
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
    // Monsters have no troop stock, so both limits grow with MonsterArmyDefeatV. At 0, lv is 20:
    // PeopleV becomes about 2504, and a class with an Increase of 30 gets a stock of 297.
    const double lv = g.Battle.MonsterArmyDefeatV + 20;
    army.PeopleV = 0.07 * std::pow(lv, 3.5);
    const econ::ClassRec* rec = econ::EconomyTables(g).klass(cls);
    stock = std::ceil(std::pow(lv, 1.9) * (rec ? rec->Increase : 0) / 30);
  }
  double halves = 0, people = 0;
  for (eng::Handle h : all) {
    const ArmyO* a = ArmyAt(e, h);
    if (!a) continue;
    // An army with this class in front and back adds 2, because each of its halves draws a share
    // of the stock.
    halves += (a->ServiceIndexV1 == cls) + (a->ServiceIndexV2 == cls);
    // The sum takes the shares each army stored on its own last call, this army's included, so
    // after an army joins or leaves the total settles only once the others have run again.
    people += a->MaxHpV_Function_Max1 + a->MaxHpV_Function_Max2;
  }
  army.MaxHpV_People = std::floor(people);
  // The floor of one half keeps the division valid when no army in the list has this class.
  return std::floor(stock / std::max(1.0, halves));
}

// The creation values travel through g.Battle because create is given only a position and a layer;
// onCreate picks them up there, so they must all be written before the call. If either class is
// unknown, an empty handle comes back and g.Battle is left untouched.
eng::Handle MakeArmy(Game& game, double ourV, double kind, double boss, const std::string& front,
                     const std::string& back, double x, double y) {
  Global& g = game.global();
  const econ::Tables& t = econ::EconomyTables(g);
  if (!t.klass(front) || !t.klass(back)) return {};
  g.Battle.OurV = ourV;
  g.Battle.ArmyKindV = kind;
  g.Battle.BossV = boss;
  g.Battle.ClassIndexTV1 = front;
  g.Battle.ClassIndexTV2 = back;
  return game.engine().create<ArmyO>(x, y, kInstancesLayer);
}

// This and the accessors below pick a list by OurV alone, and any value other than 1 means the
// enemy side. OurV must therefore be set before the first of them is used, as onCreate does.
HandleList& ArmyO::ownAll() { return OurV == 1 ? global().Battle.ArmyAllOL : global().Battle.EnemyAllOL; }

HandleList& ArmyO::ownLine() { return OurV == 1 ? global().Battle.ArmyOL : global().Battle.EnemyOL; }

HandleList& ArmyO::foeAll() { return OurV == 1 ? global().Battle.EnemyAllOL : global().Battle.ArmyAllOL; }

HandleList& ArmyO::foeLine() { return OurV == 1 ? global().Battle.EnemyOL : global().Battle.ArmyOL; }

HandleList& ArmyO::foeBoss() { return OurV == 1 ? global().Battle.EnemyBossOL : global().Battle.ArmyBossOL; }

// The order matters here: side and country come first, since they choose the class row and the
// lists; then the class values, which the kind branch uses for speed and formation; then the
// particles, whose emitter needs the collision width.
void ArmyO::onCreate() {
  Global& g = global();
  BossV = g.Battle.BossV;
  OurV = g.Battle.OurV;
  ArmyKindV = g.Battle.ArmyKindV;
  HoldX = PreviousX = x;
  HoldY = PreviousY = y;
  if (OurV == 1) {
    CountryV = g.MyCountryV;
  } else if (g.MyCountryAttackKey == 1) {
    // When the player attacks, the enemy fights for the capital country named by the selected
    // country's row; without such a row it gets "-1".
    const int t = g.countryRow(g.SelectionCountryV);
    CountryV = t >= 0 ? g.OrvaneGameInforG[t].CapitalCountryV : "-1";
  } else {
    CountryV = "Monsters";
  }
  ServiceIndexV1 = g.Battle.ClassIndexTV1;
  ServiceIndexV2 = g.Battle.ClassIndexTV2;
  // A monster army has no country row, so CountryNumberV is passed in its place. That is why the
  // later loop over the battle order tests the side again before it indexes with this row.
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
  // A class with no positive hit points per soldier falls back to 1, because Troops would
  // otherwise count no soldiers for it.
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

  // True when both tests agree: the player's army while the player attacks, or an enemy army while
  // the player defends. That side starts at 0 degrees and the other at 180, so the two face each
  // other.
  const bool attackerSide = (OurV == 1) == (g.MyCountryAttackKey == 1);
  StartDirectionV = PlusAngleV = attackerSide ? 0 : 180;
  direction = imageAngle = AngleV_Adjust = StartDirectionV;
  ownAll().push_back(handle());
  ++g.Battle.ListVersion;
  // The slower half sets the pace: speeds of 3 and 2 give the army 2.
  BasicSpeedV = RawSpeedV = std::min(BasicSpeedV1, BasicSpeedV2);
  FormationKey = 0;
  if (ArmyKindV == 1) {
    FormationKey = ClassUnitClassV1 == "Archers" ? 0 : 1;
    ownLine().push_back(handle());
    // Read after the push, so the first army of the line gets number 0.
    ArmyNumberV = static_cast<double>(ownLine().size() - 1);
    ArmyDistanceV = 20;
    StartSpeedV = BasicSpeedV;
    StopKey = 0;
    RotationSpeedV = 0.002;
    CollisionWidthV = 16;
  } else {
    // A commander turns with the back half's "Maneuverability".
    RotationSpeedV = ManeuverabilityV2;
    ControlKey = 1;
    ArmyDistanceV = 32;
    StartSpeedV = 0;
    StopKey = 1;
    (OurV == 1 ? g.Battle.ArmyBossOL : g.Battle.EnemyBossOL).push_back(handle());
    CollisionWidthV = 24;
    // Holds for an enemy commander with Swordsmen in front, and then only while the battle-wide
    // key is on.
    AIForestMoveKey = g.Battle.AIForestMoveKey == 1 && OurV == 0 && ClassUnitClassV1 == "Swordsmen" ? 1 : 0;
  }
  ArmyFormDistanceV = ArmyDistanceV;
  if (ArmyKindV == 1) ArmyFormDistanceV = 20;

  pictures = army::CreationSprites(ServiceIndexV1, ServiceIndexV2);
  sprite = army::PictureName(pictures.own);
  imageIndex = 0;
  imageSpeed = 0;

  // Generals of each unit class in the battle order.
  if (row >= 0 && (OurV == 1 || g.MyCountryAttackKey == 1)) {
    for (const std::string& land : g.OrvaneGameInforG[row].UnitsOrderBattleL) {
      const econ::UnitInfo u = econ::UnitBasicInforSc(g, g.countryRow(land));
      const econ::ClassRec* rec = econ::EconomyTables(g).klass(u.ClassIndexV);
      const std::string uc = rec ? rec->UnitClass : u.ClassIndexV;
      // Each comparison adds 0 or 1. shareGenerals later divides these counts among the armies to
      // find how many generals one army may hold.
      SwordsmenNumberV += uc == "Swordsmen";
      CavalryNumberV += uc == "Cavalry";
      SpearmenNumberV += uc == "Spearmen";
      ArchersNumberV += uc == "Archers";
      WizardsNumberV += uc == "Wizards";
    }
  }
  ArmyTileSc();
  // Copied after the tile call, so the previous altitude starts out equal to the current one.
  PreviousTile1AltitudeV = Tile1AltitudeV;
  // Hit particles: a picture of the target flying up from it and falling back.
  eng::ParticleType t;
  t.shape = eng::ParticleType::Shape::Sprite;
  t.sprite = sprite;
  t.sizeMin = 0.1, t.sizeMax = 0.5, t.sizeIncr = -0.0001, t.sizeWiggle = 0.01;
  t.alphas = {0.5, 1, 0};
  // Lifetimes are counted in frames, so scaling by BattleFps keeps them at 0.8 to 1 second: 56 to
  // 70 frames at 70 frames per second.
  t.lifeMin = 0.8 * g.Battle.BattleFps, t.lifeMax = g.Battle.BattleFps;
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
    eng::ParticleType a;
    a.shape = eng::ParticleType::Shape::Disk;
    a.sizeMin = 0.1 * 8, a.sizeMax = 0.05 * 8, a.sizeIncr = -0.0001, a.sizeWiggle = 0.01;
    // The index is the preset: 0 is cyan, 1 is blue and 2 is red. The red one also lives shorter,
    // moves faster and stays more opaque.
    const eng::Colour c = k == 0 ? eng::MakeColour(0, 255, 255) : k == 1 ? eng::MakeColour(0, 0, 255) : eng::kRed;
    a.colours = {c, c, c};
    a.alphas = k == 2 ? std::array<double, 3>{0.5, 1, 0.1} : std::array<double, 3>{0.5, 0.4, 0};
    a.lifeMin = a.lifeMax = (k == 2 ? 0.6 : 1) * g.Battle.BattleFps;
    a.speedMin = k == 2 ? 2.6 : 1.2, a.speedMax = k == 2 ? 3 : 1.2, a.speedWiggle = k == 2 ? 0.2 : 0.02;
    a.dirWiggle = k == 2 ? 3 : 1;
    a.spinWiggle = 5;
    a.additive = true;
    auraTypes[k] = hits.addType(a);
  }
  // The rim follows the collision width, 16 for a line army and 24 for a commander, so it has to
  // come after the branch that sets it.
  auraEmitter = hits.addEmitter({x - CollisionWidthV / 2, y - CollisionWidthV / 2, x + CollisionWidthV / 2,
                                 y + CollisionWidthV / 2, eng::ParticleEmitter::Region::Ellipse,
                                 eng::ParticleEmitter::Spread::Rim});
  // The layer's own depth is saved before the y offset goes in; at y 300 the army ends up 30 below
  // it. Saving afterwards would bake the starting position into the base value.
  DepthStartV = depth();
  setDepth(DepthStartV - 0.1 * y);
  // Called last, so the hook receives an army whose lists, pictures and particles are already set
  // up.
  game().hooks().army().BattleTutorialArmyCreated(game(), *this);
}

// The sums are kept until the length of ArmyUnitL differs from the length they were taken at. A
// name without a country row adds nothing.
void ArmyO::refreshUnitSums() {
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

// Works out both halves from the current stock and the armies now on the side, so it has to run
// again whenever an army joins or leaves. Hit points are set to their full value each time, which
// would heal an army already in battle.
void ArmyO::UnitReadySc() {
  Global& g = global();
  const HandleList& all = ownAll();
  auto half = [&](const std::string& cls, double& fnMax, double oneHp, double& maxHp, double& hp, double& start) {
    // Must come before the next line, because ArmyHpSc fills in the PeopleV and MaxHpV_People
    // compared there.
    fnMax = ArmyHpSc(g, *this, CountryV, all, cls);
    // When the side's shares add up to more than its people, each share is cut in proportion: 300
    // troops with 1000 people against a total of 1500 become 200.
    double troops = MaxHpV_People > PeopleV && MaxHpV_People > 0 ? std::floor(fnMax * PeopleV / MaxHpV_People) : fnMax;
    // The main commander keeps at least one soldier per half, so it has hit points even when the
    // country has no stock of its classes.
    if (BossV == 0) troops = std::max(1.0, troops);
    maxHp = hp = troops * oneHp;
    start = troops;
  };
  half(ServiceIndexV1, MaxHpV_Function_Max1, OneHpV1, MaxHpV1, HpV1, TroopNumberV1_Start);
  half(ServiceIndexV2, MaxHpV_Function_Max2, OneHpV2, MaxHpV2, HpV2, TroopNumberV2_Start);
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

// The skill list runs parallel to the general list, so the entry at the same index must go too, or
// later generals would take over the wrong skill value. The receiver starts the general at 0; if
// it already holds the name, the giver's copy is just dropped.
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

// Each army runs this for itself, so the spread settles over repeated calls: free generals go to
// whichever army with room asks first, then commanders and the armies nearest the middle of the
// line draw them over.
void ArmyO::shareGenerals(const NameList& order) {
  Global& g = global();
  eng::Engine& e = engine();
  // The class lookups are redone only when the order changes. generalClassL keeps one entry per
  // name in the order, so both can share the index i below.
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
  // The index of the middle army: 2 in a line of five, which leaves the two ends at distance 2.
  const double middle = std::floor(static_cast<double>(line.size()) / 2);
  auto linePos = [&](eng::Handle h) {
    const auto at = std::find(line.begin(), line.end(), h);
    // An army outside the line, such as a commander, gets -1, which the takeover test below checks
    // for.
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
      if (const ArmyO* a = ArmyAt(e, h)) H += (a->ClassUnitClassV1 == uc) + (a->ClassUnitClassV2 == uc);
    if (H <= 0) continue;
    // Two halves make one whole army, so H / 2 is the number of armies the class could fill. Five
    // generals over six halves give 5 / 3, rounded up to 2 for each army.
    const double cap = std::ceil(G / (H / 2));
    // One general drops off the end per round of the loop, so an army far above the cap shrinks
    // over several rounds.
    if (static_cast<double>(ArmyUnitL.size()) > cap) {
      ArmyUnitL.pop_back();
      if (ArmyUnitSkillL.size() > ArmyUnitL.size()) ArmyUnitSkillL.pop_back();
    }
    if (Holds(*this, land)) continue;
    bool held = false;
    for (eng::Handle h : all)
      if (const ArmyO* a = ArmyAt(e, h); a && a != this && Holds(*a, land)) held = true;
    if (!held) {
      if (static_cast<double>(ArmyUnitL.size()) < cap) {
        ArmyUnitL.push_back(land);
        ArmyUnitSkillL.push_back(0);
      }
      // A free general needs no takeover, whether or not there was room for it here.
      continue;
    }
    // A commander takes it from the line; a line army from one farther out.
    for (eng::Handle h : all) {
      ArmyO* a = ArmyAt(e, h);
      // Only line armies give generals up; what a commander holds stays with it.
      if (!a || a == this || a->ArmyKindV != 1 || !Holds(*a, land)) continue;
      if (ArmyKindV == 2) {
        // The loop goes on after a takeover: once the commander holds the general, Give strips any
        // further copy from other line armies without adding it twice.
        if (Holds(*this, land) || static_cast<double>(ArmyUnitL.size()) < cap) Give(*a, *this, land);
      } else if (ownPos >= 0 && std::fabs(middle - ownPos) < std::fabs(middle - linePos(h)) &&
                 static_cast<double>(ArmyUnitL.size()) < cap) {
        // In a line of five, the army at index 1 may take from index 4 but not from index 3, which
        // is just as close to the middle. The strict comparison keeps two equally placed armies
        // from passing a general back and forth.
        Give(*a, *this, land);
        break;
      }
    }
  }
}

void ArmyO::placementStep() {
  Global& g = global();
  if (OurV == 1) {
    const double s = g.Battle.BattleStartStepV;
    // Each start step removes one kind of the player's armies: step 0 the main commander, 1 those
    // with BossV 1, 3 those with 2 and 4 those with 3. Step 2 removes none.
    if ((BossV == 0 && s == 0) || (BossV == 1 && s == 1) || (BossV == 2 && s == 3) || (BossV == 3 && s == 4)) {
      engine().destroy(handle());
      return;
    }
  }
  UnitReadySc();
  HpV = HpV1 + HpV2;
  // A stock of 2 shared by three halves rounds down to 0 each, so such an army leaves the field,
  // and the next army to run divides the stock by fewer halves.
  if (HpV < 1) {
    engine().destroy(handle());
    return;
  }
  // The margin keeps the army's body inside the band: with its top at 100, an enemy line army
  // needs a y of at least 110 and a commander 116. The player's armies are not tested here.
  const double bound = ArmyKindV == 1 ? 10 : 16;
  if (OurV == 0 && (y < g.Battle.BattleControlTopV + bound || y > g.Battle.BattleControlBottomV - bound)) engine().destroy(handle());
}

// Every army takes its starting speed here, but only the main commander of a side with a country
// goes on to collect generals.
void ArmyO::firstBattleFrame() {
  Global& g = global();
  speed = StartSpeedV;
  BattleStartKey = 1;
  game().hooks().army().BattleTutorialFirstFrame(game(), *this);
  if (BossV != 0 || !(OurV == 1 || g.MyCountryAttackKey == 1)) return;
  const CountryRow* row = g.country(CountryV);
  if (!row) return;
  // What is left are generals whose class no army has or who were beyond the caps. The side's list
  // includes this commander, so a name it already holds, or has just taken, is not added again.
  for (const std::string& name : row->UnitsOrderBattleL) {
    bool held = false;
    for (eng::Handle h : ownAll())
      if (const ArmyO* a = ArmyAt(engine(), h))
        held = held || std::find(a->ArmyUnitL.begin(), a->ArmyUnitL.end(), name) != a->ArmyUnitL.end();
    if (!held) {
      ArmyUnitL.push_back(name);
      ArmyUnitSkillL.push_back(0);
    }
  }
}

// The collision box, tap area and bar keep the creation size whatever the art.
bool ArmyO::hitTest(double px, double py) const {
  // Half the width on each side with the edges included: a line army 16 wide is hit up to 8 pixels
  // from its centre.
  const double h = CollisionWidthV / 2;
  return std::fabs(px - x) <= h && std::fabs(py - y) <= h;
}

// Looks a value up by name in a table built afresh for the call, so it returns the state at that
// moment. "Units" is worked out from the list's length, and unknown names go on to the base class.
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

void RegisterArmyKinds(Game& game) {
  game.engine().registerKind<ArmyO>("ArmyO");
  game.engine().registerKind<SkillScreenO>("SkillScreenO");
  game.engine().registerKind<ExtinctionO>("ExtinctionO");
}
