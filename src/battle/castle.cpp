// The defender's castle: shoots every enemy army in range, is worn down by
// the armies' blows, shows its hit points on the beat's impacts and, fallen,
// ends the battle.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "army/army.h"
#include "battle/battle.h"
#include "economy/economy.h"
#include "engine/draw.h"
#include "engine/engine.h"
#include "map/map.h"

namespace {
constexpr double kDeg = 180 / std::numbers::pi;
}

// Closes the fraction speed of the gap, so the turn slows as it nears dir. From 90 to 0 at 0.006,
// dir becomes 360 and d 270, and the castle turns back by 0.006 of the remaining 90, to 89.46.
double Castle_BattleRO::Turn(double facing, double dir, double speed) {
  facing = AngleSC(facing);
  dir = AngleSC(dir);
  if (facing > dir) dir += 360;
  const double d = dir - facing;
  // The short way round: past half a turn the castle turns back by what is left.
  return AngleSC(d >= 180 ? facing - (360 - d) * speed : facing + d * speed);
}

void Castle_BattleRO::onCreate() {
  Global& g = global();
  attacker = g.MyCountryAttackKey == 1;
  // The castle belongs to the attacked country, or to the player's own when the player is not the
  // attacker. Without a row m, k and s stay 0, which gives level 1.
  ownerRow = g.countryRow(attacker ? g.SelectionCountryV : g.MyCountryV);
  double m = 0, k = 0, s = 0;
  if (ownerRow >= 0) {
    const CountryRow& row = g.OrvaneGameInforG[ownerRow];
    CountryCapitalCountryV = row.CapitalCountryV;
    auto has = [&](const char* b) { return econ::InList(row.BuildingIndexL, b); };
    // The rates multiply: all three buildings together give 16 times the hit points and 8 times
    // the attack.
    if (has("Walls")) HpRateV *= 2;
    if (has("Fort")) HpRateV *= 2, AttackRateV *= 2;
    if (has("Castle")) HpRateV *= 4, AttackRateV *= 4;
    if (const CountryRow* cap = g.country(CountryCapitalCountryV)) {
      m = econ::ValueOf(cap->TechIndexL, cap->TechLvL, "Masonry");
      k = econ::ValueOf(cap->TechIndexL, cap->TechLvL, "Castles");
      s = econ::ValueOf(cap->TechIndexL, cap->TechLvL, "Construction");
    }
  }
  CastleLvV = 1 + 2 * (m + 10 * k);
  AttackV = AttackRateV * std::pow(CastleLvV + 0.5 * s, 1.1) * 0.01;
  CastleHpRateV = g.Battle.AILeverV == 1 ? 2 : (k > 0 ? 20000 : 10000);
  // Two equal pools; HpV is their sum, so it starts at twice MaxHpV1.
  MaxHpV1 = MaxHpV2 = HpRateV * CastleHpRateV * battle::CastleCurve(CastleLvV);
  HpV1 = MaxHpV1;
  HpV2 = MaxHpV2;
  MaxHpV = HpV = HpV1 + HpV2;
  OldSaveHpV = NewSaveHpV = HpV;
  OneHpV1 = OneHpV2 = std::min(MaxHpV1, 1e7);
  RotationSpeedV = 0.006 * g.Battle.BattleFps / 30;
  imageAngle = direction = AngleV_Adjust = 180;
  if (const eng::TileLayer* t1 = engine().tiles("Tiles_1"))
    if (auto v = t1->at(x, y)) {
      TileV1 = *v;
      Tile1MapV = battle::GetTileMapSc(*v);
      Tile1AltitudeV = battle::GetTileAltitudeSc(*v);
    }
  if (const eng::TileLayer* t2 = engine().tiles("Tiles_2")) TileV2 = t2->at(x, y).value_or(0);
  sprite = "Castle_BattleS";
  imageSpeed = 0;
  // The dust: grey squares shrinking as they fly out of the castle's rim.
  const bool fps30 = g.Battle.BattleFps == 30;
  eng::ParticleType t;
  t.shape = eng::ParticleType::Shape::Square;
  t.sizeMin = 0.1 * 64;
  t.sizeMax = 0.2 * 64;
  t.sizeIncr = -0.0001 * 64;
  t.colours = {eng::MakeColour(153, 153, 153), eng::MakeColour(153, 153, 153), eng::MakeColour(153, 153, 153)};
  t.alphas = {0.5, 0.4, 0.2};
  t.lifeMin = g.Battle.BattleFps * 1;
  t.lifeMax = g.Battle.BattleFps * 1.5;
  // Speed is per frame and its change is applied per frame too, so at 60 frames a second they are
  // a half and a quarter. Either way the dust is nearly still after one second: 4 - 0.14 * 30 is
  // -0.2.
  t.speedMin = t.speedMax = fps30 ? 4 : 2;
  t.speedIncr = fps30 ? -0.14 : -0.035;
  t.speedWiggle = fps30 ? 0.02 : 0.01;
  t.spinMin = fps30 ? -15 : -10;
  t.spinMax = fps30 ? 15 : 10;
  t.spinWiggle = 5;
  dustType = dust.addType(t);
  dustEmitter = dust.addEmitter({x - 28, y - 28, x + 28, y + 28, eng::ParticleEmitter::Region::Ellipse,
                                 eng::ParticleEmitter::Spread::Rim});
}

void Castle_BattleRO::shootStep() {
  Global& g = global();
  eng::Engine& e = engine();
  // Aims at the target chosen in the step before; with none, direction keeps its last value. The
  // minus is there because y grows downward: a target 10 right and 10 up lies at 45 degrees.
  if (const eng::Instance* t = e.get(AttackEnemyID))
    direction = AngleSC(std::atan2(-(t->y - y), t->x - x) * kDeg);
  AngleV_Adjust = Turn(AngleV_Adjust, direction, RotationSpeedV);
  AttackOnKey = ShortAttackedKey = LongAttackedKey = 0;
  eng::Handle target;
  bool keep = false;
  for (eng::Handle h : attacker ? g.Battle.ArmyAllOL : g.Battle.EnemyAllOL) {
    ArmyO* a = ArmyAt(e, h);
    if (!a || a->AttentionKey != 1) continue;
    // Read before the range test, so an army striking from beyond the castle's range still marks
    // it as attacked.
    if (a->CastleAttackOnKey_Short == 1) ShortAttackedKey = 1;
    if (a->CastleAttackOnKey_Long == 1) LongAttackedKey = 1;
    const double fAlt = AttackHpChangeAltitudeSc(Tile1AltitudeV, a->Tile1AltitudeV);
    const double R = LongAttackRangeI * fAlt;
    const double dist = std::hypot(a->x - x, a->y - y);
    if (dist > R) continue;
    if (h == AttackEnemyID) keep = true;
    if (!target) target = h;
    const double dmg = AttackSC(x, y, AngleV_Adjust, a->x, a->y, a->AngleV_Adjust);
    // An exponential fall-off that is 2 at distance 4 and 1 at 0.8 R. With R 100 it gives 1 at 80
    // and about 0.83 at the edge.
    const double fDist = std::exp(-std::log(2.0) / (0.8 * R - 4) * (dist - 0.8 * R));
    const double shot = fDist * fAlt * AttackV * (1 - dmg) * (a->TileV2 == battle::Tile2Forest ? 0.5 : 1) *
                        (a->InfortKey == 1 ? 0.05 : 1);
    // The same shot comes off both pools of each army in range; the target only steers the facing.
    a->HpV1 = std::max(0.0, a->HpV1 - shot);
    a->HpV2 = std::max(0.0, a->HpV2 - shot);
    AttackOnKey = 1;
  }
  // Keeps the old target while it is in range, so the castle does not swing between armies;
  // otherwise takes the first in list order, or none.
  AttackEnemyID = keep ? AttackEnemyID : target;
  if (AttackOnKey == 1) g.Battle.AttackOnKey = 1;
}

void Castle_BattleRO::shownHp() {
  const Global& g = global();
  if (g.Battle.VictoryBoardKey == 1) return;
  if (g.Battle.AttackDrawKey == 2) {
    // HpSaveKey lets this run once per impact: it is spent here and restored when AttackDrawKey
    // leaves 2. A drop from 1000 to 950.4 gives a damage of 50.
    if (HpSaveKey == 1) {
      HpSaveKey = 0;
      if (HpV != OldSaveHpV) {
        NewSaveHpV = HpV;
        GetDamageV = std::ceil(OldSaveHpV - NewSaveHpV);
      } else {
        GetDamageV = 0;
      }
      OldSaveHpV = HpV;
      if (GetDamageV > 0) ShakeKey = 1;
    }
  } else {
    HpSaveKey = 1;
  }
}

void Castle_BattleRO::fallStep() {
  Global& g = global();
  if (CastleBurnKey == 0) {
    CastleBurnKey = 1;
    sprite = "FireS2";
    imageIndex = 0;
  }
  if (g.Battle.VictoryBoardKey == 1) return;
  SystemO_Battle* c = engine().get<SystemO_Battle>(engine().first<SystemO_Battle>());
  if (attacker) CountryOcupationSc(g, g.MyCountryV, g.SelectionCountryV);
  if (c) c->endBattle(attacker ? 1 : 0, attacker, false, true);
}

void Castle_BattleRO::onStep() {
  Global& g = global();
  if (g.Battle.CastleAttackedKey == 1 && g.Battle.AttackDrawKey == 2) dust.burst(dustEmitter, dustType, 1, engine().cosmeticRandom());
  dust.step(engine().cosmeticRandom());
  // Tests the hit points saved at the last impact, not HpV, so a castle whose pools run out
  // between impacts stands until the next one is drawn.
  if (NewSaveHpV > 0) {
    if (g.Battle.VictoryBoardKey == 0 && g.Battle.BattleStartKey == 1) shootStep();
    // Rebuilt from the pools each step, so damage must go to HpV1 and HpV2; a change to HpV alone
    // would be lost.
    HpV = HpV1 + HpV2;
  } else {
    fallStep();
  }
}

void Castle_BattleRO::onDraw(eng::Draw& d) {
  const Global& g = global();
  shownHp();
  t += g.Battle.BattleFps == 30 ? 0.4 : 0.2;
  double sx = 0;
  if (g.Battle.AttackDrawKey == 2 && ShakeKey == 1) sx = std::sin(70 * g.Battle.AttackFrameV / kDeg);
  if (g.Battle.AttackDrawKey != 2) ShakeKey = 0;
  const double frame = CastleBurnKey == 1 ? std::floor(t) : (ShortAttackedKey == 1 ? 1 : 0);
  d.spriteExt(sprite, frame, x + sx, y, 1, 1, 0, eng::kWhite, 1);
  if (CastleBurnKey == 1) return;
  // Three small figures stand 6 units ahead of the centre and 5.4 apart across the facing; c lifts
  // them by up to 3 units while the castle is attacked.
  const double A = AngleV_Adjust / kDeg;
  const double c = ShortAttackedKey == 1 || LongAttackedKey == 1 ? -3 * std::fabs(std::sin(36 * g.Battle.AttackFrameV / kDeg)) : 0;
  for (int j = -1; j <= 1; ++j)
    d.spriteExt("ArmyS", 0, x + sx * std::cos(A) + 6 * (std::cos(A) + 0.9 * j * std::sin(A)),
                y + 6 * (-std::sin(A) + 0.9 * j * std::cos(A)) - 5 + c, 0.25, 0.25, 0, eng::MakeColour(235, 80, 70), 1);
}

std::optional<double> Castle_BattleRO::scriptField(std::string_view n) const {
  const std::pair<std::string_view, double> fields[] = {
      {"HpV1", HpV1}, {"HpV2", HpV2}, {"HpV", HpV}, {"MaxHpV", MaxHpV}, {"MaxHpV1", MaxHpV1}, {"MaxHpV2", MaxHpV2},
      {"NewSaveHpV", NewSaveHpV}, {"OldSaveHpV", OldSaveHpV}, {"GetDamageV", GetDamageV}, {"CastleLvV", CastleLvV},
      {"AttackV", AttackV}, {"AttackOnKey", AttackOnKey}, {"AngleV_Adjust", AngleV_Adjust}, {"HpRateV", HpRateV},
      {"CastleBurnKey", CastleBurnKey}};
  for (const auto& [k, v] : fields)
    if (k == n) return v;
  return Instance::scriptField(n);
}
