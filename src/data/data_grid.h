#pragma once
// A data file's record grid: a fixed capacity of records by the file's
// record size. Cells are text that compares numerically with numbers; an
// unfilled cell reads the number 0, a cell outside the grid reads -1.
#include <string>
#include <vector>

#include "engine/value.h"

struct DataGrid {
  int capacity = 0;  // records
  int fields = 0;    // record size N
  std::vector<eng::Cell> cells;

  void reset(int capacityRecords, int recordSize) {
    capacity = capacityRecords;
    fields = recordSize;
    cells.assign(static_cast<std::size_t>(capacity) * static_cast<std::size_t>(fields), eng::Cell());
  }
  bool inside(int record, int field) const {
    return record >= 0 && record < capacity && field >= 0 && field < fields;
  }
  // The cell, or -1 outside the grid.
  const eng::Cell& at(int record, int field) const;
  // Writable cell; the caller checks inside() first.
  eng::Cell& cell(int record, int field) {
    return cells[static_cast<std::size_t>(record) * static_cast<std::size_t>(fields) +
                 static_cast<std::size_t>(field)];
  }
};
