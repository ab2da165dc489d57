// How an army draws itself (figures, weapons, cover, marker, troop count)
// and the battle overlay of one side (big melee weapon, projectiles, health
// bars, damage numbers, selection ring).
#include <algorithm>
#include <cmath>
#include <numbers>

#include "army/army.h"
#include "army/army_helpers.h"
#include "army/battle_skills.h"
#include "army/battle_room.h"
#include "engine/draw.h"
#include "engine/engine.h"
#include "data/map_data.h"

namespace {

constexpr double kRad = std::numbers::pi / 180;

// The result takes the sign of m, so -1 over 4 gives 3, where std::fmod would give -1.
double Fmod(double a, double m) { return a - m * std::floor(a / m); }

// Beat position over the three wind-ups: 0..30, then 30.2..39.8 in the impact.
double BeatF(const Global& g) { return g.Battle.AttackFrameV + 10 * g.Battle.AttackRepeatV; }

// An offset in pixels, a rotation in degrees and a sign. For a melee weapon v mirrors the picture
// vertically, for a missile weapon the caller uses it as the horizontal mirror.
struct Motion {
  double dx = 0, dy = 0, rotation = 0, v = 1;
};

// The melee weapon's thrust or swing toward the target at the current beat.
Motion ShortAttackDraw(const ArmyO& a, const eng::Instance& t, const Global& g) {
  Motion m;
  const double d = a.directionTo(a.x, a.y, t.x, t.y);
  const auto [cd, sd] = a.cosSin(d);
  // Angles run counter-clockwise while screen y grows downwards, hence the minus.
  const double ux = cd, uy = -sd;
  m.v = (d < 90 || d >= 270) ? 1 : -1;
  if (Is(a.ClassUnitClassV1, "Spearmen") || Is(a.ServiceIndexV1, "Knights") || Is(a.DrawClassV, "Gun")) {
    const double f = BeatF(g);
    // The sweep starts 30 degrees off the target line, turns 10 degrees per beat unit and stops at
    // 135, reached at f = 16.5.
    m.rotation = 10 * f - 30 < 135 ? d - m.v * (10 * f - 30) : d - 135 * m.v;
    // The weapon is drawn back slowly to -0.3 at f = 25, then lunges to 0.18 within one unit and
    // stays there. At an ArmyDistanceV of 20 that is 6 pixels back and 3.6 forward.
    const double r = f < 25 ? -0.012 * f : f < 26 ? -0.3 + 0.48 * (f - 25) : 0.18 + 0.00012 * (f - 26);
    m.dx = r * a.ArmyDistanceV * ux;
    m.dy = r * a.ArmyDistanceV * uy;
  } else {
    const double A = g.Battle.AttackFrameV;
    // Uses the frame within one wind-up, so the swing repeats with each of them. The angle 5 * gg
    // - 30 climbs from -30 to 0 at frame 6, jumps to 30 and runs up to about 72 just before 10.2,
    // then falls back to about 19.
    const double gg = A <= 6 ? A : A < 10.2 ? 2 * A : A < 10.5 ? 20 - A : 20 - 0.5 * A;
    m.rotation = d - m.v * (5 * gg - 30);
    m.dx = 0.075 * a.ArmyDistanceV * ux;
    m.dy = 0.075 * a.ArmyDistanceV * uy;
  }
  return m;
}

// The missile weapon's recoil as the projectile flies.
Motion LongAttackAnima(const ArmyO& a, const eng::Instance& t, double n, double h) {
  Motion m;
  const double d = a.directionTo(a.x, a.y, t.x, t.y);
  const auto [cd, sd] = a.cosSin(d);
  // p is the flight angle from 0 to 90 that BattleOverlayDrawSc stores. The weapon kicks to its
  // full length while p goes from 0 to 15, then eases back to nothing at 90.
  const double p = a.ArrowDistanceV, q = p <= 15 ? 6 * p : 90 - p;
  const double s = std::sin(q * kRad);
  // With n at 0.5 and an ArmyDistanceV of 32 the peak recoil is 4 pixels, or 3.2 for a "Car".
  const double len = 0.25 * n * a.ArmyDistanceV * s * s * (Is(a.DrawClassV, "Car") ? 0.8 : 1);
  m.v = t.x > a.x ? 1 : -1;
  // Both offsets point away from the target; the sine is positive here because screen y grows
  // downwards.
  m.dx = -len * cd;
  m.dy = 0.2 * h + len * sd;
  return m;
}

// The two sides' colours: blue for the player, red for the enemy.
eng::Colour SideColour(const ArmyO& a) {
  return a.OurV == 1 ? eng::MakeColour(40, 90, 255) : eng::MakeColour(230, 30, 30);
}

// A charge flashes while it is set but not yet running; a taunt flashes for as long as it is on.
bool Flashing(const ArmyO& a) {
  return a.SpecialSkillTauntKey == 1 || (a.SpecialSkillChargeKey == 1 && a.SpecialSkillChargingKey == 0);
}

}  // namespace

std::pair<double, double> ArmyO::cosSin(double degrees) const {
  return cosSinMemo.get({degrees}, [&] { return std::pair{std::cos(degrees * kRad), std::sin(degrees * kRad)}; });
}

// The cached name belongs to the engine's own Draw. Any other Draw gets a fresh lookup and leaves
// the cache alone, so names from two Draws don't mix. A changed picture number replaces the entry.
eng::DrawName ArmyO::pictureName(eng::Draw& d, NamedPicture& cached, int number) {
  if (&d != &engine().draw()) return d.name(army::PictureName(number));
  if (cached.number != number || cached.name.empty()) cached = {number, d.name(army::PictureName(number))};
  return cached.name;
}

// Follows the same rule as pictureName, with an empty arms name meaning that the set has not been
// filled yet.
ArmyO::FigureNames ArmyO::figureNamesFor(eng::Draw& d) {
  auto make = [&] {
    return FigureNames{d.name("ShortArmsS"), d.name("ArmyS_Cover"), d.name("UnitsS"), d.name("BossS")};
  };
  if (&d != &engine().draw()) return make();
  if (figureNames.arms.empty()) figureNames = make();
  return figureNames;
}

// Draws from the ground up: ring, bodies, weapons, cover, marker, banner. Moving a block changes
// what covers what.
void ArmyO::drawFigures(eng::Draw& d) {
  const FigureNames names = figureNamesFor(d);
  const Global& g = global();
  const double th = AngleV_Adjust;
  const std::pair<double, double> turn = cosSin(th);
  const double ct = turn.first, st = turn.second;
  // An army that has just taken damage trembles by at most one pixel, and only in the impact
  // phase; BattleOverlayDrawSc sets ShakeKey when it shows the damage number.
  const double s = g.Battle.AttackDrawKey == 2 && ShakeKey == 1 ? std::sin(70 * g.Battle.AttackFrameV * kRad) : 0;
  // Facing right gives -1, so the body pictures are flipped for that direction.
  const double mirror = (AngleV_Adjust <= 90 || AngleV_Adjust >= 270) ? -1 : 1;
  const double alpha = VisibleKey == 1 ? 1 : 0.6;
  // The frame's two blinks, the same for every figure.
  const double blink2 = Fmod(g.Battle.Framet, 2), blink4 = Fmod(g.Battle.Framet, 4);
  const eng::Colour tint = Flashing(*this) && blink4 < 2 ? eng::kRed : eng::kWhite;
  const bool line = BossV == 1;
  const eng::Instance* target = engine().get(AttackOID);
  // Turns a grid place by the facing angle, with i pointing forward and j sideways. At spacing 12,
  // i = 0.5 lands 6 pixels to the right at 0 degrees and 6 pixels up at 90.
  auto place = [&](double i, double j, double L, double& X, double& Y) {
    X = x + s * ct + L * (i * ct + j * st);
    Y = y + s * st + L * (-i * st + j * ct);
  };
  // The side's ground ring under the figures, so that two lines locked in
  // melee still read as two sides.
  {
    const double r = 0.45 * CollisionWidthV * SScaleV;
    d.setColour(SideColour(*this));
    d.setAlpha(0.3 * alpha);
    d.ellipse(x - r, y - 0.6 * r, x + r, y + 0.6 * r, false);
    d.setAlpha(alpha);
    d.ellipse(x - r, y - 0.6 * r, x + r, y + 0.6 * r, true);
    d.ellipse(x - r + 1, y - 0.6 * r + 1, x + r - 1, y + 0.6 * r - 1, true);
    d.setAlpha(1);
  }
  const double rows[2] = {-0.5, 0.5};
  // An army with BossV 1 shows a single row of two figures, the others two rows with four.
  const int nrows = line ? 1 : 2;
  // Bodies go first and weapons second, so no body hides a neighbour's weapon.
  for (int pass = 0; pass < 2; ++pass)
    for (int r = 0; r < nrows; ++r) {
      const double j = line ? 0 : rows[r];
      for (double i : {-0.5, 0.5}) {
        const bool front = i > 0;
        if (pass == 0) {
          const double L = front ? 12 : 16;
          double X, Y;
          place(i, j, L, X, Y);
          d.spriteExt(front ? pictureName(d, bodyNames[0], pictures.ArmySpriteV1)
                            : pictureName(d, bodyNames[1], pictures.ArmySpriteV2),
                      0, X,
                      Y - 0.2 * L * blink2, 0.5 * mirror, 0.5, 0, tint, alpha);
          continue;
        }
        const double L = front && !line ? 12 : 16;
        double X, Y;
        place(i, j, L, X, Y);
        double m = -mirror, v = 1, rot = 0, dx = 0, dy = 0;
        // Without a live target, or outside the wind-up and impact phases, the weapon keeps its
        // resting pose. The target test also guards the dereferences below.
        const bool beat = target && (g.Battle.AttackDrawKey == 1 || g.Battle.AttackDrawKey == 2);
        // A class whose LSDrawSameKey is 1 uses the missile recoil in melee too, matching the
        // projectile the overlay draws for it.
        if (beat && (LongAttackOnKey == 1 || (ShortAttackOnKey == 1 && LSDrawSameKey == 1))) {
          const Motion mo = LongAttackAnima(*this, *target, 0.5, CollisionWidthV);
          dx = mo.dx, dy = mo.dy, m = mo.v, rot = -30 * m;
        } else if (beat && ShortAttackOnKey == 1) {
          const Motion mo = ShortAttackDraw(*this, *target, g);
          dx = mo.dx, dy = mo.dy, rot = mo.rotation, v = mo.v, m = 1;
        }
        const double k = g.Battle.BattleStartKey == 1 ? 0.3 : 0.5;
        // The picture is shifted by the class's draw offset, scaled and mirrored like the picture
        // itself, so the same point of the art stays on the figure when it flips.
        const double cdx = front ? ClassDrawX1 : ClassDrawX2, cdy = front ? ClassDrawY1 : ClassDrawY2;
        const double b = blink4 < 2 ? 0 : 1;
        d.spriteExt(names.arms, front ? pictures.ArmsSpriteFrameV1 : pictures.ArmsSpriteFrameV2,
                    X + dx - cdx * m * k, Y + dy - 0.2 * L * b + cdy * v * k, m * k, v * k, rot, tint, alpha);
      }
    }
  // The cover in the side's colour.
  d.spriteExt(names.cover, 0, x + s * ct, y + s * st, SScaleV * CollisionWidthV / 16, SScaleV * CollisionWidthV / 16,
              th, OurV == 1 ? eng::MakeColour(0, 0, 255) : eng::MakeColour(255, 0, 0), 0.8 * alpha);
  // The marker: the first general's portrait, or the army's own body.
  const double w = CollisionWidthV, h = CollisionWidthV;
  const double px = x - 0.1 * w * ct, py = y - 2 + h / 4;
  if (!ArmyUnitL.empty()) {
    const int r = g.countryRow(ArmyUnitL.front());
    // A missing country row or a negative unit number falls back to frame 0.
    const double unit = r >= 0 ? std::max(0.0, g.OrvaneGameInforG[r].UnitV) : 0;
    d.spriteExt(names.units, unit, px, py, 0.5 * mirror * SScaleV * w / 28, 0.5 * SScaleV * w / 28, 0, tint, 1);
  } else {
    d.spriteExt(sprite, 0, px, py, 0.5 * mirror * SScaleV, 0.5 * SScaleV, 0, tint, 1);
    // A main commander without generals gets the boss picture laid over its body.
    if (BossV == 0) d.spriteExt(names.boss, 0, px, py, 0.5 * SScaleV, 0.5 * SScaleV, 0, eng::kWhite, 1);
  }
  // The side's banner on a pole over the marker.
  const double poleX = px + 0.25 * w * SScaleV, poleTop = py - 0.55 * h * SScaleV;
  d.setColour(eng::kBlack);
  d.setAlpha(1);
  d.line(poleX, py - 0.1 * h * SScaleV, poleX, poleTop, 1.5);
  d.setColour(SideColour(*this));
  d.triangle(poleX, poleTop, poleX + 9, poleTop + 3.5, poleX, poleTop + 7, false);
  d.setColour(eng::kBlack);
  d.triangle(poleX, poleTop, poleX + 9, poleTop + 3.5, poleX, poleTop + 7, true);
}

// Finds the higher of the health bar's top and the banner's pole and goes 3 pixels above it. At y
// 100, width 16 and scale 1 the bar reaches 86 and the pole 93.2, so the text sits at 83. The sums
// repeat the bar's and the pole's geometry and must change along with them.
double AboveHead(const ArmyO& a) {
  const double h = a.CollisionWidthV;
  const double barTop = a.y - h / 4 - 3 - 7;
  const double poleTop = a.y - 2 + h / 4 - 0.55 * h * a.SScaleV;
  return std::min(barTop, poleTop) - 3;
}

// The speech roll (one in 21 speaks, two in 21 pause everyone for 5 s), then the bubble.
void ArmyO::speech(eng::Draw& d) {
  Global& g = global();
  // One global key marks a speaker and the other a pause, and while either is set no army rolls.
  if (g.Battle.BattleDalogueKey_Stand == 0 && g.Battle.BattleDalogueKey == 0) {
    const std::int64_t roll = engine().cosmeticRandom().integer(0, 20);
    if (roll == 0) {
      // The global key stops the other armies from rolling, while the army's own key marks it as
      // the one to draw the bubble.
      g.Battle.BattleDalogueKey = BattleDalogueKey = 1;
      const bool fighting = ShortAttackOnKey == 1 || LongAttackOnKey == 1;
      const char* item = !fighting ? "Greeting" : engine().cosmeticRandom().unit() > 0.5 ? "Death" : "Attack";
      const int rec = static_cast<int>(g.Battle.BattleDialogueID);
      DialogueTextV = rec >= 0 ? CellOf(g.BattleDialogueItemL, g.BattleDialogueG, rec, item).text() : "";
      // A "-1" cell means no line. The bubble is then skipped, but the army has still taken the
      // turn to speak.
      if (DialogueTextV == "-1") DialogueTextV.clear();
      setTimer(9, 5 * g.Battle.BattleFps);
    } else if (roll <= 2) {
      g.Battle.BattleDalogueKey_Stand = 1;
      // The pause timer runs on the battle control, so it does not depend on this army staying
      // alive.
      if (BattleControl* c = engine().get<BattleControl>(engine().first<BattleControl>()))
        c->setTimer(10, 5 * g.Battle.BattleFps);
    }
  }
  if (BattleDalogueKey != 1 || DialogueTextV.empty()) return;
  // The bubble sits over the speaker, but a fighting enemy's appears over the army it attacks.
  double ax = x, ay = AboveHead(*this);
  if (OurV == 0 && (ShortAttackOnKey == 1 || LongAttackOnKey == 1))
    if (const ArmyO* t = ArmyAt(engine(), AttackOID)) {
      const double v = 2.0 / 3 * BeatF(g);
      ax = t->x;
      // The text follows an arc with the beat: it rises about 57 pixels until v is near 14.3,
      // which is beat 21, and then sinks back.
      ay = AboveHead(*t) - 8 * v + 0.28 * v * v;
    }
  d.setFont("font8");
  d.setHAlign(eng::HAlign::Center);
  d.setVAlign(eng::VAlign::Bottom);
  d.setAlpha(1);
  d.setColour(eng::kWhite);
  // Four white copies shifted by one pixel form an outline under the black text.
  for (double o : {-1.0, 1.0}) {
    d.textExt(ax + o, ay, DialogueTextV, -1, 150);
    d.textExt(ax, ay + o, DialogueTextV, -1, 150);
  }
  d.setColour(eng::kBlack);
  d.textExt(ax, ay, DialogueTextV, -1, 150);
}

void ArmyO::onDraw(eng::Draw& d) {
  const Global& g = global();
  // An unseen enemy must not give itself away, so it also skips its speech roll. A hidden army of
  // the player is still drawn, with its figures at 0.6 opacity.
  if (OurV == 0 && VisibleKey == 0) return;
  drawFigures(d);
  speech(d);
  game().hooks().army().BattleTutorialMark(global(), *this, d, navT);
  if (g.Battle.BattleStartKey == 0) {
    d.setFont("font10");
    d.setHAlign(eng::HAlign::Center);
    d.setVAlign(eng::VAlign::Middle);
    const std::string n = eng::NumberText(TroopNumberV1_Start + TroopNumberV2_Start);
    d.setColour(eng::kWhite);
    d.setAlpha(1);
    for (double ox : {-1.0, 1.0}) {
      d.text(x + ox, y + 10, n);
      d.text(x, y + 10 + ox, n);
    }
    d.setColour(eng::kBlack);
    d.text(x, y + 10, n);
  }
}

// Besides drawing, this stores ArrowDistanceV and ShakeKey for the figure drawing and moves the
// camera shake on, so calling it more often would speed up the shake.
void BattleOverlayDrawSc(Game& game, BattleControl& c, eng::Draw& d, bool ours) {
  Global& g = game.global();
  eng::Engine& e = game.engine();
  for (eng::Handle h : ours ? g.Battle.ArmyAllOL : g.Battle.EnemyAllOL) {
    ArmyO* a = ArmyAt(e, h);
    if (!a) continue;
    a->hits.draw(d);
    const eng::Instance* t = e.get(a->AttackOID);
    const bool beat = t && (g.Battle.AttackDrawKey == 1 || g.Battle.AttackDrawKey == 2);
    // The big melee weapon.
    if (a->ShortAttackOnKey == 1 && a->LSDrawSameKey == 0 && beat) {
      const Motion m = ShortAttackDraw(*a, *t, g);
      const double ds = a->BossV == 1 ? 0.5 : 1;
      const double ox = Is(a->DrawClassV, "Field") ? 0 : -a->ClassDrawX1 * ds;
      const double oy = Is(a->DrawClassV, "Field") ? 0 : a->ClassDrawY1 * m.v * ds;
      d.spriteExt(a->figureNamesFor(d).arms, a->pictures.ShortAttackSpriteFrameV, a->x + m.dx + ox, a->y + m.dy + oy, ds, m.v * ds,
                  m.rotation, Flashing(*a) && Fmod(g.Battle.Framet, 4) < 2 ? eng::kRed : eng::kWhite, 1);
    }
    // The projectile, in the wind-up only.
    if ((a->LongAttackOnKey == 1 || (a->ShortAttackOnKey == 1 && a->LSDrawSameKey == 1)) && t && g.Battle.AttackDrawKey == 1 &&
        a->pictures.LongAttackSpriteV != army::kNoProjectile) {
      // P is an angle whose sine gives the share of the way flown, so the shot starts fast and
      // slows near the target. A single shot spreads over all three wind-ups, with 30 beats giving
      // 80 degrees; otherwise each wind-up fires its own and reaches 80 at frame 10. Past 90 it
      // returns to the start.
      double P = a->pictures.LongAttackNumberV == 1 ? 8.0 / 3 * BeatF(g) : 8 * g.Battle.AttackFrameV;
      if (P > 90) P = 0;
      a->ArrowDistanceV = P;
      const double dir = a->directionTo(a->x, a->y, t->x, t->y);
      const double D = std::hypot(t->x - a->x, t->y - a->y);
      const auto [cdir, sdir] = a->cosSin(dir);
      const double ux = cdir, uy = -sdir;
      const double sp = std::sin(P * kRad);
      const double tx = a->x + D * sp * ux, ty = a->y + D * sp * uy;
      const ArmyO* target = AsArmy(t);
      // A target that is not an army counts as 56 wide.
      const double tw = target ? target->CollisionWidthV : 56;
      const double near = std::hypot(t->x - tx, t->y - ty);
      const int frame = near < 0.2 * tw ? 2 : near < 0.2 * a->CollisionWidthV ? 0 : 1;
      d.spriteExt(a->pictureName(d, a->projectileName, a->pictures.LongAttackSpriteV), frame, a->x + 0.9 * D * sp * ux,
                  a->y + 0.9 * D * sp * uy, 1, 1, dir, eng::kWhite, 1);
    }
    // The view shakes from the first impact frame of a beat that hits the castle.
    if ((a->CastleAttackOnKey_Long == 1 || a->CastleAttackOnKey_Short == 1) && g.Battle.AttackFrameV >= 9.9)
      if (c.AttackShakeKey == 0) c.AttackShakeKey = 1;
    // The health bar, for every player army and a visible enemy army.
    if (a->OurV == 1 || a->VisibleKey == 1) {
      const double w = a->CollisionWidthV, hh = a->CollisionWidthV;
      // This c hides the battle control for the rest of the block. It shifts the bar backwards,
      // against the facing direction, by up to a tenth of the width.
      const double c = 0.1 * w * a->cosSin(a->AngleV_Adjust).first;
      // Hit points below zero draw an empty bar, and an army without a maximum is divided by 1.
      const double share = std::max(0.0, a->NewSaveHpV) / (a->MaxHpV > 0 ? a->MaxHpV : 1);
      // Tall enough to read, on a black ground, framed in the side's colour.
      const double l = a->x - 0.25 * w - c, r = a->x + 0.25 * w - c + 4, b = a->y - hh / 4 - 3;
      d.setColour(SideColour(*a));
      d.setAlpha(1);
      d.rect(l - 1, b - 6, r + 1, b + 1, false);
      d.healthBar(l, b - 5, r, b, share * 100, eng::kBlack, eng::kRed, eng::kLime, 0, true, false);
    }
    // The damage number of the impact.
    if (g.Battle.AttackDrawKey == 2 && a->VisibleKey == 1 && a->GetDamageV != 0) {
      // The picture and number swing up to 7 pixels around the army's centre as the impact runs.
      const double yy = a->y + 7 * std::sin(17 * g.Battle.AttackFrameV * kRad);
      d.spriteExt("ImpectS", 0, a->x, yy, 1, 1, 0, eng::kWhite, 1);
      d.setFont("font10");
      d.setHAlign(eng::HAlign::Center);
      d.setVAlign(eng::VAlign::Middle);
      d.setColour(eng::kWhite);
      d.setAlpha(1);
      d.text(a->x, yy, eng::NumberText(std::fabs(a->GetDamageV)));
      a->ShakeKey = 1;
    }
    // The player's wizard's fire-ball marks, one per cell.
    if (a->OurV == 1 && a->BossV != 1 && Is(a->ClassUnitClassV1, "Wizards")) {
      // X and Y are parallel lists, so the shorter one limits the loop. Each position is snapped
      // to the centre of its 32-pixel cell: 70 becomes 64 + 16 = 80.
      const std::size_t n = std::min(a->SpecialSkillWizard_PositionXL_Draw.size(), a->SpecialSkillWizard_PositionYL_Draw.size());
      d.setColour(eng::kRed);
      d.setAlpha(64.0 / 255);
      for (std::size_t k = 0; k < n; ++k)
        d.circle(std::floor(a->SpecialSkillWizard_PositionXL_Draw[k] / 32) * 32 + 16,
                 std::floor(a->SpecialSkillWizard_PositionYL_Draw[k] / 32) * 32 + 16, 16, false);
      d.setAlpha(1);
    }
    if (g.Battle.PressID == h) {
      d.setColour(eng::MakeColour(255, 0, 255));
      d.setAlpha(1);
      d.circle(a->x, a->y, 32, true);
    }
    // A readied skill: which army holds it, how far it reaches and what it
    // waits for, so that a tap that misses its target is not a silent one.
    if (a->OurV == 1 && a->SpecialSkillReadyKey == 1) {
      // One pulse takes 30 units of Framet and moves the ring's radius between 26 and 34.
      const double pulse = 0.5 + 0.5 * std::sin(12 * g.Battle.Framet * kRad);
      d.setColour(eng::MakeColour(255, 0, 255));
      d.setAlpha(0.6 + 0.4 * pulse);
      d.circle(a->x, a->y, 30 + 4 * pulse, true);
      const double reach = army::SkillDistance(a->ClassSkillV1);
      // A skill with no reach or an unlimited one gets no range ring.
      if (reach > 0 && std::isfinite(reach)) {
        d.setAlpha(0.35);
        d.circle(a->x, a->y, reach, true);
      }
      d.setAlpha(1);
      d.setFont("font10");
      d.setHAlign(eng::HAlign::Center);
      d.setVAlign(eng::VAlign::Bottom);
      const std::string ask = a->ClassSkillV1 + (a->ClassSkillV1 == "Fire ball" ? ": tap where it lands" : ": tap an enemy");
      const double ty = a->y - 0.5 * a->CollisionWidthV - 8;
      // Kept inside the view.
      const eng::View& v = e.view();
      const double half = d.textWidth(ask) / 2 + 2;
      // std::clamp needs its lower bound not to exceed the upper one, so the max covers a text
      // wider than the view. With a half width of 60 in a view 100 wide at x 0, both bounds become
      // 60.
      const double tx = std::clamp(a->x, v.x + half, std::max(v.x + half, v.x + v.w - half));
      d.setColour(eng::kBlack);
      for (double o : {-1.0, 1.0}) {
        d.text(tx + o, ty, ask);
        d.text(tx, ty + o, ask);
      }
      d.setColour(eng::kWhite);
      d.text(tx, ty, ask);
    }
  }
  // The camera-shake step, after each side's overlay.
  if (g.Battle.VictoryBoardKey == 1) {
    // The view rests at 10, 10, and the victory board holds it there even if a shake is still
    // under way.
    e.view().x = e.view().y = 10;
  } else if (c.AttackShakeKey == 1) {
    const double t = c.AttackShakeFrameV;
    // The swing fades as t runs to 10: x is 4.7 at t = 0, 10 at t = 1, about 14.2 at t = 2, and
    // back at rest by the end.
    e.view().x = 10 - 0.53 * (10 - t) * std::cos(90 * t * kRad);
    e.view().y = 10;
    // At a BattleFps of 70 each call adds 0.5, so a shake lasts 20 calls, or 10 frames when both
    // sides' overlays are drawn in each.
    c.AttackShakeFrameV += 0.5 * g.Battle.BattleFps / 70;
    if (c.AttackShakeFrameV >= 10) {
      c.AttackShakeKey = 0;
      c.AttackShakeFrameV = 0;
      e.view().x = e.view().y = 10;
    }
  }
}
