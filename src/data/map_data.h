#pragma once
// Record lookups on the data tables, read by the map, the economy's boards,
// the titles and the adventure.
#include <string_view>

#include "data/global.h"

// The record whose "Index" cell is INDEX among the table's records, or -1.
int RecordOf(const NameList& fields, const DataGrid& grid, int count, std::string_view index);
// The named field of a record; -1 when the table has no such field or the
// record is outside the grid.
const eng::Cell& CellOf(const NameList& fields, const DataGrid& grid, int record, std::string_view field);
// The place of a named field among a table's fields (-1 when it has none),
// and the cell at a record and field place, for a loop that reads one field
// of many records: the same cell as CellOf gives.
int FieldOf(const NameList& fields, std::string_view field);
const eng::Cell& CellAt(const DataGrid& grid, int record, int field);
// A named field of a country's data record, as a number (0 when absent).
double CountryDataNumber(const Global& g, int row, std::string_view field);

// The frame of a class's hand weapon in the weapon sheet.
double ServiceSpriteArm(const Global& g, std::string_view classIndex);
