// An army's frame and its steering: the line armies keep their formation
// beside their neighbours and march to their slots, a commander heads for
// the point it was sent to (round the forest for the enemy's swordsmen),
// the terrain under an army sets its speed, traps and cover, and an army
// that strays off the field or into the castle steps back.
#include <algorithm>
#include <cmath>

#include "army/army.h"
#include "army/army_grid.h"
#include "army/army_helpers.h"
#include "army/battle_skills.h"
#include "army/battle_room.h"
#include "data/battle_tiles.h"
#include "engine/engine.h"

// Turns orders, line places and terrain into each army's direction and speed, frame by frame.
// ArmyRotationSc walks both lines from the middle outward and lets ArmyKind1Sc set heading and raw
// speed from the neighbours; each army's own step then runs mainWork for steering, attack, terrain
// and death, and afterWork to record its place. Raw speed becomes real speed in ArmySpeedSc, which
// multiplies it by the facing and tile factors that SpeedRateSC and ArmyTileSc left in the army.
// PreviousX and PreviousY, saved at the end of one frame, are where the next frame's checks send a
// straying army back.
double AngleSC(double a) { return army::AngleSC(a); }

double ExtrapolationSc(double a, double b, double L, double D) { return army::ExtrapolationSc(a, b, L, D); }

// One order either abandons a skill under way or launches a ready one, not both, because the
// second test is an else.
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
    if (g.Battle.SpecialSkillScreenArmyOID == army.handle()) g.Battle.SpecialSkillScreenEndKey = 1;
  } else if (army.SpecialSkillReadyKey == 1) {
    SkillStartSc(army, g);
    if (army.OurV == 1) army.owner().hooks().army().BattleTutorialSkillLaunched(army.owner());
  }
  // An x of -1 carries no point: the skill part above has still run, but the army keeps its old
  // destination. A taunted or pushed army keeps its destination too.
  if (army.SpecialSkillChargeKey == 0 && army.SpecialSkillTauntKey == 0 && x != -1) {
    army.ControlKey = 1;
    army.MoveX = x;
    army.MoveY = y;
    army.StopKey = 0;
    // Points laid before the order are dropped here, so points meant for this march have to be
    // added after the call.
    army.stopTimer(5);
    army.clearFireBallPoints();
  }
}

// Gives the n-th place counted from the middle outward, alternating sides: a count of 5 yields 2,
// 1, 3, 0, 4 and a count of 4 yields 2, 1, 3, 0.
int CountMiddleSc(int n, int count) {
  const int s = n == 0 ? 0 : (n % 2 == 0 ? 1 : -1);
  return count / 2 + s * ((n + 1) / 2);
}

// The middle goes first because the others copy its StartDirectionV, and each army further out
// reads the raw speed its inner neighbour got in this same pass.
void ArmyRotationSc(Game& game) {
  Global& g = game.global();
  eng::Engine& e = game.engine();
  // The player's line pushing this frame skips formation keeping on both sides.
  for (HandleList* line : {&g.Battle.ArmyOL, &g.Battle.EnemyOL}) {
    const int count = static_cast<int>(line->size());
    for (int n = 0; n < count; ++n) {
      const int k = CountMiddleSc(n, count);
      if (k < 0 || k >= static_cast<int>(line->size())) continue;
      if (ArmyO* a = ArmyAt(e, (*line)[static_cast<std::size_t>(k)])) a->ArmyKind1Sc();
    }
  }
  // The pass moved the line armies: the frame's searches file them anew.
  army::GridForget(game);
}

void ArmyO::onStep() {
  step();
  // Where the army stands now, for the searches of the armies after it.
  if (engine().exists(handle())) army::GridMoved(game(), *this);
}

void ArmyO::step() {
  ArmyInteractionScoreV = 0;  // the focus score is the frame's own
  Global& g = global();
  // Depth falls as y grows: at equal DepthStartV an army at y 200 lies 10 below one at y 100.
  setDepth(DepthStartV - 0.1 * y);
  // Once the victory board is up the army freezes here, and afterWork is skipped as well.
  if (g.Battle.VictoryBoardKey != 0) {
    speed = 0;
    path.clear();
    return;
  }
  if (g.Battle.BattleStartKey == 0) {
    placementStep();
    // The army may be gone after placementStep, and its members must not be touched then.
    if (!engine().exists(handle())) return;
  } else if (BattleStartKey == 0) {
    firstBattleFrame();
  }
  if (g.Battle.BattleStartStepV >= 2) {
    mainWork();
    if (!engine().exists(handle())) return;
    if (ArmyKindV == 2) game().hooks().army().BattleTutorialArmyFrame(game(), *this);
  }
  afterWork();
}

void ArmyO::JumpToPreviousSc() {
  const Global& g = global();
  // The margin is half the army's own size: with a top of 100 and an ArmyDistanceV of 40, a y
  // below 120 sends it back.
  if (y < g.Battle.BattleControlTopV + ArmyDistanceV / 2 || y > g.Battle.BattleControlBottomV - ArmyDistanceV / 2) {
    x = PreviousX;
    y = PreviousY;
  }
  if (x > 345) {
    // Turning StartDirectionV inward, 180 at the right edge and 0 at the left, keeps
    // FormationArmyStartSc from marching the army straight out again.
    StartDirectionV = 180;
    x = PreviousX;
    y = PreviousY;
  }
  if (x < 10) {
    x = PreviousX;
    y = PreviousY;
    StartDirectionV = 0;
  }
  // A held line is pinned to its hold place. A push key of -1 releases our line and 1 the enemy's,
  // and a taunted or pushed army is not held.
  if (ArmyKindV == 1 && SpecialSkillTauntKey == 0 && SpecialSkillChargeKey == 0) {
    if (OurV == 1 && g.Battle.OurHoldKey == 1 && g.Battle.AttackPushKey != -1) x = HoldX, y = HoldY;
    if (OurV == 0 && g.Battle.EnemyHoldKey == 1 && g.Battle.AttackPushKey != 1) x = HoldX, y = HoldY;
  }
}

void ArmyO::ArmyControlStepSc() {
  const Global& g = global();
  // A pushed army heads for its push point and ignores its slot; within 8 of the point the
  // charging key tells ArmySpeedSc to stop it.
  if (SpecialSkillChargeKey == 1) {
    direction = directionTo(x, y, MoveX, MoveY);
    if (std::hypot(MoveX - x, MoveY - y) < 8) SpecialSkillChargingKey = 1;
    return;
  }
  const NumberList& xs = OurV == 1 ? g.Battle.OurArmyPositionXL_Move : g.Battle.EnemyArmyPositionXL_Move;
  const NumberList& ys = OurV == 1 ? g.Battle.OurArmyPositionYL_Move : g.Battle.EnemyArmyPositionYL_Move;
  const double side = OurV == 1 ? g.Battle.FreeMoveKey : g.Battle.EFreeMoveKey;
  // ArmyNumberV is -1 outside the line, and the shorter of the two lists sets the limit, so both
  // lookups stay in range.
  if (ArmyNumberV >= 0 && static_cast<double>(std::min(xs.size(), ys.size())) > ArmyNumberV) {
    const std::size_t k = static_cast<std::size_t>(ArmyNumberV);
    // Within 3 of its slot the army counts as arrived; without this slack it would overshoot and
    // keep turning about the point.
    if (std::hypot(xs[k] - x, ys[k] - y) > 3) {
      direction = directionTo(x, y, xs[k], ys[k]);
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
  // Adding 360 keeps the turn from going negative: facing 350 and heading 10 gives 370 - 350 = 20,
  // not -340.
  if (AngleV_Adjust > DirectionV_Adjust) DirectionV_Adjust += 360;
  const double turn = DirectionV_Adjust - AngleV_Adjust;
  // The turn is the memo's whole key, so FacingFactor may depend on nothing else here; another
  // input would have to join the key.
  SpeedRateV = facingFactorMemo.get({turn}, [&] { return army::FacingFactor(turn); });
}

// Both angles are written together; callers run SpeedRateSC afterwards, or the facing factor would
// still belong to the old angle.
void ArmyO::turnStep() {
  imageAngle = AngleV_Adjust = army::TurnStep(imageAngle, direction, RotationSpeedV);
}

void ArmyO::ArmySpeedSc(double b) {
  const Global& g = global();
  SpeedRateSC();
  MeanSpeedRateV = ArmyKindV == 1 ? (OurV == 1 ? g.Battle.MeanSpeedRateV : g.Battle.EMeanSpeedRateV) : 1;
  const bool charge = Is(ClassSkillV1, "Charge");
  // A charge waits until the facing factor passes 1.03, so the army first turns towards its
  // heading. Its start is noted to measure the run.
  if (SpecialSkillCheckKey == 1 && charge && SpeedRateV > 1.03) {
    SpecialSkillKey = 1;
    SpecialSkillStartX = x;
    SpecialSkillStartY = y;
    SpecialSkillIngKey = SpecialSkillCheckKey = 0;
  }
  // The charge is spent after twice the army's size, so past 80 with an ArmyDistanceV of 40. Timer
  // 6 is stopped because the end key now finishes the skill.
  if (SpecialSkillKey == 1 && charge &&
      std::hypot(x - SpecialSkillStartX, y - SpecialSkillStartY) > 2 * ArmyDistanceV) {
    SpecialSkillKey = 0;
    SpecialSkillEndKey = 1;
    stopTimer(6);
  }
  // SpeedRateV, the facing factor, is left out: a push and a charge run at 10 and 8 times T
  // whichever way the army faces, and the normal march below multiplies it in.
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
  // A NaN or an infinity in one factor would otherwise pass through speed into the army's position
  // and stay there.
  if (!std::isfinite(FinalSpeedV)) FinalSpeedV = 0;
  // Before the army has entered the battle FinalSpeedV is worked out but not applied.
  if (BattleStartKey == 1) {
    FinalSpeedV = army::FloorSpeed(FinalSpeedV, g.Battle.BattleFps, BossV == 1 && g.Battle.FomationReadyKey == 1);
    speed = FinalSpeedV;
  }
  if (!path.empty()) pathSpeed = FinalSpeedV;
}

// The move of an army that is in its place: it follows the line's direction, standing still as
// long as FomationReadyKey is not 0.
void ArmyO::FormationArmyStartSc() {
  direction = StartDirectionV;
  RawSpeedV = global().Battle.FomationReadyKey == 0 ? BasicSpeedV : 0;
}

// Sets one line army's angle, heading and raw speed from its neighbours. An army close enough to
// them marches with the line, and one beyond ArmyFormDistanceV closes the gap first. The early
// returns leave ArmySpeedSc uncalled, so those armies take their speed elsewhere, such as in
// mainWork.
void ArmyO::ArmyKind1Sc() {
  Global& g = global();
  eng::Engine& e = engine();
  const HandleList& line = ownLine();
  const int n = static_cast<int>(line.size());
  const int c = n / 2;
  const bool H = (OurV == 1 ? g.Battle.OurHoldKey : g.Battle.EnemyHoldKey) == 1;
  // Stragglers catch up at this multiple of their capped speed.
  const double m = g.Battle.FomationReadyKey == 0 ? 1.15 : 2;
  const double F = ArmyFormDistanceV;
  const bool archers = Is(ClassUnitClassV1, "Archers");
  JumpToPreviousSc();
  const auto at = std::find(line.begin(), line.end(), handle());
  if (at == line.end()) return;
  const int i = static_cast<int>(at - line.begin());
  ArmyO* mid = ArmyAt(e, line[static_cast<std::size_t>(c)]);
  if (ArmyNumberV != c && mid) StartDirectionV = mid->StartDirectionV;
  ArmyO* P = i > 0 ? ArmyAt(e, line[static_cast<std::size_t>(i - 1)]) : nullptr;
  ArmyO* N = i < n - 1 ? ArmyAt(e, line[static_cast<std::size_t>(i + 1)]) : nullptr;
  double dP = 0, dN = 0;
  if (P) OldAngleV = directionTo(x, y, P->x, P->y), dP = Dist(*this, *P);
  if (N) NextAngleV = directionTo(x, y, N->x, N->y), dN = Dist(*this, *N);
  // A distance of 0 stands for a missing neighbour, so an end army takes its one gap whole and the
  // others the mean of two.
  AllyDistanceV = dP == 0 ? dN : dN == 0 ? dP : (dP + dN) / 2;
  if (SpecialSkillTauntKey == 1 || SpecialSkillChargeKey == 1 || g.Battle.AttackPushKey == 1) {
    RawSpeedV = BasicSpeedV;
    FormationKey = 0;
    return;
  }
  if (n == 1) {
    FormationKey = 0;
    return;
  }
  if (ControlKey == 1 && !H) {
    RawSpeedV = BasicSpeedV;
    return;
  }
  // Archers get a FormationKey of 0 however close they stand.
  auto formed = [&](bool ok) { FormationKey = !archers && ok ? 1 : 0; };
  if (i == 0 && N) {
    // The army faces square to the line: with PlusAngleV 0 and the next army at angle 0 it faces
    // 90. The last army sees its neighbour at 180 and subtracts 90, which gives the same 90.
    imageAngle = AngleV_Adjust = AngleSC(NextAngleV + PlusAngleV + 90);
    if (dN < F) {
      FormationArmyStartSc();
      formed(dN <= 1.5 * ArmyDistanceV);
    } else {
      direction = NextAngleV;
      // With a BasicSpeedV of 1, a neighbour at 0.6 and m at 1.15, the army closes up at 0.8 *
      // 1.15 = 0.92.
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
        // The plain mean of two angles points backwards when they lie across 0: 350 and 10 give
        // 180, and adding 180 gives 360, which is the true middle.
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
        // The middle army halts while either gap is too wide, so the wings can close up on it.
        RawSpeedV = dN > F || dP > F ? 0 : std::min((N->speed + P->speed) / 2, BasicSpeedV);
      } else {
        // "first" is the neighbour on the side of the middle. Its gap is closed before the outer
        // one, so the line gathers inward instead of being drawn apart by its ends.
        ArmyO* first = ArmyNumberV < c ? N : P;
        ArmyO* second = ArmyNumberV < c ? P : N;
        const double d1 = ArmyNumberV < c ? dN : dP, d2 = ArmyNumberV < c ? dP : dN;
        if (d1 > F) {
          direction = directionTo(x, y, first->x, first->y);
          RawSpeedV = std::min((first->RawSpeedV + BasicSpeedV) / 2, BasicSpeedV) * m;
        } else if (d2 > F) {
          direction = directionTo(x, y, second->x, second->y);
          RawSpeedV = std::min((second->RawSpeedV + BasicSpeedV) / 2, BasicSpeedV) * m;
        } else {
          FormationArmyStartSc();
        }
      }
    }
  }
  ArmySpeedSc(RawSpeedV);
}

// Searches again just when the remembered handle names nothing, and returns null when there is no
// castle, which callers must test.
CastleTarget* ArmyO::castle() {
  eng::Engine& e = engine();
  eng::Instance* c = e.get(castleH);
  if (!c) {
    castleH = e.first<CastleTarget>();
    c = e.get(castleH);
  }
  // castleH only ever holds what first<CastleTarget>() found, and a handle
  // never names another instance, so what it names is a CastleTarget: no
  // dynamic_cast is needed (the army frame asks for the castle three times).
  return static_cast<CastleTarget*>(c);
}

// The sizes count half each: armies of 40 and 60 touch below a distance of 50.
bool ArmyO::inContact(const ArmyO& o) const { return DistBelow(*this, o, (ArmyDistanceV + o.ArmyDistanceV) / 2); }

void ArmyO::mainWork() {
  Global& g = global();
  eng::Engine& e = engine();
  SpeedRateV2 = 1;
  JumpToPreviousSc();
  {
    // The slot number comes from the grid entry, so a commander or an army filed in no line gets
    // -1.
    const ArmyGridState& grid = army::Grid(game());
    const int i = army::GridEntry(grid, *this);
    const int at = i < 0 ? -1 : grid.entries[army::GridSide(OurV)][static_cast<std::size_t>(i)].line;
    ArmyNumberV = ArmyKindV == 1 && at >= 0 ? at : -1;
  }
  if (ArmyKindV == 1) {
    if (SpecialSkillTauntKey == 1) {
      // A taunted line army marches on its caster; once the caster is gone
      // the taunt ends two frames later, armed only in the first such frame.
      if (const eng::Instance* caster = e.get(SpecialSkillCasterid)) {
        direction = directionTo(x, y, caster->x, caster->y);
      } else if (SpecialSkillCasterid) {
        SpecialSkillCasterid = {};
        setTimer(4, 2);
      }
    } else if (ArmyNumberV >= 0) {
      ArmyControlStepSc();
    }
  }
  SpeedRateSC();
  // Other line armies had their angle set by ArmyKind1Sc, and turning them here would work against
  // the formation.
  if (ControlKey == 1 || ownLine().size() == 1) turnStep();
  SpeedRateSC();
  if (foeAll().empty()) ArmySpeedSc(RawSpeedV);
  else if (ArmyKindV == 1 && (ControlKey == 1 || SpecialSkillTauntKey == 1)) ArmySpeedSc(RawSpeedV);
  // Attack permission: a line army crowding another of its line holds back.
  AttackOnKey = 1;
  if (ArmyKindV == 1) {
    ArmyGridState& grid = army::Grid(game());
    const int side = army::GridSide(OurV);
    army::GridNear(grid, side, x, y, ArmyDistanceV / 3, grid.crowd);
    // The grid's answer is a list of candidates: commanders and the army itself are skipped, and
    // the exact distance is measured before an attack is denied.
    for (int i : grid.crowd) {
      const ArmyGridState::Entry& en = grid.entries[side][static_cast<std::size_t>(i)];
      if (en.line < 0 || en.h == handle()) continue;
      if (const ArmyO* a = ArmyAt(e, en.h))
        if (Dist(*this, *a) < ArmyDistanceV / 3) AttackOnKey = 0;
    }
  }
  if (g.Battle.BattleStartKey == 1 && AttackOnKey == 1) attackStep();
  // attackStep can end with this army removed, so nothing of it may be used before this test.
  if (!e.exists(handle())) return;
  if (g.Battle.BattleStartKey == 1) {
    if (!(SpecialSkillKey == 1 && Is(ClassSkillV1, "Charge"))) SpreadindDistanceSC(true);
    SpreadindDistanceSC(false);
  }
  // Skill end.
  if (SpecialSkillEndKey == 1) {
    // The reset also clears SpecialSkillEndKey, so this block runs once for each ended skill.
    SkillResetSc();
    std::erase(ArmyUnitL, SkillUsedCountryNameV);
    if (OurV == 1) ClearPlayerAim(g);
  }
  // The skill aura while a skill is ready, ordered or running.
  if (SpecialSkillIngKey == 1 || SpecialSkillCheckKey == 1 || SpecialSkillKey == 1 || SpecialSkillReadyKey == 1) {
    const int k = Is(ClassUnitClassV1, "Swordsmen") ? 1 : Is(ClassUnitClassV1, "Wizards") && SpecialSkillKey == 1 ? 2 : 0;
    eng::ParticleEmitter& em = hits.emitter(auraEmitter);
    const double w = CollisionWidthV / 2;
    em.l = x - w, em.t = y - w, em.r = x + w, em.b = y + w;
    hits.burst(auraEmitter, auraTypes[k], k == 2 ? 1 : 3, e.cosmeticRandom());
  }
  // The castle blocks the attacking side.
  const bool attackerSide = (OurV == 1) == (g.MyCountryAttackKey == 1);
  // With an ArmyDistanceV of 40 the attacker is stopped within 0.8 * (20 + 28) = 38.4 of the
  // castle.
  if (CastleTarget* c = castle(); c && attackerSide && Dist(*this, *c) < 0.8 * (ArmyDistanceV / 2 + 28)) {
    x = PreviousX;
    y = PreviousY;
  }
  SpeedRateSC();
  if (ArmyKindV == 2 && g.Battle.BattleStartKey == 1) commanderMotion();
  ArmyTileSc();
  // Has to follow ArmyTileSc, which sets InfortKey from the ground: for a defender the castle's
  // answer replaces that value.
  if (!attackerSide)
    if (CastleTarget* c = castle()) InfortKey = StandsOnCastle(x, y, CollisionWidthV, c->x, c->y);
  // A hidden enemy is not drawn, while a hidden army of the player's stays in sight.
  visible = !(OurV == 0 && VisibleKey == 0);
  // Checked a second time because the steps since the first check may have moved the army.
  JumpToPreviousSc();
  // Re-plan request of the enemy command: a commander of ours on the move
  // once our line is gone, unless the enemy already stands within 40 of it.
  if (g.Battle.AIOperationKey == 0 && OurV == 1 && ArmyKindV == 2 && g.Battle.ArmyOL.empty() && (x != PreviousX || y != PreviousY)) {
    g.Battle.AIOperationKey = 1;
    for (eng::Handle h : g.Battle.EnemyBossOL)
      if (const ArmyO* b = ArmyAt(e, h); b && Dist(*this, *b) <= 40) g.Battle.AIOperationKey = 0;
    if (g.Battle.AIOperationKey == 1 && !g.Battle.EnemyOL.empty())
      if (const ArmyO* m = ArmyAt(e, g.Battle.EnemyOL[g.Battle.EnemyOL.size() / 2]); m && Dist(*this, *m) <= 40)
        g.Battle.AIOperationKey = 0;
  }
  // Altitude over 32-unit cells.
  const double cx = std::floor(x / 32), cy = std::floor(y / 32);
  // The old altitude is kept for the whole stay in a cell. Going from altitude 1 to 2, the
  // crossing frame stores 1 as the old value, and the next frame takes 2 as the previous one,
  // ready for the next crossing.
  if (cx != PreviousTile1XIndexV || cy != PreviousTile1YIndexV) {
    OldPreviousTile1AltitudeV = PreviousTile1AltitudeV;
    PreviousTile1XIndexV = cx;
    PreviousTile1YIndexV = cy;
  } else {
    PreviousTile1AltitudeV = Tile1AltitudeV;
  }
  // A side whose will is gone loses its armies through the ordinary death test below.
  if ((OurV == 1 ? g.WillV : g.Battle.EWillV) <= 0) HpV1 = HpV2 = 0;
  // Death: once started, an army with no hit points leaves at the next idle or end
  // phase of the beat, whether or not a beat has run since.
  HpV = HpV1 + HpV2;
  if (g.Battle.BattleStartKey == 1 && (g.Battle.AttackDrawKey == 0 || g.Battle.AttackDrawKey == 3) && HpV <= 0) {
    e.destroy(handle());
    return;
  }
  if (g.Battle.BattleStartKey == 1 && g.Battle.AttackDrawKey > 0) KillKey = 1;
}

void ArmyO::afterWork() {
  Global& g = global();
  HpV = HpV1 + HpV2;
  if (HpV1 <= 0 && BattleStartKey == 1) {
    // Every army takes the back half's speed once its front is gone.
    BasicSpeedV = RawSpeedV = BasicSpeedV2;
    army::FrontLostSprites(pictures, ServiceIndexV2);
    sprite = army::PictureName(pictures.own);
  }
  if (ArmyKindV == 1 && SpecialSkillTauntKey == 0 && SpecialSkillChargeKey == 0) {
    const bool hold = OurV == 1 ? g.Battle.OurHoldKey == 1 && g.Battle.AttackPushKey != -1 : g.Battle.EnemyHoldKey == 1 && g.Battle.AttackPushKey != 1;
    // While free, the army records its place, so a hold pins it to the last place it had before
    // the hold began.
    if (hold) x = HoldX, y = HoldY;
    else HoldX = x, HoldY = y;
  }
  // Saved after the hold has settled the position, so a later step back returns to where the army
  // really stood.
  PreviousX = x;
  PreviousY = y;
  // Hit particles over the struck army, in the middle of the beat.
  if ((ShortAttackOnKey == 1 || LongAttackOnKey == 1) && g.Battle.AttackFrameV > 9 && g.Battle.AttackFrameV < 11)
    if (ArmyO* t = ArmyAt(engine(), AttackOID)) {
      // The struck army's own system holds its own picture.
      eng::ParticleEmitter& em = t->hits.emitter(t->hitEmitter);
      em.l = t->x - 16, em.t = t->y - 16, em.r = t->x + 16, em.b = t->y + 16;
      t->hits.burst(t->hitEmitter, t->hitType, 1, engine().cosmeticRandom());
    }
  hits.step(engine().cosmeticRandom());
  // The shown hit points and the damage number, taken over once a beat.
  if (g.Battle.AttackDrawKey == 2) {
    // HpSaveKey lets this run on the first frame of the phase and is armed again outside it. A
    // fall from 500 to 430 shows as -70, so losses are negative.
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

void ArmyO::commanderMotion() {
  Global& g = global();
  if (StopKey == 1) {
    speed = 0;
    path.clear();
    return;
  }
  // Within 3 counts as arrival, and StopKey then ends the motion until an order clears it.
  if (std::hypot(MoveX - x, MoveY - y) <= 3) {
    speed = 0;
    StopKey = 1;
    path.clear();
    if (Is(ClassSkillV1, "Charge") && (SpecialSkillKey == 1 || SpecialSkillIngKey == 1)) {
      SpecialSkillIngKey = SpecialSkillKey = 0;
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
        if (Is(ClassSkillV1, "Fire ball")) setTimer(6, g.Battle.SkillCancelTimeV);
        else stopTimer(6);
        if (!fireSkill()) {
          SpecialSkillIngKey = SpecialSkillCheckKey = 0;
          SpecialSkillEndKey = 1;
        }
      } else if (AiSkillTriggerKey == 1 && AiSkillUseKey == 0) {
        // Tells the computer's skill logic that the commander has reached its point; the key is
        // raised once per trigger.
        AiSkillUseKey = 1;
      }
    }
    return;
  }
  // These skills can fire on the way, as soon as the target is in reach, without arriving at the
  // ordered point.
  if (SpecialSkillIngKey == 1 && ClassSkillV1 != "Charge" && ClassSkillV1 != "Fire ball") {
    // A Crossfire may aim at the castle; the other skills only at armies.
    const eng::Instance* t = engine().get(SpecialSkillEnemyid);
    if (t && ClassSkillV1 != "Crossfire" && !AsArmy(t)) t = nullptr;
    if (t) {
      const double reach = army::SkillDistance(ClassSkillV1);
      if (Dist(*this, *t) < reach) {
        // The army's own place becomes its destination, so the arrival test stops it on the next
        // frame.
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
      // A target was chosen but is gone or of the wrong kind. The skill is dropped, and unlike in
      // SkillFailSc the general stays in ArmyUnitL.
      SkillResetSc();
    }
  }
  // A commander on a path is steered by the path, so its direction is left alone.
  if (path.empty()) {
    direction = directionTo(x, y, MoveX, MoveY);
    if (AIForestMoveKey == 1)
      if (const eng::TileLayer* t2 = engine().tiles("Tiles_2")) direction = ForestDetourSc(*t2, x, y, MoveX, MoveY, direction);
  }
  // Marks the skill as on the march; a charge needs this key before ArmySpeedSc lets it start.
  if (SpecialSkillIngKey == 1) SpecialSkillCheckKey = 1;
  ArmySpeedSc(RawSpeedV);
}

// Looks at the four diagonal cells for forest within 45 degrees of the way to the goal, and keeps
// the given direction if none fits. From (100, 100) the cell at column 4, row 2 lies at about 52
// degrees, so it suits a goal at 45.
double ForestDetourSc(const eng::TileLayer& t2, double x, double y, double moveX, double moveY, double direction) {
  // The y difference is negated because y grows downward, while angles here turn upward from the
  // right.
  auto angle = [&](double tx, double ty) { return std::atan2(-(ty - y), tx - x) * kDeg; };
  const double T = angle(moveX, moveY);
  const int c = static_cast<int>(std::floor(x / 32)), w = static_cast<int>(std::floor(y / 32));
  for (int row : {w - 1, w + 1})
    for (int col : {c - 1, c + 1}) {
      if (col < 0 || col > 11 || row < 0 || row > 19) continue;
      const double d = angle(col * 32.0, row * 32.0);
      if (d < T - 45 || d > T + 45 || t2.cell(col, row).value_or(-1) != battle::Tile2Forest) continue;
      direction = AngleSC(d);
      // This leaves just the column loop, so a match in the lower row replaces one from the upper
      // row.
      break;
    }
  return direction;
}

// Reads the two tile layers under the army and sets its speed factors, trap, cover and visibility.
// Later steps override earlier ones, so their order matters.
void ArmyO::ArmyTileSc() {
  Global& g = global();
  const eng::Engine& e = engine();
  const eng::TileLayer* t1 = e.tiles("Tiles_1");
  const eng::TileLayer* t2 = e.tiles("Tiles_2");
  // Where the first layer has no tile the last known ground stays in force, while TileV2 below
  // falls back to 0.
  if (t1)
    if (auto v = t1->at(x, y)) {
      TileV1 = *v;
      Tile1MapV = battle::GetTileMapSc(*v);
      Tile1AltitudeV = battle::GetTileAltitudeSc(*v);
    }
  const bool flying = Flying(*this), anyFlying = AnyFlying(*this), cavalry = AnyCavalry(*this);
  SpeedRateV_Tile1Altitude = army::AltitudeSpeedFactor(OldPreviousTile1AltitudeV, Tile1AltitudeV);
  if (Tile1MapV == battle::Tile1Water || flying) SpeedRateV_Tile1Altitude = 1;
  const int kind = static_cast<int>(Tile1MapV);
  const army::GroundEffect ground =
      army::GroundSpeed(kind, cavalry, anyFlying, ClassAdvantageTileV1_F1 == kind && ClassAdvantageTileV2_F1 == kind);
  SpeedRateV_Tile1 = ground.factor;
  // Remembered because a feature that clears traps must not lift the one set by lava.
  const bool onLava = kind == battle::Tile1Lava;
  double loss = 0;
  if (ground.trap) TrapKey = 1, InForestKey = 0, loss += ground.lossRate;
  else if (kind == battle::Tile1Water) TrapKey = 0, InForestKey = 0;
  TileV2 = t2 ? t2->at(x, y).value_or(0) : 0;
  InfortKey = 0;
  const int code = static_cast<int>(TileV2);
  const army::FeatureEffect f = army::FeatureSpeed(code, cavalry, anyFlying, ClassAdvantageTileV1_F2 == 2 && ClassAdvantageTileV2_F2 == 2,
                                                   SpeedRateV_Tile2);
  SpeedRateV_Tile2 = f.factor;
  if (f.trap == 1) TrapKey = 1;
  else if (f.trap == 0 && !onLava) TrapKey = 0;
  if (f.forest >= 0) InForestKey = f.forest;
  loss += f.lossRate;
  if (code >= battle::Tile2FortNeutral && code <= battle::Tile2FortEnemy) {
    if (code == battle::Tile2FortOurs) InfortKey = OurV == 1;
    if (code == battle::Tile2FortEnemy) InfortKey = OurV == 0;
    if (g.Battle.BattleStartKey == 1) {
      const std::string key = battle::CellKey(static_cast<int>(std::floor(x / 32)), static_cast<int>(std::floor(y / 32)));
      auto it = g.Battle.TileMap2M.find(key);
      double m = it == g.Battle.TileMap2M.end() ? 0 : it->second;
      const double lim = 2 * g.Battle.BattleFps * 10;
      // The fort cell's count is shared by both sides: each army standing there adds or takes 1 a
      // frame. At a BattleFps of 70 it stays within -1400 and 1400.
      m = std::clamp(m + (OurV == 1 ? 1 : -1), -lim, lim);
      if (it == g.Battle.TileMap2M.end()) g.Battle.TileMap2M.emplace(key, m);
      else it->second = m;
    }
  }
  if (code == battle::Tile2Barricade && OurV == 1 && !anyFlying) {
    const double ccx = std::floor(x / 32) * 32 + 16, ccy = std::floor(y / 32) * 32 + 16;
    // Just a step towards the cell's centre is undone, so an army already on the barricade can
    // still walk off it.
    if (std::hypot(x - ccx, y - ccy) < std::hypot(PreviousX - ccx, PreviousY - ccy)) x = PreviousX, y = PreviousY;
  }
  // Placed after the tile effects so that a flying army escapes every one of them, the losses
  // included.
  if (flying) SpeedRateV_Tile1 = SpeedRateV_Tile2 = 1, TrapKey = 0, InForestKey = 0, loss = 0;
  if (loss > 0 && g.Battle.BattleStartKey == 1 && g.Battle.VictoryBoardKey == 0) {
    // The loss is a share of what is left: with a loss of 0.1 and an OneHpV1 of 100 the front half
    // keeps 0.99. The floor at 0 keeps a large loss from turning hit points negative.
    HpV1 *= std::max(0.0, 1 - 10 * loss / OneHpV1);
    HpV2 *= std::max(0.0, 1 - 10 * loss / OneHpV2);
  }
  if (TrapKey == 1) g.Battle.AttackOnKey = 1;
  // Hiding in the forest.
  const bool attacking = CastleAttackOnKey_Long == 1 || CastleAttackOnKey_Short == 1 || ShortAttackOnKey == 1 ||
                         LongAttackOnKey == 1;
  // Contact, a taunt or an attack of its own brings the army out of hiding even while it stands in
  // the forest.
  if (ContactEnemyKey == 0 && InForestKey == 1 && SpecialSkillTauntKey == 0 && !attacking) {
    // Armed just on the change to hidden; rearming it each frame would put off the moment when
    // AttentionKey follows VisibleKey.
    if (VisibleKey == 1) setTimer(7, Frames(g.Battle.BattleFps * 0.3));
    VisibleKey = 0;
  } else {
    // A taunted army draws attention at once, without waiting for timer 7.
    if (SpecialSkillTauntKey == 1) AttentionKey = 1;
    else if (VisibleKey == 0) setTimer(7, g.Battle.BattleFps);
    VisibleKey = 1;
  }
}
