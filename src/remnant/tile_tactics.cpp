/*
 * Carries a unit's action across a grid whose cells hold unit indexes. The computer picks a
 * destination, either a planned attack cell or one near an enemy, and sets UnitAttackKey to say
 * whether an attack follows. When the path ends, that key decides between a range scan that marks
 * targets and the end of the turn. The scan leaves a unit in EnemyID, which the launch of an
 * attack reads. OurTurnStageV carries the stage between these steps, and units refer to each other
 * by index, so their order must not change.
 */
#include "remnant/tile_tactics.h"

#include <algorithm>
#include <cmath>

namespace remnant {

namespace {
constexpr double kPi = 3.14159265358979323846;
bool ActsOnOwnSide(double element) { return element == 2 || element == 3 || element == 6; }
double CellX(const TileField& f, double x) { return std::floor((x - f.XOffsetV) / f.BinV); }
double CellY(const TileField& f, double y) { return std::floor((y - f.YOffsetV) / f.BinV); }
}  // namespace

void TileField::resize(int cols, int rows) {
  TileWidthV = cols;
  TileHeightV = rows;
  TileOcupationG.assign(static_cast<std::size_t>(cols * rows), -1);
}

int TileField::occupant(double px, double py) const {
  if (BinV <= 0) return -2;
  // floor before the cast keeps points left of the field outside: -0.5 becomes -1, where a bare
  // cast would give cell 0.
  const auto c = static_cast<long long>(std::floor((px - XOffsetV) / BinV));
  const auto r = static_cast<long long>(std::floor((py - YOffsetV) / BinV));
  if (c < 0 || r < 0 || c >= TileWidthV || r >= TileHeightV) return -2;
  return TileOcupationG[static_cast<std::size_t>(r * static_cast<long long>(TileWidthV) + c)];
}

void TileField::place(int unit) {
  const TacUnit& u = units[static_cast<std::size_t>(unit)];
  if (occupant(u.x, u.y) == -2) return;
  const auto c = static_cast<long long>(std::floor((u.x - XOffsetV) / BinV));
  const auto r = static_cast<long long>(std::floor((u.y - YOffsetV) / BinV));
  TileOcupationG[static_cast<std::size_t>(r * static_cast<long long>(TileWidthV) + c)] = unit;
}

bool PatternAccepts(int pattern, int i, int j) {
  if (i == 0 && j == 0) return false;
  const int m = std::abs(i) + std::abs(j);
  switch (pattern) {
    case 0: return i == 0 || j == 0;
    case 1: return std::abs(i) == std::abs(j);
    // Odd distances form a checkerboard that starts with the four neighbours; pattern 6 takes the
    // other colour, from distance 2 on: (1, 0) is odd, (1, 1) even.
    case 5:
    case 7: return m % 2 == 1;
    case 6: return m % 2 == 0;
    case 8:
    case 9: return true;
    default: return false;
  }
}

bool BlockSc(const TileField& f, double sx, double sy, double px, double py) {
  const double step = f.BinV / 2;
  const double dist = std::hypot(px - sx, py - sy);
  if (step <= 0 || dist == 0) return true;
  // Samples lie at most half a cell apart, with the end point included and the start left out: 80
  // pixels on 32-pixel cells give ceil(80 / 16) = 5 samples.
  const int n = static_cast<int>(std::ceil(dist / step));
  for (int k = 1; k <= n; ++k) {
    const double t = std::min(1.0, k * step / dist);
    const double x = sx + (px - sx) * t, y = sy + (py - sy) * t;
    for (const Rect& hole : f.BlackHoleO)
      if (hole.contains(x, y)) return false;
  }
  return true;
}

std::vector<int> AttackRangeSc(TileField& f, TacUnit& scanner, int given, ScanAction action) {
  std::vector<int> accepted;
  const bool attack = scanner.kind == TacUnit::Kind::AttackO;
  const int R = attack ? static_cast<int>(scanner.BAttackRangeV)
                       : static_cast<int>(std::fmod(std::floor(scanner.AttackRangeV), 10));
  // The range value packs the pattern in its tens and the reach in its last digit: 53 means
  // pattern 5, reach 3. An attack in flight takes the next pattern, 6, and its reach from
  // BAttackRangeV.
  const int pattern = static_cast<int>(std::floor(scanner.AttackRangeV / 10)) + (attack ? 1 : 0);
  const TacUnit* givenUnit =
      given >= 0 && static_cast<std::size_t>(given) < f.units.size() ? &f.units[static_cast<std::size_t>(given)] : nullptr;
  for (int j = -R; j <= R; ++j)
    for (int i = -R; i <= R; ++i) {
      if (std::abs(i) + std::abs(j) > R || !PatternAccepts(pattern, i, j)) continue;
      const double px = scanner.x + i * f.BinV, py = scanner.y + j * f.BinV;
      const int occ = f.occupant(px, py);
      if (occ == -2) continue;
      if (occ < 0) {
        if (f.OurTurnStageV == 3 || f.OurTurnStageV == 4) {
          f.ParentID = scanner.self;
          f.markers.push_back({"AttackTileO1", px, py, scanner.self});
        }
        continue;
      }
      if (static_cast<std::size_t>(occ) >= f.units.size()) continue;
      TacUnit& o = f.units[static_cast<std::size_t>(occ)];
      if (o.HpV <= 0 || o.AttackdeKey != 0) continue;
      if (givenUnit && CellX(f, o.x) == CellX(f, givenUnit->x) && CellY(f, o.y) == CellY(f, givenUnit->y))
        continue;
      if (!BlockSc(f, scanner.x, scanner.y, px, py)) continue;
      f.EnemyID = occ;
      // Elements 2, 3 and 6 also accept their own side. Once GameTurnV passes EndTurnV this holds
      // only for scanners with OurV 1; an attack in flight accepts either side regardless.
      const bool healer = ActsOnOwnSide(scanner.ElementV) && (f.GameTurnV <= f.EndTurnV || scanner.OurV == 1);
      if (!(attack || o.OurV != scanner.OurV || healer)) continue;
      accepted.push_back(occ);
      if (action == ScanAction::Mark) {
        f.ParentID = scanner.self;
        f.markers.push_back({"AttackTileO", px, py, scanner.self});
        scanner.UnitAttackKey = 1;
      } else if (scanner.ParentID >= 0 && static_cast<std::size_t>(scanner.ParentID) < f.units.size()) {
        TacUnit& owner = f.units[static_cast<std::size_t>(scanner.ParentID)];
        // The four lists grow together, so one index joins a target's cell to the cell it can be
        // struck from; AIAttackDSubSc later picks the latter by index.
        f.AIAttackOXVLDV = CellX(f, o.x);
        f.AIAttackOYVLDV = CellY(f, o.y);
        f.AIAttackTileOXVLDV = CellX(f, scanner.x);
        f.AIAttackTileOYVLDV = CellY(f, scanner.y);
        owner.AIAttackOXVL.push_back(f.AIAttackOXVLDV);
        owner.AIAttackOYVL.push_back(f.AIAttackOYVLDV);
        owner.AIAttackTileOXVL.push_back(f.AIAttackTileOXVLDV);
        owner.AIAttackTileOYVL.push_back(f.AIAttackTileOYVLDV);
        scanner.AttackOnKey = 1;
      }
    }
  return accepted;
}

void MakeAttackOSc(TileField& f, int unit, double& callerEndKey) {
  TacUnit& u = f.units[static_cast<std::size_t>(unit)];
  f.OurTurnStageV = 5;
  f.ParentID = unit;
  u.AttackDiectionKey = 1;
  if (f.EnemyID >= 0 && static_cast<std::size_t>(f.EnemyID) < f.units.size()) {
    TacUnit& t = f.units[static_cast<std::size_t>(f.EnemyID)];
    t.AttackdeKey = 1;
    // Screen y grows downward, so the difference is negated to make angles run counter-clockwise;
    // a target straight below gives -90, stored as 270.
    double d = std::atan2(-(t.y - u.y), t.x - u.x) * 180 / kPi;
    u.direction = d < 0 ? d + 360 : d;
  }
  TacUnit attack = u;
  attack.kind = TacUnit::Kind::AttackO;
  attack.ParentID = unit;
  f.attacks.push_back(attack);
  u.MyTurnKey = 0;
  f.OurContronUnitIndexV = -1;
  callerEndKey = 1;
}

void WhitoutAttackSc(TileField& f, int unit, Draws& draws) {
  TacUnit& u = f.units[static_cast<std::size_t>(unit)];
  if (u.EnemyL.empty()) return;  // no enemy: no move is chosen
  f.OurTurnStageV = 3;
  auto box = [&](const TacUnit& t) { return Rect{t.x, t.y, t.x + f.BinV, t.y + f.BinV}; };
  int nearest = -1;
  double bestGap = 0;
  for (int e : u.EnemyL) {
    const TacUnit& t = f.units[static_cast<std::size_t>(e)];
    const Rect a = box(u), b = box(t);
    // The gap between the two cell boxes is 0 when they touch or overlap, so diagonal neighbours
    // count as close as direct ones. The first in the list wins a tie.
    const double gap = std::hypot(std::max({0.0, a.x1 - b.x2, b.x1 - a.x2}), std::max({0.0, a.y1 - b.y2, b.y1 - a.y2}));
    if (nearest < 0 || gap < bestGap) {
      nearest = e;
      bestGap = gap;
    }
  }
  const TacUnit& enemy = f.units[static_cast<std::size_t>(nearest)];
  auto take = [&](double cx, double cy) {
    f.MovingXV = cx;
    f.MovingYV = cy;
    u.TileUnitID = -1;
    u.UnitAttackKey = 0;
  };
  const double reach = std::fmod(std::floor(u.AttackRangeV), 10);
  double best = INFINITY;
  const std::size_t n = std::min(u.MovingTileCoordinateXL.size(), u.MovingTileCoordinateYL.size());
  for (std::size_t k = 0; k < n; ++k) {
    const double cx = u.MovingTileCoordinateXL[k], cy = u.MovingTileCoordinateYL[k];
    if (u.OurV == 1 && draws.unit() > 0.9) {
      take(cx, cy);
      return;
    }
    if (u.OurV == 0 && f.GameTurnV <= f.EndTurnV && u.BossKey == 1 && f.GameTurnV < 3) {
      take(CellX(f, u.x), CellY(f, u.y));
      return;
    }
    const double d = std::hypot(f.XOffsetV + cx * f.BinV - enemy.x, f.YOffsetV + cy * f.BinV - enemy.y);
    // best drops even when the cell is not taken, so after a cell too close to take, no farther
    // one can replace the choice made so far.
    if (d < best) {
      best = d;
      // The reach counts cells and d pixels: compared as they stand.
      if (d > reach - 1) take(cx, cy);
    }
  }
}

void AIAttackDSubSc(TileField& f, int unit) {
  TacUnit& u = f.units[static_cast<std::size_t>(unit)];
  const double i = u.TileUnitIndexV;
  if (i < 0 || i >= static_cast<double>(std::min(u.AIAttackTileOXVL.size(), u.AIAttackTileOYVL.size()))) return;
  f.MovingXV = u.AIAttackTileOXVL[static_cast<std::size_t>(i)];
  f.MovingYV = u.AIAttackTileOYVL[static_cast<std::size_t>(i)];
  f.OurTurnStageV = 3;
  u.AttackOkKey = 1;
  // Left at 1 so that PathEndSc scans for targets on arrival instead of ending the turn.
  u.UnitAttackKey = 1;
}

void AISc(TileField& f, int unit) {
  TacUnit& u = f.units[static_cast<std::size_t>(unit)];
  if (f.MapKey != 0) {
    if (u.BattleReadyKey == 1) u.BattleReadyKey = 0;
    return;
  }
  // Key lets a unit count once per stage 1 and is released at stage 2. A changed OurTurnKey
  // restarts the index at 0; otherwise it rises by one and is passed to the field.
  if (f.OurTurnStageV == 1 && u.Key == 0) {
    u.Key = 1;
    if (u.OurTurnKey != f.OurTurnKey) {
      u.OurContronUnitIndexV = 0;
      f.OurContronUnitIndexV = 0;
    } else {
      u.OurContronUnitIndexV += 1;
      f.OurContronUnitIndexV = u.OurContronUnitIndexV;
    }
    u.OurTurnKey = f.OurTurnKey;
  } else if (f.OurTurnStageV == 2) {
    u.Key = 0;
  }
}

void PathEndSc(TileField& f, int unit) {
  TacUnit& u = f.units[static_cast<std::size_t>(unit)];
  u.MovingKey = 0;
  if (u.HpV > 0 && u.UnitAttackKey == 1) {
    // The scan works on a copy that knows its own index, and only UnitAttackKey is carried back.
    // Passing the unit as the given one keeps its own cell from becoming a target.
    TacUnit scanner = u;
    scanner.self = unit;
    AttackRangeSc(f, scanner, unit, ScanAction::Mark);
    u.UnitAttackKey = scanner.UnitAttackKey;
  } else if (u.HpV <= 0) {
    u.UnitAttackKey = 0;
  }
  f.EndUnitV += 1;
  if (u.UnitAttackKey == 0) {
    u.MyTurnKey = 0;
    f.OurContronUnitIndexV = -1;
    u.EndKey = 1;
    f.OurTurnStageV = 0;
  }
}

void CancleSc(TileField& f, int running, int given) {
  if (f.OurTurnStageV != 2) return;
  auto position = [&](int u) {
    auto at = std::find(f.OurL.begin(), f.OurL.end(), u);
    return at == f.OurL.end() ? -1.0 : static_cast<double>(at - f.OurL.begin());
  };
  // A unit missing from OurL has position -1, which equals the field's index when no unit is in
  // control, so nothing is cancelled then.
  if (position(running) == f.OurContronUnitIndexV) return;
  f.OurTurnStageV = 0;
  f.OurContronUnitIndexV = position(given);
  for (int i : f.OurL) {
    TacUnit& u = f.units[static_cast<std::size_t>(i)];
    if (u.EndKey != 0) continue;
    u.MyTurnKey = u.EndKey = u.AttackDiectionKey = u.UnitAttackKey = u.MovingKey = u.MakeMovingTileKey =
        u.MovingStartKey = 0;
    u.AIAttackOXVL.clear();
    u.AIAttackOYVL.clear();
    u.AIAttackTileOXVL.clear();
    u.AIAttackTileOYVL.clear();
    u.MovingTileCoordinateXL.clear();
    u.MovingTileCoordinateYL.clear();
  }
}

void TurnDamageSc(TileField& f, const std::vector<int>& list) {
  for (int i : list)
    if (i >= 0 && static_cast<std::size_t>(i) < f.units.size()) f.units[static_cast<std::size_t>(i)].TurnDamageKey = 1;
}

double DirectionSC(double d) {
  // Facing 0 wraps around zero: 316 to 360 and 0 to 45 both belong to it, while 315 itself falls
  // to facing 3.
  if (d <= 45 || d > 315) return 0;
  if (d <= 135) return 1;
  if (d <= 225) return 2;
  return 3;
}

double DirectionPactorSc(const TacUnit& unit, const TacUnit& target) {
  // Equal facings give 3 only when the target's range value is above 50. A difference of 2 means
  // opposite facings, 0 and 2 or 1 and 3; 0 and 3 are neighbours and give 1.
  if (unit.DirectionV == target.DirectionV) return target.AttackRangeV > 50 ? 3 : 1;
  if (std::fabs(unit.DirectionV - target.DirectionV) == 2) return 0.5;
  return 1;
}

}  // namespace remnant
