// An army's skill: a tap selects a commander of the player's, a second tap
// readies the skill of its front unit class when a general of that class is
// held and the ground allows it; the skill fires at its point or target,
// runs on the army's timers, and on its end or failure the general who used
// it is spent. The darkened skill screen is drawn while one is aimed.
#include <algorithm>
#include <cmath>

#include "army/army.h"
#include "army/army_helpers.h"
#include "army/battle_skills.h"
#include "economy/boards.h"
#include "economy/tables.h"
#include "engine/draw.h"
#include "engine/engine.h"

// Carries a commander's skill through a chain of keys shared by its taps, its timers and its
// frame. A first tap sets SpecialSkillOnKey, a second arms timer 2, which sets
// SpecialSkillReadyKey, and the next order launches the skill through SkillStartSc, after which
// the steering raises the later keys and calls fireSkill. The general is found by his index in
// SkillUnitSc but kept by name from the launch on, so he can still be erased after ArmyUnitL has
// shifted. SkillResetSc clears the keys when the run ends, fails or times out.
void SkillStartSc(ArmyO& army, const Global& g) {
  army.SpecialSkillIngKey = 1;
  army.SpecialSkillReadyKey = 0;
  army.SpecialSkillWizardSubtractKey = 0;
  army.stopTimer(3);
  // UnitSkillUseID is -1 while no general matches; the clamp makes that index 0 before the cast to
  // an unsigned type. With an empty ArmyUnitL the name becomes "-1".
  const std::size_t k = static_cast<std::size_t>(std::max(0.0, army.UnitSkillUseID));
  army.SkillUsedCountryNameV = k < army.ArmyUnitL.size() ? army.ArmyUnitL[k] : "-1";
  army.setTimer(6, g.Battle.SkillCancelTimeV);
}

// Returns false for a skill with no effect of its own here, such as "Charge", which acts through
// the army's speed; commanderMotion then ends the skill.
bool ArmyO::fireSkill() {
  if (ClassSkillV1 == "Taunt") {
    SpecialSkillTauntUseSc(*this, global());
    game().hooks().army().BattleTutorialTaunt(game());
  }
  else if (ClassSkillV1 == "Push") SpecialSkillChargeUseSc(*this, global());
  else if (ClassSkillV1 == "Crossfire") SpecialSkillArcherUseSc(*this, global());
  else if (ClassSkillV1 == "Fire ball") SpecialSkillWizardUseSc(*this, global());
  else return false;
  return true;
}

// The points are kept twice: timer 5 tests the first pair for balls still to land, while the _Draw
// pair stays until the last one is done.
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

bool ArmyO::PenetrationRollSc(ArmyO& t) {
  AttackOID = t.handle();
  AttackSCOn(t);
  const double A = std::ceil((HpV1 / OneHpV1 + HpV2 / OneHpV2) / 2);
  double R = 0;
  for (int k = 1; k <= 2; ++k) {
    const double pool = k == 1 ? t.HpV1 : t.HpV2;
    hitHalf(t, 1, k, true, 0, 1, A, false);
    R += army::PenetrationRatio(UnitContributeV, AttackDamageV, pool) / 2;
  }
  return army::PenetrationSucceeds(R, engine().random().unit());
}

void ArmyO::SkillFailSc() {
  SkillResetSc();
  std::erase(ArmyUnitL, SkillUsedCountryNameV);
  if (OurV == 1) ClearPlayerAim(global());
}

// Leaves the timers, the fire ball points and SkillUsedCountryNameV alone: callers stop what they
// armed and can still erase the general by name afterwards.
void ArmyO::SkillResetSc() {
  SpecialSkillOnKey = SpecialSkillReadyKey = SpecialSkillIngKey = SpecialSkillCheckKey = SpecialSkillKey =
      SpecialSkillEndKey = 0;
  AiSkillTriggerKey = AiSkillUseKey = AiSkillUsingKey = AiSkillTriggerEndKey = 0;
  global().Battle.SpecialSkillScreenEndKey = 1;
}

void ArmyO::SkillUsePossibilitySc() {
  // A general of the front unit class held, on ground the skill allows.
  SkillOkKey = 0;
  // Cleared before the ground test, so a refusal does not leave the general of an earlier tap
  // chosen.
  UnitSkillUseID = -1;
  if (!army::GroundAllows(ClassSkillV1, {Tile1MapV, TileV2, ClassAdvantageTileV1_F1, ClassAdvantageTileV2_F1,
                                           ClassAdvantageTileV1_F2, ClassAdvantageTileV2_F2}))
    return;
  SkillUnitSc();
}

// The first general in list order wins. The index holds only until ArmyUnitL changes.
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

void ArmyO::onTimer(int index) {
  Global& g = global();
  switch (index) {
    case 0:
      g.Battle.Boss0PressKey = 0;
      Boss0PressKey = 0;
      break;
    // The time for a second tap is over, so the next tap counts as a first one again.
    case 1:
      SpecialSkillOnKey = 0;
      break;
    case 2:
      SpecialSkillReadyKey = 1;
      SpecialSkillOnKey = 0;
      break;
    // Readiness ran out without an order, since SkillStartSc stops this timer at a launch.
    case 3: {
      if (OurV == 1) game().hooks().army().BattleTutorialSkillExpired(game());
      SpecialSkillOnKey = SpecialSkillReadyKey = 0;
      // The screen may belong to another army by now; it fades unless that army's skill is
      // ordered, running or ending.
      const ArmyO* s = ArmyAt(engine(), g.Battle.SpecialSkillScreenArmyOID);
      if (!s || (s->SpecialSkillIngKey == 0 && s->SpecialSkillCheckKey == 0 && s->SpecialSkillKey == 0 &&
                 s->SpecialSkillEndKey == 0))
        g.Battle.SpecialSkillScreenEndKey = 1;
      if (OurV == 1 && g.Battle.SpecialSkillTargetid_Our == handle()) ClearPlayerAim(g);
      break;
    }
    // Frees the army from a taunt or a push; until then ArmyControlSc gives it no new point.
    case 4:
      SpecialSkillEnemyid = {};
      SpecialSkillTauntKey = SpecialSkillOnePointAttackKey = SpecialSkillChargeKey = SpecialSkillChargingKey =
          SpecialSkillChargeEndKey = 0;
      break;
    case 5:
      if (g.Battle.SpecialSkillWizardPositionSaveKey == 1 && g.Battle.SpecialSkillTargetid_Our == handle()) {
        // The player is laying points: sample the finger.
        addFireBallPoint(engine().pointerRoomX(), engine().pointerRoomY());
        if (SpecialSkillWizard_PositionXL.size() < army::kFireBallPoints)
          setTimer(5, Frames(g.Battle.SpecialSkillWizardMagicSaveTimeV * g.Battle.BattleFps));
      } else if (SpecialSkillKey != 1) {
        // Only an arrived wizard's ball lands.
      } else if (!SpecialSkillWizard_PositionXL.empty()) {
        SpecialSkillCheckKey = SpecialSkillIngKey = 1;
        SpecialSkillWizardSubSc(*this, g);
        SpecialSkillWizardMoveSc(*this, g);
        setTimer(6, army::kSkillCancelSeconds * g.Battle.BattleFps);
      } else {
        // No points are left: the end key makes mainWork reset the skill and erase its general.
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
      AttentionKey = VisibleKey;
      break;
    case 9:
      g.Battle.BattleDalogueKey = 0;
      BattleDalogueKey = 0;
      break;
    // Ends a push by making the army's own place its destination, so nothing draws it further.
    case 8:
      SpecialSkillChargeEndKey = 1;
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

void ArmyO::onPress() {
  Global& g = global();
  if (OurV != 1 || ArmyKindV != 2 || g.Battle.VictoryBoardKey == 1) return;
  Boss0PressKey = 1;
  g.Battle.Boss0PressKey = 1;
  ClearPlayerAim(g);
}

// The shared press key is cleared just by the army that holds the press, so leaving another army
// does not cancel it.
void ArmyO::onLeave() {
  if (Boss0PressKey == 1) {
    Boss0PressKey = 0;
    global().Battle.Boss0PressKey = 0;
  }
}

void ArmyO::onTap() {
  Global& g = global();
  if (g.Battle.BattleStartKey != 1 || OurV != 1 || g.Battle.VictoryBoardKey == 1) return;
  if (ArmyKindV == 1) {
    if (g.Battle.Boss0PressKey == 0 && engine().exists(g.Battle.PressID)) {
      g.Battle.PressKey1 = 0;
      g.Battle.PressID = {};
      g.Battle.PressKey2 = 0;
    }
    return;
  }
  if (!(g.Battle.Boss0PressKey == 1 && Boss0PressKey == 1)) return;
  if (SpecialSkillOnKey == 0) {
    SkillUsePossibilitySc();
    if (SkillOkKey == 1) {
      SpecialSkillOnKey = 1;
      // A first tap during a running skill abandons it, and its general is spent.
      if (SpecialSkillIngKey == 1 || SpecialSkillCheckKey == 1) {
        SpecialSkillIngKey = SpecialSkillKey = SpecialSkillCheckKey = SpecialSkillEndKey = 0;
        g.Battle.SpecialSkillScreenEndKey = 0;
        std::erase(ArmyUnitL, SkillUsedCountryNameV);
        ClearPlayerAim(g);
      }
      // The wait scales with the frame rate: 30 frames at a BattleFps of 70, 15 at 35.
      setTimer(1, Frames(30 * g.Battle.BattleFps / 70));
    }
    g.Battle.PressKey1 = 1;
    g.Battle.PressID = handle();
    g.Battle.PressKey2 = 0;
    ClearPlayerAim(g);
    setTimer(0, 2);
    game().hooks().army().BattleTutorialSelected(game(), *this);
  } else {
    game().hooks().army().BattleTutorialDoubleTap(game());
    stopTimer(1);
    setTimer(2, 2);
    setTimer(3, Frames(1.5 * g.Battle.BattleFps));
    g.Battle.SpecialSkillScreenKey = 1;
    g.Battle.SpecialSkillScreenEndKey = 0;
    g.Battle.SpecialSkillScreenArmyOID = handle();
    g.Battle.SpecialSkillTargetid_Our = handle();
    // The key is 0 for the two skills that commanderMotion runs to a point without looking for a
    // target.
    g.Battle.SpecialSkillTargetKey_Our = ClassSkillV1 == "Charge" || ClassSkillV1 == "Fire ball" ? 0 : 1;
  }
}

void SkillScreenO::onCreate() {}

void SkillScreenO::onStep() {}

// Darkness rises by 2 a frame to 78 (39 frames); ending, it drops by 2 every
// second frame and both keys clear at 0.
void SkillScreenO::onDraw(eng::Draw& d) {
  Global& g = global();
  if (g.Battle.SpecialSkillScreenKey != 1) return;
  if (g.Battle.SpecialSkillScreenEndKey == 1) {
    ++FrameV;
    if (FrameV % 2 == 0) DarknessV -= 2;
    if (DarknessV <= 0) {
      DarknessV = 0;
      g.Battle.SpecialSkillScreenKey = g.Battle.SpecialSkillScreenEndKey = 0;
    }
  } else {
    FrameV = 0;
    DarknessV = std::min(78, DarknessV + 2);
  }
  d.setColour(eng::kBlack);
  d.setAlpha(DarknessV / 255.0);
  d.rect(0, 0, 360, 625, false);
  // Alpha is put back to 1 so that what is drawn next is not dimmed as well.
  d.setAlpha(1);
}

std::optional<double> SkillScreenO::scriptField(std::string_view name) const {
  if (name == "DarknessV") return DarknessV;
  return Instance::scriptField(name);
}
