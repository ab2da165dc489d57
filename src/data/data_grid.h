#pragma once
// A data file's record grid: a fixed capacity of records by the file's
// record size. Cells are text that compares numerically with numbers; an
// unfilled cell reads the number 0, a cell outside the grid reads -1.
#include <string>
#include <string_view>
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

// A grid read by field name, NAMES being its data file's field names in
// order (as global.ResourceItemL holds them). A field the file lacks reads
// -1, like a record outside the grid.
struct GridFields {
  const std::vector<std::string>& names;
  const DataGrid& grid;
  // The field's position among the names, or -1.
  int pos(std::string_view name) const;
  // A field by its name, or by its position (pos(), found once for many
  // records; -1 reads as a missing field).
  const eng::Cell& cell(int record, std::string_view name) const;
  const eng::Cell& cell(int record, int field) const { return grid.at(record, field); }
  std::string text(int record, std::string_view name) const { return cell(record, name).text(); }
  std::string text(int record, int field) const { return cell(record, field).text(); }
  // A cell as a number (a text that is no number reads 0); a value that is
  // not finite reads OTHERWISE.
  double number(int record, std::string_view name, double otherwise) const;
  double number(int record, int field, double otherwise) const;
};
