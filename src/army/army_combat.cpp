// An army's fighting: the melee target in contact or the missile target in
// range (the kept target first, a Crossfire focus before all), the castle
// for the attacking side, each half's strike through the damage formula,
// the push of the player's line, and the spacing that keeps armies from
// walking through each other.
#include <algorithm>
#include <cmath>

#include "army/army.h"
#include "army/army_grid.h"
#include "army/army_helpers.h"
#include "army/battle_room.h"
#include "data/battle_tiles.h"
#include "engine/engine.h"
#include "army/focus_scores.h"

double AttackHpChangeAltitudeSc(double attackerAltitude, double targetAltitude) {
  return army::AttackHpChangeAltitudeSc(attackerAltitude, targetAltitude);
}

namespace {
// AttackSC from the direction D of the attacker to its target.
double AttackAngles(double D, double facing, double tfacing, double* a, double* b) {
  const double A = army::SmallestAngle(facing, D), B = army::SmallestAngle(tfacing, AngleSC(D + 180));
  if (a) *a = A;
  if (b) *b = B;
  return std::min(0.0, A - B);
}
}  // namespace

double AttackSC(double ax, double ay, double facing, double tx, double ty, double tfacing, double* a, double* b) {
  return AttackAngles(army::Direction(ax, ay, tx, ty), facing, tfacing, a, b);
}

// Sets the keys the strikes read afterwards: AttackV1Key and AttackHp1Key choose the order of the
// halves, and hitHalf takes FrontKey and DamageV into the damage formula. It therefore has to run
// before each round of hits. Whatever is not an army is cast to CastleTarget, so no third kind of
// instance may be passed.
void ArmyO::AttackSCOn(const eng::Instance& t) {
  const double tf = AsArmy(&t) ? static_cast<const ArmyO&>(t).AngleV_Adjust
                                                  : static_cast<const CastleTarget&>(t).AngleV_Adjust;
  DamageV = AttackAngles(directionTo(x, y, t.x, t.y), AngleV_Adjust, tf, &AttackAngleV, &DeffAngleV);
  AttackV1Key = AttackAngleV < 90;
  AttackHp1Key = DeffAngleV < 90;
  DamageV = AttackAngleV - DeffAngleV;
  FrontKey = 0;
  if (DeffAngleV <= 120) {
    bool clash = false;
    if (const ArmyO* a = AsArmy(&t)) {
      // The random draw is made only when this army's ArmyKindV is not 1. Moving the test would
      // change how many numbers are drawn and so the course of the battle after it.
      if (a->ArmyKindV == 1 && a->FormationKey == 1)
        clash = ArmyKindV == 1 || engine().random().integer(0, 2) != 0;
    } else {
      // A castle clashes only when it faces the attacker within 30 degrees, well inside the 120 of
      // the outer test.
      clash = DeffAngleV <= 30;
    }
    // A frontal clash wipes out the angle penalty: with AttackAngleV 20 and DeffAngleV 100 DamageV
    // would be -80, and becomes 0 here.
    if (clash) FrontKey = 1, DamageV = 0;
  }
  DamageV = std::min(DamageV, 0.0);
}

// One half of this army strikes one half's pool of the target, and what is left of that pool is
// returned. With apply false the pool stays untouched, yet AttackDamageV, UnitContributeV and
// AttackDistanceRateV are still overwritten. A negative troops means the striking half's own
// count; back is the number of troops of the half that struck before it.
double ArmyO::hitHalf(eng::Instance& target, int striking, int struck, bool melee, double back, double mult,
                      double troops, bool apply) {
  Global& g = global();
  ArmyO* ta = AsArmy(&target);
  CastleTarget* tc = ta ? nullptr : static_cast<CastleTarget*>(&target);
  // A reference into the target, so the assignment at the end is what takes the losses.
  double& pool = ta ? (struck == 1 ? ta->HpV1 : ta->HpV2) : (struck == 1 ? tc->HpV1 : tc->HpV2);
  // While the victory board is up nobody loses anything, and the damage fields keep their last
  // values.
  if (g.Battle.VictoryBoardKey == 1) return pool;
  army::Hit h;
  h.melee = melee;
  h.castle = tc != nullptr;
  h.h = pool;
  h.p = mult * (melee ? (striking == 1 ? PhysicalShortDamageV1 : PhysicalShortDamageV2)
                      : (striking == 1 ? PhysicalLongDamageV1 : PhysicalLongDamageV2));
  h.n = troops >= 0 ? troops : striking == 1 ? troops1() : troops2();
  h.o = ta ? (struck == 1 ? ta->OneHpV1 : ta->OneHpV2) : (struck == 1 ? tc->OneHpV1 : tc->OneHpV2);
  // The hit points of one soldier serve as a divisor below. Written as a negated test, this
  // replaces zero, negative values and NaN alike.
  if (!(h.o > 0)) h.o = 1;
  h.b = back;
  h.range = melee ? 0 : (striking == 1 ? LongAttackRangeV1 : LongAttackRangeV2);
  // The key must hold each value the lambda reads; one left out would let a stale distance be
  // reused.
  h.distance = distanceTo.get({target.x, target.y, x, y}, [&] { return std::hypot(target.x - x, target.y - y); });
  h.attackerArmyDistance = ArmyDistanceV;
  h.defenderArmyDistance = ta ? ta->ArmyDistanceV : tc->ArmyDistanceV;
  h.attackerAlly = AllyDistanceV;
  h.defenderAlly = ta ? ta->AllyDistanceV : tc->AllyDistanceV;
  h.frontKey = FrontKey == 1;
  h.damageAngle = DamageV;
  const std::string& acls = striking == 1 ? ClassUnitClassV1 : ClassUnitClassV2;
  const std::string& aspec = striking == 1 ? SpecialtyV1 : SpecialtyV2;
  // A castle gets a specialty that matches no name, so the Air tests below fail for it without a
  // case of their own.
  const std::string_view dspec =
      ta ? std::string_view(struck == 1 ? ta->SpecialtyV1 : ta->SpecialtyV2) : std::string_view("-1");
  const double G = unitAttack();
  const double H = ta ? ta->unitHp() : 0;
  // Only the surplus of the unit attack over the target's unit hit points counts. A castle has
  // none to set against it, so the whole attack goes in.
  h.unitTerm = std::max(0.0, G - H);
  if (ta) {
    h.classFactor = army::AttackServiceSc(acls, struck == 1 ? ta->ClassUnitClassV1 : ta->ClassUnitClassV2);
  } else {
    h.siege = army::CastleSiegeFactor(aspec, acls);
  }
  // Flying targets are nearly out of reach on the ground: a melee hit keeps 1 percent unless the
  // striking half flies too, a missile 10 percent whoever shoots it.
  if (melee) h.air = Is(dspec, "Air") ? (Is(aspec, "Air") ? 1 : 0.01) : 1;
  else h.air = Is(dspec, "Air") ? 0.1 : 1;
  // The main commander's buff within 48 units: the first army of rank 0 in
  // the side's list.
  if (const ArmyO* b = ArmyAt(engine(), army::Grid(game()).mainCommander[army::GridSide(OurV)]))
    if (!b->ArmyUnitL.empty() && DistAtMost(*this, *b, 48)) h.boss = 1.5;
  // ClassSkillV1 is asked whichever half strikes, so both halves get the fivefold charge.
  h.charge = SpecialSkillKey == 1 && Is(ClassSkillV1, "Charge") ? 5 : 1;
  // Elements count from battle step 5 on and only between armies; before that, and against a
  // castle, the default of the Hit stands.
  if (g.Battle.BattleStartStepV >= 5 && ta) {
    const NumberList& ae = striking == 1 ? ElementL1 : ElementL2;
    const NumberList& de = struck == 1 ? ta->ElementL1 : ta->ElementL2;
    h.element = army::ElementContributeSc(ae.data(), static_cast<int>(ae.size()), de.data(), static_cast<int>(de.size()));
  }
  const double tAlt = ta ? ta->Tile1AltitudeV : tc->Tile1AltitudeV;
  h.altitude = army::AttackHpChangeAltitudeSc(Tile1AltitudeV, tAlt);
  h.fort = (ta ? ta->InfortKey : tc->InfortKey) == 1 ? 0.05 : 1;
  const double tMap = ta ? ta->Tile1MapV : tc->Tile1MapV;
  // An attacker standing in water keeps a tenth of its force, a target in water suffers
  // fifteenfold. With both in water the factor is 0.1 * 15 = 1.5.
  h.water = (Tile1MapV == battle::Tile1Water ? 0.1 : 1) * (tMap == battle::Tile1Water ? 15 : 1);
  const int dcell = static_cast<int>(ta ? ta->TileV2 : tc->TileV2);
  if (melee)
    h.cell = army::MeleeCellFactor(static_cast<int>(TileV2), dcell, Is(acls, "Cavalry"),
                                   ClassAdvantageTileV1_F2 == 2 && ClassAdvantageTileV2_F2 == 2);
  else
    h.cell = army::MissileCellFactor(static_cast<int>(TileV2), dcell, Is(acls, "Wizards"), Is(dspec, "Air"));
  // The king's values belong to the side with OurV 1: his attack raises its hits, his defence goes
  // into the hits of the other side. With a defence of 10000 that is 650100 in melee and 100 for
  // missiles. The max with 0 keeps pow and sqrt from returning NaN.
  if (OurV == 1)
    h.kingAttack = kingAttackMemo.get({g.Adventure.MainKingAttackV}, [&] { return std::pow(std::max(0.0, g.Adventure.MainKingAttackV), 0.7); });
  else h.kingDefence = (melee ? 650000 : 0) + std::sqrt(std::max(0.0, g.Adventure.MainKingDefenceV));
  if (!melee && Is(acls, "Wizards") && ta) {
    // The clamp keeps the divisor d - 6 between 7 and 34, so it can't reach zero. A pool of 95 at
    // 10 per soldier counts as 10 soldiers, and at d 13 the splash is 10 * 14 / 7 = 20; the wider
    // the target stands, the less it is.
    const double d = std::clamp(ta->AllyDistanceV, 13.0, 40.0);
    h.splash = std::ceil(pool / h.o) * 14 / (d - 6);
  }
  // The troop term is kept apart for each half and for melee and missile, keyed by n, b and
  // frontKey. If HitTroopTerm came to read another field of the Hit that can change, that field
  // would have to join the key.
  const double troopTerm = troopTermMemo[striking == 1 ? 0 : 1][melee ? 1 : 0].get(
      {h.n, h.b, h.frontKey ? 1.0 : 0.0}, [&] { return army::HitTroopTerm(h); });
  const army::HitResult r = army::HitDamage(h, troopTerm);
  AttackDamageV = r.damage;
  UnitContributeV = h.unitTerm;
  AttackDistanceRateV = r.distanceFactor;
  // Damage beyond the pool is lost; it doesn't run over into the target's other half.
  const double left = pool - r.damage;
  if (!apply) return left > 0 ? left : 0;
  pool = left > 0 ? left : 0;
  return pool;
}

// One step of melee against an army or the castle: turn and slow down, take the angles, let both
// halves strike, then push. It raises ShortAttackOnKey, by which attackStep, castleAttack and
// ArmyVSArmyAttackSc tell that melee is on. An army with ControlKey set is not turned towards its
// target.
void ArmyO::AttackShortSubSC(eng::Instance& t) {
  Global& g = global();
  AttackOID = t.handle();
  if (ControlKey == 0) direction = directionTo(x, y, t.x, t.y);
  SpeedRateV2 = 0.5;
  ArmySpeedSc(RawSpeedV);
  if (ControlKey == 0) turnStep();
  AttackSCOn(t);
  // A running charge strikes with ten times its speed, so a FinalSpeedV of 1.5 makes the
  // multiplier 15. It is read after ArmySpeedSc above has been called with the halved rate.
  const double M = SpecialSkillChargeKey == 1 && SpecialSkillChargeEndKey == 0 ? 10 * FinalSpeedV : 1;
  ArmyO* ta = AsArmy(&t);
  if (ta) army::FocusSc2(*this, *ta);
  // Asked anew before each hit: when the first hit empties the front pool, the second already
  // falls on the back one.
  auto struckHalf = [&]() {
    const double h1 = ta ? ta->HpV1 : static_cast<CastleTarget&>(t).HpV1;
    return h1 > 0 ? 1 : 2;
  };
  const double front = troops1(), back = troops2();
  // The half that strikes first has nobody ahead of it and passes 0; the second passes the first
  // one's troops. With 300 in front and 200 behind, the front strikes with 0 and the back with
  // 300. An empty half doesn't strike.
  if (AttackHp1Key == 1) {
    if (front > 0) hitHalf(t, 1, struckHalf(), true, 0, M);
    if (back > 0) hitHalf(t, 2, struckHalf(), true, front, M);
  } else {
    if (back > 0) hitHalf(t, 2, struckHalf(), true, 0, M);
    if (front > 0) hitHalf(t, 1, struckHalf(), true, back, M);
  }
  if (!ta) {
    // The castle is never pushed; the key tells attackStep to leave out the fight between armies.
    CastleAttackOnKey_Short = 1;
  } else if ((g.Battle.AttackPushKey == 1 && OurV == 1) || (g.Battle.AttackPushKey == -1 && OurV == 0)) {
    const double D = Dist(*this, t);
    // Two armies on the same spot have no direction to push in, and the division would fail.
    if (D > 0) {
      const double ux = (t.x - x) / D, uy = (t.y - y) / D;
      t.x += 4 * ux;
      t.y += 4 * uy;
      // The pusher follows a little further than the 4 units it pushes, so the gap closes by 16 /
      // D: at D 32 it moves 4.5, at D 8 it moves 6.
      const double follow = 4 + 16 / D;
      x += follow * ux;
      y += follow * uy;
      // Both have changed place, and the grid has to learn of it before the next search round a
      // point.
      army::GridMoved(game(), *ta);
      army::GridMoved(game(), *this);
    }
  }
  ShortAttackOnKey = 1;
  path.clear();
}

// The missile strike on AttackOID, which the caller must have set. If that target is gone nothing
// changes, LongAttackOnKey included. Callers use mode 3 only when the target lies between the two
// ranges, so R1 and R2 differ there and just the half that reaches further shoots.
void ArmyO::AttackDamageAllSc(int mode) {
  eng::Instance* t = engine().get(AttackOID);
  if (!t) return;
  AttackSCOn(*t);
  ArmyO* ta = AsArmy(t);
  auto pools = [&](double& h1, double& h2) {
    if (ta) h1 = ta->HpV1, h2 = ta->HpV2;
    else h1 = static_cast<CastleTarget*>(t)->HpV1, h2 = static_cast<CastleTarget*>(t)->HpV2;
  };
  // The pools are read at each shot, so the back half sees what the front half has left. Indirect
  // fire hits both halves of the target that still stand; direct fire hits one, the half chosen by
  // AttackV1Key or, when that is empty, the other.
  auto fire = [&](int half) {
    const bool indirect = Is(half == 1 ? DirectV1 : DirectV2, "Indirect");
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
  const double R1 = LongAttackRangeV1, R2 = LongAttackRangeV2;
  // mode 0 "All", 3 "Min", 1 front, 2 back.
  if ((mode == 0 || mode == 1 || (mode == 3 && R1 > R2)) && troops1() > 0) fire(1);
  if (ta) ta->AIRangeAttackedKey = 1;
  if ((mode == 0 || mode == 2 || (mode == 3 && R1 < R2)) && troops2() > 0) fire(2);
  LongAttackOnKey = 1;
  // Archers of the side with OurV 0 halt to shoot unless AIMoveingShotKey lets them move. If the
  // front half is dead, the back half must be Archers as well.
  if (OurV == 0 && AIMoveingShotKey == 0 && Is(ClassUnitClassV1, "Archers") && (HpV1 > 0 || Is(ClassUnitClassV2, "Archers")))
    StopKey = 1;
}

// Drops the target and restores the speed. One call clears either the melee key or the missile
// key, never both, so the caller picks by shortKind which fight has ended; the castle keys go only
// with castleKind.
void ArmyO::AttackOffSc(bool castleKind, bool shortKind) {
  AttackOID = {};
  AttackOnKey = 0;
  ArmySpeedSc(RawSpeedV);
  if (castleKind) CastleAttackOnKey_Short = CastleAttackOnKey_Long = 0;
  if (shortKind) ShortAttackOnKey = 0;
  else LongAttackOnKey = 0;
}

// Strikes the castle in melee when near enough, otherwise by missile. Both castle keys are cleared
// first, so an early return for the defending side or a fallen castle leaves the army free to
// fight other armies.
void ArmyO::castleAttack(CastleTarget& c, bool attackerSide) {
  CastleAttackOnKey_Short = CastleAttackOnKey_Long = 0;
  if (!attackerSide || c.NewSaveHpV <= 0) return;
  const double half = CollisionWidthV / 2;
  // Contact is a square round the castle, tested on each axis: an army 20 wide touches it within
  // 38 units both ways.
  if (std::fabs(c.x - x) < 28 + half && std::fabs(c.y - y) < 28 + half) AttackShortSubSC(c);
  else AttackOffSc(true, true);
  if (ShortAttackOnKey == 0) {
    // AttackOffSc has just cleared the target, and AttackDamageAllSc does nothing without one.
    AttackOID = c.handle();
    const double A = army::AttackHpChangeAltitudeSc(Tile1AltitudeV, c.Tile1AltitudeV) * SpecialSkillOnePointAttackRangeRateV;
    const double d = Dist(*this, c);
    // Within the shorter range both halves shoot, between the two only the one that reaches
    // further.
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
    // In melee one half may shoot as well: the back one when the army faces the castle, the front
    // one otherwise, provided it has a range at all.
    if (AttackV1Key == 1) {
      if (LongAttackRangeV2 > 0) AttackDamageAllSc(2);
      else LongAttackOnKey = 0;
    } else {
      if (LongAttackRangeV1 > 0) AttackDamageAllSc(1);
      else LongAttackOnKey = 0;
    }
  }
}

// One step of fighting in order of precedence: Crossfire, castle, then enemy armies, the last only
// when the castle is not being fought.
void ArmyO::attackStep() {
  Global& g = global();
  // True for the player's armies when his country attacks and for the other side's when it
  // doesn't; only these may strike the castle.
  const bool attackerSide = (OurV == 1) == (g.MyCountryAttackKey == 1);
  // Set before anything else, since castleAttack also multiplies its range by it.
  SpecialSkillOnePointAttackRangeRateV = SpecialSkillOnePointAttackKey == 1 ? 2 : 1;
  // Under a Crossfire focus the army first strikes the first enemy in melee
  // reach (those before it drop the melee target); only when it is not in
  // melee does a focus in range come before the castle; a castle focus never does.
  bool focusInRange = false;
  if (SpecialSkillOnePointAttackKey == 1) {
    for (eng::Handle h : foeAll()) {
      ArmyO* a = ArmyAt(engine(), h);
      if (!a) continue;
      if (inContact(*a)) {
        AttackShortSubSC(*a);
        OldAttackOID = h;
        break;
      }
      AttackOffSc(false, true);
    }
    if (ShortAttackOnKey == 0)
      if (const ArmyO* f = ArmyAt(engine(), SpecialSkillEnemyid)) {
        const double A = army::AttackHpChangeAltitudeSc(Tile1AltitudeV, f->Tile1AltitudeV) * SpecialSkillOnePointAttackRangeRateV;
        const double E = Dist(*this, *f);
        LongAttackRangeV = std::min(A * LongAttackRangeV1, A * LongAttackRangeV2);
        bool inRange = E <= LongAttackRangeV;
        if (!inRange) LongAttackRangeV = std::max(A * LongAttackRangeV1, A * LongAttackRangeV2), inRange = E <= LongAttackRangeV;
        // The focus must still be in the list of enemies; a handle that merely resolves is not
        // enough to put the castle aside.
        focusInRange = inRange && std::find(foeAll().begin(), foeAll().end(), f->handle()) != foeAll().end();
      }
  }
  if (focusInRange) CastleAttackOnKey_Short = CastleAttackOnKey_Long = 0;
  else if (CastleTarget* c = castle()) castleAttack(*c, attackerSide);
  else CastleAttackOnKey_Short = CastleAttackOnKey_Long = 0;
  if (CastleAttackOnKey_Short != 1 && CastleAttackOnKey_Long != 1) ArmyVSArmyAttackSc();
  if (ShortAttackOnKey == 1 || LongAttackOnKey == 1 || CastleAttackOnKey_Short == 1 || CastleAttackOnKey_Long == 1)
    g.Battle.AttackOnKey = 1;
}

// Fights enemy armies: first the kept melee target, then a new one in contact, and missiles last.
// Without melee both halves look for a target to shoot at; with it, only one half shoots, and at
// the melee target.
void ArmyO::ArmyVSArmyAttackSc() {
  eng::Engine& e = engine();
  // Melee: the kept target first.
  NewAttackKey = 1;
  if (ArmyO* kept = ArmyAt(e, OldAttackOID)) {
    AttackOID = OldAttackOID;
    double a = 0;
    AttackAngles(directionTo(x, y, kept->x, kept->y), AngleV_Adjust, kept->AngleV_Adjust, &a, nullptr);
    // The kept target is held only while it is in contact and less than 60 degrees off the facing.
    // Otherwise it is forgotten and the search below starts afresh.
    if (inContact(*kept) && a < 60) {
      AttackShortSubSC(*kept);
      NewAttackKey = 0;
    }
  }
  if (NewAttackKey == 1) OldAttackOID = {};
  if (!e.exists(handle())) return;
  const int foeSide = army::GridSide(OurV) ^ 1;
  // A commander searches even when it has just struck its kept target.
  if (NewAttackKey == 1 || BossV == 1) {
    const HandleList& foes = foeAll();
    ArmyGridState& grid = army::Grid(game());
    const std::vector<ArmyGridState::Entry>& E = grid.entries[foeSide];
    // Only armies within the largest contact distance can be in contact.
    army::GridNear(grid, foeSide, x, y, (ArmyDistanceV + grid.maxDistance[foeSide]) / 2, grid.contact);
    if (BossV == 1) {
      // The other side's line in the order of LineSearchRank, then its
      // commanders: the first one that can be targeted and stands in contact
      // is struck, and the melee target is dropped for each one before it (as
      // often as that is, dropping it once leaves the same state). Only the
      // first foes.size() places of that order are looked at.
      const std::size_t n = foes.size(), m = foeLine().size(), b = foeBoss().size();
      const double k = ArmyNumberV, c = static_cast<double>(ownLine().size());
      std::size_t bestRank = n;
      ArmyO* best = nullptr;
      for (int i : grid.contact) {
        const ArmyGridState::Entry& en = E[static_cast<std::size_t>(i)];
        // A rank of n stands for outside the first n places, and since bestRank starts at n such
        // an army is passed over.
        std::size_t rank = n;
        if (en.line >= 0 && static_cast<std::size_t>(en.line) < m)
          rank = army::LineSearchRank(static_cast<std::size_t>(en.line), m, k, c);
        // Commanders rank after the whole line of m armies; one that is in both lists takes the
        // better place.
        if (en.boss >= 0 && static_cast<std::size_t>(en.boss) < b) rank = std::min(rank, m + static_cast<std::size_t>(en.boss));
        if (rank >= bestRank) continue;
        ArmyO* a = ArmyAt(e, en.h);
        if (!a || a->AttentionKey != 1 || !inContact(*a)) continue;
        bestRank = rank;
        best = a;
      }
      if (best) {
        if (bestRank > 0) AttackOffSc(false, true);
        AttackShortSubSC(*best);
        OldAttackOID = best->handle();
      } else if (n > 0) {
        AttackOffSc(false, true);
      }
    } else {
      // Starts above any angle that can occur, so the first army in contact is taken and later
      // ones must be strictly nearer to the facing.
      MinAngleV = 360;
      ArmyO* best = nullptr;
      for (int i : grid.contact) {
        const ArmyGridState::Entry& en = E[static_cast<std::size_t>(i)];
        if (en.all < 0) continue;
        ArmyO* a = ArmyAt(e, en.h);
        if (!a || a->AttentionKey != 1 || !inContact(*a)) continue;
        double ang = 0;
        AttackAngles(directionTo(x, y, a->x, a->y), AngleV_Adjust, a->AngleV_Adjust, &ang, nullptr);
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
    const HandleList& foes = foeAll();
    auto eligible = [&](const ArmyO* a) { return a && (a->AttentionKey == 1 || focused); };
    auto rangeTo = [&](const ArmyO& a, bool shorter) {
      const double A = army::AttackHpChangeAltitudeSc(Tile1AltitudeV, a.Tile1AltitudeV);
      return shorter ? std::min(A * R1, A * R2) : std::max(A * R1, A * R2);
    };
    ArmyGridState* grid = nullptr;
    if (!focus) {
      // The altitude factor is largest against the lowest army of the other side.
      grid = &army::Grid(game());
      // Taking the lower of the own and the lowest enemy altitude makes this the widest range that
      // can apply. Each army found is still measured against its own range in the pass.
      const double A = army::AttackHpChangeAltitudeSc(Tile1AltitudeV, std::min(Tile1AltitudeV, grid->minAltitude[foeSide]));
      army::GridNear(*grid, foeSide, x, y, A * std::max(R1, R2), grid->range);
    }
    // Looks for a target at the shorter or the longer of the two ranges, and leaves MinAngleV and
    // LongAttackRangeV set for the pass made last.
    auto pass = [&](bool shorter) -> ArmyO* {
      MinAngleV = 360;
      if (focus) {
        ArmyO* f = ArmyAt(e, SpecialSkillEnemyid);
        if (!f || std::find(foes.begin(), foes.end(), f->handle()) == foes.end()) return nullptr;
        const double A = army::AttackHpChangeAltitudeSc(Tile1AltitudeV, f->Tile1AltitudeV) * SpecialSkillOnePointAttackRangeRateV;
        LongAttackRangeV = shorter ? std::min(A * R1, A * R2) : std::max(A * R1, A * R2);
        return DistAtMost(*this, *f, LongAttackRangeV) ? f : nullptr;
      }
      // The nearest angle among the armies in range, the first in the list on a tie.
      ArmyO* best = nullptr;
      const std::vector<ArmyGridState::Entry>& E = grid->entries[foeSide];
      for (int i : grid->range) {
        const ArmyGridState::Entry& en = E[static_cast<std::size_t>(i)];
        if (en.all < 0) continue;
        ArmyO* a = ArmyAt(e, en.h);
        if (!eligible(a)) continue;
        if (DistAbove(*this, *a, rangeTo(*a, shorter))) continue;
        double ang = 0;
        AttackAngles(directionTo(x, y, a->x, a->y), AngleV_Adjust, a->AngleV_Adjust, &ang, nullptr);
        if (ang < MinAngleV) MinAngleV = ang, best = a;
      }
      // The range left is that to the last army of the list the walk looked at.
      for (auto it = foes.rbegin(); it != foes.rend(); ++it)
        if (const ArmyO* a = ArmyAt(e, *it); eligible(a)) {
          LongAttackRangeV = rangeTo(*a, shorter);
          break;
        }
      return best;
    };
    // The shorter range is tried first, so a target both halves can hit wins over a better placed
    // one further off. With ranges 100 and 60 on level ground, an enemy at 50 is shot at by both
    // halves, one at 80 only by the half with 100.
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
    if (AttackV1Key == 1) {
      if (R2 > 0) AttackDamageAllSc(2);
      else LongAttackOnKey = 0;
    } else {
      if (R1 > 0) AttackDamageAllSc(1);
      else LongAttackOnKey = 0;
    }
  }
}

// Keeps this army from walking through others, by undoing its last step, sending back a charge or
// slowing it down. A step that is undone ends the pass at once, so the rest of the list is then
// not looked at.
void ArmyO::SpreadindDistanceSC(bool own) {
  eng::Engine& e = engine();
  const Global& g = global();
  const bool pushed = SpecialSkillChargeKey == 1 && SpecialSkillChargeEndKey == 0;
  const int side = army::GridSide(OurV) ^ (own ? 0 : 1);
  // Contact is that of the pass over the other side, which runs second.
  if (!own) ContactEnemyKey = 0;
  // The armies of the list are taken in its order; only those nearer than
  // their footprint times 0.8 (the other side) or at most 0.5 (the own side)
  // can act. When the army itself is moved on the way, the rest of the list
  // is looked for again round where it then stands.
  std::vector<int>& near = army::Grid(game()).spacing;
  double cx = x, cy = y;
  // The list index of the last army dealt with. After a new search, those up to it are skipped, so
  // no army acts twice and the restarts come to an end.
  int after = -1;
  auto search = [&] {
    ArmyGridState& grid = army::Grid(game());
    army::GridNear(grid, side, cx, cy, (own ? 0.5 : 0.8) * grid.maxDistance[side], near);
  };
  search();
  for (std::size_t q = 0; q < near.size(); ++q) {
    const ArmyGridState::Entry en = army::Grid(game()).entries[side][static_cast<std::size_t>(near[q])];
    if (en.all <= after) continue;
    after = en.all;
    if (en.h == handle()) continue;
    ArmyO* o = ArmyAt(e, en.h);
    if (!o) continue;
    // For a neighbour with a distance of 50 the limit is 40 on the other side, 25 on the own side,
    // and 10 on the own side during melee, where the ranks may close up.
    const double r = !own ? 0.8 : ShortAttackOnKey == 1 ? 0.2 : 0.5;
    if (DistAtLeast(*this, *o, r * o->ArmyDistanceV)) continue;
    const double dx = x - o->x, dy = y - o->y;
    if (pushed) AttackShortSubSC(*o);
    // True when the last step brought the two nearer. Only such a step is undone, so armies that
    // already overlap can still walk apart.
    const bool closer = FartherThan(PreviousX - o->x, PreviousY - o->y, dx, dy);
    const bool charging = SpecialSkillKey == 1 && Is(ClassSkillV1, "Charge");
    const bool chargeEnded = SpecialSkillEndKey == 1 && Is(ClassSkillV1, "Charge");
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
    } else {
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
        // Where just one of the two has ArmyKindV 2 they may pass through each other, slowed to
        // 0.7 unless this army flies.
        SpeedRateV2 = Flying(*this) ? 1 : 0.7;
        ArmySpeedSc(RawSpeedV);
      } else if (ControlKey == 0 && g.Battle.FomationReadyKey == 0) {
        const double mid = std::floor(static_cast<double>(ownLine().size()) / 2);
        // Of two line armies the one further from the middle gives way. In a line of 7 the middle
        // is 3, so army 6 steps back for army 4; at equal distance neither does.
        if (std::fabs(ArmyNumberV - mid) > std::fabs(o->ArmyNumberV - mid) && closer) {
          x = PreviousX;
          y = PreviousY;
          return;
        }
      } else {
        // An army under control, or any while FomationReadyKey is set, is not stopped by its own
        // line; it is slowed to 0.7, or moves at rate 5 while that key is set.
        SpeedRateV2 = g.Battle.FomationReadyKey == 0 ? 0.7 : 5;
        ArmySpeedSc(RawSpeedV);
      }
    }
    if (!(x == cx && y == cy)) {
      cx = x, cy = y;
      search();
      // The loop's increment wraps this back to 0, so the new list is read from its start.
      q = static_cast<std::size_t>(-1);
    }
  }
}
