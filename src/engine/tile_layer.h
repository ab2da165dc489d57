#pragma once
// Tile layers: a room's grids of square cells, each cell one index into a
// tile set, drawn at the layer's depth behind or between the instances.
// Reads and writes go by room point or by cell; outside the grid a read
// gives no value and a write does nothing (index 0 is a real tile).
#include <optional>
#include <string>
#include <vector>

namespace eng {

class Draw;

struct TileLayerDef {
  std::string name;
  double cellSize = 16;
  int columns = 0, rows = 0;
  std::string tileSet;     // sprite whose frames are the tiles
  double depth = 0;
  int fill = 0;            // the index every cell starts with
  // An index whose tile shows nothing (every texel transparent), or a
  // negative number for none: its cells record no command while the blend is
  // Normal, where a transparent texel leaves the picture as it was.
  int blank = -1;
};

class TileLayer {
 public:
  explicit TileLayer(TileLayerDef def);
  const TileLayerDef& def() const { return def_; }
  const std::string& name() const { return def_.name; }
  int columns() const { return def_.columns; }
  int rows() const { return def_.rows; }
  double cellSize() const { return def_.cellSize; }

  bool inside(int column, int row) const {
    return column >= 0 && row >= 0 && column < def_.columns && row < def_.rows;
  }
  std::optional<int> cell(int column, int row) const;
  void setCell(int column, int row, int index);
  // The cell under room point (x, y): (floor(x / size), floor(y / size)).
  std::optional<int> at(double x, double y) const;
  void setAt(double x, double y, int index);
  void fill(int index);
  // One sprite per cell, frame = index, at the cell's top-left corner (none
  // for a blank cell under the Normal blend).
  void draw(Draw& d) const;

 private:
  int column(double x) const;
  TileLayerDef def_;
  std::vector<int> cells_;
};

// The tile layers of the room being played.
class TileLayers {
 public:
  void reset(const std::vector<TileLayerDef>& defs);
  TileLayer* find(std::string_view name);
  const TileLayer* find(std::string_view name) const;
  // Back to front (largest depth first).
  std::vector<TileLayer>& layers() { return layers_; }
  const std::vector<TileLayer>& layers() const { return layers_; }

 private:
  std::vector<TileLayer> layers_;
};

}  // namespace eng
