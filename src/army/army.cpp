#include "army/army.h"

#include "army/army_formula.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "battle/battle.h"
#include "economy/economy.h"
#include "economy/tables.h"
#include "engine/draw.h"
#include "engine/engine.h"

namespace {

constexpr double kDeg = 180 / std::numbers::pi;
// Hit points a soldier takes off per point of class damage on each impact.
constexpr double kDamageScale = 1000;
// How near an enemy army must be to be fought in melee, and to be closed in on.
constexpr double kMeleeReach = 22;
constexpr double kChaseReach = 44;

int UnitFrame(std::string_view unitClass) {
  if (unitClass == "Cavalry") return 1;
  if (unitClass == "Spearmen") return 2;
  if (unitClass == "Archers") return 3;
  if (unitClass == "Wizards") return 4;
  return 0;
}

}  // namespace

// ---------------------------------------------------------------- services

double AngleSC(double a) { return army::AngleSC(a); }

double AttackHpChangeAltitudeSc(double attackerAltitude, double targetAltitude) {
  return army::AttackHpChangeAltitudeSc(attackerAltitude, targetAltitude);
}

double AttackSC(double ax, double ay, double facing, double tx, double ty, double tfacing, double* a, double* b) {
  auto between = [](double f, double dir) {
    double d = std::fabs(AngleSC(f) - AngleSC(dir));
    return d > 180 ? 360 - d : d;
  };
  const double toTarget = std::atan2(-(ty - ay), tx - ax) * kDeg;
  const double toAttacker = std::atan2(-(ay - ty), ax - tx) * kDeg;
  const double A = between(facing, toTarget), B = between(tfacing, toAttacker);
  if (a) *a = A;
  if (b) *b = B;
  return std::min(0.0, A - B);
}

double ExtrapolationSc(double a, double b, double L, double D) { return army::ExtrapolationSc(a, b, L, D); }

void ArmyControlSc(ArmyO& army, double x, double y) {
  if (x == -1) return;
  army.ControlKey = 1;
  army.MoveX = x;
  army.MoveY = y;
  army.StopKey = 0;
}

double ArmyO::Troops(double hp, double oneHp) {
  if (!(oneHp > 0) || hp <= 0) return 0;
  return std::ceil(hp / oneHp - 1e-7);
}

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
    const double lv = g.MonsterArmyDefeatV + 20;
    army.PeopleV = 0.07 * std::pow(lv, 3.5);
    const econ::ClassRec* rec = econ::EconomyTables(g).klass(cls);
    stock = std::ceil(std::pow(lv, 1.9) * (rec ? rec->Increase : 0) / 30);
  }
  double halves = 0, people = 0;
  for (eng::Handle h : all) {
    const ArmyO* a = e.get<ArmyO>(h);
    if (!a) continue;
    halves += (a->ServiceIndexV1 == cls) + (a->ServiceIndexV2 == cls);
    people += a->MaxHpV_Function_Max1 + a->MaxHpV_Function_Max2;
  }
  army.MaxHpV_People = std::floor(people);
  return std::floor(stock / std::max(1.0, halves));
}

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

// ---------------------------------------------------------------- the army

void ArmyO::onCreate() {
  Global& g = global();
  OurV = g.OurV;
  ArmyKindV = g.ArmyKindV;
  BossV = g.BossV;
  ServiceIndexV1 = g.ClassIndexTV1;
  ServiceIndexV2 = g.ClassIndexTV2;
  if (OurV == 1) {
    CountryV = g.MyCountryV;
  } else if (g.MyCountryAttackKey == 1) {
    const int t = g.countryRow(g.SelectionCountryV);
    CountryV = t >= 0 ? g.OrvaneGameInforG[t].CapitalCountryV : "-1";
  } else {
    CountryV = "Monsters";
  }
  const int row = CountryV == "Monsters" ? g.CountryNumberV : g.countryRow(CountryV);
  econ::ClassValues v1, v2;
  econ::ClassTransferSc(g, v1, ServiceIndexV1, row, &ElementL1, true);
  econ::ClassTransferSc(g, v2, ServiceIndexV2, row, &ElementL2, true);
  ClassUnitClassV1 = v1.UnitClassV;
  ClassUnitClassV2 = v2.UnitClassV;
  ClassSkillV1 = v1.SkillV;
  OneHpV1 = v1.OneHpV;
  OneHpV2 = v2.OneHpV;
  ShortDamageV1 = v1.ClassPhysicalShortDamageV;
  ShortDamageV2 = v2.ClassPhysicalShortDamageV;
  LongDamageV1 = v1.ClassPhysicalLongDamageV;
  LongDamageV2 = v2.ClassPhysicalLongDamageV;
  LongAttackRangeV1 = v1.ClassRangeV;
  LongAttackRangeV2 = v2.ClassRangeV;
  ClassBasicSpeedV = std::max(0.3, std::min(v1.ClassBasicSpeedV, v2.ClassBasicSpeedV));
  HandleList& all = OurV == 1 ? g.ArmyAllOL : g.EnemyAllOL;
  all.push_back(handle());
  if (ArmyKindV == 1) (OurV == 1 ? g.ArmyOL : g.EnemyOL).push_back(handle());
  else (OurV == 1 ? g.ArmyBossOL : g.EnemyBossOL).push_back(handle());
  ArmyFormDistanceV = ArmyKindV == 1 ? 20 : 32;
  ControlKey = ArmyKindV == 2 ? 1 : 0;
  const bool attackerSide = (OurV == 1) == (g.MyCountryAttackKey == 1);
  AngleV_Adjust = imageAngle = direction = attackerSide ? 0 : 180;
  // Generals of each unit class in the battle order.
  if (CountryV != "Monsters" && row >= 0) {
    for (const std::string& land : g.OrvaneGameInforG[row].UnitsOrderBattleL) {
      const int lr = g.countryRow(land);
      if (lr < 0) continue;
      const econ::ClassRec* rec = econ::EconomyTables(g).klass(g.OrvaneGameInforG[lr].ClassIndexV);
      const std::string uc = rec ? rec->UnitClass : g.OrvaneGameInforG[lr].ClassIndexV;
      SwordsmenNumberV += uc == "Swordsmen";
      CavalryNumberV += uc == "Cavalry";
      SpearmenNumberV += uc == "Spearmen";
      ArchersNumberV += uc == "Archers";
      WizardsNumberV += uc == "Wizards";
    }
  }
  sprite = ArmyKindV == 2 ? "ArmyBossS" : "ArmyS";
  imageIndex = UnitFrame(ClassUnitClassV1);
  imageSpeed = 0;
  imageBlend = OurV == 1 ? eng::MakeColour(90, 140, 255) : eng::MakeColour(235, 80, 70);
}

void ArmyO::onRemove(eng::RemoveCause cause) {
  Global& g = global();
  for (HandleList* l : {&g.ArmyAllOL, &g.ArmyOL, &g.ArmyBossOL, &g.EnemyAllOL, &g.EnemyOL, &g.EnemyBossOL})
    std::erase(*l, handle());
  if (g.PressID == handle()) {
    g.PressKey1 = 0;
    g.PressID = {};
    g.PressKey2 = 0;
  }
  if (cause != eng::RemoveCause::Destroy || g.BattleStartKey != 1) return;
  if (BossV == 0) (OurV == 1 ? g.WillV : g.EWillV) /= 2;
  // Its generals leave the battle order.
  if (CountryV != "Monsters") {
    if (CountryRow* row = g.country(CountryV))
      for (const std::string& land : ArmyUnitL) std::erase(row->UnitsOrderBattleL, land);
  }
  engine().create<ExtinctionO>(x, y, kExtinctionLayer);
}

void ArmyO::UnitReadySc() {
  Global& g = global();
  const HandleList& all = OurV == 1 ? g.ArmyAllOL : g.EnemyAllOL;
  auto half = [&](const std::string& cls, double& fnMax, double oneHp, double& maxHp, double& hp) {
    fnMax = ArmyHpSc(g, *this, CountryV, all, cls);
    double troops = MaxHpV_People > PeopleV && MaxHpV_People > 0 ? std::floor(fnMax * PeopleV / MaxHpV_People) : fnMax;
    if (BossV == 0) troops = std::max(1.0, troops);
    maxHp = hp = troops * oneHp;
  };
  half(ServiceIndexV1, MaxHpV_Function_Max1, OneHpV1, MaxHpV1, HpV1);
  half(ServiceIndexV2, MaxHpV_Function_Max2, OneHpV2, MaxHpV2, HpV2);
  MaxHpV = HpV = OldSaveHpV = NewSaveHpV = MaxHpV1 + MaxHpV2;
  NewSaveToopsNumberV = Troops(HpV1, OneHpV1) + Troops(HpV2, OneHpV2);
  // The main commander holds the first general of the order.
  if (BossV == 0 && CountryV != "Monsters") {
    if (const CountryRow* row = g.country(CountryV))
      if (!row->UnitsOrderBattleL.empty() &&
          std::find(ArmyUnitL.begin(), ArmyUnitL.end(), row->UnitsOrderBattleL.front()) == ArmyUnitL.end()) {
        ArmyUnitL.push_back(row->UnitsOrderBattleL.front());
        ArmyUnitSkillL.push_back(0);
      }
  }
}

void ArmyO::terrainStep() {
  const eng::Engine& e = engine();
  const eng::TileLayer* t1 = e.tiles("Tiles_1");
  const eng::TileLayer* t2 = e.tiles("Tiles_2");
  if (t1)
    if (auto v = t1->at(x, y)) {
      Tile1AltitudeV = battle::GetTileAltitudeSc(*v);
      Tile1MapV = battle::GetTileMapSc(*v);
    }
  TileV2 = t2 ? t2->at(x, y).value_or(0) : 0;
  TrapKey = Tile1MapV == battle::Tile1Lava ? 1 : 0;
  InForestKey = TileV2 == battle::Tile2Forest ? 1 : 0;
  InfortKey = (OurV == 1 && TileV2 == battle::Tile2FortOurs) || (OurV == 0 && TileV2 == battle::Tile2FortEnemy) ? 1 : 0;
  if (TileV2 >= battle::Tile2FortNeutral && TileV2 <= battle::Tile2FortEnemy) {
    // FortOccupationSc: the fort's counter moves only once the battle runs.
    TrapKey = Tile1MapV == battle::Tile1Lava ? 1 : 0;
    InForestKey = 0;
    Global& g = global();
    if (g.BattleStartKey == 1) {
      const std::string key = battle::CellKey(static_cast<int>(std::floor(x / 32)), static_cast<int>(std::floor(y / 32)));
      auto it = g.TileMap2M.find(key);
      double m = it == g.TileMap2M.end() ? 0 : it->second;
      m = std::clamp(m + (OurV == 1 ? 1 : -1), -600.0, 600.0);
      if (it == g.TileMap2M.end()) g.TileMap2M.emplace(key, m);
      else it->second = m;
    }
  }
}

void ArmyO::walkTo(double tx, double ty, double speed) {
  const double dx = tx - x, dy = ty - y, d = std::hypot(dx, dy);
  if (d <= 0) return;
  const double step = std::min(d, speed);
  x += dx / d * step;
  y += dy / d * step;
  AngleV_Adjust = imageAngle = direction = AngleSC(std::atan2(-dy, dx) * kDeg);
}

void ArmyO::onStep() {
  Global& g = global();
  if (g.VictoryBoardKey == 1) return;
  terrainStep();
  if (g.BattleStartKey == 0) {
    if (OurV == 1) {
      const double s = g.BattleStartStepV;
      if ((BossV == 0 && s == 0) || (BossV == 1 && s == 1) || (BossV == 2 && s == 3) || (BossV == 3 && s == 4)) {
        engine().destroy(handle());
        return;
      }
    }
    UnitReadySc();
    if (HpV1 + HpV2 < 1) {
      engine().destroy(handle());
      return;
    }
    const double inside = ArmyKindV == 1 ? 10 : 16;
    if (OurV == 0 && (y < g.BattleControlTopV + inside || y > g.BattleControlBottomV - inside)) engine().destroy(handle());
    return;
  }
  battleStep();
}

void ArmyO::battleStep() {
  Global& g = global();
  eng::Engine& e = engine();
  BattleStartedKey = 1;
  if ((OurV == 1 ? g.WillV : g.EWillV) <= 0) HpV1 = HpV2 = 0;
  HpV = HpV1 + HpV2;
  NewSaveHpV = HpV;
  NewSaveToopsNumberV = Troops(HpV1, OneHpV1) + Troops(HpV2, OneHpV2);
  if (HpV <= 0) {
    e.destroy(handle());
    return;
  }
  const int cx = static_cast<int>(std::floor(x / 32)), cy = static_cast<int>(std::floor(y / 32));
  if (cx != PreviousTile1XIndexV || cy != PreviousTile1YIndexV) {
    PreviousTile1XIndexV = cx;
    PreviousTile1YIndexV = cy;
  }

  // The nearest enemy army, and the castle when it is this side's enemy.
  const HandleList& foes = OurV == 1 ? g.EnemyAllOL : g.ArmyAllOL;
  ArmyO* nearest = nullptr;
  double best = std::numeric_limits<double>::max();
  for (eng::Handle h : foes) {
    ArmyO* a = e.get<ArmyO>(h);
    if (!a || a->AttentionKey != 1) continue;
    const double d = std::hypot(a->x - x, a->y - y);
    if (d < best) {
      best = d;
      nearest = a;
    }
  }
  Castle_BattleRO* castle = this->castle();
  const bool castleFoe = castle && castle->NewSaveHpV > 0 && castle->attacker == (OurV == 1);
  const double castleDist = castleFoe ? std::hypot(castle->x - x, castle->y - y) : std::numeric_limits<double>::max();
  const double range = std::max(LongAttackRangeV1, LongAttackRangeV2);
  ShortAttackOnKey = LongAttackOnKey = CastleAttackOnKey_Short = CastleAttackOnKey_Long = 0;
  if (nearest && best <= kMeleeReach) ShortAttackOnKey = 1;
  else if (nearest && range > 0 && best <= range) LongAttackOnKey = 1;
  if (castleFoe && castleDist <= castle->ArmyDistanceV) CastleAttackOnKey_Short = 1;
  else if (castleFoe && range > 0 && castleDist <= range) CastleAttackOnKey_Long = 1;
  const bool fighting = ShortAttackOnKey || LongAttackOnKey || CastleAttackOnKey_Short || CastleAttackOnKey_Long;
  if (fighting || TrapKey == 1) g.AttackOnKey = 1;
  AttackOID = nearest && (ShortAttackOnKey || LongAttackOnKey) ? nearest->handle() : eng::Handle{};

  if (g.AttackDrawKey == 2) {
    if (ImpactDoneKey == 0) {
      ImpactDoneKey = 1;
      strike();
    }
  } else {
    ImpactDoneKey = 0;
  }

  // Movement: an army in melee stands and fights.
  if (ShortAttackOnKey == 1 || CastleAttackOnKey_Short == 1) return;
  const double rate = ArmyKindV == 1 ? (OurV == 1 ? g.MeanSpeedRateV : g.EMeanSpeedRateV) : 1;
  const double speed = ClassBasicSpeedV * 0.6 * rate;
  if (ArmyKindV == 1) {
    if (g.FomationReadyKey == 1) return;
    if ((OurV == 1 ? g.OurHoldKey : g.EnemyHoldKey) == 1) return;
    const HandleList& line = OurV == 1 ? g.ArmyOL : g.EnemyOL;
    const NumberList& xs = OurV == 1 ? g.OurArmyPositionXL_Move : g.EnemyArmyPositionXL_Move;
    const NumberList& ys = OurV == 1 ? g.OurArmyPositionYL_Move : g.EnemyArmyPositionYL_Move;
    const auto at = std::find(line.begin(), line.end(), handle());
    const std::size_t k = static_cast<std::size_t>(at - line.begin());
    if (at != line.end() && k < xs.size() && k < ys.size() && ManualEndKey == 0) {
      if (std::hypot(xs[k] - x, ys[k] - y) > 3) {
        if ((OurV == 1 ? g.FreeMoveKey : g.EFreeMoveKey) == 0) ControlKey = 1;
        walkTo(xs[k], ys[k], speed);
      } else {
        ManualEndKey = 1;
        ControlKey = 0;
      }
      return;
    }
  }
  if (ControlKey == 1 && StopKey == 0 && MoveX >= 0) {
    if (std::hypot(MoveX - x, MoveY - y) > 3) walkTo(MoveX, MoveY, speed);
    else StopKey = 1;
    return;
  }
  // Idle: close in on an enemy army that came near, or on the castle in reach.
  if (nearest && best <= kChaseReach && best > kMeleeReach && LongAttackOnKey == 0) walkTo(nearest->x, nearest->y, speed);
}

Castle_BattleRO* ArmyO::castle() {
  eng::Engine& e = engine();
  if (!e.exists(castleH)) castleH = e.first<Castle_BattleRO>();
  return e.get<Castle_BattleRO>(castleH);
}

void ArmyO::strike() {
  eng::Engine& e = engine();
  const double t1 = Troops(HpV1, OneHpV1), t2 = Troops(HpV2, OneHpV2);
  auto blow = [&](bool melee) {
    return (t1 * (melee ? ShortDamageV1 : LongDamageV1) + t2 * (melee ? ShortDamageV2 : LongDamageV2)) * kDamageScale;
  };
  if (ArmyO* target = e.get<ArmyO>(AttackOID)) {
    const double dmg = AttackSC(x, y, AngleV_Adjust, target->x, target->y, target->AngleV_Adjust);
    double hit = blow(ShortAttackOnKey == 1) * AttackHpChangeAltitudeSc(Tile1AltitudeV, target->Tile1AltitudeV) *
                 (1 + std::fabs(dmg) / 180) * (target->InfortKey == 1 ? 0.5 : 1);
    const double front = std::min(hit, target->HpV1);
    target->HpV1 -= front;
    target->HpV2 = std::max(0.0, target->HpV2 - (hit - front));
  }
  Castle_BattleRO* castle = this->castle();
  if (castle && (CastleAttackOnKey_Short == 1 || CastleAttackOnKey_Long == 1)) {
    const double hit = blow(CastleAttackOnKey_Short == 1) * AttackHpChangeAltitudeSc(Tile1AltitudeV, castle->Tile1AltitudeV);
    castle->HpV1 = std::max(0.0, castle->HpV1 - hit / 2);
    castle->HpV2 = std::max(0.0, castle->HpV2 - hit / 2);
  }
}

void ArmyO::onPress() {
  Global& g = global();
  if (g.BattleStartKey != 1 || OurV != 1 || ArmyKindV != 2 || g.VictoryBoardKey == 1) return;
  Boss0PressedKey = 1;
  g.Boss0PressKey = 1;
  g.SpecialSkillTargetid_Our = {};
  g.SpecialSkillTargetKey_Our = 0;
}

void ArmyO::onTap() {
  Global& g = global();
  if (g.BattleStartKey != 1 || OurV != 1 || g.VictoryBoardKey == 1) return;
  if (ArmyKindV == 1 && g.Boss0PressKey == 0) {
    g.PressKey1 = 0;
    g.PressID = {};
    g.PressKey2 = 0;
  } else if (ArmyKindV == 2 && Boss0PressedKey == 1) {
    g.PressKey1 = 1;
    g.PressID = handle();
    g.PressKey2 = 0;
  }
  Boss0PressedKey = 0;
  g.Boss0PressKey = 0;
}

bool ArmyO::hitTest(double px, double py) const { return std::fabs(px - x) <= 10 && std::fabs(py - y) <= 10; }

void ArmyO::onDraw(eng::Draw& d) {
  const Global& g = global();
  d.spriteExt(sprite, imageIndex, x, y, 1, 1, 0, imageBlend, 1);
  if (g.PressID == handle()) {
    d.setColour(eng::kYellow);
    d.setAlpha(1);
    d.circle(x, y, 12, true);
  }
  // The troops, under the block.
  d.setFont("font8");
  d.setHAlign(eng::HAlign::Center);
  d.setVAlign(eng::VAlign::Top);
  d.setColour(eng::kBlack);
  d.setAlpha(1);
  d.text(x, y + 9, eng::NumberText(std::max(0.0, NewSaveToopsNumberV)));
}

std::optional<double> ArmyO::scriptField(std::string_view n) const {
  const std::pair<std::string_view, double> fields[] = {
      {"OurV", OurV}, {"ArmyKindV", ArmyKindV}, {"BossV", BossV}, {"HpV1", HpV1}, {"HpV2", HpV2},
      {"OneHpV1", OneHpV1}, {"OneHpV2", OneHpV2}, {"HpV", HpV}, {"NewSaveHpV", NewSaveHpV},
      {"NewSaveToopsNumberV", NewSaveToopsNumberV}, {"ArmyFormDistanceV", ArmyFormDistanceV},
      {"ArmyDistanceKey", ArmyDistanceKey}, {"ManualEndKey", ManualEndKey}, {"ControlKey", ControlKey},
      {"StartDirectionV", StartDirectionV}, {"MoveX", MoveX}, {"MoveY", MoveY}, {"AttentionKey", AttentionKey},
      {"ShortAttackOnKey", ShortAttackOnKey}, {"Tile1AltitudeV", Tile1AltitudeV}, {"TileV2", TileV2},
      {"InfortKey", InfortKey}, {"TrapKey", TrapKey}, {"AngleV_Adjust", AngleV_Adjust}};
  for (const auto& [k, v] : fields)
    if (k == n) return v;
  return Instance::scriptField(n);
}

void RegisterArmyKinds(Game& game) { game.engine().registerKind<ArmyO>("ArmyO"); }
