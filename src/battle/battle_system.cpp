// The battle controller SystemO_Battle: set-up, timers, the every-frame
// conductor work, deployment and orders by finger, the field and screen
// drawing with its end test and push roll.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "army/army.h"
#include "army/battle_skills.h"
#include "battle/battle.h"
#include "battle/service_button.h"
#include "data/level.h"
#include "economy/economy.h"
#include "enemy/enemy.h"
#include "engine/draw.h"
#include "engine/engine.h"

namespace {

double Dist(double ax, double ay, double bx, double by) { return std::hypot(ax - bx, ay - by); }

}  // namespace

// ---------------------------------------------------------------- set-up

void SystemO_Battle::onCreate() { setUp(); }

// Later steps rely on earlier ones: the frame rate comes before timers counted from it, the AI
// level before the field built from it, and the army lists are emptied before MakeEnemySc runs.
// The steps also share one random generator, so reordering them changes which draw each one gets.
void SystemO_Battle::setUp() {
  Global& g = global();
  eng::Engine& e = engine();
  eng::Random& rng = e.random();
  // 1-3.
  g.Battle.BattleFps = 30;
  e.setFps(g.Battle.BattleFps);
  // The index lies between 0 and BattleDialogueNumberV - 1. With no dialogues it is -1, which also
  // avoids asking the generator for the empty range 0 to -1.
  g.Battle.BattleDialogueID = g.BattleDialogueNumberV > 0 ? static_cast<double>(rng.integer(0, g.BattleDialogueNumberV - 1)) : -1;
  g.Battle.BattleDalogueKey = 0;
  g.Battle.BattleDalogueKey_Stand = 1;
  // Five seconds in frames, 150 at 30 fps; onTimer then clears BattleDalogueKey_Stand.
  setTimer(10, g.Battle.BattleFps * 5);
  g.Battle.Framet = 0;
  g.Battle.CastleAttackedKey = 0;
  g.Battle.FomationReadyKey = 1;
  // 4-9.
  AIHillXL.clear();
  AIHillYL.clear();
  AIRiverProtectKey = 0;
  g.Battle.AIForestMoveKey = 0;
  g.Battle.AttackPushKey = 0;
  // This is in seconds. cellSweep multiplies it by BattleFps, so a fort needs a count beyond 300
  // either way to belong to a side.
  g.Battle.FortOcupationTime = 10;
  g.Battle.InMenuBattleKey = 0;
  g.Battle.BattleTimeV = 0;
  TileCheckID = 0;
  g.Battle.BattleMenuL.clear();
  g.Battle.TileMap2M.clear();
  g.Battle.TileMaxX = 23;
  g.Battle.TileMaxY = 39;
  // cellSweep walks this 12 by 20 grid with literal numbers, and onStep wraps its index after 239.
  // A change of size here has to be made in those places too.
  g.Battle.TileMaxX_F2 = 12;
  g.Battle.TileMaxY_F2 = 20;
  AttentionArmyAllOL.clear();
  AttentionArmyOL.clear();
  AttentionBossArmyOL.clear();
  ShakeKey = 0;
  g.Battle.SwordsmanDistanceFromTV = 96;
  g.Battle.ArchersDistanceFromTV = 64;
  g.Battle.SpearmenDistanceFromTV = 24;
  g.Battle.WizardsDistanceFromTV = 96;
  g.Battle.CavalryDistanceFromTV = 24;
  g.Battle.SpearmenPushDistanceFromTV = 192;
  g.Battle.SpecialSkillWizardMagicSaveTimeV = 0.3;
  // Counted in frames, 150 at 30 fps. onPressAnywhere hands it to the wizard's timer 6 when a fire
  // ball drag begins.
  g.Battle.SkillCancelTimeV = g.Battle.BattleFps * 5;
  g.Battle.SpecialSkillWizardPositionSaveKey = 0;
  g.Battle.SpecialSkillTargetKey_Our = 0;
  g.Battle.SpecialSkillTargetid_Our = {};
  g.Battle.SpecialSkillScreenKey = 0;
  g.Battle.SpecialSkillScreenEndKey = 0;
  g.Battle.SpecialSkillScreenArmyOID = {};
  EnemyClassIndexL.clear();
  // 10. The king's battle stats.
  const KingStats k = MainKingFinalStatSc(g, g.Adventure.MainKingLvV, g.Adventure.StrengthV, g.Adventure.IntellectV, g.Adventure.PerceptionV, g.Adventure.EnduranceV,
                                          g.Adventure.SpeedV, g.Adventure.CharismaV, g.Adventure.LuckV);
  g.Battle.MainKingMaxHpV = k.FinalMaxHpV;
  g.Adventure.MainKingAttackV = k.FinalPhysicalAttackV;
  g.Adventure.MainKingDefenceV = k.FinalPhysicalDefenceV;
  // 11, 13, 14: the AI level; in a monster battle it comes from the defeats.
  MyCountryID = g.countryRow(g.MyCountryV);
  // countryRow gives a negative index when the name has no row; the list is then empty and the
  // land count 0.
  OcupationCountriesL = MyCountryID >= 0 ? g.OrvaneGameInforG[MyCountryID].OcupationCountriesL : NameList{};
  const double lands = static_cast<double>(OcupationCountriesL.size());
  g.Battle.AILeverV = lands;
  // The chance grows with the lands held: 20 lands give 20 / 200, or 10 percent, and 200 or more
  // make it certain. The roll is made before the monster branch below, so it stands there too
  // unless the level passes 50.
  AICleverKey = rng.unit() < g.Battle.AILeverV / 200 ? 1 : 0;
  if (g.MyCountryAttackKey == 0) {
    // With 10 defeats the level is 30 and the roll above stands; from 31 defeats it is over 50 and
    // AICleverKey is forced to 1.
    g.Battle.AILeverV = g.Battle.MonsterArmyDefeatV + 20;
    if (g.Battle.AILeverV > 50) AICleverKey = 1;
  }
  // 12, with the level of step 14 in force; the tutorial's marked army cleared.
  game().hooks().battle().BattleTutorialBattleCreated(game());
  // 15-17.
  PointKey = static_cast<double>(rng.integer(0, 1));
  // The border between the two halves during deployment: the attacker places armies left of it,
  // the defender right of it.
  OurPositionX = 180;
  CenterAttackOnKey = 0;
  g.Battle.Boss0PressKey = 0;
  ReformationKey = 1;
  Boss1_Center_XX = 170;
  Boss1_Center_YY = 272;
  g.Battle.AIOperationKey = 0;
  g.Battle.FormationMinV = 13;
  g.Battle.CloseFormationKey = 0;
  BattleStartKey = 0;
  // 18. The battlefield.
  ECountryID = g.countryRow(g.SelectionCountryV);
  {
    battle::FieldInput in;
    in.L = g.Battle.AILeverV;
    in.attack = g.MyCountryAttackKey == 1;
    in.playerLands = lands;
    // Without a row for the selected country the input keeps its default values, and the terrain
    // members of this object are left as they were.
    if (ECountryID >= 0) {
      const CountryRow& t = g.OrvaneGameInforG[ECountryID];
      in.targetIsCapital = t.CapitalCountryV == t.CountryNameV;
      // Each chained assignment stores the value twice: in the builder's input and in this
      // object's own field.
      in.MapV = MapV = t.MapV;
      in.AltitudeRangeV = AltitudeRangeV = t.AltitudeRangeV;
      in.HillsNumberV = HillsNumberV = t.HillsNumberV;
      in.ForestRateV = ForestRateV = t.ForestRateV;
      in.SwampKey = SwampKey = t.SwampKey;
      in.RiverV = RiverV = t.RiverV;
      in.VolcanoKey = VolcanoKey = t.VolcanoKey;
    }
    eng::TileLayer* t1 = e.tiles("Tiles_1");
    eng::TileLayer* t2 = e.tiles("Tiles_2");
    // Both layers are needed. If one is missing no field is built, and the control band, margins
    // and AI hill lists are not set from a result.
    if (t1 && t2) {
      battle::Field f{*t1, *t2, g.Battle.TileMap2M, 1};
      battle::FieldResult r = battle::BuildBattlefield(f, rng, in);
      TrenchKey = r.TrenchKey;
      g.Battle.AIForestMoveKey = r.AIForestMoveKey;
      GroundMapV = r.GroundMapV;
      g.Battle.BattleWidthIntegerV = r.BattleWidthIntegerV;
      MarginV = r.MarginV;
      g.Battle.BattleGUITopV = 65;
      g.Battle.BattleGUIBottomV = 475;
      g.Battle.BattleControlTopV = r.BattleControlTopV;
      g.Battle.BattleControlBottomV = r.BattleControlBottomV;
      MakeAltitudeRandomV = r.MakeAltitudeRandomV;
      AIRiverProtectKey = r.AIRiverProtectKey;
      AIHillXL = r.AIHillXL;
      AIHillYL = r.AIHillYL;
    }
  }
  // 19, 20.
  for (HandleList* l : {&g.Battle.ClassButtonL, &g.Battle.ArmyOL, &g.Battle.ArmyAllOL, &g.Battle.EnemyOL, &g.Battle.EnemyAllOL, &g.Battle.ArmyBossOL, &g.Battle.EnemyBossOL})
    l->clear();
  for (NumberList* l : {&g.Battle.OurArmyPositionXL, &g.Battle.OurArmyPositionYL, &g.Battle.OurArmyPositionXL_Move, &g.Battle.OurArmyPositionYL_Move,
                        &g.Battle.EnemyArmyPositionXL_Move, &g.Battle.EnemyArmyPositionYL_Move})
    l->clear();
  // These keys matter from the first frames on: a hold key left at 1 would double that side's will
  // drain and halve its opponent's push chance.
  g.Battle.OurHoldKey = g.Battle.EnemyHoldKey = 0;
  g.Battle.SelectionClassFrontKey = 0;
  g.Battle.ClassIndexTV1 = g.Battle.ClassIndexTV2 = "-1";
  g.Battle.MakeSaveV = 0;
  g.Battle.AttackFrameV = g.Battle.AttackOnKey = g.Battle.AttackDrawKey = g.Battle.AttackRepeatV = 0;
  // The counter is reset together with AttackFrameV above, because the frame value is derived from
  // it and the two must agree.
  beat = {};
  g.Battle.BattleStartKey = 0;
  g.Battle.BattleStartStepV = 0;
  g.Battle.MeanSpeedRateV = g.Battle.EMeanSpeedRateV = 1;
  g.Battle.DrawArmyDistanceV = 20;
  g.Battle.PositionSaveStartKey = 0;
  EFormationMoveKey = 1;
  g.Battle.FreeMoveKey = 1;
  g.Battle.EFreeMoveKey = 0;
  g.Battle.PressID = {};
  g.Battle.PressKey1 = g.Battle.PressKey2 = 0;
  g.Battle.VictoryBoardKey = 0;
  // 21. The enemy side's row, will and castle level.
  double will = 0;
  if (g.MyCountryAttackKey == 1) {
    // Will and castle level are read from the capital's row, not from the attacked country's own
    // row. An unknown target gives the name "-1", and the index test below covers a failed lookup.
    CountryCapitalCountryV = ECountryID >= 0 ? g.OrvaneGameInforG[ECountryID].CapitalCountryV : "-1";
    CountryCapitalIndexV = g.countryRow(CountryCapitalCountryV);
    if (CountryCapitalIndexV >= 0) {
      ECastleLvV = g.OrvaneGameInforG[CountryCapitalIndexV].CastleLvV;
      will = g.OrvaneGameInforG[CountryCapitalIndexV].WillV;
    }
  } else {
    CountryCapitalCountryV = "Monsters";
    CountryCapitalIndexV = g.CountryNumberV;
    // The will climbs steeply with the defeats: with none it is 0.03 * 20^3.3, about 589.6,
    // rounded up to 590.
    will = std::ceil(0.03 * std::pow(g.Battle.MonsterArmyDefeatV + 20, 3.3));
    ECastleLvV = 1;
  }
  if (g.OrvaneGameInforG.valid(CountryCapitalIndexV)) {
    const std::string& era = g.OrvaneGameInforG[CountryCapitalIndexV].PeriodV;
    const auto at = std::find(g.PeriodL.begin(), g.PeriodL.end(), era);
    // A period that is not in PeriodL falls back to index 0, the same value as the first period.
    ECountryPeriodID = at == g.PeriodL.end() ? 0 : static_cast<double>(at - g.PeriodL.begin());
  }
  // The will, castle level and period index are all settled before the enemy is made in the next
  // step.
  g.Battle.EWillV = will;
  // 22.
  MakeEnemySc(game(), *this);
  // 23, 24. The deployment bar.
  TroopsClassIndexL = MyCountryID >= 0 ? g.OrvaneGameInforG[MyCountryID].TroopsClassIndexL : NameList{};
  g.Battle.TroopsClassIndexLC = static_cast<double>(TroopsClassIndexL.size());
  e.create<ServiceButton_BoardO>(0, 528, kGUILayerB2);
  for (std::size_t i = 0; i < TroopsClassIndexL.size(); ++i) {
    // The index is stored before the button is created, so it is already in place while that
    // button sets itself up.
    g.Battle.ClassButtonNumberV = static_cast<double>(i);
    // Buttons stand 55 apart starting at 38, so the third one, i = 2, is at x = 148.
    e.create<ServiceButtonO>(55.0 * static_cast<double>(i) + 38, 533, kGUILayerB1);
  }
  // 25.
  e.create<BattleStartButtonO>(319, 497, kGUILayer);
  e.create<ResetBattleButtonO>(319, 539, kGUILayer);
  // The castle is kept as a handle and looked up again at each use; orderRelease and onDraw both
  // cope with a lookup that finds nothing.
  castleH = e.create<Castle_BattleRO>(304, 272, kCastleLayer);
  e.create<HoldButtonO>(36, 497, kGUILayer);
  e.create<FormationButtonO>(91, 497, kGUILayer);
}

// This empties lists held by the object itself. The army lists in g.Battle are cleared by setUp
// when the next battle is prepared.
void SystemO_Battle::onRemove(eng::RemoveCause) {
  EnemyClassIndexL.clear();
  AttentionArmyAllOL.clear();
  AttentionArmyOL.clear();
  AttentionBossArmyOL.clear();
  AIHillXL.clear();
  AIHillYL.clear();
}

// ---------------------------------------------------------------- timers

void SystemO_Battle::onTimer(int index) {
  // Timers 4 and 5 keep running because their cases arm them again at the end; 9 and 10 just clear
  // a flag and are not armed again here.
  Global& g = global();
  switch (index) {
    case 4: {
      // The will drain; stopped for good once the end board is up.
      if (g.Battle.VictoryBoardKey == 1) return;
      // The bigger the army, the faster its will drains: 5000 troops cost 5000 * 0.001 + 1 = 6 a
      // second, or 12 while holding. AllHpV is the total that onDrawGui last added up.
      const double ours = AllHpV * 0.001 + 1;
      g.WillV = std::max(0.0, g.WillV - ours * (g.Battle.OurHoldKey == 1 ? 2 : 1));
      // The enemy pays half our rate: 5000 troops cost it 3 a second, or 6 while holding.
      const double theirs = (AllEHpV * 0.001 + 1) / 2;
      g.Battle.EWillV = std::max(0.0, g.Battle.EWillV - theirs * (g.Battle.EnemyHoldKey == 1 ? 2 : 1));
      setTimer(4, g.Battle.BattleFps);
      break;
    }
    case 5: {
      // An empty watch list counts as movement, so a reformation can still be requested when no
      // army is being watched. Otherwise at least one watched army must have left its remembered
      // 32-pixel tile.
      bool moved = AttentionArmyOL.empty();
      for (eng::Handle h : AttentionArmyOL)
        if (const ArmyO* a = ArmyAt(engine(), h))
          if (std::floor(a->x / 32) != a->PreviousTile1XIndexV || std::floor(a->y / 32) != a->PreviousTile1YIndexV) moved = true;
      // While a centre attack is on, the AI gets no new operation from this timer unless its
      // tactic is 4.
      if (CenterAttackOnKey == 0 || g.Battle.TacticsV == 4) {
        g.Battle.AIOperationKey = 1;
        if (moved) ReformationKey = 1;
      }
      // With armies to watch the check returns after one second, without them after six.
      setTimer(5, g.Battle.BattleFps * (AttentionArmyOL.empty() ? 6 : 1));
      break;
    }
    case 7: game().hooks().battle().BattleTutorialTipTimer(game()); break;
    case 9: g.Battle.FomationReadyKey = 0; break;
    case 10: g.Battle.BattleDalogueKey_Stand = 0; break;
    default: break;
  }
}

// ---------------------------------------------------------------- every frame

void SystemO_Battle::cellSweep() {
  // One cell is handled per step, so a full pass over the 240 cells takes 240 frames, 8 seconds at
  // 30 fps. The index runs along the rows: 25 is column 1, row 2.
  Global& g = global();
  eng::TileLayer* t2 = engine().tiles("Tiles_2");
  if (!t2) return;
  const int i = static_cast<int>(TileCheckID) % 12, j = static_cast<int>(TileCheckID) / 12;
  const int c = t2->cell(i, j).value_or(0);
  eng::Random& rng = engine().random();
  auto entry = [&](int ci, int cj) -> double& {
    char key[16];
    std::snprintf(key, sizeof key, "%d_%d", ci, cj);
    return g.Battle.TileMap2M[key];
  };
  if (c == battle::Tile2Fire) {
    // For a burning cell the stored number is the battle time at which its fire started or was
    // last renewed.
    double& m = entry(i, j);
    // The age is checked when the sweep comes by, so a fire usually burns somewhat longer than 350
    // frames. It then has an even chance to go out or to start a new term.
    if (g.Battle.BattleTimeV > m + 350) {
      if (rng.chance(0.5)) {
        m = -1;
        t2->setCell(i, j, battle::Tile2Open);
      } else {
        m = g.Battle.BattleTimeV;
      }
      // The fire spreads to the four diagonal neighbours, whether or not this cell has just gone
      // out. An empty result from cell() never equals the forest tile, so such neighbours are
      // skipped.
      for (auto [di, dj] : {std::pair{-1, -1}, {1, -1}, {-1, 1}, {1, 1}}) {
        const int ni = i + di, nj = j + dj;
        if (t2->cell(ni, nj) == battle::Tile2Forest && rng.chance(0.3)) {
          // The new fire gets its own start time, otherwise its age would be measured from
          // whatever number the cell held before.
          entry(ni, nj) = g.Battle.BattleTimeV;
          t2->setCell(ni, nj, battle::Tile2Fire);
        }
      }
    }
  } else if (c >= battle::Tile2FortNeutral && c <= battle::Tile2FortEnemy) {
    // The count is signed, positive for us and negative for the enemy. With a hold of 300, a count
    // of 301 shows our fort, -301 the enemy's, and anything from -300 to 300 a neutral one. A fort
    // whose count falls back into that range turns neutral again.
    const double m = entry(i, j);
    const double hold = g.Battle.BattleFps * g.Battle.FortOcupationTime;
    t2->setCell(i, j, m > hold ? battle::Tile2FortOurs : (m < -hold ? battle::Tile2FortEnemy : battle::Tile2FortNeutral));
  }
}

void SystemO_Battle::recordPath() {
  // Runs once per step while PositionSaveStartKey is 1, after onPressAnywhere has laid the first
  // point. It collects one point per line army; the order goes out on the call after the list is
  // full. A finger lifted earlier ends the recording through orderRelease, and the line gets no
  // order.
  Global& g = global();
  const std::size_t n = g.Battle.ArmyOL.size();
  if (g.Battle.OurArmyPositionXL.size() < n) {
    const double px = engine().pointerRoomX(), py = engine().pointerRoomY();
    // Points closer than DrawArmyDistanceV to the last one are dropped, so five armies need a drag
    // of at least four gaps of 20, 80 pixels.
    if (g.Battle.OurArmyPositionXL.empty() ||
        Dist(px, py, g.Battle.OurArmyPositionXL.back(), g.Battle.OurArmyPositionYL.back()) >= g.Battle.DrawArmyDistanceV) {
      g.Battle.OurArmyPositionXL.push_back(px);
      g.Battle.OurArmyPositionYL.push_back(py);
    }
    return;
  }
  g.Battle.PositionSaveStartKey = 0;
  // With one army or none, the point laid by the press already fills the list, so a mere tap would
  // order the line. When an army is selected that tap is meant for it, so the selection is kept
  // and nothing is sent here.
  if (g.Battle.PressKey1 == 1 && n <= 1) return;
  // ArmyMoveStartSC: every destination kept inside the field and the band.
  g.Battle.OurArmyPositionXL_Move.clear();
  g.Battle.OurArmyPositionYL_Move.clear();
  for (std::size_t k = 0; k < g.Battle.OurArmyPositionXL.size(); ++k) {
    // The drawn points stay as the finger left them; the clamped copies are what the armies march
    // to and what onDraw shows afterwards.
    g.Battle.OurArmyPositionXL_Move.push_back(std::clamp(g.Battle.OurArmyPositionXL[k], 26.0, 334.0));
    g.Battle.OurArmyPositionYL_Move.push_back(
        std::clamp(g.Battle.OurArmyPositionYL[k], g.Battle.BattleControlTopV + 16, g.Battle.BattleControlBottomV - 16));
  }
  g.Battle.FreeMoveKey = 0;
  army::ArmyMoveStartSubSc(engine(), g.Battle.ArmyOL, g.Battle.OurArmyPositionXL_Move, g.Battle.OurArmyPositionYL_Move);
  game().hooks().battle().Navigation13SC(game());
  // The selection is dropped with the line order. Otherwise the release that ends this drag would
  // find PressKey2 set and also send the selected army to the finger.
  g.Battle.PressKey1 = 0;
  g.Battle.PressID = {};
  g.Battle.PressKey2 = 0;
}

void SystemO_Battle::onBeginFrame() {
  // Formation keeping of both lines, middle out, before any army's frame.
  if (global().Battle.VictoryBoardKey == 0) ArmyRotationSc(game());
}

void SystemO_Battle::onStep() {
  // The order within a step matters: the cell sweep uses the index and time before they advance, a
  // finished path is ordered before FreeMoveSc looks at the destinations, and line speeds are
  // taken before the AI and the spacing run.
  Global& g = global();
  eng::Engine& e = engine();
  // BattleMenuMouseSc.
  double over = 0;
  // The largest button value wins, so one button under the finger is enough. Handles that no
  // longer resolve are skipped.
  for (eng::Handle h : g.Battle.BattleMenuL)
    if (const BattleMenuButton* b = e.get<BattleMenuButton>(h)) over = std::max(over, b->InMenuBattleKey);
  g.Battle.InMenuBattleKey = over;
  cellSweep();
  g.Battle.BattleTimeV += 1;
  TileCheckID = TileCheckID >= 239 ? 0 : TileCheckID + 1;
  game().hooks().battle().BattleTutorialControllerFrame(game(), *this);
  if (g.Battle.PositionSaveStartKey == 1) recordPath();
  g.Battle.FreeMoveKey = battle::FreeMoveSc(e, g.Battle.FreeMoveKey, g.Battle.ArmyOL, g.Battle.OurArmyPositionXL_Move, g.Battle.OurArmyPositionYL_Move);
  g.Battle.EFreeMoveKey = battle::FreeMoveSc(e, g.Battle.EFreeMoveKey, g.Battle.EnemyOL, g.Battle.EnemyArmyPositionXL_Move, g.Battle.EnemyArmyPositionYL_Move);
  if (g.Battle.AttackOnKey == 1) beat.step(g);
  if (g.Battle.BattleStartKey == 1) {
    // The object's own flag marks the first step after the global start key is set. Without it the
    // will timer would be armed anew on each step and never run out.
    if (BattleStartKey == 0) {
      BattleStartKey = 1;
      setTimer(4, g.Battle.BattleFps);
    }
    g.Battle.MeanSpeedRateV = battle::MeanSpeedSc(e, g.Battle.ArmyOL, g.Battle.BattleFps, g.Battle.FormationMinV);
    g.Battle.EMeanSpeedRateV = battle::MeanSpeedSc(e, g.Battle.EnemyOL, g.Battle.BattleFps, g.Battle.FormationMinV);
    if (g.Battle.VictoryBoardKey == 0) {
      // When attacking, the AI rests once we have no armies left; in defence it runs either way.
      if (!g.Battle.ArmyAllOL.empty() || g.MyCountryAttackKey == 0) AISystemSc(game(), *this);
      battle::ArmyFormDistanceSc(e, g.Battle.ArmyOL, false);
      battle::ArmyFormDistanceSc(e, g.Battle.EnemyOL, true);
    }
  }
  g.Battle.Framet += 0.16;
}

// ---------------------------------------------------------------- the finger

bool SystemO_Battle::overBattleButton(double x, double y) const {
  const Global& g = global();
  const eng::Engine& e = engine();
  // While the retreat board exists the whole screen counts as covered, so no press or release
  // reaches the field.
  if (e.count("RetreatSelectionBoardO") > 0) return true;
  for (eng::Handle h : g.Battle.BattleMenuL)
    if (const eng::Instance* b = e.get(h))
      if (b->hitTest(x, y)) return true;
  return false;
}

void SystemO_Battle::onPressAnywhere() {
  Global& g = global();
  const double x = engine().pointerRoomX(), y = engine().pointerRoomY();
  // Decided from the buttons themselves at the press, not from last frame's flag.
  fieldPressed = !overBattleButton(x, y) && g.Battle.VictoryBoardKey == 0;
  // fieldPressed is set before this return because orderRelease needs it later, even when the
  // press itself starts nothing.
  if (g.Battle.BattleStartKey != 1 || !fieldPressed) return;
  // With an army already selected this press becomes the second one, which lets the following
  // release give that army its target.
  if (g.Battle.PressKey1 == 1) g.Battle.PressKey2 = 1;
  if (g.Battle.PositionSaveStartKey != 0) return;
  // A press for a readied fire ball lays its first point and starts sampling
  // the finger; it draws no line path, so the drag never orders the line.
  ArmyO* w = ArmyAt(engine(), g.Battle.SpecialSkillTargetid_Our);
  if (g.Battle.InMenuBattleKey == 0 && g.Battle.SpecialSkillWizardPositionSaveKey == 0 && w && w->ClassSkillV1 == "Fire ball") {
    // Timer 3 is stopped and timer 6 allows the full cancel time counted from this press. Points
    // of an earlier drag are dropped so that they cannot count toward the three.
    w->stopTimer(3);
    w->setTimer(6, g.Battle.SkillCancelTimeV);
    w->clearFireBallPoints();
    w->addFireBallPoint(x, y);
    g.Battle.SpecialSkillWizardPositionSaveKey = 1;
    // At 0.3 seconds and 30 fps this is 9 frames. The tiny subtraction keeps a product that lands
    // a hair above a whole number from being rounded up by one more frame.
    w->setTimer(5, std::ceil(g.Battle.BattleFps * g.Battle.SpecialSkillWizardMagicSaveTimeV - 1e-9));
  } else {
    // Starting a path also discards points left over from deployment or an unfinished drag. The
    // previous destinations stay in the _Move lists until the new path is complete.
    g.Battle.OurArmyPositionXL.clear();
    g.Battle.OurArmyPositionYL.clear();
    g.Battle.OurArmyPositionXL.push_back(x);
    g.Battle.OurArmyPositionYL.push_back(y);
    g.Battle.PositionSaveStartKey = 1;
  }
}

// Holding matters during deployment; in battle the finger is sampled by recordPath from onStep
// instead.
void SystemO_Battle::onHeldAnywhere() {
  if (global().Battle.BattleStartKey == 0) deployHeld(engine().pointerRoomX(), engine().pointerRoomY());
}

void SystemO_Battle::onReleaseAnywhere() {
  Global& g = global();
  const double x = engine().pointerRoomX(), y = engine().pointerRoomY();
  if (g.Battle.BattleStartKey == 0) {
    deployRelease(x, y);
  } else {
    orderRelease(x, y);
  }
  // Cleared last, since orderRelease still reads it.
  fieldPressed = false;
}

void SystemO_Battle::deployRelease(double x, double y) {
  // Deployment goes by steps: a release at 0 places rank 0, deployHeld draws the line during 1 and
  // 2, then releases at 3 and 4 place ranks 2 and 3. At 5 nothing more is placed.
  Global& g = global();
  // The end of the line drag is accepted wherever the finger is lifted, so it comes before the
  // position tests.
  if (g.Battle.BattleStartStepV == 2) {
    g.Battle.BattleStartStepV = 3;
    game().hooks().battle().BattleTutorialLineFinished(game());
    return;
  }
  const bool ourHalf = g.MyCountryAttackKey == 1 ? x < OurPositionX : x > OurPositionX;
  if (!ourHalf || !(y > g.Battle.BattleControlTopV && y < g.Battle.BattleControlBottomV)) return;
  const double px = std::clamp(x, 26.0, 334.0);
  const double py = std::clamp(y, g.Battle.BattleControlTopV + 16, g.Battle.BattleControlBottomV - 16);
  const double step = g.Battle.BattleStartStepV;
  double rank = -1, next = -1;
  if (g.Battle.ArmyAllOL.empty()) {
    if (step == 0) rank = 0, next = 1;
  } else {
    // A new army may not be put within 32 pixels of one already in ArmyBossOL; the step stays the
    // same and the player can try another spot.
    for (eng::Handle h : g.Battle.ArmyBossOL)
      if (const ArmyO* a = ArmyAt(engine(), h))
        if (Dist(x, y, a->x, a->y) < 32) return;
    if (step == 0) rank = 0, next = 1;
    else if (step == 3) rank = 2, next = 4;
    else if (step == 4) rank = 3, next = 5;
  }
  if (rank < 0) return;
  // The step moves on only if the army was really made, so a failed placement can be repeated.
  if (MakeArmy(game(), 1, 2, rank, g.Battle.ClassIndexTV1, g.Battle.ClassIndexTV1, px, py)) g.Battle.BattleStartStepV = next;
}

void SystemO_Battle::deployHeld(double x, double y) {
  // Called again and again while the finger is down. It lays up to nine spaced points and makes
  // one line army for each, with MakeSaveV counting the points already served.
  Global& g = global();
  const bool ourHalf = g.MyCountryAttackKey == 1 ? x < OurPositionX : x > OurPositionX;
  if (!(x > 18) || !ourHalf || !(y > g.Battle.BattleControlTopV + 10 && y < g.Battle.BattleControlBottomV - 10)) return;
  if (g.Battle.BattleStartStepV != 1 && g.Battle.BattleStartStepV != 2) return;
  g.Battle.BattleStartStepV = 2;
  NumberList& xs = g.Battle.OurArmyPositionXL;
  NumberList& ys = g.Battle.OurArmyPositionYL;
  const double D = g.Battle.DrawArmyDistanceV;
  if (xs.size() < 9) {
    if (xs.empty() || Dist(x, y, xs.back(), ys.back()) >= D) {
      xs.push_back(x);
      ys.push_back(y);
    }
  }
  // The first army waits until the finger has moved half a spacing, 10 pixels, or a second point
  // exists, so a plain touch makes none. For a drag from x = 50, the first army appears at 60 and
  // the second at 70.
  const bool firstDue = g.Battle.MakeSaveV > 0 || xs.size() >= 2 || (!xs.empty() && Dist(x, y, xs[0], ys[0]) >= D / 2);
  const double due = firstDue ? static_cast<double>(xs.size()) : 0;
  while (g.Battle.MakeSaveV < due) {
    const std::size_t k = static_cast<std::size_t>(g.Battle.MakeSaveV);
    MakeArmy(game(), 1, 1, 1, g.Battle.ClassIndexTV1, g.Battle.ClassIndexTV2, xs[k], ys[k]);
    // The count rises whether or not MakeArmy succeeded, so each point gets one attempt and the
    // loop always ends.
    g.Battle.MakeSaveV += 1;
  }
}

void SystemO_Battle::orderRelease(double x, double y) {
  // The branches below go by priority: a fire ball drag, Crossfire on the castle, a skill target,
  // a fire ball still waiting, and last a plain move of the selected army. The first that fits
  // takes the release.
  Global& g = global();
  // Every release ends path recording and fire-ball sampling; only orders
  // depend on where the finger was.
  const bool order = fieldPressed && !overBattleButton(x, y) && g.Battle.VictoryBoardKey == 0;
  bool commanderOrder = false;
  ArmyO* skillArmy = ArmyAt(engine(), g.Battle.SpecialSkillTargetid_Our);
  const bool fireBall = skillArmy && skillArmy->ClassSkillV1 == "Fire ball";
  // One of the four phase keys being set is enough to make the sum nonzero; the skill then counts
  // as running and its drag is not launched a second time.
  const bool underWay = skillArmy && skillArmy->SpecialSkillIngKey + skillArmy->SpecialSkillCheckKey +
                                             skillArmy->SpecialSkillKey + skillArmy->SpecialSkillEndKey != 0;
  const Castle_BattleRO* castle = engine().get<Castle_BattleRO>(castleH);
  // This test leaves out the order flag, so a drag that ends over a button still launches the fire
  // ball.
  if (fireBall && !underWay && g.Battle.SpecialSkillWizardPositionSaveKey == 1) {
    // The release fills the points up to three and sends the wizard off.
    skillArmy->stopTimer(5);
    g.Battle.SpecialSkillWizardPositionSaveKey = 0;
    // The number of missing points is worked out once, before the loop, so the points being added
    // do not change how many follow.
    for (std::size_t k = army::ReleaseFills(skillArmy->SpecialSkillWizard_PositionXL.size()); k > 0; --k)
      skillArmy->addFireBallPoint(x, y);
    SpecialSkillWizardMoveSc(*skillArmy, g);
  } else if (order && g.Battle.PressKey2 == 1 && g.Battle.SpecialSkillTargetKey_Our == 1 && skillArmy &&
             skillArmy->ClassSkillV1 == "Crossfire" && g.MyCountryAttackKey == 1 && castle &&
             std::fabs(x - castle->x) <= 28 && std::fabs(y - castle->y) <= 28) {
    // Crossfire on the castle: the archers' focus is the castle itself.
    if (skillArmy->SpecialSkillIngKey == 1 || skillArmy->SpecialSkillCheckKey == 1) {
      // If the skill is already running or being checked, the release goes to SkillCancelSc
      // instead of setting a new target.
      SkillCancelSc(g, *skillArmy, x, y);
    } else {
      skillArmy->SpecialSkillEnemyid = castle->handle();
      // The archers are sent to a point worked out from kCrossfireDistance, not onto the castle,
      // and that point is then kept inside the field.
      const army::Point p = army::ApproachPoint({skillArmy->x, skillArmy->y}, {castle->x, castle->y}, army::kCrossfireDistance);
      ArmyControlSc(*skillArmy, std::clamp(p.x, 26.0, 334.0),
                    std::clamp(p.y, g.Battle.BattleControlTopV + 16, g.Battle.BattleControlBottomV - 16));
      commanderOrder = true;
    }
  } else if (order && g.Battle.PressKey2 == 1 && g.Battle.SpecialSkillTargetKey_Our == 1 && skillArmy) {
    SkillArmyTargetSc(engine(), g, x, y);
    commanderOrder = true;
  } else if (order && g.Battle.PressKey2 == 1 && fireBall && !underWay) {
    // A readied fire ball waits for its points.
  } else if (order && g.Battle.PressKey2 == 1) {
    // The army may have been lost between press and release; the lookup then finds nothing and no
    // order is given.
    if (ArmyO* boss = ArmyAt(engine(), g.Battle.PressID)) {
      ArmyControlSc(*boss, std::clamp(x, 26.0, 334.0),
                    std::clamp(y, g.Battle.BattleControlTopV + 16, g.Battle.BattleControlBottomV - 16));
      commanderOrder = true;
    }
  }
  game().hooks().battle().BattleTutorialRelease(game(), order, commanderOrder);
  // Clearing the key here is what makes a path too short for the whole line end without an order,
  // since recordPath no longer runs.
  g.Battle.PositionSaveStartKey = 0;
  // A drag whose wizard lost its skill meanwhile ends with no points taken.
  if (g.Battle.SpecialSkillWizardPositionSaveKey == 1 && skillArmy) skillArmy->stopTimer(5);
  g.Battle.SpecialSkillWizardPositionSaveKey = 0;
}

// ---------------------------------------------------------------- the end

void SystemO_Battle::endBattle(double victory, bool returnEnemy, bool enemyGeneralsGain, bool ourGeneralsGain) {
  Global& g = global();
  // The end path that raised the board fixed the result; the rest of the
  // frame in which the board goes does not raise it again.
  if (g.Battle.VictoryBoardKey == 1 || boardRaised) return;
  boardRaised = true;
  g.VictoryKey = victory;
  eng::Engine& e = engine();
  // Survivors go back to the stocks before the board is created, so the board already meets the
  // final numbers.
  battle::TroopsSaveSc(g, e, g.MyCountryV, g.Battle.ArmyAllOL);
  if (returnEnemy) battle::TroopsSaveSc(g, e, CountryCapitalCountryV, g.Battle.EnemyAllOL);
  if (enemyGeneralsGain) econ::UnitExpGetSc(g, CountryCapitalCountryV);
  if (ourGeneralsGain) econ::UnitExpGetSc(g, g.MyCountryV);
  // This key also halts the will timer, the AI, the spacing and formation keeping, and it is set
  // before the board comes into being.
  g.Battle.VictoryBoardKey = 1;
  e.create<VictoryBoardO>(0, 0, kVictoryLayer);
}

// Called from onDrawGui on each draw. It covers two endings: an attacker with no armies left
// loses, with enemy survivors returned and the enemy's generals gaining; a defender facing no more
// enemies wins, with neither of these steps.
void SystemO_Battle::endTest() {
  Global& g = global();
  if (g.Battle.BattleStartKey != 1) return;
  const bool attack = g.MyCountryAttackKey == 1;
  if (attack && g.Battle.ArmyAllOL.empty()) endBattle(0, true, true, false);
  else if (!attack && g.Battle.EnemyAllOL.empty()) endBattle(1, false, false, false);
}

// ---------------------------------------------------------------- drawing

void SystemO_Battle::onDraw(eng::Draw& d) {
  Global& g = global();
  eng::Engine& e = engine();
  d.setAlpha(1);
  const std::size_t n = g.Battle.ArmyOL.size();
  auto ring = [&](double px, double py, eng::Colour c, double a) {
    d.setAlpha(a);
    d.setColour(c);
    d.circle(px, py, 5, true);
    d.setColour(eng::kBlack);
    d.circle(px, py, 4, true);
  };
  if (g.Battle.PositionSaveStartKey == 1) {
    // The middle mark goes by the number of armies, not the points laid so far: with five armies
    // it is the third point, so it appears only once the drag gets there.
    for (std::size_t k = 0; k < g.Battle.OurArmyPositionXL.size(); ++k)
      ring(g.Battle.OurArmyPositionXL[k], g.Battle.OurArmyPositionYL[k], k == n / 2 ? eng::MakeColour(255, 0, 255) : eng::kWhite, 1);
  } else {
    const std::size_t m = g.Battle.OurArmyPositionXL_Move.size();
    for (std::size_t k = 0; k < m; ++k) ring(g.Battle.OurArmyPositionXL_Move[k], g.Battle.OurArmyPositionYL_Move[k], eng::kWhite, 204.0 / 255);
    const std::size_t mid = m / 2;
    // A middle index of 0 means a single destination, which gives no direction for the arrow.
    if (m > 0 && mid != 0) {
      const double dx = g.Battle.OurArmyPositionXL_Move[mid] - g.Battle.OurArmyPositionXL_Move[0];
      const double dy = g.Battle.OurArmyPositionYL_Move[mid] - g.Battle.OurArmyPositionYL_Move[0];
      const double len = std::hypot(dx, dy);
      if (len > 0) {
        const double ax = g.Battle.OurArmyPositionXL_Move[mid], ay = g.Battle.OurArmyPositionYL_Move[mid];
        // The arrow stands at a right angle to the line from first to middle point, 15 pixels
        // long. A line drawn from top to bottom, dx = 0 and dy = 40, points right; one drawn from
        // left to right points up.
        const double tx = ax + dy / len * 15, ty = ay - dx / len * 15;
        d.setColour(eng::MakeColour(255, 0, 255));
        d.setAlpha(170.0 / 255);
        d.arrow(ax, ay, tx, ty, 8);
        if (g.Battle.OurHoldKey == 1) {
          d.setFont("font10");
          d.setHAlign(eng::HAlign::Center);
          d.setVAlign(eng::VAlign::Top);
          d.text(tx, ty, "H");
        }
      }
    }
  }
  d.setAlpha(1);
  BattleOverlayDrawSc(game(), *this, d, false);
  BattleOverlayDrawSc(game(), *this, d, true);
  game().hooks().battle().BattleTutorialDrawField(game(), d);
  const Castle_BattleRO* castle = e.get<Castle_BattleRO>(castleH);
  if (!castle) return;
  // The castle's dust, on this layer.
  castle->dust.draw(d);
  if (g.Battle.BattleStartKey == 1) {
    const double cx = castle->x, cy = castle->y;
    // The guard avoids dividing by a zero maximum, and hit points below zero are shown as an empty
    // bar.
    const double share = castle->MaxHpV > 0 ? std::max(castle->NewSaveHpV, 0.0) / castle->MaxHpV : 0;
    d.healthBar(cx - 4.8, cy - 24, cx + 11.2, cy - 22, share * 100, eng::kBlack, eng::kRed, eng::kLime, 0, true, true);
    double sy = 0;
    // The hit mark swings up and down with the beat: frame value 6 gives 28 * sin(102 degrees),
    // about 27 pixels down, and 12 gives about 11 pixels up.
    if (g.Battle.AttackDrawKey == 2 && ShakeKey == 1) sy = 28 * std::sin(17 * g.Battle.AttackFrameV * 3.14159265358979 / 180);
    if (g.Battle.AttackDrawKey != 2) ShakeKey = 0;
    // The clamp and the minus one keep the image index between 0 and 28; repeat 1 with frame value
    // 6 gives 15.
    if (g.Battle.VictoryBoardKey == 0 && g.Battle.AttackDrawKey == 1 && castle->AttackOnKey == 1)
      d.sprite("CastleAttackTestS3", std::clamp(10 * g.Battle.AttackRepeatV + g.Battle.AttackFrameV, 1.0, 29.0) - 1, cx, cy);
    if (castle->GetDamageV > 0 && g.Battle.VictoryBoardKey == 0 && g.Battle.AttackDrawKey == 2) {
      d.spriteExt("ImpectS", 0, cx, cy + sy, 1.3, 1.3, 0, eng::kWhite, 1);
      d.setColour(eng::kWhite);
      d.setFont("font12");
      d.setHAlign(eng::HAlign::Center);
      d.setVAlign(eng::VAlign::Middle);
      d.text(cx, cy + sy, eng::NumberText(std::fabs(castle->GetDamageV)));
      // Set after drawing, so the first damage frame shows the mark at rest and the swing starts
      // on the next one. It is cleared above once AttackDrawKey leaves 2.
      ShakeKey = 1;
    }
  } else {
    d.setFont("font12");
    d.setHAlign(eng::HAlign::Center);
    d.setVAlign(eng::VAlign::Bottom);
    const std::string hp = eng::NumberText(std::ceil(castle->HpV));
    // Above the castle, and above the head of any army standing on it.
    double bottom = y - 5;
    // Smaller y is higher on the screen, so taking the minimum puts the number above the tallest
    // head among the armies on the castle.
    for (const std::vector<eng::Handle>* side : {&g.Battle.ArmyAllOL, &g.Battle.EnemyAllOL})
      for (eng::Handle h : *side)
        if (const ArmyO* a = e.get<ArmyO>(h);
            a && StandsOnCastle(a->x, a->y, a->CollisionWidthV, castle->x, castle->y))
          bottom = std::min(bottom, AboveHead(*a));
    d.setColour(eng::kWhite);
    d.text(x, bottom, hp);
    d.setColour(eng::kBlack);
    d.text(x + 1, bottom + 1, hp);
  }
}

void SystemO_Battle::onDrawGui(eng::Draw& d) {
  // This draw call also carries game rules: it adds up the troops used by the will timer, sets the
  // strength share, runs the end test and rolls the push. Skipping it would stall all of these,
  // not just the picture.
  Global& g = global();
  eng::Engine& e = engine();
  d.setAlpha(1);
  d.setColour(eng::kBlack);
  d.setFont("font14");
  d.setHAlign(eng::HAlign::Center);
  d.setVAlign(eng::VAlign::Middle);
  d.text(170, 16, "WILL");
  d.setFont("font10");
  d.text(170, 46, "TROOPS");
  auto sumTroops = [&](const HandleList& l) {
    double s = 0;
    for (eng::Handle h : l)
      if (const ArmyO* a = ArmyAt(e, h)) s += std::max(0.0, a->NewSaveToopsNumberV);
    return s;
  };
  AllHpV = sumTroops(g.Battle.ArmyAllOL);
  AllEHpV = sumTroops(g.Battle.EnemyAllOL);
  d.setFont("font14");
  d.setHAlign(eng::HAlign::Left);
  d.text(20, 46, eng::NumberText(std::ceil(AllHpV)));
  // Below 50 the number alternates four frames black and four red. ColorTimeV advances further
  // down, and only while the will is that low.
  d.setColour(g.WillV < 50 && std::fmod(ColorTimeV, 8) >= 4 ? eng::kRed : eng::kBlack);
  d.text(20, 16, eng::NumberText(std::ceil(g.WillV)));
  d.setColour(eng::kBlack);
  d.setHAlign(eng::HAlign::Right);
  d.text(320, 16, eng::NumberText(std::ceil(g.Battle.EWillV)));
  d.text(320, 46, eng::NumberText(std::ceil(AllEHpV)));
  const double total = AllHpV + AllEHpV;
  // The share is ours over both: 3000 against 1000 gives 0.75. With no troops at all the divisor 1
  // gives 0 instead of a division by zero.
  g.Battle.AllHpRateV = AllHpV / (total > 0 ? total : 1);
  d.healthBar(20, 26, 320, 33, g.Battle.AllHpRateV * 100, eng::kRed, eng::kBlue, eng::kBlue, 0, true, true);
  endTest();
  // The push roll, on the one beat frame where the frame counter reads 12.
  g.Battle.AttackPushKey = 0;
  // Frame 20 is where 0.6 * 20 reaches 12. Testing the whole-number counter avoids comparing an
  // inexact fraction, and the roll happens once in a beat.
  if (g.Battle.AttackDrawKey == 2 && beat.n == 20) {
    eng::Random& rng = e.random();
    if (rng.chance(0.3)) {
      // The stronger side is more likely to push. At a share of 0.75 our push comes with chance
      // 0.3 * 0.75 = 0.225 and theirs with 0.075; a side that holds halves the other's chance. 1
      // is our push, -1 the enemy's.
      if (rng.unit() <= g.Battle.AllHpRateV) g.Battle.AttackPushKey = g.Battle.EnemyHoldKey == 1 ? (rng.chance(0.5) ? 1 : 0) : 1;
      else g.Battle.AttackPushKey = g.Battle.OurHoldKey == 1 ? (rng.chance(0.5) ? -1 : 0) : -1;
    }
  }
  d.setFont("font10");
  d.setHAlign(eng::HAlign::Left);
  d.setColour(eng::kBlack);
  const double people = MyCountryID >= 0 ? g.OrvaneGameInforG[MyCountryID].PeopleV : 0;
  d.text(115, 487, "Troops: " + eng::NumberText(std::ceil(people)));
  if (g.WillV < 50) {
    ColorTimeV += 1;
    d.setColour(eng::kRed);
    // The red frame blinks eight frames hidden, eight shown half-transparent. Alpha is set back to
    // 1 afterwards so that the tutorial drawing is not affected.
    d.setAlpha(std::fmod(ColorTimeV, 16) >= 8 ? 130.0 / 255 : 0);
    d.rect(0, 0, 340, 5, false);
    d.rect(0, 6, 10, 594, false);
    d.rect(330, 6, 340, 594, false);
    d.rect(0, 595, 340, 605, false);
    d.setAlpha(1);
  }
  game().hooks().battle().BattleTutorialDrawGui(global(), d);
}

std::optional<double> SystemO_Battle::scriptField(std::string_view n) const {
  // Names are looked up here first, then in the AI's fields, then in the base class, so an entry
  // here hides a later one of the same name. BattleStartKey is this object's own flag, which
  // follows the global one at the next step.
  const std::pair<std::string_view, double> fields[] = {
      {"AllHpV", AllHpV},       {"AllEHpV", AllEHpV},         {"TileCheckID", TileCheckID},
      {"BattleStartKey", BattleStartKey}, {"ECastleLvV", ECastleLvV}, {"TrenchKey", TrenchKey},
      {"MarginV", MarginV},     {"AICleverKey", AICleverKey}, {"BeatFrames", static_cast<double>(beat.n)}};
  for (const auto& [k, v] : fields)
    if (k == n) return v;
  if (auto v = ai.field(n)) return v;
  return Instance::scriptField(n);
}
