/*
 * Finds unit paths on a cell grid and picks the computer side's unit, card and placement point.
 * FindingRouteSc is the main step for a unit: it halts for enemies in range, shares supply with
 * neighbours, lets CatchSc look for a target, then searches a grid made afresh with the neighbours
 * as obstacles. FindDestinationSc sets the standing destination that CatchSc falls back on. For
 * the computer, ChooseUnitSc leaves its findings in ComputerChoice, where AICommonSc reads them to
 * set the mode keys that GenerationSc obeys.
 */
#include "remnant/provisions_routes.h"

#include <algorithm>
#include <cmath>
#include <deque>

namespace remnant {

double BoxGap(const Rect& a, const Rect& b) {
  const double dx = std::max({0.0, a.x1 - b.x2, b.x1 - a.x2});
  const double dy = std::max({0.0, a.y1 - b.y2, b.y1 - a.y2});
  return std::hypot(dx, dy);
}

void RouteGrid::block(const Rect& r) {
  if (cell <= 0) return;
  for (int row = 0; row < rows; ++row)
    for (int col = 0; col < cols; ++col) {
      const Rect c{x + col * cell, y + row * cell, x + (col + 1) * cell, y + (row + 1) * cell};
      // Strict tests, so a shape that only touches a cell's edge leaves it free: one spanning x 16
      // to 32 blocks column 1 alone on a 16 pixel grid starting at 0.
      if (c.x1 < r.x2 && r.x1 < c.x2 && c.y1 < r.y2 && r.y1 < c.y2)
        blocked[static_cast<std::size_t>(row * cols + col)] = 1;
    }
}

std::vector<std::pair<int, int>> RouteGrid::search(double fx, double fy, double tx, double ty) const {
  if (cell <= 0 || cols <= 0 || rows <= 0) return {};
  auto cellOf = [&](double px, double py) {
    return std::pair<int, int>{static_cast<int>(std::floor((px - x) / cell)),
                               static_cast<int>(std::floor((py - y) / cell))};
  };
  auto inside = [&](std::pair<int, int> c) { return c.first >= 0 && c.second >= 0 && c.first < cols && c.second < rows; };
  auto at = [&](std::pair<int, int> c) { return static_cast<std::size_t>(c.second * cols + c.first); };
  const auto from = cellOf(fx, fy), to = cellOf(tx, ty);
  // The start cell may be blocked, since a unit can stand in a cell that a neighbour's box
  // overlaps; a blocked target cell means no path.
  if (!inside(from) || !inside(to) || blocked[at(to)]) return {};
  // Holds for each cell the index it was reached from, with -2 for not reached and -1 for the
  // start, which ends the walk back below.
  std::vector<int> came(static_cast<std::size_t>(cols * rows), -2);
  std::deque<std::pair<int, int>> open{from};
  came[at(from)] = -1;
  while (!open.empty()) {
    const auto c = open.front();
    open.pop_front();
    if (c == to) break;
    // Diagonal and straight steps both count as one, so the breadth-first path has the fewest
    // cells, not the least length.
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx) {
        const std::pair<int, int> n{c.first + dx, c.second + dy};
        if ((dx == 0 && dy == 0) || !inside(n) || blocked[at(n)] || came[at(n)] != -2) continue;
        came[at(n)] = static_cast<int>(at(c));
        open.push_back(n);
      }
  }
  if (came[at(to)] == -2) return {};
  std::vector<std::pair<int, int>> path;
  for (int i = static_cast<int>(at(to)); i != -1; i = came[static_cast<std::size_t>(i)])
    path.emplace_back(i % cols, i / cols);
  std::reverse(path.begin(), path.end());
  return path;
}

void BuildGridSc(const ProvisionsBattle& b, RouteField& f, int u) {
  // Growing the list can move the grids, so the reference is taken after it.
  if (f.grids.size() <= static_cast<std::size_t>(u)) f.grids.resize(static_cast<std::size_t>(u) + 1);
  RouteGrid& g = f.grids[static_cast<std::size_t>(u)];
  g.x = f.XOffsetV;
  g.y = f.EnemyCastleY - 2 * b.BinV;
  g.cell = b.BinV;
  g.cols = static_cast<int>(std::max(0.0, f.grid_create_widthV));
  g.rows = static_cast<int>(std::max(0.0, f.grid_create_heightV + 1));
  g.blocked.assign(static_cast<std::size_t>(g.cols * g.rows), 0);
  g.standing = true;
  for (const Rect& w : b.WaterO) g.block(w);
  if (b.units[static_cast<std::size_t>(u)].ServiceV == "Horse") {
    for (const Rect& m : b.MountO) g.block(m);
    for (const Rect& m : b.ForestO) g.block(m);
  }
}

namespace {

void FreeGrid(RouteField& f, int u) {
  if (static_cast<std::size_t>(u) < f.grids.size()) f.grids[static_cast<std::size_t>(u)].standing = false;
}

void BuildWithContacts(const ProvisionsBattle& b, RouteField& f, int u) {
  BuildGridSc(b, f, u);
  for (int other : b.units[static_cast<std::size_t>(u)].ContactL)
    f.grids[static_cast<std::size_t>(u)].block(b.units[static_cast<std::size_t>(other)].box());
}

// A failed search leaves the old path and speed as they were; an unblocked target in the unit's
// own cell gives a one-cell path and counts as found.
bool Search(ProvisionsBattle& b, RouteField& f, int u, double tx, double ty) {
  ProvisionsUnit& unit = b.units[static_cast<std::size_t>(u)];
  ++f.searches;
  auto path = f.grids[static_cast<std::size_t>(u)].search(unit.x, unit.y, tx, ty);
  if (path.empty()) return false;
  unit.path = std::move(path);
  unit.pathSpeed = unit.SpeedV;
  return true;
}

}  // namespace

void CatchSc(ProvisionsBattle& b, RouteField& f, int u, bool flags) {
  ProvisionsUnit& unit = b.units[static_cast<std::size_t>(u)];
  const bool player = unit.OurV == 1;
  // Items: the other side's flags, or the other side's units.
  std::vector<std::pair<int, const ProvisionsUnit*>> items;
  if (flags) {
    const auto& list = player ? f.EnemyFlagL : f.OurFlagL;
    for (std::size_t i = 0; i < list.size(); ++i) items.emplace_back(static_cast<int>(i), &list[i]);
  } else {
    for (int i : player ? b.EnemyL : b.OurL) items.emplace_back(i, &b.units[static_cast<std::size_t>(i)]);
  }
  if (items.empty()) {
    unit.DestinationXV = unit.DestinationXVI;
    unit.DestinationYV = unit.DestinationYVI;
    return;
  }
  // Takes the first item in list order that is in sight and reachable, not the nearest. Items out
  // of sight leave the destination alone, while a failed search puts the standing one back before
  // the next is tried.
  for (const auto& [id, item] : items) {
    if (BoxGap(unit.box(), item->box()) > b.BinV + unit.SightV) continue;
    unit.FlagID = id;
    BuildWithContacts(b, f, u);
    const bool found = Search(b, f, u, item->x, item->y);
    FreeGrid(f, u);
    if (found) {
      unit.DestinationXV = item->x;
      unit.DestinationYV = item->y;
      unit.NewRouteKey = 1;
      return;
    }
    unit.DestinationXV = unit.DestinationXVI;
    unit.DestinationYV = unit.DestinationYVI;
  }
}

void FindingRouteSc(ProvisionsBattle& b, RouteField& f, int u) {
  if (b.StopKey != 0) return;
  ProvisionsUnit& unit = b.units[static_cast<std::size_t>(u)];
  const bool player = unit.OurV == 1;
  const std::vector<int>& own = player ? b.OurL : b.EnemyL;
  const std::vector<int>& enemies = player ? b.EnemyL : b.OurL;
  unit.BattleOnKey = 0;
  unit.pathSpeed = unit.SpeedV;
  // An enemy in range ends the step early: the unit stops with BattleOnKey set and its path kept,
  // and neither supply nor contacts are touched.
  for (int e : enemies)
    if (BoxGap(unit.box(), b.units[static_cast<std::size_t>(e)].box()) <= unit.AttackRangeV) {
      unit.pathSpeed = 0;
      unit.BattleOnKey = 1;
      return;
    }
  unit.ContactL.clear();
  for (int o : own) {
    if (o == u) continue;
    ProvisionsUnit& other = b.units[static_cast<std::size_t>(o)];
    const double gap = BoxGap(unit.box(), other.box());
    if (gap > b.BinV + 2) continue;
    if (other.army) {
      const double P = unit.ProvisionsV, M = unit.ProvisionsMaxV, P2 = other.ProvisionsV, M2 = other.ProvisionsMaxV;
      if (M + M2 != 0) {  // two empty holds share nothing
        // Both end at the same fill ratio and the total is kept: 10 of 20 beside 50 of 60 gives 60
        // / 80 = 0.75, so 15 and 45.
        const double r = (P + P2) / (M + M2);
        unit.ProvisionsV = r * M;
        other.ProvisionsV = r * M2;
      }
    }
    const bool mother = !other.army && other.BuildingID >= 0 && other.BuildingID == unit.MotherBuildingID;
    // Within half a cell only the unit with the higher index treats the other as an obstacle, so
    // the pair do not both turn aside; further apart, up to BinV + 2, both do. The mother building
    // is left out so that it does not block its own army's search.
    if (!mother && (gap > b.BinV / 2 || o < u)) unit.ContactL.push_back(o);
  }
  unit.FlagID = -1;
  if (unit.NewRouteKey != 1) {
    CatchSc(b, f, u, true);
    if (unit.NewRouteKey != 1) CatchSc(b, f, u, false);
  }
  if (!unit.ContactL.empty()) unit.NewRouteKey = 1;
  if (unit.NewRouteKey != 1) return;
  unit.FindRouteKey = 0;
  const double startY = unit.DestinationYV;
  // If the destination cannot be reached, the target row moves one cell at a time, toward larger y
  // for the player and smaller y for the computer, until a search succeeds or the tries run out.
  for (int i = 0; i < f.grid_create_heightV; ++i) {
    BuildWithContacts(b, f, u);
    if (Search(b, f, u, unit.DestinationXV, unit.DestinationYV)) {
      FreeGrid(f, u);
      unit.NewRouteKey = 0;
      unit.FindRouteKey = 1;
      break;
    }
    unit.DestinationYV += player ? b.BinV : -b.BinV;
  }
  unit.DestinationYV = startY;
  // NewRouteKey stays 1 after a failure, so the next call tries again. The path is dropped only
  // when timer2 is idle or nearly out; until then the unit keeps its old one.
  if (unit.FindRouteKey == 0 && unit.timer2 <= 2) {
    unit.timer2 = 30;
    BuildWithContacts(b, f, u);
    unit.path.clear();
    unit.pathSpeed = 0;
  }
}

void FindDestinationSc(ProvisionsBattle& b, int u, double lineY, double x, double y) {
  ProvisionsUnit& unit = b.units[static_cast<std::size_t>(u)];
  // EndKey latches: once the unit is less than a cell short of the line, or past it, the target
  // stays the given point. With lineY 100 and BinV 16 that happens at y less than 116; before that
  // the unit heads for the line along its own column.
  if (unit.EndKey == 1 || unit.y < lineY + b.BinV) {
    unit.DestinationXVI = x;
    unit.DestinationYVI = y;
    unit.EndKey = 1;
    return;
  }
  unit.DestinationXVI = unit.x;
  unit.DestinationYVI = lineY;
  if (unit.WaitKey == 0) {
    unit.WaitKey = 1;
    unit.timer0 = 600;
  }
}

void TickRouteTimers(ProvisionsUnit& u) {
  // A running timer goes from 1 straight to -1 and is not left at 0; values of 0 or less do not
  // move.
  for (int* t : {&u.timer0, &u.timer1, &u.timer2, &u.timer3})
    if (*t > 0 && --*t == 0) *t = -1;
}

std::string CounterOf(const std::string& seen) {
  if (seen == "Foot") return "Horse";
  if (seen == "Horse") return "Archers";
  if (seen == "Archers") return "Foot";
  return seen;  // "Prophet" and "Priest" answer themselves
}

namespace {

bool RandomPoint(ComputerChoice& c, const std::vector<double>& xs, const std::vector<double>& ys, Draws& d) {
  const std::size_t n = std::min(xs.size(), ys.size());
  if (n == 0) return false;  // no candidate: the point stays
  const auto i = static_cast<std::size_t>(d.integer(0, static_cast<std::int64_t>(n) - 1));
  c.XX = xs[i];
  c.YY = ys[i];
  return true;
}

}  // namespace

void ChooseUnitSc(ComputerChoice& c, ProvisionsBattle& b, const std::string& mode, Draws& d) {
  // Reset first, so after the two attack modes AICommonSc finds Random and draws a card itself.
  c.UnitServiceV = "Random";
  const double bin = b.BinV;
  if (mode == "Random") {
    c.EnemyEyeOurServiceL.clear();
    static const std::string kKinds[] = {"Foot", "Horse", "Archers", "Prophet", "Priest"};
    const std::size_t cells = std::min(c.TileAIFogCleanXL.size(), c.TileAIFogCleanYL.size());
    for (std::size_t k = 0; k < cells; ++k) {
      RandomPoint(c, c.TileAIRangeXL, c.TileAIRangeYL, d);
      if (b.OurL.size() <= 1) continue;
      const double cx = c.TileAIFogCleanXL[k], cy = c.TileAIFogCleanYL[k];
      double counts[5] = {};
      double S = 0;
      for (int i : b.OurL) {
        const ProvisionsUnit& p = b.units[static_cast<std::size_t>(i)];
        if (p.x < cx || p.x > cx + bin || p.y < cy || p.y > cy + bin) continue;
        for (int kind = 0; kind < 5; ++kind)
          if (p.ServiceV == kKinds[kind]) {
            counts[kind] += 1;
            S += 1;
            c.EnemyEyeOurServiceL.push_back(p.ServiceV);
          }
      }
      const double W = b.WheatVL[0];
      if (c.CastleAttackedKey == 1 || c.BuildingAttackedKey == 1) {
        c.UnitNotKey = 0;
      } else {
        // The computer holds back until it owns 100 provisions per unit seen: 3 seen need 300.
        // With EarlyStageKey set, the earlier UnitNotKey stands.
        if (c.EarlyStageKey == 0) c.UnitNotKey = W < 100 * S ? 1 : 0;
        if (c.UnitNotKey == 0) {
          const double both = W < 2 * c.EPMax ? ((c.BuildingOC > 3 || c.ArmyOC > 5) ? 1 : 0) : 0;
          c.UnitNotKey = c.BuildingNotKey = both;
        }
      }
      std::string answer = "Random";
      if (S > 0) {  // nothing seen: no shares to divide out
        // Picks a seen kind in proportion to its count and answers it: with 3 Foot and 1 Horse, a
        // draw under 0.75 gives Horse and a higher one Archers.
        const double r = d.unit();
        double cumulative = 0;
        for (int kind = 0; kind < 5; ++kind) {
          cumulative += counts[kind] / S;
          if (counts[kind] > 0 && r < cumulative) {
            answer = CounterOf(kKinds[kind]);
            break;
          }
        }
      }
      // An answer without a card leaves the choice from an earlier cell in place, so the last
      // match wins.
      auto at = std::find(c.EnemyUnitServiceL.begin(), c.EnemyUnitServiceL.end(), answer);
      if (at != c.EnemyUnitServiceL.end()) {
        c.UnitServiceV = answer;
        c.EnemyCardNumberV = static_cast<double>(at - c.EnemyUnitServiceL.begin());
      }
    }
    return;
  }
  if (mode == "CastleAttacked") {
    c.TileCastleAttackXL.clear();
    c.TileCastleAttackYL.clear();
    if (b.OurL.size() <= 1) RandomPoint(c, c.TileAIRangeXL, c.TileAIRangeYL, d);
    int nearest = -1;
    double best = 0;
    for (int i : b.OurL) {
      const ProvisionsUnit& p = b.units[static_cast<std::size_t>(i)];
      const double dist = std::hypot(p.x - c.EnemyCastleX, p.y - c.EnemyCastleY);
      if (nearest < 0 || dist < best) {
        nearest = i;
        best = dist;
      }
    }
    if (nearest < 0) {
      RandomPoint(c, c.TileAIRangeXL, c.TileAIRangeYL, d);
      return;
    }
    c.EnemyCastleAttackID = nearest;
    const double ux = b.units[static_cast<std::size_t>(nearest)].x, cx = c.EnemyCastleX, D = c.CastleD;
    // A middle band of 15 on each side of the castle splits the approach. With EnemyCastleX 170
    // and CastleD 80, a unit at 150 gives side -1, and cells with x above 90 up to 155 and y under
    // 135 qualify.
    const int side = ux <= cx - 15 ? -1 : ux >= cx + 15 ? 1 : 0;
    const std::size_t n = std::min(c.TileAIRangeXL.size(), c.TileAIRangeYL.size());
    for (std::size_t i = 0; i < n; ++i) {
      const double px = c.TileAIRangeXL[i], py = c.TileAIRangeYL[i];
      bool ok = false;
      if (side == 0) ok = px >= cx - 15 - D / 2 && px <= cx + 15 + D / 2 && py < 130 + D / 4;
      if (side == 1) ok = px >= cx + 15 && px < cx + D && py < 95 + D / 2;
      if (side == -1) ok = px > cx - D && px <= cx - 15 && py < 95 + D / 2;
      if (!ok) continue;
      c.TileCastleAttackXL.push_back(px);
      c.TileCastleAttackYL.push_back(py);
      ++c.serviceCalls;
    }
    // Without a fitting cell, UnitNotKey keeps AICommonSc from fielding an army, though a point is
    // still drawn.
    if (c.TileCastleAttackXL.empty()) {
      c.UnitNotKey = 1;
      RandomPoint(c, c.TileAIRangeXL, c.TileAIRangeYL, d);
    } else {
      c.UnitNotKey = 0;
      RandomPoint(c, c.TileCastleAttackXL, c.TileCastleAttackYL, d);
    }
    return;
  }
  if (mode == "BuildingAttacked") {
    c.TileBuildingAttackXL.clear();
    c.TileBuildingAttackYL.clear();
    const bool exists = c.BuildingAttackedOID >= 0 && static_cast<std::size_t>(c.BuildingAttackedOID) < b.units.size() &&
                        b.units[static_cast<std::size_t>(c.BuildingAttackedOID)].alive;
    if (exists) {
      const ProvisionsUnit& h = b.units[static_cast<std::size_t>(c.BuildingAttackedOID)];
      const std::size_t n = std::min(c.TileAIRangeXL.size(), c.TileAIRangeYL.size());
      for (std::size_t i = 0; i < n; ++i) {
        const double px = c.TileAIRangeXL[i], py = c.TileAIRangeYL[i];
        // Two cells to either side, one above and two below: with bin 16 and the building at 100,
        // 200, x runs from 68 to 132 and y from 184 to just under 232.
        if (std::fabs(h.x - px) <= 2 * bin && py >= h.y - bin && py < h.y + 2 * bin) {
          c.TileBuildingAttackXL.push_back(px);
          c.TileBuildingAttackYL.push_back(py);
          ++c.serviceCalls;
        }
      }
    }
    if (c.TileBuildingAttackXL.empty()) {
      RandomPoint(c, c.TileAIRangeXL, c.TileAIRangeYL, d);
    } else {
      RandomPoint(c, c.TileBuildingAttackXL, c.TileBuildingAttackYL, d);
      // Only this branch passes the point on to the pointer that GenerationSc reads; the other
      // outcomes leave it in XX and YY.
      b.EnemyMouseX = c.XX;
      b.EnemyMouseY = c.YY;
    }
  }
}

void AICommonSc(ComputerChoice& c, ProvisionsBattle& b, Draws& d) {
  // The mode setter for the computer side: army, flag, building, magic.
  auto modes = [&](double army, double flag, double building, double magic) {
    b.ArmySelectionKeyL[0] = army;
    b.InstallFlagSelectionKeyL[0] = flag;
    b.BuildingSelectionKeyL[0] = building;
    b.MagicSelectionKeyL[0] = magic;
  };
  // RAndomV picks the action: 0 building, 1 flag, 2 army; other values change nothing.
  if (c.RAndomV == 0) {
    modes(0, 0, 1, 0);
    if (c.BuildingNotKey == 1) c.EnemyGenerationKey = 0;
  } else if (c.RAndomV == 1) {
    modes(0, 1, 0, 0);
  } else if (c.RAndomV == 2) {
    modes(1, 0, 0, 0);
    c.CastleAttackedKey = 0;
    c.BuildingAttackedKey = 0;
    if (c.UnitNotKey == 0) {
      if (c.UnitServiceV == "Random") {
        if (c.EnemySelectionUnitLC >= 1) {
          c.EnemyCardNumberV = static_cast<double>(d.integer(0, static_cast<std::int64_t>(c.EnemySelectionUnitLC) - 1));
          c.globalEnemyCardNumberV = c.EnemyCardNumberV;
        } else {
          c.EnemyGenerationKey = 0;  // no card to field
        }
      } else {
        c.globalEnemyCardNumberV = c.EnemyCardNumberV;
      }
    } else {
      c.EnemyGenerationKey = 0;
    }
  }
}

}  // namespace remnant
