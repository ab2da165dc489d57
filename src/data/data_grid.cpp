/*
 * Reads cells of a record grid by position or by field name: a name is turned into a position
 * first, and a missing name, record or field ends at one shared -1 cell.
 */
#include "data/data_grid.h"

#include <cmath>

namespace {
// Reads hand out references, so this cell has to outlive the calls.
const eng::Cell kOutside(-1.0);  // what a read outside any grid gives
}  // namespace

const eng::Cell& DataGrid::at(int record, int field) const {
  if (!inside(record, field)) return kOutside;
  // With 10 fields, field 2 of record 3 is cell 32.
  return cells[static_cast<std::size_t>(record) * static_cast<std::size_t>(fields) +
               static_cast<std::size_t>(field)];
}

int GridFields::pos(std::string_view name) const {
  for (std::size_t i = 0; i < names.size(); ++i)
    if (names[i] == name) return static_cast<int>(i);
  return -1;
}

const eng::Cell& GridFields::cell(int record, std::string_view name) const {
  const int p = pos(name);
  if (p < 0) return kOutside;
  return grid.at(record, p);
}

double GridFields::number(int record, std::string_view name, double otherwise) const {
  return number(record, pos(name), otherwise);
}

double GridFields::number(int record, int field, double otherwise) const {
  const double v = cell(record, field).number();
  return std::isfinite(v) ? v : otherwise;
}
