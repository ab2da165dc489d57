/*
 * Finds records and fields by name in the data tables with linear searches. A failed search gives
 * -1, which the cell lookups accept and answer with one shared missing cell, so callers can chain
 * them without checking in between.
 */
#include "data/map_data.h"

#include "data/class_sprites.h"

#include <algorithm>

namespace {
const eng::Cell kMissing{-1.0};
}

int RecordOf(const NameList& fields, const DataGrid& grid, int count, std::string_view index) {
  const auto f = std::find(fields.begin(), fields.end(), "Index");
  if (f == fields.end()) return -1;
  const int field = static_cast<int>(f - fields.begin());
  // Bounded by both the record count and the grid's capacity; with duplicate Index values the
  // first record wins.
  for (int r = 0; r < count && r < grid.capacity; ++r) {
    if (grid.at(r, field) == index) return r;
  }
  return -1;
}

int FieldOf(const NameList& fields, std::string_view field) {
  const auto f = std::find(fields.begin(), fields.end(), field);
  return f == fields.end() ? -1 : static_cast<int>(f - fields.begin());
}

const eng::Cell& CellAt(const DataGrid& grid, int record, int field) {
  // The reference to kMissing stays valid after the return because the cell has static lifetime.
  if (field < 0 || !grid.inside(record, field)) return kMissing;
  return grid.at(record, field);
}

const eng::Cell& CellOf(const NameList& fields, const DataGrid& grid, int record, std::string_view field) {
  return CellAt(grid, record, FieldOf(fields, field));
}

double CountryDataNumber(const Global& g, int row, std::string_view field) {
  const eng::Cell& c = CellOf(g.OrvaneItemL, g.OrvaneG, row, field);
  return c.isNumber() ? c.number() : 0;
}

double ServiceSpriteArm(const Global& g, std::string_view classIndex) {
  // The class's figure weapon frame of the class picture table.
  (void)g;
  const army::ClassSpriteRow* r = army::ClassSprites(classIndex);
  return r ? r->arms : 0;
}
