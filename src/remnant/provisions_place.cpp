/*
 * Carries out the provisions battle's placements, supply income, fog and ending by changing one
 * shared ProvisionsBattle. GenerationSc turns a side's selected card and pointer into records in
 * made, paying from that side's WheatVL after checks on position, stock and, for armies and
 * buildings, OccupationSc. FogSc clears the two fog layers through ClearFogDisc, and the building
 * and flag modes of GenerationSc read those same layers. StopKey halts placement and income;
 * RetreatSc raises it and BattleEndSc lowers it.
 */
#include "remnant/provisions_place.h"

#include <cmath>

namespace remnant {

// Rounds down rather than toward zero, so with 16 pixel cells a point at -8 falls in column -1 and
// is rejected instead of landing in column 0.
int FogLayer::at(double px, double py) const {
  if (cell <= 0) return -1;
  const auto c = static_cast<long long>(std::floor(px / cell)), r = static_cast<long long>(std::floor(py / cell));
  if (c < 0 || r < 0 || c >= cols || r >= rows) return -1;
  return tiles[static_cast<std::size_t>(r * cols + c)];
}

void FogLayer::set(double px, double py, int tile) {
  if (cell <= 0) return;
  const auto c = static_cast<long long>(std::floor(px / cell)), r = static_cast<long long>(std::floor(py / cell));
  if (c < 0 || r < 0 || c >= cols || r >= rows) return;
  tiles[static_cast<std::size_t>(r * cols + c)] = tile;
}

namespace {

double Entry(const std::vector<double>& list, std::size_t i) { return i < list.size() ? list[i] : 0; }
// A card parameter nothing set reads as 0.
const eng::Cell& Param(const std::vector<eng::Cell>& list, std::size_t i) {
  static const eng::Cell kUnset;
  return i < list.size() ? list[i] : kUnset;
}

bool OnAny(const std::vector<Rect>& shapes, double x, double y) {
  for (const Rect& r : shapes)
    if (r.contains(x, y)) return true;
  return false;
}

}  // namespace

double OccupationSc(ProvisionsBattle& b, double px, double py, bool building) {
  b.OccupationKey = 0;
  for (const std::vector<int>* list : {&b.EnemyL, &b.OurL})
    for (int i : *list) {
      const ProvisionsUnit& u = b.units[static_cast<std::size_t>(i)];
      // Two buildings need far more room than other pairs: with BinV 16 and a unit 16 wide, the
      // centre distance must reach 8 + 56 = 64 for a building beside a building, else 8 + 8 = 16.
      const double reach = building && u.ServiceV == "Building" ? 3.5 * b.BinV : b.BinV / 2;
      if (std::hypot(u.x - px, u.y - py) < u.width / 2 + reach) {
        b.OccupationKey = 1;
        return 1;
      }
    }
  return 0;
}

void CastleExpSc(ProvisionsBattle& b, int side) { b.CastleExpL[static_cast<std::size_t>(side)] += 10; }

void GenerationSc(ProvisionsBattle& b, int side) {
  if (b.SelectionUnitNumberV == -1) return;
  const auto s = static_cast<std::size_t>(side);
  b.ButtoVL = b.ButtoVL_side[s];
  const double cost = Param(b.ButtoVL, 9).number() + Param(b.ButtoVL, 17).number();
  const std::string& kind = Param(b.ButtoVL, 1).text();
  if (b.StopKey != 0 || b.BattleStartV != 1) return;
  const bool player = side == 1;
  const double px = player ? b.touchX : b.EnemyMouseX;
  const double py = player ? b.touchY : b.EnemyMouseY;
  const double L = b.ArmyButtonY - 50;
  const double v = player ? py : -b.EnemyMouseY;
  const double low = player ? b.BinV - b.EnemyBobbomLineV : -L;
  const double high = player ? L : b.EnemyBobbomLineV;
  // With ArmyButtonY 600, BinV 16 and EnemyBobbomLineV -200, the player's y must lie between 216
  // and 550 and the computer's between 200 and 550, since its y is negated before the test.
  const bool inBand = v > low && v < high;
  // A reference, so when several modes are on in one call, a later one sees the stock already
  // reduced by the earlier ones.
  double& stock = b.WheatVL[s];
  const FogLayer& fog = b.fog[s];

  if (b.ArmySelectionKeyL[s] == 1 && inBand && px > b.BinV / 2 && px < 340 - b.BinV / 2 && stock >= cost &&
      OccupationSc(b, px, py, false) == 0) {
    const ProvisionsBattle::Area* area = nullptr;
    for (const auto& a : b.RangeO[s])
      if (a.shape.contains(px, py)) {
        area = &a;
        break;
      }
    if (area && !OnAny(b.WaterO, px, py) &&
        !(kind == "Horse" && (OnAny(b.MountO, px, py) || OnAny(b.ForestO, px, py)))) {
      b.OurV = side;
      stock -= cost;
      CastleExpSc(b, side);
      b.MotherBuildingID = area->BuildingID;
      b.ConsumeWheatV = cost;
      b.made.push_back({"ArmyO", side, px, py, "UnitLayer"});
    }
  }
  if (b.BuildingSelectionKeyL[s] == 1 && inBand && stock >= b.BuildingConsumeWheatV[s] &&
      !OnAny(b.WaterO, px, py) && OccupationSc(b, px, py, true) == 0) {
    const int tile = fog.at(px, py);
    // Buildings are refused on both fog tiles, while the flag mode below refuses only deep fog,
    // tile 6.
    if (tile != 5 && tile != 6) {
      b.OurV = side;
      stock -= b.BuildingConsumeWheatV[s];
      CastleExpSc(b, side);
      b.ConsumeWheatV = b.BuildingConsumeWheatV[s];
      b.made.push_back({"BuildingO", side, px, py, "UnitLayer"});
    }
  }
  if (b.InstallFlagSelectionKeyL[s] == 1 && inBand && fog.at(px, py) != 6) {
    // Key 1 plants a flag, which costs provisions and obeys a cap and a wait; any other value
    // makes a destroyer with none of these limits.
    if (b.InstallFlagKeyL[s] == 1) {
      if (b.flags[s] < b.FlagMaxV[s] && stock >= b.FlagConsumeWheatVL && b.FlagKey[s] <= 0) {
        stock -= b.FlagConsumeWheatVL;
        b.FlagKey[s] = b.RegainTimeV;
        ++b.flags[s];
        b.made.push_back({player ? "FlagOOur" : "FlagOEnemy", side, px, py, "FlagLayer"});
      }
    } else {
      ++b.flagDestroyers[s];
      b.made.push_back({player ? "FlagDestroyerOOur" : "FlagDestroyerOEnemy", side, px, py, "FlagLayer"});
    }
  }
  if (b.MagicSelectionKeyL[s] == 1) {
    const auto magic = static_cast<std::size_t>(std::max(0.0, b.MagicNumberV[s]));
    std::vector<double>& delays = b.MagicDelayTimeSaveL[s];
    // Two waits must both be over, the spell's own delay and the side's MagicKeyL; casting takes
    // no provisions.
    if (Entry(delays, magic) <= 0 && v < high && b.MagicKeyL[s] <= 0) {
      b.MagicKeyL[s] = b.RegainTimeV;
      b.OurV = side;
      if (delays.size() <= magic) delays.resize(magic + 1, 0);
      delays[magic] = Entry(b.MagicDelayTimeL, magic);
      b.made.push_back({"GlobalMagicO", side, px, py, "GlobalMagicLayer"});
    }
  }
}

void ProductionWheatSc(ProvisionsBattle& b, ProvisionsUnit& u) {
  if (b.StopKey == 0) {
    b.WheatVL[u.OurV == 1 ? 1 : 0] += u.ProvisionsMaxV;
    u.ProvisionsV = u.ProvisionsVI;
    u.timer1 = static_cast<int>(u.ProvisionTimeV);
  } else {
    u.timer1 = static_cast<int>(u.AlarmV1);
  }
}

void SetSpeedSc(ProvisionsUnit& u, double rate) {
  // Scales the base speed, so repeated calls do not compound: 0.5 twice still gives half of
  // SpeedVI.
  u.SpeedV = rate * u.SpeedVI;
  u.pathSpeed = u.SpeedV;
}

void SetProvisionTimeSc(ProvisionsUnit& u, double rate) { u.ProvisionTimeV = rate * u.ProvisionTimeVI; }

void ClearFogDisc(FogLayer& layer, double binV, double x, double y, double radius) {
  if (binV <= 0) return;  // no cells: nothing to clear
  // The radius is cut to whole cells: 40 with binV 16 gives R = 2, so offset 0 spans two cells
  // each way and an offset of 2 clears a single cell.
  const int R = static_cast<int>(std::floor(radius / binV));
  for (int i = -R; i <= R; ++i) {
    const double h = std::sqrt(static_cast<double>(R * R - i * i));
    for (double j = -h; j <= h; j += 1) {
      const double px = x + binV * i, py = y + binV * j;
      const int t = layer.at(px, py);
      if (t == 5 || t == 6) layer.set(px, py, 4);
    }
  }
}

void FogSc(ProvisionsBattle& b, ProvisionsUnit& u, double radius) {
  FogLayer& our = b.fog[1];
  if (u.OurV == 1) {
    ClearFogDisc(our, b.BinV, u.x, u.y, radius);
    return;
  }
  // A computer unit is exposed by a player shot or, for an army, by player magic; while
  // EnemyVisibleKey is set, timer3 is not restarted.
  if (our.at(u.x, u.y) != 2 && u.EnemyVisibleKey == 0) {
    bool hit = false;
    for (const auto& shot : b.BulletO)
      if (shot.OurV == 1 && shot.shape.overlaps(u.box())) hit = true;
    if (u.army)
      for (const auto& m : b.GlobalMagicO)
        if (m.OurV == 1 && m.shape.overlaps(u.box())) hit = true;
    if (hit) {
      u.EnemyVisibleKey = 1;
      u.timer3 = 20;
    }
  }
  if (u.EnemyVisibleKey == 1) ClearFogDisc(our, b.BinV, u.x, u.y, u.width);
  ClearFogDisc(b.fog[0], b.BinV, u.x, u.y, radius);
}

void RetreatSc(ProvisionsBattle& b) {
  b.DefeatKey = 1;
  ++b.battleEndRuns;
  b.StopKey = 1;
}

void BattleEndSc(ProvisionsBattle& b) {
  if (b.BattleEndKey != 0) return;
  b.OurCastleHp = 0;
  b.BattleOptionMenuKey = 0;
  b.StopKey = 0;
}

}  // namespace remnant
