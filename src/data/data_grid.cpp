#include "data/data_grid.h"

namespace {
const eng::Cell kOutside(-1.0);  // what a read outside any grid gives
}  // namespace

const eng::Cell& DataGrid::at(int record, int field) const {
  if (!inside(record, field)) return kOutside;
  return cells[static_cast<std::size_t>(record) * static_cast<std::size_t>(fields) +
               static_cast<std::size_t>(field)];
}
