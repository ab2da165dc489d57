/*
 * Keeps each grid as one row-major array of tile indices and turns its rows into tile runs for
 * drawing. Access by point maps both coordinates through column(), then relies on the bounds check
 * in cell() or setCell(). A name lookup walks the depth-sorted layers, so among duplicates the
 * deepest wins.
 */
#include "engine/tile_layer.h"

#include <algorithm>
#include <cmath>

#include "engine/draw.h"
#include "engine/same_text.h"

namespace eng {

// Negative dimensions become 0, giving an empty grid; a zero, negative or NaN cell size becomes 1,
// so column() can divide by it.
TileLayer::TileLayer(TileLayerDef def) : def_(std::move(def)) {
  def_.columns = std::max(0, def_.columns);
  def_.rows = std::max(0, def_.rows);
  if (!(def_.cellSize > 0)) def_.cellSize = 1;
  cells_.assign(static_cast<std::size_t>(def_.columns) * static_cast<std::size_t>(def_.rows), def_.fill);
}

std::optional<int> TileLayer::cell(int c, int r) const {
  if (!inside(c, r)) return std::nullopt;
  return cells_[static_cast<std::size_t>(r) * static_cast<std::size_t>(def_.columns) + static_cast<std::size_t>(c)];
}

void TileLayer::setCell(int c, int r, int index) {
  if (!inside(c, r)) return;
  cells_[static_cast<std::size_t>(r) * static_cast<std::size_t>(def_.columns) + static_cast<std::size_t>(c)] = index;
}

int TileLayer::column(double v) const {
  // Floor keeps points just before the grid outside: with size 16, -1 gives -1, where truncation
  // would give 0.
  const double f = std::floor(v / def_.cellSize);
  // Far outside (or not a number): a cell that is never inside.
  if (!(f > -1e9 && f < 1e9)) return -1;
  return static_cast<int>(f);
}

std::optional<int> TileLayer::at(double x, double y) const { return cell(column(x), column(y)); }
void TileLayer::setAt(double x, double y, int index) { setCell(column(x), column(y), index); }
void TileLayer::fill(int index) { std::fill(cells_.begin(), cells_.end(), index); }

void TileLayer::draw(Draw& d) const {
  if (def_.tileSet.empty()) return;
  const DrawName tileSet = d.name(def_.tileSet);
  // Under any other blend a transparent tile may still change the picture, so -1 turns skipping
  // off and whole rows are recorded.
  const int blank = d.state().blend == Blend::Normal ? def_.blank : -1;
  const std::size_t columns = static_cast<std::size_t>(def_.columns);
  for (int r = 0; r < def_.rows; ++r) {
    const int* row = cells_.data() + static_cast<std::size_t>(r) * columns;
    const double y = r * def_.cellSize;
    if (blank < 0) {
      d.tileRun(tileSet, row, columns, 0, def_.cellSize, y);
      continue;
    }
    // The runs of cells between the blank ones.
    for (std::size_t c = 0; c < columns;) {
      if (row[c] == blank) {
        ++c;
        continue;
      }
      // With blank 0, the row 0 5 6 0 7 gives two runs: start 1 length 2, then start 4 length 1.
      std::size_t end = c + 1;
      while (end < columns && row[end] != blank) ++end;
      d.tileRun(tileSet, row + c, end - c, static_cast<int>(c), def_.cellSize, y);
      c = end;
    }
  }
}

// Invalidates pointers from find(); layers of equal depth keep their definition order.
void TileLayers::reset(const std::vector<TileLayerDef>& defs) {
  layers_.clear();
  for (const TileLayerDef& d : defs) layers_.emplace_back(d);
  // Back to front, as the room draws them.
  std::stable_sort(layers_.begin(), layers_.end(),
                   [](const TileLayer& a, const TileLayer& b) { return a.def().depth > b.def().depth; });
}

TileLayer* TileLayers::find(std::string_view name) {
  for (TileLayer& l : layers_)
    if (SameText(l.name(), name)) return &l;
  return nullptr;
}

const TileLayer* TileLayers::find(std::string_view name) const {
  for (const TileLayer& l : layers_)
    if (SameText(l.name(), name)) return &l;
  return nullptr;
}

}  // namespace eng
