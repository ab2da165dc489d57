// The filing of each side's armies in 32-unit cells for the battle frame's
// searches (army_grid.h).
#include "army/army_grid.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "army/army.h"
#include "engine/engine.h"

namespace army {
namespace {

// Cells cover the field and a margin of two cells round it; a position
// beyond falls in the nearest edge cell, and a search clamps the same way.
constexpr double kCell = 32, kOrigin = -64;
constexpr int kCols = 16, kRows = 24, kCells = kCols * kRows;
static_assert(kCols <= 32, "a row's filled columns are the bits of one word");

// floor(v) clamped to [0, n - 1]: below 0 and from n - 1 up the bounds,
// between them the whole part (which is the floor of a number at least 0).
int Clamped(double v, int n) { return v < 0 ? 0 : v >= n - 1 ? n - 1 : static_cast<int>(v); }
int Col(double x) { return Clamped((x - kOrigin) / kCell, kCols); }
int Row(double y) { return Clamped((y - kOrigin) / kCell, kRows); }

bool Finite(double v) { return std::isfinite(v); }

const HandleList* Lists(const Global& g, int side, int which) {
  switch (which) {
    case 0: return side == 1 ? &g.Battle.ArmyAllOL : &g.Battle.EnemyAllOL;
    case 1: return side == 1 ? &g.Battle.ArmyOL : &g.Battle.EnemyOL;
    default: return side == 1 ? &g.Battle.ArmyBossOL : &g.Battle.EnemyBossOL;
  }
}

void Link(ArmyGridState& s, int side, int i, const ArmyO& a) {
  ArmyGridState::Entry& en = s.entries[side][static_cast<std::size_t>(i)];
  if (Finite(a.x) && Finite(a.y)) {
    en.cell = Col(a.x) + kCols * Row(a.y);
    en.next = s.head[side][static_cast<std::size_t>(en.cell)];
    s.head[side][static_cast<std::size_t>(en.cell)] = i;
    s.filled[side][static_cast<std::size_t>(en.cell / kCols)] |= 1u << (en.cell % kCols);
  } else {
    en.cell = -1;
    en.next = s.unplaced[side];
    s.unplaced[side] = i;
  }
  if (!Finite(a.ArmyDistanceV) || !Finite(a.Tile1AltitudeV)) {
    s.searchable[side] = false;
  } else {
    s.maxDistance[side] = std::max(s.maxDistance[side], a.ArmyDistanceV);
    s.minAltitude[side] = std::min(s.minAltitude[side], a.Tile1AltitudeV);
  }
}

void Unlink(ArmyGridState& s, int side, int i) {
  ArmyGridState::Entry& en = s.entries[side][static_cast<std::size_t>(i)];
  int* p = en.cell >= 0 ? &s.head[side][static_cast<std::size_t>(en.cell)] : &s.unplaced[side];
  while (*p != -1 && *p != i) p = &s.entries[side][static_cast<std::size_t>(*p)].next;
  if (*p == i) *p = en.next;
  en.next = -1;
  if (en.cell >= 0 && s.head[side][static_cast<std::size_t>(en.cell)] == -1)
    s.filled[side][static_cast<std::size_t>(en.cell / kCols)] &= ~(1u << (en.cell % kCols));
}

}  // namespace

void GridBuild(ArmyGridState& s, Global& g, const eng::Engine& e) {
  for (int side = 0; side < 2; ++side) {
    std::vector<ArmyGridState::Entry>& E = s.entries[side];
    E.clear();
    s.head[side].assign(kCells, -1);
    s.filled[side].assign(kRows, 0);
    s.unplaced[side] = -1;
    s.maxDistance[side] = 0;
    s.minAltitude[side] = HUGE_VAL;
    s.searchable[side] = true;
    s.mainCommander[side] = {};
    for (int w = 0; w < 3; ++w) {
      const HandleList& list = *Lists(g, side, w);
      for (std::size_t k = 0; k < list.size(); ++k) {
        ArmyO* a = ArmyAt(e, list[k]);
        if (!a) continue;
        int i = a->gridSlot;
        // Lines and commanders are members of the list of all armies; one
        // that is not gets an entry of its own.
        if (w == 0 || i < 0 || static_cast<std::size_t>(i) >= E.size() || E[static_cast<std::size_t>(i)].h != list[k]) {
          i = static_cast<int>(E.size());
          E.push_back({});
          E.back().h = list[k];
          a->gridSlot = i;
          Link(s, side, i, *a);
        }
        ArmyGridState::Entry& en = E[static_cast<std::size_t>(i)];
        (w == 0 ? en.all : w == 1 ? en.line : en.boss) = static_cast<int>(k);
        if (w == 0 && a->BossV == 0 && !s.mainCommander[side]) s.mainCommander[side] = list[k];
      }
    }
    s.listOrder[side] = std::adjacent_find(E.begin(), E.end(), [](const ArmyGridState::Entry& a, const ArmyGridState::Entry& b) {
                          return a.all >= b.all;
                        }) == E.end();
  }
  s.built = true;
  s.frame = e.frame();
  s.version = g.Battle.ListVersion;
}

std::size_t LineSearchRank(std::size_t j, std::size_t m, double k, double c) {
  if (k > c / 3 && k < 2 * c / 3) {
    const long d = static_cast<long>(j) - static_cast<long>(m / 2);
    return static_cast<std::size_t>(d == 0 ? 0 : d < 0 ? -2 * d - 1 : 2 * d);
  }
  if (k < c / 2) return j;
  return m - j - 1;
}

void GridForget(Game& game) { game.global().Battle.Grid.built = false; }

int GridEntry(const ArmyGridState& s, const ArmyO& a) {
  const std::vector<ArmyGridState::Entry>& E = s.entries[GridSide(a.OurV)];
  const int i = a.gridSlot;
  return i >= 0 && static_cast<std::size_t>(i) < E.size() && E[static_cast<std::size_t>(i)].h == a.handle() ? i : -1;
}

void GridMoved(Game& game, const ArmyO& a) {
  Global& g = game.global();
  ArmyGridState& s = g.Battle.Grid;
  if (!GridCurrent(s, g, game.engine())) return;  // the next search files everyone where they stand
  const int side = GridSide(a.OurV);
  const int i = GridEntry(s, a);
  if (i < 0) return;
  Unlink(s, side, i);
  Link(s, side, i, a);
}

void GridNear(ArmyGridState& s, int side, double x, double y, double r, std::vector<int>& out) {
  out.clear();
  const std::vector<ArmyGridState::Entry>& E = s.entries[side];
  if (s.wholeSides || !s.searchable[side] || !Finite(x) || !Finite(y) || !Finite(r)) {
    for (std::size_t i = 0; i < E.size(); ++i) out.push_back(static_cast<int>(i));
  } else {
    if (r >= 0) {
      // A little wider than asked: the callers' tests decide at the limit.
      const double w = r * (1 + 1e-5) + 1e-6;
      const int c0 = Col(x - w), c1 = Col(x + w), r0 = Row(y - w), r1 = Row(y + w);
      // The filled cells of each row, from the left as before.
      const std::uint32_t span = (c1 - c0 + 1 >= 32 ? ~0u : (1u << (c1 - c0 + 1)) - 1) << c0;
      for (int row = r0; row <= r1; ++row)
        for (std::uint32_t cols = s.filled[side][static_cast<std::size_t>(row)] & span; cols != 0; cols &= cols - 1)
          for (int i = s.head[side][static_cast<std::size_t>(std::countr_zero(cols) + kCols * row)]; i != -1;
               i = E[static_cast<std::size_t>(i)].next)
            out.push_back(i);
    }
    for (int i = s.unplaced[side]; i != -1; i = E[static_cast<std::size_t>(i)].next) out.push_back(i);
  }
  // Entries in no list of all armies have the position -1 and come first;
  // where the positions rise with the entries, the entries' order is theirs.
  if (s.listOrder[side]) {
    std::sort(out.begin(), out.end());
    return;
  }
  std::sort(out.begin(), out.end(), [&E](int a, int b) {
    return E[static_cast<std::size_t>(a)].all < E[static_cast<std::size_t>(b)].all ||
           (E[static_cast<std::size_t>(a)].all == E[static_cast<std::size_t>(b)].all && a < b);
  });
}

}  // namespace army
