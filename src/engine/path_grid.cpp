/*
 * Finds shortest paths over a grid of free and blocked cells with an A* search. Callers lay the
 * grid, block cells, then call find, which turns points into cells, expands the cheapest open cell
 * first and walks the parent links back from the goal. Cells are numbered row by row, and cost_
 * and parent_ mean something only where visit_ holds the current search's stamp.
 */
#include "engine/path_grid.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/engine.h"

namespace eng {

// A cell size that is not positive becomes 1, so col and row never divide by zero. Negative counts
// become 0, which leaves every cell outside and every search without a path.
PathGrid::PathGrid(double left, double top, int columns, int rows, double cellSize)
    : left_(left), top_(top), size_(cellSize > 0 ? cellSize : 1), columns_(std::max(0, columns)), rows_(std::max(0, rows)) {
  const std::size_t n = static_cast<std::size_t>(columns_) * static_cast<std::size_t>(rows_);
  blocked_.assign(n, 0);
  cost_.assign(n, 0);
  parent_.assign(n, -1);
  visit_.assign(n, 0);
}

void PathGrid::reset(double left, double top, int columns, int rows, double cellSize) {
  left_ = left;
  top_ = top;
  size_ = cellSize > 0 ? cellSize : 1;
  columns_ = std::max(0, columns);
  rows_ = std::max(0, rows);
  const std::size_t n = static_cast<std::size_t>(columns_) * static_cast<std::size_t>(rows_);
  blocked_.assign(n, 0);
  // Old costs and parents may stay, since find reads them only for cells stamped in the running
  // search. Zeroed visits with stamp_ at 0 make the next search, stamped 1, see no cell as
  // visited.
  cost_.resize(n);
  parent_.resize(n);
  visit_.assign(n, 0);
  stamp_ = 0;
  failValid_ = false;
}

void PathGrid::clear() {
  std::fill(blocked_.begin(), blocked_.end(), 0);
  // Freed cells may open a way that the last failed search did not have.
  failValid_ = false;
}

void PathGrid::block(int c, int r) {
  if (inside(c, r)) {
    blocked_[index(c, r)] = 1;
    failValid_ = false;
  }
}

int PathGrid::col(double x) const {
  // Floor, not a plain cast, puts -0.5 in cell -1 rather than 0. The range test comes before the
  // cast because converting an oversized double or NaN to int is undefined.
  const double f = std::floor((x - left_) / size_);
  return f > -1e9 && f < 1e9 ? static_cast<int>(f) : -1;
}
int PathGrid::row(double y) const {
  const double f = std::floor((y - top_) / size_);
  return f > -1e9 && f < 1e9 ? static_cast<int>(f) : -1;
}

void PathGrid::blockRect(double l, double t, double r, double b) {
  // Both ends are included: with left 0 and cells of 16, a box from 0 to 16 blocks columns 0 and
  // 1.
  const int c0 = std::max(0, col(l)), c1 = std::min(columns_ - 1, col(r));
  const int r0 = std::max(0, row(t)), r1 = std::min(rows_ - 1, row(b));
  for (int j = r0; j <= r1; ++j)
    for (int i = c0; i <= c1; ++i) block(i, j);
}

void PathGrid::blockInstance(const Instance& inst) {
  double l = 0, t = 0, r = 0, b = 0;
  if (inst.boundingBox(l, t, r, b)) blockRect(l, t, r, b);
}

void PathGrid::blockKind(const Engine& e, std::string_view kind) {
  for (Handle h : e.all(kind))
    if (const Instance* i = e.get(h)) blockInstance(*i);
}

bool PathGrid::find(double x1, double y1, double x2, double y2, std::vector<std::pair<double, double>>& out) {
  out.clear();
  const int sc = col(x1), sr = row(y1), gc = col(x2), gr = row(y2);
  if (blocked(sc, sr) || blocked(gc, gr)) return false;
  const int start = static_cast<int>(index(sc, sr)), goal = static_cast<int>(index(gc, gr));
  // Any later search clears failValid_, so the stamps of the failed one are still intact here.
  if (failValid_ && failStart_ == start && visit_[static_cast<std::size_t>(goal)] != failStamp_) return false;
  // A new stamp makes all cells unvisited without touching them. When the counter wraps to 0, old
  // stamps are wiped so none can pass for a current one.
  if (++stamp_ == 0) {
    std::fill(visit_.begin(), visit_.end(), 0);
    stamp_ = 1;
  }
  failValid_ = false;
  // The distance left on an empty grid: 3 columns and 1 row give 4 - 0.586 = 3.414, one diagonal
  // and two straight steps. It never overestimates, so the first time the goal is popped its path
  // is shortest.
  auto h = [&](int c, int r) {
    const double dx = std::abs(c - gc), dy = std::abs(r - gr);
    return (dx + dy) + (std::sqrt(2.0) - 2) * std::min(dx, dy);
  };
  open_.clear();
  visit_[static_cast<std::size_t>(start)] = stamp_;
  cost_[static_cast<std::size_t>(start)] = 0;
  parent_[static_cast<std::size_t>(start)] = -1;
  open_.push_back({h(sc, sr), start});
  // The standard heap functions keep the largest entry in front, so the comparison is reversed to
  // pop the smallest estimate.
  auto cmp = [](const std::pair<double, int>& a, const std::pair<double, int>& b) { return a.first > b.first; };
  bool found = false;
  while (!open_.empty()) {
    std::pop_heap(open_.begin(), open_.end(), cmp);
    const auto [f, cur] = open_.back();
    open_.pop_back();
    if (cur == goal) {
      found = true;
      break;
    }
    const int c = cur % columns_, r = cur / columns_;
    const double g = cost_[static_cast<std::size_t>(cur)];
    // A cell reached more cheaply is pushed again, leaving its older, dearer entry in the heap;
    // the margin absorbs rounding.
    if (f - h(c, r) > g + 1e-9) continue;  // a stale entry
    for (int dr = -1; dr <= 1; ++dr)
      for (int dc = -1; dc <= 1; ++dc) {
        if (dc == 0 && dr == 0) continue;
        const int nc = c + dc, nr = r + dr;
        if (blocked(nc, nr)) continue;
        // No cut corners: a diagonal step needs both side cells free.
        if (dc != 0 && dr != 0 && (blocked(c + dc, r) || blocked(c, r + dr))) continue;
        const int n = static_cast<int>(index(nc, nr));
        const double ng = g + (dc != 0 && dr != 0 ? std::sqrt(2.0) : 1.0);
        const std::size_t ni = static_cast<std::size_t>(n);
        if (visit_[ni] == stamp_ && cost_[ni] <= ng) continue;
        visit_[ni] = stamp_;
        cost_[ni] = ng;
        parent_[ni] = cur;
        open_.push_back({ng + h(nc, nr), n});
        std::push_heap(open_.begin(), open_.end(), cmp);
      }
  }
  if (!found) {
    failValid_ = true;
    failStart_ = start;
    failStamp_ = stamp_;
    return false;
  }
  cells_.clear();
  for (int at = goal; at != -1; at = parent_[static_cast<std::size_t>(at)]) cells_.push_back(at);
  std::reverse(cells_.begin(), cells_.end());
  out.emplace_back(x1, y1);
  // The start and goal cells are left out because the exact points stand for them. If both points
  // share a cell, the path is just those two points.
  for (std::size_t k = 1; k + 1 < cells_.size(); ++k) {
    const int c = cells_[k] % columns_, r = cells_[k] / columns_;
    out.emplace_back(left_ + (c + 0.5) * size_, top_ + (r + 0.5) * size_);
  }
  out.emplace_back(x2, y2);
  return true;
}

}  // namespace eng
