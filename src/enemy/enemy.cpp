/*
 * Builds the enemy's army for a battle and then steers it, pass by pass. MakeEnemySc turns the
 * battle state into a plan, stores it and creates the armies. AISystemSc runs one pass: it lists
 * the player armies in sight, adjusts tactic and hold, moves the commanders, keeps their paths,
 * and last, when AIOperationKey asks for it, gives the line a new order. State that outlives a
 * pass sits in c.ai, c and g.Battle, so what an order finds out reaches the commanders in the next
 * pass. Armies are remembered by handle and looked up again before use, because one may be gone by
 * then.
 */
#include "enemy/enemy.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "army/army.h"
#include "army/battle_skills.h"
#include "enemy/enemy_command.h"
#include "economy/economy.h"
#include "economy/tables.h"
#include "engine/engine.h"
#include "enemy/enemy_build.h"
#include "enemy/enemy_fire_ball.h"
#include "enemy/enemy_manoeuvre.h"
#include "data/battle_tiles.h"
#include "data/data_files.h"

namespace {

// The class source with the record values the choice reads. The enemy
// capital's lists are only read; against monsters the first records of the
// class table, as many as the reached eras unlock, and never more than the
// table holds.
enemy::ChoiceContext SourceOf(Global& g, EnemyCommandControl& c) {
  const econ::Tables& t = econ::EconomyTables(g);
  enemy::EnemyMemory& m = c.ai;
  m.TroopsClassIndexL.clear();
  m.TroopsClassL.clear();
  if (g.MyCountryAttackKey == 1) {
    // Without a valid row the class lists stay empty and TroopsPeriodV keeps its earlier value.
    if (g.OrvaneGameInforG.valid(c.CountryCapitalIndexV)) {
      const CountryRow& row = g.OrvaneGameInforG[c.CountryCapitalIndexV];
      m.TroopsClassIndexL = row.TroopsClassIndexL;
      m.TroopsClassL = row.TroopsL;
      m.TroopsPeriodV = row.PeriodV;
    }
  } else {
    const auto at = std::find(g.PeriodL.begin(), g.PeriodL.end(), g.HighPeriodV);
    // An era missing from PeriodL counts as index 0. The sum below takes in the reached era: with
    // counts 3, 4 and 5 and the third era reached, k is 12.
    const std::size_t e = at == g.PeriodL.end() ? 0 : static_cast<std::size_t>(at - g.PeriodL.begin());
    double k = 0;
    for (std::size_t i = 0; i <= e && i < g.AITechBattleIndexPeriodNL.size(); ++i) k += g.AITechBattleIndexPeriodNL[i];
    // The max with 0 comes before the cast, since converting a double of -1 or less to an unsigned
    // type is undefined.
    const std::size_t n = std::min({static_cast<std::size_t>(std::max(0.0, k)),
                                    static_cast<std::size_t>(std::max(0, g.ClassNumberV)), t.classes.size()});
    for (std::size_t r = 0; r < n; ++r) {
      m.TroopsClassIndexL.push_back(t.classes[r].Index);
      m.TroopsClassL.push_back(0);
    }
    m.TroopsPeriodV = g.HighPeriodV;
  }
  enemy::ChoiceContext ctx;
  for (std::size_t i = 0; i < m.TroopsClassIndexL.size(); ++i) {
    const std::string& idx = m.TroopsClassIndexL[i];
    const econ::ClassRec* rec = t.klass(idx);
    // A class without a record is left out, so positions in ctx.source need not match those in
    // TroopsClassIndexL.
    if (!rec) continue;
    enemy::SourceClass s;
    s.Index = idx;
    s.troops = i < m.TroopsClassL.size() ? m.TroopsClassL[i] : 0;
    s.record = t.classRecord(idx);
    s.UnitClass = rec->UnitClass;
    s.era = std::max(0, t.era(FIndVariableSc("Period", g.ClassItemL, g.ClassRawDataG, s.record).text()));
    s.Hp = rec->Hp;
    s.ShortDamage = rec->PhysicalShortDamage;
    s.LongDamage = rec->PhysicalLongDamage;
    s.Range = rec->Range;
    ctx.source.push_back(std::move(s));
  }
  ctx.P = std::max(0, t.era(m.TroopsPeriodV));
  ctx.ECountryPeriodID = c.ECountryPeriodID;
  ctx.BattleWidthIntegerV = g.Battle.BattleWidthIntegerV;
  return ctx;
}

// A trap on the 3 x 3 feature cells in front of the castle: a swamp, mire,
// thicket or hazard, or lava of any altitude at one of the nine corners.
bool TrapBeforeCastle(eng::Engine& e) {
  // Either layer may be missing, and a cell may hold no tile; both count as no trap.
  const eng::TileLayer* t1 = e.tiles("Tiles_1");
  const eng::TileLayer* t2 = e.tiles("Tiles_2");
  for (double x : {256.0, 288.0, 320.0})
    for (double y : {256.0, 288.0, 320.0}) {
      if (t2)
        if (auto v = t2->at(x, y); v && *v >= battle::Tile2Swamp && *v <= battle::Tile2MapHazard) return true;
      if (t1)
        if (auto v = t1->at(x, y); v && *v != battle::Tile1Water && battle::GetTileMapSc(*v) == battle::Tile1Lava)
          return true;
    }
  return false;
}

}  // namespace

// Runs in a fixed order: the class source, the input, the plan, the stored state, then the armies.
// The plan draws on the engine's random source, so a draw added before it changes the army that
// comes out.
void MakeEnemySc(Game& game, EnemyCommandControl& c) {
  Global& g = game.global();
  eng::Engine& e = game.engine();
  enemy::EnemyMemory& m = c.ai;
  enemy::ChoiceContext ctx = SourceOf(g, c);
  enemy::BuildInput in;
  in.L = g.Battle.AILeverV;
  in.attack = g.MyCountryAttackKey == 1;
  in.trench = c.TrenchKey == 1;
  in.riverDefence = c.AIRiverProtectKey == 1;
  in.trap = TrapBeforeCastle(e);
  in.ECastleLvV = c.ECastleLvV;
  in.top = g.Battle.BattleControlTopV;
  in.bottom = g.Battle.BattleControlBottomV;
  in.OurPositionX = c.OurPositionX;
  in.hillX = c.AIHillXL;
  in.hillY = c.AIHillYL;
  in.FormationMinV = g.Battle.FormationMinV;
  in.forceTactic = g.Battle.EnemyTacticTestV;
  m.skillsOn = g.Battle.EnemySkillsTestKey;
  const enemy::BuildPlan p = enemy::PlanEnemySc(in, ctx, e.random());
  g.Battle.TacticsV = p.TacticsV;
  g.Battle.EnemyHoldKey = p.EnemyHoldKey;
  // Read from ctx after the plan call, because SourceOf does not fill it.
  m.AITroopPointL = ctx.AITroopPointL;
  m.ChooseTacticsL = p.ChooseTacticsL;
  m.AttackDetailKey = p.AttackDetailKey;
  m.BigCircleKey = p.BigCircleKey;
  m.AIBoss0Key = p.AIBoss0Key;
  m.AIBoss2Key = p.AIBoss2Key;
  m.AIBoss3Key = p.AIBoss3Key;
  m.EnemyArmyC = p.EnemyArmyC;
  m.ParabolaRateV = p.shape.ParabolaRateV;
  m.RotationV = p.shape.RotationV;
  m.RotationPlusV = p.shape.RotationPlusV;
  m.PlusX = p.shape.PlusX;
  m.PlusY = p.shape.PlusY;
  c.EnemyClassIndexL.clear();
  // Slots the plan left empty make no army. Line armies get kind 1 and boss 1, commanders kind 2
  // and boss 0, 2 or 3; the control pass tests ArmyKindV and BossV for these same numbers.
  auto make = [&](const enemy::Slot& s, double kind, double boss) {
    if (s.exists) MakeArmy(game, 0, kind, boss, s.front, s.back, s.at.x, s.at.y);
  };
  make(p.main, 2, 0);
  for (const enemy::Slot& s : p.line) make(s, 1, 1);
  make(p.second, 2, 2);
  make(p.third, 2, 3);
}

namespace {

using enemy::Point;

// The work of a single control pass. It holds nothing but references, so a value needed in the
// next pass has to be written to c, m or g.Battle.
struct Pass {
  Game& game;
  Global& g;
  eng::Engine& e;
  EnemyCommandControl& c;
  enemy::EnemyMemory& m;

  ArmyO* army(eng::Handle h) const { return ArmyAt(e, h); }
  double clampX(double x) const { return enemy::ClampGoalX(x); }
  double clampY(double y) const { return enemy::ClampGoalY(y, {g.Battle.BattleControlTopV, g.Battle.BattleControlBottomV}); }
  bool attack() const { return g.MyCountryAttackKey == 1; }
  // With AICleverKey 0, fewer than 7 line armies in sight are enough; otherwise the player's whole
  // line must be under 7. With 5 of 9 in sight the answer is true for key 0 and false for key 1.
  bool smallLine() const {
    return (c.AttentionArmyOL.size() < 7 && c.AICleverKey == 0) || g.Battle.ArmyOL.size() < 7;
  }
  // The hold key to set when something rouses the line: behind a trench it goes on holding,
  // elsewhere it is let go.
  double trenchHold() const { return c.TrenchKey == 1 ? 1 : 0; }

  // The line army of the enemy at index I of its line, or null.
  ArmyO* lineAt(std::size_t i) const { return i < g.Battle.EnemyOL.size() ? army(g.Battle.EnemyOL[i]) : nullptr; }
  eng::Handle lineHandle(std::size_t i) const { return g.Battle.EnemyOL[i]; }
  // Index 2 of five armies, index 3 of six. The result is also null when that one army is gone
  // though others still stand.
  ArmyO* middle() const { return g.Battle.EnemyOL.empty() ? nullptr : lineAt(g.Battle.EnemyOL.size() / 2); }

  // Switches to tactic 0, the default case in order(), with RATE as its curve. The hold is dropped
  // only if the line is closing in, no archer attack is on and there is no trench. The rotation of
  // 270 is a start value that AISystemSubSc replaces once it finds something to aim at.
  void TacticChageSc(double rate) {
    if (m.Target_alone_CloseKey == 1 && m.AIArcherAttackKey == 0 && c.TrenchKey == 0) g.Battle.EnemyHoldKey = 0;
    m.RotationV = 270;
    g.Battle.TacticsV = 0;
    m.ParabolaRateV = rate;
  }

  void lists() {
    c.AttentionArmyAllOL.clear();
    c.AttentionArmyOL.clear();
    c.AttentionBossArmyOL.clear();
    for (eng::Handle h : g.Battle.ArmyAllOL) {
      const ArmyO* a = army(h);
      if (!a || a->AttentionKey != 1) continue;
      c.AttentionArmyAllOL.push_back(h);
      (a->ArmyKindV == 1 ? c.AttentionArmyOL : c.AttentionBossArmyOL).push_back(h);
    }
    // The front and back of the list serve as the two ends of the visible line. When no line army
    // is in sight the old handles stay, so readers have to look them up and test them.
    if (!c.AttentionArmyOL.empty()) {
      m.MinYID = c.AttentionArmyOL.front();
      m.MaxYID = c.AttentionArmyOL.back();
    }
    m.AICastleAttackedKey = 0;
    g.Battle.CastleAttackedKey = 0;
    for (eng::Handle h : c.AttentionArmyAllOL) {
      // No null test is needed: the loop above listed only armies it had found, and nothing in
      // between removes one.
      const ArmyO* a = army(h);
      if (a->CastleAttackOnKey_Short == 1 || a->CastleAttackOnKey_Long == 1) {
        // With several armies at the castle, the last in the list becomes the one to hunt.
        m.AICastleAttackedKey = g.Battle.CastleAttackedKey = 1;
        m.AICastleAttackID = h;
      }
      if (a->ArmyKindV != 1 && (a->BossV == 0 || a->BossV == 2 || a->BossV == 3)) {
        // This records where a player commander was last seen. The entry outlasts the sighting, so
        // reach() can still head for that place after the commander has dropped from view.
        enemy::EnemyMemory::Rank& r = m.ranks[enemy::EnemyMemory::RankIndex(a->BossV)];
        r.APositionID = h;
        r.APositionX = a->x;
        r.APositionY = a->y;
      }
    }
  }

  static double Length(eng::Engine& e, const HandleList& l) {
    // The measure is the straight distance between first and last army, not the sum of the gaps.
    if (l.size() < 2) return 0;
    const ArmyO* a = ArmyAt(e, l.front());
    const ArmyO* b = ArmyAt(e, l.back());
    return a && b ? std::hypot(a->x - b->x, a->y - b->y) : 0;
  }

  // lists() must come first, since the rules below read what it gathers. order() comes last, so
  // commanders act on the aim and melee state left by the order before.
  void run() {
    if (c.AISystemStartedKey == 0) {
      c.AISystemStartedKey = 1;
      c.setTimer(5, g.Battle.BattleFps * 3);
    }
    lists();
    // Above level 1 an attack on the castle wakes all three commanders; a key of 0 would keep them
    // at their waiting places in commanders().
    if (m.AICastleAttackedKey == 1 && g.Battle.AILeverV > 1) {
      m.AIBoss0Key = m.AIBoss2Key = m.AIBoss3Key = 1;
      g.Battle.EnemyHoldKey = trenchHold();
    }
    m.Enemy_LengthV = Length(e, g.Battle.EnemyOL);
    m.Army_LengthV = Length(e, c.AttentionArmyOL);
    // Range fire breaks up even tactics 1 and 2, which the length rule below leaves alone.
    if (m.AISystemRangeAttackedKey == 1) {
      TacticChageSc(0);
    } else if (g.Battle.TacticsV != 1 && g.Battle.TacticsV != 2) {
      if (m.FormationRotationKey == 1) g.Battle.EnemyHoldKey = 0;
      // The enemy's line must be more than 32 longer than the visible one. Against a line that is
      // not small, the numbers decide: 8 in sight against 10 gives 0.8 and a change, 9 against 10
      // gives none.
      if (m.Army_LengthV + 32 < m.Enemy_LengthV) {
        if (smallLine()) {
          // The curve matters to the commanders as well: above 0, tacticRule() ties them to the
          // line through anchor(); at 0 they act more freely.
          if (c.AIRiverProtectKey == 0) TacticChageSc(g.Battle.ArmyAllOL.empty() ? 0.013 : 0);
        } else if (!g.Battle.EnemyOL.empty() &&
                   static_cast<double>(c.AttentionArmyOL.size()) / static_cast<double>(g.Battle.EnemyOL.size()) <= 0.8) {
          TacticChageSc(0);
        }
      }
    }
    // Placed after the castle and tactic rules so that a will below 70 overrides any hold they
    // set, even one for a trench.
    if (g.Battle.EWillV < 70) g.Battle.EnemyHoldKey = 0;
    commanders();
    pathMode();
    if (g.Battle.AIOperationKey == 1) order();
  }

  // ---- the order ----
  void order() {
    // Cleared at once, so one request gives one order even if the code returns early below.
    g.Battle.AIOperationKey = 0;
    if (c.AttentionArmyOL.empty()) c.ReformationKey = 1;
    // CenterAttackOnKey still holds its earlier finding here, so this test must stay above the
    // line that clears it.
    if (g.Battle.TacticsV == 4 && c.CenterAttackOnKey == 1) {
      c.ReformationKey = 1;
      g.Battle.EnemyHoldKey = 0;
    }
    c.CenterAttackOnKey = 0;
    m.AISystemRangeAttackedKey = 0;
    for (eng::Handle h : g.Battle.EnemyOL) {
      const ArmyO* a = army(h);
      if (!a) continue;
      if (a->ShortAttackOnKey == 1) {
        c.CenterAttackOnKey = 1;
        // With no hold to release, the first melee settles the search. With a hold, the search
        // goes on for an army under range fire, which may end the hold.
        if (g.Battle.EnemyHoldKey == 0) break;
      }
      if (a->AIRangeAttackedKey == 1) {
        g.Battle.EnemyHoldKey = trenchHold();
        m.AISystemRangeAttackedKey = 1;
        if (c.CenterAttackOnKey == 1) break;
      }
    }
    if (c.AIRiverProtectKey == 1) {
      // A single visible line army past the river sets the key, which moves the default formation
      // to x 200, y 272 and lets the line close in.
      m.AIRiverAttackKey = 0;
      for (eng::Handle h : c.AttentionArmyOL)
        if (const ArmyO* a = army(h); a && pastRiver(*a)) m.AIRiverAttackKey = 1;
      riverBosses();
    }
    const std::size_t n = g.Battle.EnemyOL.size();
    if (n == 0) return;
    ArmyO* mid = middle();
    // Without a middle army there is nothing to aim from. ReformationKey stays as it is, so a
    // pending reform waits for a later order.
    if (!mid) return;
    c.Boss1_Center_XX = mid->x;
    c.Boss1_Center_YY = mid->y;
    g.Battle.EnemyArmyPositionXL_Move.clear();
    g.Battle.EnemyArmyPositionYL_Move.clear();
    // The shape functions work on this copy, and the fields that should last are written back
    // after the loop.
    enemy::ShapeState s;
    s.ParabolaRateV = m.ParabolaRateV;
    s.BigCircleKey = m.BigCircleKey;
    s.Boss1_Center_XX = c.Boss1_Center_XX;
    s.RotationV = m.RotationV;
    s.RotationPlusV = m.RotationPlusV;
    s.PlusX = m.PlusX;
    s.PlusY = m.PlusY;
    s.FormationMinV = g.Battle.FormationMinV;
    s.L = g.Battle.AILeverV;
    s.attack = attack();
    s.ECastleLvV = c.ECastleLvV;
    s.EnemyHoldKey = g.Battle.EnemyHoldKey;
    const int tactic = static_cast<int>(g.Battle.TacticsV);
    // The first loop lays out points not yet turned: places in the shape when reforming, otherwise
    // where the armies stand now.
    for (std::size_t i = 0; i < n; ++i) {
      Point p;
      const int k = static_cast<int>(i), nn = static_cast<int>(n);
      if (c.ReformationKey == 1) {
        switch (tactic) {
          case 1: p = enemy::CircleVariableSc(s, k, 9, enemy::Mirror(304, attack()), 272); break;
          case 2: p = enemy::HoofVariableSc(s, k, 9, 0, 0); break;
          case 3: p = enemy::DiagonalVariableSc(s, k, 9, 0, 0); break;
          case 4:
            // This rate is written back to m after the loop and so outlasts the order; the centre
            // of 245 is not.
            s.ParabolaRateV = 0.004;
            s.Boss1_Center_XX = 245;
            p = enemy::ParabolaVariableSc(s, k, nn, 245, 272);
            break;
          default: {
            const bool river = c.AIRiverProtectKey == 1 && m.AIRiverAttackKey == 1;
            const double cx = river ? 200 : c.Boss1_Center_XX, cy = river ? 272 : c.Boss1_Center_YY;
            if (river) s.Boss1_Center_XX = 200;
            p = enemy::ParabolaVariableSc(s, k, nn, cx, cy);
          }
        }
      } else if (const ArmyO* a = lineAt(i)) {
        p = {a->x, a->y};
      }
      // One point is pushed for each index, even where the army is gone, so both lists stay in
      // step with EnemyOL.
      g.Battle.EnemyArmyPositionXL_Move.push_back(p.x);
      g.Battle.EnemyArmyPositionYL_Move.push_back(p.y);
    }
    m.ParabolaRateV = s.ParabolaRateV;
    m.RotationV = s.RotationV;
    m.RotationPlusV = s.RotationPlusV;
    m.PlusX = s.PlusX;
    m.PlusY = s.PlusY;
    g.Battle.EnemyHoldKey = s.EnemyHoldKey;
    // Copied before the second loop overwrites the lists, so that all points turn about the same
    // unturned middle.
    const Point pivot{g.Battle.EnemyArmyPositionXL_Move[n / 2], g.Battle.EnemyArmyPositionYL_Move[n / 2]};
    // Tactics 1 and 2 keep their own rotation. For the others this call must follow the write-back
    // above, which would otherwise overwrite the RotationV, PlusX and PlusY it sets.
    if (tactic != 1 && tactic != 2) AISystemSubSc(*mid);
    const ArmyO* endA = army(m.MinYID);
    const ArmyO* endB = army(m.MaxYID);
    for (std::size_t i = 0; i < n; ++i) {
      Point p{g.Battle.EnemyArmyPositionXL_Move[i], g.Battle.EnemyArmyPositionYL_Move[i]};
      // Present positions already carry the line's rotation; only freshly laid shape points still
      // need turning.
      if (c.ReformationKey == 1) p = enemy::TurnPoint(p, pivot.x, pivot.y, m.RotationV, 0, 0);
      ArmyO* E = lineAt(i);
      // In a centre melee an army keeps its x, and one that stands past the end of the visible
      // player line wraps round that end instead.
      if (E && !c.AttentionArmyOL.empty() && c.CenterAttackOnKey == 1 && tactic != 4 && (endA || endB)) {
        p.x = E->x;
        const ArmyO* P = endA;
        // Takes the nearer end, or endA on a tie. Testing P first keeps a missing endA from being
        // read.
        if (!P || (endB && std::hypot(endB->x - E->x, endB->y - E->y) < std::hypot(endA->x - E->x, endA->y - E->y)))
          P = endB;
        if (enemy::PastEnd({E->x, E->y}, {P->x, P->y}, m.RotationV)) {
          // The neighbour toward the middle gives the spacing: of five armies, index 0 looks at 1
          // and index 4 at 3. The subtraction cannot pass below 0, because with two or more armies
          // index 0 takes the other branch. A lone army uses 21.
          const ArmyO* nb = n == 1 ? nullptr : lineAt(i < n / 2 ? i + 1 : i - 1);
          const double gap = nb ? std::hypot(nb->x - E->x, nb->y - E->y) : 21;
          // The side to wrap round is chosen once and kept under the army's handle, with 0 for not
          // chosen yet. Choosing again at each order could send the army back and forth.
          double& sign = m.siegeSign(lineHandle(i));
          if (sign == 0) sign = enemy::WrapSign(m.RotationV + 270, enemy::Direction(pivot.x, pivot.y, E->x, E->y));
          p = enemy::WrapPoint({E->x, E->y}, {P->x, P->y}, gap, sign);
        }
      }
      // The shift is added before the clamp: x 340 with a PlusX of 20 ends at 345.
      p.x = std::clamp(p.x + m.PlusX, 10.0, 345.0);
      p.y = clampY(p.y + m.PlusY);
      g.Battle.EnemyArmyPositionXL_Move[i] = p.x;
      g.Battle.EnemyArmyPositionYL_Move[i] = p.y;
    }
    // Later orders start from the armies' own places until something asks for a reform again.
    c.ReformationKey = 0;
    g.Battle.EFreeMoveKey = 0;
    army::ArmyMoveStartSubSc(e, g.Battle.EnemyOL, g.Battle.EnemyArmyPositionXL_Move, g.Battle.EnemyArmyPositionYL_Move);
    // The two directions are half a turn apart. With a RotationV of 270 they are 540 and 720,
    // which fmod brings to 180 and 0; they trade places when the enemy is the attacker.
    double toward = m.RotationV + 270, away = m.RotationV + 450;
    if (!attack()) std::swap(toward, away);
    for (eng::Handle h : g.Battle.EnemyOL)
      if (ArmyO* a = army(h)) a->StartDirectionV = std::fmod(m.Target_alone_CloseKey == 1 ? toward : away, 360);
  }

  // Aims the line from its middle army M at the first of these that exists: the middle army of the
  // visible line, the first visible army of any kind, or a fixed direction or the castle. If the
  // chosen army is gone, it returns with the earlier aim unchanged.
  void AISystemSubSc(const ArmyO& M) {
    const std::size_t V = c.AttentionArmyOL.size();
    if (V > 0) {
      const ArmyO* T = army(c.AttentionArmyOL[V / 2]);
      if (!T) return;
      m.PlusX = m.PlusY = 0;
      if (smallLine() && g.Battle.TacticsV == 3 && c.CenterAttackOnKey == 1 && g.Battle.AllHpRateV > 0.7) {
        // The diagonal line in a winning melee aims just past the small line's
        // flank, behind its middle army, and stops holding from then on.
        const Point aim = enemy::AheadPoint({T->x, T->y}, T->AngleV_Adjust, 165, 16);
        m.RotationV = enemy::Direction(M.x, M.y, aim.x, aim.y) + m.RotationPlusV;
        m.FormationRotationKey = 1;
        m.Target_alone_CloseKey = 0;
        return;
      }
      m.RotationV = enemy::Direction(M.x, M.y, T->x, T->y) + m.RotationPlusV;
      // A small line is closed in on once AllHpRateV is 0.7 or less, but a river defence waits
      // until a line army has crossed. Against a larger line the key keeps its value.
      if (smallLine()) {
        if (g.Battle.AllHpRateV > 0.7) m.Target_alone_CloseKey = 0;
        else if (c.AIRiverProtectKey == 0) m.Target_alone_CloseKey = 1;
        else m.Target_alone_CloseKey = m.AIRiverAttackKey == 1 ? 1 : 0;
      }
      return;
    }
    if (!c.AttentionArmyAllOL.empty()) {
      const ArmyO* A = army(c.AttentionArmyAllOL.front());
      if (!A) return;
      if (M.ClassUnitClassV1 == "Archers" && M.HpV1 > 0) {
        // Archers in range stand and shoot, the range being scaled by the two altitudes.
        // AIArcherAttackKey also stops TacticChageSc from dropping the hold.
        if (std::hypot(A->x - M.x, A->y - M.y) <= M.LongAttackRangeV1 * AttackHpChangeAltitudeSc(M.Tile1AltitudeV, A->Tile1AltitudeV)) {
          g.Battle.EnemyHoldKey = 1;
          m.AIArcherAttackKey = 1;
        } else {
          m.AIArcherAttackKey = 0;
          g.Battle.EnemyHoldKey = trenchHold();
        }
      } else if (attack()) {
        const double d = std::hypot(A->x - M.x, A->y - M.y);
        if (A->InfortKey == 0) {
          m.Target_alone_CloseKey = 1;
          g.Battle.EnemyHoldKey = trenchHold();
        } else if (d > 56) {
          // Beyond 56 the choice is made only while the line is not closing in: a will above 100
          // holds, 100 or less advances. Once it advances, this branch leaves it alone until the
          // target is within 56.
          if (m.Target_alone_CloseKey == 0) {
            if (g.Battle.EWillV > 100) g.Battle.EnemyHoldKey = 1;
            else {
              g.Battle.EnemyHoldKey = 0;
              m.Target_alone_CloseKey = 1;
            }
          }
        } else {
          m.Target_alone_CloseKey = 0;
        }
      } else {
        m.Target_alone_CloseKey = 1;
        g.Battle.EnemyHoldKey = trenchHold();
      }
      // Kept after the target is lost from sight: reach() sends scouting commanders here.
      m.ScoutX = A->x;
      m.ScoutY = A->y;
      m.RotationV = enemy::Direction(M.x, M.y, A->x, A->y) + m.RotationPlusV;
      m.PlusX = m.PlusY = 0;
      return;
    }
    const CastleTarget* castle = e.get<CastleTarget>(c.castleH);
    // Without a castle object its usual spot is taken as 304, 272.
    const double kx = castle ? castle->x : 304, ky = castle ? castle->y : 272;
    if (attack()) {
      m.RotationV = enemy::Direction(M.x, M.y, 0, 272) + m.RotationPlusV;
      m.PlusY = 0;
      // With the castle at x 304 and M at 124, the gap of 180 gives a shift of 150. From x 272
      // onward there is no shift.
      m.PlusX = M.x < kx - 32 ? std::abs(M.x - kx) * 300 / 360 : 0;
    } else {
      m.RotationV = enemy::Direction(M.x, M.y, kx, ky) + m.RotationPlusV;
      m.PlusX = m.PlusY = 0;
    }
  }

  // ---- the commanders ----
  void orderTo(ArmyO& a, double x, double y, bool store) {
    enemy::EnemyMemory::Rank& r = m.ranks[enemy::EnemyMemory::RankIndex(a.BossV)];
    // A goal that is not finite is dropped before it can reach the army or the stored goal.
    if (!std::isfinite(x) || !std::isfinite(y)) return;
    ArmyControlSc(a, x, y);
    // skillApproach() and anchor() compare their next goal with the stored one. Goals given with
    // STORE false leave that comparison as it was.
    if (store) {
      r.PXX = x;
      r.PYY = y;
    }
  }
  // The point D from T on the line from C, on C's side (negative D: beyond T).
  static Point Short(const ArmyO& C, Point T, double d) { return enemy::ShortOf({C.x, C.y}, T, d); }
  static Point Ahead(const ArmyO& a, double turn, double dist) {
    return enemy::AheadPoint({a.x, a.y}, a.AngleV_Adjust, turn, dist);
  }

  // The first rule that applies ends a commander's turn: waiting, then its skill, then defence of
  // the castle, then the tactic. It must follow lists(), which supplies the targets.
  void commanders() {
    for (eng::Handle h : g.Battle.EnemyBossOL) {
      ArmyO* a = army(h);
      if (!a) continue;
      enemy::EnemyMemory::Rank& r = m.ranks[enemy::EnemyMemory::RankIndex(a->BossV)];
      // On a rank's first pass its present place becomes the stored goal, so the comparisons below
      // have something to compare with.
      if (!r.stored) {
        r.stored = true;
        r.PXX = a->x;
        r.PYY = a->y;
      }
      const double key = a->BossV == 0 ? m.AIBoss0Key : a->BossV == 2 ? m.AIBoss2Key : m.AIBoss3Key;
      if (key == 0) {
        if (a->BossV == 0) {
          const double px = enemy::Mirror(300, attack());
          if (px != r.PXX || 272 != r.PYY) orderTo(*a, clampX(px), clampY(272), false);
        } else if (a->x != r.PXX || a->y != r.PYY) {
          // Its own position as the goal makes a waiting commander stop where it is.
          orderTo(*a, clampX(a->x), clampY(a->y), false);
        }
        continue;
      }
      // Reset for each commander: reach() sets it once it has given a goal, and the rules after it
      // must then give no other.
      m.PointAttackKey = 0;
      a->SkillUsePossibilitySc();
      a->AiSkillTriggerKey = 0;
      // The second commander draws first, the third waits while the second's decision is to use
      // its skill, and the main one waits for both. With even draws from 0 to 1, the thresholds
      // 0.1, 0.5 and 0.7 give chances of about 90, 50 and 30 percent.
      if (m.skillsOn) {
        if (a->BossV == 0)
          a->AiSkillTriggerKey = m.ranks[1].AISpecialSkillUse == 0 && m.ranks[2].AISpecialSkillUse == 0 ? decide(*a, 0.7) : 0;
        else if (a->BossV == 2)
          a->AiSkillTriggerKey = decide(*a, 0.1);
        else
          a->AiSkillTriggerKey = m.ranks[1].AISpecialSkillUse == 0 ? decide(*a, 0.5) : 0;
      }
      if (a->AiSkillTriggerKey == 1) {
        skillApproach(*a, r);
        continue;
      }
      if (m.AICastleAttackedKey == 1) {
        // If the attacker is gone the commander gets no order in this pass, and the tactic rule is
        // still skipped.
        if (const ArmyO* t = army(m.AICastleAttackID)) orderTo(*a, t->x, t->y, false);
        continue;
      }
      tacticRule(*a, r);
    }
  }

  // The rank's skill decision: drawn once per battle, on the first pass its
  // conditions hold; 1 = use the skill now.
  double decide(ArmyO& a, double threshold) {
    const bool when = c.CenterAttackOnKey == 1 || m.Target_alone_CloseKey == 0;
    // A Taunt needs one reason more than other skills: the line not closing in, the player
    // holding, or the castle under attack.
    const bool taunt = m.Target_alone_CloseKey == 0 || g.Battle.OurHoldKey == 1 || m.AICastleAttackedKey == 1 ||
                       a.ClassSkillV1 != "Taunt";
    if (!when || a.SkillOkKey != 1 || !taunt) return 0;
    enemy::EnemyMemory::Rank& r = m.ranks[enemy::EnemyMemory::RankIndex(a.BossV)];
    // Passes follow one another, so a new draw in each would soon succeed whatever the threshold.
    // The draw is therefore kept.
    if (r.AISpecialSkillDecided == 0) {
      r.AISpecialSkillUse = e.random().unit() > threshold ? 1 : 0;
      r.AISpecialSkillDecided = 1;
    }
    return r.AISpecialSkillUse;
  }

  // The ready step, the computer's double tap.
  void AIUseSkillSc(ArmyO& a) {
    // Any of these keys being set means a skill is already in some stage, and readying it again
    // would start it over.
    if (a.SpecialSkillOnKey + a.SpecialSkillReadyKey + a.SpecialSkillIngKey + a.SpecialSkillCheckKey +
            a.SpecialSkillKey + a.SpecialSkillEndKey != 0)
      return;
    // The decision already passed the ground test; readying tests the general only.
    a.SkillUnitSc();
    if (a.SkillOkKey != 1) return;
    a.SpecialSkillReadyKey = 1;
    a.SpecialSkillOnKey = 0;
    a.setTimer(3, g.Battle.BattleFps);
    g.Battle.SpecialSkillScreenKey = 1;
    g.Battle.SpecialSkillScreenEndKey = 0;
    g.Battle.SpecialSkillScreenArmyOID = a.handle();
  }

  // A commander that decided on its skill walks to its skill's distance from
  // the target, readies the skill on arrival and starts it with the next order.
  void skillApproach(ArmyO& a, enemy::EnemyMemory::Rank& r) {
    ArmyO* TA = nullptr;
    CastleTarget* TC = nullptr;
    if (m.AICastleAttackedKey == 1) TA = army(m.AICastleAttackID);
    else if (!c.AttentionArmyOL.empty()) TA = army(c.AttentionArmyOL[c.AttentionArmyOL.size() / 2]);
    else if (!c.AttentionArmyAllOL.empty()) TA = army(c.AttentionArmyAllOL.front());
    else if (g.MyCountryAttackKey == 0) TC = e.get<CastleTarget>(c.castleH);  // the player's castle it attacks
    eng::Instance* T = TA;
    if (!T) T = TC;
    // Past this point a null TA means TC is set, which the Taunt line below relies on.
    if (!T) return;
    const std::string& skill = a.ClassSkillV1;
    Point P;
    if (skill == "Charge" && a.AiSkillUseKey == 1) {
      // The negative distance puts the goal behind the target: from x 100 against a target at x
      // 200 it is x 224. Once the charge is in use, the stored goal is kept, so the charge does
      // not follow a moving target.
      P = a.AiSkillUsingKey == 0 ? Short(a, {T->x, T->y}, -24) : Point{r.PXX, r.PYY};
    } else {
      P = Short(a, {T->x, T->y}, army::SkillDistance(skill));
      if (skill == "Taunt" || skill == "Crossfire" || skill == "Push") a.SpecialSkillEnemyid = T->handle();
      if (skill == "Taunt") (TA ? TA->SpecialSkillCasterid : TC->SpecialSkillCasterid) = a.handle();
    }
    // AiSkillUsingKey is set even if AIUseSkillSc turns back, so readying is not tried again while
    // the key stays 1.
    if (a.AiSkillUseKey == 1 && a.AiSkillUsingKey == 0) {
      AIUseSkillSc(a);
      a.AiSkillUsingKey = 1;
    }
    // No new order may disturb a skill in these stages. SpecialSkillReadyKey is not among them,
    // because a readied skill needs one more order to start; that is why an unchanged goal is
    // ordered again below.
    if (a.SpecialSkillCheckKey != 0 || a.SpecialSkillKey != 0 || a.SpecialSkillEndKey != 0) return;
    if (P.x != r.PXX || P.y != r.PYY) orderTo(a, clampX(P.x), clampY(P.y), true);
    else if (a.AiSkillUsingKey == 1) orderTo(a, clampX(P.x), clampY(P.y), false);
    EnemyFireBallPointsSc(a, T->x, T->y);
  }

  void anchor(ArmyO& a, enemy::EnemyMemory::Rank& r) {
    const std::size_t n = g.Battle.EnemyOL.size();
    // The main commander goes with the middle army, the second with the first, the third with the
    // last. tacticRule() calls this only when the line is not empty, so n - 1 is a valid index.
    const ArmyO* A = a.BossV == 0 ? middle() : a.BossV == 2 ? lineAt(0) : lineAt(n - 1);
    // The first rank found within 40 replaces the line army, even if another is nearer.
    for (const enemy::EnemyMemory::Rank& k : m.ranks)
      if (const ArmyO* p = army(k.APositionID); p && std::hypot(p->x - a.x, p->y - a.y) <= 40) {
        A = p;
        break;
      }
    if (!A) return;
    Point P{A->x, A->y};
    // Archers stand 26 behind the army they follow, others 26 in front.
    if (c.PointKey == 1) P = Ahead(*A, a.ClassUnitClassV1 == "Archers" ? 180 : 0, 26);
    if (P.x != r.PXX || P.y != r.PYY) orderTo(a, clampX(P.x), clampY(P.y), true);
  }

  // The reach rule: hunt a player commander within reach.
  void reach(ArmyO& a) {
    const bool lineSeen = !c.AttentionArmyOL.empty();
    // With no line in sight, 1000 in effect lifts the limit. With one, 64 keeps commanders near
    // their own fight, and 144 applies under tactic 3 before the melee.
    const double R = lineSeen ? (g.Battle.TacticsV == 3 && c.CenterAttackOnKey == 0 ? 144 : 64) : 1000;
    m.AINonExtrapolationKey = 0;
    enemy::EnemyMemory::Rank& self = rankOf(a);
    const bool archer = a.ClassUnitClassV1 == "Archers";
    const Point C{a.x, a.y};
    // A Rank serves both sides: the APosition fields of k describe the player's commander, while
    // self holds the state of this enemy commander. Ranks are tried in order, and the first within
    // R gets the order, not the nearest.
    for (enemy::EnemyMemory::Rank& k : m.ranks) {
      if (!k.APositionID) {
        self.AIAttackKey = 0;
        continue;
      }
      if (g.Battle.AILeverV > 25 && c.AttentionArmyAllOL.empty() && m.ScoutX != -1) self.ScoutKey = 1;
      const ArmyO* P = army(k.APositionID);
      if (!P) {
        self.AIAttackKey = 0;
        continue;
      }
      // The last seen place, not P's present one.
      const Point T{k.APositionX, k.APositionY};
      const double d = std::hypot(T.x - a.x, T.y - a.y);
      if (d > R) continue;
      Point Q = T;
      // AIAttackKey keeps the hunt going after the centre melee has ended.
      if (c.CenterAttackOnKey == 1 || self.AIAttackKey == 1) {
        self.AIAttackKey = 1;
        if (archer) Q = standOff(a, self, T);
      } else if (d > 72 && !g.Battle.EnemyOL.empty()) {
        const ArmyO* mid = middle();
        if (archer) {
          if (d < a.LongAttackRangeV1) {
            Q = standOff(a, self, T);
          } else {
            // Just behind the depth of its own line.
            a.AIMoveingShotKey = 0;
            // With the middle army 100 from T, the goal lies 116 from T.
            Q = Short(a, T, (mid ? std::hypot(mid->x - T.x, mid->y - T.y) : 0) + 16);
          }
        } else if (a.BossV == 0) {
          // The main commander stays 42 behind the middle army instead of going out alone.
          Q = mid ? Ahead(*mid, 180, 42) : C;
        } else if (self.ScoutKey == 1) {
          Q = {m.ScoutX, m.ScoutY};
        } else {
          Q = guard(a, self);
        }
      } else if (d > 72) {
        self.AIAttackKey = 1;
        // The goal lies 4 past the target, so the commander runs into it and does not stop short.
        Q = archer ? standOff(a, self, T) : Short(a, T, -4);
      } else if (archer) {
        Q = standOff(a, self, T);
      } else if (a.ClassUnitClassV1 == "Cavalry" && self.AICavalryBackAttackKey == 0 && a.ShortAttackOnKey == 0) {
        Q = detour(a, self, *P);
      } else {
        // A short step of 4 toward T: from (100, 272) to a T at (130, 312), d is 50 and the goal
        // (102.4, 275.2). At d 0 the division would fail, so T itself is used.
        Q = d > 0 ? Point{a.x + 4 * (T.x - a.x) / d, a.y + 4 * (T.y - a.y) / d} : T;
      }
      orderTo(a, clampX(Q.x), clampY(Q.y), false);
      m.PointAttackKey = 1;
      return;
    }
  }

  // The line-end guard point of a second or third commander.
  Point guard(ArmyO& a, enemy::EnemyMemory::Rank& self) {
    const ArmyO* E0 = lineAt(0);
    // The index is valid because reach() comes here only when the line is not empty.
    const ArmyO* EL = lineAt(g.Battle.EnemyOL.size() - 1);
    if (!E0 || !EL) return {a.x, a.y};
    auto dist = [](const ArmyO& p, const ArmyO& q) { return std::hypot(p.x - q.x, p.y - q.y); };
    // A tie goes to the last army of the line.
    double end = dist(a, *E0) < dist(a, *EL) ? 0 : 1;
    for (eng::Handle h : g.Battle.EnemyBossOL) {
      const ArmyO* o = army(h);
      if (!o || o == &a) continue;
      const enemy::EnemyMemory::Rank& ro = m.ranks[enemy::EnemyMemory::RankIndex(o->BossV)];
      if (ro.AITargetIndexV != end) continue;
      const ArmyO& endArmy = end == 0 ? *E0 : *EL;
      // A fellow commander that has claimed the same end keeps it if it stands nearer: at 30
      // against 50, this one moves to the other end.
      if (dist(a, endArmy) > dist(*o, endArmy)) end = 1 - end;
    }
    // Stored so that the next commander's call sees the claim.
    self.AITargetIndexV = end;
    return Ahead(end == 0 ? *E0 : *EL, end == 0 ? -90 : 90, 42);
  }

  // ---- move rules by tactic, the flank, the archers and the cavalry ----
  enemy::EnemyMemory::Rank& rankOf(const ArmyO& a) { return m.ranks[enemy::EnemyMemory::RankIndex(a.BossV)]; }
  enemy::Band band() const { return {g.Battle.BattleControlTopV, g.Battle.BattleControlBottomV}; }
  // The limit depends on who attacks, and the two ranges overlap: x 180 counts as past the river
  // either way.
  bool pastRiver(const ArmyO& a) const { return attack() ? a.x > 176 : a.x < 192; }

  // The first visible player commander past the river line, if any.
  void riverBosses() {
    // Cleared first, so a commander that went back over the river is forgotten at the next order.
    m.AIRiverAttackKey_Boss = 0;
    m.AIRiverAttackBossID = {};
    for (eng::Handle h : c.AttentionBossArmyOL)
      if (const ArmyO* a = army(h); a && pastRiver(*a)) {
        m.AIRiverAttackKey_Boss = 1;
        m.AIRiverAttackBossID = h;
        return;
      }
  }

  void tacticRule(ArmyO& a, enemy::EnemyMemory::Rank& r) {
    const int tactic = static_cast<int>(g.Battle.TacticsV);
    if (tactic == 3) {
      // The main and second commanders wait for a centre melee.
      if (a.BossV == 3) reach(a);
      if (c.CenterAttackOnKey == 1 && !c.AttentionArmyOL.empty() && m.PointAttackKey == 0)
        flank(a, enemy::EnemyMemory::RankIndex(a.BossV));
      return;
    }
    if (tactic == 0 && m.ParabolaRateV > 0) {
      if (!g.Battle.EnemyOL.empty()) anchor(a, r);
      else generalRule(a);
      return;
    }
    if (tactic == 0 && c.AIRiverProtectKey == 1 && m.AIRiverAttackKey_Boss == 1)
      if (const ArmyO* B = army(m.AIRiverAttackBossID)) {
        riverRule(a, *B);
        return;
      }
    // Also reached when the commander past the river is gone by now.
    generalRule(a);
  }

  // The nearest enemy commander falls on a player commander past the river.
  void riverRule(ArmyO& a, const ArmyO& B) {
    const double mine = std::hypot(B.x - a.x, B.y - a.y);
    // Only a strictly nearer fellow takes over, so two at equal distance both go.
    for (eng::Handle h : g.Battle.EnemyBossOL)
      if (const ArmyO* o = army(h); o && o != &a && std::hypot(B.x - o->x, B.y - o->y) < mine) {
        generalRule(a);
        return;
      }
    orderTo(a, B.x, B.y, true);
  }

  void generalRule(ArmyO& a) {
    reach(a);
    if (c.AttentionArmyOL.empty() || m.PointAttackKey != 0) return;
    double S = 0, n = 0;
    for (eng::Handle h : g.Battle.EnemyBossOL)
      if (const ArmyO* o = army(h)) S += o->HpV, n += 1;
    // The bar is twice the mean: with 400, 100 and 100 it is 400, and the strongest goes for the
    // flank before any melee. A lone commander is measured against its own HpV and so meets the
    // bar.
    const double bar = n >= 2 ? 2 * S / n : S;
    // The index picks the flank memory. With AttackDetailKey set, commanders below the bar share
    // memory 0 and so go round the same end in the same step.
    const int own = enemy::EnemyMemory::RankIndex(a.BossV);
    if (a.HpV >= bar) flank(a, own);
    else if (c.CenterAttackOnKey == 1) flank(a, m.AttackDetailKey == 0 ? own : 0);
  }

  // What the flank reads of player line army A: its neighbours in its line.
  enemy::LineEnd lineEnd(const ArmyO& A) const {
    enemy::LineEnd end;
    end.at = {A.x, A.y};
    end.facing = A.AngleV_Adjust;
    end.OldAngleV = A.OldAngleV;
    end.NextAngleV = A.NextAngleV;
    const HandleList& line = A.OurV == 1 ? g.Battle.ArmyOL : g.Battle.EnemyOL;
    const auto at = std::find(line.begin(), line.end(), A.handle());
    // An army missing from its list is returned without neighbours.
    if (at == line.end()) return end;
    if (at != line.begin())
      if (const ArmyO* p = army(*(at - 1))) end.hasPrev = true, end.prev = {p->x, p->y};
    if (at + 1 != line.end())
      if (const ArmyO* q = army(*(at + 1))) end.hasNext = true, end.next = {q->x, q->y};
    return end;
  }

  // The flank manoeuvre with the memory at index K: round an end army of
  // the player's visible line in three steps.
  void flank(ArmyO& a, int k) {
    enemy::EnemyMemory::Rank& M = m.ranks[k];
    const ArmyO* T = army(M.AIMoveTargetID);
    // The target is kept until it is gone; a new one starts the manoeuvre again at step 0.
    if (!T) {
      const ArmyO* lo = army(m.MinYID);
      const ArmyO* hi = army(m.MaxYID);
      // The third commander takes the end the second's memory does not name;
      // the others the nearer end, the first on a tie.
      bool first = k == 2 ? m.ranks[1].AIMoveMidKey == 0
                          : !hi || (lo && std::hypot(lo->x - a.x, lo->y - a.y) <= std::hypot(hi->x - a.x, hi->y - a.y));
      // If the wanted end is gone the other one serves.
      if (first ? !lo : !hi) first = !first;
      T = first ? lo : hi;
      if (!T) return;
      M.AIMoveMidKey = first ? 1 : 0;
      M.AIMoveStep = 0;
      M.AIMoveTargetID = T->handle();
    }
    // Under the diagonal line every flank goes round the last visible end.
    const ArmyO* A = g.Battle.TacticsV == 3 ? army(m.MaxYID) : T;
    if (!A) return;
    const enemy::LineEnd end = lineEnd(*A);
    const int step = static_cast<int>(M.AIMoveStep);
    const Point P = enemy::FlankStepPoint(step, end, enemy::OutwardDirection(end, M.AIMoveMidKey == 1));
    // Steps 0 and 1 count as done within 3 of their point, and the next goal follows in the next
    // pass. Step 2 has no successor: its point is ordered anew in each pass and so follows the
    // moving army.
    if (step < 2 && std::hypot(P.x - a.x, P.y - a.y) <= 3) {
      M.AIMoveStep = step + 1;
      return;
    }
    orderTo(a, clampX(P.x), clampY(P.y), false);
  }

  // An archer commander's point at its range from the player's commander at T.
  Point standOff(ArmyO& a, enemy::EnemyMemory::Rank& self, Point T) {
    a.AIMoveingShotKey = 1;
    m.AINonExtrapolationKey = 1;
    // Hands the walk to pathStep(), which runs later in the same pass.
    self.MovingKey_Path = 1;
    return enemy::StandOffPoint(T, {a.x, a.y}, a.LongAttackRangeV1, band());
  }

  // A cavalry commander's next waypoint round toward P's rear.
  Point detour(ArmyO& a, enemy::EnemyMemory::Rank& self, const ArmyO& P) {
    const double theta = enemy::RearAngle({P.x, P.y}, P.AngleV_Adjust, {a.x, a.y});
    const enemy::Detour w = enemy::DetourPoint({P.x, P.y}, P.AngleV_Adjust, theta, band());
    m.AINonExtrapolationKey = 1;
    self.MovingKey_Path = 1;
    // rearAttack() takes its target from here, and pathStep() blocks this army so that the path
    // leads round it.
    self.AITargetIDV = P.handle();
    if (w.armed) self.AICavalryBackAttackTrigerKey = 1;
    return w.at;
  }

  // ---- path mode: rear charges, dodges and the path step ----
  static bool Fighting(const ArmyO& a) { return a.ShortAttackOnKey == 1 || a.LongAttackOnKey == 1; }

  // Charges are settled first because they end path mode, dodges next because they may start it
  // again, and the path steps last, when the keys are final.
  void pathMode() {
    for (eng::Handle h : g.Battle.EnemyBossOL)
      if (ArmyO* a = army(h)) rearAttack(*a, rankOf(*a));
    for (eng::Handle h : g.Battle.EnemyBossOL)
      if (ArmyO* a = army(h)) dodge(*a, rankOf(*a));
    for (eng::Handle h : g.Battle.EnemyBossOL)
      if (ArmyO* a = army(h)) pathStep(*a, rankOf(*a));
  }

  // MoveX and MoveY stay untouched, so a charge can set its goal first and then leave the path.
  void leavePath(ArmyO& a, enemy::EnemyMemory::Rank& self) {
    a.path.clear();
    a.pathPosition = 0;
    self.MovingKey_Path = self.MovingKey_Path_On = 0;
  }

  // The rear charge of an armed cavalry commander: straight at its target
  // once it stands more than 170 degrees round toward the target's rear.
  void rearAttack(ArmyO& a, enemy::EnemyMemory::Rank& self) {
    if (self.AICavalryBackAttackKey == 1 && a.ShortAttackOnKey == 1) {
      self.AICavalryBackAttackKey = 0;   // over at the first melee strike
      leavePath(a, self);
    }
    if (self.AICavalryBackAttackTrigerKey != 1 || a.StopKey != 0) return;
    const ArmyO* P = army(self.AITargetIDV);
    if (P) {
      // Returning here leaves the charge armed, to be tested again in the next pass.
      if (!enemy::RearChargeStarts(enemy::RearAngle({P->x, P->y}, P->AngleV_Adjust, {a.x, a.y}))) return;
      a.MoveX = P->x;
      a.MoveY = P->y;
      self.AICavalryBackAttackKey = 1;
      a.StopKey = 0;
    }
    // Also reached when the target is gone: the charge is then disarmed without having begun.
    self.AICavalryBackAttackTrigerKey = 0;
    self.AITargetIDV = {};
    leavePath(a, self);
  }

  // A commander that runs into a fellow commander finds its way by path.
  void dodge(ArmyO& a, enemy::EnemyMemory::Rank& self) {
    self.DodgeID = {};
    if (Fighting(a)) return;
    for (eng::Handle h : g.Battle.EnemyBossOL) {
      const ArmyO* o = army(h);
      if (!o || o == &a || std::hypot(o->x - a.x, o->y - a.y) >= 0.5 * o->ArmyDistanceV) continue;
      // When ranks 0 and 3 meet, 3 looks for a path and 0 walks on; if 3 is fighting, 0 goes round
      // it.
      if (a.BossV < o->BossV && !Fighting(*o)) continue;   // the higher rank number gives way
      self.MovingKey_Path = 1;
      // If the present goal is just a step aside, the real goal already sits in MoveX_Path and
      // MoveY_Path and must not be overwritten.
      if (a.MoveX != self.AsideX || a.MoveY != self.AsideY) self.MoveX_Path = a.MoveX, self.MoveY_Path = a.MoveY;
      self.DodgeID = h;
      return;
    }
  }

  bool followPath(ArmyO& a, enemy::EnemyMemory::Rank& self, double gx, double gy) {
    // On failure MovingKey_Path_On is unchanged, so the caller can try another goal.
    if (!self.gridG.find(a.x, a.y, gx, gy, a.path)) return false;
    a.pathPosition = 0;
    // An army that has not moved keeps its direction, as two equal points give none.
    if (a.x != a.PreviousX || a.y != a.PreviousY) a.direction = enemy::Direction(a.PreviousX, a.PreviousY, a.x, a.y);
    a.pathSpeed = a.FinalSpeedV;   // the army's speed rule renews it in its own frame
    self.MovingKey_Path_On = 1;
    return true;
  }

  // One frame of path mode: the grid laid anew at the commander, its fellow
  // commanders (and a cavalry's target, with the player's line when that is
  // a commander) blocked, a path sought to the goal or else to the ring of
  // eight points round it; failing all, a step aside.
  void pathStep(ArmyO& a, enemy::EnemyMemory::Rank& self) {
    if (self.MovingKey_Path_On == 1 && a.path.empty()) {
      // Arrival stops the path and keeps path mode; the end of a path ends it.
      if (a.StopKey == 1) self.MovingKey_Path_On = 0;
      else self.MovingKey_Path = self.MovingKey_Path_On = 0;
    }
    if (self.MovingKey_Path != 1 || a.StopKey == 1 || std::hypot(a.MoveX - a.x, a.MoveY - a.y) <= 3) return;
    if (a.SpecialSkillTauntKey == 1 || a.SpecialSkillChargeKey == 1) {
      // Taunted or pushed, the skill steers it: no path meanwhile.
      a.path.clear();
      a.pathPosition = 0;
      self.MovingKey_Path_On = 0;
      return;
    }
    // A goal other than the last step aside is a new order, so it becomes the path's goal and the
    // step is forgotten.
    if (a.MoveX != self.AsideX || a.MoveY != self.AsideY) {
      self.MoveX_Path = a.MoveX;
      self.MoveY_Path = a.MoveY;
      self.AsideX = self.AsideY = -1;
    }
    if (!std::isfinite(self.MoveX_Path) || !std::isfinite(self.MoveY_Path)) return;
    const double top = g.Battle.BattleControlTopV, bottom = g.Battle.BattleControlBottomV;
    // Only whole rows count: a band from 100 to 440 is 340 high and gives 21 rows, or 336.
    const int rows = static_cast<int>(std::max(0.0, std::floor((bottom - top) / 16)));
    // The remainder is left on the side away from the commander. In that band the grid starts at
    // 100 for one in the upper half and at 104 for one in the lower.
    self.gridG.reset(a.x < 180 ? 10 : 4, a.y < 272 ? top : bottom - rows * 16, 22, rows, 16);
    for (eng::Handle h : g.Battle.EnemyBossOL)
      if (const ArmyO* o = army(h); o && o != &a) self.gridG.blockInstance(*o);
    if (a.ClassUnitClassV1 == "Cavalry")
      if (const ArmyO* t = army(self.AITargetIDV)) {
        self.gridG.blockInstance(*t);
        if (t->OurV == 1 && (t->BossV == 0 || t->BossV == 2 || t->BossV == 3))
          for (eng::Handle h : g.Battle.ArmyOL)
            if (const ArmyO* l = army(h)) self.gridG.blockInstance(*l);
      }
    if (followPath(a, self, self.MoveX_Path, self.MoveY_Path)) return;
    for (int k = 0; k < 8; ++k) {
      // The ring has a radius of 16 and steps of 45 degrees; k = 2 gives the point 16 less in y.
      const double f = 45.0 * k * std::numbers::pi / 180;
      if (followPath(a, self, self.MoveX_Path + 16 * std::cos(f), self.MoveY_Path - 16 * std::sin(f))) return;
    }
    const ArmyO* D = army(self.DodgeID);
    const Point from = D ? Point{D->x, D->y} : Point{self.MoveX_Path, self.MoveY_Path};
    const Point Q = enemy::StepAside({a.x, a.y}, from, a.AngleV_Adjust, band());
    // Remembering the step as AsideX and AsideY lets the next pass know it for its own and seek a
    // path to the real goal again. MovingKey_Path stays set for that.
    a.MoveX = self.AsideX = Q.x;
    a.MoveY = self.AsideY = Q.y;
    a.direction = enemy::Direction(a.x, a.y, Q.x, Q.y);
    a.path.clear();
    a.pathPosition = 0;
    self.MovingKey_Path_On = 0;
  }
};

}  // namespace

void AISystemSc(Game& game, EnemyCommandControl& c) {
  // The braces fill Pass by position, so its fields must stay in the order game, g, e, c, m.
  Pass{game, game.global(), game.engine(), c, c.ai}.run();
}
