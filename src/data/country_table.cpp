/*
 * Gives the country table its access by field number and its search by country name. Names and
 * accessors are both expanded from ORVANE_COUNTRY_FIELDS, so one number means the same field in
 * either array. find() uses a hash index made by indexNames() once the rows are named, and walks
 * the rows while there is none. Both ways give the lowest row with the name.
 */
#include "data/country_table.h"

#include <array>
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "engine/same_text.h"

namespace {

constexpr std::array<std::string_view, kCountryFields> kFieldNames = {
#define ORVANE_COUNTRY_NAME(type, name, start) #name,
    ORVANE_COUNTRY_FIELDS(ORVANE_COUNTRY_NAME)
#undef ORVANE_COUNTRY_NAME
};

// Field number -> the field of a given row.
using FieldOf = CountryRow::FieldPtr (*)(CountryRow&);
// Each entry is a lambda without captures, so it fits a plain function pointer and works on
// whichever row it is given.
constexpr std::array<FieldOf, kCountryFields> kFieldOf = {
#define ORVANE_COUNTRY_FIELD_OF(type, name, start) \
  [](CountryRow& row) -> CountryRow::FieldPtr { return &row.name; },
    ORVANE_COUNTRY_FIELDS(ORVANE_COUNTRY_FIELD_OF)
#undef ORVANE_COUNTRY_FIELD_OF
};

}  // namespace

int CountryFieldNumber(std::string_view name) {
  for (int i = 0; i < kCountryFields; ++i)
    if (kFieldNames[static_cast<std::size_t>(i)] == name) return i;
  return -1;
}

std::string_view CountryFieldName(int number) {
  if (number < 0 || number >= kCountryFields) return {};
  return kFieldNames[static_cast<std::size_t>(number)];
}

CountryRow::FieldPtr CountryRow::field(int number) {
  // The bounds test guards the array access below; an unknown number gives the empty alternative,
  // which scriptField turns into nullopt.
  if (number < 0 || number >= kCountryFields) return std::monostate{};
  return kFieldOf[static_cast<std::size_t>(number)](*this);
}

namespace {
struct ToScriptVisitor {
  std::optional<eng::ScriptValue> operator()(std::monostate) const { return std::nullopt; }
  std::optional<eng::ScriptValue> operator()(const double* v) const { return eng::ToScript(*v); }
  std::optional<eng::ScriptValue> operator()(const std::string* v) const { return eng::ToScript(*v); }
  std::optional<eng::ScriptValue> operator()(const NameList* v) const { return eng::ToScript(*v); }
  std::optional<eng::ScriptValue> operator()(const NumberList* v) const { return eng::ToScript(*v); }
  // A handle reaches scripts as its bare id, converted to a number.
  std::optional<eng::ScriptValue> operator()(const eng::Handle* v) const {
    return eng::ToScript(static_cast<double>(v->id));
  }
};
}  // namespace

std::optional<eng::ScriptValue> CountryRow::scriptField(int number) const {
  // field() hands out writable pointers; reading through them changes nothing.
  return std::visit(ToScriptVisitor{}, const_cast<CountryRow*>(this)->field(number));
}


void CountryTable::indexNames() {
  // A power of two lets the mask replace a division, and at least twice as many slots as rows
  // leaves free ones to end each probe: 200 rows double 16 up to 512.
  std::size_t slots = 16;
  while (slots < rows.size() * 2) slots *= 2;
  slotRow_.assign(slots, -1);
  slotHash_.assign(slots, 0);
  const std::size_t mask = slots - 1;
  // Rows are entered in ascending order, which is what makes the lowest row win for a repeated
  // name.
  for (int r = 0; r < size(); ++r) {
    const std::string& name = rows[static_cast<std::size_t>(r)].CountryNameV;
    const std::uint32_t h = eng::TextHash(name);
    std::size_t i = h & mask;
    // A name met at a lower row keeps that row.
    while (slotRow_[i] >= 0 &&
           !(slotHash_[i] == h && rows[static_cast<std::size_t>(slotRow_[i])].CountryNameV == name))
      i = (i + 1) & mask;
    if (slotRow_[i] >= 0) continue;
    slotRow_[i] = r;
    slotHash_[i] = h;
  }
  indexed_ = true;
  // Raised after the slots are filled, so caches holding rows found by name can see that they are
  // stale.
  ++generation_;
  noteChanged();  // rows may have been named anew
}

void CountryTable::failChange(std::string_view watcher, int row, std::string_view field) const {
  std::fprintf(stderr, "%.*s: row %d (%s) changed its %.*s without noteChanged()\n",
               static_cast<int>(watcher.size()), watcher.data(), row,
               valid(row) ? rows[static_cast<std::size_t>(row)].CountryNameV.c_str() : "?",
               static_cast<int>(field.size()), field.data());
  std::abort();
}

int CountryTable::find(std::string_view name, int lastRow) const {
  // A LASTROW past the table is cut to the last row, and a negative one finds nothing on either
  // path.
  int last = std::min(lastRow, size() - 1);
  if (indexed_) {
    const std::uint32_t h = eng::TextHash(name);
    const std::size_t mask = slotRow_.size() - 1;
    // Probing ends at the first free slot. The hash is compared first, so the text is compared
    // only on equal hashes. A name at row 150 asked for with LASTROW 99 gives -1.
    for (std::size_t i = h & mask; slotRow_[i] >= 0; i = (i + 1) & mask) {
      const int r = slotRow_[i];
      // The lowest row of the name: when it lies past LASTROW no row up to
      // it has the name.
      if (slotHash_[i] == h && valid(r) && eng::SameText(rows[static_cast<std::size_t>(r)].CountryNameV, name))
        return r <= last ? r : -1;
    }
    return -1;
  }
  for (int r = 0; r <= last; ++r)
    if (rows[static_cast<std::size_t>(r)].CountryNameV == name) return r;
  return -1;
}
