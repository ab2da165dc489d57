#pragma once
// Grid path finding over square cells: 8 neighbours, no corner cut past a
// blocked cell, cells blocked under an instance's box or every instance of
// a kind. A path runs from the exact start point through cell centres to
// the exact goal; the search's storage is kept between calls.
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

namespace eng {

class Engine;
class Instance;

class PathGrid {
 public:
  PathGrid(double left, double top, int columns, int rows, double cellSize);
  // Lays the grid anew at another place and size, all cells free; the
  // storage is kept, so a grid re-laid every frame allocates nothing once it
  // has held its largest size.
  void reset(double left, double top, int columns, int rows, double cellSize);
  double left() const { return left_; }
  double top() const { return top_; }
  int columns() const { return columns_; }
  int rows() const { return rows_; }
  void clear();
  bool inside(int c, int r) const { return c >= 0 && r >= 0 && c < columns_ && r < rows_; }
  bool blocked(int c, int r) const { return !inside(c, r) || blocked_[index(c, r)]; }
  void block(int c, int r);
  // Every cell the rectangle (room units) touches.
  void blockRect(double l, double t, double r, double b);
  void blockInstance(const Instance& inst);
  void blockKind(const Engine& e, std::string_view kind);
  // Fills OUT with the path's points; false (OUT empty) when the start or
  // goal is blocked or outside, or no way leads there.
  bool find(double x1, double y1, double x2, double y2, std::vector<std::pair<double, double>>& out);

 private:
  std::size_t index(int c, int r) const { return static_cast<std::size_t>(r) * static_cast<std::size_t>(columns_) + static_cast<std::size_t>(c); }
  int col(double x) const;
  int row(double y) const;
  double left_, top_, size_;
  int columns_, rows_;
  std::vector<std::uint8_t> blocked_;
  // Search storage, reused.
  std::vector<double> cost_;
  std::vector<int> parent_;
  std::vector<std::uint32_t> visit_;
  std::uint32_t stamp_ = 0;
  std::vector<std::pair<double, int>> open_;
  std::vector<int> cells_;
  // After a search that found no way, the cells it reached are exactly those
  // connected to its start: later searches from that start on the unchanged
  // grid answer at once for a goal outside them.
  bool failValid_ = false;
  int failStart_ = -1;
  std::uint32_t failStamp_ = 0;
};

}  // namespace eng
